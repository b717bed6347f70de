/*
 * Builds, breadth first on the rule core, the graph of every board reachable from a start. Each
 * layer's new boards are packed one after another, and the next layer is filled while the current
 * one is expanded. States live in an open-addressing hash table; their edges are stored as one
 * flat list of targets, with offsets marking each state's range. A state or memory cap, checked
 * after every state, empties the graph and records which cap was met.
 */
#include "levels/StateGraph.h"

#include "solver/core/CoreRules.h"
#include "solver/core/CoreSearch.h"

namespace {

// A power of two: slotOf masks with size minus one, and grow only doubles.
constexpr std::size_t FIRST_SLOTS = 1024;

StateGraph::Kind kindOf(const CoreBoard& board) {
    if (!board.complete) return StateGraph::Kind::OPEN;
    return board.sparks == 3 ? StateGraph::Kind::WON : StateGraph::Kind::SOLVED_SHORT;
}

}  // namespace

// offsets_ starts with a single 0, so the state numbered s has its edges between offsets_[s] and
// offsets_[s + 1].
void StateGraph::clear() {
    slots_.assign(FIRST_SLOTS, NONE);
    hashes_.clear();
    kinds_.clear();
    offsets_.assign(1, 0);
    targets_.clear();
    shortestWin_ = -1;
    limit_.clear();
}

// Linear probing from a slot taken from the hash's high bits, masked to the table. It stops at an
// empty slot or the slot holding this hash; because meet keeps the table at most half full, an
// empty slot is always reached.
std::size_t StateGraph::slotOf(uint64_t hash) const {
    const std::size_t mask = slots_.size() - 1;
    std::size_t slot = static_cast<std::size_t>(hash * 0x9e3779b97f4a7c15ULL >> 20) & mask;
    while (slots_[slot] != NONE && hashes_[slots_[slot]] != hash)
        slot = (slot + 1) & mask;
    return slot;
}

// Every state is inserted again by its hash, because the slot positions change with the mask.
void StateGraph::grow() {
    slots_.assign(slots_.size() * 2, NONE);
    for (uint32_t state = 0; state < size(); ++state)
        slots_[slotOf(hashes_[state])] = state;
}

uint32_t StateGraph::find(uint64_t hash) const {
    return slots_[slotOf(hash)];
}

uint32_t StateGraph::meet(uint64_t hash, Kind kind, bool& isNew) {
    // Grows before the table would pass half full: with 1024 slots, the 512th state still fits,
    // and meeting one more doubles the table to 2048. The check runs even when the hash is already
    // known.
    if ((size() + 1) * 2 > slots_.size()) grow();
    const std::size_t slot = slotOf(hash);
    isNew = slots_[slot] == NONE;
    if (!isNew) return slots_[slot];
    slots_[slot] = size();
    hashes_.push_back(hash);
    kinds_.push_back(kind);
    return slots_[slot];
}

// An estimate from capacities, with kinds at one byte each, plus the packed boards still waiting.
int64_t StateGraph::bytes(std::size_t waiting) const {
    return static_cast<int64_t>(slots_.capacity() * sizeof(uint32_t) +
                                hashes_.capacity() * sizeof(uint64_t) + kinds_.capacity() +
                                offsets_.capacity() * sizeof(uint32_t) +
                                targets_.capacity() * sizeof(uint32_t) + waiting);
}

bool StateGraph::build(const CoreBoard& start, Limits limits) {
    clear();
    const std::size_t stride = CoreBoard::packedSize(start.fixed.pieceCount);
    bool isNew = false;
    // The start becomes state 0.
    meet(start.hash(), kindOf(start), isNew);
    // A start that is already won gives a shortest win of zero moves.
    if (kinds_[0] == Kind::WON) shortestWin_ = 0;
    std::vector<uint8_t> layer(stride);
    start.pack(layer.data());
    std::vector<uint8_t> following;
    CoreRules rules;
    CoreMove candidates[CoreSearch::MAX_MOVES];
    CoreBoard board = start;
    // States are expanded in the order they were met, each layer's boards packed in that order.
    uint32_t expanding = 0;
    for (int depth = 1; !layer.empty(); ++depth) {
        for (std::size_t at = 0; at < layer.size(); at += stride, ++expanding) {
            // Solved and stuck boards get no edges, but their offset is still pushed below.
            if (kinds_[expanding] == Kind::OPEN) {
                board.unpack(layer.data() + at);
                const int count = CoreSearch::candidateMoves(board, candidates);
                for (int m = 0; m < count; ++m) {
                    CoreBoard after = board;
                    if (rules.play(after, candidates[m]) != CoreRules::Result::PLAYED) continue;
                    const uint64_t hash = after.hash();
                    // A move that leaves the hash unchanged changes nothing and gives no edge.
                    if (hash == hashes_[expanding]) continue;
                    const uint32_t state = meet(hash, kindOf(after), isNew);
                    if (isNew) {
                        // Breadth first, so the first won board found lies at the least depth.
                        if (kinds_[state] == Kind::WON && shortestWin_ < 0) shortestWin_ = depth;
                        const std::size_t end = following.size();
                        following.resize(end + stride);
                        after.pack(following.data() + end);
                    }
                    // An edge is added for each move, so two moves to the same board give two
                    // edges.
                    targets_.push_back(state);
                }
                // An open board whose moves all failed or changed nothing becomes STUCK.
                if (targets_.size() == offsets_.back()) kinds_[expanding] = Kind::STUCK;
            }
            offsets_.push_back(static_cast<uint32_t>(targets_.size()));
            // The caps are checked after each state, so a build that goes over them stops within
            // one state's expansion.
            if (size() > limits.maxStates)
                limit_ = "states";
            else if (bytes(layer.size() + following.size()) > limits.maxBytes)
                limit_ = "memory";
            if (!limit_.empty()) {
                // clear() empties limit_, so the name of the cap is kept aside and restored.
                const std::string limit = limit_;
                clear();
                limit_ = limit;
                return false;
            }
        }
        // The boards found in this layer become the next one; an empty layer ends the build.
        layer.swap(following);
        following.clear();
    }
    return true;
}
