// The skeleton's connections (CCalcSkeleton.h): the index by address, the
// neighbours found by the symbols' touching edges, the finders of each
// element, the forms the skeleton has, and the reductions and work lists kept
// for the command. The pruning is in the files beside it: the closed form on
// a tree (_Tree), the dead-end pass (_DeadEnds), the reach pass (_Reach,
// with the walks' groups among the base in _ReachBase) and the supply pass
// (_Fed). Everything here is worked out once, from the list of all the
// elements; the working space of the faults is stamped, never cleared.

#include "CCalcSkeleton.h"

#include "CObjElement.h"
#include "CObjElementList.h"
#include "CalcSkeletonIds.h"

#include "app/records/ElementKinds.h"
#include "framework/Geometry.h"

#include <algorithm>
#include <climits>
#include <cstddef>
#include <functional>
#include <initializer_list>
#include <map>
#include <utility>

using namespace calcskeleton;

// An element's symbol as the neighbour search sees it.
struct CCalcSkeleton::Shape {
    fw::CRect rect;
    bool up = false;
    bool down = false;
    bool side = false;
    bool junction = false;

    // The alignment of two elements one above the other, as the element
    // list's neighbour search has it: anything whose left edge lies over a
    // zero conductor's span hangs on it, other elements share their left
    // edge.
    static bool Aligned(const Shape& e, const Shape& c) {
        if (e.junction)
            return c.rect.left >= e.rect.left && c.rect.left <= e.rect.right;
        if (c.junction)
            return e.rect.left >= c.rect.left && e.rect.left <= c.rect.right;
        return c.rect.left == e.rect.left;
    }
};

// The elements of an edge one above the other by left edge (then in list
// order), and its zero conductors: an element finds those that share its
// left edge and the zero conductors it hangs on, a zero conductor those
// whose left edge lies over its span, without looking at the rest of a long
// row. The rows are stretches of one table, placed by a count of each row's
// elements: a few arrays for all.
struct CCalcSkeleton::Rows {
    std::unordered_map<int32_t, uint32_t> byEdge; // the row of an edge
    // By row, and one past the last: where its stretches begin.
    std::vector<uint32_t> first;
    std::vector<uint32_t> firstJunction;
    std::vector<std::pair<int32_t, int32_t>> byLeft;
    // The zero conductors by left edge, and the furthest right edge of each
    // and those before it in its row.
    std::vector<std::pair<int32_t, int32_t>> junctions;
    std::vector<int32_t> reach;
};

CCalcSkeleton::CCalcSkeleton(const CObjElementList& all) : m_all(all) {
    m_all.DetachSkeleton();
    const size_t n = all.GetCount();
    m_elements.assign(all.begin(), all.end());
    std::vector<Shape> shapes(n);
    ReadShapes(shapes);
    const bool unique = IndexByAddress();
    for (auto& next : m_next)
        next.assign(n, {});
    m_scratch.mark.assign(n, 0);
    m_scratch.place.assign(n, 0);
    if (!unique) {
        // An element twice in the list: only the passes know what to do,
        // and the index answers for no element.
        m_slots.clear();
        return;
    }
    FindNeighbours(shapes);
    // What each element needs of its neighbours, by the rules of the three
    // passes; the skeleton does not change while the calculation runs.
    for (int variant = 0; variant < 3; ++variant) {
        m_needs[variant].resize(n);
        for (size_t i = 0; i < n; ++i)
            m_needs[variant][i] = NeedOf(m_elements[i], variant == 2, variant == 0 ? 1 : 0);
    }
    IndexJunctionSteps(shapes);
    IndexFinders();
    m_bRisesUp = RisesUp(shapes);

    std::vector<uint8_t> junction(n);
    for (size_t i = 0; i < n; ++i)
        junction[i] = shapes[i].junction ? 1 : 0;
    m_bPathForm = FindsPathForm(junction);
    m_bTree = FindsTree(junction);
    if (!m_bTree)
        return;
    BuildVariant(m_phase, false, 1);
    BuildVariant(m_loop, true, 1);
}

