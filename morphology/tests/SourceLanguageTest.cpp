/*
 * Checks how a sentence's language is guessed from its words' readings, how a word's readings are
 * then narrowed to that language, where sentences end and open, and how a capital letter narrows a
 * word to a name. Small helpers build readings that differ only in language, part of speech and
 * weight, and wrap them into words with the placeholder spelling "w". Each case table pairs its
 * input with the expected result, and the case label is printed on failure.
 */
#include <gtest/gtest.h>

#include "morphology/SourceLanguage.h"

namespace pv {
namespace {

constexpr int32_t kEnglish = 1, kGerman = 4, kSpanish = 5, kFrench = 6, kItalian = 7;
constexpr int32_t kNoun = 1, kVerb = 3, kNumber = 303, kProperNoun = 905;

// Every reading gets id 1 and base form "w". A nonzero weight marks a reading reached through a
// spelling fix, which the "counts half" case relies on.
WordEntry Reading(int32_t language, int32_t partOfSpeech = kNoun, double weight = 0.0) {
    return WordEntry{1, u"w", partOfSpeech, language, {}, weight};
}

// The word's own weight stays 0, so only the readings' weights can differ between cases.
WordEntryArr Word(std::vector<WordEntry> readings) {
    return WordEntryArr{u"w", {}, 0.0, std::move(readings)};
}

// GuessLanguage takes pointers into words, so words must outlive the call. A previous value of 0
// means there is no sentence before.
int32_t Guess(const std::vector<WordEntryArr>& words, int32_t previous = 0) {
    std::vector<const WordEntryArr*> sentence;
    for (const WordEntryArr& word : words) sentence.push_back(&word);
    return GuessLanguage(sentence, previous);
}

TEST(SourceLanguageTest, TheLanguageThatReadsMostWordsIsGuessed) {
    struct Case {
        const char* what;
        std::vector<WordEntryArr> words;
        int32_t previous;
        int32_t guessed;
    };
    // Traces of the ties: in "then the sentence before", Italian and Spanish each read the one
    // word, so the previous Italian wins. With no previous language, Spanish (5) wins over Italian
    // (7). In "counts half", English reads words 1 and 3 only through fixes, scoring 1, while
    // German reads words 1 and 2, scoring 2.
    const Case cases[] = {
        // "Le café est chaud": "est" is also English "east".
        {"most words",
         {Word({Reading(kFrench)}), Word({Reading(kFrench)}),
          Word({Reading(kFrench), Reading(kEnglish)})},
         0,
         kFrench},
        {"a word read twice in one language votes once",
         {Word({Reading(kGerman), Reading(kGerman, kVerb)}), Word({Reading(kEnglish)}),
          Word({Reading(kEnglish)})},
         0,
         kEnglish},
        {"of as many words, more words only it reads",
         {Word({Reading(kItalian), Reading(kSpanish)}), Word({Reading(kSpanish)})},
         0,
         kSpanish},
        {"then the sentence before",
         {Word({Reading(kItalian), Reading(kSpanish)})},
         kItalian,
         kItalian},
        {"then the lowest id", {Word({Reading(kItalian), Reading(kSpanish)})}, 0, kSpanish},
        {"a spelling fix counts half",
         {Word({Reading(kEnglish, kNoun, 2.0), Reading(kGerman)}), Word({Reading(kGerman)}),
          Word({Reading(kEnglish, kNoun, 2.0)})},
         0,
         kGerman},
        {"numbers and names do not vote",
         {Word({Reading(0, kNumber)}), Word({Reading(kEnglish, kProperNoun)})},
         0,
         0},
        {"no words", {}, kFrench, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(Guess(c.words, c.previous), c.guessed) << c.what;
}

TEST(SourceLanguageTest, AGivenLanguageKeepsItsReadingsAGuessedOneOnlyWhereItReadsTheWord) {
    // One reading each: English, French, a number with language 0, and an Italian name.
    const WordEntryArr mixed = Word({Reading(kEnglish), Reading(kFrench, kVerb),
                                     Reading(0, kNumber), Reading(kItalian, kProperNoun)});
    WordEntryArr kept = mixed;
    // KeepLanguage drops the English reading but keeps the number and the name, in their original
    // order.
    KeepLanguage(kept, kFrench);
    ASSERT_EQ(kept.meanings.size(), 3u);
    EXPECT_EQ(kept.meanings[0].language, kFrench);
    EXPECT_EQ(kept.meanings[1].partOfSpeech, kNumber);
    EXPECT_EQ(kept.meanings[2].partOfSpeech, kProperNoun);

    WordEntryArr preferred = mixed;
    // French reads this word, so PreferLanguage leaves the same three readings that KeepLanguage
    // kept.
    PreferLanguage(preferred, kFrench);
    EXPECT_EQ(preferred.meanings.size(), 3u);
    // A quoted word of another language keeps its readings; a name is read
    // as a name.
    const WordEntryArr quoted = Word({Reading(kEnglish), Reading(kFrench, kVerb)});
    WordEntryArr foreign = quoted;
    // German reads neither reading, so nothing is dropped.
    PreferLanguage(foreign, kGerman);
    EXPECT_EQ(foreign.meanings.size(), quoted.meanings.size());
    WordEntryArr name = mixed;
    // Again no German reading, but this word has a name reading: two readings remain, the name
    // last.
    PreferLanguage(name, kGerman);
    ASSERT_EQ(name.meanings.size(), 2u);
    EXPECT_EQ(name.meanings[1].partOfSpeech, kProperNoun);
}

TEST(SourceLanguageTest, SentencesEndAtTheirClosingMarks) {
    // Runs of marks such as "?!" and "..." also count as endings.
    for (const char16_t* token : {u".", u"!", u"?", u"…", u"?!", u"..."})
        EXPECT_TRUE(EndsSentence(token));
    // The mark must be the whole token: "3.14" and ".x" do not end a sentence.
    for (const char16_t* token : {u"", u",", u"word", u".x", u"3.14"})
        EXPECT_FALSE(EndsSentence(token));
}

TEST(SourceLanguageTest, WordsAfterAClosingMarkOpenSentencesButNotAfterAnAbbreviation) {
    // Trace: "Mr" opens. Its "." does not open "Smith". After "!", the empty token stays false and
    // "Is" opens. After "USA" and its ".", "Yes" opens.
    const std::vector<std::u16string> tokens = {u"Mr", u".",  u"Smith", u"came", u"!",   u"",
                                                u"Is", u"it", u"USA",   u".",    u"Yes", u"?"};
    EXPECT_EQ(SentenceOpenings(tokens),
              (std::vector<bool>{true, false, false, false, false, false, true, false, false, false,
                                 true, false}));
}

// Unlike Word, this takes the spelling, since ReadCapitals looks at its letters.
WordEntryArr Written(std::u16string text, std::vector<WordEntry> readings) {
    return WordEntryArr{std::move(text), {}, 0.0, std::move(readings)};
}

TEST(SourceLanguageTest, ACapitalMarksANameInsideASentence) {
    const WordEntry name = Reading(kEnglish, kProperNoun), noun = Reading(kEnglish, kNoun),
                    pronoun = Reading(kItalian, 5), number = Reading(0, kNumber),
                    germanNoun = Reading(kGerman, kNoun), germanAdjective = Reading(kGerman, 2);
    struct Case {
        const char* what;
        WordEntryArr word;
        bool opensSentence;
        std::vector<int32_t> partsOfSpeech;  // of the readings kept
    };
    // Traces: capitalised "Smith" inside a sentence keeps only the name, but keeps both readings
    // at a sentence opening or in all capitals. Capitalised German "Buch" inside a sentence keeps
    // only the noun. Lower-case "zwei" drops the German noun when another reading remains.
    const Case cases[] = {
        {"a name inside a sentence", Written(u"Smith", {noun, name}), false, {kProperNoun}},
        {"a noun or a name opening one",
         Written(u"Smith", {noun, name}),
         true,
         {kNoun, kProperNoun}},
        {"a pronoun opening one", Written(u"Io", {name, pronoun}), true, {5}},
        {"no capital", Written(u"smith", {noun, name}), false, {kNoun, kProperNoun}},
        {"capitals throughout", Written(u"SMITH", {noun, name}), false, {kNoun, kProperNoun}},
        {"no name to read", Written(u"House", {noun}), false, {kNoun}},
        {"numbers stay", Written(u"X1", {number, noun, name}), false, {kNumber, kProperNoun}},
        {"a German noun inside a sentence",
         Written(u"Buch", {germanNoun, germanAdjective}),
         false,
         {kNoun}},
        {"a German noun that is also a name",
         Written(u"Berlin", {germanNoun, name}),
         false,
         {kProperNoun}},
        {"a German noun in lower case", Written(u"zwei", {germanNoun, number}), false, {kNumber}},
        {"a lower-case word only a German noun reads",
         Written(u"zwei", {germanNoun}),
         false,
         {kNoun}},
        {"a German noun opening one",
         Written(u"Buch", {germanNoun, germanAdjective}),
         true,
         {kNoun, 2}},
    };
    for (const Case& c : cases) {
        WordEntryArr word = c.word;
        // ReadCapitals changes the word in place, so each case works on a copy.
        ReadCapitals(word, c.opensSentence);
        std::vector<int32_t> kept;
        for (const WordEntry& r : word.meanings) kept.push_back(r.partOfSpeech);
        EXPECT_EQ(kept, c.partsOfSpeech) << c.what;
    }
}

}  // namespace
}  // namespace pv
