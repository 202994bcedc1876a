#include <gtest/gtest.h>

#include <vector>

#include "engine/Contractions.h"
#include "engine/Segmentation.h"
#include "textutil/TextConvert.h"

namespace pv {
namespace {

std::vector<std::u16string> Tokens(std::u16string_view text) {
    std::vector<std::u16string> tokens;
    std::size_t p = 1;
    while (true) {
        SkipSeparators(text, p);
        std::u16string token = NextToken(text, p);
        if (token.empty()) break;
        tokens.push_back(token);
    }
    return tokens;
}

using T = std::vector<std::u16string>;

TEST(Segmentation, SplitsIntoTokens) {
    struct Case {
        std::u16string text;
        T tokens;
    };
    const Case cases[] = {
        {u"abc123", {u"abc", u"123"}},
        {u"don't", {u"don", u"'", u"t"}},
        {u"well-known", {u"well", u"-", u"known"}},
        // A point, comma or colon between digits stays in the number.
        {u"3.14 1,000 10:30 13.12.2026.", {u"3.14", u"1,000", u"10:30", u"13.12.2026", u"."}},
        {u"5. 6,a 7:", {u"5", u".", u"6", u",", u"a", u"7", u":"}},
        {u"www.a.b/c?d=e.", {u"www.a.b/c?d=e", u"."}},
        {u"http://a/b", {u"http://a/b"}},
        {u"e.g.", {u"e", u".", u"g", u"."}},
        {u"HTTPS://a.b/c)", {u"HTTPS://a.b/c", u")"}},
        {u"ftp.a.b, next", {u"ftp.a.b,", u"next"}},
        {u"ftp:", {u"ftp:"}},
        {u"Mr.Smith", {u"Mr", u".", u"Smith"}},
        {u"£5 5€", {u"£", u"5", u"5", u"€"}},
        {u"m²", {u"m²"}},
        // Letters of every script make words; a combining mark stays with
        // the letter before it.
        {u"Ğağ Łódź بيت שלום cafe\u0301 \u0301x",
         {u"Ğağ", u"Łódź", u"بيت", u"שלום", u"cafe\u0301", u"\u0301", u"x"}},
        {u"ab中文字", {u"ab中", u"文", u"字"}},
        {u"www.a.b\u00A0c d", {u"www.a.b\u00A0c", u"d"}},  // only codes up to 32 end an address
        // U+1F621 ends in the low byte of "!", but a pair is not cut.
        {u"www.a.b\U0001F621 x!", {u"www.a.b\U0001F621", u"x", u"!"}},
        // Any other visible character is a token of its own, a surrogate
        // pair counted as one character; blanks, no-break and zero-width
        // spaces and controls separate.
        {u"«Привет» — мир", {u"«", u"Привет", u"»", u"—", u"мир"}},
        {u"Ça va? ¿Qué?", {u"Ça", u"va", u"?", u"¿", u"Qué", u"?"}},
        {u"~^`§", {u"~", u"^", u"`", u"§"}},
        {u"a\U0001F642b \U0001F44D\U0001F3FD",
         {u"a", u"\U0001F642", u"b", u"\U0001F44D", u"\U0001F3FD"}},
        {u"a\u00A0b\u200Bc\u2028d\u0001e", {u"a", u"b", u"c", u"d", u"e"}},
        // A surrogate that is no half of a pair is no character.
        {u"a\xD800"
         u"b\xDC00"
         u"c\xD83D",
         {u"a", u"b", u"c"}},
    };
    for (const Case& c : cases) EXPECT_EQ(Tokens(c.text), c.tokens);
}

TEST(Segmentation, SkipSeparatorsAndEmptyToken) {
    std::u16string text = u"  \u00A0\u200B word";
    std::size_t p = 1;
    SkipSeparators(text, p);
    EXPECT_EQ(p, 6u);
    EXPECT_EQ(text[p - 1], u'w');

    std::u16string blanks = u"   ";
    p = 1;
    SkipSeparators(blanks, p);
    EXPECT_EQ(p, 4u);

    p = 1;
    EXPECT_EQ(NextToken(u" a", p), u"");
    EXPECT_EQ(p, 1u);
}

TEST(Segmentation, IsNumberAndIdeograph) {
    EXPECT_TRUE(IsNumber(u""));
    EXPECT_TRUE(IsNumber(u"2005"));
    EXPECT_FALSE(IsNumber(u"12a"));
    EXPECT_TRUE(IsIdeograph(u'\u4E00'));
    EXPECT_TRUE(IsIdeograph(u'\u9FA5'));
    EXPECT_FALSE(IsIdeograph(u'\u9FA6'));
    EXPECT_TRUE(IsIdeograph(u'\uFF1F'));
}

TEST(Segmentation, EnglishContractionsBecomeTheirWords) {
    struct Case {
        std::u16string text;
        T tokens;
    };
    const Case cases[] = {
        {u"She doesn't know", {u"She", u"does", u"not", u"know"}},
        {u"Don't go", {u"Do", u"not", u"go"}},
        {u"I can't, we won\u2019t", {u"I", u"can", u"not", u",", u"we", u"will", u"not"}},
        {u"I'm sure you're right", {u"I", u"am", u"sure", u"you", u"are", u"right"}},
        {u"They've gone, we'll see, he'd come", {u"They", u"have", u"gone", u",", u"we", u"will", u"see", u",", u"he", u"would", u"come"}},
        // Not contractions of English: they stay as the tokenizer cuts them.
        {u"John's car", {u"John", u"'", u"s", u"car"}},
        {u"l'homme aujourd'hui", {u"l", u"'", u"homme", u"aujourd", u"'", u"hui"}},
        {u"Ankara'da Ali'm", {u"Ankara", u"'", u"da", u"Ali", u"'", u"m"}},
        {u"rock 'n' roll", {u"rock", u"'", u"n", u"'", u"roll"}},
        {u"isn'", {u"isn", u"'"}},
    };
    for (const Case& c : cases) {
        T tokens = Tokens(c.text);
        ExpandEnglishContractions(tokens);
        EXPECT_EQ(tokens, c.tokens) << Utf8Encode(c.text);
    }
}

}  // namespace
}  // namespace pv
