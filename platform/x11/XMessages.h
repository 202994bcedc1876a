// Posted messages between programs on one X display: a program owns an
// unmapped top-level window with a title, others find it by that title and
// post it ClientMessage events of type _POLYVERBA_MESSAGE carrying a
// message number and two parameters.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

struct xcb_connection_t;

namespace pv {

struct PostedMessage {
    uint32_t message = 0;
    uint32_t wParam = 0;
    uint32_t lParam = 0;
};

// A connection of our own to the X display (not the toolkit's).
class XConnection {
public:
    // Null when there is no X display.
    static std::unique_ptr<XConnection> Open();
    ~XConnection();
    XConnection(const XConnection&) = delete;
    XConnection& operator=(const XConnection&) = delete;

    xcb_connection_t* Raw() const { return connection_; }
    uint32_t Root() const { return root_; }
    uint32_t Atom(const char* name) const;
    // _NET_WM_NAME, or WM_NAME when the window has none.
    std::string Title(uint32_t window) const;
    // The first top-level window with exactly this title (also looked for
    // one level down, below the frames of a window manager).
    std::optional<uint32_t> FindWindowByTitle(const std::string& title) const;
    bool Post(uint32_t window, const PostedMessage& message) const;

private:
    XConnection(xcb_connection_t* connection, uint32_t root)
        : connection_(connection), root_(root) {}
    xcb_connection_t* connection_;
    uint32_t root_;
};

// The unmapped window that receives posted messages.
class MessageWindow {
public:
    // Null when there is no X display.
    static std::unique_ptr<MessageWindow> Create(const std::string& title);
    ~MessageWindow();

    // The connection's file descriptor, readable when events arrive.
    int Descriptor() const;
    uint32_t Id() const { return window_; }
    // The posted messages among the events that have arrived.
    std::vector<PostedMessage> TakeMessages();

private:
    MessageWindow(std::unique_ptr<XConnection> connection, uint32_t window, uint32_t type)
        : connection_(std::move(connection)), window_(window), type_(type) {}
    std::unique_ptr<XConnection> connection_;
    uint32_t window_;
    uint32_t type_;
};

// Finds the window titled `title` on the display and posts the message;
// false when there is no display or no such window.
bool PostToWindowTitled(const std::string& title, const PostedMessage& message);

}  // namespace pv
