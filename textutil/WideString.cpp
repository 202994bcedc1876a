/*
 * String helpers on UTF-16 code units with 1-based positions for search, copy and delete, plus
 * null-terminated copies allocated with new[] that must be released through FreeWideZ. Case
 * mapping and character classes above ASCII go through one wchar_t ctype facet from a "C.UTF-8"
 * locale. The locale is created on first use and falls back to the classic locale. Every function
 * works on single code units, so a surrogate pair is treated as two separate characters.
 */
#include <algorithm>
#include <locale>
#include <utility>

#include "textutil/TextConvert.h"

namespace pv {

char16_t* NewWideZ(std::u16string_view text) {
    // Allocated with new[], so the caller must release it with FreeWideZ and not with delete.
    auto* copy = new char16_t[text.size() + 1];
    std::copy(text.begin(), text.end(), copy);
    copy[text.size()] = 0;
    return copy;
}

char16_t* NewWideZ(const char16_t* text) {
    if (!text) return nullptr;
    return NewWideZ(std::u16string_view(text, WideZLength(text)));
}

void FreeWideZ(char16_t* text) { delete[] text; }

std::size_t WideZLength(const char16_t* text) {
    if (!text) return 0;
    std::size_t n = 0;
    while (text[n]) ++n;
    return n;
}

std::size_t WidePos(std::u16string_view needle, std::u16string_view text) {
    // Returns a 1-based position, 0 when not found; an empty needle counts as found at position 1.
    if (needle.empty()) return 1;
    std::size_t at = text.find(needle);
    return at == std::u16string_view::npos ? 0 : at + 1;
}

std::u16string WideCopy(std::u16string_view text, long start, long count) {
    if (count <= 0) return {};
    // Only start is clamped; count is not reduced, so start 0 with count 3 still copies three
    // units, while substr stops at the end.
    if (start < 1) start = 1;
    std::size_t from = static_cast<std::size_t>(start - 1);
    if (from >= text.size()) return {};
    return std::u16string(text.substr(from, static_cast<std::size_t>(count)));
}

void WideDelete(std::u16string& text, long start, long count) {
    if (start < 1) {
        // Unlike WideCopy, positions before 1 use up count. Start -1 with count 5 becomes start 1
        // with count 3.
        count -= 1 - start;
        start = 1;
    }
    std::size_t from = static_cast<std::size_t>(start - 1);
    if (count <= 0 || from >= text.size()) return;
    text.erase(from, static_cast<std::size_t>(count));
}

std::u16string WideReplaceAll(std::u16string_view text, std::u16string_view find,
                              std::u16string_view replacement) {
    if (find.empty()) return std::u16string(text);
    std::u16string out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (true) {
        std::size_t at = text.find(find, i);
        if (at == std::u16string_view::npos) break;
        out.append(text.substr(i, at - i));
        out.append(replacement);
        // Matches do not overlap and inserted text is not searched again: "aaa" with find "aa"
        // gives the replacement followed by "a".
        i = at + find.size();
    }
    out.append(text.substr(i));
    return out;
}

std::u16string WideTrim(std::u16string_view text) {
    std::size_t b = 0, e = text.size();
    while (b < e && text[b] <= 0x20) ++b;
    while (e > b && text[e - 1] <= 0x20) --e;
    // When every unit is a blank or control unit, the last unit is kept alone, so "  \t" gives
    // "\t".
    if (b == e && !text.empty()) return std::u16string(1, text.back());
    return std::u16string(text.substr(b, e - b));
}

std::u16string WideReverse(std::u16string_view text) {
    return std::u16string(text.rbegin(), text.rend());
}

int WideCompareN(std::u16string_view a, std::u16string_view b, std::size_t n) {
    for (std::size_t i = 0; i < n; ++i) {
        bool aEnds = i >= a.size(), bEnds = i >= b.size();
        // Returns 1 when a is greater or b runs out first, 2 when b is greater or a runs out
        // first. Example: "ab" against "abc" with n 3 gives 2. With n 0 the result is 0.
        if (aEnds || bEnds) return aEnds && bEnds ? 0 : (aEnds ? 2 : 1);
        if (a[i] != b[i]) return a[i] > b[i] ? 1 : 2;
    }
    return 0;
}

namespace {

// Unicode case tables of the C library's UTF-8 locale; the classic locale
// (ASCII only) where it is missing.
const std::ctype<wchar_t>& UnicodeCtype() {
    // A function-local static is built once, even with concurrent first calls. The std::locale
    // constructor throws runtime_error when the name is unknown.
    static const std::locale locale = [] {
        try {
            return std::locale("C.UTF-8");
        } catch (const std::runtime_error&) {
            return std::locale::classic();
        }
    }();
    return std::use_facet<std::ctype<wchar_t>>(locale);
}

}  // namespace

char16_t WideUpperChar(char16_t c) {
    if (c < 0x80) return c >= u'a' && c <= u'z' ? char16_t(c - 0x20) : c;
    wchar_t u = UnicodeCtype().toupper(static_cast<wchar_t>(c));
    // A mapping that would leave the 16-bit range keeps the original unit.
    return u <= 0xFFFF ? static_cast<char16_t>(u) : c;
}

char16_t WideLowerChar(char16_t c) {
    if (c < 0x80) return c >= u'A' && c <= u'Z' ? char16_t(c + 0x20) : c;
    wchar_t l = UnicodeCtype().tolower(static_cast<wchar_t>(c));
    return l <= 0xFFFF ? static_cast<char16_t>(l) : c;
}

bool StartsWithCapital(std::u16string_view text) { return !text.empty() && WideLowerChar(text[0]) != text[0]; }

bool IsNumeral(std::u16string_view text) {
    auto digit = [](char16_t c) { return c >= u'0' && c <= u'9'; };
    // Both ends must be digits, and each separator must sit between two digits. So "1,000" passes
    // if IsNumeralSeparator accepts ',', but "1,,0" fails.
    if (text.empty() || !digit(text.front()) || !digit(text.back())) return false;
    for (std::size_t i = 1; i + 1 < text.size(); ++i) {
        const char16_t c = text[i];
        if (digit(c)) continue;
        if (!IsNumeralSeparator(c) || !digit(text[i - 1]) || !digit(text[i + 1]))
            return false;
    }
    return true;
}

bool IsCombiningMark(char16_t c) {
    // Combining diacritical blocks, combining marks for symbols, half marks, variation selectors,
    // and the zero-width non-joiner and joiner.
    return (c >= 0x0300 && c <= 0x036F) || (c >= 0x1AB0 && c <= 0x1AFF) ||
           (c >= 0x1DC0 && c <= 0x1DFF) || (c >= 0x20D0 && c <= 0x20FF) ||
           (c >= 0xFE20 && c <= 0xFE2F) || (c >= 0xFE00 && c <= 0xFE0F) || c == 0x200C ||
           c == 0x200D;
}

bool WideIsAlpha(char16_t c) {
    return UnicodeCtype().is(std::ctype_base::alpha, static_cast<wchar_t>(c));
}

bool WideIsVisible(char16_t c) {
    // The C library counts the no-break and narrow spaces, the soft hyphen
    // and the zero-width and direction marks as graphic characters.
    static constexpr std::pair<char16_t, char16_t> kInvisible[] = {
        {0x00A0, 0x00A0}, {0x00AD, 0x00AD}, {0x061C, 0x061C}, {0x1680, 0x1680}, {0x180E, 0x180E},
        {0x2000, 0x200F}, {0x2028, 0x202F}, {0x205F, 0x206F}, {0x3000, 0x3000}, {0xFEFF, 0xFEFF},
    };
    // The exclusion list is checked before the graph class so these spaces and marks count as
    // invisible.
    for (const auto& [first, last] : kInvisible)
        if (c >= first && c <= last) return false;
    return UnicodeCtype().is(std::ctype_base::graph, static_cast<wchar_t>(c));
}

}  // namespace pv
