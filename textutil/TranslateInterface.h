// Interface texts: the file that maps a component path and a language
// number to the text the component shows, and its lookup. Applying the
// texts to windows is the business of each program's toolkit code.
//
// The file is a data container holding a 4-byte count and that many bytes
// of Windows-1251 text, one entry a line: path;language;"text".
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace pv {

struct ComponentTrRec {
    std::string path;  // 8-bit, compared exactly
    int32_t language = 0;
    std::u16string text;
};

// A failed load; the message begins with "LoadTranslations:".
class InterfaceTextError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The fields of one line, split with ";" as separator and the double quote
// as quote character: blanks separate fields too, a quoted field may hold
// both, two quotes inside it stand for one, and a ";" that ends the line
// adds an empty field.
std::vector<std::string> SplitInterfaceFields(std::string_view line);

// The lines of a text cut at CR, LF and CR LF, up to its first zero byte;
// a final line without a break counts.
std::vector<std::string_view> SplitInterfaceLines(std::string_view text);

// Replaces the table by the entries of the file. On failure throws
// InterfaceTextError; the table then has one row per line of the file, the
// rows after the failing line left empty.
void LoadTranslations(const std::string& path);

// The rows of the current table, in file order.
const std::vector<ComponentTrRec>& InterfaceTexts();

// The first row for this exact path and language; null when there is none.
const ComponentTrRec* FindInterfaceText(std::string_view path, int32_t language);

// The language of the last application of the texts: the messages of the
// programs are English when it is 1 and Bulgarian otherwise.
inline int32_t CurrentInterfaceLanguage = 2;

}  // namespace pv
