/*
 * Turns messages arriving at the application window into Qt events, and gives an installed
 * callback the first look at every application event. OpenApplicationWindow watches the window's
 * descriptor with a socket notifier; each read signal drains the pending messages and posts each
 * one as a PostedMessageEvent to the application object. The filter installed by the constructor
 * then hands it to the hook.
 */
#include "app/polyverba30/MessageHook.h"

#include <QCoreApplication>
#include <QSocketNotifier>

namespace pv {

QEvent::Type PostedMessageEvent::EventType() {
    // Registered once on the first call; every later call returns the same type.
    static const QEvent::Type type = static_cast<QEvent::Type>(QEvent::registerEventType());
    return type;
}

MessageHook::MessageHook(QObject* parent) : QObject(parent) {
    QCoreApplication::instance()->installEventFilter(this);
}

MessageHook::~MessageHook() {
    if (QCoreApplication::instance()) QCoreApplication::instance()->removeEventFilter(this);
}

bool MessageHook::OpenApplicationWindow(const char* title) {
    window_ = MessageWindow::Create(title);
    if (!window_) return false;
    notifier_ = new QSocketNotifier(window_->Descriptor(), QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, &MessageHook::TakeMessages);
    // Events that arrived while the window was being made.
    TakeMessages();
    return true;
}

void MessageHook::TakeMessages() {
    for (const PostedMessage& message : window_->TakeMessages())
        QCoreApplication::postEvent(QCoreApplication::instance(), new PostedMessageEvent(message));
}

bool MessageHook::eventFilter(QObject* object, QEvent* event) {
    if (hook_ && hook_(object, event)) return true;
    // A message nobody handled ends here: the application has no use for it.
    if (event->type() == PostedMessageEvent::EventType()) return true;
    return QObject::eventFilter(object, event);
}

}  // namespace pv
