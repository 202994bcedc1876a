#include "morphology/SourceLanguage.h"

#include <algorithm>
#include <map>
#include <set>

namespace pv {

namespace {

constexpr int32_t kProperNoun = 905;

bool HasReadingOf(const WordEntryArr& word, int32_t language) {
    return std::any_of(word.meanings.begin(), word.meanings.end(), [language](const WordEntry& r) {
        return r.language == language && !IsLanguageFree(r);
    });
}

}  // namespace

bool IsLanguageFree(const WordEntry& reading) {
    return reading.language == 0 || reading.partOfSpeech == kProperNoun;
}

void KeepLanguage(WordEntryArr& word, int32_t language) {
    std::erase_if(word.meanings, [language](const WordEntry& r) {
        return r.language != language && !IsLanguageFree(r);
    });
}

void PreferLanguage(WordEntryArr& word, int32_t language) {
    if (HasReadingOf(word, language)) KeepLanguage(word, language);
}

bool EndsSentence(std::u16string_view token) {
    return !token.empty() && std::all_of(token.begin(), token.end(), [](char16_t c) {
        return c == u'.' || c == u'!' || c == u'?' || c == u'…';
    });
}

int32_t GuessLanguage(const std::vector<const WordEntryArr*>& words, int32_t previous) {
    struct Votes {
        double words = 0;
        int only = 0;
    };
    std::map<int32_t, Votes> votes;
    for (const WordEntryArr* word : words) {
        std::map<int32_t, double> weight;  // per language: 1 exact, 0.5 only through a spelling fix
        for (const WordEntry& r : word->meanings)
            if (!IsLanguageFree(r))
                weight[r.language] =
                    std::max(weight[r.language], r.readingWeight == 0.0 ? 1.0 : 0.5);
        for (const auto& [language, w] : weight) votes[language].words += w;
        if (weight.size() == 1) ++votes[weight.begin()->first].only;
    }
    int32_t best = 0;
    auto better = [&](int32_t a, int32_t b) {
        const Votes &va = votes[a], &vb = votes[b];
        if (va.words != vb.words) return va.words > vb.words;
        if (va.only != vb.only) return va.only > vb.only;
        return a == previous && b != previous;
    };
    for (const auto& [language, v] : votes)
        if (best == 0 || better(language, best)) best = language;
    return best;
}

}  // namespace pv
