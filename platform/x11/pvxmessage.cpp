// pvxmessage: finds a window by its title or posts it a message, as the
// browser button and the Word macro do; for scripts and tests.
//   pvxmessage find TITLE
//   pvxmessage post TITLE MESSAGE [WPARAM LPARAM]
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/x11/XMessages.h"

int main(int argc, char** argv) {
    const std::string command = argc > 1 ? argv[1] : "";
    if (command == "find" && argc == 3) {
        std::unique_ptr<pv::XConnection> connection = pv::XConnection::Open();
        if (!connection) return 1;
        std::optional<uint32_t> window = connection->FindWindowByTitle(argv[2]);
        if (!window) return 1;
        std::printf("0x%08x\n", *window);
        return 0;
    }
    if (command == "post" && (argc == 4 || argc == 6)) {
        pv::PostedMessage message;
        message.message = static_cast<uint32_t>(std::strtoul(argv[3], nullptr, 0));
        if (argc == 6) {
            message.wParam = static_cast<uint32_t>(std::strtoul(argv[4], nullptr, 0));
            message.lParam = static_cast<uint32_t>(std::strtoul(argv[5], nullptr, 0));
        }
        return pv::PostToWindowTitled(argv[2], message) ? 0 : 1;
    }
    std::fprintf(stderr, "usage: pvxmessage find TITLE | post TITLE MESSAGE [WPARAM LPARAM]\n");
    return 2;
}
