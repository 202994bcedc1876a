/*
 * Reads the paradigm file and writes its paradigms into the lexicon. Parsing keeps state between
 * lines: a "paradigm" line opens a new entry, and the form lines after it add to the last entry.
 * AddOwnParadigms then, for each paradigm, removes lemmas spelled as its forms and its lemma's
 * readings of the replaced parts of speech before replacing that lemma's forms.
 */
#include "datagen/build/OwnParadigms.h"

#include <algorithm>

#include "datagen/build/SourceText.h"
#include "datagen/build/TagMapping.h"

namespace pv {

std::vector<OwnParadigm> ParseOwnParadigms(const std::string& text, const std::string& file,
                                           const AttributeInventory& inventory) {
    std::vector<OwnParadigm> paradigms;
    for (const SourceLine& line : SourceLines(text, file)) {
        const std::vector<std::string>& w = line.words;
        // SourceLines yields no empty line, so w[0] exists.
        if (w[0] == "paradigm") {
            if (w.size() < 4)
                throw line.Error(
                    "expected: paradigm LANGUAGE LEMMA PART-OF-SPEECH [PART-OF-SPEECH ...]");
            std::vector<int32_t> partsOfSpeech;
            for (std::size_t i = 3; i < w.size(); ++i) {
                WordArray values = line.Values(inventory, w[i]);
                // Each name must give a part of speech and nothing else; any value left after
                // TakePartOfSpeech is an error.
                const int32_t partOfSpeech = TakePartOfSpeech(inventory, values);
                if (partOfSpeech == 0 || !values.empty())
                    throw line.Error(w[i] + " is not a part of speech");
                partsOfSpeech.push_back(partOfSpeech);
            }
            // The first part of speech keys the lemma and the rest are the ones it replaces; forms
            // start empty and are filled by later lines.
            paradigms.push_back({LemmaKey{line.Language(w[1]), w[2], partsOfSpeech.front()},
                                 {},
                                 {partsOfSpeech.begin() + 1, partsOfSpeech.end()}});
            continue;
        }
        if (paradigms.empty()) throw line.Error("a form before any paradigm");
        if (w.size() < 2) throw line.Error("expected: FORM VALUES ...");
        // Each value set becomes its own WordForm of the same text; sorting keeps the ascending
        // order that WordForm values need.
        for (std::size_t i = 1; i < w.size(); ++i) {
            WordArray values = line.Values(inventory, w[i]);
            std::sort(values.begin(), values.end());
            paradigms.back().forms.insert(WordForm{w[0], values});
        }
    }
    return paradigms;
}

void AddOwnParadigms(const std::vector<OwnParadigm>& paradigms, Lexicon& lexicon,
                     BuildReport& report) {
    for (const OwnParadigm& paradigm : paradigms) {
        const LemmaKey& key = paradigm.lemma;
        for (const WordForm& form : paradigm.forms) {
            const LemmaKey other{key.language, form.text, key.partOfSpeech};
            // A form spelled like the lemma itself is skipped, since that key is the lemma being
            // replaced, not another one.
            if (other != key && lexicon.lemmas.erase(other) > 0)
                report.Drop(LanguageCode(key.language), "lemmas that are forms of a paradigm");
        }
        for (int32_t partOfSpeech : paradigm.replacedPartsOfSpeech)
            if (lexicon.lemmas.erase(LemmaKey{key.language, key.text, partOfSpeech}) > 0)
                report.Drop(LanguageCode(key.language), "lemmas that a paradigm replaces");
        // operator[] creates the lemma if it is absent; the forms are replaced wholesale, while
        // analysed and values stay as they were.
        Lemma& lemma = lexicon.lemmas[key];
        lemma.forms = paradigm.forms;
        report.Read(LanguageCode(key.language), "own paradigms");
    }
}

}  // namespace pv
