/*
 * Loads the interface-text table and looks entries up in it. LoadTranslations reads a counted
 * block from the file, cuts the payload into lines with SplitInterfaceLines and each line into
 * fields with SplitInterfaceFields. It then fills one ComponentTrRec per line from the first three
 * fields, converting the text from Windows-1251. The table is one function-local static shared by
 * InterfaceTexts and FindInterfaceText, whose returned references and pointers a later load
 * invalidates.
 */
#include "textutil/TranslateInterface.h"

#include <charconv>
#include <fstream>

#include "lexdb/Container.h"
#include "textutil/TextConvert.h"

namespace pv {

namespace {

std::vector<ComponentTrRec>& Table() {
    static std::vector<ComponentTrRec> table;
    return table;
}

bool IsBlank(char c) {
    const auto u = static_cast<unsigned char>(c);
    return u >= 1 && u <= 32;
}

[[noreturn]] void Fail(const std::string& what) {
    throw InterfaceTextError("LoadTranslations:" + what);
}

int32_t ReadLanguage(const std::string& field) {
    int32_t value = 0;
    const char* end = field.data() + field.size();
    auto [stop, error] =
        std::from_chars(field.data() + (field.rfind('+', 0) == 0 ? 1 : 0), end, value);
    if (field.empty() || error != std::errc() || stop != end)
        Fail("'" + field + "' is not a valid integer value");
    return value;
}

}  // namespace

std::vector<std::string> SplitInterfaceFields(std::string_view line) {
    std::vector<std::string> fields;
    std::size_t p = 0;
    const std::size_t n = line.size();
    while (p < n && IsBlank(line[p])) ++p;
    while (p < n) {
        std::string field;
        if (line[p] == '"') {
            for (++p; p < n; ++p) {
                if (line[p] == '"') {
                    // Two quotes inside a quoted field stand for one: "a""b" gives a"b. A quoted
                    // field with no closing quote runs to the end of the line.
                    if (p + 1 < n && line[p + 1] == '"') {
                        field += '"';
                        ++p;
                        continue;
                    }
                    ++p;
                    break;
                }
                field += line[p];
            }
        } else {
            const std::size_t start = p;
            while (p<n&& static_cast<unsigned char>(line[p])> 32 && line[p] != ';') ++p;
            field.assign(line.substr(start, p - start));
        }
        fields.push_back(std::move(field));
        while (p < n && IsBlank(line[p])) ++p;
        if (p < n && line[p] == ';') {
            // A ';' as the very last character adds an empty field, so "a;" gives "a" and "". A
            // ';' followed only by blanks adds none, and "a;;b" gives "a", "" and "b".
            if (p + 1 == n) fields.emplace_back();
            do ++p;
            while (p < n && IsBlank(line[p]));
        }
    }
    return fields;
}

std::vector<std::string_view> SplitInterfaceLines(std::string_view text) {
    // Everything from the first zero byte on is ignored.
    text = text.substr(0, text.find('\0'));
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find_first_of("\r\n", start);
        if (end == std::string_view::npos) end = text.size();
        lines.push_back(text.substr(start, end - start));
        start = end;
        // CR LF counts as one break, but LF CR counts as two and leaves an empty line between
        // them. A break at the very end adds no empty line.
        if (start < text.size() && text[start] == '\r') ++start;
        if (start < text.size() && text[start] == '\n') ++start;
    }
    return lines;
}

void LoadTranslations(const std::string& path) {
    std::vector<ComponentTrRec>& table = Table();
    // Cleared before anything can fail, so a file that cannot be opened leaves an empty table.
    table.clear();
    if (!std::ifstream(path, std::ios::binary)) Fail("Cannot open file \"" + path + "\"");
    CountedBlock block = ReadCountedBlock(path);
    // The block must be complete, with a non-negative count equal to the payload's length;
    // otherwise the load fails.
    if (block.count < 0 || !block.complete ||
        block.payload.size() != static_cast<std::size_t>(block.count))
        Fail("Read error in \"" + path + "\"");
    const std::vector<std::string_view> lines = SplitInterfaceLines(block.payload);
    // Sized before parsing, so a failure part way through leaves the earlier rows filled and the
    // rest at their defaults.
    table.resize(lines.size());
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::vector<std::string> fields = SplitInterfaceFields(lines[i]);
        // A blank line has no fields, so a blank line anywhere in the text fails the load; fields
        // after the third are ignored.
        if (fields.size() < 3)
            Fail("line " + std::to_string(i + 1) + " has fewer than three fields");
        table[i].path = fields[0];
        table[i].language = ReadLanguage(fields[1]);
        table[i].text = CyrillicToWide(fields[2]);
    }
}

const std::vector<ComponentTrRec>& InterfaceTexts() { return Table(); }

const ComponentTrRec* FindInterfaceText(std::string_view path, int32_t language) {
    // Linear scan in file order; the first row with the same language and path wins.
    for (const ComponentTrRec& row : Table())
        if (row.language == language && row.path == path) return &row;
    return nullptr;
}

}  // namespace pv
