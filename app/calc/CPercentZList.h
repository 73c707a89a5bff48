#pragma once

#include "app/calc/CPercentZ.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <new>
#include <vector>

class CObjElement;

// What a reduction asks of the document: the orientation of an element and
// a complete calculation started at a junction (the recursion through a
// zero conductor that the start node's links name).
class CReductionHost {
public:
    virtual ~CReductionHost() = default;
    // The orientation word of the element (0 vertical, 1 and 2 the two
    // horizontal placements).
    virtual int32_t GetOrientation(const CObjElement* element) const = 0;
    // The whole three-phase (loop false) or earth-fault loop (loop true)
    // calculation with the element as fault point; its combined term.
    virtual CPercentZ CalcAt(CObjElement* element, bool loop) = 0;
    // False when the skeleton is known to hold no ring at all, so that a
    // reduction need not look for one.
    virtual bool MayHoldRings() const { return true; }
    // The earth-fault loop at the element has no answer (the nodal system
    // leaves it undetermined): nothing is stored for it, and the document
    // names it to the user.
    virtual void DoMarkLoopUnsolved(CObjElement* element) { (void)element; }
};

// The working list of nodes of one network reduction. The list that makes a
// node owns it until the list goes: taking a node out of the list (a merge
// of the passes, a neighbour taken by a walk) only forgets its entry, so
// that every pointer a reduction still holds stays valid. A working copy
// holds the same entries and owns nothing: a directional reduction takes
// nodes out of its copy without disturbing the main list, and the copy must
// not outlive the list it was taken from.
class CPercentZList {
public:
    using iterator = std::vector<CPercentZ*>::iterator;
    using const_iterator = std::vector<CPercentZ*>::const_iterator;

    CPercentZList() = default;
    // Copies would share owned nodes: a copy is asked for by name.
    CPercentZList(const CPercentZList&) = delete;
    CPercentZList& operator=(const CPercentZList&) = delete;
    CPercentZList(CPercentZList&&) = default;
    CPercentZList& operator=(CPercentZList&&) = default;
    ~CPercentZList() = default;

    // The same entries, in the same order, owning none of them.
    CPercentZList MakeWorkingCopy() const;

    // A new zeroed node, owned by this list, appended at the tail.
    CPercentZ* DoAddNew();
    // A new node, a copy of the one given, owned by this list, appended at
    // the tail.
    CPercentZ* DoAddNew(const CPercentZ& from);
    // New nodes, copies of those given, in their order. Inline where the
    // last block has room for all (most often): a build's replays add a
    // few at a time, and the call cost them about as much as the copies.
    void DoAddNew(const std::vector<CPercentZ>& from) {
        if (m_blocks.empty() || m_blocks.back().room - m_blocks.back().made < from.size()) {
            DoAddNewApart(from);
            return;
        }
        // The entries first: a node is counted made only once it is, and
        // then none of the pushes can fail.
        if (m_nodes.capacity() - m_nodes.size() < from.size())
            m_nodes.reserve(m_nodes.size() + from.size());
        Block& block = m_blocks.back();
        for (const CPercentZ& node : from) {
            CPercentZ* made = ::new (static_cast<void*>(block.nodes + block.made)) CPercentZ(node);
            ++block.made;
            m_nodes.push_back(made);
        }
    }
    // Room for about so many nodes at once, asked before the first is made
    // (later, nothing).
    void DoReserve(size_t count);

    // Takes the first entry of the node out of the list; the node itself
    // lives on with its owner. False when the node is not in the list.
    bool Remove(const CPercentZ* node);
    iterator RemoveAt(iterator position) { return m_nodes.erase(position); }
    // Forgets every entry; the nodes live on with their owner.
    void RemoveAll() { m_nodes.clear(); }
    bool Contains(const CPercentZ* node) const;
    // Whether this list made the node (and so owns it).
    bool Owns(const CPercentZ* node) const;

