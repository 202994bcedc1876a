// The parts of the desktop program that other subsystems fill: speech,
// web page, Word and window-interface translation. Until they land these
// do nothing, and the program behaves as if each were unavailable.
#pragma once

#include <string>

namespace pv {

// Speech output: false when no voice could be set up.
bool InitSpeech();
void ReadAloud(const std::u16string& text);

// Web page translation: the search for the browser window that asked.
void StartPageTranslation();

// Word: the translate button in a running Word, and the poll of the
// 300-millisecond timer that starts a requested run.
void AddWordButton();
void PollWord();

// Window interface translation: entering pick mode, and its end at the
// picked screen point.
void StartInterfacePick();
void EndInterfacePick(int x, int y);

}  // namespace pv
