/*
 * Carries posted messages between programs on one X display over XCB. A receiver calls
 * MessageWindow::Create, which opens its own XConnection, makes a 1x1 input-only child of the root
 * and titles it with both _NET_WM_NAME and WM_NAME. It then drains its events with TakeMessages
 * whenever Descriptor is readable. A sender calls PostToWindowTitled, which opens a separate
 * connection, finds the window through FindWindowByTitle and Title, and sends a 32-bit
 * ClientMessage carrying the three numbers. Each side interns the message atom by name, so both
 * get the same value without sharing any state.
 */
#include "platform/x11/XMessages.h"

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>

namespace pv {

namespace {

constexpr const char* kMessageType = "_POLYVERBA_MESSAGE";

// XCB replies are allocated with malloc and must be released with free; this deleter lets
// unique_ptr do that.
template <typename T>
struct FreeReply {
    void operator()(T* reply) const { std::free(reply); }
};
template <typename T>
using Reply = std::unique_ptr<T, FreeReply<T>>;

std::string PropertyText(xcb_connection_t* c, uint32_t window, uint32_t property, uint32_t type) {
    // Asks for up to 1024 32-bit units (4096 bytes) from offset 0 without deleting the property; a
    // longer title comes back cut off.
    xcb_get_property_cookie_t cookie = xcb_get_property(c, 0, window, property, type, 0, 1024);
    Reply<xcb_get_property_reply_t> reply(xcb_get_property_reply(c, cookie, nullptr));
    // Only 8-bit properties are read as text; a failed request, a missing property or another
    // format gives an empty string.
    if (!reply || reply->format != 8) return {};
    const int length = xcb_get_property_value_length(reply.get());
    return std::string(static_cast<const char*>(xcb_get_property_value(reply.get())), length);
}

std::vector<uint32_t> Children(xcb_connection_t* c, uint32_t window) {
    // A failed query, for example on a window that has since been destroyed, gives an empty list.
    Reply<xcb_query_tree_reply_t> tree(xcb_query_tree_reply(c, xcb_query_tree(c, window), nullptr));
    if (!tree) return {};
    const xcb_window_t* children = xcb_query_tree_children(tree.get());
    return std::vector<uint32_t>(children, children + xcb_query_tree_children_length(tree.get()));
}

}  // namespace

std::unique_ptr<XConnection> XConnection::Open() {
    if (!std::getenv("DISPLAY")) return nullptr;
    int screenNumber = 0;
    xcb_connection_t* connection = xcb_connect(nullptr, &screenNumber);
    // xcb_connect returns a connection object even when it fails, so that object must still be
    // disconnected.
    if (xcb_connection_has_error(connection)) {
        xcb_disconnect(connection);
        return nullptr;
    }
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(connection));
    // Steps through the screens to the one named by DISPLAY; a number beyond the last screen
    // leaves rem at zero, and Open fails.
    for (int i = 0; i < screenNumber && screens.rem; ++i) xcb_screen_next(&screens);
    if (!screens.rem) {
        xcb_disconnect(connection);
        return nullptr;
    }
    return std::unique_ptr<XConnection>(new XConnection(connection, screens.data->root));
}

XConnection::~XConnection() { xcb_disconnect(connection_); }

uint32_t XConnection::Atom(const char* name) const {
    // only_if_exists is 0, so a missing atom is created; each call waits for a round trip to the
    // server.
    xcb_intern_atom_cookie_t cookie = xcb_intern_atom(connection_, 0, std::strlen(name), name);
    Reply<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(connection_, cookie, nullptr));
    return reply ? reply->atom : static_cast<uint32_t>(XCB_ATOM_NONE);
}

std::string XConnection::Title(uint32_t window) const {
    std::string title =
        PropertyText(connection_, window, Atom("_NET_WM_NAME"), Atom("UTF8_STRING"));
    // Falls back to WM_NAME of any type when _NET_WM_NAME is missing or empty.
    if (title.empty()) title = PropertyText(connection_, window, XCB_ATOM_WM_NAME, XCB_ATOM_ANY);
    return title;
}

