/*
 * Checks that FixResult tidies punctuation spacing, pairs quotation marks, collapses runs of
 * commas, reduces blank input to one blank, and applies the contraction rows of the language held
 * in the global TargetLanguage. FixResult takes no language argument, so each case sets that
 * global first, and the fixture puts it back afterwards. A second test pins the length of each
 * language's row table and several rows by index, so adding, removing or reordering rows fails
 * here.
 */
#include <gtest/gtest.h>

#include "engine/EngineSettings.h"
#include "engine/FixResult.h"

namespace pv {
namespace {

// One input, the language to set before fixing it, and the exact expected output.
struct Case {
    int language;
    std::u16string in, out;
};

class FixResultTest : public ::testing::Test {
protected:
    // The test bodies assign TargetLanguage case by case; resetting it to kBulgarian keeps the
    // last case's language from carrying into the next test.
    void TearDown() override { TargetLanguage = kBulgarian; }
};

TEST_F(FixResultTest, RepairsSpacingAndContractions) {
    // In these cases the languages with contraction rows also get a capital first letter, as "vado
    // su la isola" becomes "Vado sull'isola", while the Bulgarian cases keep their case, as "a il
    // cane" stays as it is.
    const Case cases[] = {
        {kBulgarian, u"Той каза , че ( утре ) ще дойде .", u"Той каза, че (утре) ще дойде."},
        // Quotation marks open and close in turn, and hug what they quote.
        {kBulgarian, u"  a \" b \" c", u"a \"b\" c"},
        {kBulgarian, u"Думата \" лиценз \" означава \" разрешение \" .",
         u"Думата \"лиценз\" означава \"разрешение\"."},
        {kBulgarian, u"\" a , b \" ( \" c \" )", u"\"a, b\" (\"c\")"},
        {kBulgarian, u"a \" b", u"a \"b"},
        // Typographic marks of the source: „ opens, ” closes, and “ does
        // whichever is due.
        {kBulgarian, u"« a » и „ b “ , “ c ” ¿ d ? e …", u"«a» и „b“, “c” ¿d? e…"},
        {kBulgarian, u"a,,, , b", u"a, b"},
        {kBulgarian, u"a,,,,, b", u"a, b"},
        {kBulgarian, u"   ", u" "},
        {kBulgarian, u"a il cane", u"a il cane"},  // no contraction rows
        {kItalian, u"A il cane", u"Al cane"},
        {kItalian, u"Il libro di la amica", u"Il libro dell'amica"},
        {kItalian, u"vado su la isola e in il parco", u"Vado sull'isola e nel parco"},
        {kItalian, u"ci è la ora", u"C'è l'ora"},
        {kItalian, u"   ", u" "},
        {kFrench, u"Je ai vu le homme", u"J'ai vu le homme"},
        {kFrench, u"que il", u"Qu'il"},
        {kFrench, u"Il a-il", u"Il a-t-il"},
        {kFrench, u"le livre de le homme à les enfants", u"Le livre du homme aux enfants"},
        {kFrench, u"ce est la école de lequel il", u"C'est l'école dont il"},
        {kSpanish, u"Voy a el parque de el pueblo", u"Voy al parque del pueblo"},
        {kGerman, u"von dem Haus zu der Stadt", u"Vom Haus zur Stadt"},
        {kGerman, u"in dem Haus", u"Im Haus"},
    };
    for (const Case& c : cases) {
        // Set before the call because FixResult reads the language from this global; the streamed
        // language number tells which case failed.
        TargetLanguage = c.language;
        EXPECT_EQ(FixResult(c.in), c.out) << "language " << c.language;
    }
}

TEST_F(FixResultTest, RowTablesHaveTheirSizesAndOrder) {
    // Expected lengths are Italian 128, French 64, Spanish 2 and German 5; Turkish has no rows at
    // all.
    EXPECT_EQ(ContractionRows(kItalian).size(), 128u);
    EXPECT_EQ(ContractionRows(kFrench).size(), 64u);
    EXPECT_EQ(ContractionRows(kSpanish).size(), 2u);
    EXPECT_EQ(ContractionRows(kGerman).size(), 5u);
    EXPECT_TRUE(ContractionRows(kTurkish).empty());

    // Rows are compared by index, so their order is part of what is tested; for example the
    // Italian row " da il " to " dal " must stay at index 22.
    const auto& it = ContractionRows(kItalian);
    EXPECT_EQ(it[2], ReplacementRow(u" a l' ", u" all' "));
    EXPECT_EQ(it[7], ReplacementRow(u" alla a", u" all'a"));
    EXPECT_EQ(it[21], ReplacementRow(u" allo i", u" all'i"));
    EXPECT_EQ(it[22], ReplacementRow(u" da il ", u" dal "));
    EXPECT_EQ(it[110], ReplacementRow(u" ci è", u" c'è"));
    EXPECT_EQ(it[127], ReplacementRow(u" lo i", u" l'i"));

    const auto& fr = ContractionRows(kFrench);
    EXPECT_EQ(fr[18], ReplacementRow(u" que a", u" qu'a"));
    EXPECT_EQ(fr[21], ReplacementRow(u" que i", u" qu'i"));
    EXPECT_EQ(fr[43], ReplacementRow(u" de lequel ", u" dont "));
    // The only row checked here that does not start with a blank.
    EXPECT_EQ(fr[63], ReplacementRow(u"e-il", u"e-t-il"));
}

}  // namespace
}  // namespace pv
