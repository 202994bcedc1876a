// Applies the interface texts to the program's windows over Qt's object
// tree. A component's key is its window's objectName, "." and its own
// objectName: the window owns every component on it, whatever widgets
// hold them (so "MainForm.btnTranslate" though the button sits in the
// tool panel). A window's key is its own name. Menus are components of
// the window they belong to, like the actions in them.
#pragma once

#include <QString>
#include <cstdint>

class QObject;

namespace pv {

// The key of an object; empty segments for unnamed windows or components.
QString ComponentKey(const QObject* object);

// Puts the text of every component that has a row for `language` into it
// by its kind (window and menu captions, labels, tab pages, radio, push
// and check buttons, and the hints of tool buttons), and records the
// language as the current interface language.
void ApplyTranslations(int32_t language);

}  // namespace pv
