/*
 * Ranks the lines of a frequency list from 1 and looks forms up in the ranks, with 0 meaning
 * unlisted.
 */
#include "datagen/build/WordFrequencies.h"

#include "datagen/build/SourceText.h"

namespace pv {

FrequencyRanks ReadFrequencyList(std::string_view text) {
    FrequencyRanks ranks;
    int32_t next = 1;
    for (const std::string& line : Split(text, '\n')) {
        const std::string word = Trim(line);
        if (word.empty()) continue;
        // A repeated word keeps its first rank but still uses up a number.
        ranks.emplace(word, next++);
    }
    return ranks;
}

int32_t FrequencyRank(const FrequencyRanks& ranks, const std::string& form) {
    auto found = ranks.find(form);
    if (found == ranks.end()) found = ranks.find(LowerCase(form));
    return found == ranks.end() ? 0 : found->second;
}

}  // namespace pv
