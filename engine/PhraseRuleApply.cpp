// Building the entry of a phrase rule: ApplyRule and CombineEntries.
#include <algorithm>
#include <exception>

#include "engine/ContextScoringRelations.h"
#include "engine/EngineState.h"
#include "engine/PhraseRuleDefaults.h"
#include "engine/PhraseRules.h"
#include "morphology/LowerWord.h"
#include "morphology/PhraseRules.h"

namespace pv {

namespace {

constexpr int kFirstChild = 1;
constexpr int kLastChild = kFEChildren - 1;  // 20
constexpr int kLastSlot = kFESlots - 1;      // 20

// Child numbers run from kFirstChild, which is 1, so child 0 is never read and a rule naming it
// gets null. Any number out of range also gives null, and every caller has to handle that.
FE* Child(const FE& n, int32_t c) { return c >= kFirstChild && c <= kLastChild ? n.children[c] : nullptr; }
FE* Slot(const FE& n, int32_t g) { return g >= 0 && g <= kLastSlot ? n.slots[g] : nullptr; }

// The source collocation of an entry, null when it has none.
const Collocation* SourceOf(const FE& entry) {
    const CollocationInstances& instances = Engine().instances;
    // A negative or too large source index gives null, so InPrepositionField then answers false.
    if (entry.sourceInstance < 0 || entry.sourceInstance >= instances.Count()) return nullptr;
    return &instances[entry.sourceInstance];
}

// Whether the lower-cased text of member's source, between "|", is in the
// first (code -1) or second preposition field of owner's source.
bool InPrepositionField(const FE& member, const FE& owner, int32_t code) {
    const Collocation* word = SourceOf(member);
    const Collocation* list = SourceOf(owner);
    if (!word || !list) return false;
    // Code -1 picks the first field and any other code picks the second. The bars around the word
    // make it match a whole entry only: "in" matches "|at|in|" but not "|into|".
    const std::u16string& field = code == -1 ? list->firstPrepositions : list->secondPrepositions;
    return field.find(u"|" + LowerWord(word->text) + u"|") != std::u16string::npos;
}

void AppendRelation(FE& n, const FERelation& relation) {
    // Once kFERelations is reached, further relations are dropped without notice. AppendPending
    // caps its list at kFEPendingRules in the same way.
    if (n.relationCount < kFERelations) n.relations[n.relationCount++] = relation;
}

void AppendPending(FE& n, int32_t rule) {
    if (n.pendingCount < kFEPendingRules) n.pendingRules[n.pendingCount++] = rule;
}

void AssignSlots(FE& n, const PhraseEntry& rule) {
    // Field a is the slot number and b the child number. A nonzero c takes that child's own slot g
    // in place of the child itself. A missing child leaves the slot null.
    for (const PhraseJElement& assignment : rule.j) {
        const int32_t g = assignment.a;
        if (g < 0 || g > kLastSlot) continue;
        FE* child = Child(n, assignment.b);
        n.slots[g] = assignment.c && child ? child->slots[g] : child;
    }
}

// The agreement list in order; a satisfied membership test ends the checks.
bool Agrees(const FE& n, const PhraseEntry& rule) {
    const AttributeTables& attributes = GrammarTables();
    // Order matters here. A failed compatibility test returns false before any later element is
    // seen. A preposition test with both sides present returns its own result at once and skips
    // every check after it.
    for (const PhraseSElement& agreement : rule.s) {
        const FE* child = Child(n, agreement.a);
        const FE* slot = Slot(n, agreement.b);
        const int32_t code = agreement.d;
        if (code == -1 || code == -2) {
            // A missing child or slot skips the preposition test; it does not fail it.
            if (!child || !slot) continue;
            return InPrepositionField(*child, *slot, code);
        }
        // Only elements with c == 0 test compatibility, and a missing child or slot lets them
        // pass.
        if (agreement.c == 0 && child && slot && !attributes.Compatible(child->inherited, slot->inherited, code))
            return false;
    }
    return true;
}

void Inherit(FE& n, const PhraseEntry& rule) {
    // Both sets are cleared so nothing from an earlier value of n survives when no whole-set
    // element applies.
    n.inherited.Clear();
    n.associated.Clear();
    // Whole sets first, so that single groups can refine them.
    for (const PhraseIElement& inheritance : rule.i) {
        const FE* child = Child(n, inheritance.a);
        // A b of -1 copies a whole set. With c == 0 it copies the inherited set with the word ids
        // and source; otherwise it copies the associated set with the target. When several
        // elements match, the last one wins.
        if (inheritance.b != -1 || !child) continue;
        if (inheritance.c == 0) {
            n.inherited = child->inherited;
            n.wordIds = child->wordIds;
            n.wordIdCount = child->wordIdCount;
            n.sourceInstance = child->sourceInstance;
        } else {
            n.associated = child->associated;
            n.targetInstance = child->targetInstance;
        }
    }
    const AttributeTables& attributes = GrammarTables();
    for (const PhraseIElement& inheritance : rule.i) {
        const FE* child = Child(n, inheritance.a);
        // A b of 0 or more is one attribute number, copied over the whole set just taken.
        if (inheritance.b < 0 || !child) continue;
        if (inheritance.c == 0) attributes.CopyAttribute(n.inherited, child->inherited, inheritance.b);
        else attributes.CopyAttribute(n.associated, child->associated, inheritance.b);
    }
}

void ApplyDefaults(FE& n, const PhraseEntry& rule) {
    for (const PhrasePElement& fallback : rule.p) {
        const int32_t g = fallback.a;
        if (g < 0 || g > kLastSlot) continue;
        // Elements run in order, and Slot reads n.slots as already updated, so one fallback can
        // copy a slot that an earlier one filled. A b of 0 or less with a negative entryInstance
        // clears the slot even when it is set.
        if (fallback.b > 0) {
            if (!n.slots[g]) n.slots[g] = Slot(n, fallback.b);
        } else if (fallback.entryInstance >= 0) {
            if (!n.slots[g]) n.slots[g] = StaticEntry(fallback.entryInstance);
        } else {
            n.slots[g] = nullptr;
        }
    }
}

double ChildScores(const FE& n) {
    double sum = 0.0;
    // Absent children add nothing.
    for (int c = kFirstChild; c <= kLastChild; ++c)
        if (n.children[c]) sum += n.children[c]->score;
    return sum;
}

void UseOwnCollocation(FE& n, const PhraseEntry& rule) {
    if (rule.entryInstance < 0) return;
    // This replaces the word ids inherited from a child. Only the class id of the rule's own
    // collocation remains. If the instance index is out of range, the class id is -1 and the count
    // is 0.
    n.wordIds.fill(-1);
    n.sourceInstance = rule.entryInstance;
    const CollocationInstances& instances = Engine().instances;
    const int32_t classId = rule.entryInstance < instances.Count() ? instances[rule.entryInstance].classId : -1;
    n.wordIds[0] = classId;
    n.wordIdCount = classId >= 0 ? 1 : 0;
}

void ApplyAttributeOperations(FE& n, const PhraseEntry& rule) {
    const AttributeTables& attributes = GrammarTables();
    for (const WordCond& operation : rule.conditions) {
        // Operations apply in list order, so a later operation on the same value overrides an
        // earlier one. Modes outside 0 to 3 are ignored.
        switch (operation.mode) {
            case 0: attributes.SetAttribute(n.inherited, operation.value); break;
            case 1: n.inherited.ClearBit(operation.value); break;
            case 2: attributes.SetAttribute(n.associated, operation.value); break;
            case 3: n.associated.ClearBit(operation.value); break;
            default: break;
        }
    }
}

// The category of n after the rule's operations. Setting a value replaces
// every value of its attribute, so when the last operation on the inherited
// set sets a category that reads back, that is the category; otherwise it
// is read from the set.
int32_t CategoryAfter(const FE& n, const PhraseEntry& rule) {
    const AttributeTables& attributes = GrammarTables();
    // Associated-set operations (modes 2 and 3) are skipped. The last inherited operation alone
    // decides: a category set that reads back is returned, and anything else ends the scan.
    for (auto operation = rule.conditions.rbegin(); operation != rule.conditions.rend();
         ++operation) {
        if (operation->mode > 1) continue;
        if (operation->mode == 0 &&
            attributes.AttributeOf(operation->value) == kPhraseCategoryAttribute &&
            attributes.ReadsBack(operation->value))
            return operation->value;
        break;
    }
    // This reads the set after ApplyAttributeOperations has changed it, because ApplyRule calls
    // that first.
    return attributes.ValueOfAttribute(n.inherited, kPhraseCategoryAttribute);
}

}  // namespace

bool ApplyRule(FE& n, int32_t ruleIndex) {
    const std::vector<PhraseEntry>& phrases = Phrases().phrases;
    // An out-of-range rule returns false before n is touched. The only other false comes from a
    // failed agreement.
    if (ruleIndex < 0 || static_cast<std::size_t>(ruleIndex) >= phrases.size()) return false;
    const PhraseEntry& rule = phrases[ruleIndex];
    try {
        // The rule and the slots are already written when agreement fails, so a caller must
        // discard n on false.
        n.rule = ruleIndex;
        AssignSlots(n, rule);
        if (!Agrees(n, rule)) return false;
        Inherit(n, rule);
        ApplyDefaults(n, rule);
        for (const PhraseRelation& relation : rule.relations)
            AppendRelation(n, {relation.type, relation.a, relation.b, relation.c});
        AppendPending(n, ruleIndex);
        // The score restarts from the children's sum here. The rule weight is added only at the
        // end.
        n.score = ChildScores(n);
        EvaluateRelations(n);
        // The reset comes after EvaluateRelations, so the relations still count for this entry but
        // are not passed up to entries built from it.
        if (RuleResets(rule)) {
            n.relationCount = 0;
            n.pendingCount = 0;
        }
        UseOwnCollocation(n, rule);
        ApplyAttributeOperations(n, rule);
        n.category = CategoryAfter(n, rule);
        // This is reached only without an exception. After an exception, complete keeps its old
        // value and the function still returns true.
        n.complete = 1;
        n.planEligible = RulePlanEligible(rule);
        n.score += RuleWeight(rule);
        n.bestGain = 0.0;
    } catch (const std::exception&) {
        // The rule ends with what it has built.
    }
    return true;
}

bool CombineEntries(FE& p, FE& h, const SimplePhraseEntry& s, FE& n) {
    try {
        n.leftChild = &p;
        n.rightChild = &h;
        // The relations and pending rules of p come before those of h, each list capped at its
        // array size.
        for (const FE* part : {&p, &h}) {
            for (int k = 0; k < std::min<int>(part->relationCount, kFERelations); ++k)
                AppendRelation(n, part->relations[k]);
            for (int k = 0; k < std::min<int>(part->pendingCount, kFEPendingRules); ++k)
                AppendPending(n, part->pendingRules[k]);
        }
        // A complete left part becomes child 1. An incomplete one is an intermediate entry whose
        // children are copied over, so the rule goes on collecting them.
        if (p.complete) n.children[kFirstChild] = &p;
        else n.children = p.children;
        // rightPosition counts from 0, so position 2 makes h child 3. An out-of-range position
        // leaves h out of the children.
        const int32_t childNumber = s.rightPosition + 1;
        if (childNumber >= kFirstChild && childNumber <= kLastChild) n.children[childNumber] = &h;

        const int32_t mask = RuleLanguageMask(s);
        const bool leftAccepted = LanguageInMask(mask, p.language);
        const bool rightAccepted = LanguageInMask(mask, h.language);
        double penalty = 0.0;
        // Each side outside the mask costs 0.5, and differing languages cost 1.5. Both sides
        // outside with different languages gives -2.5.
        if (!leftAccepted) penalty -= 0.5;
        if (!rightAccepted) penalty -= 0.5;
        if (p.language != h.language) penalty -= 1.5;

        if (s.result != 0) {
            // A part that does not finish its rule: an intermediate entry
            // that the next part of the rule continues, scored by its
            // children so far like the finished entry will be.
            n.category = s.result;
            GrammarTables().SetAttribute(n.inherited, s.result);
            n.score = ChildScores(n);
        } else if (!ApplyRule(n, s.phrase)) {
            return false;
        }
        // The left language wins when it is nonzero and accepted; otherwise the right one if
        // accepted; otherwise 0. For example, p with language 0 and an accepted h gives h's
        // language.
        n.language = p.language != 0 && leftAccepted ? p.language : (rightAccepted ? h.language : 0);
        // The penalty is added after the score is set, because ApplyRule overwrites the score.
        n.score += penalty;
    } catch (const std::exception&) {
        // The partial entry is kept.
    }
    return true;
}

}  // namespace pv
