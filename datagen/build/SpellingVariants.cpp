#include "datagen/build/SpellingVariants.h"

#include <algorithm>

namespace pv {

void MarkSpellingVariants(Lexicon& lexicon, int32_t variantValue, BuildReport& report) {
    for (auto& [key, lemma] : lexicon.lemmas) {
        std::set<WordArray> ownValues;  // the value sets of the lemma's own spelling
        for (const WordForm& form : lemma.forms)
            if (form.text == key.text) ownValues.insert(form.values);
        if (ownValues.empty()) continue;
        std::set<WordForm> marked;
        for (const WordForm& form : lemma.forms) {
            if (form.text == key.text || !ownValues.count(form.values)) {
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
