/*
 * Two hash tables that share one layout: a slot is key mod 1,960,448, and probing moves to the
 * next slot, wrapping to 0. ContextDataHash reads a slot table (HASH.DAT) of head indices and a
 * head table (HEAD.DAT), then keeps DATA.DAT open. Seek finds a key's head, reads its pairs once,
 * and sets a cursor. GetNextCBF then walks that cursor, so Seek must come first. ContextHash holds
 * summed values in memory and records each slot it fills, so Reset clears only those.
 */
#include "lexdb/ContextStore.h"

#include <algorithm>
#include <exception>
#include <limits>

#include "lexdb/ByteReader.h"
#include "lexdb/DataPath.h"
#include "textutil/ErrorReporter.h"
#include "textutil/TextConvert.h"

namespace pv {

namespace {

// A HEAD.DAT record is four 32-bit fields: key, offset, pair count and one field that is skipped.
constexpr std::size_t kHeadSize = 16;
constexpr int32_t kPairSize = 8;
// At most 8,192 pairs (65,536 bytes) are asked for per read, so the buffer grows with what the
// stream yields, not with the count a head claims.
constexpr int32_t kPairsPerRead = 8192;

// Adds '/' to a non-empty folder that lacks one, then resolves the backslash-separated name; e.g.
// prefix "CD" with suffix "HASH.DAT" asks for "Data\CDHASH.DAT".
std::string StorePath(const std::string& programFolder, std::string_view prefix, const char* suffix) {
    std::string folder = programFolder;
    if (!folder.empty() && folder.back() != '/') folder += '/';
    return ResolveDataPath(folder, "Data\\" + std::string(prefix) + suffix);
}

}  // namespace

ContextDataHash::ContextDataHash() : slots_(kContextSlots, -1) {}

ContextDataHash::ContextDataHash(const std::string& programFolder, std::string_view prefix) : ContextDataHash() {
    // An empty prefix leaves the store empty without touching the disk.
    if (prefix.empty()) return;
    // Load can fail after filling part of the tables, so all three are put back to the empty
    // state.
    if (!Load(programFolder, prefix)) {
        std::fill(slots_.begin(), slots_.end(), -1);
        heads_.clear();
        data_.reset();
    }
}

bool ContextDataHash::Load(const std::string& programFolder, std::string_view prefix) {
    // The stream must end cleanly and hold one leading 4-byte word plus one 4-byte head index per
    // slot: 4 + 4 × 1,960,448 = 7,841,796 bytes.
    const ContainerContent hash = ReadWholeContainer(StorePath(programFolder, prefix, "HASH.DAT"));
    if (hash.status != ContainerStatus::StreamEnd || hash.bytes.size() != 4 + 4 * std::size_t{kContextSlots})
        return false;
    const CountedBlock head = ReadCountedBlock(StorePath(programFolder, prefix, "HEAD.DAT"));
    if (!head.complete) return false;

    ByteReader heads(head.payload);
    // Trailing bytes short of a whole 16-byte record are dropped by the division.
    heads_.resize(head.payload.size() / kHeadSize);
    for (ContextDataHeadRec& rec : heads_) {
        rec.key = heads.I32();
        rec.offset = heads.I32();
        rec.pairCount = heads.I32();
        heads.I32();  // holds the pair array in memory
        // A positive count larger than the stream is not rejected here; LoadPairs stops at the
        // stream's end.
        if (rec.pairCount < 0) return false;
    }
    ByteReader slots(hash.bytes);
    slots.I32();  // not used
    for (int32_t& slot : slots_) {
        slot = slots.I32();
        // Each slot must be -1 or a valid head index, so Seek can index heads_ without further
        // checks.
        if (slot < -1 || slot >= static_cast<int64_t>(heads_.size())) return false;
    }
    data_.reset(ContainerOpen(StorePath(programFolder, prefix, "DATA.DAT")));
    return true;
}

void ContextDataHash::LoadPairs(ContextDataHeadRec& head) {
    // Marked loaded before reading, so a head whose read fails or is empty is never read again.
    head.loaded = true;
    if (head.offset < 0 || head.pairCount == 0) return;
    // Read in steps, so that a count larger than the stream costs nothing,
    // and keep only the pairs that really decoded.
    std::string bytes;
    bool restarted = false;
    for (int32_t done = 0; done < head.pairCount;) {
        const int32_t step = std::min(kPairsPerRead, head.pairCount - done);
        std::string chunk(static_cast<std::size_t>(step) * kPairSize, '\0');
        // The stream is restarted at the head's offset only before the first chunk; later chunks
        // continue it. A failed restart leaves the head with no pairs.
        if (!restarted && !ContainerRestartAt(data_.get(), head.offset)) break;
        restarted = true;
        const int got = ContainerRead(data_.get(), chunk.data(), static_cast<int>(chunk.size()));
        if (got > 0) bytes.append(chunk.data(), static_cast<std::size_t>(got));
        // A short read keeps what came and ends the loop; e.g. a claim of a million pairs with one
        // in the stream yields 8 bytes of the first 65,536-byte chunk, so one pair.
        if (got < static_cast<int>(chunk.size())) break;
        done += step;
    }
    ByteReader reader(bytes);
    // Only whole 8-byte pairs are decoded; a partial trailing pair is dropped.
    head.pairs.resize(bytes.size() / kPairSize);
    for (ContextPair& pair : head.pairs) {
        pair.first = reader.I32();
        pair.second = reader.I32();
    }
}

void ContextDataHash::Seek(int32_t key) {
    try {
        // The cursor is cleared first, so every early return leaves GetNextCBF returning false.
        position_ = 0;
        last_ = -1;
        currentHead_ = -1;
        if (key < 0) return;
        // Bounded, so that a table without an empty slot cannot loop forever.
        probe_ = key % kContextSlots;
        for (int32_t steps = 0; slots_[probe_] != -1 && heads_[slots_[probe_]].key != key; ++steps) {
            // After kContextSlots steps without an empty slot or a match, the key is absent.
            if (steps == kContextSlots) return;
            probe_ = probe_ == kContextSlots - 1 ? 0 : probe_ + 1;
        }
        // Stopped at an empty slot: the key is absent.
        if (slots_[probe_] == -1) return;
        ContextDataHeadRec& head = heads_[slots_[probe_]];
        if (!head.loaded) LoadPairs(head);
        currentHead_ = slots_[probe_];
        // A head without pairs gives last_ = -1, so GetNextCBF returns false at once.
        last_ = static_cast<int32_t>(head.pairs.size()) - 1;
    } catch (const std::exception& error) {
        ShowErrorBox(u"Exception " + Utf8Decode(error.what()) + u" in ContextDataHash.Seek");
    }
}

bool ContextDataHash::GetNextCBF(int32_t& first, int32_t& second) {
    // Seek resets position_, so a cached head is read again from its first pair.
    if (currentHead_ < 0 || position_ > last_) return false;
    const ContextPair& pair = heads_[currentHead_].pairs[position_++];
    first = pair.first;
    second = pair.second;
    return true;
}

ContextHash::ContextHash() : slots_(kContextSlots, Slot{-1, -1}) {}

int32_t ContextHash::FindSlot(int32_t key) const {
    // A negative key has no slot: -1 marks an empty slot, and the modulo would be negative.
    if (key < 0) return -1;
    int32_t slot = key % kContextSlots;
    // Stops at the first slot that is empty or holds key; e.g. with slot 3 taken, key 1,960,451
    // lands in slot 4.
    for (int32_t steps = 0; slots_[slot].key != -1 && slots_[slot].key != key; ++steps) {
        if (steps == kContextSlots) return -1;
        slot = slot == kContextSlots - 1 ? 0 : slot + 1;
    }
    return slot;
}

void ContextHash::Add(int32_t key, int32_t amount) {
    const int32_t slot = FindSlot(key);
    if (slot < 0) return;
    Slot& s = slots_[slot];
    if (s.key == key) {
        // Summed in 64 bits, then clamped to the int32 range; e.g. INT32_MAX plus 10 stays
        // INT32_MAX.
        const int64_t sum = static_cast<int64_t>(s.value) + amount;
        s.value = static_cast<int32_t>(std::clamp<int64_t>(sum, std::numeric_limits<int32_t>::min(),
                                                           std::numeric_limits<int32_t>::max()));
    } else {
        s = Slot{key, amount};
        // Recording the slot lets Reset clear it without scanning all 1,960,448 slots.
        taken_.push_back(slot);
    }
}

std::optional<int32_t> ContextHash::Get(int32_t key) const {
    const int32_t slot = FindSlot(key);
    // FindSlot may return the empty slot where key would go, which means the key is absent.
    if (slot < 0 || slots_[slot].key != key) return std::nullopt;
    return slots_[slot].value;
}

void ContextHash::Reset() {
    // Cost follows the number of keys added since the last reset. Clearing every taken slot leaves
    // no broken probe chains.
    for (const int32_t slot : taken_) slots_[slot] = Slot{-1, -1};
    taken_.clear();
}

}  // namespace pv
