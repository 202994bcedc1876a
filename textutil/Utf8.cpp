/*
 * Converts between UTF-16 and UTF-8 and checks UTF-8 for validity. Utf8Encode joins surrogate
 * pairs into one four-byte sequence and writes every other unit as one to three bytes. Utf8Decode
 * returns an empty string on the first malformed sequence it detects. FindInvalidUtf8 applies the
 * stricter standard second-byte limits and reports the offset where a bad sequence starts.
 */
#include <cstdint>

#include "textutil/TextConvert.h"

namespace pv {

std::string Utf8Encode(std::u16string_view text) {
    std::string out;
    // Three bytes per unit is an upper bound: a surrogate pair is two units but only four bytes.
    out.reserve(text.size() * 3);
    for (std::size_t i = 0; i < text.size(); ++i) {
        uint32_t c = text[i];
        if (IsHighSurrogate(text[i]) && i + 1 < text.size() && IsLowSurrogate(text[i + 1])) {
            // Example: D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
            c = 0x10000 + ((c - 0xD800) << 10) + (text[i + 1] - 0xDC00u);
            ++i;
            out += char(0xF0 | (c >> 18));
            out += char(0x80 | ((c >> 12) & 0x3F));
            out += char(0x80 | ((c >> 6) & 0x3F));
            out += char(0x80 | (c & 0x3F));
        } else if (c < 0x80) {
            out += char(c);
        } else if (c < 0x800) {
            out += char(0xC0 | (c >> 6));
            out += char(0x80 | (c & 0x3F));
        } else {
            out += char(0xE0 | (c >> 12));
            out += char(0x80 | ((c >> 6) & 0x3F));
            out += char(0x80 | (c & 0x3F));
        }
    }
    return out;
}

std::u16string Utf8Decode(std::string_view bytes) {
    // Never more code units than bytes: write through a pointer and cut to
    // size at the end.
    std::u16string out(bytes.size(), u'\0');
    char16_t* o = out.data();
    std::size_t i = 0;
    while (i < bytes.size()) {
        unsigned char b = static_cast<unsigned char>(bytes[i++]);
        if (b < 0x80) {
            *o++ = char16_t(b);
            continue;
        }
        int follow;
        uint32_t c;
        if ((b & 0xF8) == 0xF0) {
            follow = 3;
            c = b & 0x07;
        } else if (b & 0x20) {
            follow = 2;
            c = b & 0x0F;
        } else {
            follow = 1;
            c = b & 0x3F;
        }
        // A sequence cut off by the end of the input makes the whole result empty.
        if (bytes.size() - i < static_cast<std::size_t>(follow)) return {};
        for (int k = 0; k < follow; ++k) {
            unsigned char f = static_cast<unsigned char>(bytes[i++]);
            if (f < 0x80 || f > 0xBF) return {};
            c = (c << 6) | (f & 0x3F);
        }
        // Only four-byte results are range-checked; below 0x10000 or past 0x10FFFF rejects the
        // whole input.
        if (follow == 3 && (c < 0x10000 || c > 0x10FFFF)) return {};
        // WriteUtf16 returns the position after the units it wrote, which the final resize relies
        // on.
        o = WriteUtf16(c, o);
    }
    out.resize(static_cast<std::size_t>(o - out.data()));
    return out;
}

std::size_t FindInvalidUtf8(std::string_view bytes) {
    std::size_t i = 0;
    while (i < bytes.size()) {
        unsigned char b = static_cast<unsigned char>(bytes[i]);
        std::size_t len;
        // The narrowed limits reject overlong forms (E0, F0), surrogates (ED) and values past
        // U+10FFFF (F4). For example, ED A0 80 fails at offset 0 because A0 exceeds 9F.
        unsigned char lo = 0x80, hi = 0xBF;  // allowed range of the second byte
        if (b < 0x80) len = 1;
        else if (b >= 0xC2 && b <= 0xDF) len = 2;
        else if (b >= 0xE0 && b <= 0xEF) {
            len = 3;
            if (b == 0xE0) lo = 0xA0;
            if (b == 0xED) hi = 0x9F;
        } else if (b >= 0xF0 && b <= 0xF4) {
            len = 4;
            if (b == 0xF0) lo = 0x90;
            if (b == 0xF4) hi = 0x8F;
        } else return i;
        if (bytes.size() - i < len) return i;
        for (std::size_t k = 1; k < len; ++k) {
            unsigned char f = static_cast<unsigned char>(bytes[i + k]);
            unsigned char min = k == 1 ? lo : 0x80, max = k == 1 ? hi : 0xBF;
            if (f < min || f > max) return i;
        }
        i += len;
    }
    // npos means every byte belongs to a well-formed sequence.
    return std::string_view::npos;
}

}  // namespace pv
