#include "CCalcSkeleton.h"

#include "CObjElement.h"
#include "CObjElementList.h"

#include "app/records/ElementKinds.h"
#include "framework/Geometry.h"

#include <algorithm>
#include <climits>
#include <cstddef>
#include <functional>
#include <initializer_list>
#include <map>
#include <utility>

namespace {

// The needs' variant of a pass: three-phase with the motor effects kept
// (0) or dead (1), the loop (2).
size_t VariantOf(bool loop, int32_t keepMotorEffects) {
    return loop ? 2 : keepMotorEffects == 1 ? 0 : 1;
}

// Two lists of ids in list order merged into out (not one of them).
void MergeInto(const std::vector<int32_t>& a, const std::vector<int32_t>& b,
               std::vector<int32_t>& out) {
    out.resize(a.size() + b.size());
    std::merge(a.begin(), a.end(), b.begin(), b.end(), out.begin());
}

// Two lists of ids in list order, without an id in common, merged into
// out; where the second holds few, the stretches of the first between them
// are copied whole, each of the few put in the place a search finds.
void MergeIds(const int32_t* many, size_t nMany, const int32_t* few, size_t nFew,
              std::vector<int32_t>& out) {
    out.resize(nMany + nFew);
    int32_t* to = out.data();
    if (nFew * 8 > nMany) {
        std::merge(many, many + nMany, few, few + nFew, to);
        return;
    }
    const int32_t* from = many;
    const int32_t* const end = many + nMany;
    for (size_t k = 0; k < nFew; ++k) {
        const int32_t* at = std::lower_bound(from, end, few[k]);
        to = std::copy(from, at, to);
        *to++ = few[k];
        from = at;
    }
    std::copy(from, end, to);
}

int32_t Opposite(int32_t d) {
    // up <-> down, left <-> right, in the order of the directions enum.
    return d ^ 1;
}

} // namespace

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

void CCalcSkeleton::BuildVariant(Variant& v, bool loop, int32_t keepMotorEffects) const {
    const size_t n = m_elements.size();
    v.alive.assign(n, 0);
    v.anchor.assign(n, 0);
    v.parent.assign(n, -1);
    v.part.assign(n, -1);
    v.onPaths.assign(n, 0);
    v.anchors.clear();
    v.paths.clear();
    v.pathsFed.clear();
    v.pathsKept.clear();
    v.fedBelow.assign(n, 0);
    for (size_t i = 0; i < n; ++i) {
        const Need need = m_needs[VariantOf(loop, keepMotorEffects)][i];
        v.alive[i] = need != Need::Always;
        v.anchor[i] = need == Need::Below || need == Need::Above || need == Need::Either;
    }
    // Each part of the alive elements, rooted at an anchor when it has one,
    // so that an element lies on the paths between the anchors exactly when
    // an anchor lies below it.
    std::vector<int32_t> order;
    std::vector<int32_t> count(n, 0);
    for (size_t start = 0; start < n; ++start) {
        if (!v.alive[start] || v.part[start] >= 0)
            continue;
        const auto part = static_cast<int32_t>(v.anchors.size());
        // Gather the part, then root it.
        std::vector<int32_t> members{static_cast<int32_t>(start)};
        v.part[start] = part;
        for (size_t k = 0; k < members.size(); ++k) {
            const auto x = static_cast<size_t>(members[k]);
            for (int32_t d = 0; d < kDirections; ++d) {
                for (int32_t c : m_next[d][x]) {
                    const auto cu = static_cast<size_t>(c);
                    if (v.alive[cu] && v.part[cu] < 0) {
                        v.part[cu] = part;
                        members.push_back(c);
                    }
                }
            }
        }
        int32_t root = members.front();
        int32_t anchors = 0;
        for (int32_t x : members) {
            if (v.anchor[static_cast<size_t>(x)]) {
                if (anchors == 0)
                    root = x;
                ++anchors;
            }
        }
        v.anchors.push_back(anchors);
        order.assign(1, root);
        v.parent[static_cast<size_t>(root)] = -1;
        for (size_t k = 0; k < order.size(); ++k) {
            const auto x = static_cast<size_t>(order[k]);
            for (int32_t d = 0; d < kDirections; ++d) {
                for (int32_t c : m_next[d][x]) {
                    const auto cu = static_cast<size_t>(c);
                    if (v.part[cu] == part && c != root && v.parent[cu] < 0 && c != v.parent[x]) {
                        v.parent[cu] = static_cast<int32_t>(x);
                        order.push_back(c);
                    }
                }
            }
        }
        for (size_t k = order.size(); k-- > 0;) {
            const auto x = static_cast<size_t>(order[k]);
            count[x] += v.anchor[x];
            if (v.parent[x] >= 0)
                count[static_cast<size_t>(v.parent[x])] += count[x];
        }
        std::vector<int32_t> paths;
        if (anchors > 0) {
            for (int32_t x : members) {
                if (count[static_cast<size_t>(x)] >= 1) {
                    v.onPaths[static_cast<size_t>(x)] = 1;
                    paths.push_back(x);
                }
            }
        }
        std::sort(paths.begin(), paths.end());
        // What the supply pass keeps of the paths alone.
        std::vector<int32_t> pathsKept;
        bool fed = false;
        for (int32_t x : paths)
            fed = fed || (loop ? IsKindOf(x, {kKindGenerator})
                               : IsKindOf(x, {kKindSource, kKindGenerator}));
        if (loop && !fed && !paths.empty()) {
            std::vector<uint8_t> fedBelow;
            FedInLoop(paths, fedBelow);
            for (size_t p = 0; p < paths.size(); ++p) {
                const auto x = static_cast<size_t>(paths[p]);
                v.fedBelow[x] = fedBelow[p];
                if (fedBelow[p] || IsKindOf(paths[p], {kKindTrans3, kKindTrans1}))
                    pathsKept.push_back(paths[p]);
            }
        }
        v.pathsFed.push_back(fed ? 1 : 0);
        v.pathsKept.push_back(std::move(pathsKept));
        v.paths.push_back(std::move(paths));
    }
}

bool CCalcSkeleton::Prune(const Variant& v, int32_t fault, bool loop,
                          const std::vector<int32_t>*& kept) const {
    Scratch& s = m_scratch;
    std::vector<int32_t>& out = s.kept;
    out.clear();
    kept = &out;
    // A fault switched off goes with the dead ends, and then nothing
    // reaches it.
    if (m_elements[static_cast<size_t>(fault)]->IsOff() != 0)
        return true;
    int32_t part = -1;
    int32_t attach = -1;
    std::vector<int32_t>& path = s.path;
    if (!KeepReachingFault(v, fault, part, attach, path))
        return false;
    if (part < 0) {
        out = path;
        if (loop)
            KeepFedInLoop(out);
        else
            KeepFedThreePhase(out);
        return true;
    }
    // The paths of the part and the fault's way to them: what the supply
    // pass keeps of the paths alone was worked out with them. The feeds
    // (and in the loop the transformers) need one neighbour only, so they
    // lie on the paths and the way holds none but the fault itself may be
    // one: without one, the way is fed as the element it joins feeds it,
    // and adds nothing to what the paths keep.
    const auto pu = static_cast<size_t>(part);
    const std::vector<int32_t>& paths = v.paths[pu];
    auto feedKind = [&](int32_t x) {
        return loop ? IsKindOf(x, {kKindTrans3, kKindTrans1, kKindGenerator})
                    : IsKindOf(x, {kKindSource, kKindGenerator});
    };
    auto withWay = [&](const std::vector<int32_t>& onPaths, std::vector<int32_t>& way) {
        if (way.empty()) {
            kept = &onPaths;
            return;
        }
        std::sort(way.begin(), way.end());
        MergeInto(onPaths, way, out);
    };
    if (std::any_of(path.begin(), path.end(), feedKind)) {
        // A feed on the way (the fault can be one): the pass itself on the
        // tree.
        withWay(paths, path); // into out, the way not empty
        if (loop)
            KeepFedInLoop(out);
        else
            KeepFedThreePhase(out);
        return true;
    }
    // Three-phase, a feed anywhere feeds all of the tree, none nothing; in
    // the loop, a generator all of it.
    if (v.pathsFed[pu]) {
        withWay(paths, path);
        return true;
    }
    if (!loop)
        return true;
    // The loop: the element the way joins passes a feed on to it when it is
    // fed from below by a transformer of the paths, or is a transformer
    // whose lower side is the way.
    bool fed = v.fedBelow[static_cast<size_t>(attach)] != 0;
    if (!fed && !path.empty() && IsKindOf(attach, {kKindTrans3, kKindTrans1})) {
        const auto& below = m_next[kDown][static_cast<size_t>(attach)];
        fed = std::find(below.begin(), below.end(), path.back()) != below.end();
    }
    if (!fed)
        path.clear();
    withWay(v.pathsKept[pu], path);
    return true;
}

bool CCalcSkeleton::StopsWalk(size_t i, int32_t d) const {
    const int32_t kind = m_kinds[i];
    if (d == kUp)
        return kind == kKindSource || kind == kKindGenerator;
    if (d == kDown)
        return kind == kKindMotorEff || kind == kKindMotor || kind == kKindLoad ||
               kind == kKindCapacitor;
    return false;
}

bool CCalcSkeleton::IsKindOf(int32_t x, std::initializer_list<int32_t> kinds) const {
    const int32_t kind = m_kinds[static_cast<size_t>(x)];
    return std::find(kinds.begin(), kinds.end(), kind) != kinds.end();
}

