/*
 * Maps language codes to numbers and back, and gives lexicon lookups and link sets their
 * operations. Lemma lookups rely on key order (language, text, part of speech), using empty text
 * or INT32_MIN as the lowest bound so that lower_bound lands on the first key of a range. Links
 * live in a std::set compared only by their two lemmas; rank, sources and sense are mutable and
 * are updated in place. AddLink, KeepLink and MergeSourceLinks differ in how they set those
 * fields.
 */
#include "datagen/build/LexiconModel.h"

#include <algorithm>

namespace pv {

namespace {

struct LanguageCodeEntry {
    const char* code;
    int32_t number;
};

constexpr LanguageCodeEntry kCodes[] = {{"en", 1}, {"bg", 2}, {"tr", 3}, {"de", 4},
                                        {"es", 5}, {"fr", 6}, {"it", 7}, {"ru", 9}};

}  // namespace

int32_t LanguageNumber(const std::string& code) {
    for (const LanguageCodeEntry& e : kCodes)
        if (code == e.code) return e.number;
    return -1;
}

std::string LanguageCode(int32_t language) {
    for (const LanguageCodeEntry& e : kCodes)
        if (language == e.number) return e.code;
    // An unknown number such as 8 comes back as its decimal text, so it can still key a report.
    return std::to_string(language);
}

std::vector<const LemmaKey*> Lexicon::Find(int32_t language, const std::string& text) const {
    std::vector<const LemmaKey*> found;
    // INT32_MIN is below every part of speech, so the scan starts at the first key with this
    // language and text and stops at the first key that differs.
    for (auto it = lemmas.lower_bound(LemmaKey{language, text, INT32_MIN});
         it != lemmas.end() && it->first.language == language && it->first.text == text; ++it)
        found.push_back(&it->first);
    return found;
}

std::ranges::subrange<std::map<LemmaKey, Lemma>::iterator> Lexicon::OfLanguage(int32_t language) {
    // "" with INT32_MIN sorts before every key of the language, and the end bound is the first key
    // of language + 1; for a language without lemmas the range is empty.
    return {lemmas.lower_bound(LemmaKey{language, "", INT32_MIN}),
            lemmas.lower_bound(LemmaKey{language + 1, "", INT32_MIN})};
}

std::ranges::subrange<std::map<LemmaKey, Lemma>::const_iterator> Lexicon::OfLanguage(int32_t language) const {
    return {lemmas.lower_bound(LemmaKey{language, "", INT32_MIN}),
            lemmas.lower_bound(LemmaKey{language + 1, "", INT32_MIN})};
}

void AddLink(std::set<BilingualLink>& links, BilingualLink link) {
    // The rank is the set's size before insertion, e.g. 3 for a set of three links; if the pair is
    // already present, insert does nothing and the old rank stays.
    link.rank = static_cast<int32_t>(links.size());
    links.insert(std::move(link));
}

void KeepLink(std::set<BilingualLink>& links, BilingualLink link) {
    // insert compares only from and to; the mutable fields of an existing element are updated
    // through the const iterator.
    auto [it, added] = links.insert(link);
    if (added) return;
    it->rank = std::min(it->rank, link.rank);
    it->sense = std::min(it->sense, link.sense);
    // Source bits are ORed: a link given by sources 0 and 2 ends with sources 0b101.
    it->sources |= link.sources;
}

void MergeSourceLinks(std::set<BilingualLink>& links, const std::set<BilingualLink>& fresh,
                      int source) {
    std::vector<const BilingualLink*> given;
    for (const BilingualLink& link : fresh) given.push_back(&link);
    // fresh is ordered by lemma pair, so sorting by rank restores the order in which the source
    // gave its links.
    std::sort(given.begin(), given.end(),
              [](const BilingualLink* a, const BilingualLink* b) { return a->rank < b->rank; });
    const int32_t before = static_cast<int32_t>(links.size());
    std::map<LemmaKey, int32_t> listed;  // translations given so far per first lemma
    for (const BilingualLink* link : given) {
        BilingualLink merged = *link;
        // Ranks move past every link already present: with 10 links there, fresh ranks 0..4 become
        // 10..14, unless a link merges with an existing one of lower rank.
        merged.rank += before;
        merged.sources = uint64_t{1} << source;
        // Places count per first lemma in rank order: its first translation gets 0, its second 1.
        merged.sense = listed[link->from]++;
        KeepLink(links, std::move(merged));
    }
}

}  // namespace pv
