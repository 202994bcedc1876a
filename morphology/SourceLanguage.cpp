/*
 * Prunes a word's readings by its capitals and by the language of its sentence. SentenceOpenings
 * turns tokens into sentence-start flags, and those flags drive both ReadCapitals for each word
 * and SentenceLanguages, which cuts the words into sentences and votes one language per sentence
 * with GuessLanguage, carrying the last language on. KeepLanguage and PreferLanguage then remove
 * readings in place. No state is shared between calls.
 */
#include "morphology/SourceLanguage.h"

#include <algorithm>
#include <map>

#include "engine/EngineSettings.h"
#include "morphology/Attributes.h"
#include "morphology/WordAnalysis.h"
#include "textutil/TextConvert.h"

namespace pv {

namespace {

// Only readings that are not language-free count, so a name tagged with the language does not.
bool HasReadingOf(const WordEntryArr& word, int32_t language) {
    return std::any_of(word.meanings.begin(), word.meanings.end(), [language](const WordEntry& r) {
        return r.language == language && !IsLanguageFree(r);
    });
}

// German writes every noun with a capital, so inside a sentence a
// capital that a German noun explains marks that noun, not a word of
// another class ("Buch" is no adjective).
bool IsGermanNoun(const WordEntry& r) {
    return r.language == kGerman && r.partOfSpeech == kNounValue;
}

}  // namespace

bool IsName(const WordEntry& reading) { return reading.partOfSpeech == kProperNounValue; }

// Names count as language-free whatever their language field, so KeepLanguage never removes them.
bool IsLanguageFree(const WordEntry& reading) { return reading.language == 0 || IsName(reading); }

void KeepLanguage(WordEntryArr& word, int32_t language) {
    // Removes in place; a word whose only readings are of other languages is left with none.
    std::erase_if(word.meanings, [language](const WordEntry& r) {
        return r.language != language && !IsLanguageFree(r);
    });
}

void PreferLanguage(WordEntryArr& word, int32_t language) {
    // Example: a word with a French reading and a name, in a Turkish sentence, has no Turkish
    // reading, but the name still triggers KeepLanguage, which drops the French reading.
    if (HasReadingOf(word, language) ||
        std::any_of(word.meanings.begin(), word.meanings.end(), IsName))
        KeepLanguage(word, language);
}

bool EndsSentence(std::u16string_view token) {
    return !token.empty() && std::all_of(token.begin(), token.end(), [](char16_t c) {
        return c == u'.' || c == u'!' || c == u'?' || c == u'…';
    });
}

std::vector<bool> SentenceOpenings(const std::vector<std::u16string>& tokens) {
    std::vector<bool> opens(tokens.size(), false);
    bool open = true;
    std::u16string_view previous;
    for (std::size_t k = 0; k < tokens.size(); ++k) {
        const std::u16string_view token = tokens[k];
        // An empty token keeps false and leaves open and previous untouched, so the next token
        // sees the one before the gap.
        if (token.empty()) continue;
        opens[k] = open;
        // Only a bare "." after a token of at most three characters that starts with a capital and
        // is not all capitals is an abbreviation: "Dr" "." keeps the sentence open, "USA" "."
        // closes it.
        const bool abbreviation = token == u"." && !previous.empty() && previous.size() <= 3 &&
                                  WideLowerChar(previous[0]) != previous[0] &&
                                  !AllCapitals(previous);
        open = EndsSentence(token) && !abbreviation;
        previous = token;
    }
    return opens;
}

void ReadCapitals(WordEntryArr& word, bool opensSentence) {
    const std::u16string_view text = word.word;
    if (text.empty() || AllCapitals(text)) return;
    // A lower-case first letter drops the German noun readings, unless every reading is one, so
    // the word never loses all its readings here; a first character with no case, such as a digit,
    // skips this.
    if (WideLowerChar(text[0]) == text[0]) {
        if (WideUpperChar(text[0]) != text[0] &&
            !std::all_of(word.meanings.begin(), word.meanings.end(), IsGermanNoun))
            std::erase_if(word.meanings, IsGermanNoun);
        return;
    }
    // Capitalised with no name reading: inside a sentence a German noun reading removes every
    // other reading that has a language; at a sentence opening nothing changes.
    if (!std::any_of(word.meanings.begin(), word.meanings.end(), IsName)) {
        if (!opensSentence && std::any_of(word.meanings.begin(), word.meanings.end(), IsGermanNoun))
            std::erase_if(word.meanings,
                          [](const WordEntry& r) { return r.language != 0 && !IsGermanNoun(r); });
        return;
    }
    if (!opensSentence) {
        std::erase_if(word.meanings,
                      [](const WordEntry& r) { return !IsName(r) && r.language != 0; });
        return;
    }
    // At an opening, a word whose other readings are all nouns keeps its names.
    const bool grammatical =
        std::any_of(word.meanings.begin(), word.meanings.end(), [&](const WordEntry& r) {
            return !IsName(r) && r.language != 0 && r.partOfSpeech != kNounValue;
        });
    if (grammatical) std::erase_if(word.meanings, IsName);
}

int32_t GuessLanguage(const std::vector<const WordEntryArr*>& words, int32_t previous) {
    struct Votes {
        double words = 0;
        int only = 0;
    };
    std::map<int32_t, Votes> votes;
    for (const WordEntryArr* word : words) {
        // One entry per language, so a word counts at most once for each language however many
        // readings it has there.
        std::map<int32_t, double> weight;  // per language: 1 exact, 0.5 only through a spelling fix
        for (const WordEntry& r : word->meanings)
            if (!IsLanguageFree(r))
                weight[r.language] =
                    std::max(weight[r.language], r.readingWeight == 0.0 ? 1.0 : 0.5);
        for (const auto& [language, w] : weight) votes[language].words += w;
        if (weight.size() == 1) ++votes[weight.begin()->first].only;
    }
    int32_t best = 0;
    // Sums of 1 and 0.5 are exact in a double, so comparing them with != is sound.
    auto better = [&](int32_t a, int32_t b) {
        const Votes &va = votes[a], &vb = votes[b];
        if (va.words != vb.words) return va.words > vb.words;
        if (va.only != vb.only) return va.only > vb.only;
        return a == previous && b != previous;
    };
    // The map runs in ascending id and best changes only on a strictly better language, so ties
    // previous does not break go to the lowest id. Example: fr 2.5 votes, it 2, gives fr.
    for (const auto& [language, v] : votes)
        if (best == 0 || better(language, best)) best = language;
    return best;
}

std::vector<int32_t> SentenceLanguages(const std::vector<WordEntryArr>& words,
                                       const std::vector<bool>& opens, int32_t previous) {
    std::vector<int32_t> languages(words.size(), 0);
    // opens[start] is never read, so the first word always begins a sentence; opens must be at
    // least as long as words.
    for (std::size_t start = 0; start < words.size();) {
        std::size_t end = start + 1;
        while (end < words.size() && !opens[end]) ++end;
        std::vector<const WordEntryArr*> sentence;
        for (std::size_t k = start; k < end; ++k) sentence.push_back(&words[k]);
        // A sentence with no votes takes the language before it, which can be 0.
        if (const int32_t guessed = GuessLanguage(sentence, previous); guessed != 0)
            previous = guessed;
        std::fill(languages.begin() + static_cast<std::ptrdiff_t>(start),
                  languages.begin() + static_cast<std::ptrdiff_t>(end), previous);
        start = end;
    }
    return languages;
}

}  // namespace pv
