#pragma once

// A graph whose mapping is worked by hand in the tests that draw on it.

#include "app/protection/CObjGraph.h"

namespace protecttest {

// 400 V graph from 1 A to 100 kA and 0.01 s to 1000 s on a 5 x 5 decade
// plot of 1000 units a decade, its origin at (0, 0).
inline CObjGraph FiveDecadeGraph() {
    CObjGraph g;
    g.m_nGraphNo = 3;
    g.m_nStdVoltage = 400;
    g.m_dCurrentMin = 1.0;
    g.m_dCurrentMax = 100000.0;
    g.m_dTimeMin = 0.01;
    g.m_dTimeMax = 1000.0;
    g.DoSetGraphRect(fw::CRect(0, 0, 5000, 5000));
    return g;
}

} // namespace protecttest
