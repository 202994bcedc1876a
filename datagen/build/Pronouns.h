// Personal pronouns from our own table (data/pronouns.txt): a lemma per
// language, person, number and gender, with its forms by case, linked with
// the lemmas of its group in every language.
#pragma once

#include <set>
#include <string>
#include <vector>

#include "datagen/build/AttributeInventory.h"
#include "datagen/build/LexiconModel.h"

namespace pv {

struct PronounLemma {
    LemmaKey lemma;            // the nominative, of part of speech pronoun
    std::set<WordForm> forms;  // the group's values and each form's case
};

// The lemmas of one group, a language each.
using PronounGroup = std::vector<PronounLemma>;

// Throws SourceError for a malformed line, an unknown language or value, a
// language line outside a group or one without its three cases.
std::vector<PronounGroup> ParsePronouns(const std::string& text, const std::string& file,
                                        const AttributeInventory& inventory);

// Gives every lemma of the groups the table's forms in place of its own
// forms of the table's words (keeping others, such as elided ones), takes
// the words of the table from the other pronoun lemmas of their language
// (the analysers' placeholders, which every pronoun shares), and links the
// lemmas of each group with one another both ways.
void AddPronouns(const std::vector<PronounGroup>& groups, Lexicon& lexicon,
                 std::set<BilingualLink>& links, BuildReport& report);

}  // namespace pv
