#include "engine/Segmentation.h"

#include <array>
#include <cstdint>

#include "textutil/TextConvert.h"

namespace pv {

namespace {

enum : uint8_t { kLetter = 1, kDigit = 2, kPunct = 4, kIdeograph = 8, kMark = 16, kOther = 32 };

// A surrogate at the 1-based position p that is no half of a pair: it is
// no character, and written out it would make invalid UTF-8.
bool LoneSurrogateAt(std::u16string_view s, std::size_t p) {
    const char16_t c = s[p - 1];
    if (IsHighSurrogate(c)) return p >= s.size() || !IsLowSurrogate(s[p]);
    if (IsLowSurrogate(c)) return p < 2 || !IsHighSurrogate(s[p - 2]);
    return false;
}

struct CharClasses {
    std::array<uint8_t, 0x10000> flags{};

    void Mark(std::u16string_view chars, uint8_t flag) {
        for (char16_t c : chars) flags[c] |= flag;
    }
    void MarkRange(char16_t from, char16_t to, uint8_t flag) {
        for (uint32_t c = from; c <= to; ++c) flags[c] |= flag;
    }

    CharClasses() {
        MarkRange(u'a', u'z', kLetter);
        MarkRange(u'A', u'Z', kLetter);
        MarkRange(0x0410, 0x044F, kLetter);  // А..я
        Mark(u"\u045D\u040D\u0451\u0401", kLetter);  // ѝ Ѝ ё Ё
        Mark(u"çİıöşiğüŞÇ", kLetter);  // capital Ğ is deliberately absent
        MarkRange(0x0391, 0x03AF, kLetter);
        MarkRange(0x03B1, 0x03CF, kLetter);
        Mark(u"ÀÁÂÈÉÊËÌÍÎÏÒÓÔÕÖœàáâèéêëìíîïòóôõöŒ", kLetter);
        Mark(u"ñÑÀÁÂÙÚÛ", kLetter);
        Mark(u"ßÄÖÜäöü", kLetter);
        Mark(u"\u0113\u00B2àáâãäèéêëìíîïòóôõöùúûü\u0160\u0161", kLetter);

        MarkRange(u'0', u'9', kDigit);

        Mark(u",-+'\"$.!?:;()\\/=%&|@{}[]<>_*#\u00A3\u20AC", kPunct);

        MarkRange(0x4E00, 0x9FA5, kIdeograph);
        Mark(u"\u3002\uFF0C\uFF1F", kIdeograph);

        // Characters of none of the classes above would otherwise vanish
        // from the translation: letters of every other script (and the
        // capital Ğ) make words, a combining mark stays with what it
        // follows, and every other visible character or surrogate pair is
        // a token of its own that passes through.
        for (uint32_t code = 0; code <= 0xFFFF; ++code) {
            const auto c = static_cast<char16_t>(code);
            if (flags[c] != 0) continue;
            if (IsCombiningMark(c))
                flags[c] = kMark;
            else if (IsHighSurrogate(c) || IsLowSurrogate(c))
                flags[c] = kOther;
            else if (WideIsAlpha(c))
                flags[c] = kLetter;
            else if (WideIsVisible(c))
                flags[c] = kOther;
        }
    }
};

const CharClasses& Classes() {
    static const CharClasses classes;
    return classes;
}

bool Has(char16_t c, uint8_t flag) { return (Classes().flags[c] & flag) != 0; }

char16_t UpperAscii(char16_t c) { return c >= u'a' && c <= u'z' ? char16_t(c - 0x20) : c; }

bool IsWebPrefix(std::u16string_view w) {
    static constexpr std::u16string_view kPrefixes[] = {u"HTTP:", u"HTTPS:", u"FTP:", u"FTP.",
                                                         u"WWW."};
    for (std::u16string_view prefix : kPrefixes) {
        if (prefix.size() != w.size()) continue;
        bool same = true;
        for (std::size_t i = 0; i < w.size() && same; ++i) same = UpperAscii(w[i]) == prefix[i];
        if (same) return true;
    }
    return false;
}

// Characters that a web address does not keep at its end (compared by the
// low 8 bits of the code).
bool IsAddressTrailer(char16_t c) {
    switch (c & 0xFF) {
        case '!': case ')': case '-': case '.': case '>': case '?':
            return true;
        default:
            return false;
    }
}

}  // namespace

bool IsLetter(char16_t c) { return Has(c, kLetter); }
bool IsDigit(char16_t c) { return Has(c, kDigit); }
bool IsPunctuation(char16_t c) { return Has(c, kPunct); }
bool IsIdeograph(char16_t c) { return Has(c, kIdeograph); }

void SkipSeparators(std::u16string_view s, std::size_t& p) {
    while (p <= s.size()) {
        if (Classes().flags[s[p - 1]] != 0 && !LoneSurrogateAt(s, p)) return;
        ++p;
    }
}

std::u16string NextToken(std::u16string_view s, std::size_t& p) {
    const std::size_t a = p;
    while (p <= s.size()) {
        char16_t c = s[p - 1];
        ++p;
        if (IsIdeograph(c)) break;
        if (IsLetter(c) || (p - 1 > a && Has(c, kMark))) continue;
        if ((c == u':' || c == u'.') && IsWebPrefix(s.substr(a - 1, p - a))) {
            while (p <= s.size() && s[p - 1] > 0x20) ++p;
            // The second half of a surrogate pair stays with the first.
            if (IsAddressTrailer(s[p - 2]) && !IsLowSurrogate(s[p - 2])) --p;
            break;
        }
        --p;
        break;
    }
    if (p == a) {
        // A point, comma or colon between digits stays in the number
        // ("3.14", "1,000", "10:30", "13.12.2026"): cut there, the number
        // would come out with a blank inside.
        while (p <= s.size() &&
               (IsDigit(s[p - 1]) ||
                (p > a && p < s.size() && IsDigit(s[p]) && IsNumeralSeparator(s[p - 1]))))
            ++p;
    }
    if (p == a && p <= s.size() && IsPunctuation(s[p - 1])) ++p;
    if (p == a && p <= s.size() && Has(s[p - 1], kOther | kMark)) {
        // One character, a surrogate pair counted as one, with its marks.
        ++p;
        if (IsHighSurrogate(s[p - 2]) && p <= s.size() && IsLowSurrogate(s[p - 1])) ++p;
        while (p <= s.size() && Has(s[p - 1], kMark)) ++p;
    }
    return std::u16string(s.substr(a - 1, p - a));
}

bool IsNumber(std::u16string_view text) {
    for (char16_t c : text)
        if (c < u'0' || c > u'9') return false;
    return true;
}

}  // namespace pv
