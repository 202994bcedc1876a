/*
 * Parses "LANGUAGE WORD ... = VALUES [PART-OF-SPEECH LANGUAGE:WORD ...]" lines into words of our
 * own and adds them to the lexicon with their links. Lines without "=" are skipped silently. Every
 * word before "=" gets the same values and translations.
 */
#include "datagen/build/OwnWords.h"

#include <algorithm>

#include "datagen/build/SourceText.h"
#include "datagen/build/TagMapping.h"

namespace pv {

std::vector<OwnWord> ParseOwnWords(const std::string& text, const std::string& file,
                                   const AttributeInventory& inventory) {
    std::vector<OwnWord> words;
    for (const SourceLine& line : SourceLines(text, file)) {
        const std::vector<std::string>& w = line.words;
        const auto equals = std::find(w.begin(), w.end(), "=");
        if (equals == w.end()) continue;
        // meaning is the index of VALUES: for "de Hund = noun", "=" is at 2 and meaning is 3. At
        // least 3 ensures a language and one word come before "=".
        const std::size_t meaning = static_cast<std::size_t>(equals - w.begin()) + 1;
        if (meaning < 3 || meaning >= w.size())
            throw line.Error(
                "expected: LANGUAGE WORD ... = VALUES [PART-OF-SPEECH LANGUAGE:WORD ...]");
        const int32_t language = line.Language(w[0]);
        WordArray values = line.Values(inventory, w[meaning]);
        // The part of speech is taken out of the values, since WordForm values never hold it.
        const int32_t partOfSpeech = TakePartOfSpeech(inventory, values);
        if (partOfSpeech == 0) throw line.Error("no part of speech among " + w[meaning]);
        std::sort(values.begin(), values.end());

        std::vector<LemmaKey> translations;
        if (meaning + 1 < w.size()) {
            // The word after VALUES is the default part of speech of the targets; a target written
            // WORD/PART-OF-SPEECH overrides it.
            const int32_t targetPos = line.Value(inventory, w[meaning + 1]);
            for (std::size_t i = meaning + 2; i < w.size(); ++i) {
                const std::size_t colon = w[i].find(':');
                if (colon == std::string::npos)
                    throw line.Error("expected LANGUAGE:WORD, not " + w[i]);
                const auto [word, pos] =
                    line.WordAndPartOfSpeech(inventory, w[i].substr(colon + 1), targetPos);
                translations.push_back(LemmaKey{line.Language(w[i].substr(0, colon)), word, pos});
            }
        }
        // One entry per word from index 1 up to the word before "=".
        for (std::size_t i = 1; i + 1 < meaning; ++i)
            words.push_back(OwnWord{LemmaKey{language, w[i], partOfSpeech}, values, translations});
    }
    return words;
}

void AddOwnWords(const std::vector<OwnWord>& words, Lexicon& lexicon,
                 std::set<BilingualLink>& links, BuildReport& report) {
    for (const OwnWord& e : words) {
        // Adds one form spelled as the lemma; an existing lemma keeps its other forms.
        lexicon.lemmas[e.lemma].forms.insert(WordForm{e.lemma.text, e.values});
        // AddLink ranks each new link after all present links; a pair already linked keeps its old
        // fields.
        for (const LemmaKey& to : e.translations) AddLink(links, {e.lemma, to});
        report.Read(LanguageCode(e.lemma.language), "own words");
    }
}

}  // namespace pv
