/*
 * Works out each element's terms, rectangle and machine answer the first time they are asked for,
 * and keeps them by the element's index in the skeleton. Each WorkOut method fills the entry and
 * sets its bit in have, so the header's inline accessors return the kept copy on every later ask.
 * KindSlots tables, the junction meeting answer, the kept builds and the machine answers are
 * likewise made once, at their first use, and kept until the object is dropped.
 */
#include "CCalcTerms.h"

#include "CCalcSkeleton.h"
#include "CElementMachine.h"
#include "CObjElement.h"

#include "app/calc/CPercentZ.h"
#include "app/calc/CPercentZList.h"
#include "app/elements/frame/CEleFrame.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <utility>

// Entries and kinds are sized by the skeleton's count, so every id passed later must lie below
// GetCount; the kinds are read here, at once.
CCalcTerms::CCalcTerms(const CCalcSkeleton& skeleton, double baseCapacity)
    : m_pSkeleton(&skeleton), m_dBaseCapacity(baseCapacity), m_entries(skeleton.GetCount()),
      m_kinds(skeleton.GetCount()) {
    for (size_t i = 0; i < m_kinds.size(); ++i)
        m_kinds[i] = skeleton.ElementAt(static_cast<int32_t>(i))->GetKind();
}

const CCalcTerms::Phase& CCalcTerms::WorkOutPhase(int32_t id, const CObjElement* e,
                                                  const CEleDocSettings& settings) {
    Entry& entry = m_entries[static_cast<size_t>(id)];
    const CPercentZ z = e->DoCalcPercentZ(settings);
    entry.phase = {z.m_dR, z.m_dX, z.m_dRMotor, z.m_dRHalf, z.m_dXHalf};
    entry.have |= kPhase;
    return entry.phase;
}

const CCalcTerms::ReturnPairs& CCalcTerms::WorkOutReturnPairs(int32_t id, const CObjElement* e,
                                                              const CEleDocSettings& settings) {
    Entry& entry = m_entries[static_cast<size_t>(id)];
    const CPercentZ z = e->DoCalcPercentZNPE(settings);
    entry.returnPairs = {z.m_dRN, z.m_dXN, z.m_dRPE, z.m_dXPE};
    entry.have |= kReturnPairs;
    return entry.returnPairs;
}

const fw::CRect& CCalcTerms::WorkOutRect(int32_t id, const CObjElement* e) {
    Entry& entry = m_entries[static_cast<size_t>(id)];
    e->GetSymbolRect(&entry.rect);
    entry.have |= kRect;
    return entry.rect;
}

const int8_t* CCalcTerms::KindSlots(const int32_t (&kinds)[4]) {
    for (const KindTable& table : m_kindTables) {
        if (std::equal(std::begin(kinds), std::end(kinds), std::begin(table.kinds)))
            return table.of.data();
    }
    // No table yet for these four kinds: build one and keep it, so the next ask with the same four
    // returns its data without a pass.
    KindTable table;
    std::copy(std::begin(kinds), std::end(kinds), std::begin(table.kinds));
    table.of.assign(m_kinds.size(), int8_t{-1});
    for (size_t i = 0; i < m_kinds.size(); ++i) {
        // The first place of a kind given twice, as a search would find.
        for (size_t k = 4; k-- > 0;) {
            if (m_kinds[i] == kinds[k])
                table.of[i] = static_cast<int8_t>(k);
        }
    }
    m_kindTables.push_back(std::move(table));
    return m_kindTables.back().of.data();
}

bool CCalcTerms::JunctionsMeet() {
    if (m_nJunctionsMeet < 0) {
        // Each junction's two places, by its top and an edge: its left edge
        // and just beyond its right end (as the preparation finds them).
        std::vector<uint64_t> lefts;
        std::vector<uint64_t> beyonds;
        for (size_t i = 0; i < m_kinds.size(); ++i) {
            if (m_kinds[i] != 8)
                continue;
            const int32_t id = static_cast<int32_t>(i);
            const fw::CRect& r = RectOf(id, m_pSkeleton->ElementAt(id));
            lefts.push_back(CPercentZList::SidePlace(r.top, r.left));
            beyonds.push_back(CPercentZList::SidePlace(r.top, CPercentZList::BeyondRight(r)));
        }
        std::sort(lefts.begin(), lefts.end());
        std::sort(beyonds.begin(), beyonds.end());
        // One junction's two places differ: a place both of some
        // junction's left edge and of another's far end is a meeting.
        bool meet = false;
        // A merge over the two sorted lists stops at the first value both hold: lefts {5,9} and
        // beyonds {7,9} step l, then b, then meet at 9.
        for (auto l = lefts.begin(), b = beyonds.begin();
             !meet && l != lefts.end() && b != beyonds.end();) {
            if (*l < *b)
                ++l;
            else if (*b < *l)
                ++b;
            else
                meet = true;
        }
        m_nJunctionsMeet = meet ? 1 : 0;
    }
    return m_nJunctionsMeet == 1;
}

void CCalcTerms::MakeKeptBuilds(std::vector<KeptBuild>& builds) const {
    // Every entry starts with have false, so a start's first walk records a build rather than
    // replaying one.
    builds.resize(m_kinds.size());
}

void CCalcTerms::SetByMachine(int32_t id, const CObjElement& element,
                              const CEleDocSettings& settings, CPercentZ& node) {
    // Sized at the first machine node only, so a run with no machines never allocates these
    // entries.
    if (m_machines.empty())
        m_machines.resize(m_kinds.size());
    Machine& m = m_machines[static_cast<size_t>(id)];
    const double in[3] = {node.m_dR, node.m_dX, node.m_dRMotor};
    // A hit needs the same kind and the three inputs equal byte for byte, and it restores only %R
    // and %X.
    if (m.have && m.kind == node.m_nKind && std::memcmp(m.in, in, sizeof in) == 0) {
        node.m_dR = m.out[0];
        node.m_dX = m.out[1];
        return;
    }
    const CElementMachine machine(element, settings);
    node.DoSetByElement(settings.dBaseCapacity, &machine);
    m.have = true;
    m.kind = node.m_nKind;
    std::memcpy(m.in, in, sizeof in);
    m.out[0] = node.m_dR;
    m.out[1] = node.m_dX;
}
