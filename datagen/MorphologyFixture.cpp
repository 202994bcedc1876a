/*
 * Writes a tiny DATA folder of English, German, Bulgarian and Turkish words for the tests. The
 * attribute tables list ids 0 to 214 and the values of each. Each inflexion detail is the value
 * set of one ending key, the groups pair endings with those keys, and each word names a group and
 * a part of speech. WriteMorphologyFixture writes these tables under a given folder, and
 * MakeMorphologyFixture does so in a new temporary folder.
 */
#include "datagen/MorphologyFixture.h"

#include <cstdlib>
#include <filesystem>
#include <map>

#include "datagen/AnalysisListWriters.h"
#include "datagen/AttributeWriters.h"
#include "datagen/ByteWriter.h"
#include "datagen/InflexionWriters.h"
#include "datagen/LexiconWriter.h"
#include "morphology/WordAnalysis.h"

namespace pv {

namespace {

using namespace fixture;

// These numbers appear in the printed analysis, for example "language 1 (English)" and "language 4
// (German)".
constexpr int32_t kEnglish = 1, kBulgarian = 2, kTurkish = 3, kGerman = 4;

// Values by attribute: 1 word class, 2 gender, 3 number, 4 person,
// 5 article, 6 tense and participles, 7 case, 214 capitalisation.
const std::map<int32_t, WordArray>& FixtureValues() {
    // A function-local static, so it is built once and each call returns the same map.
    static const std::map<int32_t, WordArray> values = {
        {1, {1, 2, 3, 4, 5, 303, 531}}, {2, {8, 9, 10}}, {3, {11, 12}},
        {4, {13, 14, 15}}, {5, {16, 18}}, {6, {40, 41, 42, 43}},
        {7, {140, 141, 142, 143, 507}}, {214, {769, 770}},
    };
    return values;
}

AttributeFileSet FixtureAttributes() {
    AttributeFileSet files;
    // Indexed by value id: 800 slots cover the highest value, 770. Value ids that are not listed
    // keep attribute 0.
    files.valueAttributes.assign(800, 0);
    // Attributes are pushed in id order, so each attribute's position equals its id, including ids
    // that have no values.
    for (int32_t id = 0; id <= 214; ++id) {
        auto it = FixtureValues().find(id);
        // Because FixtureValues returns the same static map each time, comparing this iterator
        // with a later end() is valid.
        files.attributes.push_back(MakeAttribute(id, it == FixtureValues().end() ? WordArray{} : it->second));
        if (it != FixtureValues().end())
            for (int32_t v : it->second) files.valueAttributes[static_cast<std::size_t>(v)] = id;
    }
    files.relations = {0, 1};
    // The second number matches the part-of-speech values 1 (n.) and 3 (v.). The German entries
    // give the bare noun "haus" sg. and nom.case, as DataToolsTest prints, although no ending
    // carries them.
    files.implied = {{kBulgarian, 2, 8},
                     {kGerman, 1, 11},
                     {kGerman, 1, 140},
                     {kEnglish, 1, 11},
                     {kEnglish, 3, 15}};
    return files;
}

// Values fill detail.values from slot 0 in order; slots not listed keep their defaults.
InflexionDetail Detail(int32_t language, std::initializer_list<uint16_t> values, int32_t order) {
    InflexionDetail detail;
    detail.language = language;
    std::size_t i = 0;
    for (uint16_t v : values) detail.values[i++] = v;
    detail.displayOrder = order;
    return detail;
}

// Record k is ending key k.
std::vector<InflexionDetail> FixtureDetails() {
    // The position in this vector is the ending key that the groups refer to, so entries must not
    // be reordered.
    return {
        Detail(kEnglish, {}, 0),             // 0: no slot, never chosen
        Detail(kEnglish, {40, 15, 11}, 3),   // 1: walks
        Detail(kEnglish, {42}, 2),           // 2: walked (past)
        Detail(kEnglish, {41}, 4),           // 3: walking
        Detail(kEnglish, {12}, 1),           // 4: books, men
        Detail(kEnglish, {43}, 5),           // 5: walked (participle)
        Detail(kGerman, {143, 11}, 2),       // 6: Hauses
        Detail(kGerman, {12, 140}, 3),       // 7: Häuser
        Detail(kGerman, {12, 142}, 4),       // 8: Häusern
        Detail(kGerman, {12}, 1),            // 9: Türen
        Detail(kBulgarian, {9, 11}, 2),      // 10: нова
        Detail(kBulgarian, {12, 2}, 3),      // 11: нови
        Detail(kBulgarian, {8, 11, 18}, 4),  // 12: новия
        Detail(kBulgarian, {12, 1}, 2),      // 13: книги
        Detail(kBulgarian, {11, 16}, 3),     // 14: книгата
        Detail(kTurkish, {12}, 1),           // 15: evler
        Detail(kTurkish, {507}, 2),          // 16: evde
        Detail(kTurkish, {142}, 3),          // 17: eve
        Detail(kTurkish, {141}, 4),          // 18: evi (accusative)
        Detail(kTurkish, {141, 15}, 5),      // 19: evi (possessive)
        Detail(kTurkish, {12}, 1),           // 20: -ler
        Detail(kEnglish, {3}, 6),            // 21: walkable, only its part of speech
        Detail(kGerman, {1}, 5),             // 22: Hauschen, only its part of speech
        Detail(kEnglish, {40}, 3),           // 23: walk (present, no person)
    };
}

std::vector<InflexionGroup> FixtureGroups() {
    // Each group has an id, a second text and pairs of ending and detail key. Group 12 serves
    // kMan, stored as "m": the ending "en" gives "men", and the second text "an" gives "man". The
    // empty ending 23 reads the bare "walk" as a present form.
    return {
        {10, u"", {{1, u"s"}, {2, u"ed"}, {3, u"ing"}, {5, u"ed"}, {21, u"able"}, {23, u""}}},
        {11, u"", {{4, u"s"}}},
        {12, u"an", {{4, u"en"}}},
        {20, u"", {{22, u"chen"}, {6, u"es"}, {7, u"er"}, {8, u"ern"}}},
        {21, u"", {{9, u"en"}}},
        {30, u"", {{10, u"а"}, {11, u"и"}, {12, u"ия"}}},
        {31, u"а", {{13, u"и"}, {14, u"ата"}}},
        {40, u"", {{15, u"ler"}, {16, u"de"}, {17, u"e"}, {18, u"i"}, {19, u"i"}}},
        {41, u"lar", {{20, u"ler"}}},
    };
}

std::vector<LexiconWord> FixtureWords() {
    // Fields: word id, stem, language, inflexion group (0 for words without endings) and part of
    // speech (3 prints as v., 1 as n.).
    return {
        {kWalk, u"walk", kEnglish, 10, 3},
        {kTalk, u"talk", kEnglish, 10, 3},
        {kBook, u"book", kEnglish, 11, 1},
        {kThe, u"the", kEnglish, 0, 5},
        {kColour, u"colour", kEnglish, 11, 1},
        {kMan, u"m", kEnglish, 12, 1},
        {kNew, u"new", kEnglish, 0, 2},
        {kCan, u"can", kEnglish, 0, 3},
        {kHaus, u"haus", kGerman, 20, 1},
        {kTuer, u"tür", kGerman, 21, 1},
        {kNov, u"нов", kBulgarian, 30, 2},
        {kKniga, u"книг", kBulgarian, 31, 1},
        {kEv, u"ev", kTurkish, 40, 1},
        {kCanName, u"can", kTurkish, 0, 905},
        // Two words without a stem share one group of plural endings.
        {kLarSuffix, u"", kTurkish, 41, 1},
        {kLerSuffix, u"", kTurkish, 41, 1},
    };
}

std::vector<SpellFixSource> FixtureSpellFixes() {
    // The first field of each triple is a language bit mask (bit 1 English, bit 4 German, 0xFFFF
    // all), followed by a number and the positions where the fix may apply.
    return {
        {u"or", u"our", {1u << kEnglish, 5, kFixInside | kFixAtEnd}},
        {u"ue", u"ü", {1u << kGerman, 3, kFixAtStart | kFixInside | kFixAtEnd}},
        {u"x", u"k", {0xFFFFu, 1, 0}},  // flags 0: never applies
    };
}

}  // namespace

void WriteMorphologyFixture(const std::string& base) {
    WriteAttributeFiles(base, FixtureAttributes());
    WriteInflexionGroups(base, FixtureGroups());
    WriteInflexionDetails(base, FixtureDetails());
    WriteSpellFixes(base, FixtureSpellFixes());
    WriteLexicon(base, FixtureWords());
    WriteAffixLists(base, {u"haus", u"un"}, {u"ler", u"tür"});
}

std::string MakeMorphologyFixture() {
    // mkdtemp replaces XXXXXX in place, so afterwards pattern names the folder it created.
    std::string pattern = (std::filesystem::temp_directory_path() / "pvmorph-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) throw WriterError("cannot create a temporary folder");
    // The trailing separator lets the writers and tests append names directly, as in base +
    // "nowhere/".
    const std::string base = pattern + "/";
    WriteMorphologyFixture(base);
    return base;
}

}  // namespace pv
