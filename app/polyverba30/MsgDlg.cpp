/*
 * Builds the program's message boxes and routes every message either to a window or to a
 * replaceable sink. TMsgDlg lays out a bold title, an icon and wrapped text above one button per
 * requested flag, and Show runs it modally. When a sink is set with SetMessageSink, both Show and
 * ShowStandardMessage hand the text and kind to it and open no window.
 */
#include "app/polyverba30/MsgDlg.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QStyle>
#include <QThread>
#include <QVBoxLayout>

#include "app/polyverba30/ProgramInfo.h"

namespace pv {

namespace {

MessageSink& Sink() {
    // A function-local static, so the sink exists on first use; while it is an empty function the
    // boxes are shown.
    static MessageSink sink;
    return sink;
}

QString Title(MsgKind kind) {
    switch (kind) {
        case MsgKind::Warning:
            return QStringLiteral(" Warning ");
        case MsgKind::Error:
            return QStringLiteral(" Error ");
        case MsgKind::Information:
            return QStringLiteral(" Information ");
        case MsgKind::Confirmation:
            return QStringLiteral(" Confirmation ");
    }
    // Reached only for values outside the four kinds; the title is then empty.
    return {};
}

QStyle::StandardPixmap Icon(MsgKind kind) {
    switch (kind) {
        case MsgKind::Warning:
            return QStyle::SP_MessageBoxWarning;
        case MsgKind::Error:
            return QStyle::SP_MessageBoxCritical;
        case MsgKind::Information:
            return QStyle::SP_MessageBoxInformation;
        case MsgKind::Confirmation:
            return QStyle::SP_MessageBoxQuestion;
    }
    return QStyle::SP_MessageBoxInformation;
}

}  // namespace

TMsgDlg::TMsgDlg(const std::u16string& text, MsgKind kind, int buttons, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowStaysOnTopHint | Qt::WindowTitleHint) {
    setObjectName(QStringLiteral("MsgDlg"));
    setWindowTitle(Title(kind));
    auto* layout = new QVBoxLayout(this);

    auto* title = new QLabel(Title(kind).trimmed(), this);
    QFont bold = title->font();
    bold.setBold(true);
    title->setFont(bold);
    title->setAlignment(Qt::AlignCenter);
    layout->addWidget(title);

    auto* body = new QHBoxLayout;
    auto* icon = new QLabel(this);
    icon->setPixmap(style()->standardIcon(Icon(kind)).pixmap(32, 32));
    icon->setAlignment(Qt::AlignTop);
    body->addWidget(icon);
    auto* message = new QLabel(QString::fromStdU16String(text), this);
    message->setWordWrap(true);
    message->setAlignment(Qt::AlignCenter);
    message->setMinimumWidth(260);
    body->addWidget(message, 1);
    layout->addLayout(body);

    auto* row = new QHBoxLayout;
    row->addStretch();
    const struct {
        int flag;
        const char* caption;
    } kButtons[] = {{kMsgYes, "Yes"}, {kMsgNo, "No"}, {kMsgOk, "OK"}};
    for (const auto& b : kButtons) {
        if (!(buttons & b.flag)) continue;
        auto* button = new QPushButton(QString::fromLatin1(b.caption), this);
        const int flag = b.flag;
        // The click records its flag for Show to return; closing the box any other way leaves
        // pressed_ at 0.
        connect(button, &QPushButton::clicked, this, [this, flag] {
            pressed_ = flag;
            accept();
        });
        row->addWidget(button);
    }
    row->addStretch();
    layout->addLayout(row);
}

int TMsgDlg::Show(const std::u16string& text, MsgKind kind, int buttons, QWidget* parent) {
    if (Sink()) {
        Sink()(text, kind);
        // With a sink the answer is the first of OK, Yes and No that was offered; kMsgYes | kMsgNo
        // returns kMsgYes, and 0 returns kMsgNo.
        return buttons & kMsgOk ? kMsgOk : buttons & kMsgYes ? kMsgYes : kMsgNo;
    }
    // Without an explicit parent the box is parented to the active window, if there is one.
    TMsgDlg box(text, kind, buttons, parent ? parent : QApplication::activeWindow());
    box.exec();
    return box.pressed_;
}

void SetMessageSink(MessageSink sink) { Sink() = std::move(sink); }

void ShowStandardMessage(const std::u16string& text, MsgKind kind, QWidget* parent) {
    // From a worker thread the call re-posts itself to the application thread without the parent
    // and returns at once.
    if (QThread::currentThread() != qApp->thread()) {
        QMetaObject::invokeMethod(
            qApp, [text, kind] { ShowStandardMessage(text, kind); }, Qt::QueuedConnection);
        return;
    }
    if (Sink()) {
        Sink()(text, kind);
        return;
    }
    // Indexed by the MsgKind value, so the order here follows the enum: Warning 0, Error 1,
    // Information 2, Confirmation 3.
    const QMessageBox::Icon icons[] = {QMessageBox::Warning, QMessageBox::Critical,
                                       QMessageBox::Information, QMessageBox::Question};
    QMessageBox box(icons[static_cast<int>(kind)], QString::fromLatin1(kProgramName),
                    QString::fromStdU16String(text), QMessageBox::Ok,
                    parent ? parent : QApplication::activeWindow());
    box.exec();
}

}  // namespace pv
