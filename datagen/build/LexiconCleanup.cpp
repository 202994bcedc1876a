/*
 * Cleans word spellings in the lexicon and its links. Text with no letter or digit is dropped. In
 * Bulgarian and Russian, a word that mixes scripts has its Latin look-alikes turned into Cyrillic,
 * and a word wholly in Latin is dropped. In French, "oe" is joined into "œ" where the lexicon
 * already has that spelling. CleanLexicon collects the ligature spellings before anything is
 * rewritten, then rebuilds the lemma map under cleaned keys, merging lemmas whose keys come to
 * coincide, and then cleans both ends of each link, merging links that coincide.
 */
#include "datagen/build/LexiconCleanup.h"

#include <algorithm>
#include <utility>

#include "textutil/TextConvert.h"

namespace pv {

namespace {

bool CyrillicLanguage(int32_t language) { return language == 2 || language == 9; }  // Bulgarian, Russian

// Only the basic Cyrillic block, U+0400 to U+04FF, counts; letters outside it are treated as
// non-Cyrillic.
bool IsCyrillic(char16_t c) { return c >= 0x0400 && c <= 0x04FF; }
bool IsLatin(char16_t c) { return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'); }
bool IsDigit(char16_t c) { return c >= u'0' && c <= u'9'; }
// A character that both case mappings leave unchanged is not a letter here.
bool IsLetter(char16_t c) { return WideLowerChar(c) != c || WideUpperChar(c) != c; }

// Latin letters drawn like a Cyrillic letter, and that letter.
constexpr std::pair<char16_t, char16_t> kLookAlikes[] = {
    {u'a', u'а'}, {u'c', u'с'}, {u'e', u'е'}, {u'o', u'о'}, {u'p', u'р'}, {u'x', u'х'}, {u'y', u'у'},
    {u'A', u'А'}, {u'B', u'В'}, {u'C', u'С'}, {u'E', u'Е'}, {u'H', u'Н'}, {u'K', u'К'}, {u'M', u'М'},
    {u'O', u'О'}, {u'P', u'Р'}, {u'T', u'Т'}, {u'X', u'Х'}, {u'Y', u'У'},
};

// Linear search over kLookAlikes; 0 means the Latin letter has no Cyrillic twin, and CleanWordText
// then drops the whole word.
char16_t CyrillicLookAlike(char16_t c) {
    for (const auto& [latin, cyrillic] : kLookAlikes)
        if (c == latin) return cyrillic;
    return 0;
}

// The French words that the lexicon writes with the ligature "œ".
std::set<std::string> LigatureWords(const Lexicon& lexicon) {
    std::set<std::string> words;
    // Both lemma keys and every form are read, so a ligature spelling known only as an inflected
    // form still counts.
    for (const auto& [key, lemma] : lexicon.OfLanguage(LanguageNumber("fr"))) {
        if (key.text.find("œ") != std::string::npos) words.insert(key.text);
        for (const WordForm& form : lemma.forms)
            if (form.text.find("œ") != std::string::npos) words.insert(form.text);
    }
    return words;
}

// "oeil" as "œil" where the lexicon has that spelling: the French analyser
// writes the ligature as two letters, the spelling dictionary and texts
// as one, and "oe" is two letters in other words ("coexister", "moelle").
std::string Ligature(int32_t language, const std::string& text, const std::set<std::string>& ligatureWords) {
    // Only French text containing "oe" can change; other text, including the empty text of a
    // dropped word, is returned as it is.
    if (language != LanguageNumber("fr") || text.find("oe") == std::string::npos) return text;
    std::string joined = text;
    // Every "oe" is joined at once, so the result is kept only if the lexicon spells all of them
    // with the ligature; "oeil" becomes "œil" only when "œil" is in ligatureWords.
    for (std::size_t at; (at = joined.find("oe")) != std::string::npos;) joined.replace(at, 2, "œ");
    return ligatureWords.count(joined) ? joined : text;
}

}  // namespace

// Returns empty text for a word to drop, the unchanged bytes when nothing needs doing, or the
// re-encoded respelling; it works in UTF-16 so that each character checked is one char16_t.
std::string CleanWordText(int32_t language, const std::string& text) {
    std::u16string word = Utf8Decode(text);
    // Text such as "-" or "..." has no letter or digit and is dropped.
    if (std::none_of(word.begin(), word.end(), [](char16_t c) { return IsLetter(c) || IsDigit(c); })) return {};
    if (!CyrillicLanguage(language) || std::none_of(word.begin(), word.end(), IsLatin)) return text;
    // A word wholly in Latin letters is no word of a Cyrillic language.
    if (std::none_of(word.begin(), word.end(), IsCyrillic)) return {};
    // A mixed word such as Russian "дoм" with a Latin "o" becomes "дом"; one Latin letter without
    // a look-alike, such as "d", drops the whole word.
    for (char16_t& c : word)
        if (IsLatin(c)) {
            c = CyrillicLookAlike(c);
            if (c == 0) return {};
        }
    return Utf8Encode(word);
}

void CleanLexicon(Lexicon& lexicon, std::set<BilingualLink>& links, BuildReport& report) {
    // Collected from the lexicon as read, before any key is rewritten.
    const std::set<std::string> ligatureWords = LigatureWords(lexicon);
    // Script cleaning runs before the ligature join, so a word already dropped reaches Ligature as
    // empty text and stays empty.
    auto cleanText = [&](int32_t language, const std::string& text) {
        return Ligature(language, CleanWordText(language, text), ligatureWords);
    };
    // A new map is built because a cleaned key can sort elsewhere or coincide with another lemma's
    // key.
    std::map<LemmaKey, Lemma> cleaned;
    for (auto& [key, lemma] : lexicon.lemmas) {
        const std::string language = LanguageCode(key.language);
        LemmaKey cleanKey = key;
        cleanKey.text = cleanText(key.language, key.text);
        if (cleanKey.text.empty()) {
            report.Drop(language, "lemma without a letter or in a foreign script");
            continue;
        }
        if (cleanKey.text != key.text) report.Read(language, "lemmas respelled in Cyrillic");
        // operator[] merges lemmas whose cleaned keys coincide: analysed flags are ORed, values
        // appended and forms united.
        Lemma& clean = cleaned[cleanKey];
        clean.analysed = clean.analysed || lemma.analysed;
        clean.values.insert(clean.values.end(), lemma.values.begin(), lemma.values.end());
        std::set<WordForm>& forms = clean.forms;
        for (const WordForm& form : lemma.forms) {
            // Forms are cleaned by the lemma's language; forms that end up with the same text and
            // values collapse into one entry of the set.
            std::string text = cleanText(key.language, form.text);
            if (text.empty()) {
                report.Drop(language, "form without a letter or in a foreign script");
                continue;
            }
            forms.insert(WordForm{std::move(text), form.values});
        }
        // Erased only if the merged entry has no form, so a lemma that already received forms from
        // an earlier key survives.
        if (forms.empty()) cleaned.erase(cleanKey);
    }
    lexicon.lemmas = std::move(cleaned);

    std::set<BilingualLink> kept;
    // Taken by value so that each copy can be rewritten before it goes into the new set.
    for (BilingualLink link : links) {
        link.from.text = cleanText(link.from.language, link.from.text);
        link.to.text = cleanText(link.to.language, link.to.text);
        if (link.from.text.empty() || link.to.text.empty()) {
            report.Drop(LanguageCode(link.from.language) + "-" + LanguageCode(link.to.language),
                        "link to a word without a letter or in a foreign script");
            continue;
        }
        // KeepLink merges links that become equal after cleaning, keeping the lower rank and sense
        // and the sources of both.
        KeepLink(kept, std::move(link));
    }
    links = std::move(kept);
}

}  // namespace pv