    bool IsEmpty() const { return m_nodes.empty(); }
    size_t GetCount() const { return m_nodes.size(); }
    CPercentZ* GetHead() const { return m_nodes.empty() ? nullptr : m_nodes.front(); }
    CPercentZ* GetTail() const { return m_nodes.empty() ? nullptr : m_nodes.back(); }

    iterator begin() { return m_nodes.begin(); }
    iterator end() { return m_nodes.end(); }
    const_iterator begin() const { return m_nodes.begin(); }
    const_iterator end() const { return m_nodes.end(); }

    // --- the network reduction around one fault element ----------------------
    // Neighbour of a node in a direction (16, 64, 32, 128) by the rectangles:
    // with take 1 the node and the neighbour found leave the list (neither is
    // deleted).
    CPercentZ* DoFindNeighbour(CPercentZ* node, int32_t direction, int32_t take);

    // Zero-impedance side neighbours merge into their junctions.
    void DoPrepareZeroCond();
    // What it merges: a node with a side terminal and no impedance (GetZ()
    // is zero exactly where the sum under its root is) and a junction that
    // meet on a row, one's left edge at the other's place just beyond its
    // right end. A row's place as one key.
    static bool HasNoSideImpedance(const CPercentZ& n) {
        return n.HasSideTerminal() && n.m_dR * n.m_dR + n.m_dX * n.m_dX == 0.0;
    }
    static uint64_t SidePlace(int32_t top, int32_t x) {
        return static_cast<uint64_t>(static_cast<uint32_t>(top)) << 32 |
               static_cast<uint64_t>(static_cast<uint32_t>(x));
    }
    static int32_t BeyondRight(const fw::CRect& r) {
        return r.left + std::abs(r.right - r.left) + 1;
    }
    // Pass-through and dead junctions go (three-phase and loop counts).
    void DoSeriesPhase();
    void DoSeriesLoop();
    // Branches between the same nodes are put in parallel; 1 when any were.
    int DoParallelPhase();
    int DoParallelLoop();
    // The node holding the fault element, with its links to the junctions
    // around a branch; null when there is none.
    CPercentZ* DoGetStartNode();

    // Reduction to the fault: the source-side (first) and motor-side
    // (second) terms, which the caller zeroed; the start node or null.
    CPercentZ* DoReducePhase(CReductionHost& host, CPercentZ& sourceSide, CPercentZ& motorSide);
    // The earth-fault loop's, always a nodal solve; null also where the
    // solve has no answer at the fault (the host is told of the point).
    CPercentZ* DoReduceLoop(CReductionHost& host, CPercentZ& first, CPercentZ& second);

    CPercentZ DoReduceUp(CPercentZ* start, CPercentZ& out, int32_t flag);
    CPercentZ DoReduceDown(CPercentZ* start, CPercentZ& out, int32_t flag);
    CPercentZ DoReduceLeft(CPercentZ* start, CPercentZ& out, int32_t flag);
    CPercentZ DoReduceRight(CPercentZ* start, CPercentZ& out, int32_t flag);
    // The through term of the network beyond a junction, taking nodes from
    // this list (a working copy); the in-feed beyond it in the out terms.
    CPercentZ DoWalkPhase(CPercentZ* junction, CPercentZ& first, CPercentZ& second, int32_t flag);

private:
    struct TakeIndex;
    // A working copy for the reductions' walks, whose neighbour search with
    // take 1 goes through an index of the nodes' edges (on a long list):
    // it finds and takes what the plain search would, but holds no entries
    // then, so only its neighbour search and walks are asked of it.
    CPercentZList MakeTakingCopy() const;
    CPercentZ* DoFindNeighbourIndexed(CPercentZ* node, int32_t direction, int32_t take);
    // A walk's neighbours of one node in one direction, taken one after
    // another (DoFindNeighbour with take 1, again and again): an indexed
    // copy takes the node once and searches on past the neighbour it found
    // last instead of from the start of the edge.
    struct NextTaken {
        NextTaken(CPercentZ* from, int32_t d) : node(from), direction(d) {}
        // The same node, searched from in another direction.
        void Turn(int32_t d) {
            direction = d;
            at = 0;
            slot = -2;
        }
        CPercentZ* node;
        int32_t direction;
        // Where an indexed search goes on: the entry past the one found last,
        // and the edge and columns it looks along, worked out at the first
        // search in the direction (slot -2 until then).
        uint32_t at = 0;
        int32_t slot = -2;
        int32_t cols[2] = {0, 0};
        bool taken = false;
    };
    CPercentZ* DoTakeNext(NextTaken& next);
    // The next neighbour of a walk's junction, in its direction or, that
    // one done, turning to the next (up, down, left, right) in the one
    // call: most directions of a junction hold nothing.
    CPercentZ* DoTakeAround(NextTaken& next);
    // The next node of a walk's chain (DoFindNeighbour with take 1, the
    // node not null).
    CPercentZ* DoStep(CPercentZ* node, int32_t direction);
    CPercentZ* DoTakeNextTraced(NextTaken& next);

