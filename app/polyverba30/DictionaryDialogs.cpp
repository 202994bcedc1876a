/*
 * Both dialog functions have empty bodies and ignore the owner and selection.
 */
#include "app/polyverba30/DictionaryDialogs.h"

namespace pv {

void ShowDictionaryDialog(QWidget*, const std::u16string&) {}
void ShowWordFormsDialog(QWidget*, const std::u16string&) {}

}  // namespace pv
