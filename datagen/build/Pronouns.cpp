/*
 * Reads the pronoun table, where a "pronoun VALUES" line opens a group whose values apply to the
 * language lines that follow it, each giving nominative, accusative and dative forms. AddPronouns
 * removes the table's words from the other pronoun lemmas of each language, dropping lemmas left
 * without forms. It then merges the table's forms into the table lemmas and links group members of
 * different languages both ways.
 */
#include "datagen/build/Pronouns.h"

#include <algorithm>
#include <map>

#include "datagen/build/SourceText.h"
#include "datagen/build/TagMapping.h"

namespace pv {

std::vector<PronounGroup> ParsePronouns(const std::string& text, const std::string& file,
                                        const AttributeInventory& inventory) {
    // Same order as the three columns after the language code.
    static const char* const kCases[] = {"nominative", "accusative", "dative"};
    const int32_t pronoun = inventory.ValueId("pronoun");
    std::vector<PronounGroup> groups;
    // Holds the values of the last "pronoun" line and is reused for every language line until the
    // next one.
    WordArray groupValues;
    for (const SourceLine& line : SourceLines(text, file)) {
        const std::vector<std::string>& w = line.words;
        if (w[0] == "pronoun") {
            if (w.size() != 2) throw line.Error("expected: pronoun VALUES");
            groupValues = line.Values(inventory, w[1]);
            groups.emplace_back();
            continue;
        }
        if (groups.empty()) throw line.Error("a language line before the first \"pronoun\" line");
        if (w.size() != 4) throw line.Error("expected: LANGUAGE NOMINATIVE ACCUSATIVE DATIVE");
        // The lemma text is the first alternative of the nominative column: "a/b" gives "a".
        PronounLemma lemma{LemmaKey{line.Language(w[0]), Split(w[1], '/').front(), pronoun}, {}};
        for (std::size_t c = 0; c < 3; ++c) {
            // "-" means no form in this case; alternatives split on "/" share the same values, and
            // empty ones are skipped.
            if (w[c + 1] == "-") continue;
            WordArray values = groupValues;
            values.push_back(line.Value(inventory, kCases[c]));
            std::sort(values.begin(), values.end());
            for (const std::string& form : Split(w[c + 1], '/'))
                if (!form.empty()) lemma.forms.insert(WordForm{form, values});
        }
        groups.back().push_back(std::move(lemma));
    }
    return groups;
}

void AddPronouns(const std::vector<PronounGroup>& groups, Lexicon& lexicon,
                 std::set<BilingualLink>& links, BuildReport& report) {
    if (groups.empty() || groups.front().empty()) return;
    // Read from the first lemma, which ParsePronouns keyed with the "pronoun" value.
    const int32_t pronoun = groups.front().front().lemma.partOfSpeech;
    // table unites the forms of a lemma that appears on several lines; words holds every form text
    // of the table per language.
    std::map<LemmaKey, std::set<WordForm>> table;
    std::map<int32_t, std::set<std::string>> words;  // by language
    for (const PronounGroup& group : groups)
        for (const PronounLemma& p : group) {
            table[p.lemma].insert(p.forms.begin(), p.forms.end());
            for (const WordForm& form : p.forms) words[p.lemma.language].insert(form.text);
        }
    for (auto it = lexicon.lemmas.begin(); it != lexicon.lemmas.end();) {
        const LemmaKey& key = it->first;
        auto ours = words.find(key.language);
        // Lemmas of languages absent from the table, the table's own lemmas and non-pronouns are
        // left alone.
        if (ours == words.end() || table.count(key) || key.partOfSpeech != pronoun) {
            ++it;
            continue;
        }
        const std::size_t before = it->second.forms.size();
        std::erase_if(it->second.forms,
                      [&](const WordForm& form) { return ours->second.count(form.text) > 0; });
        if (const std::size_t taken = before - it->second.forms.size(); taken > 0)
            report.Drop(LanguageCode(key.language), "pronoun forms that our table gives",
                        static_cast<int64_t>(taken));
        // erase returns the next iterator, so the loop goes on without using an invalidated one.
        it = it->second.forms.empty() ? lexicon.lemmas.erase(it) : std::next(it);
    }
    // A table lemma keeps the forms of its own that the table does not
    // give (the elided French "j'" of "je").
    for (const auto& [key, forms] : table) {
        // Creates the table lemma if it is missing. Own forms whose text the table gives in any
        // lemma of this language are removed first, so such a text carries only the table's
        // values.
        std::set<WordForm>& kept = lexicon.lemmas[key].forms;
        std::erase_if(
            kept, [&](const WordForm& form) { return words[key.language].count(form.text) > 0; });
        kept.insert(forms.begin(), forms.end());
        report.Read(LanguageCode(key.language), "pronouns of our table");
    }
    // Every ordered pair of members in different languages is linked, so each pair gets a link in
    // both directions; pairs of the same language are skipped.
    for (const PronounGroup& group : groups)
        for (const PronounLemma& from : group)
            for (const PronounLemma& to : group)
                if (from.lemma.language != to.lemma.language)
                    AddLink(links, {from.lemma, to.lemma});
}

}  // namespace pv
