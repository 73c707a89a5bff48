#pragma once

#include "app/calc/CPercentZList.h"
#include "app/calc/reduction/EdgeIndex.h"
#include "app/calc/reduction/EdgeWatch.h"
#include "app/calc/reduction/Room.h"

#include <cstdint>
#include <cstring>
#include <vector>

// The list as the passes know it: every node by its place when the state
// was made, which of them went, the index of their edges, and the series
// pass's junctions that wait and those asked to be looked at again. The
// decisions of both passes depend on the nodes' places in the list, their
// rectangles, kinds and fault marks only (a parallel merge changes values
// and takes a node out, through the index): while those are as the passes
// left them, a junction the series pass could not change still cannot,
// unless something along what it looked at changed.
struct CPercentZList::PassState {
    explicit PassState(const std::vector<CPercentZ*>& nodes)
        : orig(nodes), index(nodes), gone(nodes.size(), 0), asked(nodes.size()),
          watch(index.EdgeCount(), nodes.size(), asked) {
        shapes.Grow(nodes.size());
        for (size_t i = 0; i < nodes.size(); ++i) {
            const CPercentZ* node = nodes[i];
            shapes[i] = Shape(node);
            if (reduction::IsJunction(node) && !reduction::IsFault(node))
                watch.Ask(i);
        }
        index.OnChange(&watch);
    }
    // Whether the list is as the passes left it. The places of the live
    // nodes are kept as the last sweep or check found them, while no node
    // left since: most checks then look at the live nodes only.
    bool Holds(const std::vector<CPercentZ*>& nodes) const {
        // Read through pointers of their own: the nodes' fields could
        // otherwise be the vectors' own, and be read again for each node.
        const CPercentZ* const* const from = orig.data();
        const Shape* const shape = shapes.data();
        const CPercentZ* const* const live = nodes.data();
        const size_t lives = nodes.size();
        if (placedAt == index.Erased()) {
            if (placedCount != lives)
                return false;
            const uint32_t* const at = placed.data();
            for (size_t k = 0; k < lives; ++k) {
                const size_t i = at[k];
                const CPercentZ* node = from[i];
                if (live[k] != node || !shape[i].Of(node))
                    return false;
            }
            return true;
        }
        const uint8_t* const out = gone.data();
        const size_t count = orig.size();
        placed.Grow(count);
        uint32_t* const at = placed.data();
        size_t k = 0;
        for (size_t i = 0; i < count; ++i) {
            if (out[i])
                continue;
            const CPercentZ* node = from[i];
            if (k == lives || live[k] != node || !shape[i].Of(node))
                return false;
            at[k] = static_cast<uint32_t>(i);
            ++k;
        }
        if (k != lives)
            return false;
        placedCount = k;
        placedAt = index.Erased();
        return true;
    }
    // The node at the place changed by a pass.
    void Keep(size_t seq) { shapes[seq] = Shape(orig[seq]); }
    void Live(std::vector<CPercentZ*>& nodes) {
        // Every node is written, the next one left over a node gone; the
        // places are kept with them.
        const size_t count = orig.size();
        nodes.resize(count);
        placed.Grow(count);
        CPercentZ* const* const from = orig.data();
        const uint8_t* const out = gone.data();
        CPercentZ** const list = nodes.data();
        uint32_t* const at = placed.data();
        size_t k = 0;
        for (size_t i = 0; i < count; ++i) {
            list[k] = from[i];
            at[k] = static_cast<uint32_t>(i);
            k += out[i] == 0 ? 1 : 0;
        }
        nodes.resize(k);
        placedCount = k;
        placedAt = index.Erased();
    }

    // What the passes' decisions read of a node, as they left it.
    struct Shape {
        Shape() {}
        explicit Shape(const CPercentZ* node)
            : rect(node->m_rect), kind(node->m_nKind), fault(node->m_nFaultPoint) {}
        // The rectangle's four edges are compared as its bytes, in two
        // words (it has no padding).
        bool Of(const CPercentZ* node) const {
            static_assert(sizeof(fw::CRect) == 4 * sizeof(int32_t));
            return std::memcmp(&node->m_rect, &rect, sizeof(fw::CRect)) == 0 &&
                   node->m_nKind == kind && node->m_nFaultPoint == fault;
        }
        fw::CRect rect;
        uint32_t kind;
        uint32_t fault;
    };

    const reduction::Borrowed<CPercentZ*> orig;
    reduction::EdgeIndex index;
    reduction::Borrowed<uint8_t> gone;
    reduction::AskQueue asked;
    reduction::EdgeWatch watch;
    reduction::Room<Shape> shapes; // by place
    // The series pass whose waits the watch holds (three-phase 0, loop 1),
    // none yet (-1).
    int series = -1;
    // The places the series passes changed or took out since the last
    // parallel pass ended, in the order they did (a place may come more
    // than once): only they can differ from what that pass left.
    reduction::Borrowed<uint32_t> changed;
    // The places of the live nodes in the list's order, when the index had
    // taken out placedAt nodes (none such: kNever).
    static constexpr uint64_t kNever = ~uint64_t{0};
    mutable reduction::Room<uint32_t> placed;
    mutable size_t placedCount = 0;
    mutable uint64_t placedAt = kNever;
};
