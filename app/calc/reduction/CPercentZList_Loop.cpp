// The earth-fault loop reduction to the fault: the nodes the passes leave,
// solved as a nodal system (DoReduceMesh), with the N and PE pairs apart and
// transformers and generators as the loop's in-feeds. A loop closes at the
// star points of its own voltage level only: a transformer feeds the level
// below it, never the level above it, whose neutral current its primary
// winding cannot carry. Keeps nothing of its own.

#include "app/calc/CPercentZList.h"
#include "app/calc/reduction/TakingCopy.h"

CPercentZ* CPercentZList::DoReduceLoop(CReductionHost& host, CPercentZ& a, CPercentZ& b) {
    HoldsScope holds(*this); // changed through m_pScope
    CPercentZ* s = DoGetStartNode();
    if (!s)
        return nullptr;
    if (DoReduceMesh(host, s, true, a, b, true))
        return s;
    // The system has no answer at the point (a ring of no impedance through
    // it, or impedances that cancel): no loop is stored, and the
    // calculation names the point.
    host.DoMarkLoopUnsolved(s->m_pElement);
    return nullptr;
}
