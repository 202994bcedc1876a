/*
 * Walks Qt's object tree down from each independent window. For every object it looks up the key
 * from ComponentKey in the requested language and puts any text found into the object by its kind.
 */
#include "app/polyverba30/ApplyTranslations.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QTabWidget>
#include <QToolButton>
#include <QWidget>

#include "textutil/TranslateInterface.h"

namespace pv {

namespace {

// A window of the program: a top-level widget other than a menu (menus
// are top-level popups in Qt but belong to the window that holds them).
bool IsForm(const QObject* object) {
    const auto* widget = qobject_cast<const QWidget*>(object);
    return widget && widget->isWindow() && !qobject_cast<const QMenu*>(widget);
}

const QObject* OwnerForm(const QObject* object) {
    // Starts at the parent, so a window never finds itself; for a button in ToolPanel inside
    // ClientArea of MainForm it returns MainForm.
    for (const QObject* up = object->parent(); up; up = up->parent())
        if (IsForm(up)) return up;
    return nullptr;
}

void SetText(QObject* object, const QString& text) {
    if (IsForm(object)) {
        static_cast<QWidget*>(object)->setWindowTitle(text);
    } else if (auto* menu = qobject_cast<QMenu*>(object)) {
        menu->setTitle(text);
    } else if (auto* action = qobject_cast<QAction*>(object)) {
        action->setText(text);
    } else if (auto* label = qobject_cast<QLabel*>(object)) {
        label->setText(text);
    } else if (auto* tool = qobject_cast<QToolButton*>(object)) {
        tool->setToolTip(text);
    } else if (auto* button = qobject_cast<QAbstractButton*>(object)) {
        button->setText(text);
    } else if (auto* page = qobject_cast<QWidget*>(object)) {
        // A tab page: its caption is its tab's text.
        for (QObject* up = page->parent(); up; up = up->parent())
            if (auto* tabs = qobject_cast<QTabWidget*>(up)) {
                // indexOf is −1 for a widget that is not a page, which is then left unchanged; the
                // walk stops at the first tab widget either way.
                if (int index = tabs->indexOf(page); index >= 0) tabs->setTabText(index, text);
                break;
            }
    }
}

void Apply(QObject* object, int32_t language) {
    const QByteArray key = ComponentKey(object).toLatin1();
    if (const ComponentTrRec* row =
            FindInterfaceText(std::string_view(key.constData(), key.size()), language))
        SetText(object, QString::fromStdU16String(row->text));
    // Recurses depth first over all children, actions and other non-widget objects included; an
    // object without a row keeps its text.
    for (QObject* child : object->children()) Apply(child, language);
}

}  // namespace

QString ComponentKey(const QObject* object) {
    if (IsForm(object)) return object->objectName();
    const QObject* form = OwnerForm(object);
    if (!form) return object->objectName();
    return form->objectName() + QLatin1Char('.') + object->objectName();
}

void ApplyTranslations(int32_t language) {
    for (QWidget* window : QApplication::topLevelWidgets())
        if (IsForm(window) && !OwnerForm(window)) Apply(window, language);
    CurrentInterfaceLanguage = language;
}

}  // namespace pv
