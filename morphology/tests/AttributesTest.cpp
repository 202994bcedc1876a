/*
 * Checks how attribute values live in an AttributeSet as bits and in a WordArray as value ids,
 * against tables loaded from the "ops" fixture. A value belongs to one attribute, and setting it
 * clears the other values of that attribute before its own bit is set. Reading back gives one
 * value only where exactly one bit of the attribute's range is set in a word. The condition tests
 * check a value's presence or absence in the word's own set or in its associated set.
 */
#include "morphology/Attributes.h"

#include <gtest/gtest.h>

#include "morphology/tests/AttributeFixture.h"
#include "textutil/tests/CollectedErrors.h"

namespace pv {
namespace {

using test::SetOf;

class AttributesTest : public ::testing::Test {
protected:
    // gtest builds a new fixture for each TEST_F, so values added by one test do not reach the
    // next.
    AttributeTables tables = test::LoadFixture("ops");
};

// The set holds 33 words of 32 bits, 1056 bits in all: bit 1061 lands on bit 5, so clearing 5
// clears 1061 too, and bit 1055 is the top bit of words[32].
TEST(AttributeSetTest, BitsWrapAt1056AndNegativeBitsNameNothing) {
    AttributeSet set;
    set.SetBit(1061);
    EXPECT_TRUE(set.TestBit(5));
    EXPECT_TRUE(set.TestBit(1061));
    set.ClearBit(5);
    EXPECT_FALSE(set.TestBit(1061));
    set.SetBit(-1);
    EXPECT_EQ(set, AttributeSet{});
    EXPECT_FALSE(set.TestBit(-1));
    set.SetBit(1055);
    EXPECT_EQ(set.words[32], 0x80000000u);
}

TEST_F(AttributesTest, SetAttributeReplacesTheValueOfItsAttributeOnly) {
    AttributeSet set;
    tables.SetAttribute(set, 1);
    tables.SetAttribute(set, 11);
    tables.SetAttribute(set, 3);
    // Value 3 replaced value 1 of the same attribute, while 11 stayed.
    EXPECT_EQ(set, SetOf({3, 11}));
    tables.SetAttribute(set, 40);
    tables.SetAttribute(set, 30);  // attribute 3 spans words 0 and 1
    EXPECT_EQ(set, SetOf({3, 11, 30}));
}

TEST_F(AttributesTest, SetAttributeIgnoresIdsOutsideTheValueTable) {
    AttributeSet set = SetOf({2});
    tables.SetAttribute(set, 50);
    tables.SetAttribute(set, -3);
    EXPECT_EQ(set, SetOf({2}));
}

TEST_F(AttributesTest, SetAttributeOfAValueWithoutDefinedAttributeReportsAndKeepsTheSet) {
    testing::CollectedErrors errors;
    AttributeSet set = SetOf({2});
    // Value 45 is inside the table, but its attribute 99 has no definition: one error is collected
    // and the set is left untouched.
    tables.SetAttribute(set, 45);
    EXPECT_EQ(set, SetOf({2}));
    ASSERT_EQ(errors.texts.size(), 1u);
    EXPECT_EQ(errors.texts[0],
              u"Exception value 45 belongs to attribute 99, which is not defined in SetAttribute(N=45)");
}

TEST_F(AttributesTest, ValueOfAttributeInASet) {
    EXPECT_EQ(tables.ValueOfAttribute(SetOf({2, 12}), 1), 2);
    EXPECT_EQ(tables.ValueOfAttribute(SetOf({40}), 3), 40);
    // Two values of one attribute in the same word: no single value.
    EXPECT_EQ(tables.ValueOfAttribute(SetOf({1, 2}), 1), -1);
    // Two values in different words: the first word with exactly one bit wins.
    EXPECT_EQ(tables.ValueOfAttribute(SetOf({30, 40}), 3), 30);
    EXPECT_EQ(tables.ValueOfAttribute(SetOf({12}), 1), -1);
    EXPECT_EQ(tables.ValueOfAttribute(SetOf({1}), 0), -1);   // first > last
    EXPECT_EQ(tables.ValueOfAttribute(SetOf({1}), 77), -1);  // no such attribute
}

TEST_F(AttributesTest, MergeAndFromListSetEachValueInTurn) {
    AttributeSet target = SetOf({1, 11});
    // Value 2 displaces value 1 of its attribute, 40 is added, and 11 is kept.
    tables.Merge(target, SetOf({2, 40}));
    EXPECT_EQ(target, SetOf({2, 11, 40}));

    AttributeSet set;
    // Value 8 replaces 7 of the same attribute, and 99 lies beyond the 50 values of the table, so
    // it is ignored.
    tables.FromList(set, {7, 12, 8, 99});
    EXPECT_EQ(set, SetOf({8, 12}));
}

TEST_F(AttributesTest, CompatibleOnAttribute) {
    struct Case {
        std::initializer_list<int> a, b;
        int32_t attribute;
        bool compatible;
    };
    const Case cases[] = {
        {{1}, {1}, 1, true},        {{1}, {2}, 1, false},     {{1}, {}, 1, true},
        {{}, {2}, 1, true},         {{1, 11}, {1, 12}, 1, true}, {{30}, {40}, 3, false},
        {{1}, {2}, 0, true},        {{1}, {2}, 77, true},
    };
    // Only two sets that hold different values of the attribute conflict. An empty side, an
    // attribute with no bits (0) or an unknown attribute (77) counts as compatible.
    for (const Case& c : cases)
        EXPECT_EQ(tables.Compatible(SetOf(c.a), SetOf(c.b), c.attribute), c.compatible)
            << "attribute " << c.attribute;
}

TEST_F(AttributesTest, SetValueReplacesOrAppends) {
    WordArray list = {1, 7};
    tables.SetValue(list, 3);
    tables.SetValue(list, 12);
    tables.SetValue(list, 65536 + 8);  // taken as 16-bit: 8
    EXPECT_EQ(list, (WordArray{3, 8, 12}));
    tables.SetValue(list, 20);  // attribute 0 holds no bits, yet replaces its own kind
    tables.SetValue(list, 21);
    EXPECT_EQ(list, (WordArray{3, 8, 12, 21}));
    tables.SetValue(list, 60);  // no known attribute: added once, replacing nothing
    tables.SetValue(list, 60);
    EXPECT_EQ(list, (WordArray{3, 8, 12, 21, 60}));
}

TEST_F(AttributesTest, RemoveAttributeMovesTheLastValueIntoTheGap) {
    WordArray list = {3, 7, 9};
    // Removing 7 from {7, 3, 9, 8} puts the last value, 8, in its place instead of shifting the
    // rest, so the order changes.
    tables.RemoveAttribute(list, 4);
    EXPECT_EQ(list, (WordArray{3, 9}));
    list = {7, 3, 9, 8};
    tables.RemoveAttribute(list, 4);
    EXPECT_EQ(list, (WordArray{8, 3, 9}));
    // Attribute 2 has no value in the list, so the list stays as it was.
    tables.RemoveAttribute(list, 2);
    EXPECT_EQ(list, (WordArray{8, 3, 9}));
}

TEST_F(AttributesTest, ValueListQueriesAndMerge) {
    WordArray list = {3, 7, 12};
    EXPECT_EQ(tables.ValueOfAttribute(list, 4), 7);
    EXPECT_EQ(tables.ValueOfAttribute(list, 5), -1);
    // Value 8 overwrites 7 where it stands, and 9, whose attribute is absent, is appended.
    tables.Merge(list, {8, 9});
    EXPECT_EQ(list, (WordArray{3, 8, 12, 9}));
}

TEST_F(AttributesTest, AddImpliedPutsImpliedValuesFirstInFileOrder) {
    // Where the empty request yields the implied {11, 8}, the given 12 stands in the first place
    // and 2 follows the implied values.
    EXPECT_EQ(tables.AddImplied({12, 2}, 1, 1), (WordArray{12, 8, 2}));
    EXPECT_EQ(tables.AddImplied({}, 1, 1), (WordArray{11, 8}));
    EXPECT_EQ(tables.AddImplied({3}, 1, 2), (WordArray{3}));
}

TEST(WordArrayTest, MembershipSubsetAndSort) {
    WordArray list = {9, 3};
    AddIfMissing(list, 3);
    AddIfMissing(list, 5);
    EXPECT_EQ(list, (WordArray{9, 3, 5}));
    EXPECT_TRUE(Contains(list, 5));
    EXPECT_FALSE(Contains(list, 4));
    SortAscending(list);
    EXPECT_EQ(list, (WordArray{3, 5, 9}));

    // IsSubset(a, b) asks whether every element of b is in a, so an empty b always passes and a
    // non-empty b never fits an empty a.
    EXPECT_TRUE(IsSubset({3, 5, 9}, {}));
    EXPECT_TRUE(IsSubset({3, 5, 9}, {3, 9}));
    EXPECT_FALSE(IsSubset({3, 5, 9}, {3, 4}));
    EXPECT_FALSE(IsSubset({3, 5}, {5, 9}));
    EXPECT_FALSE(IsSubset({}, {1}));
}

TEST_F(AttributesTest, FindByAttributeAndSortConditions) {
    WordCondsArray conds = {{12, 1}, {7, 0}, {8, 2}};
    // The first condition whose value belongs to the attribute is returned, and {0, 0} when none
    // does.
    EXPECT_EQ(tables.FindByAttribute(conds, 4), (WordCond{7, 0}));
    EXPECT_EQ(tables.FindByAttribute(conds, 1), (WordCond{0, 0}));
    SortByValue(conds);
    EXPECT_EQ(conds, (WordCondsArray{{7, 0}, {8, 2}, {12, 1}}));
}

// From these cases, mode 0 requires the value in the own set and mode 1 forbids it there, while
// modes 2 and 3 do the same for the associated set. Each single check skips the other pair of
// modes, and CheckConditions needs both checks to hold.
TEST(WordCondsTest, ConditionsOfEachModeAgainstTheirSet) {
    AttributeSet own = SetOf({1, 11}), associated = SetOf({7});
    struct Case {
        WordCondsArray conds;
        bool ownHolds, associatedHolds, allHold;
    };
    const Case cases[] = {
        {{}, true, true, true},
        {{{1, 0}}, true, true, true},
        {{{2, 0}}, false, true, false},
        {{{2, 1}, {11, 0}}, true, true, true},
        {{{11, 1}}, false, true, false},
        {{{7, 2}}, true, true, true},
        {{{7, 3}}, true, false, false},
        {{{1, 2}}, true, false, false},   // 1 is in the own set only
        {{{1, 0}, {7, 2}, {9, 3}}, true, true, true},
    };
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        EXPECT_EQ(CheckOwnConditions(c.conds, own), c.ownHolds) << i;
        EXPECT_EQ(CheckAssociatedConditions(c.conds, associated), c.associatedHolds) << i;
        EXPECT_EQ(CheckConditions(c.conds, own, associated), c.allHold) << i;
    }
}

TEST_F(AttributesTest, AddedValuesExtendTheValueTable) {
    // A new value takes the next id, the old ValueCount of 50, and its name. Fixture value 3
    // carries no name.
    int32_t value = tables.AddValue(1, u"SubPhrase 1 for ()");
    EXPECT_EQ(value, 50);
    EXPECT_EQ(tables.ValueCount(), 51);
    EXPECT_EQ(tables.AttributeOf(value), 1);
    EXPECT_EQ(tables.ValueName(value), u"SubPhrase 1 for ()");
    EXPECT_EQ(tables.ValueName(3), u"");
    // The new value takes bit 50 and still clears the other phrase categories.
    AttributeSet set = SetOf({2});
    tables.SetAttribute(set, value);
    EXPECT_TRUE(set.TestBit(50));
    EXPECT_FALSE(set.TestBit(2));
    // Its bit lies outside the category's bits: the set has no category.
    EXPECT_EQ(tables.ValueOfAttribute(set, 1), -1);
    EXPECT_FALSE(tables.ReadsBack(value));
    // A value reads back only from the bits of a defined attribute.
    for (int32_t v : {2, 11, 40}) EXPECT_TRUE(tables.ReadsBack(v)) << v;
    // Value 45 names an undefined attribute and 51 lies past the table, so neither reads back.
    for (int32_t v : {-1, 0, 45, 51}) EXPECT_FALSE(tables.ReadsBack(v)) << v;
}

}  // namespace
}  // namespace pv
