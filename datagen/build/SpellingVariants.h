// Forms that spell a lemma's word otherwise with the same values as
// another of its forms ("e" beside "y", "e´" beside "è"). Synthesis takes
// the first form of the values it asks for, in the order of their
// spelling, so without a mark "and" would be written "e" in Spanish
// wherever it stands.
#pragma once

#include <map>

#include "datagen/build/LexiconModel.h"
#include "datagen/build/WordFrequencies.h"

namespace pv {

// Adds variantValue to every form whose values (without it) are those of
// the form that stays: the form spelled as its lemma, else the form that
// the language's frequency list ranks highest. Forms that neither rule
// orders stay unmarked.
void MarkSpellingVariants(Lexicon& lexicon, const std::map<int32_t, FrequencyRanks>& frequencies,
                          int32_t variantValue, BuildReport& report);

}  // namespace pv
