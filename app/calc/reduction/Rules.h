#pragma once

// What every step of the network reduction reads of a node: the directions,
// the kinds, the neighbour rule by rectangles and the value pairs of the
// earth-fault loop. Plain rules, nothing kept. Every zero test of the
// reduction is exact: a magnitude, or the sum of squares under it (zero
// exactly where the magnitude is), compared with 0.0.

#include "app/calc/CPercentZ.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

namespace reduction {

constexpr int32_t kUp = 16;
constexpr int32_t kRight = 32;
constexpr int32_t kDown = 64;
constexpr int32_t kLeft = 128;

constexpr uint32_t kSource = 4;
constexpr uint32_t kTrans3 = 5;
constexpr uint32_t kGenerator = 6;
constexpr uint32_t kMotorEffect = 7;
constexpr uint32_t kJunction = 8;
constexpr uint32_t kTrans1 = 16;
constexpr uint32_t kBranch = CPercentZ::kindBranch;

inline bool IsJunction(const CPercentZ* n) {
    return n->m_nKind == kJunction;
}
inline bool IsFault(const CPercentZ* n) {
    return n->m_nFaultPoint == 1;
}
inline bool IsTransformer(const CPercentZ* n) {
    return n->m_nKind == kTrans3 || n->m_nKind == kTrans1;
}

inline int32_t WidthOf(const fw::CRect& r) {
    return std::abs(r.right - r.left);
}

// A branch wider than one cell lies across: it is entered from above at its
// left end and left downward at its right end. A bus that only passes
// current on becomes a branch from its upper branch's left edge to its lower
// branch's right edge; when the lower branch hangs to the left of the upper
// one the two edges cross (right < left) and the branch still runs between
// two columns, also when they are neighbours and the edges only one unit
// apart: read as short, its ends would be tested where neither branch is.
inline bool IsLong(const CPercentZ* n) {
    // Crossed edges make it long whatever its width: the width is only
    // worked out (without the sign) for a branch whose edges do not cross.
    const fw::CRect& r = n->m_rect;
    return n->m_nKind == kBranch && (r.right < r.left || r.right - r.left >= 40);
}

inline bool Overlap(const fw::CRect& a, const fw::CRect& b) {
    return b.left < a.right && a.left < b.right;
}

// The three-phase term's magnitude squared: the walks only ask whether a
// magnitude is zero (or above zero), and the root of a sum of squares is
// zero exactly when the sum is, so the root is not taken.
inline double SquaredZ(const CPercentZ& z) {
    return z.m_dR * z.m_dR + z.m_dX * z.m_dX;
}

// The loop's N and PE pairs, added in series.
inline void AddLoop(CPercentZ& to, const CPercentZ& from) {
    to.DoAddN(from);
    to.DoAddPE(from);
}

// A zero term for the walks' and the solve's temporaries: copied rather than
// constructed, a copy of a known size being a few moves where the zeroing
// constructor is a string store that takes longer to start than to run.
const CPercentZ kZero;

// --- neighbours ----------------------------------------------------------------

inline bool HasTerminal(const CPercentZ* node, int32_t d) {
    switch (d) {
    case kUp:
        return node->HasUpperTerminal();
    case kDown:
        return node->HasLowerTerminal();
    case kLeft:
    case kRight:
        return node->HasSideTerminal();
    default:
        return false;
    }
}

// Whether m is node's neighbour in direction d (node has the terminal).
// The edges are compared first: most nodes of a list do not touch.
inline bool Touches(const CPercentZ* node, const CPercentZ* m, int32_t d) {
    const fw::CRect& n = node->m_rect;
    const fw::CRect& o = m->m_rect;
    switch (d) {
    case kUp:
        if (n.top != o.bottom + 1 || !m->HasLowerTerminal())
            return false;
        if (IsLong(node))
            return o.left <= n.left && n.left + 39 <= o.right;
        if (IsLong(m))
            return n.left <= o.right - 39 && n.left + WidthOf(n) >= o.right;
        if (IsJunction(node) || IsJunction(m))
            return Overlap(n, o);
        return o.left == n.left;
    case kDown:
        if (o.top != n.bottom + 1 || !m->HasUpperTerminal())
            return false;
        if (IsLong(node))
            return n.right - 39 >= o.left && n.right <= o.right;
        if (IsLong(m))
            return n.left <= o.left && o.left + 39 <= n.left + WidthOf(n);
        if (IsJunction(node) || IsJunction(m))
            return Overlap(n, o);
        return o.left == n.left;
    case kRight:
        return o.top == n.top && o.left == n.left + WidthOf(n) + 1 && m->HasSideTerminal();
    case kLeft:
        return o.top == n.top && n.left == o.left + WidthOf(o) + 1 && m->HasSideTerminal();
    default:
        return false;
    }
}

// The columns a node can meet a neighbour in, from its leftmost edge to one
// past its right end (where its right neighbour starts). Two nodes touch in
// any direction only where these overlap (a left or right neighbour at
// the one column past the other's end), so a search skips every node
// whose columns lie apart from the ones it looks along.
struct Span {
    int64_t lo;
    int64_t hi;
};

inline Span SpanOf(const fw::CRect& r) {
    return {std::min<int64_t>(r.left, r.right), int64_t{r.left} + WidthOf(r) + 1};
}

// The columns a search from the node looks along: up and down its own
// (a long branch's far end included); sideways the one column where the
// neighbour's right end (left) or left edge (right) must be.
inline Span SearchSpanOf(const fw::CRect& r, int32_t d) {
    const int64_t end = int64_t{r.left} + WidthOf(r);
    if (d == kLeft)
        return {r.left, r.left};
    if (d == kRight)
        return {end + 1, end + 1};
    return {std::min<int64_t>(r.left, r.right), end};
}

inline bool Meet(const Span& a, const Span& b) {
    return a.lo <= b.hi && b.lo <= a.hi;
}

} // namespace reduction
