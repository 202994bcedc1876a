#include "datagen/build/SpellingVariants.h"

#include <algorithm>

namespace pv {

namespace {

// The form of each value set that synthesis should write: the lemma's own
// spelling, else the most common listed form; none where neither decides.
std::map<WordArray, std::string> KeptForms(const LemmaKey& key, const Lemma& lemma,
                                           const FrequencyRanks* ranks) {
    // Per value set, the best form so far and its place: 0 for the lemma's
    // own spelling, which no listed form outranks.
    std::map<WordArray, std::pair<int32_t, std::string>> best;
    for (const WordForm& form : lemma.forms) {
        const int32_t rank = form.text == key.text ? 0
                             : ranks               ? FrequencyRank(*ranks, form.text)
                                                   : 0;
        if (rank == 0 && form.text != key.text) continue;
        auto [place, added] = best.emplace(form.values, std::pair{rank, form.text});
        if (!added && rank < place->second.first) place->second = {rank, form.text};
    }
    std::map<WordArray, std::string> kept;
    for (auto& [values, choice] : best) kept[values] = std::move(choice.second);
    return kept;
}

}  // namespace

void MarkSpellingVariants(Lexicon& lexicon, const std::map<int32_t, FrequencyRanks>& frequencies,
                          int32_t variantValue, BuildReport& report) {
    for (auto& [key, lemma] : lexicon.lemmas) {
        auto list = frequencies.find(key.language);
        const std::map<WordArray, std::string> kept =
            KeptForms(key, lemma, list == frequencies.end() ? nullptr : &list->second);
        if (kept.empty()) continue;
        std::set<WordForm> marked;
        for (const WordForm& form : lemma.forms) {
            auto keep = kept.find(form.values);
            if (keep == kept.end() || keep->second == form.text) {
                marked.insert(form);
                continue;
            }
            WordForm variant = form;
            variant.values.push_back(variantValue);
            std::sort(variant.values.begin(), variant.values.end());
            marked.insert(std::move(variant));
            report.Read(LanguageCode(key.language), "spelling variants of a lemma's form");
        }
        lemma.forms = std::move(marked);
    }
}

}  // namespace pv
