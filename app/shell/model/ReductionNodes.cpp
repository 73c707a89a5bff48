// The build stage of the network reductions: the node list is made of the
// chains of elements, so it is built here, above the calculation, where the
// element list and its walks are.

#include "ReductionNodes.h"

#include "CObjElement.h"
#include "CObjElementList.h"

#include "CCalcTerms.h"
#include "CElementMachine.h"
#include "app/elements/frame/CEleFrame.h"

#include <algorithm>
#include <initializer_list>
#include <vector>

namespace {

constexpr int32_t kUp = 16;
constexpr int32_t kRight = 32;
constexpr int32_t kDown = 64;
constexpr int32_t kLeft = 128;

// A node standing for the element alone, with zero values: a machine that
// is itself the fault point, or a junction.
void SetAlone(CPercentZ* node, CObjElement* element, uint32_t kind, bool fault,
              const fw::CRect* rect = nullptr) {
    node->m_nKind = kind;
    if (rect)
        node->m_rect = *rect;
    else
        element->GetSymbolRect(&node->m_rect);
    node->m_pElement = element;
    node->m_nFaultPoint = fault ? 1 : 0;
}

// The elements of the kinds a build starts its nodes from, sorted by kind
// in one pass over the list, in list order, each with its index in the
// command's skeleton where the command's terms serve the list (else -1):
// their kinds are taken from the terms then.
struct Start {
    CObjElement* element;
    int32_t id;
};
struct Starts {
    static constexpr uint32_t kSmallKinds = 32;
    Starts(const CObjElementList& elements, std::initializer_list<int32_t> kinds,
           const CCalcTerms* terms)
        : m_kinds(kinds), m_lists(kinds.size()) {
        const std::vector<int32_t>* ids =
            terms && terms->IsOf(elements.GetSkeleton()) ? &elements.GetIndexes() : nullptr;
        // Each element's list by its kind in one look (the kinds are small).
        int8_t listOf[kSmallKinds];
        std::fill(std::begin(listOf), std::end(listOf), int8_t{-1});
        for (size_t k = m_kinds.size(); k-- > 0;) {
            if (static_cast<uint32_t>(m_kinds[k]) < kSmallKinds)
                listOf[m_kinds[k]] = static_cast<int8_t>(k);
        }
        auto listOfKind = [&](int32_t kind) -> int {
            if (static_cast<uint32_t>(kind) < kSmallKinds)
                return listOf[kind];
            const auto it = std::find(m_kinds.begin(), m_kinds.end(), kind);
            return it == m_kinds.end() ? -1 : static_cast<int>(it - m_kinds.begin());
        };
        size_t place = 0;
        for (CObjElement* e : elements) {
            const int32_t id = ids ? (*ids)[place++] : -1;
            const int k = listOfKind(ids ? terms->KindOf(id) : e->GetKind());
            if (k >= 0)
                m_lists[static_cast<size_t>(k)].push_back({e, id});
        }
    }
    // Those of the kind still in the list now, as a collection by kind from
    // the list would give them: the list only loses elements.
    const std::vector<Start>& Of(int32_t kind, const CObjElementList& elements) {
        const size_t k =
            static_cast<size_t>(std::find(m_kinds.begin(), m_kinds.end(), kind) - m_kinds.begin());
        std::vector<Start>& list = m_lists[k];
        list.erase(std::remove_if(list.begin(), list.end(),
                                  [&](const Start& s) { return !elements.Holds(s.element, s.id); }),
                   list.end());
        return list;
    }
    std::vector<int32_t> m_kinds;
    std::vector<std::vector<Start>> m_lists;
};

using Walk = void (CObjElementList::*)(CPercentZ&, const CEleDocSettings&, CObjElement*, int32_t,
                                       CObjElement*, int32_t, int32_t*, CCalcTerms*);

// A junction node and every branch leaving it.
void BuildJunction(CPercentZList& nodes, const CEleDocSettings& settings, CObjElementList& elements,
                   const Start& junction, CObjElement* fault, Walk walk, CCalcTerms* terms) {
    CObjElement* zc = junction.element;
    SetAlone(nodes.DoAddNew(), zc, 8, zc == fault,
             junction.id >= 0 ? &terms->RectOf(junction.id, zc) : nullptr);
    auto branch = [&](CObjElement* from, int32_t fromId, int32_t direction, int32_t* reached) {
        CPercentZ* node = nodes.DoAddNew();
        (elements.*walk)(*node, settings, from, fromId, fault, direction, reached, terms);
        node->m_nKind = CPercentZ::kindBranch;
    };
    // Each walk takes its branch's elements out of the list, so the next
    // search finds the next branch.
    // The junction's index, where known, is the list's skeleton's.
    CObjElementList::NeighbourScan above;
    if (junction.id >= 0)
        above.id = junction.id;
    while (CObjElement* x = elements.FindNeighbourAgain(zc, kUp, above))
        branch(x, above.found, kUp, nullptr);
    CObjElementList::NeighbourScan below;
    below.id = above.id;
    while (CObjElement* x = elements.FindNeighbourAgain(zc, kDown, below))
        branch(x, below.found, kDown, nullptr);
    // A first search of a new scan is the plain search.
    CObjElementList::NeighbourScan left;
    left.id = above.id;
    if (CObjElement* x = elements.FindNeighbourAgain(zc, kLeft, left)) {
        int32_t reached = 0;
        branch(x, left.found, kLeft, &reached);
        // A leftward walk stops before the fault: the fault and what lies
        // beyond it make a branch of their own.
        if (reached == 1)
            branch(fault, -1, kLeft, nullptr);
    }
    CObjElementList::NeighbourScan right;
    right.id = above.id;
    if (CObjElement* x = elements.FindNeighbourAgain(zc, kRight, right))
        branch(x, right.found, kRight, nullptr);
}

} // namespace

