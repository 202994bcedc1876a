// The order of a dictionary entry's translations into one language. The
// engine takes the first of equally scored translations, and with no
// context to go by every translation scores alike, so the first listed one
// is the translation a text gets.
#pragma once

#include <cstdint>

#include "datagen/build/LexiconModel.h"

namespace pv {

struct TranslationEvidence {
    bool own = false;    // our reviewed word tables give it
    int sources = 0;     // dictionaries that give the pair, either way
    bool pivot = false;  // both are translations of one word of a third language
    int32_t sense =
        kUnlistedSense;  // its place among the entry word's translations in a dictionary
    int32_t frequencyRank =
        0;  // the translation's place among its language's common words; 0: not among them
};

// Higher is better. Agreement between independent dictionaries weighs
// most; a dictionary's first sense and a common target word break the ties
// that single dictionaries leave (a dictionary that lists a technical sense
// first, "dog" -> "Bandhaken", is outvoted by those that give "Hund").
double TranslationScore(const TranslationEvidence& evidence);

}  // namespace pv
