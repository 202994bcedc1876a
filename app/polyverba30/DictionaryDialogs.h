// The dictionary and word-forms dialogs, filled by their own issue; until
// then the commands that open them do nothing.
#pragma once

#include <string>

class QWidget;

namespace pv {

void ShowDictionaryDialog(QWidget* owner, const std::u16string& selection);
void ShowWordFormsDialog(QWidget* owner, const std::u16string& selection);

}  // namespace pv