    // Where the passes left a ring in the start node's part of the network:
    // the source side and the motor side from a nodal solution of what is
    // left, exact where the walks would cut the ring. False, the terms
    // untouched, when there is no ring (the walks are exact then).
    // exact: solve even without a ring (the earth-fault loop always is).
    bool DoReduceMesh(CReductionHost& host, CPercentZ* start, bool loop, CPercentZ& sourceSide,
                      CPercentZ& motorSide, bool exact = false);
    CPercentZ DoReduceDirection(CPercentZ* start, CPercentZ& out, int32_t flag, int32_t direction);
    // DoWalkPhase on the copy, or its terms read back from the copy's
    // trace when the same walk was recorded before.
    static CPercentZ WalkPhaseFrom(CPercentZList& copy, CPercentZ* junction, CPercentZ& first,
                                   CPercentZ& second, int32_t flag);
    void DoSeries(bool loop);
    int DoParallel(bool loop);
    // A node merged into another or found dead: it leaves the list.
    void DoDelete(CPercentZ* node) { Remove(node); }

    // Every node this list made, in the order made, in blocks of room that
    // grow with the list (one allocation a node cost a reduction more than
    // its building); empty in a working copy. A node is made in the room
    // when asked for, and goes with its block.
    struct Block {
        explicit Block(size_t size);
        Block(Block&& other) noexcept;
        Block(const Block&) = delete;
        Block& operator=(const Block&) = delete;
        Block& operator=(Block&&) = delete;
        ~Block();
        CPercentZ* nodes;
        size_t room;
        size_t made = 0;
    };
    std::vector<Block> m_blocks;
    // The nodes given made one by one, the last block full before the end.
    void DoAddNewApart(const std::vector<CPercentZ>& from);
    // The nodes in the list, in the list's order.
    std::vector<CPercentZ*> m_nodes;
    // A taking copy's index of what it took, its own while it lives.
    std::shared_ptr<TakeIndex> m_pTake;
    // While a reduction to the fault runs, the list and its nodes' places
    // stand still: whether the passes' index holds the list is asked once
    // for all its taking copies (1 it does, 0 not, -1 not asked).
    int m_nPassHolds = -1;
    struct HoldsScope;
    HoldsScope* m_pScope = nullptr; // the reduction running, none outside one
    // A taking copy's searches, recorded or read back (see WalkTrace).
    struct WalkTrace;
    WalkTrace* m_pTrace = nullptr;
    // Whether a three-phase walk on this copy joined its terms by the flag
    // since this was last cleared.
    bool m_bFlagAsked = false;
    // The series and parallel passes' index of edges and the series pass's
    // waits, kept from one pass to the next while the list changes only
    // through them (each pass checks that it does).
    struct PassState;
    std::shared_ptr<PassState> m_pPass;
    // The state, made anew unless the list is as the passes left it and,
    // for a series pass (three-phase 0, loop 1; -1 for the parallel pass),
    // its waits are of the same kind.
    PassState& GetPassState(int series);
    // The parallel pass's groups of nodes, kept from one pass to the next.
    struct ParallelState;
    std::shared_ptr<ParallelState> m_pParallel;
};
