/*
 * Keeps an ordered list of element pointers and answers neighbour searches and walks over the
 * drawn skeleton. When a CCalcSkeleton is attached, m_ids holds each element's skeleton index in
 * list order, m_in flags every index the list holds, and m_bInOrder tells whether the indexes
 * strictly rise. In that order a removal only unmarks the index (MarkGone) and counts it in
 * m_nGone, and the element vector may be owed and built from the indexes later. Without a
 * skeleton, neighbours are found from symbol rectangles and terminals. The walks and CollectRun
 * take out what they visit, so a walk that must leave the list whole runs on a copy, while the
 * Collect methods detach the skeleton and append to the plain element vector.
 */
#include "CObjElementList.h"

#include "CCalcSkeleton.h"
#include "CCalcTerms.h"

#include "CObjElement.h"
#include "CObjGroup.h"
#include "CObjGroupList.h"

#include "app/elements/frame/CEleFrame.h"
#include "app/protection/CObjGraph.h"

#include <algorithm>
#include <functional>
#include <initializer_list>

namespace {

// Each direction is a single bit, so CollectRun can receive several in one mask and takes the
// first one set in the order up, down, left, right.
constexpr int32_t kUp = 16;
constexpr int32_t kRight = 32;
constexpr int32_t kDown = 64;
constexpr int32_t kLeft = 128;

bool KindIn(const CObjElement* e, std::initializer_list<int32_t> kinds) {
    int32_t kind = e->GetKind();
    return std::find(kinds.begin(), kinds.end(), kind) != kinds.end();
}

fw::CRect RectOf(const CObjElement* e) {
    fw::CRect r;
    e->GetSymbolRect(&r);
    return r;
}

// Vertical alignment of two elements one above the other: a zero conductor
// is a horizontal bar, so anything whose left edge lies over its span hangs
// on it; other elements must share the left edge.
bool Aligned(const CObjElement* e, const fw::CRect& re, const CObjElement* c, const fw::CRect& rc) {
    // When e is the kind-8 bar, c hangs on it if c's left edge lies within the bar's span: a bar
    // from left 100 to right 300 takes an element whose left is 140 but not one whose left is 320.
    if (e->GetKind() == 8)
        return rc.left >= re.left && rc.left <= re.right;
    if (c->GetKind() == 8)
        return re.left >= rc.left && re.left <= rc.right;
    return rc.left == re.left;
}

// Grows a run's rectangle by an element in the walk's direction.
void GrowRun(fw::CRect& run, const fw::CRect& r, int32_t direction) {
    // An all-zero rectangle counts as an empty run, which the first element sets. After that each
    // element adds its own height or width plus one, since edges are inclusive: a run with top 200
    // grown upward by an element from 160 to 199 gets top 160. Any other direction value leaves
    // the run as it is.
    if (run.left == 0 && run.top == 0 && run.right == 0 && run.bottom == 0) {
        run = r;
        return;
    }
    switch (direction) {
    case kUp:
        run.top -= r.bottom - r.top + 1;
        break;
    case kDown:
        run.bottom += r.bottom - r.top + 1;
        break;
    case kLeft:
        run.left -= r.right - r.left + 1;
        break;
    case kRight:
        run.right += r.right - r.left + 1;
        break;
    default:
        break;
    }
}

} // namespace

// Gives each element its skeleton index and flags it in m_in, which has one flag per skeleton
// element. One element the skeleton does not know leaves the list detached, so every search falls
// back to rectangles. The list counts as in order only when the indexes strictly rise:
// adjacent_find with greater_equal stops at the first pair that does not, so 3, 7, 9 is in order
// while 3, 7, 7, with a duplicate, is not.
void CObjElementList::AttachSkeleton(const CCalcSkeleton* skeleton) {
    // Detaching first settles any gone or owed elements of a previous skeleton before the indexes
    // are rebuilt.
    DetachSkeleton();
    if (!skeleton)
        return;
    m_ids.reserve(m_elements.size());
    m_in.assign(skeleton->GetCount(), 0);
    for (CObjElement* e : m_elements) {
        const int32_t id = skeleton->IndexOf(e);
        if (id < 0) {
            DetachSkeleton();
            return;
        }
        m_ids.push_back(id);
        m_in[static_cast<size_t>(id)] = 1;
    }
    m_pSkeleton = skeleton;
    m_bInOrder = std::adjacent_find(m_ids.begin(), m_ids.end(), std::greater_equal<int32_t>()) ==
                 m_ids.end();
}

// Takes the list straight from skeleton indexes, which must each be below the skeleton's count
// because they index m_in unchecked. In skeleton order the element vector is left owed and only
// the indexes and flags are set; out of order it is built at once, because removals in an
// out-of-order list erase from m_elements by position.
void CObjElementList::AssignFromSkeleton(const CCalcSkeleton* skeleton,
                                         const std::vector<int32_t>& ids) {
    m_nGone = 0;
    m_ids = ids;
    m_in.assign(skeleton->GetCount(), 0);
    // Four at a time: a pruned list holds a few hundred.
    uint8_t* in = m_in.data();
    const int32_t* id = ids.data();
    const size_t count = ids.size();
    size_t k = 0;
    for (; k + 4 <= count; k += 4) {
        in[static_cast<size_t>(id[k])] = 1;
        in[static_cast<size_t>(id[k + 1])] = 1;
        in[static_cast<size_t>(id[k + 2])] = 1;
        in[static_cast<size_t>(id[k + 3])] = 1;
    }
    for (; k < count; ++k)
        in[static_cast<size_t>(id[k])] = 1;
    // Apart from the stores, and without a branch: several pairs at a time.
    int32_t falls = 0;
    // falls turns -1 at the first index that is not above the one before: for 2, 5, 4 the pair 5,
    // 4 sets it, and the list is out of order.
    for (k = 1; k < count; ++k)
        falls |= id[k] <= id[k - 1] ? -1 : 0;
    m_pSkeleton = skeleton;
    m_bInOrder = falls == 0;
    m_elements.clear();
    m_bElementsOwed = true;
    if (!m_bInOrder)
        GiveElements();
}