void CCalcSkeleton::ReadShapes(std::vector<Shape>& shapes) {
    const size_t n = m_elements.size();
    m_kinds.resize(n);
    for (size_t i = 0; i < n; ++i) {
        CObjElement* e = m_elements[i];
        m_kinds[i] = e->GetKind();
        Shape& s = shapes[i];
        e->GetSymbolRect(&s.rect);
        s.up = e->HasUpperTerminal() != 0;
        s.down = e->HasLowerTerminal() != 0;
        s.side = e->HasSideTerminal() != 0;
        s.junction = m_kinds[i] == kKindZeroCond;
    }
}

bool CCalcSkeleton::IndexByAddress() {
    const size_t n = m_elements.size();
    size_t tableSize = 2;
    m_slotShift = 63;
    while (tableSize < 2 * n) {
        tableSize *= 2;
        --m_slotShift;
    }
    if (n > 0)
        m_slots.assign(tableSize, Slot());
    bool unique = true;
    for (size_t i = 0; i < n; ++i) {
        CObjElement* e = m_elements[i];
        for (size_t k = SlotOf(e);; k = (k + 1) & (tableSize - 1)) {
            Slot& slot = m_slots[k];
            if (!slot.element) {
                slot.element = e;
                slot.id = static_cast<int32_t>(i);
                break;
            }
            if (slot.element == e) {
                unique = false;
                break;
            }
        }
    }
    return unique;
}

CCalcSkeleton::Rows CCalcSkeleton::RowsOf(const std::vector<Shape>& shapes, bool bottom) {
    const size_t n = shapes.size();
    Rows rows;
    std::vector<uint32_t> rowOf(n, UINT32_MAX);
    std::vector<uint32_t> count;
    std::vector<uint32_t> countJunctions;
    for (size_t i = 0; i < n; ++i) {
        const Shape& s = shapes[i];
        if (!(bottom ? s.down : s.up))
            continue;
        const auto row = rows.byEdge.try_emplace(bottom ? s.rect.bottom : s.rect.top,
                                                 static_cast<uint32_t>(count.size()));
        if (row.second) {
            count.push_back(0);
            countJunctions.push_back(0);
        }
        rowOf[i] = row.first->second;
        ++count[rowOf[i]];
        countJunctions[rowOf[i]] += s.junction ? 1 : 0;
    }
    const size_t nRows = count.size();
    rows.first.assign(nRows + 1, 0);
    rows.firstJunction.assign(nRows + 1, 0);
    for (size_t r = 0; r < nRows; ++r) {
        rows.first[r + 1] = rows.first[r] + count[r];
        rows.firstJunction[r + 1] = rows.firstJunction[r] + countJunctions[r];
    }
    rows.byLeft.resize(rows.first[nRows]);
    rows.junctions.resize(rows.firstJunction[nRows]);
    rows.reach.resize(rows.firstJunction[nRows]);
    for (size_t r = 0; r < nRows; ++r) {
        count[r] = rows.first[r];
        countJunctions[r] = rows.firstJunction[r];
    }
    for (size_t i = 0; i < n; ++i) {
        if (rowOf[i] == UINT32_MAX)
            continue;
        const Shape& s = shapes[i];
        const auto entry = std::make_pair(s.rect.left, static_cast<int32_t>(i));
        rows.byLeft[count[rowOf[i]]++] = entry;
        if (s.junction)
            rows.junctions[countJunctions[rowOf[i]]++] = entry;
    }
    for (size_t r = 0; r < nRows; ++r) {
        std::sort(rows.byLeft.begin() + rows.first[r], rows.byLeft.begin() + rows.first[r + 1]);
        std::sort(rows.junctions.begin() + rows.firstJunction[r],
                  rows.junctions.begin() + rows.firstJunction[r + 1]);
        int32_t furthest = INT32_MIN;
        for (uint32_t j = rows.firstJunction[r]; j < rows.firstJunction[r + 1]; ++j) {
            const auto c = static_cast<size_t>(rows.junctions[j].second);
            furthest = std::max(furthest, shapes[c].rect.right);
            rows.reach[j] = furthest;
        }
    }
    return rows;
}

