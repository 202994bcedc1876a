/*
 * Reads and writes one registry key as text in the form of a registry export. ReadRegistryKey
 * scans for the key's bracketed header and hands each following line to ParseValue, which uses
 * Unquote to read a quoted name and then a quoted string, an eight-digit dword, or raw data kept
 * as Other. RegistryKeyValues::Set stores each value, replacing a repeated name where it stands,
 * so the order of first appearance is kept. RegistryExport builds the text, with Quote escaping
 * names and strings, and WriteRegistryKey writes that text to a sibling ".new" file and renames it
 * over the target.
 */
#include "platform/registry/RegistryFile.h"

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace pv {

namespace {

// First line of every export; ReadRegistryKey never checks it and only looks for the bracketed key
// line.
constexpr const char* kHeader = "Windows Registry Editor Version 5.00";

// Escapes only the double quote and the backslash, the same pair Unquote undoes: a"b becomes
// "a\"b".
std::string Quote(const std::string& text) {
    std::string out = "\"";
    for (char c : text) {
        if (c == '"' || c == '\\') out += '\\';
        out += c;
    }
    return out + "\"";
}

// Reads a quoted string at `pos`, moving it past the closing quote.
std::optional<std::string> Unquote(const std::string& line, std::size_t& pos) {
    if (pos >= line.size() || line[pos] != '"') return std::nullopt;
    std::string out;
    for (++pos; pos < line.size(); ++pos) {
        char c = line[pos];
        if (c == '"') {
            ++pos;
            return out;
        }
        // A backslash takes the next character literally. A backslash that is the last character
        // stays as itself, and the loop then ends with no closing quote, so the result is nothing.
        if (c == '\\' && pos + 1 < line.size()) c = line[++pos];
        out += c;
    }
    return std::nullopt;
}

std::optional<std::pair<std::string, RegistryValue>> ParseValue(const std::string& line) {
    std::size_t pos = 0;
    std::optional<std::string> name = Unquote(line, pos);
    // A value line must begin with a quoted name followed directly by '=', with no blanks in
    // between.
    if (!name || pos >= line.size() || line[pos] != '=') return std::nullopt;
    ++pos;
    RegistryValue value;
    if (pos < line.size() && line[pos] == '"') {
        std::optional<std::string> text = Unquote(line, pos);
        // A string value must end the line; any text after its closing quote rejects the whole
        // line.
        if (!text || pos != line.size()) return std::nullopt;
        value.text = *text;
        return std::make_pair(*name, value);
    }
    const std::string data = line.substr(pos);
    // Needs exactly eight hex digits, so dword:0000002 (seven digits) is rejected and its line
    // skipped; eight digits always fit in 32 bits.
    if (data.rfind("dword:", 0) == 0) {
        const std::string digits = data.substr(6);
        if (digits.size() != 8 ||
            digits.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos)
            return std::nullopt;
        value.type = RegistryValue::Type::Dword;
        value.number = static_cast<uint32_t>(std::stoul(digits, nullptr, 16));
        return std::make_pair(*name, value);
    }
    // Any other non-empty data, such as hex:01,02, is kept verbatim as Other so that it can be
    // written back unchanged.
    if (data.empty()) return std::nullopt;
    value.type = RegistryValue::Type::Other;
    value.text = data;
    return std::make_pair(*name, value);
}

}  // namespace

// Linear search in set order; Set keeps names unique, so at most one pair can match.
const RegistryValue* RegistryKeyValues::Find(const std::string& name) const {
    for (const auto& [n, value] : values_)
        if (n == name) return &value;
    return nullptr;
}

// An existing name is overwritten in place, so setting it again does not move it to the end.
void RegistryKeyValues::Set(const std::string& name, RegistryValue value) {
    for (auto& [n, v] : values_)
        if (n == name) {
            v = std::move(value);
            return;
        }
    values_.emplace_back(name, std::move(value));
}

void RegistryKeyValues::SetString(const std::string& name, const std::string& text) {
    Set(name, RegistryValue{RegistryValue::Type::String, text, 0});
}

void RegistryKeyValues::SetDword(const std::string& name, uint32_t number) {
    Set(name, RegistryValue{RegistryValue::Type::Dword, {}, number});
}

std::optional<RegistryKeyValues> ReadRegistryKey(const std::string& path, const std::string& key) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::optional<RegistryKeyValues> found;
    bool inKey = false;
    std::string line;
    while (std::getline(in, line)) {
        // Strips the CR so that files with CR LF line endings parse the same as LF files.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (!line.empty() && line.front() == '[') {
            // Every bracketed line resets the state. Only a line equal to "[" + key + "]" enters
            // the key, and the header of any other key leaves it.
            inKey = line == "[" + key + "]";
            // The result exists once the header is seen, so a key with no values gives an empty
            // set, not nothing; a key that appears twice merges into one set.
            if (inKey && !found) found.emplace();
            continue;
        }
        if (!inKey) continue;
        // found is always engaged here, because inKey only becomes true on a header line, and that
        // line emplaces found.
        if (auto value = ParseValue(line)) found->Set(value->first, std::move(value->second));
    }
    return found;
}

std::string RegistryExport(const std::string& key, const RegistryKeyValues& values) {
    std::ostringstream out;
    out << kHeader << "\n\n[" << key << "]\n";
    for (const auto& [name, value] : values.Values()) {
        out << Quote(name) << "=";
        switch (value.type) {
            case RegistryValue::Type::String:
                out << Quote(value.text);
                break;
            case RegistryValue::Type::Dword: {
                char digits[9];
                // %08x gives the eight lower-case digits that ParseValue requires; for example, 35
                // becomes 00000023.
                std::snprintf(digits, sizeof digits, "%08x", value.number);
                out << "dword:" << digits;
                break;
            }
            case RegistryValue::Type::Other:
                out << value.text;
                break;
        }
        out << "\n";
    }
    return out.str();
}

bool WriteRegistryKey(const std::string& path, const std::string& key,
                      const RegistryKeyValues& values) {
    std::error_code ec;
    const std::filesystem::path target(path);
    // A failure to create the folder is ignored here; it shows up as the open of the temporary
    // file failing below.
    if (target.has_parent_path()) std::filesystem::create_directories(target.parent_path(), ec);
    // The text goes to path + ".new" first, so the old file stays whole until the rename replaces
    // it.
    const std::string temporary = path + ".new";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        if (!out) return false;
        out << RegistryExport(key, values);
        // Flushes before the check so that write errors held in the stream's buffer show here; on
        // failure the partial temporary file is removed.
        out.flush();
        if (!out) {
            std::filesystem::remove(temporary, ec);
            return false;
        }
    }
    // If the rename fails, the target is left as it was and the temporary file is deleted.
    if (std::rename(temporary.c_str(), path.c_str()) != 0) {
        std::filesystem::remove(temporary, ec);
        return false;
    }
    return true;
}

}  // namespace pv