// Fills m_elements in the order of m_ids from the skeleton's elements, one for one, and clears the
// owed flag; it reads no flag of m_in, so every index in m_ids gets its element.
void CObjElementList::GiveElements() const {
    m_elements.resize(m_ids.size());
    CObjElement** elements = m_elements.data();
    for (size_t k = 0; k < m_ids.size(); ++k)
        elements[k] = m_pSkeleton->ElementAt(m_ids[k]);
    m_bElementsOwed = false;
}

// Turns the list into a plain element vector: an owed vector is built from the indexes still
// flagged in m_in, and a built one has its gone elements squeezed out. Then the skeleton, the
// indexes and the flags are dropped and the list counts as not in order.
void CObjElementList::DetachSkeleton() {
    if (m_bElementsOwed) {
        // What is left, from the indexes: each gone was counted once.
        m_elements.clear();
        // Reserves only when the difference is positive, so the subtraction cannot go below zero.
        if (m_ids.size() > m_nGone)
            m_elements.reserve(m_ids.size() - m_nGone);
        for (int32_t id : m_ids) {
            if (m_in[static_cast<size_t>(id)])
                m_elements.push_back(m_pSkeleton->ElementAt(id));
        }
        m_bElementsOwed = false;
        m_nGone = 0;
    } else if (m_nGone > 0) {
        // The elements gone are taken out of the elements only: the
        // indexes go with the skeleton.
        size_t kept = 0;
        // The compaction keeps m_elements and m_ids paired by position: element k stays when index
        // m_ids[k] is still flagged.
        for (size_t k = 0; k < m_elements.size(); ++k) {
            if (m_in[static_cast<size_t>(m_ids[k])])
                m_elements[kept++] = m_elements[k];
        }
        m_elements.resize(kept);
        m_nGone = 0;
    }
    m_pSkeleton = nullptr;
    m_ids.clear();
    m_in.clear();
    m_bInOrder = false;
}

// Emptying the vector and zeroing the owed flag and the gone count first means DetachSkeleton
// takes neither rebuilding branch and only drops the skeleton state.
void CObjElementList::DetachSkeletonAndClear() {
    // Nothing left to work out: the detaching is all that remains.
    m_elements.clear();
    m_bElementsOwed = false;
    m_nGone = 0;
    DetachSkeleton();
}

// Squeezes the gone indexes out of m_ids, and out of m_elements too when that vector is built,
// keeping both paired by position; the skeleton stays attached.
void CObjElementList::TakeOutGone() const {
    // Only a list in the skeleton's order has elements gone, each unmarked
    // in m_in and nothing else: in that order no element is there twice.
    size_t kept = 0;
    if (m_bElementsOwed) {
        for (size_t k = 0; k < m_ids.size(); ++k) {
            if (m_in[static_cast<size_t>(m_ids[k])])
                m_ids[kept++] = m_ids[k];
        }
    } else {
        for (size_t k = 0; k < m_elements.size(); ++k) {
            if (!m_in[static_cast<size_t>(m_ids[k])])
                continue;
            m_elements[kept] = m_elements[k];
            m_ids[kept] = m_ids[k];
            ++kept;
        }
        m_elements.resize(kept);
    }
    m_ids.resize(kept);
    m_nGone = 0;
}

// Removes index id lazily: its flag is cleared and counted in m_nGone, while m_ids and m_elements
// keep the entry until TakeOutGone or DetachSkeleton. When a trail vector is set, each such index
// is appended to it. It is for lists in skeleton order, where an index appears once.
void CObjElementList::MarkGone(int32_t id) {
    m_in[static_cast<size_t>(id)] = 0;
    ++m_nGone;
    if (m_trail.to)
        m_trail.to->push_back(id);
}

// With a skeleton, the list stays in order only while each new index is above the last: indexes 2,
// 5 followed by 4, or by a second 5, make it out of order. An element the skeleton does not know
// detaches the list before it is appended.
void CObjElementList::AddTail(CObjElement* element) {
    Live();
    if (m_pSkeleton) {
        const int32_t id = m_pSkeleton->IndexOf(element);
        if (id < 0) {
            DetachSkeleton();
        } else {
            m_bInOrder = m_bInOrder && (m_ids.empty() || id > m_ids.back());
            m_ids.push_back(id);
            m_in[static_cast<size_t>(id)] = 1;
        }
    }
    m_elements.push_back(element);
}

// The same at the front: the list stays in order only when the new index is below the first one.
// Inserting at the front moves every entry.
void CObjElementList::AddHead(CObjElement* element) {
    Live();
    if (m_pSkeleton) {
        const int32_t id = m_pSkeleton->IndexOf(element);
        if (id < 0) {
            DetachSkeleton();
        } else {
            m_bInOrder = m_bInOrder && (m_ids.empty() || id < m_ids.front());
            m_ids.insert(m_ids.begin(), id);
            m_in[static_cast<size_t>(id)] = 1;
        }
    }
    m_elements.insert(m_elements.begin(), element);
}

// Clears only the flags of the indexes the list holds, so m_in keeps its size and the skeleton
// stays attached for later additions.
void CObjElementList::RemoveAll() {
    m_elements.clear();
    m_bElementsOwed = false;
    m_nGone = 0;
    for (int32_t id : m_ids)
        m_in[static_cast<size_t>(id)] = 0;
    m_ids.clear();
}

// Each element goes through the single AddTail, so indexes, flags and order are kept as for one
// addition.
void CObjElementList::AddTail(const CObjElementList& other) {
    for (CObjElement* e : other.Live())
        AddTail(e);
}

bool CObjElementList::Contains(const CObjElement* element) const {
    const std::vector<CObjElement*>& live = Live();
    return std::find(live.begin(), live.end(), element) != live.end();
}

// In skeleton order, an element the skeleton knows is answered by its flag in constant time;
// otherwise Contains searches the live elements.
bool CObjElementList::Holds(const CObjElement* element) const {
    // In the skeleton's order no element is there twice: m_in answers.
    if (m_pSkeleton && m_bInOrder) {
        const int32_t id = m_pSkeleton->IndexOf(element);
        if (id >= 0)
            return m_in[static_cast<size_t>(id)] != 0;
    }
    return Contains(element);
}