bool CCalcSkeleton::KeepReachingFault(const Variant& v, int32_t fault, int32_t& part,
                                      int32_t& attach, std::vector<int32_t>& path) const {
    const auto f = static_cast<size_t>(fault);
    // The dead-end pass keeps the paths between the anchors of the fault's
    // part and the fault (which is never a dead end itself); the second
    // pass keeps that tree alone.
    int32_t entry = fault; // where the fault's path joins its part
    if (!v.alive[f]) {
        // A kind that is dead wherever it stands hangs on one alive
        // neighbour at most (a consumer, a machine, a source).
        entry = -1;
        for (int32_t d = 0; d < kDirections; ++d) {
            for (int32_t c : m_next[d][f]) {
                if (!v.alive[static_cast<size_t>(c)])
                    continue;
                if (entry >= 0)
                    return false;
                entry = c;
            }
        }
    }
    path.assign(1, fault);
    part = -1;
    attach = -1;
    if (entry >= 0) {
        const int32_t entryPart = v.part[static_cast<size_t>(entry)];
        if (v.anchors[static_cast<size_t>(entryPart)] > 0) {
            part = entryPart;
            path.clear();
            if (entry != fault)
                path.push_back(fault);
            int32_t x = entry;
            for (; !v.onPaths[static_cast<size_t>(x)]; x = v.parent[static_cast<size_t>(x)])
                path.push_back(x);
            attach = x;
        }
    }
    return true;
}

// Three-phase: a source or a generator anywhere in the tree feeds all of it.
void CCalcSkeleton::KeepFedThreePhase(std::vector<int32_t>& kept) const {
    const bool fed = std::any_of(kept.begin(), kept.end(), [&](int32_t x) {
        return IsKindOf(x, {kKindSource, kKindGenerator});
    });
    if (!fed)
        kept.clear();
}

void CCalcSkeleton::KeepFedInLoop(std::vector<int32_t>& kept) const {
    // Earth-fault loop: an element is fed when its way to a transformer
    // enters the transformer from below (a walk upward meets it; a walk
    // downward goes through it and on), whatever other transformers the
    // way crosses; a generator feeds all of the tree.
    if (std::any_of(kept.begin(), kept.end(),
                    [&](int32_t x) { return IsKindOf(x, {kKindGenerator}); }))
        return;
    Scratch& s = m_scratch;
    std::vector<uint8_t>& fed = s.fedByPlace;
    FedInLoop(kept, fed);
    std::vector<int32_t>& all = s.all;
    all.swap(kept);
    kept.clear();
    for (size_t p = 0; p < all.size(); ++p) {
        if (fed[p] || IsKindOf(all[p], {kKindTrans3, kKindTrans1}))
            kept.push_back(all[p]);
    }
}

void CCalcSkeleton::FedInLoop(const std::vector<int32_t>& kept,
                              std::vector<uint8_t>& fedOut) const {
    // The tree rooted at its first element; its elements by place in kept,
    // marked with their place for the neighbour steps.
    constexpr size_t kNone = static_cast<size_t>(-1);
    Scratch& s = m_scratch;
    const size_t k = kept.size();
    const uint32_t stamp = s.Next();
    for (size_t p = 0; p < k; ++p) {
        const auto x = static_cast<size_t>(kept[p]);
        s.mark[x] = stamp;
        s.place[x] = static_cast<int32_t>(p);
    }
    auto place = [&s, stamp](int32_t x) {
        const auto i = static_cast<size_t>(x);
        return s.mark[i] == stamp ? static_cast<size_t>(s.place[i]) : kNone;
    };
    std::vector<size_t>& parent = s.parent;
    std::vector<size_t>& order = s.order;
    std::vector<uint8_t>& seen = s.seen;
    parent.assign(k, kNone);
    order.clear();
    seen.assign(k, 0);
    if (k > 0) {
        order.push_back(0);
        seen[0] = 1;
    }
    for (size_t q = 0; q < order.size(); ++q) {
        const auto x = static_cast<size_t>(kept[order[q]]);
        for (int32_t d = 0; d < kDirections; ++d) {
            for (int32_t c : m_next[d][x]) {
                const size_t p = place(c);
                if (p != kNone && !seen[p]) {
                    seen[p] = 1;
                    parent[p] = order[q];
                    order.push_back(p);
                }
            }
        }
    }
    // A transformer whose lower side is its child feeds the child's
    // subtree; one whose lower side is its parent feeds all but its own
    // subtree, so only what lies in the subtrees of all of those is left
    // unfed by them.
    std::vector<uint8_t>& feedsSubtree = s.feedsSubtree;
    std::vector<int32_t>& feedsOutside = s.feedsOutside;
    feedsSubtree.assign(k, 0);
    feedsOutside.assign(k, 0);
    int32_t outside = 0;
    for (size_t p = 0; p < k; ++p) {
        if (!IsKindOf(kept[p], {kKindTrans3, kKindTrans1}))
            continue;
        for (int32_t below : m_next[kDown][static_cast<size_t>(kept[p])]) {
            const size_t b = place(below);
            if (b == kNone)
                continue;
            if (parent[b] == p) {
                feedsSubtree[b] = 1;
            } else if (feedsOutside[p] == 0) {
                feedsOutside[p] = 1;
                ++outside;
            }
        }
    }
    std::vector<uint8_t>& fed = s.fed;
    std::vector<int32_t>& within = s.within; // the subtrees of those it lies in
    fed.assign(k, 0);
    within.assign(k, 0);
    for (size_t p : order) {
        const size_t up = parent[p];
        fed[p] = feedsSubtree[p] || (up != kNone && fed[up]);
        within[p] = feedsOutside[p] + (up != kNone ? within[up] : 0);
    }
    fedOut.assign(k, 0);
    for (size_t p = 0; p < k; ++p)
        fedOut[p] = fed[p] || within[p] < outside ? 1 : 0;
}

uint32_t CCalcSkeleton::Scratch::Next() {
    if (++stamp == kAlways) {
        // Every array marked by the stamps, so that none carries one again.
        for (auto* marks : {&mark, &in, &reached, &upFed})
            std::fill(marks->begin(), marks->end(), 0);
        for (auto* byNeeds : {&baseIn, &baseReached}) {
            for (std::vector<uint32_t>& marks : *byNeeds) {
                for (uint32_t& m : marks)
                    m = m == kAlways ? kAlways : 0;
            }
        }
        stamp = 1;
    }
    return stamp;
}

void CCalcSkeleton::Scratch::SizeFor(size_t n) {
    if (in.size() == n)
        return;
    in.assign(n, 0);
    reached.assign(n, 0);
    used.assign(n, 0);
    upFed.assign(n, 0);
    memberPlace.assign(n, 0);
}

uint32_t CCalcSkeleton::NextWalk() const {
    Scratch& s = m_scratch;
    if (++s.walk == 0) {
        std::fill(s.used.begin(), s.used.end(), 0);
        s.walk = 1;
    }
    return s.walk;
}

void CCalcSkeleton::Fill(CObjElementList& list, const std::vector<int32_t>& kept) const {
    list.AssignFromSkeleton(this, kept);
}

bool CCalcSkeleton::DoPrunePhase(CObjElementList& list, CObjElement* fault,
                                 int32_t keepMotorEffects) const {
    return Matches(list) && DoPrunePhaseOfAll(list, fault, keepMotorEffects);
}

bool CCalcSkeleton::DoPrunePhaseOfAll(CObjElementList& list, CObjElement* fault,
                                      int32_t keepMotorEffects) const {
    const int32_t f = IndexOf(fault);
    if (!m_bTree || f < 0)
        return false;
    const std::vector<int32_t>* kept = nullptr;
    if (keepMotorEffects != 1 && !m_bPhaseBareBuilt) {
        BuildVariant(m_phaseBare, false, 0);
        m_bPhaseBareBuilt = true;
    }
    if (!Prune(keepMotorEffects == 1 ? m_phase : m_phaseBare, f, false, kept))
        return false;
    Fill(list, *kept);
    return true;
}

template <class Alive>
bool CCalcSkeleton::IsDeadEnd(const std::vector<Need>& needs, const CObjElement* fault, size_t i,
                              const Alive& alive) const {
    auto has = [&](int32_t d) {
        for (int32_t c : m_next[d][i]) {
            if (alive(static_cast<size_t>(c)))
                return true;
        }
        return false;
    };
    CObjElement* e = m_elements[i];
    if (e == fault)
        return e->IsOff() != 0;
    switch (needs[i]) {
    case Need::Never:
        return false;
    case Need::Always:
        return true;
    case Need::Below:
        return !has(kDown);
    case Need::Above:
        return !has(kUp);
    case Need::Either:
        return !has(kUp) && !has(kDown);
    case Need::BothAxis:
        return m_horizontal[i] ? !(has(kLeft) && has(kRight)) : !(has(kUp) && has(kDown));
    case Need::TwoAny: {
        // Every neighbour on every side, each counted once.
        int32_t first = -1;
        for (int32_t d = 0; d < kDirections; ++d) {
            for (int32_t c : m_next[d][i]) {
                if (!alive(static_cast<size_t>(c)) || c == first)
                    continue;
                if (first >= 0)
                    return false;
                first = c;
            }
        }
        return true;
    }
    }
    return false;
}

void CCalcSkeleton::KillDeadEnds(const std::vector<Need>& needs, const CObjElement* fault,
                                 std::vector<uint8_t>& in, std::vector<int32_t>& work,
                                 std::vector<int32_t>* killed) const {
    while (!work.empty()) {
        const auto i = static_cast<size_t>(work.back());
        work.pop_back();
        if (!in[i] || !IsDeadEnd(needs, fault, i, [&in](size_t c) { return in[c] != 0; }))
            continue;
        in[i] = 0;
        if (killed)
            killed->push_back(static_cast<int32_t>(i));
        // Only those that found it may have lost a neighbour.
        for (int32_t x : Found(i)) {
            if (in[static_cast<size_t>(x)])
                work.push_back(x);
        }
    }
}

bool CCalcSkeleton::DoPruneDeadEnds(CObjElementList& list, CObjElement* fault, bool loop,
                                    int32_t keepMotorEffects) const {
    return Matches(list) && DoPruneDeadEndsOfAll(list, fault, loop, keepMotorEffects);
}

