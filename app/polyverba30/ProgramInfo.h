// The program's name, version and the places it keeps its files.
#pragma once

#include <string>

namespace pv {

inline constexpr const char* kProgramName = "Ardenix Polyverba";
inline constexpr const char* kVersion = "3.0:107";
// The title of the application window that other programs post to.
inline constexpr const char* kApplicationTitle = "Polyverba 3";
// The lock that keeps one instance per login.
inline constexpr const char* kInstanceLockName = "Polyverba2";

// The folder of the running program, with a trailing separator.
std::string ExecutableFolder();

// Our help (English or Bulgarian), the web site and the news page, with
// the query of the interface language.
std::string HelpFile(const std::string& programFolder, int interfaceLanguage);
std::string WebSiteAddress(int interfaceLanguage);
std::string NewsAddress(int interfaceLanguage);

}  // namespace pv