// Returns false when the element is not in the list. In skeleton order the element is only marked
// gone. Otherwise its first occurrence is erased from m_elements and, with a skeleton, the index
// at the same position is erased from m_ids and its flag cleared.
bool CObjElementList::Remove(const CObjElement* element) {
    if (m_pSkeleton) {
        // An element of the skeleton that is not in the list needs no search.
        const int32_t id = m_pSkeleton->IndexOf(element);
        if (id >= 0 && !m_in[static_cast<size_t>(id)])
            return false;
        if (id >= 0 && m_bInOrder) {
            MarkGone(id);
            return true;
        }
    }
    Live();
    auto it = std::find(m_elements.begin(), m_elements.end(), element);
    if (it == m_elements.end())
        return false;
    if (m_pSkeleton) {
        const size_t k = static_cast<size_t>(it - m_elements.begin());
        m_in[static_cast<size_t>(m_ids[k])] = 0;
        m_ids.erase(m_ids.begin() + static_cast<std::ptrdiff_t>(k));
    }
    m_elements.erase(it);
    return true;
}

// Detaching first makes m_elements hold the list's elements with the gone ones taken out; those
// are deleted, and the list is left empty and detached.
void CObjElementList::DoDeleteElements() {
    DetachSkeleton();
    for (CObjElement* e : m_elements)
        delete e;
    m_elements.clear();
}

// A new element belongs to no skeleton, so the list is detached before a kind-0 element is
// appended.
CObjElement* CObjElementList::AddNewElement() {
    DetachSkeleton();
    auto* e = new CObjElement();
    m_elements.push_back(e);
    return e;
}

// Returns the skeleton index of the first neighbour of id in the direction that the list holds, or
// -1. With several present and the list out of order, the first is the one earliest in list order.
// It is found by scanning m_ids with binary_search, which needs the neighbour vector sorted
// ascending: for neighbours 4 and 9 and list indexes 9, 2, 4 the answer is 9, where a list in
// order would give 4. A skeleton must be attached.
int32_t CObjElementList::NextInList(int32_t id, int32_t direction) const {
    const std::vector<int32_t>* next = m_pSkeleton->Neighbours(id, direction);
    if (!next)
        return -1;
    auto in = [this](int32_t c) { return m_in[static_cast<size_t>(c)] != 0; };
    const auto first = std::find_if(next->begin(), next->end(), in);
    if (first == next->end())
        return -1;
    // In the skeleton's order the first in the list is the first of the
    // neighbours still in it; out of it, so is the only one.
    if (m_bInOrder || std::none_of(first + 1, next->end(), in))
        return *first;
    size_t k = 0;
    while (k < m_ids.size() && !std::binary_search(next->begin(), next->end(), m_ids[k]))
        ++k;
    return m_ids[k];
}

// Index id must belong to the attached skeleton. In order it is marked gone; otherwise the entry
// is erased from m_ids and m_elements at the same position.
bool CObjElementList::RemoveIndex(int32_t id) {
    if (!m_in[static_cast<size_t>(id)])
        return false;
    if (m_bInOrder) {
        MarkGone(id);
        return true;
    }
    Live();
    const auto it = std::find(m_ids.begin(), m_ids.end(), id);
    if (it == m_ids.end())
        return false;
    const auto k = it - m_ids.begin();
    m_in[static_cast<size_t>(id)] = 0;
    m_ids.erase(it);
    m_elements.erase(m_elements.begin() + k);
    return true;
}

// Lets a caller step through one element's neighbours over several calls: scan.id -2 means not yet
// looked up, scan.from is the position in the neighbour vector the search starts at, and
// scan.found gets the index returned. scan.from stays on the neighbour found, so the next call
// returns it again unless it was taken out or scan.from was advanced. Without a skeleton, out of
// order, or for an unknown element, FindNeighbour answers and found stays -1.
CObjElement* CObjElementList::FindNeighbourAgain(CObjElement* e, int32_t direction,
                                                 NeighbourScan& scan) {
    scan.found = -1;
    if (!e || !m_pSkeleton || !m_bInOrder)
        return FindNeighbour(e, direction, 0);
    if (scan.id == -2)
        scan.id = m_pSkeleton->IndexOf(e);
    if (scan.id < 0)
        return FindNeighbour(e, direction, 0);
    const std::vector<int32_t>* next = m_pSkeleton->Neighbours(scan.id, direction);
    if (!next)
        return nullptr;
    while (scan.from < next->size() && !m_in[static_cast<size_t>((*next)[scan.from])])
        ++scan.from;
    if (scan.from == next->size())
        return nullptr;
    scan.found = (*next)[scan.from];
    return m_pSkeleton->ElementAt(scan.found);
}

