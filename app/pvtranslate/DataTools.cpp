#include "app/pvtranslate/DataTools.h"

#include <exception>
#include <filesystem>
#include <vector>

#include "engine/Contractions.h"
#include "engine/Segmentation.h"
#include "lexdb/DataPath.h"
#include "morphology/Attributes.h"
#include "morphology/GrammarLabels.h"
#include "morphology/SourceLanguage.h"
#include "morphology/WordAnalysis.h"
#include "morphology/WordFormsListing.h"
#include "textutil/TextConvert.h"

namespace pv {

namespace {

// The tools speak English.
constexpr int32_t kSelector = 1;

std::string Label(int32_t value) {
    AttributeSet set;
    set.SetBit(value);
    return Utf8Encode(GetGrammarLabels(set, kSelector));
}

std::string WithLabel(int32_t value) {
    const std::string label = Label(value);
    return label.empty() ? std::to_string(value) : std::to_string(value) + " (" + label + ")";
}

void WriteReadings(const WordEntryArr& entry, const std::string& indent, std::ostream& out) {
    if (entry.meanings.empty()) out << indent << "no reading\n";
    for (const WordEntry& reading : entry.meanings) {
        out << indent << "word " << reading.id << " \"" << Utf8Encode(reading.baseForm) << "\", part of speech "
            << WithLabel(reading.partOfSpeech) << ", language " << reading.language << " ("
            << Utf8Encode(GetLanguageName(reading.language, kSelector)) << "), weight " << reading.readingWeight
            << "\n" << indent << "  values:";
        for (std::size_t i = 0; i < reading.attributes.size(); ++i)
            out << (i ? ", " : " ") << WithLabel(reading.attributes[i]);
        out << "\n";
    }
}

}  // namespace

bool FindDataFolder(const std::string& dataDir, std::string& error) {
    const std::string folder = ResolveDataPath(dataDir, "DATA");
    std::error_code ec;
    if (std::filesystem::is_directory(folder, ec)) return true;
    error = "the data folder " + folder + " is missing (pvdata build makes it)";
    return false;
}

bool LoadAnalysisTables(const std::string& dataDir, std::string& error) {
    if (!FindDataFolder(dataDir, error)) return false;
    try {
        LoadAnalysisTables(dataDir);
    } catch (const std::exception& e) {
        error = "the data folder " + ResolveDataPath(dataDir, "DATA") + " is broken: " + e.what();
        return false;
    }
    return true;
}

namespace {

// A token with its readings, or the error its analysis raised.
struct AnalysedToken {
    std::u16string text;
    bool opensSentence = false;
    WordEntryArr readings;
    std::string error;
};

// Keeps the readings that translation keeps: those of the sentence's
// language, and of a capitalised word those its place in the sentence
// allows.
void SelectReadings(WordEntryArr& word, int32_t language, bool given, bool opensSentence) {
    if (given)
        KeepLanguage(word, language);
    else if (language != 0)
        PreferLanguage(word, language);
    ReadCapitalisedWord(word, opensSentence);
}

void WriteSentence(std::vector<AnalysedToken>& tokens, int32_t sourceLanguage, int32_t& previous,
                   std::ostream& out) {
    int32_t language = sourceLanguage;
    if (language == 0) {
        std::vector<const WordEntryArr*> words;
        for (const AnalysedToken& token : tokens) words.push_back(&token.readings);
        if (const int32_t guessed = GuessLanguage(words, previous); guessed != 0)
            previous = guessed;
        language = previous;
    }
    if (language != 0)
        out << "sentence language " << language << " ("
            << Utf8Encode(GetLanguageName(language, kSelector)) << "), "
            << (sourceLanguage != 0 ? "given" : "guessed") << "\n";
    for (AnalysedToken& token : tokens) {
        out << Utf8Encode(token.text) << "\n";
        if (!token.error.empty()) {
            out << "  error: " << token.error << "\n";
            continue;
        }
        try {
            SelectReadings(token.readings, language, sourceLanguage != 0, token.opensSentence);
            WriteReadings(token.readings, "  ", out);
            if (!token.readings.meanings.empty()) continue;
            // An unknown word is read in the parts translation cuts it into.
            const PositionList cuts = GetCutPositions(token.text, true);
            for (std::size_t i = 0; cuts.size() > 2 && i + 1 < cuts.size(); ++i) {
                std::u16string_view part =
                    std::u16string_view(token.text).substr(cuts[i] - 1, cuts[i + 1] - cuts[i]);
                if (i + 2 < cuts.size()) part = CompoundPartWord(part);
                out << "  part " << Utf8Encode(part) << "\n";
                WordEntryArr readings = GetWordMeanings(part);
                SelectReadings(readings, language, sourceLanguage != 0,
                               token.opensSentence && i == 0);
                WriteReadings(readings, "    ", out);
            }
        } catch (const std::exception& e) {
            out << "  error: " << e.what() << "\n";
        }
    }
}

}  // namespace

void WriteAnalysis(std::u16string_view text, int32_t sourceLanguage, std::ostream& out) {
    std::vector<std::u16string> texts;
    std::size_t p = 1;
    for (SkipSeparators(text, p); p <= text.size(); SkipSeparators(text, p)) {
        std::u16string token = NextToken(text, p);
        if (token.empty())
            ++p;
        else
            texts.push_back(std::move(token));
    }
    ExpandEnglishContractions(texts);
    const std::vector<bool> opens = SentenceOpenings(texts);
    std::vector<AnalysedToken> sentence;
    int32_t previous = 0;
    for (std::size_t k = 0; k < texts.size(); ++k) {
        if (opens[k] && !sentence.empty()) {
            WriteSentence(sentence, sourceLanguage, previous, out);
            sentence.clear();
        }
        AnalysedToken token{texts[k], opens[k], {}, {}};
        try {
            token.readings = GetWordMeanings(token.text);
        } catch (const std::exception& e) {
            token.error = e.what();
        }
        sentence.push_back(std::move(token));
    }
    if (!sentence.empty()) WriteSentence(sentence, sourceLanguage, previous, out);
}

void WriteWordForms(std::u16string_view word, int32_t onlyLanguage, std::ostream& out) {
    for (const FormRow& row : ListWordForms(word, onlyLanguage, kSelector))
        if (row.labels.empty() && row.form.empty()) out << "\n";
        else out << Utf8Encode(row.labels) << "\t" << Utf8Encode(row.form) << "\n";
}

}  // namespace pv
