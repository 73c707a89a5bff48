// The plain three-phase network reduction: the rules of the reduction
// written as they read, on a linked list of the nodes, every pass scanning from the head
// again after each change, every neighbour found by comparing rectangles
// with the whole list, and no index, cache or record of what was looked at.
// It is slow (the square of the list or worse for each pass) and kept so:
// the tests compare the program's reduction, with its indexes, watches and
// replays, with it. The earth-fault loop is a nodal solve in the program and
// is held against the network itself (NetworkReferenceTest), so it has no
// plain copy here.
//
// The reduction has three steps after the build: the junction preparation,
// the series and parallel passes until the parallel pass merges nothing,
// and the reduction to the fault from the start node (the walks). Where the
// passes leave a mesh (a ring that neither a series nor a parallel step
// takes), the program solves what is left exactly as a nodal system
// (CPercentZList::DoReduceMesh, on MeshSplit); the plain reduction has no
// second copy of that solve, so the comparison leaves such lists out
// (LeavesAMesh) and MeshCalculationTest and NetworkReferenceTest check them
// against the network's own currents.

#include "PlainReduction.h"

#include <algorithm>
#include <cstdlib>
#include <map>
#include <set>
#include <utility>
#include <vector>

namespace tvtest {

namespace {

constexpr int32_t kUp = 16;
constexpr int32_t kRight = 32;
constexpr int32_t kDown = 64;
constexpr int32_t kLeft = 128;

constexpr uint32_t kSource = 4;
constexpr uint32_t kGenerator = 6;
constexpr uint32_t kMotorEffect = 7;
constexpr uint32_t kJunction = 8;
constexpr uint32_t kBranch = CPercentZ::kindBranch;

bool IsJunction(const CPercentZ* n) {
    return n->m_nKind == kJunction;
}
bool IsFault(const CPercentZ* n) {
    return n->m_nFaultPoint == 1;
}

int32_t WidthOf(const fw::CRect& r) {
    return std::abs(r.right - r.left);
}

// A branch wider than one cell lies across: it is entered from above at its
// left end and left downward at its right end. A bus that only passes
// current on becomes a branch from its upper branch's left edge to its lower
// branch's right edge; when the lower branch hangs to the left of the upper
// one the two edges cross (right < left) and the branch still runs between
// two columns, also when they are neighbours and the edges only one unit
// apart: read as short, its ends would be tested where neither branch is.
bool IsLong(const CPercentZ* n) {
    return n->m_nKind == kBranch && (WidthOf(n->m_rect) >= 40 || n->m_rect.right < n->m_rect.left);
}

bool Overlap(const fw::CRect& a, const fw::CRect& b) {
    return b.left < a.right && a.left < b.right;
}

} // namespace

void PlainReduction::Remove(const CPercentZ* node) {
    auto it = std::find(m_nodes.begin(), m_nodes.end(), node);
    if (it != m_nodes.end())
        m_nodes.erase(it);
}

// --- neighbours ------------------------------------------------------------------

CPercentZ* PlainReduction::DoFindNeighbour(CPercentZ* node, int32_t d, int32_t take) {
    if (!node)
        return nullptr;
    if (take == 1)
        Remove(node);
    bool terminal = d == kUp     ? node->HasUpperTerminal()
                    : d == kDown ? node->HasLowerTerminal()
                                 : (d == kLeft || d == kRight) && node->HasSideTerminal();
    if (!terminal)
        return nullptr;
    const fw::CRect& n = node->m_rect;
    const int32_t w = WidthOf(n);
    const bool nLong = IsLong(node);
    for (auto it = m_nodes.begin(); it != m_nodes.end(); ++it) {
        CPercentZ* m = *it;
        if (m == node)
            continue;
        const fw::CRect& o = m->m_rect;
        bool match = false;
        switch (d) {
        case kUp:
            if (m->HasLowerTerminal() && n.top == o.bottom + 1) {
                if (nLong)
                    match = o.left <= n.left && n.left + 39 <= o.right;
                else if (IsLong(m))
                    match = n.left <= o.right - 39 && n.left + w >= o.right;
                else if (IsJunction(node) || IsJunction(m))
                    match = Overlap(n, o);
                else
                    match = o.left == n.left;
            }
            break;
        case kDown:
            if (m->HasUpperTerminal() && o.top == n.bottom + 1) {
                if (nLong)
                    match = n.right - 39 >= o.left && n.right <= o.right;
                else if (IsLong(m))
                    match = n.left <= o.left && o.left + 39 <= n.left + w;
                else if (IsJunction(node) || IsJunction(m))
                    match = Overlap(n, o);
                else
                    match = o.left == n.left;
            }
            break;
        case kRight:
            match = m->HasSideTerminal() && o.top == n.top && o.left == n.left + w + 1;
            break;
        case kLeft:
            match = m->HasSideTerminal() && o.top == n.top && n.left == o.left + WidthOf(o) + 1;
            break;
        default:
            break;
        }
        if (match) {
            if (take == 1)
                m_nodes.erase(it);
            return m;
        }
    }
    return nullptr;
}

// --- junction preparation and the passes -------------------------------------------

void PlainReduction::DoPrepareZeroCond() {
    bool changed = true;
    while (changed) {
        changed = false;
        for (CPercentZ* j : m_nodes) {
            if (!IsJunction(j))
                continue;
            CPercentZ* left = DoFindNeighbour(j, kLeft, 0);
            if (left && !IsFault(left) && left->GetZ() == 0.0) {
                j->m_rect.left = left->m_rect.left;
                Remove(left);
                changed = true;
                break;
            }
            CPercentZ* right = DoFindNeighbour(j, kRight, 0);
            if (right && right->GetZ() == 0.0) {
                if (IsFault(right)) {
                    // The fault node is never absorbed: a junction at the
                    // fault takes this one in instead.
                    if (!IsJunction(right))
                        continue;
                    right->m_rect.left = j->m_rect.left;
                    Remove(j);
                } else {
                    j->m_rect.right = right->m_rect.right;
                    Remove(right);
                }
                changed = true;
                break;
            }
        }
    }
}

void PlainReduction::DoSeriesPhase() {
    // What a neighbour in a direction counts: 2 for a way straight to a
    // supply (or motor) or to the fault, 1 for a way to another junction, 0
    // for a dead end.
    auto ends = [](const CPercentZ* n, int32_t d) {
        return d == kUp ? (n->m_nKind == kSource || n->m_nKind == kGenerator)
                        : n->m_nKind == kMotorEffect;
    };
    auto count = [&](PlainReduction& copy, CPercentZ* j, int32_t d, CPercentZ** first) {
        int total = 0;
        *first = nullptr;
        while (CPercentZ* n = copy.DoFindNeighbour(j, d, 1)) {
            if (!*first)
                *first = n;
            if (ends(n, d)) {
                total += 2;
            } else if (IsFault(n)) {
                total += IsJunction(n) ? 1 : 2;
            } else if (IsJunction(n)) {
                total += 1;
            } else {
                for (CPercentZ* m = copy.DoFindNeighbour(n, d, 0); m;
                     m = copy.DoFindNeighbour(m, d, 0)) {
                    if (ends(m, d) || (IsFault(m) && !IsJunction(m))) {
                        total += 2;
                        break;
                    }
                    if (IsJunction(m)) {
                        total += 1;
                        break;
                    }
                }
            }
        }
        return total;
    };

    bool changed = true;
    while (changed) {
        changed = false;
        for (CPercentZ* j : m_nodes) {
            if (!IsJunction(j) || IsFault(j))
                continue;
            if (DoFindNeighbour(j, kLeft, 0) || DoFindNeighbour(j, kRight, 0))
                continue;
            CPercentZ* up = nullptr;
            CPercentZ* down = nullptr;
            PlainReduction upCopy(*this);
            int upper = count(upCopy, j, kUp, &up);
            if (upper > 1)
                continue;
            PlainReduction downCopy(*this);
            int lower = count(downCopy, j, kDown, &down);
            if (lower >= 2)
                continue;
            if (upper == 1 && lower == 1) {
                // A junction that only passes current through becomes a branch.
                j->m_nKind = kBranch;
                j->m_rect = fw::CRect(up->m_rect.left, up->m_rect.top, down->m_rect.right,
                                      down->m_rect.bottom);
                j->DoAddSeries(*up);
                j->DoAddSeries(*down);
                Remove(up);
                Remove(down);
            } else {
                Remove(j);
                if (up)
                    Remove(up);
                if (down)
                    Remove(down);
            }
            changed = true;
            break;
        }
    }
}

int PlainReduction::DoParallelPhase() {
    int merged = 0;
    bool restart = true;
    while (restart) {
        restart = false;
        for (auto ia = m_nodes.begin(); ia != m_nodes.end() && !restart; ++ia) {
            CPercentZ* a = *ia;
            if (IsJunction(a) || IsFault(a))
                continue;
            CPercentZ* ua = DoFindNeighbour(a, kUp, 0);
            CPercentZ* da = DoFindNeighbour(a, kDown, 0);
            for (CPercentZ* b : m_nodes) {
                if (b == a || IsJunction(b) || IsFault(b))
                    continue;
                CPercentZ* ub = DoFindNeighbour(b, kUp, 0);
                CPercentZ* db = DoFindNeighbour(b, kDown, 0);
                bool same = (ub && db && ub == ua && db == da) || (!ub && !ua && db && db == da) ||
                            (!db && !da && ub && ub == ua);
                if (!same)
                    continue;
                a->DoParallel(*b);
                Remove(b);
                merged = 1;
                // The scan starts again from the head, unless the node kept
                // was the last one.
                restart = m_nodes.back() != a;
                if (!restart)
                    return merged;
                break;
            }
        }
    }
    return merged;
}

// --- start node and links ------------------------------------------------------------

CPercentZ* PlainReduction::DoGetStartNode() {
    CPercentZ* s = nullptr;
    for (CPercentZ* n : m_nodes) {
        if (IsFault(n)) {
            s = n;
            break;
        }
    }
    if (!s || s->m_nKind != kBranch)
        return s;
    auto junctionFrom = [&](int32_t d, CPercentZ* sum) -> CPercentZ* {
        for (CPercentZ* n = DoFindNeighbour(s, d, 0); n; n = DoFindNeighbour(n, d, 0)) {
            if (IsJunction(n))
                return n;
            if (sum)
                sum->DoAddSeries(*n);
        }
        return nullptr;
    };
    if (CPercentZ* j = junctionFrom(kUp, nullptr))
        s->m_pLinkUp = j->m_pElement;
    CPercentZ below;
    if (CPercentZ* j = junctionFrom(kDown, &below); j && below.GetZ() == 0.0)
        s->m_pLinkDown = j->m_pElement;
    if (CPercentZ* j = junctionFrom(kLeft, nullptr))
        s->m_pLinkSide128 = j->m_pElement;
    CPercentZ right;
    if (CPercentZ* j = junctionFrom(kRight, &right); j && right.GetZ() == 0.0)
        s->m_pLinkSide32 = j->m_pElement;
    return s;
}

// --- three-phase reduction ---------------------------------------------------------------

CPercentZ PlainReduction::DoReduceUp(CPercentZ* s, CPercentZ& out, int32_t flag) {
    return DoReduceDirection(s, out, flag, kUp);
}
CPercentZ PlainReduction::DoReduceDown(CPercentZ* s, CPercentZ& out, int32_t flag) {
    return DoReduceDirection(s, out, flag, kDown);
}
CPercentZ PlainReduction::DoReduceLeft(CPercentZ* s, CPercentZ& out, int32_t flag) {
    return DoReduceDirection(s, out, flag, kLeft);
}
CPercentZ PlainReduction::DoReduceRight(CPercentZ* s, CPercentZ& out, int32_t flag) {
    return DoReduceDirection(s, out, flag, kRight);
}

CPercentZ PlainReduction::DoReduceDirection(CPercentZ* s, CPercentZ& out, int32_t flag, int32_t d) {
    PlainReduction copy(*this);
    CPercentZ r;
    for (CPercentZ* n = copy.DoFindNeighbour(s, d, 1); n; n = copy.DoFindNeighbour(s, d, 1)) {
        r.DoAddSeries(*n);
        if (d == kDown && n->m_nKind == kMotorEffect)
            out = r;
        CPercentZ* j = n;
        while (j && !IsJunction(j))
            j = copy.DoFindNeighbour(j, d, 1);
        if (!j)
            continue;
        CPercentZ x;
        CPercentZ y;
        CPercentZ t = copy.DoWalkPhase(j, x, y, flag);
        if (x.GetZ() != 0.0 && t.GetZ() != 0.0) {
            r.DoAddSeries(x);
            r.DoAddSeries(y);
            out = r;
            r = t;
        } else if (x.GetZ() != 0.0) {
            if (d == kDown && flag == 0) {
                // R := X + ((Y + R) parallel start node)
                CPercentZ inner = y;
                inner.DoAddSeries(r);
                inner.DoParallel(*s);
                CPercentZ sum = x;
                sum.DoAddSeries(inner);
                r = sum;
            } else if (flag == 1) {
                r.DoAddSeries(x);
                r.DoAddSeries(y);
            } else {
                CPercentZ sum = x;
                sum.DoAddSeries(r);
                sum.DoAddSeries(y);
                r = sum;
            }
            out = r;
            r = CPercentZ();
        } else if (t.GetZ() != 0.0) {
            r.DoAddSeries(t);
        }
    }
    return r;
}

CPercentZ PlainReduction::DoWalkPhase(CPercentZ* j, CPercentZ& x, CPercentZ& y, int32_t flag) {
    CPercentZ acc[4]; // up, down, left, right
    const int32_t directions[4] = {kUp, kDown, kLeft, kRight};
    for (int i = 0; i < 4; ++i) {
        const int32_t d = directions[i];
        CPercentZ& a = acc[i];
        while (CPercentZ* n = DoFindNeighbour(j, d, 1)) {
            if (d == kUp && (n->m_nKind == kSource || n->m_nKind == kGenerator)) {
                if (x.GetZ() == 0.0)
                    x = *n;
                else
                    x.DoParallel(*n);
                continue;
            }
            if (d == kDown && n->m_nKind == kMotorEffect) {
                if (x.GetZ() == 0.0) {
                    x = *n;
                } else if (y.GetZ() == 0.0) {
                    x.DoParallel(*n);
                } else {
                    x.DoAddSeries(y);
                    x.DoParallel(*n);
                    y = CPercentZ();
                }
                continue;
            }
            a.DoAddSeries(*n);
            CPercentZ* z = n;
            while (z && !IsJunction(z))
                z = DoFindNeighbour(z, d, 1);
            if (!z)
                continue;
            CPercentZ x2;
            CPercentZ y2;
            CPercentZ t2 = DoWalkPhase(z, x2, y2, flag);
            if (d == kUp || d == kDown) {
                if (x2.GetZ() != 0.0 && t2.GetZ() != 0.0) {
                    if (x.GetZ() == 0.0) {
                        x.DoAddSeries(x2);
                        y2.DoAddSeries(a);
                        if (flag != 1)
                            y2.DoParallel(t2);
                        y.DoAddSeries(y2);
                        a = t2;
                    } else {
                        y2.DoAddSeries(a);
                        y2.DoParallel(t2);
                        y2.DoAddSeries(x2);
                        x.DoParallel(y2);
                        a = CPercentZ();
                    }
                } else if (x2.GetZ() != 0.0) {
                    if (x.GetZ() == 0.0) {
                        x.DoAddSeries(x2);
                        y.DoAddSeries(y2);
                        y.DoAddSeries(a);
                    } else {
                        x2.DoAddSeries(y2);
                        x2.DoAddSeries(a);
                        y.DoAddSeries(x);
                        if (y.GetZ() == 0.0)
                            y.DoAddSeries(x2);
                        else
                            y.DoParallel(x2);
                        x = y;
                        y = CPercentZ();
                    }
                    a = CPercentZ();
                } else if (t2.GetZ() != 0.0) {
                    a.DoAddSeries(t2);
                }
            } else {
                CPercentZ& p = x2;
                CPercentZ& q = y2;
                if (p.GetZ() != 0.0) {
                    if (t2.GetZ() != 0.0)
                        q.DoParallel(t2);
                    p.DoAddSeries(q);
                    p.DoAddSeries(a);
                    y.DoAddSeries(x);
                    if (y.GetZ() == 0.0)
                        y.DoAddSeries(p);
                    else
                        y.DoParallel(p);
                    x = y;
                    y = CPercentZ();
                    a = t2.GetZ() != 0.0 ? t2 : CPercentZ();
                } else if (t2.GetZ() != 0.0) {
                    a.DoAddSeries(t2);
                }
            }
        }
    }
    CPercentZ through;
    bool first = true;
    for (const CPercentZ& a : acc) {
        if (a.GetZ() > 0.0) {
            if (first)
                through = a;
            else
                through.DoParallel(a);
            first = false;
        }
    }
    return through;
}

CPercentZ* PlainReduction::DoReducePhase(CReductionHost& host, CPercentZ& a, CPercentZ& b) {
    CPercentZ* s = DoGetStartNode();
    if (!s)
        return nullptr;
    if (s->m_nKind == kSource || s->m_nKind == kGenerator) {
        a.DoAddSeries(*s);
        DoReduceDown(s, b, 1);
        return s;
    }
    if (s->m_nKind == kMotorEffect) {
        DoReduceUp(s, a, 1);
        b.DoAddSeries(*s);
        return s;
    }
    if (s->m_nKind == kJunction) {
        PlainReduction copy(*this);
        CPercentZ x;
        CPercentZ y;
        copy.DoWalkPhase(s, x, y, 0);
        if (x.GetZ() != 0.0) {
            a.DoAddSeries(y);
            a.DoAddSeries(x);
        }
        return s;
    }
    const bool l128 = s->m_pLinkSide128 != nullptr;
    const bool l32 = s->m_pLinkSide32 != nullptr;
    const bool up = s->m_pLinkUp != nullptr;
    const bool down = s->m_pLinkDown != nullptr;
    const int32_t o = host.GetOrientation(s->m_pElement);
    const double zs = s->GetZ();

    if (!l128 && !l32) {
        if (up && down) {
            DoReduceUp(s, a, 1);
            if (a.GetZ() > 0.0)
                a.DoAddSeries(*s);
            b = host.CalcAt(s->m_pLinkDown, false);
        } else if (up) {
            CPercentZ q = DoReduceUp(s, a, 1);
            // Through the branch only where something feeds from above.
            if (a.GetZ() > 0.0)
                a.DoAddSeries(*s);
            if (q.GetZ() != 0.0 && zs == 0.0) {
                DoReduceDown(s, b, 1);
                if (b.GetZ() > 0.0) {
                    q = DoReduceUp(s, b, 0);
                    if (q.GetZ() == 0.0)
                        b = CPercentZ();
                    else
                        s->m_pLinkDown = s->m_pLinkUp;
                }
                if (b.GetZ() == 0.0)
                    DoReduceUp(s, a, 0);
            } else {
                // A branch of impedance keeps its point at its lower end:
                // what feeds from below is its motor side.
                DoReduceDown(s, b, 1);
                if (b.GetZ() == 0.0) {
                    a = CPercentZ();
                    DoReduceUp(s, a, 0);
                    if (a.GetZ() > 0.0)
                        a.DoAddSeries(*s);
                }
            }
        } else if (down) {
            DoReduceUp(s, a, 1);
            if (a.GetZ() > 0.0)
                a.DoAddSeries(*s);
            b = host.CalcAt(s->m_pLinkDown, false);
        } else if (o == 0) {
            DoReduceUp(s, a, 1);
            if (a.GetZ() > 0.0)
                a.DoAddSeries(*s);
            DoReduceDown(s, b, 1);
        } else if (o == 1) {
            DoReduceLeft(s, a, 1);
            if (a.GetZ() > 0.0)
                a.DoAddSeries(*s);
            DoReduceRight(s, b, 1);
        } else if (o == 2) {
            DoReduceRight(s, a, 1);
            DoReduceLeft(s, b, 1);
            if (b.GetZ() > 0.0)
                b.DoAddSeries(*s);
        }
    } else if (l128 && l32) {
        if (o == 1) {
            DoReduceLeft(s, a, 0);
            a.DoAddSeries(*s);
            b = host.CalcAt(s->m_pLinkSide32, false);
        } else if (o == 2) {
            DoReduceRight(s, a, 0);
            b = host.CalcAt(s->m_pLinkSide32, false);
        }
    } else if (l128) {
        if (o == 1) {
            DoReduceLeft(s, a, 0);
            a.DoAddSeries(*s);
            DoReduceRight(s, b, 1);
        } else if (o == 2) {
            DoReduceRight(s, a, 1);
            DoReduceLeft(s, b, 0);
            b.DoAddSeries(*s);
        }
    } else {
        if (o == 1) {
            DoReduceLeft(s, a, 1);
            b = host.CalcAt(s->m_pLinkSide32, false);
        } else if (o == 2) {
            DoReduceRight(s, a, 0);
            a.DoAddSeries(*s);
            b = host.CalcAt(s->m_pLinkSide32, false);
        } else {
            b = host.CalcAt(s->m_pLinkSide32, false);
        }
    }
    return s;
}

// --- what the passes leave --------------------------------------------------------------

bool PlainReduction::LeavesAMesh() {
    // The nodes as the vertices of a graph whose edges are the pairs that
    // touch by the neighbour rule, looked for in all four directions (the
    // rule is not the same both ways for a long branch): a ring closes where
    // an edge joins two nodes already joined.
    std::map<const CPercentZ*, size_t> index;
    for (CPercentZ* n : m_nodes)
        index.emplace(n, index.size());
    std::set<std::pair<size_t, size_t>> edges;
    for (CPercentZ* n : m_nodes) {
        for (const int32_t d : {kUp, kDown, kLeft, kRight}) {
            // Every node that touches n that way, not only the first.
            PlainReduction rest(*this);
            while (CPercentZ* m = rest.DoFindNeighbour(n, d, 1)) {
                edges.emplace(std::min(index[n], index[m]), std::max(index[n], index[m]));
                rest.m_nodes.push_front(n);
            }
        }
    }
    std::vector<size_t> parent(index.size());
    for (size_t i = 0; i < parent.size(); ++i)
        parent[i] = i;
    auto root = [&parent](size_t i) {
        while (parent[i] != i)
            i = parent[i];
        return i;
    };
    for (const auto& [a, b] : edges) {
        const size_t ra = root(a);
        const size_t rb = root(b);
        if (ra == rb)
            return true;
        parent[ra] = rb;
    }
    return false;
}

bool PlainReduction::Reduce(CReductionHost& host, CPercentZ& first, CPercentZ& second,
                            CPercentZ*& start) {
    DoPrepareZeroCond();
    do {
        DoSeriesPhase();
    } while (DoParallelPhase() == 1);
    // A ring the passes leave is the program's nodal solve, which is not
    // written again here.
    if (LeavesAMesh())
        return false;
    start = DoReducePhase(host, first, second);
    return true;
}

} // namespace tvtest