// Returns the neighbour in the direction that comes first in the list. With consume 1 the element
// itself is removed first and the neighbour found is removed too, which is how the walks take out
// what they pass. By index, a list in skeleton order only marks that neighbour gone. An element
// the skeleton does not know detaches the list, and the search goes by rectangles.
CObjElement* CObjElementList::FindNeighbour(CObjElement* e, int32_t direction, int32_t consume) {
    if (!e)
        return nullptr;
    if (consume == 1)
        Remove(e);
    if (m_pSkeleton) {
        // The first element of the list among the element's neighbours.
        const int32_t id = m_pSkeleton->IndexOf(e);
        if (id >= 0 && consume != 1) {
            const int32_t found = NextInList(id, direction);
            return found >= 0 ? m_pSkeleton->ElementAt(found) : nullptr;
        }
        if (id >= 0) {
            const std::vector<int32_t>* next = m_pSkeleton->Neighbours(id, direction);
            if (!next || next->empty())
                return nullptr;
            // Most elements have one neighbour a side, and a bus's many
            // are mostly gone: where the list holds one of them only, it
            // is the first; where several, the first in the list.
            int32_t only = -1;
            int present = 0;
            for (int32_t c : *next) {
                if (m_in[static_cast<size_t>(c)]) {
                    only = c;
                    ++present;
                }
            }
            if (present == 0)
                return nullptr;
            size_t k = 0;
            if (m_bInOrder) {
                // In the skeleton's order the first in the list is the
                // first of the neighbours still in it.
                if (present > 1) {
                    for (int32_t c : *next) {
                        if (m_in[static_cast<size_t>(c)]) {
                            only = c;
                            break;
                        }
                    }
                }
                if (consume != 1)
                    return m_pSkeleton->ElementAt(only);
                MarkGone(only);
                return m_pSkeleton->ElementAt(only);
            }
            // Out of order with one present, the index is looked up in m_ids so that it can be
            // erased at its position.
            if (present == 1) {
                if (consume != 1)
                    return m_pSkeleton->ElementAt(only);
                k = static_cast<size_t>(std::find(m_ids.begin(), m_ids.end(), only) -
                                        m_ids.begin());
            } else {
                // With several present, the first list entry that is among the neighbours wins,
                // which binary_search finds only in a neighbour vector sorted ascending.
                while (k < m_ids.size() &&
                       !std::binary_search(next->begin(), next->end(), m_ids[k]))
                    ++k;
            }
            CObjElement* found = m_elements[k];
            if (consume == 1) {
                m_in[static_cast<size_t>(m_ids[k])] = 0;
                m_elements.erase(m_elements.begin() + static_cast<std::ptrdiff_t>(k));
                m_ids.erase(m_ids.begin() + static_cast<std::ptrdiff_t>(k));
            }
            return found;
        }
        DetachSkeleton();
    }
    // Without a skeleton the element needs a terminal on the side searched, and any direction
    // other than the four single bits finds nothing.
    const fw::CRect re = RectOf(e);
    switch (direction) {
    case kUp:
        if (!e->HasUpperTerminal())
            return nullptr;
        break;
    case kDown:
        if (!e->HasLowerTerminal())
            return nullptr;
        break;
    case kRight:
    case kLeft:
        if (!e->HasSideTerminal())
            return nullptr;
        break;
    default:
        return nullptr;
    }
    // The first element in list order whose rectangle abuts wins. Upward, the candidate needs a
    // lower terminal, a bottom one above the element's top and aligned columns: a candidate with
    // bottom 199 meets an element with top 200. Sideways the tops must be equal and the edges one
    // apart.
    for (auto it = m_elements.begin(); it != m_elements.end(); ++it) {
        CObjElement* c = *it;
        if (c == e)
            continue;
        fw::CRect rc = RectOf(c);
        bool match = false;
        switch (direction) {
        case kUp:
            match = c->HasLowerTerminal() && rc.bottom + 1 == re.top && Aligned(e, re, c, rc);
            break;
        case kDown:
            match = c->HasUpperTerminal() && rc.top == re.bottom + 1 && Aligned(e, re, c, rc);
            break;
        case kRight:
            match = c->HasSideTerminal() && rc.top == re.top && rc.left == re.right + 1;
            break;
        case kLeft:
            match = c->HasSideTerminal() && rc.top == re.top && rc.right + 1 == re.left;
            break;
        default:
            break;
        }
        if (match) {
            if (consume == 1)
                m_elements.erase(it);
            return c;
        }
    }
    return nullptr;
}

// Appends every leaf group's element whose rectangle touches the group's: side by side with edges
// one apart and rows overlapping, or above or below with columns overlapping. A group with left
// 100 touches an element with right 99. Groups with children are not tested themselves but
// searched through their children, and the count includes what the children add. A null group adds
// nothing.
int CObjElementList::CollectTouching(const CObjGroupList& groups, const CObjGroup* group) {
    DetachSkeleton();
    if (!group)
        return 0;
    const fw::CRect g = group->GetRect();
    int count = 0;
    for (const auto& owned : groups) {
        const CObjGroup* node = owned.get();
        if (node == group)
            continue;
        if (!node->GetChildren().IsEmpty()) {
            count += CollectTouching(node->GetChildren(), group);
            continue;
        }
        CObjElement* e = node->GetElement();
        if (!e)
            continue;
        fw::CRect r = RectOf(e);
        bool sideBySide = (g.left == r.right + 1 || g.right == r.left - 1) && g.top <= r.bottom &&
                          r.top <= g.bottom;
        bool aboveBelow = (g.top == r.bottom + 1 || g.bottom == r.top - 1) && g.left <= r.right &&
                          r.left <= g.right;
        if (sideBySide || aboveBelow) {
            m_elements.push_back(e);
            ++count;
        }
    }
    return count;
}

// With inOrder 1, collects the elements of the kind numbered 1, 2, 3 and so on, stopping at the
// first number no element has: numbers 1, 2 and 4 give two elements, and selectedOnly is not
// applied. Otherwise it takes every element of the kind in list order, only those with selection 1
// when selectedOnly is 1.
int CObjElementList::CollectByKind(const CObjElementList& list, int32_t kind, int32_t inOrder,
                                   int32_t selectedOnly) {
    DetachSkeleton();
    int count = 0;
    if (inOrder == 1) {
        // Numbering order: 1, 2, 3 ... up to the first number nobody has.
        for (uint32_t number = 1;; ++number) {
            CObjElement* found = nullptr;
            for (CObjElement* e : list) {
                if (e->GetKind() == kind && static_cast<uint32_t>(e->GetNumber()) == number) {
                    found = e;
                    break;
                }
            }
            if (!found)
                break;
            m_elements.push_back(found);
            ++count;
        }
        return count;
    }
    for (CObjElement* e : list) {
        if (e->GetKind() != kind)
            continue;
        if (selectedOnly == 1 && e->GetSelect() != 1)
            continue;
        m_elements.push_back(e);
        ++count;
    }
    return count;
}

// Elements of kinds 6, 7 and 14 go to the front, each before the ones already there, and other
// elements with a positive calculation-point value go to the back: from A (a calculation point), B
// (kind 6) and C (kind 7) the result is C, B, A. Kinds 6, 7 and 14 are taken whatever their
// calculation-point value.
int CObjElementList::CollectCalcOrder(const CObjElementList& list) {
    DetachSkeleton();
    int count = 0;
    for (CObjElement* e : list) {
        if (KindIn(e, {6, 7, 14})) {
            m_elements.insert(m_elements.begin(), e);
            ++count;
        } else if (e->IsCalcPoint() > 0) {
            m_elements.push_back(e);
            ++count;
        }
    }
    return count;
}

