/*
 * Loads the analysis tables and prints, for people who work on the dictionary data, how each token
 * of a text is read and which forms a word has. WriteAnalysis splits the text into tokens and
 * looks up the readings of every token first. The sentence languages are fixed from those full
 * readings. Only then does WriteToken narrow each token's readings and print them, repeating an
 * unknown word part by part as translation cuts it. All labels and language names are requested
 * with selector 1.
 */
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

// Builds a set holding only this value's bit, so the label lookup describes that one value.
std::string Label(int32_t value) {
    AttributeSet set;
    set.SetBit(value);
    return Utf8Encode(GetGrammarLabels(set, kSelector));
}

std::string WithLabel(int32_t value) {
    const std::string label = Label(value);
    // A value without a label prints as its bare number; otherwise it prints as "number (label)".
    return label.empty() ? std::to_string(value) : std::to_string(value) + " (" + label + ")";
}

void WriteReadings(const WordEntryArr& entry, const std::string& indent, std::ostream& out) {
    // An empty entry prints a single "no reading" line; each reading prints a header line, then a
    // values line listing every attribute with its label.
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
    // The error_code overload keeps a failing check from throwing; a folder that cannot be
    // examined counts as missing.
    if (std::filesystem::is_directory(folder, ec)) return true;
    error = "the data folder " + folder + " is missing (pvdata build makes it)";
    return false;
}

bool LoadAnalysisTables(const std::string& dataDir, std::string& error) {
    if (!FindDataFolder(dataDir, error)) return false;
    try {
        // The one-argument overload reports a broken table by throwing; the message keeps the
        // exception's text after the folder's name.
        LoadAnalysisTables(dataDir);
    } catch (const std::exception& e) {
        error = "the data folder " + ResolveDataPath(dataDir, "DATA") + " is broken: " + e.what();
        return false;
    }
    return true;
}

namespace {

// Keeps the readings that translation keeps: those of the sentence's
// language, and of a capitalised word those its place in the sentence
// allows.
void SelectReadings(WordEntryArr& word, int32_t language, bool given, bool opensSentence) {
    // A given language goes to KeepLanguage; a guessed one goes to PreferLanguage instead.
    // Language 0, a sentence with no guess, gets neither call.
    if (given)
        KeepLanguage(word, language);
    else if (language != 0)
        PreferLanguage(word, language);
    ReadCapitals(word, opensSentence);
}

void WriteToken(const std::u16string& token, WordEntryArr& readings, int32_t language, bool given,
                bool opensSentence, std::ostream& out) {
    out << Utf8Encode(token) << "\n";
    SelectReadings(readings, language, given, opensSentence);
    WriteReadings(readings, "  ", out);
    if (!readings.meanings.empty()) return;
    // An unknown word is read in the parts translation cuts it into.
    const PositionList cuts = GetCutPositions(token, true);
    // Cut positions are 1-based: cuts {1, 5, 9} give the parts at 0..3 and 4..7. With only two
    // cuts there is a single part, so nothing is printed. Every part but the last goes through
    // CompoundPartWord, and only the first part can open a sentence.
    for (std::size_t i = 0; cuts.size() > 2 && i + 1 < cuts.size(); ++i) {
        std::u16string_view part = std::u16string_view(token).substr(cuts[i] - 1, cuts[i + 1] - cuts[i]);
        if (i + 2 < cuts.size()) part = CompoundPartWord(part);
        out << "  part " << Utf8Encode(part) << "\n";
        WordEntryArr partReadings = GetWordMeanings(part);
        SelectReadings(partReadings, language, given, opensSentence && i == 0);
        WriteReadings(partReadings, "    ", out);
    }
}

}  // namespace

void WriteAnalysis(std::u16string_view text, int32_t sourceLanguage, std::ostream& out) {
    std::vector<std::u16string> tokens;
    std::size_t p = 1;
    // p is a 1-based position; a step that yields an empty token advances p by one so the loop
    // cannot stall.
    for (SkipSeparators(text, p); p <= text.size(); SkipSeparators(text, p)) {
        std::u16string token = NextToken(text, p);
        if (token.empty())
            ++p;
        else
            tokens.push_back(std::move(token));
    }
    // Contractions are expanded before openings and languages are worked out, so every later
    // vector is indexed by the expanded tokens.
    ExpandEnglishContractions(tokens);
    const std::vector<bool> opens = SentenceOpenings(tokens);
    std::vector<WordEntryArr> readings(tokens.size());
    std::vector<std::string> errors(tokens.size());
    // A lookup that throws is stored for its own token and printed in place, so one bad token does
    // not stop the analysis; that token's readings stay empty.
    for (std::size_t k = 0; k < tokens.size(); ++k) {
        try {
            readings[k] = GetWordMeanings(tokens[k]);
        } catch (const std::exception& e) {
            errors[k] = e.what();
        }
    }
    const bool given = sourceLanguage != 0;
    // Languages are chosen from the unfiltered readings; WriteToken narrows readings[k] only
    // afterwards.
    const std::vector<int32_t> languages = given ? std::vector<int32_t>(tokens.size(), sourceLanguage)
                                                 : SentenceLanguages(readings, opens, 0);
    for (std::size_t k = 0; k < tokens.size(); ++k) {
        if ((k == 0 || opens[k]) && languages[k] != 0)
            out << "sentence language " << languages[k] << " ("
                << Utf8Encode(GetLanguageName(languages[k], kSelector)) << "), "
                << (given ? "given" : "guessed") << "\n";
        if (!errors[k].empty()) {
            out << Utf8Encode(tokens[k]) << "\n  error: " << errors[k] << "\n";
            continue;
        }
        try {
            WriteToken(tokens[k], readings[k], languages[k], given, opens[k], out);
        } catch (const std::exception& e) {
            out << "  error: " << e.what() << "\n";
        }
    }
}

void WriteWordForms(std::u16string_view word, int32_t onlyLanguage, std::ostream& out) {
    for (const FormRow& row : ListWordForms(word, onlyLanguage, kSelector))
        if (row.labels.empty() && row.form.empty()) out << "\n";
        else out << Utf8Encode(row.labels) << "\t" << Utf8Encode(row.form) << "\n";
}

}  // namespace pv
