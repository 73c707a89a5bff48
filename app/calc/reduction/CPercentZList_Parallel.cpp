// The parallel pass: the first two nodes in the list's order between the
// same neighbours merge, again and again. Kept: the pairings
// (ParallelState), from one pass to the next while the passes' state is
// the same one; the series pass in between tells them what it changed
// (PassState::changed), and a new state means new pairings.

#include "app/calc/CPercentZList.h"
#include "app/calc/reduction/Pairings.h"
#include "app/calc/reduction/PassState.h"
#include "app/calc/reduction/Rules.h"

#include <memory>

using namespace reduction;

int CPercentZList::DoParallelPhase() {
    return DoParallel(false);
}
int CPercentZList::DoParallelLoop() {
    return DoParallel(true);
}

int CPercentZList::DoParallel(bool loop) {
    int merged = 0;
    CPercentZ* a = nullptr;
    CPercentZ* b = nullptr;
    // The pairs merge in the order a search from the head of the list after
    // each merge finds them: the groups, kept from the last pass, are first
    // brought up to date with what the series passes changed since.
    GetPassState(-1);
    if (m_pParallel && m_pParallel->pass == m_pPass) {
        m_pParallel->CatchUp();
    } else {
        m_pParallel.reset();
        m_pParallel = std::make_shared<ParallelState>(m_pPass);
    }
    ParallelState& state = *m_pParallel;
    Pairings& pairings = state.pairings;
    while (pairings.First(&a, &b)) {
        if (loop) {
            a->DoParallelN(*b);
            a->DoParallelPE(*b);
        } else {
            a->DoParallel(*b);
        }
        pairings.Gone(b);
        DoDelete(b);
        merged = 1;
        // The search from the head goes on to the next pair, unless the node
        // kept was the last one.
        if (m_nodes.back() == a)
            break;
    }
    state.Note();
    return merged;
}