// Any nonzero calculation-point value counts here, negatives included, unlike the positive test of
// CollectCalcOrder.
int CObjElementList::CollectCalcPoints(const CObjElementList& list) {
    DetachSkeleton();
    int count = 0;
    for (CObjElement* e : list) {
        if (e->IsCalcPoint() != 0) {
            m_elements.push_back(e);
            ++count;
        }
    }
    return count;
}

// kind 0 takes every kind; selection is read through IsSelected(0).
int CObjElementList::CollectCalcPointsByKind(const CObjElementList& list, int32_t kind,
                                             int32_t selectedOnly) {
    DetachSkeleton();
    int count = 0;
    for (CObjElement* e : list) {
        if (e->IsCalcPoint() == 0)
            continue;
        if (kind != 0 && e->GetKind() != kind)
            continue;
        if (selectedOnly == 1 && e->IsSelected(0) != 1)
            continue;
        m_elements.push_back(e);
        ++count;
    }
    return count;
}

// Walks the groups depth first, a group's element before its children's. selectedOnly filters only
// each group's own element, so the children of an unselected group are still visited. With copies
// 1, each element is a new copy made by assignment and held only by this list. count accumulates
// across the recursion.
void CObjElementList::CollectGroups(const CObjGroupList& groups, int32_t selectedOnly,
                                    int32_t copies, int* count) {
    for (const auto& owned : groups) {
        const CObjGroup* g = owned.get();
        if (selectedOnly == 1 && g->GetSelected() != 1)
            continue;
        if (CObjElement* e = g->GetElement()) {
            if (copies == 1) {
                auto* copy = new CObjElement();
                *copy = *e;
                m_elements.push_back(copy);
            } else {
                m_elements.push_back(e);
            }
            ++*count;
        }
        CollectGroups(g->GetChildren(), selectedOnly, copies, count);
    }
}

int CObjElementList::CollectFromGroups(const CObjGroupList& groups, int32_t selectedOnly,
                                       int32_t copies) {
    DetachSkeleton();
    int count = 0;
    CollectGroups(groups, selectedOnly, copies, &count);
    return count;
}

// Takes the elements that have a curve on the graph; with no graph none is taken. With
// selectedCurveOnly 1, one of the curve's selections, code 0 or 1, must be 1. Children are visited
// whatever their parent's result.
void CObjElementList::CollectGroupsFiltered(const CObjGroupList& groups, const CObjGraph* graph,
                                            int32_t selectedCurveOnly, int32_t copies, int* count) {
    for (const auto& owned : groups) {
        const CObjGroup* g = owned.get();
        if (CObjElement* e = g->GetElement()) {
            bool take = graph && e->IsOnGraph(graph->m_nGraphNo) != 0;
            if (take && selectedCurveOnly == 1)
                take = e->IsSelectedCurve(graph, 0) == 1 || e->IsSelectedCurve(graph, 1) == 1;
            if (take) {
                if (copies == 1) {
                    auto* copy = new CObjElement();
                    *copy = *e;
                    m_elements.push_back(copy);
                } else {
                    m_elements.push_back(e);
                }
                ++*count;
            }
        }
        CollectGroupsFiltered(g->GetChildren(), graph, selectedCurveOnly, copies, count);
    }
}

int CObjElementList::CollectFromGroupsFiltered(const CObjGroupList& groups, const CObjGraph* graph,
                                               int32_t selectedCurveOnly, int32_t copies) {
    DetachSkeleton();
    int count = 0;
    CollectGroupsFiltered(groups, graph, selectedCurveOnly, copies, &count);
    return count;
}

// --- walks ---------------------------------------------------------------------

bool CObjElementList::JunctionBranch(CObjElement* junction, CObjElement* target, bool sameLevel) {
    bool hadUpper = false;
    while (CObjElement* x = FindNeighbour(junction, kUp, 1)) {
        hadUpper = true;
        for (CObjElement* c = x; c; c = FindNeighbour(c, kUp, 1)) {
            if (c == target)
                return true;
            if (KindIn(c, {1, 2, 3, 4, 6, 8, 11}) || (sameLevel && KindIn(c, {5, 16})))
                break;
        }
    }
    if (hadUpper)
        return false;
    // A junction with nothing above is fed from below.
    while (CObjElement* x = FindNeighbour(junction, kDown, 1)) {
        for (CObjElement* c = x; c; c = FindNeighbour(c, kDown, 1)) {
            if (c == target)
                return true;
            if (KindIn(c, {1, 2, 3, 7, 8, 11, 12, 13, 14}) || (sameLevel && KindIn(c, {5, 16})))
                break;
        }
    }
    return false;
}

bool CObjElementList::IsInJunctionBranch(CObjElement* junction, CObjElement* target) {
    return JunctionBranch(junction, target, false);
}

bool CObjElementList::IsInJunctionBranchSameLevel(CObjElement* junction, CObjElement* target) {
    return JunctionBranch(junction, target, true);
}

// Does not consume. A vertical element walks up until the target or one of kinds 1, 2, 4, 5, 6, 8,
// 16 is met. Orientation 1 walks left and any other horizontal value walks right; there the target
// must share the element's orientation, and kind 8 ends the walk.
bool CObjElementList::IsDirectlyFedBy(CObjElement* element, CObjElement* target) {
    int32_t orientation = element->GetHorizontal();
    if (orientation == 0) {
        for (CObjElement* c = FindNeighbour(element, kUp, 0); c; c = FindNeighbour(c, kUp, 0)) {
            if (c == target)
                return true;
            if (KindIn(c, {1, 2, 4, 5, 6, 8, 16}))
                return false;
        }
        return false;
    }
    int32_t direction = orientation == 1 ? kLeft : kRight;
    for (CObjElement* c = FindNeighbour(element, direction, 0); c;
         c = FindNeighbour(c, direction, 0)) {
        if (c == target && c->GetHorizontal() == orientation)
            return true;
        if (c->GetKind() == 8)
            return false;
    }
    return false;
}

