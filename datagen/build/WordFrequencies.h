// How common the words of a language are: a list of its most frequent word
// forms, most frequent first, one a line.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>

namespace pv {

// Form as listed -> its place in the list, from 1. The case is kept: a
// name ("Lima") says nothing about the word it is spelled like ("lima").
using FrequencyRanks = std::map<std::string, int32_t>;

FrequencyRanks ReadFrequencyList(std::string_view text);

// The place of a form: as it is spelled, else in lower case (lists write
// "i" for "I"); 0 when the list has neither.
int32_t FrequencyRank(const FrequencyRanks& ranks, const std::string& form);

}  // namespace pv