void DoBuildPhase(CPercentZList& nodes, const CEleDocSettings& settings, CObjElementList& elements,
                  CObjElement* fault, CCalcTerms* terms) {
    Starts starts(elements, {4, 6, 7, 8}, terms);
    for (const Start& start : starts.Of(4, elements)) {
        CObjElement* s = start.element;
        CPercentZ* node = nodes.DoAddNew();
        elements.CollectPercentZ1Into(*node, settings, s, start.id, fault, kDown, nullptr, terms);
        node->m_nKind = 4;
    }
    for (int32_t kind : {6, 7}) {
        for (const Start& start : starts.Of(kind, elements)) {
            CObjElement* m = start.element;
            CPercentZ* node = nodes.DoAddNew();
            if (m == fault) {
                SetAlone(node, m, static_cast<uint32_t>(kind), true);
                elements.Remove(m);
            } else {
                elements.CollectPercentZ1Into(*node, settings, m, start.id, fault,
                                              kind == 6 ? kDown : kUp, nullptr, terms);
                node->m_nKind = static_cast<uint32_t>(kind);
            }
            // The chain's sum becomes the machine's decayed contribution.
            if (start.id >= 0 && terms->Serves(elements.GetSkeleton(), settings.dBaseCapacity)) {
                terms->SetByMachine(start.id, *m, settings, *node);
            } else {
                CElementMachine machine(*m, settings);
                node->DoSetByElement(settings.dBaseCapacity, &machine);
            }
        }
    }
    for (const Start& zc : starts.Of(8, elements))
        BuildJunction(nodes, settings, elements, zc, fault, &CObjElementList::CollectPercentZ1Into,
                      terms);
}

void DoBuildLoop(CPercentZList& nodes, const CEleDocSettings& settings, CObjElementList& elements,
                 CObjElement* fault, CCalcTerms* terms) {
    // The loop closes at the transformers: each node is its chain below and
    // the loop values of its chain above.
    Starts starts(elements, {5, 16, 6, 8}, terms);
    for (int32_t kind : {5, 16}) {
        for (const Start& start : starts.Of(kind, elements)) {
            CObjElement* t = start.element;
            CPercentZ* node = nodes.DoAddNew();
            elements.CollectPercentZLoopInto(*node, settings, t, start.id, fault, kDown, nullptr,
                                             terms);
            node->m_nKind = static_cast<uint32_t>(kind);
            // The walk up starts at the transformer, which the walk down took
            // out: a walk takes its start out first and looks only upward,
            // so it need not be put back in the list.
            CPercentZ above = elements.CollectPercentZLoop(settings, t, fault, kUp, nullptr, terms);
            node->m_rect.top = above.m_rect.top;
            node->DoAddN(above);
            node->DoAddPE(above);
        }
    }
    for (const Start& start : starts.Of(6, elements)) {
        CObjElement* g = start.element;
        CPercentZ* node = nodes.DoAddNew();
        elements.CollectPercentZLoopInto(*node, settings, g, start.id, fault, kDown, nullptr,
                                         terms);
        node->m_nKind = 6;
    }
    for (const Start& zc : starts.Of(8, elements))
        BuildJunction(nodes, settings, elements, zc, fault,
                      &CObjElementList::CollectPercentZLoopInto, terms);
}
