// Closed-class words from our own table (data/closed-class.txt): the
// auxiliaries, modals, negation, conjunctions, prepositions and
// determiners that the dictionaries translate by a rare sense or not at
// all. Each group names the words of one function in every language:
//
//   group VALUES          words that translate into one another
//   mark VALUES           words that only take the values
//     LANGUAGE WORD[/PART-OF-SPEECH] ... [into]
//
// VALUES are value names joined by "+", one of them the part of speech of
// the group's words (a word may name its own). The other values become the
// words' own values, which their entries have for phrase rules to test. A
// group's words translate into the first word of each other language's
// line, then into its other words; "into" makes a line's words
// translations only: they neither take the values nor translate back.
// A word written with "_" is a word group ("parce_que").
#pragma once

#include <set>
#include <string>
#include <vector>

#include "datagen/build/AttributeInventory.h"
#include "datagen/build/LexiconModel.h"

namespace pv {

struct ClosedClassLine {
    int32_t language = 0;
    std::vector<LemmaKey> words;
    bool into = false;
};

struct ClosedClassGroup {
    WordArray values;   // sorted, without the part of speech
    bool links = true;  // false for "mark"
    std::vector<ClosedClassLine> lines;
};

// Throws SourceError for a malformed line, an unknown language or value,
// values without a part of speech, or a word line before the first group.
std::vector<ClosedClassGroup> ParseClosedClassWords(const std::string& text,
                                                    const std::string& file,
                                                    const AttributeInventory& inventory);

// Gives every group word found in the lexicon the group's values and links the words of each
// "group" across its languages, each link placed by the target word's place in its line. A single
// word the lexicon lacks is reported and left out; a word group becomes an entry of its own when
// its links are resolved.
void AddClosedClassWords(const std::vector<ClosedClassGroup>& groups, Lexicon& lexicon,
                         std::set<BilingualLink>& links, BuildReport& report);

}  // namespace pv