// Walks as IsDirectlyFedBy does, up for a vertical element, left for orientation 1, right
// otherwise, with its own stop kinds: sameLevel adds 5 and 16 upward, and kind 2 ends a horizontal
// walk. At each kind-8 element passed, its branches are searched on a copy, and the walk goes on
// past it when the target is not there.
bool CObjElementList::UpstreamDevice(CObjElement* element, CObjElement* target, bool sameLevel) {
    int32_t orientation = element->GetHorizontal();
    int32_t direction = orientation == 0 ? kUp : orientation == 1 ? kLeft : kRight;
    for (CObjElement* c = FindNeighbour(element, direction, 0); c;
         c = FindNeighbour(c, direction, 0)) {
        if (orientation == 0) {
            if (c == target)
                return true;
            if (KindIn(c, {1, 2, 3, 4, 6, 11}) || (sameLevel && KindIn(c, {5, 16})))
                return false;
        } else {
            if (c == target && c->GetHorizontal() == orientation)
                return true;
            if (c->GetKind() == 2)
                return false;
        }
        if (c->GetKind() == 8) {
            // The junction search consumes what it visits: it gets its own
            // copy, so that the walk can go on above the junction.
            CObjElementList scratch(*this);
            if (scratch.JunctionBranch(c, target, sameLevel))
                return true;
        }
    }
    return false;
}

bool CObjElementList::IsUpstreamDevice(CObjElement* element, CObjElement* target) {
    return UpstreamDevice(element, target, false);
}

bool CObjElementList::IsUpstreamDeviceSameLevel(CObjElement* element, CObjElement* target) {
    return UpstreamDevice(element, target, true);
}

bool CObjElementList::HasNeighbour(CObjElement* element, int32_t direction) {
    return FindNeighbour(element, direction, 0) != nullptr;
}

bool CObjElementList::HasBothNeighbours(CObjElement* element, bool horizontal) {
    if (horizontal)
        return HasNeighbour(element, kLeft) && HasNeighbour(element, kRight);
    return HasNeighbour(element, kUp) && HasNeighbour(element, kDown);
}

// Counts through a copy, since each consuming find takes out the neighbour, so repeated finds in
// one direction yield each neighbour once; the list itself is untouched.
int CObjElementList::CountAllNeighbours(CObjElement* element) const {
    CObjElementList scratch(*this);
    int count = 0;
    for (int32_t direction : {kUp, kRight, kDown, kLeft}) {
        while (scratch.FindNeighbour(element, direction, 1))
            ++count;
    }
    return count;
}

// True when the element is a dead end. Kinds 1 and 2 that are off always are; other elements are
// judged by the neighbours they still have in the list. Kinds 5 and 16 stay with a neighbour above
// or below, kind 6 needs one below, and kind 8 needs two in all, while kinds 4, 7, 12, 13 and 14
// always are dead ends. Kinds not listed are kept.
bool CObjElementList::IsDeadEndLoop(CObjElement* e) {
    switch (e->GetKind()) {
    case 1:
    case 2:
        if (e->IsOff() != 0)
            return true;
        return !HasBothNeighbours(e, e->IsHorizontal() != 0);
    case 3:
    case 11:
        return !HasBothNeighbours(e, false);
    case 5:
    case 16:
        return !HasNeighbour(e, kUp) && !HasNeighbour(e, kDown);
    case 4:
        return true;
    case 6:
        return !HasNeighbour(e, kDown);
    case 7:
    case 12:
    case 13:
    case 14:
        return true;
    case 8:
        return CountAllNeighbours(e) < 2;
    case 9:
    case 10:
    case 15:
        return !HasBothNeighbours(e, e->IsHorizontal() != 0);
    default:
        return false;
    }
}

// As IsDeadEndLoop with other rules: kinds 5 and 16 need neighbours both above and below, kinds 4
// and 6 need one below, and kind 7 is kept only when keepMotorEffects is 1 and something is above
// it.
bool CObjElementList::IsDeadEndPhase(CObjElement* e, int32_t keepMotorEffects) {
    switch (e->GetKind()) {
    case 1:
    case 2:
        if (e->IsOff() != 0)
            return true;
        return !HasBothNeighbours(e, e->IsHorizontal() != 0);
    case 3:
    case 11:
    case 5:
    case 16:
        return !HasBothNeighbours(e, false);
    case 4:
    case 6:
        return !HasNeighbour(e, kDown);
    case 7:
        return keepMotorEffects == 1 ? !HasNeighbour(e, kUp) : true;
    case 12:
    case 13:
    case 14:
        return true;
    case 8:
        return CountAllNeighbours(e) < 2;
    case 9:
    case 10:
    case 15:
        return !HasBothNeighbours(e, e->IsHorizontal() != 0);
    default:
        return false;
    }
}

// Consumes the list, which also keeps an element reached twice from being counted twice. Each
// upward chain adds the capacity of the first kind 4, 5, 6 or 16 it meets, or what a kind-8
// element collects in turn: a kind-8 element with chains up to 500 and 300 kVA gives 800. Downward
// and sideways chains add only through kind-8 elements, and a downward chain starting at kind 5 is
// skipped.
double CObjElementList::GetSupplyCapacity(CObjElement* element) {
    double sum = 0.0;
    while (CObjElement* x = FindNeighbour(element, kUp, 1)) {
        for (CObjElement* c = x; c; c = FindNeighbour(c, kUp, 1)) {
            if (KindIn(c, {4, 5, 6, 16})) {
                sum += c->GetCapacity();
                break;
            }
            if (c->GetKind() == 8) {
                sum += GetSupplyCapacity(c);
                break;
            }
        }
    }
    while (CObjElement* x = FindNeighbour(element, kDown, 1)) {
        if (x->GetKind() == 5)
            continue; // a transformer below feeds another circuit
        for (CObjElement* c = x; c; c = FindNeighbour(c, kDown, 1)) {
            if (KindIn(c, {7, 12, 13, 14, 16, 5}))
                break;
            if (c->GetKind() == 8) {
                sum += GetSupplyCapacity(c);
                break;
            }
        }
    }
    for (int32_t direction : {kLeft, kRight}) {
        for (CObjElement* c = FindNeighbour(element, direction, 1); c;
             c = FindNeighbour(c, direction, 1)) {
            if (c->GetKind() == 8) {
                sum += GetSupplyCapacity(c);
                break;
            }
        }
    }
    return sum;
}

