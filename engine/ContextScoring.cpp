/*
 * Builds a context for the text being translated and uses it to adjust chart entry scores.
 * AddToContext feeds each entry into two count tables. The translated meaning's pairs from the
 * "CD" store go into one table, and the source class's ancestor pairs from the "RCD" store go into
 * the other. ContextEval then turns what those tables hold for each entry into a small logarithmic
 * addition to its score. The tables keep growing across cells until BeginText empties them, and a
 * store that the load functions leave null adds nothing.
 */
#include "engine/ContextScoring.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "engine/EngineState.h"
#include "lexdb/DataPath.h"
#include "lexdb/RelationStore.h"
#include "morphology/Attributes.h"

namespace pv {

namespace {

constexpr int32_t kMeaningBonus = 50;
constexpr double kAncestorShare = 0.2;  // of each ancestor's words, against the one before
constexpr double kAncestorDecay = 0.7;  // per step up to the ancestor found in the context
// Scales the logarithm of an entry's weight, so a weight of 10 adds about 0.03 * 2.30 = 0.069 to
// the score.
constexpr double kContextWeight = 0.03;

// The clamp keeps the cast in range, because converting an out-of-range double to int32_t is
// undefined.
int32_t Saturated(double value) {
    return static_cast<int32_t>(std::clamp<double>(value, std::numeric_limits<int32_t>::min(),
                                                   std::numeric_limits<int32_t>::max()));
}

// Out-of-range indexes give null, so callers can pass -1 for "no instance".
const Collocation* Instance(int32_t index) {
    const CollocationInstances& instances = Engine().instances;
    return index >= 0 && index < instances.Count() ? &instances[index] : nullptr;
}

// A free slot counts as absent, just like an index outside the record array.
const AncestorRecord* Record(int32_t index) {
    if (index < 0 || index >= kAncestorRecords) return nullptr;
    const AncestorRecord& record = Engine().ancestors[index];
    return record.free ? nullptr : &record;
}

// Every pair of the store under key, the pair's second scaled and shifted,
// summed into table under the pair's first.
template <typename Amount>
void AddPairs(ContextDataHash& store, int32_t key, ContextHash& table, Amount amount) {
    // Pairs are read from the position Seek sets until GetNextCBF returns false.
    store.Seek(key);
    int32_t first = 0, second = 0;
    while (store.GetNextCBF(first, second)) table.Add(first, amount(second));
}

}  // namespace

// The table is created on first use, so Reset and Get work before anything has been added.
ContextHash& ContextTables::Meanings() {
    if (!meanings_) meanings_ = std::make_unique<ContextHash>();
    return *meanings_;
}

ContextHash& ContextTables::Classes() {
    if (!classes_) classes_ = std::make_unique<ContextHash>();
    return *classes_;
}

void ContextTables::Reset() {
    Meanings().Reset();
    Classes().Reset();
}

void BeginText() {
    Engine().sentenceOpen = true;
    Engine().sentenceLanguage = 0;
    Engine().wordOpensSentence = true;
    Engine().context.Reset();
    Engine().readings.Clear();
}

void AddToContext(FragmentEntries& cell) {
    EngineState& engine = Engine();
    for (int k = 0; k < cell.count; ++k) {
        const FE& entry = *cell.entries[k];
        const Collocation* target = Instance(entry.targetInstance);
        if (target && engine.contextData) {
            // Each meaning pair gains a fixed bonus, so a stored 7 is added as 57.
            AddPairs(*engine.contextData, target->meaningId, engine.context.Meanings(),
                     [](int32_t value) { return Saturated(static_cast<double>(value) + kMeaningBonus); });
        }
        const Collocation* source = Instance(entry.sourceInstance);
        const AncestorRecord* record = source ? Record(source->ancestorRecord) : nullptr;
        if (record && engine.classContextData) {
            // The first ancestor gets full weight and each later one a fifth of the one before: a
            // value of 100 adds 100, then 20, then 4.
            double w = 1.0;
            // At most kAncestorIds ids are read, even if count is larger.
            for (int i = 0; i < std::min(record->count, kAncestorIds); ++i) {
                AddPairs(*engine.classContextData, record->ids[i], engine.context.Classes(),
                         [w](int32_t value) { return Saturated(std::round(value * w)); });
                w *= kAncestorShare;
            }
        }
    }
}

double EvaluateEntry(int32_t m, int32_t r) {
    // A negative meaning gives 0, and ContextEval leaves that entry's score unchanged.
    if (m < 0) return 0.0;
    ContextTables& context = Engine().context;
    // A meaning missing from the context counts as 1, giving 10; a stored 57 gives 570.
    double r1 = 10.0 * context.Meanings().Get(m).value_or(1);
    if (const AncestorRecord* record = Record(r)) {
        double d = 1.0;
        // Only the nearest ancestor found in the context counts, at 0.7 per step: found at the
        // third id with 100, it adds 0.49 * 100 = 49.
        for (int i = 0; i < std::min(record->count, kAncestorIds); ++i) {
            if (std::optional<int32_t> value = context.Classes().Get(record->ids[i])) {
                r1 += d * *value;
                break;
            }
            d *= kAncestorDecay;
        }
    }
    // The floor of 1 keeps the logarithm at zero or above, even when class values are negative.
    return std::max(r1, 1.0);
}

void ContextEval(FragmentEntries& cell) {
    for (int k = 0; k < cell.count; ++k) {
        FE& entry = *cell.entries[k];
        const Collocation* target = Instance(entry.targetInstance);
        const Collocation* source = Instance(entry.sourceInstance);
        const double weight =
            EvaluateEntry(target ? target->meaningId : -1, source ? source->ancestorRecord : -1);
        // An entry without a translated meaning has no context to weigh.
        if (weight > 0.0) entry.score += kContextWeight * std::log(weight);
    }
}

void LoadRelationTable(EngineState& engine) {
    // Resetting first means a failed load leaves null rather than the previous table.
    engine.relations.reset();
    try {
        engine.relations = LoadRelationHash(ResolveDataPath(engine.dataDir, "DATA\\RELS.DAT"));
    } catch (...) {
        // Without the table no class has ancestors.
    }
}

void LoadContextStores(EngineState& engine) {
    // All three are cleared before loading, so a throw partway leaves the earlier stores loaded
    // and the later ones null.
    engine.extendedRelations.reset();
    engine.contextData.reset();
    engine.classContextData.reset();
    try {
        engine.extendedRelations =
            std::make_unique<RelationLoader>(ResolveDataPath(engine.dataDir, "DATA\\EXTREL.DAT"),
                                             ResolveDataPath(engine.dataDir, "DATA\\EXTREL.IDX"));
        engine.contextData = std::make_unique<ContextDataHash>(engine.dataDir, "CD");
        engine.classContextData = std::make_unique<ContextDataHash>(engine.dataDir, "RCD");
    } catch (...) {
        // The stores not made answer nothing.
    }
}

void StartAncestorRecords(EngineState& engine) {
    engine.ancestors.Clear();
    // The resolver builds a record from the collocation's class and position, using the relation
    // table, which may be null.
    engine.instances.SetAncestorResolver([&engine](const Collocation& record, int32_t position) {
        return engine.ancestors.AncestorRecordOf(record.classId, position, engine.relations.get(),
                                                 GrammarTables());
    });
}

// Clears the relation score cache, then empties the context and readings, then releases the bound
// ancestor records.
void ResetContextScoring(EngineState& engine) {
    engine.relationCache.Clear();
    BeginText();
    engine.ancestors.ReleaseBound();
}

}  // namespace pv