void CCalcSkeleton::EnsureDeadEndsBase(size_t variant) const {
    std::vector<uint8_t>& base = m_deadEndsBase[variant];
    if (!base.empty())
        return;
    const size_t n = m_elements.size();
    const std::vector<Need>& needs = m_needs[variant];
    std::vector<int32_t>& baseIds = m_deadEndsBaseIds[variant];
    base.assign(n, 1);
    std::vector<int32_t> work(n);
    for (size_t i = 0; i < n; ++i)
        work[i] = static_cast<int32_t>(i);
    std::vector<int32_t> killed;
    KillDeadEnds(needs, nullptr, base, work, &killed);
    // The order they died in, which a fault's survivors are found in.
    std::vector<int32_t>& rank = m_deadEndsRank[variant];
    rank.assign(n, INT32_MAX);
    for (size_t k = 0; k < killed.size(); ++k)
        rank[static_cast<size_t>(killed[k])] = static_cast<int32_t>(k);
    baseIds.clear();
    for (size_t i = 0; i < n; ++i) {
        if (base[i])
            baseIds.push_back(static_cast<int32_t>(i));
    }
    m_deadEndsIn[variant] = base;
}

void CCalcSkeleton::RegionSurvivors(size_t variant, int32_t fault,
                                    std::vector<int32_t>& survivors) const {
    // The members are what is left without the fault and what of the
    // elements that died without it lives with it kept; none of the former
    // dies (each has what it needs among them already), so only the latter
    // are asked, from the fault outwards, and join the members afterwards.
    //
    // The pass without the fault killed the region in an order (rank) in
    // which each element was dead when it went. Gone through again in that
    // order with the fault kept, everything before the fault goes as it
    // did, and an element after it can differ only where it finds one that
    // lives now and had gone by then (a difference): those are asked at
    // their turn, with what had not gone by then alive, and join the
    // differences when they live. What is left is then asked as the pass
    // asks, for what died after them.
    Scratch& s = m_scratch;
    std::vector<uint8_t>& in = m_deadEndsIn[variant];
    const std::vector<Need>& needs = m_needs[variant];
    const std::vector<int32_t>& rank = m_deadEndsRank[variant];
    const CObjElement* e = m_elements[static_cast<size_t>(fault)];
    std::vector<int32_t>& lives = s.lives;
    // Each element lives once at most: room for all, written in place.
    if (lives.size() != m_elements.size())
        lives.resize(m_elements.size());
    size_t nLives = 0;
    lives[nLives++] = fault;
    in[static_cast<size_t>(fault)] = 1;
    const uint32_t stamp = s.Next();                           // those asked
    std::vector<std::pair<int32_t, int32_t>>& turns = s.turns; // (rank, element), soonest first
    turns.clear();
    auto after = [&](int32_t x) {
        const auto xi = static_cast<size_t>(x);
        for (int32_t y : Found(xi)) {
            const auto yi = static_cast<size_t>(y);
            if (rank[yi] > rank[xi] && rank[yi] != INT32_MAX && s.mark[yi] != stamp) {
                s.mark[yi] = stamp;
                turns.emplace_back(rank[yi], y);
                std::push_heap(turns.begin(), turns.end(), std::greater<>());
            }
        }
    };
    after(fault);
    while (!turns.empty()) {
        std::pop_heap(turns.begin(), turns.end(), std::greater<>());
        const int32_t now = turns.back().first;
        const int32_t x = turns.back().second;
        turns.pop_back();
        const auto xi = static_cast<size_t>(x);
        const bool dead = IsDeadEnd(needs, e, xi, [&](size_t c) {
            return in[c] != 0 || (rank[c] > now && rank[c] != INT32_MAX);
        });
        if (dead)
            continue;
        in[xi] = 1;
        lives[nLives++] = x;
        after(x);
    }
    const auto livesEnd = lives.begin() + static_cast<std::ptrdiff_t>(nLives);
    s.work.assign(lives.begin(), livesEnd);
    KillDeadEnds(needs, e, in, s.work);
    survivors.resize(nLives);
    size_t nSurvivors = 0;
    for (auto it = lives.begin(); it != livesEnd; ++it) {
        const int32_t x = *it;
        const auto i = static_cast<size_t>(x);
        survivors[nSurvivors] = x;
        nSurvivors += in[i] ? 1 : 0;
        in[i] = 0;
    }
    survivors.resize(nSurvivors);
    std::sort(survivors.begin(), survivors.end());
}

bool CCalcSkeleton::DoPruneDeadEndsOfAll(CObjElementList& list, CObjElement* fault, bool loop,
                                         int32_t keepMotorEffects) const {
    if (m_slots.empty())
        return false;
    const size_t n = m_elements.size();
    const size_t variant = VariantOf(loop, keepMotorEffects);
    const std::vector<Need>& needs = m_needs[variant];
    // What the pass leaves without a fault, once for the command: the
    // elements that are not dead whatever else is. With a fault that is
    // among them it leaves the same (the fault kept cannot keep more).
    // With a fault that is not, what the fault keeps alive is connected to
    // it through elements that are not among them (anything else kept
    // would be kept without the fault too): only those are asked again.
    EnsureDeadEndsBase(variant);
    const std::vector<uint8_t>& base = m_deadEndsBase[variant];
    const std::vector<int32_t>& baseIds = m_deadEndsBaseIds[variant];
    const int32_t f = IndexOf(fault);
    if (f >= 0 && fault->IsOff() != 0) {
        // An element switched off dies as the fault: the whole pass.
        std::vector<uint8_t> in(n, 1);
        std::vector<int32_t> work(n);
        for (size_t i = 0; i < n; ++i)
            work[i] = static_cast<int32_t>(i);
        KillDeadEnds(needs, fault, in, work);
        std::vector<int32_t> kept;
        for (size_t i = 0; i < n; ++i) {
            if (in[i])
                kept.push_back(static_cast<int32_t>(i));
        }
        Fill(list, kept);
        return true;
    }
    if (f < 0 || base[static_cast<size_t>(f)]) {
        Fill(list, baseIds);
        return true;
    }
    Scratch& s = m_scratch;
    std::vector<int32_t>& survivors = s.survivors;
    RegionSurvivors(variant, f, survivors);
    std::vector<int32_t>& kept = s.kept;
    MergeInto(baseIds, survivors, kept);
    Fill(list, kept);
    return true;
}

bool CCalcSkeleton::DoPruneLoop(CObjElementList& list, CObjElement* fault) const {
    return Matches(list) && DoPruneLoopOfAll(list, fault);
}

bool CCalcSkeleton::DoPruneLoopOfAll(CObjElementList& list, CObjElement* fault) const {
    const int32_t f = IndexOf(fault);
    if (!m_bTree || f < 0)
        return false;
    const std::vector<int32_t>* kept = nullptr;
    if (!Prune(m_loop, f, true, kept))
        return false;
    Fill(list, *kept);
    return true;
}

// --- the passes after the dead ends, by reachability -------------------------------------

bool CCalcSkeleton::MembersOf(const CObjElementList& list, uint32_t stamp,
                              std::vector<int32_t>& ids) const {
    ids.clear();
    int32_t last = -1;
    if (list.GetSkeleton() == this) {
        // A list filled from here carries its indexes: no look-ups.
        for (int32_t id : list.GetIndexes()) {
            if (id <= last)
                return false;
            m_scratch.in[static_cast<size_t>(id)] = stamp;
            ids.push_back(id);
            last = id;
        }
        return true;
    }
    for (CObjElement* e : list) {
        const int32_t id = IndexOf(e);
        if (id <= last)
            return false;
        m_scratch.in[static_cast<size_t>(id)] = stamp;
        ids.push_back(id);
        last = id;
    }
    return true;
}

void CCalcSkeleton::Connected(const Members& in, int32_t fault, std::vector<int32_t>& keep) const {
    // The pass's walks for each element, with what they used up marked
    // instead of taken out of a copy of the list.
    std::vector<uint32_t>& used = m_scratch.used;
    uint32_t walk = 0;
    auto kind = [&](int32_t i) { return m_kinds[static_cast<size_t>(i)]; };
    auto take = [&](int32_t from, int32_t d) -> int32_t {
        used[static_cast<size_t>(from)] = walk;
        for (int32_t c : m_next[d][static_cast<size_t>(from)]) {
            const auto k = static_cast<size_t>(c);
            if (in.Has(k) && used[k] != walk) {
                used[k] = walk;
                return c;
            }
        }
        return -1;
    };
    auto stops = [&](int32_t c, int32_t d) {
        const int32_t k = kind(c);
        if (d == kUp)
            return k == kKindSource || k == kKindGenerator;
        if (d == kDown)
            return k == kKindMotorEff || k == kKindMotor || k == kKindLoad || k == kKindCapacitor;
        return false;
    };
    auto connected = [&](auto&& self, int32_t j) -> bool {
        for (int32_t d : {kUp, kDown}) {
            for (int32_t x = take(j, d); x >= 0; x = take(j, d)) {
                for (int32_t c = x; c >= 0; c = take(c, d)) {
                    if (c == fault)
                        return true;
                    if (stops(c, d))
                        break;
                    if (kind(c) == kKindZeroCond) {
                        if (self(self, c))
                            return true;
                        break;
                    }
                }
            }
        }
        for (int32_t d : {kLeft, kRight}) {
            for (int32_t c = take(j, d); c >= 0; c = take(c, d)) {
                if (c == fault)
                    return true;
                if (kind(c) == kKindZeroCond) {
                    if (self(self, c))
                        return true;
                    break;
                }
            }
        }
        return false;
    };
    auto walks = [&](int32_t x, int32_t d) {
        for (int32_t c = take(x, d); c >= 0; c = take(c, d)) {
            if (c == fault)
                return true;
            if (kind(c) == kKindZeroCond)
                return connected(connected, c);
            if (stops(c, d))
                return false;
        }
        return false;
    };
    keep.clear();
    for (int32_t x : *in.ids) {
        const auto i = static_cast<size_t>(x);
        walk = NextWalk();
        bool reaches = false;
        if (x == fault)
            reaches = true;
        else if (kind(x) == kKindZeroCond)
            reaches = connected(connected, x);
        else if (m_horizontal[i])
            reaches = walks(x, kLeft) || walks(x, kRight);
        else
            reaches = walks(x, kUp) || walks(x, kDown);
        if (reaches)
            keep.push_back(x);
    }
}

