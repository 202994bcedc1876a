/*
 * Turns bilingual links between bare words into links between lexicon lemmas, then groups lemmas
 * into classes through English and derives links that pass through an English word. ResolveLinks
 * builds the form index once, then resolves each link's source end before its target end, so the
 * source's part of speech can narrow the target. ShareClasses and PivotLinks read only a link set,
 * not the lexicon.
 */
#include "datagen/build/Translations.h"

#include <algorithm>

#include "datagen/build/SourceText.h"
#include "textutil/TextConvert.h"

namespace pv {

namespace {

bool IsMultiWord(const LemmaKey& key) { return key.text.find(' ') != std::string::npos; }

constexpr int32_t kVerb = 3;

// The analysed lemmas that have a form spelled like a link end, by
// (language, text), for the ends that leave their part of speech open.
using FormIndex = std::map<std::pair<int32_t, std::string>, std::vector<LemmaKey>>;

// Only single-word ends with no part of speech are collected, each under its spelling and its
// lower case, so the index holds just the texts an open end could ask for.
FormIndex IndexFormsOfOpenEnds(const std::set<BilingualLink>& links, const Lexicon& lexicon) {
    std::map<int32_t, std::set<std::string>> wanted;
    for (const BilingualLink& link : links)
        for (const LemmaKey* end : {&link.from, &link.to})
            if (end->partOfSpeech == 0 && !IsMultiWord(*end)) {
                wanted[end->language].insert(end->text);
                wanted[end->language].insert(LowerCase(end->text));
            }
    FormIndex index;
    for (const auto& [key, lemma] : lexicon.lemmas) {
        auto texts = wanted.find(key.language);
        if (!lemma.analysed || texts == wanted.end()) continue;
        for (const WordForm& form : lemma.forms)
            if (texts->second.count(form.text)) {
                std::vector<LemmaKey>& lemmas = index[{key.language, form.text}];
                // The forms of one lemma are scanned together, so comparing with the last entry is
                // enough to list a lemma once per text, even when several of its forms share that
                // text.
                if (lemmas.empty() || !(lemmas.back() == key)) lemmas.push_back(key);
            }
    }
    return index;
}

// Looks up the exact spelling, and its lower case only when that finds nothing, then keeps the
// lemmas of the end's part of speech if it names one. For an open end, otherPos narrows the result
// to that part of speech; if nothing matches, every part of speech found stays.
std::vector<LemmaKey> Candidates(const LemmaKey& end, int32_t otherPos, const Lexicon& lexicon,
                                 const FormIndex& forms) {
    // A multi-word end becomes an entry of its own; whether its words are
    // in the lexicon is checked when the entries are made.
    if (IsMultiWord(end)) return end.partOfSpeech != 0 ? std::vector<LemmaKey>{end} : std::vector<LemmaKey>{};
    std::vector<const LemmaKey*> found = lexicon.Find(end.language, end.text);
    if (found.empty()) found = lexicon.Find(end.language, LowerCase(end.text));
    std::vector<LemmaKey> out;
    for (const LemmaKey* k : found)
        if (end.partOfSpeech == 0 || k->partOfSpeech == end.partOfSpeech) out.push_back(*k);
    if (end.partOfSpeech == 0 && otherPos != 0) {
        std::vector<LemmaKey> samePos;
        for (const LemmaKey& k : out)
            if (k.partOfSpeech == otherPos) samePos.push_back(k);
        // Dictionaries name a verb by different forms ("чета", the first
        // person, where the analyser's lemma is "чете"): without a lemma of
        // that name and part of speech, the analysed verbs that have such a
        // form stand for it. Only verbs: the analysers give pronouns
        // placeholder lemmas ("free") whose forms are every pronoun.
        if (samePos.empty() && otherPos == kVerb)
            for (const std::string& text : {end.text, LowerCase(end.text)}) {
                auto lemmas = forms.find({end.language, text});
                if (lemmas == forms.end()) continue;
                for (const LemmaKey& k : lemmas->second)
                    if (k.partOfSpeech == otherPos) samePos.push_back(k);
                // The spelling as given is tried before its lower case, and the lower case only
                // when the spelling gave no verb.
                if (!samePos.empty()) break;
            }
        if (!samePos.empty()) out = samePos;
    }
    return out;
}

}  // namespace

// Each end may resolve to several lemmas, and the link is repeated for every pair of them, so one
// link read can become many.
std::set<BilingualLink> ResolveLinks(const std::set<BilingualLink>& links, const Lexicon& lexicon,
                                     BuildReport& report) {
    std::set<BilingualLink> resolved;
    const FormIndex forms = IndexFormsOfOpenEnds(links, lexicon);
    for (const BilingualLink& link : links) {
        const std::string pair = LanguageCode(link.from.language) + "-" + LanguageCode(link.to.language);
        std::vector<LemmaKey> from = Candidates(link.from, link.to.partOfSpeech, lexicon, forms);
        if (from.empty()) {
            report.Drop(pair, "source lemma not in the lexicon");
            continue;
        }
        // Only the first source candidate's part of speech steers the target, even when the source
        // resolved to several parts of speech.
        std::vector<LemmaKey> to = Candidates(link.to, from.front().partOfSpeech, lexicon, forms);
        if (to.empty()) {
            report.Drop(pair, "target lemma not in the lexicon");
            continue;
        }
        for (const LemmaKey& f : from)
            for (const LemmaKey& t : to) {
                BilingualLink onLemmas = link;
                onLemmas.from = f;
                onLemmas.to = t;
                KeepLink(resolved, std::move(onLemmas));
            }
    }
    // Counted after resolving, so the report gives the links made on lemmas for each pair, not the
    // links read.
    for (const BilingualLink& link : resolved)
        report.Read(LanguageCode(link.from.language) + "-" + LanguageCode(link.to.language), "translation links");
    return resolved;
}

// Each English lemma with a link gets a class of its own, numbered from 1 in key order. Another
// language's lemma takes the classes of the English lemmas it links to. A lemma with no English
// link takes the classes of its links in other languages, one step only. Example: en go gets 2, de
// gehen linked to go gets {2}, and a lemma linked only to gehen also gets {2}.
std::map<LemmaKey, std::set<int32_t>> ShareClasses(const std::set<BilingualLink>& links) {
    constexpr int32_t kEnglish = 1;
    std::map<LemmaKey, std::set<LemmaKey>> neighbours;
    for (const BilingualLink& link : links) {
        neighbours[link.from].insert(link.to);
        neighbours[link.to].insert(link.from);
    }
    std::map<LemmaKey, std::set<int32_t>> classes;
    int32_t next = 1;
    for (const auto& [lemma, linked] : neighbours)
        if (lemma.language == kEnglish) classes[lemma].insert(next++);
    for (const auto& [lemma, linked] : neighbours) {
        if (lemma.language == kEnglish) continue;
        for (const LemmaKey& other : linked)
            if (other.language == kEnglish) classes[lemma].insert(*classes[other].begin());
    }
    std::map<LemmaKey, std::set<int32_t>> secondHand;
    for (const auto& [lemma, linked] : neighbours) {
        if (lemma.language == kEnglish || classes.count(lemma)) continue;
        std::set<int32_t> inherited;
        for (const LemmaKey& other : linked)
            if (auto it = classes.find(other); it != classes.end() && other.language != lemma.language)
                inherited.insert(it->second.begin(), it->second.end());
        if (!inherited.empty()) secondHand[lemma] = inherited;
    }
    classes.merge(secondHand);
    return classes;
}

// For each non-English lemma, takes translations into languages it has no link to from its
// same-part-of-speech English translations, best rank first. Each English word may give up to
// kPivotTranslations targets per language, but a language it reached is closed to the English
// words after it.
std::set<BilingualLink> PivotLinks(const std::set<BilingualLink>& links) {
    constexpr int32_t kEnglish = 1;
    // Every lemma's links either way, best-ranked first.
    std::map<LemmaKey, std::vector<std::pair<int32_t, LemmaKey>>> linked;
    for (const BilingualLink& link : links) {
        linked[link.from].push_back({link.rank, link.to});
        linked[link.to].push_back({link.rank, link.from});
    }
    for (auto& [lemma, list] : linked) std::sort(list.begin(), list.end());
    std::set<BilingualLink> pivots;
    for (const auto& [lemma, list] : linked) {
        if (lemma.language == kEnglish) continue;
        // The lemma's own language, English, and every language it already links to are never
        // given a pivot.
        std::set<int32_t> reached{lemma.language, kEnglish};
        for (const auto& [rank, other] : list) reached.insert(other.language);
        std::map<int32_t, int> found;  // translations taken per language
        for (const auto& [rank, english] : list) {
            if (english.language != kEnglish || english.partOfSpeech != lemma.partOfSpeech) continue;
            std::set<int32_t> givenHere;
            // at() cannot fail: each English neighbour became a key when its link was read.
            for (const auto& [nextRank, target] : linked.at(english)) {
                if (target.partOfSpeech != lemma.partOfSpeech || reached.count(target.language) ||
                    found[target.language] >= kPivotTranslations)
                    continue;
                pivots.insert({lemma, target, nextRank});
                ++found[target.language];
                givenHere.insert(target.language);
            }
            // Only the best English word that reaches a language speaks for it.
            reached.insert(givenHere.begin(), givenHere.end());
        }
    }
    return pivots;
}

}  // namespace pv