void CCalcSkeleton::FindNeighbours(const std::vector<Shape>& shapes) {
    // The touching edges: side by side by the edge they share, and one
    // above the other by the bottom edge that a lower one meets and by the
    // top edge.
    std::map<std::pair<int32_t, int32_t>, std::vector<int32_t>> byTopLeft;
    std::map<std::pair<int32_t, int32_t>, std::vector<int32_t>> byTopRight;
    for (size_t i = 0; i < shapes.size(); ++i) {
        const Shape& s = shapes[i];
        const auto id = static_cast<int32_t>(i);
        if (s.side) {
            byTopLeft[{s.rect.top, s.rect.left}].push_back(id);
            byTopRight[{s.rect.top, s.rect.right}].push_back(id);
        }
    }
    const Rows rowsByBottom = RowsOf(shapes, true);
    const Rows rowsByTop = RowsOf(shapes, false);
    auto sideBy = [](const auto& map, const auto& key) -> const std::vector<int32_t>* {
        auto it = map.find(key);
        return it == map.end() ? nullptr : &it->second;
    };
    std::vector<int32_t> found;
    for (size_t i = 0; i < shapes.size(); ++i) {
        const Shape& e = shapes[i];
        if (e.up)
            TakeRow(shapes, i, kUp, rowsByBottom, e.rect.top - 1, found);
        if (e.down)
            TakeRow(shapes, i, kDown, rowsByTop, e.rect.bottom + 1, found);
        if (e.side) {
            TakeSide(i, kRight, sideBy(byTopLeft, std::make_pair(e.rect.top, e.rect.right + 1)));
            TakeSide(i, kLeft, sideBy(byTopRight, std::make_pair(e.rect.top, e.rect.left - 1)));
        }
    }
}

void CCalcSkeleton::TakeSide(size_t i, int32_t d, const std::vector<int32_t>* bucket) {
    if (!bucket)
        return;
    for (int32_t c : *bucket) {
        if (c != static_cast<int32_t>(i))
            m_next[d][i].push_back(c);
    }
}

void CCalcSkeleton::TakeRow(const std::vector<Shape>& shapes, size_t i, int32_t d, const Rows& rows,
                            int32_t edge, std::vector<int32_t>& found) {
    auto it = rows.byEdge.find(edge);
    if (it == rows.byEdge.end())
        return;
    const Shape& e = shapes[i];
    const auto id = static_cast<int32_t>(i);
    const size_t row = it->second;
    const std::pair<int32_t, int32_t>* rowBegin = rows.byLeft.data() + rows.first[row];
    const std::pair<int32_t, int32_t>* rowEnd = rows.byLeft.data() + rows.first[row + 1];
    const int32_t hi = e.junction ? e.rect.right : e.rect.left;
    auto first = std::lower_bound(rowBegin, rowEnd, std::make_pair(e.rect.left, INT32_MIN));
    found.clear();
    for (; first != rowEnd && first->first <= hi; ++first)
        found.push_back(first->second);
    if (!e.junction) {
        // Those starting at or before its left edge, back to where none
        // before reaches it.
        const std::pair<int32_t, int32_t>* junctions =
            rows.junctions.data() + rows.firstJunction[row];
        const int32_t* reach = rows.reach.data() + rows.firstJunction[row];
        const size_t nJunctions = rows.firstJunction[row + 1] - rows.firstJunction[row];
        auto k = static_cast<size_t>(std::upper_bound(junctions, junctions + nJunctions,
                                                      std::make_pair(e.rect.left, INT32_MAX)) -
                                     junctions);
        for (; k > 0 && reach[k - 1] >= e.rect.left; --k)
            found.push_back(junctions[k - 1].second);
    }
    std::sort(found.begin(), found.end());
    found.erase(std::unique(found.begin(), found.end()), found.end());
    // Gathered first, so that the list takes its room once.
    size_t kept = 0;
    for (int32_t c : found) {
        if (c != id && Shape::Aligned(e, shapes[static_cast<size_t>(c)]))
            found[kept++] = c;
    }
    m_next[d][i].assign(found.begin(), found.begin() + static_cast<std::ptrdiff_t>(kept));
}