bool CCalcSkeleton::ReachingFromBase(const Members& in, int32_t fault,
                                     std::vector<int32_t>& keep) const {
    // The walks as Reaching has them (see there), on the same states and
    // steps, searched back from the fault's states: the steps between two
    // members of the base are the same for every list that holds the
    // base, and the states they join into groups are marked a group at a
    // time; the steps to or from another member are gathered here. In the
    // path form a walk's next element is the one neighbour that way (a
    // zero conductor's every branch above and below), so each connection
    // Reaching gathers is a step; and a step from the fault's own state
    // leads only to where the search starts.
    Scratch& s = m_scratch;
    std::vector<int32_t>& others = s.others;
    const int found = BaseWithin(*in.ids, others);
    if (found < 0)
        return false;
    const std::vector<int32_t>* baseKept = nullptr;
    std::vector<int32_t>& othersKept = s.othersKept;
    ReachFromBase(in, fault, static_cast<size_t>(found), others, baseKept, othersKept);
    // In list order: the base and the others merged.
    MergeInto(*baseKept, othersKept, keep);
    return true;
}

// The search of ReachingFromBase for one list: the walks' states of the
// base are its groups (ReachBase), those of the list's other members single
// states after them; the steps the others add are gathered for the list,
// and the search goes back from the fault's states, a whole group at a time
// within the base.
class CCalcSkeleton::BaseReachSearch {
public:
    BaseReachSearch(const CCalcSkeleton& skeleton, const Members& in, int32_t fault, size_t variant,
                    const std::vector<int32_t>& others)
        : m_sk(skeleton), m_s(skeleton.m_scratch), m_in(in), m_fault(fault),
          m_base(skeleton.m_deadEndsBaseIds[variant]), m_inBase(skeleton.m_deadEndsBase[variant]),
          m_g(skeleton.m_reachBase[variant]), m_others(others), m_nb(m_base.size()),
          m_baseStates(m_nb * kStates), m_head(m_s.addedHead), m_addedFrom(m_s.addedFrom),
          m_addedNext(m_s.addedNext), m_intoBase(m_s.intoBase), m_closed(m_s.closedGroups),
          m_good(m_s.goodByPlace), m_pending(m_s.pending) {}

    void Run(const std::vector<int32_t>*& baseKept, std::vector<int32_t>& othersKept) {
        if (!m_g.built)
            m_sk.BuildReachBase(m_g, m_base, m_inBase);
        PlaceOthers();
        GatherOthersSteps();
        SearchBackFromFault();
        KeepOthers(othersKept);
        baseKept = m_bits ? KeepBaseByGroups() : KeepBase();
    }

private:
    static constexpr size_t kStates = 5;
    static constexpr size_t kBranches = kDirections;

    bool IsJunction(int32_t x) const {
        return m_sk.m_kinds[static_cast<size_t>(x)] == kKindZeroCond;
    }
    size_t PlaceOf(int32_t x) const {
        return static_cast<size_t>(m_g.place[static_cast<size_t>(x)]);
    }
    // The other members take the places after the base.
    void PlaceOthers() {
        for (size_t j = 0; j < m_others.size(); ++j)
            m_g.place[static_cast<size_t>(m_others[j])] = static_cast<int32_t>(m_nb + j);
    }
    // The steps the other members add: a walk at from steps to to going d,
    // so the state it arrives in is reached from from's state.
    void Step(int32_t from, int32_t to, int32_t d) {
        const size_t fromPlace = PlaceOf(from);
        size_t source = 0;
        if (IsJunction(from))
            source = fromPlace * kStates + kBranches;
        else if (m_sk.StopsWalk(static_cast<size_t>(from), d))
            return;
        else
            source = fromPlace * kStates + static_cast<size_t>(d);
        const size_t target = PlaceOf(to) * kStates + static_cast<size_t>(d);
        if (target < m_baseStates) {
            m_intoBase.emplace_back(m_g.group[target], static_cast<int32_t>(source));
            return;
        }
        // Written in place: the room only grows, and only its first nAdded
        // count.
        if (m_nAdded == m_addedFrom.size()) {
            m_addedFrom.resize(2 * m_nAdded + 64);
            m_addedNext.resize(2 * m_nAdded + 64);
        }
        m_addedFrom[m_nAdded] = static_cast<int32_t>(source);
        m_addedNext[m_nAdded] = m_head[target - m_baseStates];
        m_head[target - m_baseStates] = static_cast<int32_t>(m_nAdded);
        ++m_nAdded;
    }
    // As Reaching gathers the connections: those the other members find,
    // and those that find them from the base.
    void GatherOthersSteps() {
        m_head.assign(m_others.size() * kStates, -1);
        m_nAdded = 0;
        m_intoBase.clear();
        for (int32_t x : m_others) {
            const bool junction = IsJunction(x);
            for (int32_t d = 0; d < kDirections; ++d) {
                for (int32_t c : m_sk.StepsOf(static_cast<size_t>(x), d, junction)) {
                    if (!m_in.Has(static_cast<size_t>(c)))
                        continue;
                    Step(x, c, d);
                    if (!junction && IsJunction(c))
                        Step(c, x, Opposite(d));
                }
            }
        }
        for (int32_t c : m_others) {
            int32_t last = -1;
            for (int32_t x : m_sk.Found(static_cast<size_t>(c))) {
                // Each finder once (its entries come together).
                if (x == last || !m_inBase[static_cast<size_t>(x)])
                    continue;
                last = x;
                const bool junction = IsJunction(x);
                for (int32_t d = 0; d < kDirections; ++d) {
                    for (int32_t y : m_sk.StepsOf(static_cast<size_t>(x), d, junction)) {
                        if (y != c)
                            continue;
                        Step(x, c, d);
                        if (!junction && IsJunction(c))
                            Step(c, x, Opposite(d));
                    }
                }
            }
        }
        std::sort(m_intoBase.begin(), m_intoBase.end());
    }

    bool GroupLeads(size_t group) const {
        return m_bits ? ((m_closed[group >> 6] >> (group & 63)) & 1) != 0
                      : m_g.marked[group] == m_stamp;
    }
    // A state found to lead to the fault: a group of the base (with the
    // ancestors at hand, all those that lead to it at once), or one of the
    // others'.
    void Mark(size_t state) {
        if (state < m_baseStates) {
            const auto group = static_cast<size_t>(m_g.group[state]);
            if (m_bits) {
                if (!GroupLeads(group)) {
                    const uint64_t* from = &m_g.ancestors[group * m_g.words];
                    for (size_t w = 0; w < m_g.words; ++w)
                        m_closed[w] |= from[w];
                    m_grew = true;
                }
            } else if (m_g.marked[group] != m_stamp) {
                m_g.marked[group] = m_stamp;
                m_pending.push_back(static_cast<int64_t>(group));
            }
        } else if (!m_good[state - m_baseStates]) {
            m_good[state - m_baseStates] = 1;
            m_pending.push_back(-1 - static_cast<int64_t>(state - m_baseStates));
        }
    }
    // The search back from the fault's states: whole groups of the base,
    // single states of the others. With the groups' ancestors at hand, a
    // group entered brings all of them at once (the groups that lead to
    // it); else each group is marked as the search comes to it.
    void SearchBackFromFault() {
        m_bits = !m_g.ancestors.empty();
        if (m_bits) {
            m_closed.assign(m_g.words, 0);
        } else {
            if (++m_g.stamp == 0) {
                std::fill(m_g.marked.begin(), m_g.marked.end(), 0);
                m_g.stamp = 1;
            }
            m_stamp = m_g.stamp;
        }
        m_good.assign(m_others.size() * kStates, 0);
        m_pending.clear();
        m_grew = false;
        if (m_in.Has(static_cast<size_t>(m_fault))) {
            for (size_t d = 0; d < kDirections; ++d)
                Mark(PlaceOf(m_fault) * kStates + d);
        }
        for (;;) {
            while (!m_pending.empty()) {
                const int64_t item = m_pending.back();
                m_pending.pop_back();
                if (item >= 0)
                    MarkFromGroup(static_cast<size_t>(item));
                else
                    MarkFromOther(static_cast<size_t>(-1 - item));
            }
            if (!m_grew)
                break;
            // The steps from the others into groups that came in.
            m_grew = false;
            for (const auto& step : m_intoBase) {
                if (GroupLeads(static_cast<size_t>(step.first)))
                    Mark(static_cast<size_t>(step.second));
            }
        }
    }
    // What leads to a group marked one at a time: the groups that lead to
    // it, and the others' steps into it.
    void MarkFromGroup(size_t group) {
        for (uint32_t q = m_g.groupFromStart[group]; q < m_g.groupFromStart[group + 1]; ++q) {
            const auto from = static_cast<size_t>(m_g.groupFrom[q]);
            if (m_g.marked[from] != m_stamp) {
                m_g.marked[from] = m_stamp;
                m_pending.push_back(static_cast<int64_t>(from));
            }
        }
        auto at = std::lower_bound(m_intoBase.begin(), m_intoBase.end(),
                                   std::make_pair(static_cast<int32_t>(group), INT32_MIN));
        for (; at != m_intoBase.end() && static_cast<size_t>(at->first) == group; ++at)
            Mark(static_cast<size_t>(at->second));
    }
    // What leads to a state of the others.
    void MarkFromOther(size_t state) {
        if (state % kStates == kBranches) {
            // A zero conductor's walk is where every walk arriving at it
            // goes.
            for (size_t e = 0; e < kDirections; ++e)
                Mark(m_baseStates + state - kBranches + e);
            return;
        }
        for (int32_t q = m_head[state]; q >= 0; q = m_addedNext[static_cast<size_t>(q)])
            Mark(static_cast<size_t>(m_addedFrom[static_cast<size_t>(q)]));
    }

