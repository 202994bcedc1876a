/*
 * Keeps grammatical values in a 1,056-bit set, in value lists and in condition lists.
 * AttributeTables maps each value to its attribute, and each attribute to the set words that hold
 * its bits together with keep masks. SetAttribute clears an attribute's bits before it sets one
 * value, so a set holds at most one value per attribute. ValueOfAttribute reads that single bit
 * back, and readsBack_ caches whether it succeeds for each value. Value lists keep one value per
 * attribute through SetValue. Implied values and entry templates add further values or ids to the
 * lists.
 */
#include "morphology/Attributes.h"

#include <algorithm>
#include <bit>
#include <exception>
#include <stdexcept>

#include "lexdb/Collocation.h"
#include "textutil/ErrorReporter.h"
#include "textutil/TextConvert.h"

namespace pv {

namespace {

// to_string yields only ASCII digits and a sign, so widening char by char is exact.
std::u16string Decimal(int32_t v) {
    std::string digits = std::to_string(v);
    return std::u16string(digits.begin(), digits.end());
}

}  // namespace

// A linear scan; it keeps the list free of duplicates but leaves order to the caller.
void AddIfMissing(WordArray& list, int32_t value) {
    if (!Contains(list, value)) list.push_back(value);
}

bool Contains(const WordArray& list, int32_t value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}

// One forward pass, so both lists must be ascending; e.g. whole {1,3,5} with part {3,5} is true,
// but part {3,4} meets 5 ≠ 4 and is false.
bool IsSubset(const WordArray& whole, const WordArray& part) {
    std::size_t i = 0;
    for (int32_t v : part) {
        while (i < whole.size() && whole[i] < v) ++i;
        if (i == whole.size() || whole[i] != v) return false;
    }
    return true;
}

void SortAscending(WordArray& list) { std::sort(list.begin(), list.end()); }

// Stable, so conditions on the same value keep their relative order.
void SortByValue(WordCondsArray& conds) {
    std::stable_sort(conds.begin(), conds.end(),
                     [](const WordCond& a, const WordCond& b) { return a.value < b.value; });
}

namespace {

// An even mode needs the bit set and an odd mode needs it clear; e.g. mode 1 fails when the bit is
// present.
bool Holds(const WordCond& c, const AttributeSet& set) {
    return set.TestBit(c.value) == ((c.mode & 1) == 0);
}

}  // namespace

bool CheckOwnConditions(const WordCondsArray& conds, const AttributeSet& own) {
    // Conditions of mode 2 and above are passed over; an empty list holds.
    return std::all_of(conds.begin(), conds.end(),
                       [&](const WordCond& c) { return c.mode >= 2 || Holds(c, own); });
}

bool CheckAssociatedConditions(const WordCondsArray& conds, const AttributeSet& associated) {
    return std::all_of(conds.begin(), conds.end(),
                       [&](const WordCond& c) { return c.mode < 2 || Holds(c, associated); });
}

bool CheckConditions(const WordCondsArray& conds, const AttributeSet& own,
                     const AttributeSet& associated) {
    // Equal to CheckOwnConditions and CheckAssociatedConditions together: modes below 2 test own
    // and the rest test associated.
    return std::all_of(conds.begin(), conds.end(), [&](const WordCond& c) {
        return Holds(c, c.mode < 2 ? own : associated);
    });
}

void AttributeTables::SetAttributes(const std::vector<AttributeDef>& attributes,
                                    std::vector<int32_t> valueAttributes) {
    // Indexed by position in attributes, which is the number WordsOf takes, not the id field.
    attributeWords_.assign(attributes.size(), {});
    for (std::size_t a = 0; a < attributes.size(); ++a) {
        const AttributeDef& attribute = attributes[a];
        // The range is clamped to words 0–32, so a bad first or last cannot index outside the set.
        // A word whose mask is all ones holds none of the attribute's bits and is left out.
        for (int k = std::max(attribute.first, 0); k <= std::min(attribute.last, kAttributeSetWords - 1); ++k)
            if (attribute.mask[k] != 0xFFFFFFFFu)
                attributeWords_[a].push_back({static_cast<uint8_t>(k), attribute.mask[k]});
    }
    valueAttributes_ = std::move(valueAttributes);
    // Every name starts empty; AddValue is the only place a name is given.
    valueNames_.assign(valueAttributes_.size(), std::u16string());
    readsBack_.clear();
    // Computed only after valueAttributes_ and attributeWords_ are both set, since HoldsOwnBit
    // reads both.
    for (int32_t value = 0; value < ValueCount(); ++value) readsBack_.push_back(HoldsOwnBit(value));
}

bool AttributeTables::HoldsOwnBit(int32_t value) const {
    // Value must be below ValueCount; a value of an undefined attribute never reads back.
    if (!WordsOf(valueAttributes_[value])) return false;
    AttributeSet set;
    set.SetBit(value);
    // Any value of 1,056 or above fails, since ValueOfAttribute returns at most 1,055; e.g. value
    // 1,100 sets bit 44 and reads back as 44.
    return ValueOfAttribute(set, valueAttributes_[value]) == value;
}

void AttributeTables::SetImpliedValues(const std::vector<ImpliedValue>& implied) {
    implied_.clear();
    // Values of the same pair collect in input order, and duplicates are kept.
    for (const ImpliedValue& v : implied) implied_[{v.language, v.partOfSpeech}].push_back(v.value);
}

int32_t AttributeTables::AttributeOf(int32_t value) const {
    if (value < 0 || value >= ValueCount()) return -1;
    return valueAttributes_[value];
}

const std::u16string& AttributeTables::ValueName(int32_t value) const {
    // A static empty string, so an out-of-range value still gets a valid reference.
    static const std::u16string none;
    if (value < 0 || value >= ValueCount()) return none;
    return valueNames_[value];
}

int32_t AttributeTables::AddValue(int32_t attribute, std::u16string name) {
    valueAttributes_.push_back(attribute);
    valueNames_.push_back(std::move(name));
    // The new id is the old count; e.g. with 900 values the new one is 900. The three arrays stay
    // the same length.
    readsBack_.push_back(HoldsOwnBit(ValueCount() - 1));
    return ValueCount() - 1;
}

bool AttributeTables::AncestorIsFirst(int32_t relationType) const {
    // Only a stored 1 counts; an out-of-range type is false.
    return relationType >= 0 && static_cast<std::size_t>(relationType) < relations_.size() &&
           relations_[relationType] == 1;
}

void AttributeTables::SetAttribute(AttributeSet& set, int32_t value) const {
    // An out-of-range value is ignored silently. An undefined attribute throws, is shown in the
    // error box below, and leaves the set unchanged.
    if (value < 0 || value >= ValueCount()) return;
    try {
        const std::vector<AttributeWord>* words = WordsOf(valueAttributes_[value]);
        if (!words)
            throw std::out_of_range("value " + std::to_string(value) + " belongs to attribute " +
                                    std::to_string(valueAttributes_[value]) +
                                    ", which is not defined");
        // Clearing all of the attribute's bits first means a second value of the same attribute
        // replaces the first.
        for (const AttributeWord& word : *words) set.words[word.index] &= word.keep;
        set.SetBit(value);
    } catch (const std::exception& e) {
        ShowErrorBox(u"Exception " + Utf8Decode(e.what()) + u" in SetAttribute(N=" + Decimal(value) + u")");
    }
}

int32_t AttributeTables::ValueOfAttribute(const AttributeSet& set, int32_t attribute) const {
    const std::vector<AttributeWord>* words = WordsOf(attribute);
    if (!words) return -1;
    for (const AttributeWord& word : *words) {
        // The bits of this word that belong to the attribute.
        const uint32_t bits = set.words[word.index] & ~word.keep;
        // Exactly one bit; without a popcount instruction in the baseline
        // target, std::popcount is a library call on this hot path.
        if (bits != 0 && (bits & (bits - 1)) == 0) return word.index * 32 + std::countr_zero(bits);
    }
    return -1;
}

void AttributeTables::Merge(AttributeSet& target, const AttributeSet& source) const {
    // Each source bit goes through SetAttribute, lowest first, so the target's value of that
    // attribute is replaced. Of two source values of one attribute, the higher bit wins.
    for (int k = 0; k < kAttributeSetWords; ++k)
        for (uint32_t bits = source.words[k]; bits != 0; bits &= bits - 1)
            SetAttribute(target, k * 32 + std::countr_zero(bits));
}

void AttributeTables::FromList(AttributeSet& set, const WordArray& list) const {
    // Applied in list order, so a later value of an attribute replaces an earlier one.
    for (int32_t v : list) SetAttribute(set, v);
}

bool AttributeTables::Compatible(const AttributeSet& a, const AttributeSet& b,
                                 int32_t attribute) const {
    const std::vector<AttributeWord>* words = WordsOf(attribute);
    if (!words) return true;
    bool aHolds = false, bHolds = false, differ = false;
    for (const AttributeWord& word : *words) {
        uint32_t x = a.words[word.index] & ~word.keep, y = b.words[word.index] & ~word.keep;
        aHolds |= x != 0;
        bHolds |= y != 0;
        differ |= x != y;
    }
    // Incompatible only when both sets hold bits of the attribute and those bits differ; a set
    // without the attribute matches anything.
    return !(aHolds && bHolds && differ);
}

void AttributeTables::CopyAttribute(AttributeSet& target, const AttributeSet& source,
                                    int32_t attribute) const {
    const std::vector<AttributeWord>* words = WordsOf(attribute);
    if (!words) return;
    bool holds = false;
    for (const AttributeWord& word : *words) holds |= (source.words[word.index] & ~word.keep) != 0;
    // A source without the attribute leaves target unchanged.
    if (!holds) return;
    for (const AttributeWord& word : *words)
        target.words[word.index] =
            (target.words[word.index] & word.keep) | (source.words[word.index] & ~word.keep);
}

void AttributeTables::SetValue(WordArray& list, int32_t value) const {
    // Truncated to 16 bits; e.g. 65,537 becomes 1 and -1 becomes 65,535.
    value = static_cast<uint16_t>(value);
    int32_t attribute = AttributeOf(value);
    if (attribute >= 0) {
        // Replaces the first value of the same attribute in place, keeping list order. Otherwise
        // the value is appended.
        for (int32_t& v : list)
            if (AttributeOf(v) == attribute) {
                v = value;
                return;
            }
        list.push_back(value);
        return;
    }
    // A value without a known attribute replaces nothing.
    AddIfMissing(list, value);
}

void AttributeTables::RemoveAttribute(WordArray& list, int32_t attribute) const {
    if (attribute < 0) return;
    // Removes only the first value of the attribute by moving the last element into its place, so
    // order is lost; e.g. {4,9,7} minus 4's attribute gives {7,9}.
    for (int32_t& v : list)
        if (AttributeOf(v) == attribute) {
            v = list.back();
            list.pop_back();
            return;
        }
}

int32_t AttributeTables::ValueOfAttribute(const WordArray& list, int32_t attribute) const {
    if (attribute < 0) return -1;
    for (int32_t v : list)
        if (AttributeOf(v) == attribute) return v;
    return -1;
}

void AttributeTables::Merge(WordArray& target, const WordArray& source) const {
    // Each source value replaces target's value of its attribute, or is appended.
    for (int32_t v : source) SetValue(target, v);
}

WordArray AttributeTables::AddImplied(const WordArray& list, int32_t language,
                                      int32_t partOfSpeech) const {
    WordArray result;
    // Implied values come first and the list is merged over them, so a listed value overrides an
    // implied one of the same attribute.
    if (auto it = implied_.find({language, partOfSpeech}); it != implied_.end()) result = it->second;
    Merge(result, list);
    return result;
}

WordCond AttributeTables::FindByAttribute(const WordCondsArray& conds, int32_t attribute) const {
    if (attribute >= 0)
        for (const WordCond& c : conds)
            if (AttributeOf(c.value) == attribute) return c;
    // No match returns the default condition: value 0, mode 0.
    return WordCond{};
}

void AttributeTables::ApplyTemplate(std::vector<WordArray>& inherited, std::size_t wordCount,
                                    int32_t templateNumber) const {
    // An out-of-range number or an unused template leaves inherited unchanged.
    if (templateNumber < 0 || static_cast<std::size_t>(templateNumber) >= templates_.size()) return;
    const EntryTemplate& entryTemplate = templates_[templateNumber];
    if (!entryTemplate.inUse) return;
    // At most ten words. Inherited is grown to cover them and is never shrunk.
    std::size_t words = std::min<std::size_t>(wordCount, kTemplateSlots);
    if (inherited.size() < words) inherited.resize(words);
    for (std::size_t k = 0; k < words; ++k)
        for (int32_t id : entryTemplate.slots[k]) AddIfMissing(inherited[k], id);
}

void AttributeTables::ApplyTemplate(Collocation& entry, int32_t templateNumber) const {
    // The entry's word count is the size of its wordIds.
    ApplyTemplate(entry.inheritedGroups, entry.wordIds.size(), templateNumber);
}

}  // namespace pv
