/*
 * Tests the pvtranslate text tools against the small morphology fixture. Each test's SetUp writes
 * the fixture to a fresh temporary folder and loads the analysis tables from it, so WriteAnalysis
 * and WriteWordForms run over known words; TearDown deletes the folder. The tests compare the
 * exact printed text: the readings of each token, the parts of an unknown compound, the language
 * of each sentence, the two-column form listing, and the error text when a data file is missing.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "app/pvtranslate/DataTools.h"
#include "datagen/MorphologyFixture.h"
#include "lexdb/DataPath.h"
#include "morphology/WordInflexions.h"

namespace pv {
namespace {

class DataToolsTest : public ::testing::Test {
protected:
    void SetUp() override {
        base = MakeMorphologyFixture();
        std::string error;
        // ASSERT stops the test when loading fails and prints the loader's message, because every
        // test depends on the loaded tables.
        ASSERT_TRUE(LoadAnalysisTables(base, error)) << error;
    }
    // MakeMorphologyFixture leaves removal to its caller, so each test's folder is deleted here.
    void TearDown() override { std::filesystem::remove_all(base); }
    std::string base;
};

TEST_F(DataToolsTest, AnalysePrintsEveryReadingOfEveryToken) {
    std::ostringstream out;
    // Language 0 leaves the sentence language to be guessed, as the first output line shows; the
    // comma and "zzz" have no reading, while "2005" is read as a number of language 0.
    WriteAnalysis(u"Walks, 2005 zzz", 0, out);
    EXPECT_EQ(out.str(),
              "sentence language 1 (English), guessed\n"
              "Walks\n"
              "  word 100 \"walk\", part of speech 3 (v.), language 1 (English), weight 0\n"
              "    values: 3 (v.), 11 (sg.), 15 (3 p.), 40 (present), 769\n"
              ",\n"
              "  no reading\n"
              "2005\n"
              "  word -1 \"2005\", part of speech 303, language 0 (<undefined>), weight 0\n"
              "    values: 303\n"  // digits are no capitals
              "zzz\n"
              "  no reading\n");
}

TEST_F(DataToolsTest, AnalysePrintsThePartsOfAnUnknownCompound) {
    std::ostringstream out;
    // "walkxbook" stays unread: the fixture's x-to-k spelling fix has flags 0 and so never
    // applies. The part "Tür" carries 769 and "haus" does not, since only the first part is
    // capitalised.
    WriteAnalysis(u"Türenhaus walkxbook", 0, out);
    EXPECT_EQ(out.str(),
              "Türenhaus\n"
              "  no reading\n"
              "  part Tür\n"
              "    word 201 \"tür\", part of speech 1 (n.), language 4 (German), weight 0\n"
              "      values: 1 (n.), 11 (sg.), 140 (nom.case), 769\n"
              "  part haus\n"
              "    word 200 \"haus\", part of speech 1 (n.), language 4 (German), weight 0\n"
              "      values: 1 (n.), 11 (sg.), 140 (nom.case)\n"
              "walkxbook\n"
              "  no reading\n");
}

// Each sentence is read in its own language; a given language holds for
// every sentence and keeps numbers in any.
TEST_F(DataToolsTest, AnalyseNamesTheLanguageOfEverySentence) {
    std::ostringstream guessed;
    // Only the header before each word is searched for, because the two sentences are guessed
    // separately and the rest of the text is not compared.
    WriteAnalysis(u"Haus. Walks!", 0, guessed);
    EXPECT_NE(guessed.str().find("sentence language 4 (German), guessed\nHaus\n"),
              std::string::npos)
        << guessed.str();
    EXPECT_NE(guessed.str().find("sentence language 1 (English), guessed\nWalks\n"),
              std::string::npos)
        << guessed.str();
    std::ostringstream given;
    WriteAnalysis(u"Walks 2005", 1, given);
    EXPECT_EQ(given.str(),
              "sentence language 1 (English), given\n"
              "Walks\n"
              "  word 100 \"walk\", part of speech 3 (v.), language 1 (English), weight 0\n"
              "    values: 3 (v.), 11 (sg.), 15 (3 p.), 40 (present), 769\n"
              "2005\n"
              "  word -1 \"2005\", part of speech 303, language 0 (<undefined>), weight 0\n"
              "    values: 303\n");
}

TEST_F(DataToolsTest, FormsPrintsTheListingAsTwoColumns) {
    std::ostringstream out;
    // The first row gives the lemma's part of speech and language beside the lemma, the next the
    // form's values beside the form; with German (4) given, the English "walks" lists nothing.
    WriteWordForms(u"walks", 0, out);
    EXPECT_EQ(out.str(), "v., English\twalk\n3 p.,sg.,\twalks\n");
    std::ostringstream german;
    WriteWordForms(u"walks", 4, german);
    EXPECT_EQ(german.str(), "");
}

TEST_F(DataToolsTest, MissingOrBrokenDataIsNamed) {
    std::string error;
    // A folder that does not exist, so the message must name its missing DATA folder.
    EXPECT_FALSE(LoadAnalysisTables(base + "nowhere/", error));
    EXPECT_NE(error.find("nowhere/DATA is missing"), std::string::npos) << error;

    // With the lexicon file gone, the other tables are present and the message names the broken
    // lexicon.
    std::filesystem::remove(ResolveDataPath(base, std::string(kWordsBase) + ".DAT"));
    EXPECT_FALSE(LoadAnalysisTables(base, error));
    EXPECT_NE(error.find("is broken: the lexicon "), std::string::npos) << error;
    EXPECT_NE(error.find("WORDS is missing or damaged"), std::string::npos) << error;

    // Both files are now gone, and the expected message is the failure to open a file.
    std::filesystem::remove(ResolveDataPath(base, kInflexionDetailsFile));
    EXPECT_FALSE(LoadAnalysisTables(base, error));
    EXPECT_NE(error.find("is broken: Cannot open file"), std::string::npos) << error;
}

}  // namespace
}  // namespace pv