    bool Leads(size_t place, int32_t d) const {
        const size_t state = place * kStates + static_cast<size_t>(d);
        return state < m_baseStates ? GroupLeads(static_cast<size_t>(m_g.group[state]))
                                    : m_good[state - m_baseStates] != 0;
    }
    // Whether the walks of the base member at the place lead to the fault,
    // asked in full.
    bool ReachesBase(size_t p) const {
        if (m_base[p] == m_fault)
            return true;
        if (m_g.kinds[p] == kKindZeroCond)
            return Leads(p, kBranches);
        const bool horizontal = m_g.horizontal[p] != 0;
        for (size_t j = 0; j < 2; ++j) {
            const int32_t d = horizontal ? (j == 0 ? kLeft : kRight) : (j == 0 ? kUp : kDown);
            int32_t to = m_g.step[2 * p + j];
            if (to <= -2) {
                const int32_t c = -2 - to;
                to = m_in.Has(static_cast<size_t>(c)) ? m_g.place[static_cast<size_t>(c)] : -1;
            }
            if (to >= 0 && Leads(static_cast<size_t>(to), d))
                return true;
        }
        return false;
    }
    bool ReachesOther(int32_t x) const {
        const auto i = static_cast<size_t>(x);
        if (x == m_fault)
            return true;
        if (IsJunction(x))
            return Leads(PlaceOf(x), kBranches);
        // Its walk each way along its axis: the first member that way.
        const int32_t axis[2] = {m_sk.m_horizontal[i] ? kLeft : kUp,
                                 m_sk.m_horizontal[i] ? kRight : kDown};
        for (int32_t d : axis) {
            for (int32_t c : m_sk.m_next[d][i]) {
                if (!m_in.Has(static_cast<size_t>(c)))
                    continue;
                if (Leads(PlaceOf(c), d))
                    return true;
                break;
            }
        }
        return false;
    }
    // Whether the groups the base member's own walks step into within the
    // base lead to the fault.
    bool LeadsWithin(size_t p) const {
        return GroupLeads(static_cast<size_t>(m_g.decide[2 * p])) ||
               GroupLeads(static_cast<size_t>(m_g.decide[2 * p + 1]));
    }

    void KeepOthers(std::vector<int32_t>& othersKept) const {
        // Written in place: kept ones stay, the next overwrites the others.
        othersKept.resize(m_others.size());
        size_t nOthersKept = 0;
        for (int32_t x : m_others) {
            othersKept[nOthersKept] = x;
            nOthersKept += ReachesOther(x) ? 1 : 0;
        }
        othersKept.resize(nOthersKept);
    }
    // With the groups' ancestors: the base members whose own walks lead to
    // the fault's states within the base depend on the groups that do
    // alone, so the last fault's answer serves while they are the same; the
    // fault, and the members whose walks step beyond the base, are asked in
    // full.
    const std::vector<int32_t>* KeepBaseByGroups() const {
        if (!m_g.lastValid || m_g.lastClosed != m_closed) {
            m_g.lastKeep.resize(m_nb);
            size_t nKeep = 0;
            for (size_t p = 0; p < m_nb; ++p) {
                m_g.lastKeep[nKeep] = m_base[p];
                nKeep += LeadsWithin(p) ? 1 : 0;
            }
            m_g.lastKeep.resize(nKeep);
            m_g.lastClosed = m_closed;
            m_g.lastValid = true;
        }
        std::vector<int32_t>& extra = m_s.extraKept;
        extra.clear();
        for (int32_t p : m_g.outerPlaces) {
            if (!LeadsWithin(static_cast<size_t>(p)) && ReachesBase(static_cast<size_t>(p)))
                extra.push_back(m_base[static_cast<size_t>(p)]);
        }
        if (m_inBase[static_cast<size_t>(m_fault)] && !LeadsWithin(PlaceOf(m_fault)) &&
            std::find(extra.begin(), extra.end(), m_fault) == extra.end())
            extra.insert(std::lower_bound(extra.begin(), extra.end(), m_fault), m_fault);
        if (extra.empty())
            return &m_g.lastKeep;
        std::vector<int32_t>& merged = m_s.baseKept;
        MergeIds(m_g.lastKeep.data(), m_g.lastKeep.size(), extra.data(), extra.size(), merged);
        return &merged;
    }
    // Without them: where the member's own walks step within the base, the
    // groups they step into answer; the fault, and a step beyond the base,
    // are asked in full.
    const std::vector<int32_t>* KeepBase() const {
        std::vector<int32_t>& kept = m_s.baseKept;
        kept.clear();
        for (size_t p = 0; p < m_nb; ++p) {
            if (LeadsWithin(p) || ((m_g.outer[p] || m_base[p] == m_fault) && ReachesBase(p)))
                kept.push_back(m_base[p]);
        }
        return &kept;
    }

    const CCalcSkeleton& m_sk;
    Scratch& m_s;
    const Members& m_in;
    const int32_t m_fault;
    const std::vector<int32_t>& m_base;
    const std::vector<uint8_t>& m_inBase;
    ReachBase& m_g;
    const std::vector<int32_t>& m_others;
    const size_t m_nb;
    const size_t m_baseStates;
    std::vector<int32_t>& m_head;
    std::vector<int32_t>& m_addedFrom;
    std::vector<int32_t>& m_addedNext;
    std::vector<std::pair<int32_t, int32_t>>& m_intoBase;
    std::vector<uint64_t>& m_closed;
    std::vector<uint8_t>& m_good;    // the others' states
    std::vector<int64_t>& m_pending; // a group, or -1 - another's state
    size_t m_nAdded = 0;
    bool m_bits = false;
    uint32_t m_stamp = 0;
    bool m_grew = false; // with the ancestors: groups came in since the last look
};

void CCalcSkeleton::ReachFromBase(const Members& in, int32_t fault, size_t variant,
                                  const std::vector<int32_t>& others,
                                  const std::vector<int32_t>*& baseKept,
                                  std::vector<int32_t>& othersKept) const {
    BaseReachSearch(*this, in, fault, variant, others).Run(baseKept, othersKept);
}

void CCalcSkeleton::BuildReachBase(ReachBase& g, const std::vector<int32_t>& base,
                                   const std::vector<uint8_t>& inBase) const {
    PlaceBase(g, base);
    // The steps between members of the base, as Reaching gathers the
    // connections, by the state arrived in: the state each comes from.
    StepLists steps;
    BaseSteps(g, base, inBase, steps);
    const size_t count = FindGroups(steps, g.group);
    GroupsLeadingTo(g, steps, count);
    // One more group, never marked: where a walk goes nowhere.
    g.marked.assign(count + 1, 0);
    g.stamp = 0;
    GroupAncestors(g, count);
    FirstSteps(g, base, inBase, static_cast<int32_t>(count));
}

void CCalcSkeleton::PlaceBase(ReachBase& g, const std::vector<int32_t>& base) const {
    const size_t nb = base.size();
    g.built = true;
    g.place.assign(m_elements.size(), -1);
    g.kinds.resize(nb);
    g.horizontal.resize(nb);
    for (size_t p = 0; p < nb; ++p) {
        const auto x = static_cast<size_t>(base[p]);
        g.place[x] = static_cast<int32_t>(p);
        g.kinds[p] = m_kinds[x];
        g.horizontal[p] = m_horizontal[x];
    }
}

void CCalcSkeleton::BaseSteps(const ReachBase& g, const std::vector<int32_t>& base,
                              const std::vector<uint8_t>& inBase, StepLists& lists) const {
    constexpr size_t kStates = 5;
    constexpr size_t kBranches = kDirections;
    auto isJunction = [&](int32_t x) { return m_kinds[static_cast<size_t>(x)] == kKindZeroCond; };
    std::vector<std::pair<uint32_t, int32_t>> steps;
    auto step = [&](int32_t from, int32_t to, int32_t d) {
        const auto fromPlace = static_cast<size_t>(g.place[static_cast<size_t>(from)]);
        size_t source = fromPlace * kStates + static_cast<size_t>(d);
        if (isJunction(from))
            source = fromPlace * kStates + kBranches;
        else if (StopsWalk(static_cast<size_t>(from), d))
            return;
        const auto target = static_cast<size_t>(g.place[static_cast<size_t>(to)]) * kStates +
                            static_cast<size_t>(d);
        steps.emplace_back(static_cast<uint32_t>(target), static_cast<int32_t>(source));
    };
    for (int32_t x : base) {
        const auto i = static_cast<size_t>(x);
        const bool junction = isJunction(x);
        for (int32_t d = 0; d < kDirections; ++d) {
            for (int32_t c : StepsOf(i, d, junction)) {
                if (!inBase[static_cast<size_t>(c)])
                    continue;
                step(x, c, d);
                if (!junction && isJunction(c))
                    step(c, x, Opposite(d));
            }
        }
        // A zero conductor's walk is where every walk arriving at it goes.
        if (junction) {
            const size_t p = static_cast<size_t>(g.place[i]);
            for (size_t e = 0; e < kDirections; ++e)
                steps.emplace_back(static_cast<uint32_t>(p * kStates + kBranches),
                                   static_cast<int32_t>(p * kStates + e));
        }
    }
    // By state arrived in, in one table.
    const size_t states = base.size() * kStates;
    lists.start.assign(states + 1, 0);
    for (const auto& e : steps)
        ++lists.start[e.first + 1];
    for (size_t q = 1; q < lists.start.size(); ++q)
        lists.start[q] += lists.start[q - 1];
    lists.from.resize(steps.size());
    std::vector<uint32_t> next(lists.start.begin(), lists.start.end() - 1);
    for (const auto& e : steps)
        lists.from[next[e.first]++] = e.second;
}

