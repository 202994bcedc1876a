// Paradigms of our own (data/paradigms.txt) for words whose forms the
// dictionaries give without the values that choose them: the German
// articles are listed by case alone, so "the dog" could not become
// "der Hund" nor "einen Hund" be read as masculine.
//
//   paradigm LANGUAGE LEMMA PART-OF-SPEECH [PART-OF-SPEECH ...]
//     FORM VALUES ...
//
// VALUES are value names joined by "+"; a form line lists every value set
// that the form has. A paradigm replaces the forms that the dictionaries
// give its lemma, and a form of it is no other lemma of its part of speech
// ("die" is a form of "der", not a determiner of its own). The parts of
// speech after the first name readings of the lemma that the dictionaries
// give and the paradigm stands for: they are removed ("ein" as an
// adjective "one" is the article).
#pragma once

#include <string>
#include <vector>

#include "datagen/build/AttributeInventory.h"
#include "datagen/build/LexiconModel.h"

namespace pv {

struct OwnParadigm {
    LemmaKey lemma;
    std::set<WordForm> forms;
    std::vector<int32_t> replacedPartsOfSpeech;
};

// Throws SourceError for a malformed line, an unknown language or value,
// or a form line outside a paradigm.
std::vector<OwnParadigm> ParseOwnParadigms(const std::string& text, const std::string& file,
                                           const AttributeInventory& inventory);

// Gives each paradigm's lemma its forms and removes the other lemmas of its
// language and part of speech that are spelled as one of them, and its
// lemma's readings of the parts of speech it replaces.
void AddOwnParadigms(const std::vector<OwnParadigm>& paradigms, Lexicon& lexicon,
                     BuildReport& report);

}  // namespace pv