void CCalcSkeleton::IndexJunctionSteps(const std::vector<Shape>& shapes) {
    const size_t n = shapes.size();
    for (int32_t d = 0; d < kDirections; ++d) {
        std::vector<uint32_t>& start = m_nextJunctionStart[d];
        std::vector<int32_t>& ids = m_nextJunctionIds[d];
        start.assign(n + 1, 0);
        ids.clear();
        for (size_t i = 0; i < n; ++i) {
            if (shapes[i].junction) {
                for (int32_t c : m_next[d][i]) {
                    if (shapes[static_cast<size_t>(c)].junction)
                        ids.push_back(c);
                }
            }
            start[i + 1] = static_cast<uint32_t>(ids.size());
        }
    }
}

void CCalcSkeleton::IndexFinders() {
    // The finders of all the elements in one table: counted first, each
    // element's finders then take their places in the order they find it.
    const size_t n = m_elements.size();
    m_foundStart.assign(n + 1, 0);
    for (int32_t d = 0; d < kDirections; ++d) {
        for (size_t i = 0; i < n; ++i) {
            for (int32_t c : m_next[d][i])
                ++m_foundStart[static_cast<size_t>(c) + 1];
        }
    }
    for (size_t i = 0; i < n; ++i)
        m_foundStart[i + 1] += m_foundStart[i];
    m_foundIds.resize(m_foundStart[n]);
    m_horizontal.resize(n);
    std::vector<uint32_t> next(m_foundStart.begin(), m_foundStart.end() - 1);
    for (size_t i = 0; i < n; ++i) {
        m_horizontal[i] = m_elements[i]->IsHorizontal() != 0;
        for (int32_t d = 0; d < kDirections; ++d) {
            for (int32_t c : m_next[d][i])
                m_foundIds[next[static_cast<size_t>(c)]++] = static_cast<int32_t>(i);
        }
    }
}

bool CCalcSkeleton::RisesUp(const std::vector<Shape>& shapes) const {
    for (size_t i = 0; i < shapes.size(); ++i) {
        for (int32_t c : m_next[kUp][i]) {
            if (shapes[static_cast<size_t>(c)].rect.top >= shapes[i].rect.top)
                return false;
        }
    }
    return true;
}

bool CCalcSkeleton::Matches(const CObjElementList& list) const {
    return list.GetCount() == m_elements.size() &&
           std::equal(list.begin(), list.end(), m_elements.begin());
}

CCalcSkeleton::Need CCalcSkeleton::NeedOf(const CObjElement* e, bool loop,
                                          int32_t keepMotorEffects) {
    switch (e->GetKind()) {
    case kKindHVCB:
    case kKindLVCB:
        return e->IsOff() != 0 ? Need::Always : Need::BothAxis;
    case kKindThermal:
    case kKindContactor:
        return Need::BothAxis;
    case kKindTrans3:
    case kKindTrans1:
        return loop ? Need::Either : Need::BothAxis;
    case kKindSource:
        return loop ? Need::Always : Need::Below;
    case kKindGenerator:
        return Need::Below;
    case kKindMotorEff:
        return !loop && keepMotorEffects == 1 ? Need::Above : Need::Always;
    case kKindMotor:
    case kKindLoad:
    case kKindCapacitor:
        return Need::Always;
    case kKindZeroCond:
        return Need::TwoAny;
    case kKindBusBar:
    case kKindWire:
    case kKindBusDuct:
        return Need::BothAxis;
    default:
        return Need::Never;
    }
}

bool CCalcSkeleton::HasPathLinks(size_t i, bool junction) const {
    for (int32_t d = 0; d < kDirections; ++d) {
        const auto& next = m_next[d][i];
        const bool many = junction && (d == kUp || d == kDown);
        if (next.size() > 1 && !many)
            return false;
        for (int32_t c : next) {
            const auto& back = m_next[Opposite(d)][static_cast<size_t>(c)];
            if (std::find(back.begin(), back.end(), static_cast<int32_t>(i)) == back.end())
                return false;
        }
    }
    return true;
}

bool CCalcSkeleton::FindsPathForm(const std::vector<uint8_t>& junction) const {
    // The passes' walks follow the connections where every element but a
    // zero conductor is a link of a path: one neighbour a side, on one axis,
    // and a zero conductor one neighbour a side beside it.
    for (size_t i = 0; i < junction.size(); ++i) {
        const bool vertical = !m_next[kUp][i].empty() || !m_next[kDown][i].empty();
        const bool side = !m_next[kLeft][i].empty() || !m_next[kRight][i].empty();
        if (!junction[i] && vertical && side)
            return false;
        if (!HasPathLinks(i, junction[i] != 0))
            return false;
    }
    return true;
}