size_t CCalcSkeleton::FindGroups(const StepLists& steps, std::vector<int32_t>& group) {
    // The strongly connected parts of the states by the steps (the same
    // whichever way the steps are followed), by Tarjan's search without
    // recursion; a group is numbered after all those it reaches.
    const std::vector<uint32_t>& start = steps.start;
    const std::vector<int32_t>& from = steps.from;
    const size_t states = start.size() - 1;
    group.assign(states, -1);
    std::vector<int32_t> index(states, -1);
    std::vector<int32_t> low(states, 0);
    std::vector<uint8_t> onStack(states, 0);
    std::vector<int32_t> stack;
    std::vector<std::pair<int32_t, uint32_t>> calls; // a state and its next step
    int32_t counter = 0;
    int32_t groups = 0;
    auto enter = [&](size_t v) {
        index[v] = low[v] = counter++;
        stack.push_back(static_cast<int32_t>(v));
        onStack[v] = 1;
        calls.emplace_back(static_cast<int32_t>(v), start[v]);
    };
    for (size_t root = 0; root < states; ++root) {
        if (index[root] >= 0)
            continue;
        enter(root);
        while (!calls.empty()) {
            const auto v = static_cast<size_t>(calls.back().first);
            const uint32_t q = calls.back().second;
            if (q < start[v + 1]) {
                ++calls.back().second;
                const auto w = static_cast<size_t>(from[q]);
                if (index[w] < 0)
                    enter(w);
                else if (onStack[w])
                    low[v] = std::min(low[v], index[w]);
                continue;
            }
            if (low[v] == index[v]) {
                for (;;) {
                    const auto w = static_cast<size_t>(stack.back());
                    stack.pop_back();
                    onStack[w] = 0;
                    group[w] = groups;
                    if (w == v)
                        break;
                }
                ++groups;
            }
            calls.pop_back();
            if (!calls.empty()) {
                const auto u = static_cast<size_t>(calls.back().first);
                low[u] = std::min(low[u], low[v]);
            }
        }
    }
    return static_cast<size_t>(groups);
}

void CCalcSkeleton::GroupsLeadingTo(ReachBase& g, const StepLists& steps, size_t count) {
    // By group, the groups its states are reached from, each once.
    const std::vector<uint32_t>& start = steps.start;
    const std::vector<int32_t>& from = steps.from;
    const size_t states = start.size() - 1;
    g.groupFromStart.assign(count + 1, 0);
    for (size_t t = 0; t < states; ++t) {
        for (uint32_t q = start[t]; q < start[t + 1]; ++q) {
            if (g.group[static_cast<size_t>(from[q])] != g.group[t])
                ++g.groupFromStart[static_cast<size_t>(g.group[t]) + 1];
        }
    }
    for (size_t q = 1; q < g.groupFromStart.size(); ++q)
        g.groupFromStart[q] += g.groupFromStart[q - 1];
    g.groupFrom.resize(g.groupFromStart.back());
    {
        std::vector<uint32_t> next(g.groupFromStart.begin(), g.groupFromStart.end() - 1);
        for (size_t t = 0; t < states; ++t) {
            const auto to = static_cast<size_t>(g.group[t]);
            for (uint32_t q = start[t]; q < start[t + 1]; ++q) {
                const int32_t source = g.group[static_cast<size_t>(from[q])];
                if (static_cast<size_t>(source) != to)
                    g.groupFrom[next[to]++] = source;
            }
        }
    }
    uint32_t kept = 0;
    uint32_t begin = 0;
    for (size_t group = 0; group < count; ++group) {
        const uint32_t end = g.groupFromStart[group + 1];
        auto first = g.groupFrom.begin() + begin;
        auto last = g.groupFrom.begin() + end;
        std::sort(first, last);
        last = std::unique(first, last);
        g.groupFromStart[group] = kept;
        for (auto it = first; it != last; ++it)
            g.groupFrom[kept++] = *it;
        begin = end;
    }
    g.groupFromStart[count] = kept;
    g.groupFrom.resize(kept);
}

void CCalcSkeleton::GroupAncestors(ReachBase& g, size_t count) {
    // Each group's ancestors (itself and the groups that lead to it), as
    // bits, where they take little room: the search numbers a group after
    // all those it reaches, the ancestors, so they are worked out in order.
    g.words = (count + 1 + 63) / 64;
    g.ancestors.clear();
    g.lastValid = false;
    bool ordered = true;
    for (size_t group = 0; group < count; ++group) {
        for (uint32_t q = g.groupFromStart[group]; q < g.groupFromStart[group + 1]; ++q)
            ordered = ordered && static_cast<size_t>(g.groupFrom[q]) < group;
    }
    constexpr size_t kMaxAncestorWords = size_t{1} << 19; // 4 MB
    if (!ordered || (count + 1) * g.words > kMaxAncestorWords)
        return;
    g.ancestors.assign((count + 1) * g.words, 0);
    for (size_t group = 0; group < count; ++group) {
        uint64_t* bits = &g.ancestors[group * g.words];
        bits[group >> 6] |= uint64_t{1} << (group & 63);
        for (uint32_t q = g.groupFromStart[group]; q < g.groupFromStart[group + 1]; ++q) {
            const uint64_t* from = &g.ancestors[static_cast<size_t>(g.groupFrom[q]) * g.words];
            for (size_t w = 0; w < g.words; ++w)
                bits[w] |= from[w];
        }
    }
}

void CCalcSkeleton::FirstSteps(ReachBase& g, const std::vector<int32_t>& base,
                               const std::vector<uint8_t>& inBase, int32_t nowhere) const {
    // The first steps of the members' own walks, and the groups of the
    // states they lead to.
    constexpr size_t kStates = 5;
    constexpr size_t kBranches = kDirections;
    const size_t nb = base.size();
    g.step.assign(2 * nb, -1);
    g.decide.assign(2 * nb, nowhere);
    g.outer.assign(nb, 0);
    g.outerPlaces.clear();
    for (size_t p = 0; p < nb; ++p) {
        const int32_t x = base[p];
        if (m_kinds[static_cast<size_t>(x)] == kKindZeroCond) {
            g.decide[2 * p] = g.group[p * kStates + kBranches];
            continue;
        }
        const int32_t axis[2] = {g.horizontal[p] ? kLeft : kUp, g.horizontal[p] ? kRight : kDown};
        for (size_t j = 0; j < 2; ++j) {
            const auto& next = m_next[axis[j]][static_cast<size_t>(x)];
            if (next.empty())
                continue;
            const auto c = static_cast<size_t>(next.front());
            g.step[2 * p + j] = inBase[c] ? g.place[c] : -2 - next.front();
            if (inBase[c]) {
                g.decide[2 * p + j] = g.group[static_cast<size_t>(g.place[c]) * kStates +
                                              static_cast<size_t>(axis[j])];
            } else {
                g.outer[p] = 1;
            }
        }
        if (g.outer[p])
            g.outerPlaces.push_back(static_cast<int32_t>(p));
    }
}

// The states of a walk: arriving at an element going one way (0 to 3), and
// the walk of all the branches of a zero conductor (4). A walk goes from an
// element to the first neighbour still in the list that way, and a zero
// conductor's walk to every one above and below and the first one on each
// side; it stops at the fault, upward at a supply or generator, downward at
// a consumer or motor effect. The states that lead to the fault are found by
// going back from it: the connections are seen alike from both ends, so the
// elements a state is reached from are the element's neighbours the other
// way.
//
// A zero conductor may have hundreds of neighbours of which a fault keeps a
// few: the members' connections are gathered once from the members' own
// short lists (a zero conductor's other neighbours find it from their side,
// and it looks only at the zero conductors beside it), and the states by the
// members' places.
class CCalcSkeleton::ReachSearch {
public:
    ReachSearch(const CCalcSkeleton& skeleton, const Members& in, int32_t fault)
        : m_sk(skeleton), m_in(in), m_ids(*in.ids), m_fault(fault),
          m_place(skeleton.m_scratch.memberPlace), m_edges(skeleton.m_scratch.edges),
          m_start(skeleton.m_scratch.edgeStart), m_from(skeleton.m_scratch.edgeFrom),
          m_good(skeleton.m_scratch.goodByPlace), m_work(skeleton.m_scratch.states) {}

    void Keep(std::vector<int32_t>& keep) {
        PlaceMembers();
        GatherConnections();
        SearchBackFromFault();
        keep.clear();
        for (size_t p = 0; p < m_ids.size(); ++p) {
            if (Reaches(p))
                keep.push_back(m_ids[p]);
        }
    }

private:
    static constexpr size_t kStates = 5;
    static constexpr size_t kBranches = kDirections;

