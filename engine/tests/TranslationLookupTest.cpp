/*
 * Writes a small collocation dictionary to a temporary directory once per suite, loads it, and
 * checks how FindTranslations turns source leaves in a cell into translation leaves. Each test
 * places a dictionary entry at window position 3 with AddSource, runs FindTranslations on the
 * engine's temporary cell, and reads back the texts of the target instances. The cases cover
 * choosing by target language with a language-0 fallback, choosing class equivalents by flag and
 * part of speech, entries without a template, which attribute values of a reading pass to the
 * translation, and the error for an unknown source instance. Attribute tables are replaced with
 * FormTables before each test, and the cell is cleared after it.
 */
#include "engine/TranslationLookup.h"

#include <filesystem>
#include <map>

#include "datagen/AttributeWriters.h"
#include "datagen/CollocationWriter.h"
#include "engine/EngineState.h"
#include "engine/FragmentEntries.h"
#include "engine/tests/ChartTestSupport.h"
#include "engine/tests/EngineTestSupport.h"
#include "lexdb/CollocationFiles.h"
#include "lexdb/tests/TempDir.h"
#include "textutil/TextConvert.h"

namespace pv {
namespace {

// Every record gets template 5 and source score 1.0. The leaf scores seen below match source score
// plus target score, for example 1.0 + 0.5 = 1.5 for "къща".
CollocationRecord Entry(int32_t id, const char* text, uint8_t language, int16_t partOfSpeech,
                        double targetScore = 0.0) {
    CollocationRecord r;
    r.id = id;
    r.text = text;
    r.language = language;
    r.partOfSpeech = partOfSpeech;
    r.templateId = 5;
    r.sourceScore = 1.0;
    r.targetScore = targetScore;
    return r;
}

// An English record. It either lists target ids in translations, separated by ";", or leaves the
// list empty and names a class whose equivalents are searched.
CollocationRecord Source(int32_t id, const char* text, const char* translations, int32_t classId = 0,
                         int16_t partOfSpeech = 1) {
    CollocationRecord r = Entry(id, text, kEnglish, partOfSpeech);
    r.translations = translations;
    r.classId = classId;
    return r;
}

// A member of a class. The test at ClassEquivalentsAcceptedFirstThenTheOthers shows how its flag
// and part of speech decide whether it is taken.
CollocationRecord Equivalent(int32_t id, const char* text, uint8_t language, int32_t classId,
                             int16_t partOfSpeech, uint8_t flag) {
    CollocationRecord r = Entry(id, text, language, partOfSpeech);
    r.classId = classId;
    r.flag = flag;
    return r;
}

// Groups 3 (values 12, 13), 4 (60, 61), 5 (80, 81), 6 (70, 71), 164 (50,
// 51), the capitalisation, 214 (769, 770), and the function, 20 (946, 947).
AttributeTables FormTables() {
    // Maps each attribute group to its value ids.
    const std::map<int32_t, WordArray> groups = {
        {3, {12, 13}},   {4, {60, 61}},     {5, {80, 81}},   {6, {70, 71}},
        {164, {50, 51}}, {214, {769, 770}}, {20, {946, 947}}};
    std::vector<AttributeDef> attributes;
    // Defines attributes 0 to 214, so every group id up to 214 has a definition; only the listed
    // groups get values.
    for (int32_t id = 0; id <= 214; ++id)
        attributes.push_back(MakeAttribute(id, groups.contains(id) ? groups.at(id) : WordArray{}));
    // The size is 948 so that the highest value, 947, can be an index; each value maps back to its
    // group.
    std::vector<int32_t> valueAttributes(948, 0);
    for (const auto& [group, values] : groups)
        for (int32_t v : values) valueAttributes[v] = group;
    AttributeTables tables;
    tables.SetAttributes(attributes, valueAttributes);
    return tables;
}

class TranslationLookupTest : public EngineTest {
protected:
    static void SetUpTestSuite() {
        EngineTest::SetUpTestSuite();
        // Ids must match the numbers in the translation lists, for example "house" lists 20, 21
        // and 30.
        std::vector<CollocationRecord> records = {
            Source(10, "house", "20;21;30"),
            Entry(20, "къща", kBulgarian, 1, 0.5),
            Entry(21, "дом", kBulgarian, 1, 0.25),
            Entry(30, "maison", kFrench, 1, 0.1),
            Source(11, "tree", "40;41"),
            Entry(40, "arbre-neutral", 0, 1),
            Entry(41, "дърво", kBulgarian, 1),
            Source(12, "car", "", 7),
            Equivalent(50, "кола-0", kBulgarian, 7, 1, 0),
            Equivalent(51, "кола-1", kBulgarian, 7, 1, 1),
            Equivalent(52, "кола-прил", kBulgarian, 7, 2, 1),
            Equivalent(53, "voiture", kFrench, 7, 1, 1),
            Source(13, "bike", "", 8),
            Equivalent(60, "колело", kBulgarian, 8, 1, 0),
            Source(14, "and", "", 9, 257),
            Equivalent(61, "и", kBulgarian, 9, 257, 0),
            Source(17, "home", "24"),
            Source(18, "Haus", "24"),
            Entry(24, "уютен", kBulgarian, 2),
            Source(19, "werden", "25", 0, 3),
            Source(26, "grow", "25", 0, 3),
            Entry(25, "will", kBulgarian, 3),
            Source(27, "he", "28", 0, 5),
            Entry(28, "той", kBulgarian, 5),
            Source(15, "big", "22"),
            Entry(22, "голям", kBulgarian, 2),
            Source(16, "2026", "23"),
        };
        for (CollocationRecord& r : records) {
            // "home" takes groups 5 and 214 from the text and "Haus" only 214; their shared
            // translation 24 also carries 5 and 214.
            if (r.id == 17) r.inheritedGroups = {{5, 214}};
            if (r.id == 18) r.inheritedGroups = {{214}};
            if (r.id == 24) r.inheritedGroups = {{5, 214}};
            // "werden" has function 946 while its translation "will" has 947; "grow" has none, so
            // its translation keeps 947.
            if (r.id == 19) r.associatedAttributes = {946};
            if (r.id == 25) r.associatedAttributes = {947};
        }
        // records[1] is "къща" with own value 70; the last record, "2026", loses its template and
        // carries 12; the one before it, "голям", carries 70.
        records[1].associatedAttributes = {70};
        records.back().templateId = 0;
        records.back().associatedAttributes = {12};
        records[records.size() - 2].associatedAttributes = {70};
        std::filesystem::create_directories(data->path("data"));
        // The files must exist before LoadCollocations reads the directory.
        WriteCollocationFiles(data->path("data/cols"), records);
        LoadCollocations(data->dir());
    }
    static void TearDownTestSuite() {
        // The TempDir is allocated by the inline static initializer below, and it is freed here
        // once the suite ends.
        delete data;
        data = nullptr;
    }
    void SetUp() override {
        EngineTest::SetUp();
        // Each test starts from FormTables and an empty instance table, so instances added by one
        // test are not left over in the next.
        GrammarTables() = FormTables();
        Engine().instances.Clear();
    }
    void TearDown() override {
        // The cell is the engine's shared temporaryCell, so it has to be emptied for the next
        // test.
        ClearCell(cell);
        EngineTest::TearDown();
    }

