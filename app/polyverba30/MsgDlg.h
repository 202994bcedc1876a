// The program's own message box: stay-on-top, centred, with a bold title
// (" Warning ", " Error ", " Information ", " Confirmation ") and the
// text word-wrapped and centred.
#pragma once

#include <QDialog>
#include <functional>
#include <string>

#include "textutil/ErrorReporter.h"

namespace pv {

enum class MsgKind { Warning = 0, Error = 1, Information = 2, Confirmation = 3 };

// Button flags; the result is the flag of the button pressed.
enum MsgButton { kMsgYes = 1, kMsgNo = 2, kMsgOk = 4 };

class TMsgDlg : public QDialog {
    Q_OBJECT
public:
    TMsgDlg(const std::u16string& text, MsgKind kind, int buttons, QWidget* parent = nullptr);

    // Shows the box modally and returns the button pressed.
    static int Show(const std::u16string& text, MsgKind kind, int buttons = kMsgOk,
                    QWidget* parent = nullptr);

private:
    int pressed_ = 0;
};

// Tests take the boxes instead of showing them.
using MessageSink = std::function<void(const std::u16string& text, MsgKind kind)>;
void SetMessageSink(MessageSink sink);

// The platform's standard message box with the kind's icon and an OK
// button. From another thread it is queued to the window's thread, and the
// caller goes on.
void ShowStandardMessage(const std::u16string& text, MsgKind kind, QWidget* parent = nullptr);

// The engine's error boxes as standard error boxes.
class DesktopErrorReporter : public ErrorReporter {
public:
    void ShowError(const std::u16string& text) override {
        ShowStandardMessage(text, MsgKind::Error);
    }
};

}  // namespace pv
