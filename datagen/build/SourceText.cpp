/*
 * Turns source text into SourceLines and gives each line helpers that turn names into ids and
 * report errors with the file and line number. SourceLines strips comments, trims, splits each
 * line into words and drops empty lines. Parsers then call Language, Value or Values on a line;
 * these throw that line's Error on an unknown name. General string helpers and whole-file reading
 * complete the set.
 */
#include "datagen/build/SourceText.h"

#include <charconv>
#include <fstream>
#include <sstream>

#include "datagen/build/AttributeInventory.h"
#include "datagen/build/LexiconModel.h"
#include "textutil/TextConvert.h"

namespace pv {

std::string SourceLine::After(std::size_t n) const {
    std::size_t pos = 0;
    // Each word is searched from where the previous one ended, so repeated words match in order;
    // for "a b c" and n = 1 the result is "b c".
    for (std::size_t i = 0; i < n && i < words.size(); ++i) pos = text.find(words[i], pos) + words[i].size();
    return Trim(std::string_view(text).substr(pos));
}

SourceError SourceLine::Error(const std::string& message) const {
    // Messages read "file:number: message".
    return SourceError(file + ":" + std::to_string(number) + ": " + message);
}

int32_t SourceLine::Value(const AttributeInventory& inventory, const std::string& name) const {
    const int32_t id = inventory.ValueId(name);
    if (id < 0) throw Error("unknown value " + name);
    return id;
}

std::pair<std::string, int32_t> SourceLine::WordAndPartOfSpeech(const AttributeInventory& inventory,
                                                                const std::string& word,
                                                                int32_t partOfSpeech) const {
    const std::size_t slash = word.find('/');
    // Only the first slash splits: "x/noun" gives "x" and the id of "noun".
    if (slash == std::string::npos) return {word, partOfSpeech};
    return {word.substr(0, slash), Value(inventory, word.substr(slash + 1))};
}

std::vector<int32_t> SourceLine::Values(const AttributeInventory& inventory, std::string_view names) const {
    std::vector<int32_t> ids;
    // Split keeps empty parts, so "a++b" looks up an empty name and fails.
    for (const std::string& name : Split(names, '+')) ids.push_back(Value(inventory, name));
    return ids;
}

int32_t SourceLine::Language(const std::string& code) const {
    const int32_t language = LanguageNumber(code);
    if (language < 0) throw Error("unknown language " + code);
    return language;
}

std::string Trim(std::string_view text) {
    // Only ASCII space, tab, CR and LF are trimmed.
    auto space = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!text.empty() && space(text.front())) text.remove_prefix(1);
    while (!text.empty() && space(text.back())) text.remove_suffix(1);
    return std::string(text);
}

std::string Join(const std::vector<std::string>& items, char separator) {
    std::string joined;
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (i > 0) joined += separator;
        joined += items[i];
    }
    return joined;
}

std::vector<std::string> Split(std::string_view text, char separator) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (;;) {
        std::size_t end = text.find(separator, start);
        // Empty pieces are kept: "a,,b" gives three parts, and "" gives one empty part.
        parts.emplace_back(text.substr(start, end == std::string_view::npos ? end : end - start));
        if (end == std::string_view::npos) return parts;
        start = end + 1;
    }
}

std::vector<std::string> Words(std::string_view text) {
    std::vector<std::string> words;
    std::istringstream in{std::string(text)};
    for (std::string w; in >> w;) words.push_back(w);
    return words;
}

bool ParseInt(std::string_view text, int32_t& value) {
    if (text.empty()) return false;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be consumed: "12x" fails, "-5" succeeds, and a number out of int32_t
    // range fails through the error code.
    return ec == std::errc() && end == text.data() + text.size();
}

std::string LowerCase(const std::string& text) {
    std::u16string wide = Utf8Decode(text);
    for (char16_t& c : wide) c = WideLowerChar(c);
    return Utf8Encode(wide);
}

std::vector<SourceLine> SourceLines(const std::string& text, const std::string& file) {
    std::vector<SourceLine> lines;
    int number = 0;
    for (const std::string& raw : Split(text, '\n')) {
        // Counts every raw line, blank and comment lines included, so errors name the line's real
        // number in the file.
        ++number;
        std::string content = raw;
        std::size_t hash = content.find('#');
        // '#' starts a comment only at the start of a line or after a space or tab, so "C#" keeps
        // its hash.
        while (hash != std::string::npos && hash > 0 && content[hash - 1] != ' ' && content[hash - 1] != '\t')
            hash = content.find('#', hash + 1);
        if (hash != std::string::npos) content.resize(hash);
        SourceLine line{file, number, Trim(content), {}};
        line.words = Words(line.text);
        if (!line.words.empty()) lines.push_back(std::move(line));
    }
    return lines;
}

std::string ReadWholeFile(const std::string& path) {
    // Binary mode keeps the bytes as they are; a CR at the end of a line is later removed by Trim.
    std::ifstream in(path, std::ios::binary);
    if (!in) throw SourceError("cannot read " + path);
    std::ostringstream content;
    content << in.rdbuf();
    // Only a read error throws; reaching the end of the file does not.
    if (in.bad()) throw SourceError("cannot read " + path);
    return content.str();
}

}  // namespace pv
