#include "datagen/build/SpellingVariants.h"

#include <algorithm>

namespace pv {

namespace {

// The form of each value set that synthesis should write: the lemma's own
// spelling, else the most common listed form; none where neither decides.
std::map<WordArray, std::string> KeptForms(const LemmaKey& key, const Lemma& lemma,
                                           const FrequencyRanks* ranks) {
    std::map<WordArray, std::string> kept;
    std::map<WordArray, int32_t> bestRank;
    for (const WordForm& form : lemma.forms) {
        if (form.text == key.text) {
            kept[form.values] = form.text;
            bestRank[form.values] = 0;
            continue;
        }
        const int32_t rank = ranks ? FrequencyRank(*ranks, form.text) : 0;
        if (rank == 0) continue;
        auto [best, added] = bestRank.emplace(form.values, rank);
        if (added || (best->second != 0 && rank < best->second)) {
            best->second = rank;
            kept[form.values] = form.text;
        }
    }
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
