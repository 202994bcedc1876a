// The application window "Polyverba 3" and the hook that sees the
// messages posted to it: each arriving message becomes an event posted to
// the application, and an application-wide filter hands it, before any
// other handling, to the hook.
#pragma once

#include <QEvent>
#include <QObject>
#include <functional>
#include <memory>

#include "platform/x11/XMessages.h"

class QSocketNotifier;

namespace pv {

constexpr uint32_t kWordRequestMessage = 1026;  // WM_USER + 2
constexpr uint32_t kPageRequestMessage = 1027;  // WM_USER + 3

class PostedMessageEvent : public QEvent {
public:
    static QEvent::Type EventType();
    explicit PostedMessageEvent(const PostedMessage& message)
        : QEvent(EventType()), message(message) {}
    PostedMessage message;
};

class MessageHook : public QObject {
    Q_OBJECT
public:
    // The hook sees every event the application takes from its queue
    // (`object`, `event`) and returns true when it handled it.
    using Hook = std::function<bool(QObject* object, QEvent* event)>;
    explicit MessageHook(QObject* parent = nullptr);
    ~MessageHook() override;

    // Installed once the window is ready for the messages; until then they
    // are dropped.
    void SetHook(Hook hook) { hook_ = std::move(hook); }

    // Creates the application window with the title; false without an X
    // display.
    bool OpenApplicationWindow(const char* title);

protected:
    bool eventFilter(QObject* object, QEvent* event) override;

private:
    void TakeMessages();

    Hook hook_;
    std::unique_ptr<MessageWindow> window_;
    QSocketNotifier* notifier_ = nullptr;
};

}  // namespace pv
