/*
 * Turns interface texts into the single-byte interface-text file and compiles its readable UTF-8
 * source into rows. CompileInterfaceSource splits the source into lines and fields, then makes one
 * row per language and rejects any text that WideToCyrillic cannot encode. InterfaceTextLine
 * formats one row, InterfaceTextContent joins the rows, and WriteInterfaceTexts passes that
 * content to WriteCountedContainer.
 */
#include "datagen/InterfaceTextWriter.h"

#include <stdexcept>

#include "datagen/ContainerWriter.h"
#include "textutil/TextConvert.h"

namespace pv {

namespace {

// Each quote inside is doubled: a"b becomes "a""b".
std::string Quoted(std::string_view text) {
    std::string out = "\"";
    for (char c : text) {
        if (c == '"') out += '"';
        out += c;
    }
    return out + "\"";
}

// A field is quoted when it is empty, starts with a quote, or holds a ';' separator, a space or a
// control byte; bytes of 0x80 and above count as above 32 through the unsigned cast.
bool NeedsQuotes(std::string_view field) {
    if (field.empty() || field.front() == '"') return true;
    for (char c : field)
        if (static_cast<unsigned char>(c) <= 32 || c == ';') return true;
    return false;
}

}  // namespace

std::string WideToCyrillic(std::u16string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char16_t c : text) {
        // The 64 code units U+0410..U+044F map in order onto 0xC0..0xFF, so U+0411 becomes 0xC1.
        if (c >= u'А' && c <= u'я')
            out += static_cast<char>(0xC0 + (c - u'А'));
        else if (c < 0xC0 && c != 0)
            out += static_cast<char>(c);
        else
            throw std::invalid_argument("U+" + std::to_string(static_cast<int>(c)) +
                                        " has no byte in the interface-text code page");
    }
    return out;
}

std::string InterfaceTextLine(const ComponentTrRec& row) {
    // The path is quoted only when NeedsQuotes asks for it, while the text is always quoted.
    return (NeedsQuotes(row.path) ? Quoted(row.path) : row.path) + ";" +
           std::to_string(row.language) + ";" + Quoted(WideToCyrillic(row.text));
}

std::string InterfaceTextContent(const std::vector<ComponentTrRec>& rows) {
    std::string content;
    for (const ComponentTrRec& row : rows) content += InterfaceTextLine(row) + "\r\n";
    return content;
}

void WriteInterfaceTexts(const std::string& path, const std::vector<ComponentTrRec>& rows) {
    WriteCountedContainer(path, InterfaceTextContent(rows));
}

std::vector<ComponentTrRec> CompileInterfaceSource(std::string_view source) {
    std::vector<ComponentTrRec> rows;
    const std::vector<std::string_view> lines = SplitInterfaceLines(source);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::vector<std::string> fields = SplitInterfaceFields(lines[i]);
        if (fields.empty() || fields[0].front() == '#') continue;
        // Line numbers in messages count from 1.
        const std::string where = "line " + std::to_string(i + 1) + ": ";
        if (fields.size() != 3)
            throw std::invalid_argument(where + "wants a path, an English and a Bulgarian text");
        // The language number is also the field index: field 1 holds the English text and field 2
        // the Bulgarian one.
        for (int language : {1, 2}) {
            const std::string& text = fields[language];
            // A non-empty text that decodes to nothing is taken as invalid UTF-8.
            if (!text.empty() && Utf8Decode(text).empty())
                throw std::invalid_argument(where + "not valid UTF-8");
            ComponentTrRec row{fields[0], language, Utf8Decode(text)};
            try {
                // The result is discarded; the call only rejects characters without a byte, and
                // its message is prefixed with the line.
                WideToCyrillic(row.text);
            } catch (const std::invalid_argument& e) {
                throw std::invalid_argument(where + e.what());
            }
            rows.push_back(std::move(row));
        }
    }
    return rows;
}

}  // namespace pv