    // The leaf of dictionary entry id, read as a word with the given
    // attributes, at window position 3.
    void AddSource(int32_t id, const AttributeSet& reading = {}) {
        const Collocation source = LoadCollocationFromFile(id);
        FE leaf = test::Leaf(Engine().instances.AddCollocation(source, 3), source.sourceScore);
        // The reading is stored as the leaf's inherited set; the form tests use it to see which
        // values reach the translation.
        leaf.inherited = reading;
        AppendEntry(cell, leaf);
    }
    std::vector<std::u16string> Targets() const {
        std::vector<std::u16string> texts;
        for (int k = 0; k < cell.count; ++k) {
            const int32_t target = cell.entries[k]->targetInstance;
            // A target of -1, which is what an error leaves, is shown as "-".
            texts.push_back(target < 0 ? u"-" : Engine().instances[target].text);
        }
        return texts;
    }

    static inline testing::TempDir* data = new testing::TempDir;
    FragmentEntries& cell = Engine().temporaryCell;
};

TEST_F(TranslationLookupTest, TwoTranslationsOfOneWordAreTwoLeaves) {
    AddSource(10);
    FindTranslations(cell);
    // The order follows the list "20;21;30", and French 30 is dropped under the Bulgarian target.
    ASSERT_EQ(Targets(), (std::vector<std::u16string>{u"къща", u"дом"}));
    EXPECT_EQ(cell.entries[0]->sourceInstance, cell.entries[1]->sourceInstance);
    // 1.0 from the source plus the target scores 0.5 and 0.25.
    EXPECT_DOUBLE_EQ(cell.entries[0]->score, 1.5);
    EXPECT_DOUBLE_EQ(cell.entries[1]->score, 1.25);
    for (int k = 0; k < 2; ++k) {
        EXPECT_EQ(cell.entries[k]->index, k);
        EXPECT_TRUE(cell.entries[k]->planEligible);
        EXPECT_EQ(Engine().instances[cell.entries[k]->targetInstance].position, 3);
    }
    EXPECT_TRUE(errors.empty());
}

TEST_F(TranslationLookupTest, TheTargetLanguageChoosesAmongTheListAndItsNeutralEntries) {
    struct Case {
        int32_t source;
        int32_t target;
        std::vector<std::u16string> texts;
    };
    // For German no entry exists, so the word itself is the result; for English the source is
    // already in the target language.
    const Case cases[] = {
        {10, kFrench, {u"maison"}},
        {11, kFrench, {u"arbre-neutral"}},  // no French entry: the language-0 ones
        {11, kBulgarian, {u"дърво"}},       // an own entry: the neutral one is not used
        {10, kGerman, {u"house"}},          // nothing at all: the word itself
        {10, kEnglish, {u"house"}},         // already in the target language
    };
    for (const Case& c : cases) {
        ClearCell(cell);
        TargetLanguage = c.target;
        AddSource(c.source);
        FindTranslations(cell);
        EXPECT_EQ(Targets(), c.texts) << c.source << " into " << c.target;
    }
}

TEST_F(TranslationLookupTest, ClassEquivalentsAcceptedFirstThenTheOthers) {
    struct Case {
        int32_t source;
        std::u16string text;
    };
    // For 12, "кола-1" wins over "кола-0" (flag 0), "кола-прил" (part of speech 2) and "voiture"
    // (French). For 13, a flag-0 equivalent is the only choice. For 14, with part of speech 257,
    // the flag-0 "и" is refused and the word itself stays.
    const Case cases[] = {
        {12, u"кола-1"},  // flag 1, same part of speech, target language
        {13, u"колело"},  // only a flag-0 equivalent
        {14, u"and"},     // part of speech 257 takes no flag-0 equivalent
    };
    for (const Case& c : cases) {
        ClearCell(cell);
        AddSource(c.source);
        FindTranslations(cell);
        EXPECT_EQ(Targets(), std::vector<std::u16string>{c.text}) << c.source;
    }
}

TEST_F(TranslationLookupTest, AnEntryWithoutTemplateTranslatesAsItself) {
    AddSource(16);
    FindTranslations(cell);
    ASSERT_EQ(Targets(), std::vector<std::u16string>{u"2026"});
    const FE& leaf = *cell.entries[0];
    // Even without a template the result is a new instance at the same position, carrying the
    // record's value 12, with score 1.0 because the target score is 0.
    EXPECT_NE(leaf.targetInstance, leaf.sourceInstance);
    EXPECT_EQ(Engine().instances[leaf.targetInstance].position, 3);
    EXPECT_TRUE(leaf.associated.TestBit(12));
    EXPECT_DOUBLE_EQ(leaf.score, 1.0);
}

TEST_F(TranslationLookupTest, NounsAndPronounsKeepTheGroupsOfTheirReadingThatTheyName) {
    AttributeSet reading;
    // The reading has 13 from group 3, 50 from group 164, 61 from group 4 and 81 from group 5. The
    // noun keeps groups 3, 164 and 4 plus the own value 70 of "къща", and the pronoun keeps only
    // groups 3 and 5.
    for (int32_t v : {13, 50, 61, 81}) reading.SetBit(v);
    struct Case {
        int32_t source;
        std::vector<int32_t> form;
    };
    const Case cases[] = {
        {10, {13, 50, 61, 70}},  // a noun: groups 3, 164 and 4, then its own values
        {15, {70}},              // an adjective: its own values only
        {27, {13, 81}},          // a pronoun: its number and person, not its case
    };
    for (const Case& c : cases) {
        ClearCell(cell);
        AddSource(c.source, reading);
        FindTranslations(cell);
        AttributeSet expected;
        for (int32_t v : c.form) expected.SetBit(v);
        EXPECT_EQ(cell.entries[0]->associated, expected) << c.source;
    }
}

// A translation takes a value of its reading only where the source word
// too takes that group from the text, and a capital only from a word that
// is not spelled with one of its own.
TEST_F(TranslationLookupTest, TranslationsTakeOnlyTheValuesTheTextGaveTheSource) {
    AttributeSet reading;
    for (int32_t v : {81, 769}) reading.SetBit(v);
    // "home" passes both 81 and 769 on, while "Haus" passes neither: it lacks group 5, and as a
    // capitalised spelling it gives no capital value.
    const std::pair<int32_t, std::vector<int32_t>> cases[] = {{17, {81, 769}}, {18, {}}};
    for (const auto& [source, form] : cases) {
        ClearCell(cell);
        AddSource(source, reading);
        FindTranslations(cell);
        AttributeSet expected;
        for (int32_t v : form) expected.SetBit(v);
        EXPECT_EQ(cell.entries[0]->associated, expected) << source;
    }
}

// Phrase rules test what the source word does in its clause: its function
// replaces its translation's; a source without one leaves the translation's.
TEST_F(TranslationLookupTest, ATranslationTakesTheFunctionOfItsSource) {
    const std::pair<int32_t, int32_t> cases[] = {{19, 946}, {26, 947}};
    for (const auto& [source, function] : cases) {
        ClearCell(cell);
        AddSource(source);
        FindTranslations(cell);
        AttributeSet expected;
        expected.SetBit(function);
        EXPECT_EQ(cell.entries[0]->associated, expected) << source;
    }
}

TEST_F(TranslationLookupTest, ABrokenSourceIsReported) {
    // Instance 999 does not exist, so FindTranslations records one error message and leaves the
    // target at -1.
    FE leaf = test::Leaf(999, 0.0);
    AppendEntry(cell, leaf);
    FindTranslations(cell);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0], u"Exception source instance 999 is not in the table in FindTranslations()");
    EXPECT_EQ(cell.entries[0]->targetInstance, -1);
}

}  // namespace
}  // namespace pv
