/*
 * Reads the closed-class table into groups and then merges those groups into the lexicon and a
 * link set. ParseClosedClassWords opens a group at each "group" or "mark" line and attaches every
 * later word line to the newest group. AddClosedClassWords first gives each listed word found in
 * the lexicon the group's values. Then, for "group" groups only, it links the words of each line
 * to the words of every other language's line. The two functions share only the ClosedClassGroup
 * structures that the parser returns.
 */
#include "datagen/build/ClosedClassWords.h"

#include <algorithm>

#include "datagen/build/SourceText.h"
#include "datagen/build/TagMapping.h"

namespace pv {

namespace {

// After parsing, "_" has already become a space, so a space in the text marks a word group such as
// "parce que".
bool IsWordGroup(const LemmaKey& key) { return key.text.find(' ') != std::string::npos; }

}  // namespace

std::vector<ClosedClassGroup> ParseClosedClassWords(const std::string& text,
                                                    const std::string& file,
                                                    const AttributeInventory& inventory) {
    std::vector<ClosedClassGroup> groups;
    // Carried from the latest group line into its word lines, as the part of speech a word takes
    // when it names none of its own.
    int32_t partOfSpeech = 0;
    for (const SourceLine& line : SourceLines(text, file)) {
        const std::vector<std::string>& w = line.words;
        if (w[0] == "group" || w[0] == "mark") {
            if (w.size() != 2) throw line.Error("expected: " + w[0] + " VALUES");
            ClosedClassGroup& group = groups.emplace_back();
            group.links = w[0] == "group";
            group.values = line.Values(inventory, w[1]);
            partOfSpeech = TakePartOfSpeech(inventory, group.values);
            if (partOfSpeech == 0) throw line.Error("no part of speech among " + w[1]);
            std::sort(group.values.begin(), group.values.end());
            continue;
        }
        if (groups.empty()) throw line.Error("a word line before the first group");
        ClosedClassLine& words = groups.back().lines.emplace_back();
        words.language = line.Language(w[0]);
        std::size_t end = w.size();
        // "into" counts only as the last word: "fr de du into" leaves end = 3, so the words are
        // "de" and "du".
        if (w.back() == "into") words.into = true, --end;
        // A line holding only a language, or a language and "into", leaves no word (end is 1) and
        // is rejected.
        if (end < 2) throw line.Error("expected: LANGUAGE WORD ... [into]");
        for (std::size_t i = 1; i < end; ++i) {
            auto [word, pos] = line.WordAndPartOfSpeech(inventory, w[i], partOfSpeech);
            std::replace(word.begin(), word.end(), '_', ' ');
            words.words.push_back(LemmaKey{words.language, word, pos});
        }
    }
    return groups;
}

void AddClosedClassWords(const std::vector<ClosedClassGroup>& groups, Lexicon& lexicon,
                         std::set<BilingualLink>& links, BuildReport& report) {
    for (const ClosedClassGroup& group : groups) {
        for (const ClosedClassLine& line : group.lines)
            for (const LemmaKey& word : line.words) {
                // Word groups are not looked up, take no values and are not reported, but they
                // still take part in the links below.
                if (IsWordGroup(word)) continue;
                auto lemma = lexicon.lemmas.find(word);
                if (lemma == lexicon.lemmas.end()) {
                    report.Drop(LanguageCode(word.language),
                                "closed-class words not in the lexicon");
                    continue;
                }
                // An "into" word is still checked and reported when it is missing, but it gains no
                // values.
                if (line.into) continue;
                WordArray& values = lemma->second.values;
                values.insert(values.end(), group.values.begin(), group.values.end());
                std::sort(values.begin(), values.end());
                // Sort plus unique keeps the values sorted and free of duplicates, so a word
                // listed in two groups with shared values holds each value once.
                values.erase(std::unique(values.begin(), values.end()), values.end());
                report.Read(LanguageCode(word.language), "closed-class words");
            }
        if (!group.links) continue;
        for (const ClosedClassLine& from : group.lines) {
            if (from.into) continue;
            for (const ClosedClassLine& to : group.lines) {
                // Lines of the same language are never linked to one another, and neither is a
                // line to itself.
                if (to.language == from.language) continue;
                for (const LemmaKey& source : from.words)
                    for (std::size_t place = 0; place < to.words.size(); ++place) {
                        BilingualLink link{source, to.words[place]};
                        // The sense is the target word's place in its line. For a line "de kann
                        // darf", "kann" gets sense 0 and "darf" gets sense 1. Links are made
                        // whether or not the words are in the lexicon.
                        link.sense = static_cast<int32_t>(place);
                        KeepLink(links, std::move(link));
                    }
            }
        }
    }
}

}  // namespace pv