// Consumes the list. Upward chains end at the first kind the predicate accepts, or are searched on
// through a kind-8 element. Downward and sideways chains are searched only through kind-8
// elements, downward ones ending at kinds 7, 12, 13 and 14. Directions are tried up, down, left,
// right, so an element found above wins. The rightward search returns the first kind-8 element's
// answer, null included.
CObjElement* CObjElementList::FindSearch(CObjElement* element, bool (*isResult)(int32_t)) {
    while (CObjElement* x = FindNeighbour(element, kUp, 1)) {
        for (CObjElement* c = x; c; c = FindNeighbour(c, kUp, 1)) {
            if (isResult(c->GetKind()))
                return c;
            if (c->GetKind() == 8) {
                if (CObjElement* found = FindSearch(c, isResult))
                    return found;
                break;
            }
        }
    }
    while (CObjElement* x = FindNeighbour(element, kDown, 1)) {
        if (x->GetKind() == 12)
            continue; // a motor hanging below feeds nothing
        for (CObjElement* c = x; c; c = FindNeighbour(c, kDown, 1)) {
            if (KindIn(c, {7, 12, 13, 14}))
                break;
            if (c->GetKind() == 8) {
                if (CObjElement* found = FindSearch(c, isResult))
                    return found;
                break;
            }
        }
    }
    for (CObjElement* c = FindNeighbour(element, kLeft, 1); c; c = FindNeighbour(c, kLeft, 1)) {
        if (c->GetKind() == 8) {
            if (CObjElement* found = FindSearch(c, isResult))
                return found;
            break;
        }
    }
    for (CObjElement* c = FindNeighbour(element, kRight, 1); c; c = FindNeighbour(c, kRight, 1)) {
        if (c->GetKind() == 8)
            return FindSearch(c, isResult);
    }
    return nullptr;
}

CObjElement* CObjElementList::FindTransformer(CObjElement* element) {
    // The captureless lambdas convert to the function pointer FindSearch takes.
    return FindSearch(element, [](int32_t kind) { return kind == 5 || kind == 16 || kind == 6; });
}

CObjElement* CObjElementList::FindSupply(CObjElement* element) {
    return FindSearch(element, [](int32_t kind) { return kind == 4 || kind == 6; });
}

// Consumes the list and returns true when target is met on any chain. Upward chains end at kinds 4
// and 6, downward ones at kinds 7, 12, 13 and 14, and every chain continues through a kind-8
// element by recursion.
bool CObjElementList::IsConnected(CObjElement* element, CObjElement* target) {
    while (CObjElement* x = FindNeighbour(element, kUp, 1)) {
        for (CObjElement* c = x; c; c = FindNeighbour(c, kUp, 1)) {
            if (c == target)
                return true;
            if (KindIn(c, {4, 6}))
                break;
            if (c->GetKind() == 8) {
                if (IsConnected(c, target))
                    return true;
                break;
            }
        }
    }
    while (CObjElement* x = FindNeighbour(element, kDown, 1)) {
        for (CObjElement* c = x; c; c = FindNeighbour(c, kDown, 1)) {
            if (c == target)
                return true;
            if (KindIn(c, {7, 12, 13, 14}))
                break;
            if (c->GetKind() == 8) {
                if (IsConnected(c, target))
                    return true;
                break;
            }
        }
    }
    for (int32_t direction : {kLeft, kRight}) {
        for (CObjElement* c = FindNeighbour(element, direction, 1); c;
             c = FindNeighbour(c, direction, 1)) {
            if (c == target)
                return true;
            if (c->GetKind() == 8) {
                if (IsConnected(c, target))
                    return true;
                break;
            }
        }
    }
    return false;
}

// --- percent impedance along a path ------------------------------------------------

