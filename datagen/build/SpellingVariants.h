// Forms that spell a lemma's word otherwise with the same values as the
// lemma's own spelling ("e" beside "y"). Synthesis takes the first form of
// the values it asks for, in the order of their spelling, so without a mark
// "and" would be written "e" in Spanish wherever it stands.
#pragma once

#include "datagen/build/LexiconModel.h"

namespace pv {

// Adds variantValue to every form whose values (without it) are those of
// a form spelled as its lemma, unless it is that form.
void MarkSpellingVariants(Lexicon& lexicon, int32_t variantValue, BuildReport& report);

}  // namespace pv
