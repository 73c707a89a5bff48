#pragma once

// The side links of a faulted branch, alike for three-phase faults and the
// earth-fault loop.

#include "app/calc/CPercentZList.h"
#include "app/calc/reduction/Rules.h"

namespace reduction {

// The calls by which the three-phase reduction and the earth-fault loop's
// differ where they are otherwise alike.
struct PhaseCalls {
    static constexpr bool loop = false;
    static void Left(CPercentZList& list, CPercentZ* s, CPercentZ& out, int32_t flag) {
        list.DoReduceLeft(s, out, flag);
    }
    static void Right(CPercentZList& list, CPercentZ* s, CPercentZ& out, int32_t flag) {
        list.DoReduceRight(s, out, flag);
    }
    static void Add(CPercentZ& to, const CPercentZ& from) { to.DoAddSeries(from); }
};
struct LoopCalls {
    static constexpr bool loop = true;
    static void Left(CPercentZList& list, CPercentZ* s, CPercentZ& out, int32_t flag) {
        list.DoReduceLoopLeft(s, out, flag);
    }
    static void Right(CPercentZList& list, CPercentZ* s, CPercentZ& out, int32_t flag) {
        list.DoReduceLoopRight(s, out, flag);
    }
    static void Add(CPercentZ& to, const CPercentZ& from) { AddLoop(to, from); }
};

// A branch linked sideways (left 128, right 32, or both): the side the
// orientation feeds from reduces, a link to the right is calculated from
// its junction; alike for three-phase faults and the loop.
template <class Calls>
void ReduceSideLinks(CPercentZList& list, CReductionHost& host, CPercentZ* s, CPercentZ& a,
                     CPercentZ& b) {
    const bool l128 = s->m_pLinkSide128 != nullptr;
    const bool l32 = s->m_pLinkSide32 != nullptr;
    const int32_t o = host.GetOrientation(s->m_pElement);
    if (l128 && l32) {
        if (o == 1) {
            Calls::Left(list, s, a, 0);
            Calls::Add(a, *s);
            b = host.CalcAt(s->m_pLinkSide32, Calls::loop);
        } else if (o == 2) {
            Calls::Right(list, s, a, 0);
            b = host.CalcAt(s->m_pLinkSide32, Calls::loop);
        }
    } else if (l128) {
        if (o == 1) {
            Calls::Left(list, s, a, 0);
            Calls::Add(a, *s);
            Calls::Right(list, s, b, 1);
        } else if (o == 2) {
            Calls::Right(list, s, a, 1);
            Calls::Left(list, s, b, 0);
            Calls::Add(b, *s);
        }
    } else {
        if (o == 1) {
            Calls::Left(list, s, a, 1);
            b = host.CalcAt(s->m_pLinkSide32, Calls::loop);
        } else if (o == 2) {
            Calls::Right(list, s, a, 0);
            Calls::Add(a, *s);
            b = host.CalcAt(s->m_pLinkSide32, Calls::loop);
        } else {
            b = host.CalcAt(s->m_pLinkSide32, Calls::loop);
        }
    }
}

} // namespace reduction