std::optional<uint32_t> XConnection::FindWindowByTitle(const std::string& title) const {
    // Searches direct children of the root first, then one level below each, for window managers
    // that put clients inside frames; deeper windows are not searched.
    const std::vector<uint32_t> topLevel = Children(connection_, root_);
    for (uint32_t window : topLevel)
        if (Title(window) == title) return window;
    for (uint32_t frame : topLevel)
        for (uint32_t window : Children(connection_, frame))
            if (Title(window) == title) return window;
    return std::nullopt;
}

bool XConnection::Post(uint32_t window, const PostedMessage& message) const {
    // Zeroed first so that the unused data words go out as zero.
    xcb_client_message_event_t event{};
    event.response_type = XCB_CLIENT_MESSAGE;
    event.format = 32;
    event.window = window;
    event.type = Atom(kMessageType);
    event.data.data32[0] = message.message;
    event.data.data32[1] = message.wParam;
    event.data.data32[2] = message.lParam;
    // With an empty event mask, the server delivers the event to the client that created the
    // window. The checked request, together with xcb_request_check, waits for the server's answer,
    // so a bad window id gives false.
    xcb_void_cookie_t cookie = xcb_send_event_checked(
        connection_, 0, window, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&event));
    xcb_generic_error_t* error = xcb_request_check(connection_, cookie);
    std::free(error);
    return error == nullptr;
}

std::unique_ptr<MessageWindow> MessageWindow::Create(const std::string& title) {
    std::unique_ptr<XConnection> connection = XConnection::Open();
    if (!connection) return nullptr;
    xcb_connection_t* c = connection->Raw();
    // The window is 1x1 and input-only, and is not mapped here, so nothing appears on screen; its
    // title still lets senders find it.
    const xcb_window_t window = xcb_generate_id(c);
    xcb_create_window(c, XCB_COPY_FROM_PARENT, window, connection->Root(), 0, 0, 1, 1, 0,
                      XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, 0, nullptr);
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, window, connection->Atom("_NET_WM_NAME"),
                        connection->Atom("UTF8_STRING"), 8, title.size(), title.data());
    // WM_NAME is set too, so readers that only look at WM_NAME also find the window.
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, window, XCB_ATOM_WM_NAME, XCB_ATOM_STRING, 8,
                        title.size(), title.data());
    // Interned once and stored, so TakeMessages can compare event types without a round trip to
    // the server.
    const uint32_t type = connection->Atom(kMessageType);
    // Sends the queued requests now; until then the window and its titles are not on the server
    // for senders to find.
    xcb_flush(c);
    return std::unique_ptr<MessageWindow>(new MessageWindow(std::move(connection), window, type));
}

// Runs before the connection_ member is destroyed, so the window is destroyed while the connection
// is still open.
MessageWindow::~MessageWindow() {
    xcb_destroy_window(connection_->Raw(), window_);
    xcb_flush(connection_->Raw());
}

int MessageWindow::Descriptor() const { return xcb_get_file_descriptor(connection_->Raw()); }

std::vector<PostedMessage> MessageWindow::TakeMessages() {
    std::vector<PostedMessage> messages;
    while (xcb_generic_event_t* event = xcb_poll_for_event(connection_->Raw())) {
        // The top bit marks events sent with SendEvent, which posted messages are, so it is masked
        // off before comparing.
        if ((event->response_type & 0x7F) == XCB_CLIENT_MESSAGE) {
            auto* client = reinterpret_cast<xcb_client_message_event_t*>(event);
            // Keeps only events of the message type, addressed to this window, with 32-bit data;
            // every other event is read and discarded.
            if (client->type == type_ && client->window == window_ && client->format == 32)
                messages.push_back(
                    {client->data.data32[0], client->data.data32[1], client->data.data32[2]});
        }
        std::free(event);
    }
    return messages;
}

// Opens and closes a connection of its own on each call. True means the server accepted the send,
// not that the receiver has read the message.
bool PostToWindowTitled(const std::string& title, const PostedMessage& message) {
    std::unique_ptr<XConnection> connection = XConnection::Open();
    if (!connection) return false;
    std::optional<uint32_t> window = connection->FindWindowByTitle(title);
    return window && connection->Post(*window, message);
}

}  // namespace pv
