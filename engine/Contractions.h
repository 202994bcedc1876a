// English contractions written with an apostrophe. The tokenizer cuts
// "doesn't" into "doesn", "'" and "t", pieces that read as nothing useful
// ("t" is a letter, a name, a noun): they are given back as the words they
// stand for, "does" and "not".
#pragma once

#include <string>
#include <vector>

namespace pv {

// Replaces every contraction in the tokens: "n't" after an auxiliary or
// modal ("don't", "can't", "won't" -> "do not", "can not", "will not"), and
// "'m", "'re", "'ve", "'ll", "'d" after a personal pronoun ("I'm" -> "I
// am"). "'s" (is, has or a possessive) stays as it is. The first word keeps
// the capital of its piece.
void ExpandEnglishContractions(std::vector<std::u16string>& tokens);

}  // namespace pv
