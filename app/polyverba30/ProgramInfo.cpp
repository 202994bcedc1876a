/*
 * Builds the program's own folder from the link of the running executable, and the help file, web
 * site and news page for an interface language, where 1 picks English and any other value
 * Bulgarian.
 */
#include "app/polyverba30/ProgramInfo.h"

#include <unistd.h>

#include <climits>

namespace pv {

namespace {

constexpr const char* kWebSite = "https://polyverba.org/";

const char* LanguageCode(int interfaceLanguage) { return interfaceLanguage == 1 ? "en" : "bg"; }

}  // namespace

std::string ExecutableFolder() {
    char path[PATH_MAX];
    const ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
    if (n <= 0) return "./";
    const std::string exe(path, static_cast<std::size_t>(n));
    // rfind gives npos when there is no slash; npos + 1 wraps to 0, so the result is then an empty
    // string.
    return exe.substr(0, exe.rfind('/') + 1);
}

std::string HelpFile(const std::string& programFolder, int interfaceLanguage) {
    return programFolder + "help/" + LanguageCode(interfaceLanguage) + "/index.html";
}

std::string WebSiteAddress(int interfaceLanguage) {
    return std::string(kWebSite) + "?lang=" + LanguageCode(interfaceLanguage);
}

std::string NewsAddress(int interfaceLanguage) {
    return std::string(kWebSite) + "news.asp?current=1&lang=" + LanguageCode(interfaceLanguage);
}

}  // namespace pv