    size_t PlaceOf(int32_t x) const { return static_cast<size_t>(m_place[static_cast<size_t>(x)]); }
    bool IsJunction(int32_t x) const {
        return m_sk.m_kinds[static_cast<size_t>(x)] == kKindZeroCond;
    }
    void PlaceMembers() {
        for (size_t p = 0; p < m_ids.size(); ++p)
            m_place[static_cast<size_t>(m_ids[p])] = static_cast<int32_t>(p);
    }
    // The members a state (place, direction) is reached from: those whose
    // neighbours that way hold the element, by state.
    void GatherConnections() {
        m_edges.clear();
        for (int32_t x : m_ids) {
            const auto xi = static_cast<size_t>(x);
            const bool junction = IsJunction(x);
            for (int32_t d = 0; d < kDirections; ++d) {
                for (int32_t c : m_sk.StepsOf(xi, d, junction)) {
                    if (!m_in.Has(static_cast<size_t>(c)))
                        continue;
                    Link(x, c, d);
                    if (!junction && IsJunction(c))
                        Link(c, x, Opposite(d));
                }
            }
        }
        const size_t k = m_ids.size();
        m_start.assign(k * kDirections + 1, 0);
        for (const auto& e : m_edges)
            ++m_start[e.first + 1];
        for (size_t q = 1; q < m_start.size(); ++q)
            m_start[q] += m_start[q - 1];
        m_from.resize(m_edges.size());
        std::vector<uint32_t>& next = m_sk.m_scratch.edgeNext;
        next.assign(m_start.begin(), m_start.end() - 1);
        for (const auto& e : m_edges)
            m_from[next[e.first]++] = e.second;
    }
    void Link(int32_t from, int32_t to, int32_t d) {
        m_edges.emplace_back(
            static_cast<uint32_t>(PlaceOf(to) * kDirections + static_cast<size_t>(d)), from);
    }
    // The first member that way from the element, -1 for none.
    int32_t First(size_t i, int32_t d) const {
        for (int32_t c : m_sk.m_next[d][i]) {
            if (m_in.Has(static_cast<size_t>(c)))
                return c;
        }
        return -1;
    }
    void Reach(size_t state) {
        if (!m_good[state]) {
            m_good[state] = 1;
            m_work.push_back(state);
        }
    }
    void SearchBackFromFault() {
        m_good.assign(m_ids.size() * kStates, 0);
        m_work.clear();
        const auto f = static_cast<size_t>(m_fault);
        if (m_in.Has(f)) {
            for (size_t d = 0; d < kDirections; ++d)
                Reach(PlaceOf(m_fault) * kStates + d);
        }
        while (!m_work.empty()) {
            const size_t state = m_work.back();
            m_work.pop_back();
            const size_t p = state / kStates;
            const auto d = static_cast<int32_t>(state % kStates);
            if (d == static_cast<int32_t>(kBranches)) {
                // A zero conductor's walk is where every walk arriving at it
                // goes.
                for (size_t e = 0; e < kDirections; ++e)
                    Reach(p * kStates + e);
                continue;
            }
            ReachArrivalsAt(p, d);
        }
    }
    // Arriving at the member going d: from the walk of the element before it
    // (a zero conductor's walk takes every branch above and below, else the
    // first neighbour still in the list).
    void ReachArrivalsAt(size_t p, int32_t d) {
        const auto f = static_cast<size_t>(m_fault);
        const auto i = m_ids[p];
        const bool everyBranch = d == kUp || d == kDown;
        const size_t pd = p * kDirections + static_cast<size_t>(d);
        for (uint32_t q = m_start[pd]; q < m_start[pd + 1]; ++q) {
            const int32_t c = m_from[q];
            const auto ci = static_cast<size_t>(c);
            const bool junction = IsJunction(c);
            if (!(junction && everyBranch) && First(ci, d) != i)
                continue;
            if (junction)
                Reach(PlaceOf(c) * kStates + kBranches);
            else if (ci != f && !m_sk.StopsWalk(ci, d))
                Reach(PlaceOf(c) * kStates + static_cast<size_t>(d));
        }
    }
    bool Walks(size_t i, int32_t d) const {
        const int32_t c = First(i, d);
        return c >= 0 && m_good[PlaceOf(c) * kStates + static_cast<size_t>(d)];
    }
    bool Reaches(size_t p) const {
        const auto i = static_cast<size_t>(m_ids[p]);
        if (i == static_cast<size_t>(m_fault))
            return true;
        if (m_sk.m_kinds[i] == kKindZeroCond)
            return m_good[p * kStates + kBranches] != 0;
        if (m_sk.m_horizontal[i])
            return Walks(i, kLeft) || Walks(i, kRight);
        return Walks(i, kUp) || Walks(i, kDown);
    }

    const CCalcSkeleton& m_sk;
    const Members& m_in;
    const std::vector<int32_t>& m_ids;
    const int32_t m_fault;
    std::vector<int32_t>& m_place;
    std::vector<std::pair<uint32_t, int32_t>>& m_edges;
    std::vector<uint32_t>& m_start;
    std::vector<int32_t>& m_from;
    std::vector<uint8_t>& m_good;
    std::vector<size_t>& m_work;
};

void CCalcSkeleton::Reaching(const Members& in, int32_t fault, std::vector<int32_t>& keep) const {
    if (!m_bPathForm) {
        Connected(in, fault, keep);
        return;
    }
    if (ReachingFromBase(in, fault, keep))
        return;
    ReachSearch(*this, in, fault).Keep(keep);
}

void CCalcSkeleton::Fed(const Members& in, bool loop, std::vector<int32_t>& keep) const {
    std::vector<uint8_t>& fed = m_scratch.fedByWalk;
    FedWalks(in, loop, *in.ids, fed, nullptr, nullptr);
    keep.clear();
    for (size_t k = 0; k < in.ids->size(); ++k) {
        if (fed[k])
            keep.push_back((*in.ids)[k]);
    }
}

// The walks of Fed, one element's after another. Which feed a walk meets
// first depends on the order of the walks: a transformer passed going down
// is used up and no longer feeds the bus below it when that bus's search
// looks up. So each element's walks are done as the pass does them, with the
// elements they used up marked instead of taken out of a copy of the list.
// They end at the first feed, which on most networks is a few junctions up.
//
// What a walk does while it has only gone up depends only on the elements
// above where it stands, which none of it has used up yet (each step up
// lands strictly higher): so a junction's search, or an element's walk up
// the chain it stands in, that found a feed going only up finds it again for
// any later walk that comes up to it, and is marked (by the members' stamp in
// upFed) instead of walked again (the memo).
class CCalcSkeleton::FeedWalker {
public:
    FeedWalker(const CCalcSkeleton& skeleton, const Members& in, bool loop,
               const std::vector<uint8_t>* base, const std::vector<uint8_t>* held,
               std::vector<uint8_t>* upHeld)
        : m_sk(skeleton), m_in(in), m_loop(loop), m_used(skeleton.m_scratch.used),
          m_upFed(skeleton.m_scratch.upFed), m_chain(skeleton.m_scratch.chain), m_stamp(in.stamp),
          // Without the memo where the walks are watched for what they look
          // at: a walk that finds a mark would not look at what the marking
          // one did.
          m_memo(skeleton.m_bRisesUp && !base),
          // A search that looked only at the held base does the same for
          // every list that holds it, so its find is kept beyond this list;
          // one that met this list's mark counts as having looked outside.
          m_upHeld(m_memo ? upHeld : nullptr), m_watched(base       ? base
                                                         : m_upHeld ? held
                                                                    : nullptr) {}

    // Whether the element's walks find a feed; touched: whether they looked
    // at an element outside the watched base.
    bool Walk(int32_t x, bool& touched) {
        const auto i = static_cast<size_t>(x);
        m_walk = m_sk.NextWalk();
        m_upward = true;
        m_outside = false;
        bool fed = false;
        if (Feeds(x)) {
            fed = true;
        } else if (IsJunction(x)) {
            fed = Search(x);
        } else if (m_sk.m_horizontal[i]) {
            fed = WalksOn(x, kLeft) || WalksOn(x, kRight);
        } else {
            fed = WalksOn(x, kUp);
            if (fed && m_memo && m_upward) {
                // A walk that comes up to one of these goes on as this one
                // did; to the element itself too, unless it stops there.
                for (int32_t c : m_chain)
                    m_upFed[static_cast<size_t>(c)] = m_stamp;
                if (!m_sk.IsKindOf(x, {kKindSource, kKindGenerator}))
                    m_upFed[i] = m_stamp;
            }
            fed = fed || WalksOn(x, kDown);
        }
        touched = m_outside;
        return fed;
    }

private:
    bool Feeds(int32_t i) const {
        const int32_t k = m_sk.m_kinds[static_cast<size_t>(i)];
        return m_loop ? k == kKindTrans3 || k == kKindTrans1 || k == kKindGenerator
                      : k == kKindSource || k == kKindGenerator;
    }
    bool IsJunction(int32_t i) const {
        return m_sk.m_kinds[static_cast<size_t>(i)] == kKindZeroCond;
    }
    // Where a walk down ends: at a consumer or a motor effect.
    bool IsBelowEnd(int32_t i) const {
        return m_sk.IsKindOf(i, {kKindMotorEff, kKindMotor, kKindLoad, kKindCapacitor});
    }
    // The memo: a walk that has only gone up and comes to a mark finds a
    // feed there.
    bool UpFound(int32_t i) {
        if (!m_memo || !m_upward)
            return false;
        const auto k = static_cast<size_t>(i);
        if (m_upHeld && (*m_upHeld)[k])
            return true;
        if (m_upFed[k] != m_stamp)
            return false;
        m_outside = true;
        return true;
    }
    // The consuming neighbour search: the element leaves the list, and the
    // first neighbour still in it leaves with it.
    int32_t Take(int32_t from, int32_t d) {
        if (d != kUp)
            m_upward = false;
        m_used[static_cast<size_t>(from)] = m_walk;
        for (int32_t c : m_sk.m_next[d][static_cast<size_t>(from)]) {
            const auto k = static_cast<size_t>(c);
            if (m_watched && !(*m_watched)[k])
                m_outside = true;
            if (m_in.Has(k) && m_used[k] != m_walk) {
                m_used[k] = m_walk;
                return c;
            }
        }
        return -1;
    }
    // The search at a zero conductor for a feed above any of its branches.
    bool Search(int32_t j) {
        if (UpFound(j))
            return true;
        const bool before = m_outside;
        m_outside = false;
        const bool found = SearchBranches(j);
        if (found && m_memo && m_upward) {
            m_upFed[static_cast<size_t>(j)] = m_stamp;
            if (m_upHeld && !m_outside)
                (*m_upHeld)[static_cast<size_t>(j)] = 1;
        }
        m_outside = m_outside || before;
        return found;
    }
    bool SearchBranches(int32_t j) {
        for (int32_t x = Take(j, kUp); x >= 0; x = Take(j, kUp)) {
            for (int32_t c = x; c >= 0; c = Take(c, kUp)) {
                if (Feeds(c))
                    return true;
                if (IsJunction(c)) {
                    if (Search(c))
                        return true;
                    break;
                }
            }
        }
        for (int32_t x = Take(j, kDown); x >= 0; x = Take(j, kDown)) {
            if (m_sk.m_kinds[static_cast<size_t>(x)] == kKindMotor)
                continue; // a motor hanging below feeds nothing
            for (int32_t c = x; c >= 0; c = Take(c, kDown)) {
                if (IsBelowEnd(c))
                    break;
                if (IsJunction(c)) {
                    if (Search(c))
                        return true;
                    break;
                }
            }
        }
        for (int32_t d : {kLeft, kRight}) {
            for (int32_t c = Take(j, d); c >= 0; c = Take(c, d)) {
                if (IsJunction(c)) {
                    if (Search(c))
                        return true;
                    break;
                }
            }
        }
        return false;
    }
    // The element's own walk one way; going up, the elements it passed
    // (those after which it would have gone on the same way) are kept in
    // the chain.
    bool WalksOn(int32_t x, int32_t d) {
        m_chain.clear();
        for (int32_t c = Take(x, d); c >= 0; c = Take(c, d)) {
            if (d == kUp && (Feeds(c) || UpFound(c)))
                return true;
            if (IsJunction(c))
                return Search(c);
            if (d == kUp && m_sk.IsKindOf(c, {kKindSource, kKindGenerator}))
                return false;
            if (d == kDown && IsBelowEnd(c))
                return false;
            if (d == kUp)
                m_chain.push_back(c);
        }
        return false;
    }