bool CCalcSkeleton::FindsTree(const std::vector<uint8_t>& junction) const {
    // The closed form needs a tree whose connections both ends see alike,
    // with one neighbour a side for every element but a zero conductor
    // (whose many branches hang above and below it).
    const size_t n = junction.size();
    for (size_t i = 0; i < n; ++i) {
        // The path form has asked this of every element already.
        if (!m_bPathForm && !HasPathLinks(i, junction[i] != 0))
            return false;
        // A connected element the passes would never call dead.
        if (m_needs[0][i] == Need::Never) {
            for (int32_t d = 0; d < kDirections; ++d) {
                if (!m_next[d][i].empty())
                    return false;
            }
        }
    }
    // Every connection is seen alike from both ends now: the finders count
    // the ends, and an element with a neighbour is found by it.
    const size_t ends = m_foundStart[n];
    size_t linked = 0;
    for (size_t i = 0; i < n; ++i)
        linked += m_foundStart[i + 1] != m_foundStart[i] ? 1 : 0;
    // The linked elements of a forest have fewer connections than there
    // are of them (one less for each part): a skeleton with a ring has as
    // many or more, and is no tree whatever its parts.
    if (linked > 0 && ends / 2 >= linked)
        return false;
    // A forest of p parts has n - p connections.
    std::vector<int32_t> part(n, -1);
    size_t parts = 0;
    std::vector<int32_t> stack;
    for (size_t i = 0; i < n; ++i) {
        if (part[i] >= 0)
            continue;
        ++parts;
        part[i] = static_cast<int32_t>(parts);
        stack.assign(1, static_cast<int32_t>(i));
        while (!stack.empty()) {
            const auto x = static_cast<size_t>(stack.back());
            stack.pop_back();
            for (int32_t d = 0; d < kDirections; ++d) {
                for (int32_t c : m_next[d][x]) {
                    if (part[static_cast<size_t>(c)] < 0) {
                        part[static_cast<size_t>(c)] = static_cast<int32_t>(parts);
                        stack.push_back(c);
                    }
                }
            }
        }
    }
    return ends / 2 == n - parts && ends % 2 == 0;
}

// --- the reductions kept for the command -------------------------------------------------

const CCalcSkeleton::Reduction* CCalcSkeleton::FindReduction(const CObjElement* fault,
                                                             bool loop) const {
    const size_t kind = loop ? 1 : 0;
    const int32_t i = IndexOf(fault);
    if (i >= 0) {
        const std::vector<int32_t>& at = m_reductionAt[kind];
        const int32_t k = at.empty() ? -1 : at[static_cast<size_t>(i)];
        return k < 0 ? nullptr : &m_reductionsKept[kind][static_cast<size_t>(k)];
    }
    const auto& kept = m_reductions[kind];
    auto it = kept.find(fault);
    return it == kept.end() ? nullptr : &it->second;
}

void CCalcSkeleton::KeepReduction(const CObjElement* fault, bool loop,
                                  const Reduction& reduction) const {
    const size_t kind = loop ? 1 : 0;
    const int32_t i = IndexOf(fault);
    if (i < 0) {
        m_reductions[kind].emplace(fault, reduction);
        return;
    }
    std::vector<int32_t>& at = m_reductionAt[kind];
    if (at.empty()) {
        // Room for one a fault, so that none is copied as they come.
        at.assign(m_elements.size(), -1);
        m_reductionsKept[kind].reserve(m_elements.size());
    }
    // The first kept stays, as in the map.
    int32_t& k = at[static_cast<size_t>(i)];
    if (k >= 0)
        return;
    k = static_cast<int32_t>(m_reductionsKept[kind].size());
    m_reductionsKept[kind].push_back(reduction);
}

CObjElementList& CCalcSkeleton::TakeWorkList() const {
    if (m_workDepth == m_workLists.size())
        m_workLists.push_back(std::make_unique<CObjElementList>());
    return *m_workLists[m_workDepth++];
}

void CCalcSkeleton::GiveBackWorkList() const {
    --m_workDepth;
}
