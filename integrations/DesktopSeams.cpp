/*
 * Empty seam bodies: speech setup always reports failure, and every other call does nothing.
 */
#include "integrations/DesktopSeams.h"

namespace pv {

bool InitSpeech() { return false; }
void ReadAloud(const std::u16string&) {}
void StartPageTranslation() {}
void AddWordButton() {}
void PollWord() {}
void StartInterfacePick() {}
void EndInterfacePick(int, int) {}

}  // namespace pv