    const CCalcSkeleton& m_sk;
    const Members& m_in;
    const bool m_loop;
    std::vector<uint32_t>& m_used;
    std::vector<uint32_t>& m_upFed;
    std::vector<int32_t>& m_chain;
    const uint32_t m_stamp;
    const bool m_memo;
    std::vector<uint8_t>* const m_upHeld;
    const std::vector<uint8_t>* const m_watched;
    uint32_t m_walk = 0;
    bool m_upward = true;   // the walk has only gone up so far
    bool m_outside = false; // the walk looked at an element outside the base
};

void CCalcSkeleton::FedWalks(const Members& in, bool loop, const std::vector<int32_t>& walkers,
                             std::vector<uint8_t>& fedOut, const std::vector<uint8_t>* base,
                             std::vector<uint8_t>* touched, const std::vector<uint8_t>* held,
                             std::vector<uint8_t>* upHeld) const {
    FeedWalker walker(*this, in, loop, base, held, upHeld);
    fedOut.assign(walkers.size(), 0);
    if (touched)
        touched->assign(walkers.size(), 0);
    for (size_t w = 0; w < walkers.size(); ++w) {
        bool outside = false;
        fedOut[w] = walker.Walk(walkers[w], outside) ? 1 : 0;
        if (touched)
            (*touched)[w] = outside ? 1 : 0;
    }
}

bool CCalcSkeleton::FedFromBase(const Members& in, bool loop, std::vector<int32_t>& keep) const {
    std::vector<int32_t>& others = m_scratch.fedOthers;
    const int variant = BaseWithin(*in.ids, others);
    if (variant < 0)
        return false;
    FedWithBase(in, loop, static_cast<size_t>(variant), others, keep);
    return true;
}

void CCalcSkeleton::FedWithBase(const Members& in, bool loop, size_t variant,
                                const std::vector<int32_t>& others,
                                std::vector<int32_t>& keep) const {
    // Each member's walks use up only what they pass themselves, so a
    // member's answer does not depend on the others' walks. A walk over the
    // base alone that never looked at an element outside it does the same
    // among any members that hold the base: its answer is kept, once by
    // needs and kind of feed, and only the other walks are done for each
    // list.
    Scratch& s = m_scratch;
    const std::vector<int32_t>& base = m_deadEndsBaseIds[variant];
    FedBase& fb = m_fedBase[variant][loop ? 1 : 0];
    if (!fb.built) {
        std::vector<uint32_t> mark(m_elements.size(), 0);
        for (int32_t x : base)
            mark[static_cast<size_t>(x)] = 1;
        FedWalks(Members{&mark, 1, &base}, loop, base, fb.fed, &m_deadEndsBase[variant],
                 &fb.touched);
        fb.touchedIds.clear();
        fb.fedIds.clear();
        for (size_t p = 0; p < base.size(); ++p) {
            if (fb.touched[p])
                fb.touchedIds.push_back(base[p]);
            else if (fb.fed[p])
                fb.fedIds.push_back(base[p]);
        }
        fb.built = true;
    }
    // The walks to do: the others' and the base's that looked outside, in
    // list order.
    std::vector<int32_t>& walkers = s.fedWalkers;
    MergeInto(others, fb.touchedIds, walkers);
    std::vector<uint8_t>& fed = s.fedByWalk;
    const std::vector<uint8_t>& held = m_deadEndsBase[variant];
    if (fb.upHeld.size() != held.size())
        fb.upHeld.assign(held.size(), 0);
    FedWalks(in, loop, walkers, fed, nullptr, nullptr, &held, &fb.upHeld);
    // Those fed, among the base's kept answers.
    // Written in place: the room only grows, and only its first nFed count.
    std::vector<int32_t>& fedWalkers = s.fedFound;
    if (fedWalkers.size() < walkers.size())
        fedWalkers.resize(walkers.size());
    size_t nFed = 0;
    for (size_t w = 0; w < walkers.size(); ++w) {
        fedWalkers[nFed] = walkers[w];
        nFed += fed[w] ? 1 : 0;
    }
    MergeIds(fb.fedIds.data(), fb.fedIds.size(), fedWalkers.data(), nFed, keep);
}

int CCalcSkeleton::BaseWithin(const std::vector<int32_t>& ids, std::vector<int32_t>& others) const {
    const size_t n = m_elements.size();
    for (int variant = 0; variant < 3; ++variant) {
        const std::vector<int32_t>& base = m_deadEndsBaseIds[variant];
        if (m_deadEndsBase[variant].size() != n || base.empty() || 2 * base.size() < ids.size())
            continue;
        // The members beyond the base, when the base is all among them.
        others.resize(ids.size());
        size_t nOthers = 0;
        size_t b = 0;
        for (int32_t x : ids) {
            if (b < base.size() && base[b] == x)
                ++b;
            else if (b < base.size() && base[b] < x)
                break;
            else
                others[nOthers++] = x;
        }
        others.resize(nOthers);
        if (b == base.size())
            return variant;
    }
    return -1;
}

bool CCalcSkeleton::DoPruneReach(CObjElementList& list, CObjElement* fault, bool loop) const {
    const int32_t f = IndexOf(fault);
    if (m_slots.empty() || f < 0)
        return false;
    Scratch& s = m_scratch;
    const size_t n = m_elements.size();
    s.SizeFor(n);
    const uint32_t stamp = s.Next();
    if (!MembersOf(list, stamp, s.members))
        return false;
    Reaching(Members{&s.in, stamp, &s.members}, f, s.connected);
    for (int32_t x : s.connected)
        s.reached[static_cast<size_t>(x)] = stamp;
    const Members connected{&s.reached, stamp, &s.connected};
    if (!FedFromBase(connected, loop, s.fedIds))
        Fed(connected, loop, s.fedIds);
    Fill(list, s.fedIds);
    return true;
}

bool CCalcSkeleton::DoPruneAllOfAll(CObjElementList& list, CObjElement* fault, bool loop,
                                    int32_t keepMotorEffects) const {
    const int32_t f = IndexOf(fault);
    if (m_slots.empty() || !m_bPathForm || f < 0 || fault->IsOff() != 0)
        return false;
    const size_t variant = VariantOf(loop, keepMotorEffects);
    EnsureDeadEndsBase(variant);
    const std::vector<int32_t>& base = m_deadEndsBaseIds[variant];
    Scratch& s = m_scratch;
    std::vector<int32_t>& survivors = s.survivors;
    if (m_deadEndsBase[variant][static_cast<size_t>(f)])
        survivors.clear();
    else
        RegionSurvivors(variant, f, survivors);
    // The reach pass starts from the base where it is the greater part.
    if (base.empty() || survivors.size() > base.size())
        return false;
    const size_t n = m_elements.size();
    s.SizeFor(n);
    const uint32_t stamp = s.Next();
    // The base is marked once, for every fault.
    auto baseMarks = [&](std::vector<uint32_t>& marks) -> std::vector<uint32_t>& {
        if (marks.size() != n) {
            marks.assign(n, 0);
            for (int32_t x : base)
                marks[static_cast<size_t>(x)] = Scratch::kAlways;
        }
        return marks;
    };
    std::vector<uint32_t>& in = baseMarks(s.baseIn[variant]);
    for (int32_t x : survivors)
        in[static_cast<size_t>(x)] = stamp;
    const std::vector<int32_t>* baseKept = nullptr;
    std::vector<int32_t>& othersKept = s.othersKept;
    ReachFromBase(Members{&in, stamp, nullptr}, f, variant, survivors, baseKept, othersKept);
    const bool wholeBase = baseKept->size() == base.size();
    std::vector<uint32_t>& reached = wholeBase ? baseMarks(s.baseReached[variant]) : s.reached;
    if (!wholeBase) {
        for (int32_t x : *baseKept)
            reached[static_cast<size_t>(x)] = stamp;
    }
    for (int32_t x : othersKept)
        reached[static_cast<size_t>(x)] = stamp;
    Members connected{&reached, stamp, nullptr};
    if (wholeBase && othersKept.size() <= base.size()) {
        FedWithBase(connected, loop, variant, othersKept, s.fedIds);
    } else {
        MergeInto(*baseKept, othersKept, s.connected);
        connected.ids = &s.connected;
        if (!FedFromBase(connected, loop, s.fedIds))
            Fed(connected, loop, s.fedIds);
    }
    Fill(list, s.fedIds);
    return true;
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
