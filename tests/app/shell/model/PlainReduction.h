#pragma once

// The plain three-phase network reduction the tests compare the program's
// with (see PlainReduction.cpp).

#include "app/calc/CPercentZ.h"
#include "app/calc/CPercentZList.h"

#include <cstdint>
#include <list>

namespace tvtest {

class PlainReduction {
public:
    // The nodes of a built node list, in its order; the list keeps owning
    // them (a node the reduction takes out is only unlinked here).
    explicit PlainReduction(const CPercentZList& built) : m_nodes(built.begin(), built.end()) {}

    // The junction preparation, the passes and the three-phase reduction to
    // the fault (flag 1), first and second zeroed by the caller: start is the
    // start node (null where no node holds the fault). False where the
    // passes leave a mesh (nothing is reduced then): the program solves such
    // a ring exactly as a nodal system (CPercentZList::DoReduceMesh), which
    // is not written a second time here.
    bool Reduce(CReductionHost& host, CPercentZ& first, CPercentZ& second, CPercentZ*& start);

    // The steps, by their rules.
    CPercentZ* DoFindNeighbour(CPercentZ* node, int32_t direction, int32_t take);
    void DoPrepareZeroCond();
    void DoSeriesPhase();
    int DoParallelPhase();
    // Whether what the passes left holds a ring.
    bool LeavesAMesh();
    CPercentZ* DoGetStartNode();
    CPercentZ* DoReducePhase(CReductionHost& host, CPercentZ& sourceSide, CPercentZ& motorSide);

    size_t GetCount() const { return m_nodes.size(); }

private:
    CPercentZ DoReduceUp(CPercentZ* start, CPercentZ& out, int32_t flag);
    CPercentZ DoReduceDown(CPercentZ* start, CPercentZ& out, int32_t flag);
    CPercentZ DoReduceLeft(CPercentZ* start, CPercentZ& out, int32_t flag);
    CPercentZ DoReduceRight(CPercentZ* start, CPercentZ& out, int32_t flag);
    CPercentZ DoReduceDirection(CPercentZ* start, CPercentZ& out, int32_t flag, int32_t direction);
    CPercentZ DoWalkPhase(CPercentZ* junction, CPercentZ& first, CPercentZ& second, int32_t flag);
    // Unlinks the node's first entry (the built list still owns it).
    void Remove(const CPercentZ* node);

    std::list<CPercentZ*> m_nodes;
};

} // namespace tvtest
