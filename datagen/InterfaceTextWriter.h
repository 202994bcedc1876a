// Writer of the interface-text file (the inverse of
// textutil/TranslateInterface.h) and the compiler of its readable source.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "textutil/TranslateInterface.h"

namespace pv {

// The Windows-1251 bytes that CyrillicToWide reads back as `text`: А..я
// become 0xC0..0xFF, code units below 0xC0 stay. Throws std::invalid_argument
// for any other character.
std::string WideToCyrillic(std::u16string_view text);

// One line of the file: the path (quoted when it must be), the language
// and the quoted text, quotes in it doubled.
std::string InterfaceTextLine(const ComponentTrRec& row);

// The lines joined by CR LF.
std::string InterfaceTextContent(const std::vector<ComponentTrRec>& rows);

// The container: the byte count and the content.
void WriteInterfaceTexts(const std::string& path, const std::vector<ComponentTrRec>& rows);

// The readable source: UTF-8 lines of a component path, its English text
// and its Bulgarian text, as fields like those of the file; empty lines and
// lines beginning with "#" are comments. Gives the rows for language 1 and
// 2 of each path, in source order. Throws std::invalid_argument naming the
// line of a malformed entry.
std::vector<ComponentTrRec> CompileInterfaceSource(std::string_view source);

}  // namespace pv