void CObjElementList::CollectRun(CPercentZ& sum, const CEleDocSettings& settings,
                                 CObjElement* start, int32_t startId, CObjElement* sought,
                                 int32_t mask, int32_t* reached, bool loop, bool withPhase,
                                 CCalcTerms* terms) {
    // With the skeleton the walk goes by index: each step's neighbour and
    // removal without looking the element up again.
    int32_t id = !m_pSkeleton ? -1 : startId >= 0 ? startId : m_pSkeleton->IndexOf(start);
    // The cached terms are used only when the start has a skeleton index and the cache serves this
    // skeleton and base capacity; otherwise each element computes its own impedance and rectangle.
    if (id < 0 || (terms && !terms->Serves(m_pSkeleton, settings.dBaseCapacity)))
        terms = nullptr;
    auto rectOf = [&](CObjElement* e, int32_t eid) {
        return terms ? terms->RectOf(eid, e) : RectOf(e);
    };
    sum.m_rect = rectOf(start, id);
    // A kind-1 start in a run without the return pair keeps a rectangle one grid column wide: left
    // 120 gives right 159.
    if (!loop && start->GetKind() == 1)
        sum.m_rect.right = sum.m_rect.left + 39;
    // The sums as CPercentZ's DoAddN, DoAddPE and DoAddSeries make them; a
    // run without the return pair adds its terms as zero (a sum of -0.0
    // becomes +0.0).
    auto addReturnPairs = [&](double rn, double xn, double rpe, double xpe) {
        sum.m_dRN += rn;
        sum.m_dXN += xn;
        sum.m_dRPE += rpe;
        sum.m_dXPE += xpe;
    };
    // Half terms count only when withReturnPair is set: the start always adds them, later elements
    // only on vertical runs.
    auto addPhase = [&](double r, double x, double rMotor, double rHalf, double xHalf,
                        bool withReturnPair) {
        sum.m_dR += r;
        sum.m_dX += x;
        sum.m_dRMotor += rMotor;
        sum.m_dRHalf += withReturnPair ? rHalf : 0.0;
        sum.m_dXHalf += withReturnPair ? xHalf : 0.0;
    };
    // With loop, the return-pair terms are always added and the phase terms only with withPhase;
    // without loop only the phase terms are added. So CollectPercentZ1 sums the phase terms,
    // CollectPercentZ the return pairs, and CollectPercentZLoop both.
    auto add = [&](CObjElement* e, int32_t eid, bool withReturnPair) {
        if (loop) {
            if (terms) {
                const CCalcTerms::ReturnPairs& z = terms->ReturnPairsOf(eid, e, settings);
                addReturnPairs(z.rn, z.xn, z.rpe, z.xpe);
            } else {
                const CPercentZ z = e->DoCalcPercentZNPE(settings);
                addReturnPairs(z.m_dRN, z.m_dXN, z.m_dRPE, z.m_dXPE);
            }
            if (!withPhase)
                return;
        }
        if (terms) {
            const CCalcTerms::Phase& z = terms->PhaseOf(eid, e, settings);
            addPhase(z.r, z.x, z.rMotor, z.rHalf, z.xHalf, withReturnPair);
        } else {
            const CPercentZ z = e->DoCalcPercentZ(settings);
            addPhase(z.m_dR, z.m_dX, z.m_dRMotor, z.m_dRHalf, z.m_dXHalf, withReturnPair);
        }
    };
    // The start is always added, and then taken out so that the walk cannot come back to it.
    add(start, id, true);
    if (start == sought) {
        sum.m_nFaultPoint = 1;
        sum.m_pElement = start;
    }
    if (id >= 0)
        RemoveIndex(id);
    else
        Remove(start);

    // The first set bit in the order up, down, left, right: a mask of kDown and kRight, 96, walks
    // down. A mask with none of the four adds the start alone.
    int32_t direction = (mask & kUp)      ? kUp
                        : (mask & kDown)  ? kDown
                        : (mask & kLeft)  ? kLeft
                        : (mask & kRight) ? kRight
                                          : 0;
    if (direction == 0)
        return;
    // Down or right from the sought element, the fault point is the start itself and nothing
    // beyond it is added.
    if ((direction == kDown || direction == kRight) && start == sought)
        return;
    sum.m_nChainDirection = (direction == kLeft || direction == kRight) ? 1 : 0;
    const bool vertical = direction == kUp || direction == kDown;

    CObjElement* current = start;
    for (;;) {
        CObjElement* next = nullptr;
        int32_t nextId = -1;
        // By index when the start had one; otherwise by rectangles, removing each element passed.
        if (id >= 0) {
            nextId = NextInList(id, direction);
            if (nextId >= 0)
                next = m_pSkeleton->ElementAt(nextId);
        } else {
            next = FindNeighbour(current, direction, 0);
        }
        if (!next)
            break;
        // terms is non-null only on an index walk, so nextId is valid there.
        const int32_t kind = terms ? terms->KindOf(nextId) : next->GetKind();
        // Elements that end the run without being added.
        if (direction == kUp && (kind == 6 || (loop && (kind == 5 || kind == 16))))
            break;
        if (direction == kDown && (kind == 7 || (loop && (kind == 5 || kind == 16))))
            break;
        if ((direction == kLeft || direction == kRight) && kind == 8)
            break;
        if (vertical && kind == 8) {
            // The run ends at a junction, one grid column wide.
            sum.m_rect.right = sum.m_rect.left + 39;
            break;
        }
        // Upward and leftward the sought element is met before adding it.
        if ((direction == kUp || direction == kLeft) && next == sought) {
            if (reached)
                *reached = 1;
            break;
        }
        // Each element passed is added, extends the run's rectangle, and is taken out of the list.
        add(next, nextId, vertical);
        GrowRun(sum.m_rect, rectOf(next, nextId), direction);
        if (nextId >= 0)
            RemoveIndex(nextId);
        else
            Remove(next);
        // Downward or rightward, the sought element is added first and then marked as the fault
        // point; downward the rectangle is cut back to one column.
        if ((direction == kDown || direction == kRight) && next == sought) {
            sum.m_nFaultPoint = 1;
            sum.m_pElement = next;
            if (reached)
                *reached = 1;
            if (direction == kDown)
                sum.m_rect.right = sum.m_rect.left + 39;
            break;
        }
        current = next;
        id = nextId;
    }
}

CPercentZ CObjElementList::CollectPercentZ1(const CEleDocSettings& settings, CObjElement* start,
                                            CObjElement* sought, int32_t mask, int32_t* reached,
                                            CCalcTerms* terms) {
    CPercentZ sum;
    CollectRun(sum, settings, start, -1, sought, mask, reached, false, false, terms);
    return sum;
}

// No cached terms are passed, so every element computes its return-pair values itself.
CPercentZ CObjElementList::CollectPercentZ(const CEleDocSettings& settings, CObjElement* start,
                                           CObjElement* sought, int32_t mask, int32_t* reached) {
    CPercentZ sum;
    CollectRun(sum, settings, start, -1, sought, mask, reached, true, false, nullptr);
    return sum;
}

CPercentZ CObjElementList::CollectPercentZLoop(const CEleDocSettings& settings, CObjElement* start,
                                               CObjElement* sought, int32_t mask, int32_t* reached,
                                               CCalcTerms* terms) {
    CPercentZ sum;
    CollectRun(sum, settings, start, -1, sought, mask, reached, true, true, terms);
    return sum;
}

// The Into forms add to the caller's node, whose sums are not reset although its rectangle is
// overwritten; a known startId spares the index lookup.
void CObjElementList::CollectPercentZ1Into(CPercentZ& node, const CEleDocSettings& settings,
                                           CObjElement* start, int32_t startId, CObjElement* sought,
                                           int32_t mask, int32_t* reached, CCalcTerms* terms) {
    CollectRun(node, settings, start, startId, sought, mask, reached, false, false, terms);
}

void CObjElementList::CollectPercentZLoopInto(CPercentZ& node, const CEleDocSettings& settings,
                                              CObjElement* start, int32_t startId,
                                              CObjElement* sought, int32_t mask, int32_t* reached,
                                              CCalcTerms* terms) {
    CollectRun(node, settings, start, startId, sought, mask, reached, true, true, terms);
}
