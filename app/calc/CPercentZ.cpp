/*
 * Works out the impedance arithmetic for one node of the short-circuit reduction. It covers series
 * sums and parallel combinations of the phase, neutral and PE pairs, and resetting a node's links.
 * It also sets a rotating machine's equivalent term and reads and writes the stored values. Every
 * parallel step shares one complex product-over-sum formula, and DoParallel also combines the
 * motor-resistance share. Loading reads the neutral, PE and half-voltage pairs only for file
 * versions that hold them, and zeroes them otherwise.
 */
#include "CPercentZ.h"

#include "app/calc/CRotatingMachine.h"
#include "app/records/FileVersion.h"
#include "app/records/GeometryRecords.h"

#include <cmath>
#include <initializer_list>

FW_IMPLEMENT_SERIAL(CPercentZ, 0)

namespace {

// DoSetByElement acts only on these two kinds and leaves nodes of every other kind untouched.
constexpr uint32_t kindGenerator = 6;
constexpr uint32_t kindMotorEffect = 7;

// (r1 + jx1) := (r1 + jx1) parallel (r2 + jx2); unchanged when the sum of the
// two is zero, where the combination has no value.
void ParallelPair(double& r1, double& x1, double r2, double x2) {
    // Product over sum, with the division done through the conjugate of the sum. For example, r1 =
    // r2 = 2 and x1 = x2 = 0 give s = 4, d = 16 and a = 4, so r1 becomes 1 and x1 stays 0.
    double s = r1 + r2;
    double t = x1 + x2;
    double d = s * s + t * t;
    if (d == 0.0)
        return;
    double a = r1 * r2 - x1 * x2;
    double b = r1 * x2 + x1 * r2;
    r1 = (a * s + b * t) / d;
    x1 = (b * s - a * t) / d;
}

} // namespace

void CPercentZ::DoClear() {
    m_nKind = 0;
    m_rect = fw::CRect();
    m_nFaultPoint = 0;
    m_nChainDirection = 0;
    m_nJunctionAbove = 0;
    m_nJunctionBelow = 0;
    m_bUpright = false;
    m_pElement = nullptr;
    m_pLinkUp = nullptr;
    m_pLinkDown = nullptr;
    m_pLinkSide128 = nullptr;
    m_pLinkSide32 = nullptr;
}

bool CPercentZ::IsFinite() const {
    for (double v : {m_dR, m_dX, m_dRMotor, m_dRN, m_dXN, m_dRPE, m_dXPE, m_dRHalf, m_dXHalf,
                     GetZ(), GetZN(), GetZPE(), GetZLoop()}) {
        if (!std::isfinite(v))
            return false;
    }
    return true;
}

void CPercentZ::DoAddN(const CPercentZ& other) {
    m_dRN += other.m_dRN;
    m_dXN += other.m_dXN;
}

void CPercentZ::DoAddPE(const CPercentZ& other) {
    m_dRPE += other.m_dRPE;
    m_dXPE += other.m_dXPE;
}

void CPercentZ::DoParallel(const CPercentZ& other) {
    double r1 = m_dR;
    double x1 = m_dX;
    double r2 = other.m_dR;
    double x2 = other.m_dX;
    double s = r1 + r2;
    double t = x1 + x2;
    // Returns early before touching m_dRMotor, so a zero-sum pair leaves the whole term unchanged,
    // as ParallelPair alone would.
    if (s * s + t * t == 0.0)
        return;
    ParallelPair(m_dR, m_dX, r2, x2);

    // The motor-resistance share combines as the real part of
    // (t1 + jX1) parallel (t2 + jX2), with the reactances of the two terms.
    double t1 = m_dRMotor;
    double t2 = other.m_dRMotor;
    // Uses x1, x2 and t as they stood before ParallelPair overwrote m_dX. For example, t1 = t2 = 1
    // with zero reactances gives 2 / 4 = 0.5.
    if (t1 + t2 > 0.0) {
        double ts = t1 + t2;
        m_dRMotor = ((t1 * t2 - x1 * x2) * ts + (t2 * x1 + x2 * t1) * t) / (ts * ts + t * t);
    } else {
        m_dRMotor = 0.0;
    }
}

void CPercentZ::DoParallelN(const CPercentZ& other) {
    ParallelPair(m_dRN, m_dXN, other.m_dRN, other.m_dXN);
}

void CPercentZ::DoParallelPE(const CPercentZ& other) {
    ParallelPair(m_dRPE, m_dXPE, other.m_dRPE, other.m_dXPE);
}

void CPercentZ::DoSetSideFlags(CPercentZ& sourceSide, CPercentZ& motorSide) const {
    // A link up or to the left counts as a junction above, and a link down or to the right counts
    // as one below.
    uint32_t above = (m_pLinkUp || m_pLinkSide128) ? 1 : 0;
    uint32_t below = (m_pLinkDown || m_pLinkSide32) ? 1 : 0;
    sourceSide.m_nJunctionAbove = above;
    sourceSide.m_nJunctionBelow = below;
    motorSide.m_nJunctionAbove = above;
    motorSide.m_nJunctionBelow = below;
}

void CPercentZ::DoSetByElement(double baseCapacity, const CRotatingMachine* machine) {
    if ((m_nKind != kindGenerator && m_nKind != kindMotorEffect) || !machine)
        return;
    bool motorEffect = m_nKind == kindMotorEffect;

    CPercentZ own = machine->GetOwnPercentZ();
    double current = 0.0;
    double ratio = 0.0;
    // A zero term marks the machine as the fault point. Otherwise the node's term less the
    // machine's own is the impedance the decay current is worked out through.
    if (m_dR == 0.0 && m_dX == 0.0) {
        // The machine itself is the fault point.
        current = machine->GetDecayCurrent(0.0, 0.0);
        // For a motor effect, the motor share is left out of the resistance that sets X/R.
        double divisor = motorEffect ? own.m_dR - own.m_dRMotor : own.m_dR;
        ratio = divisor == 0.0 ? 0.0 : own.m_dX / divisor;
    } else {
        current = machine->GetDecayCurrent(m_dR - own.m_dR, m_dX - own.m_dX);
        double divisor = motorEffect ? m_dR - m_dRMotor : m_dR;
        ratio = divisor == 0.0 ? 0.0 : m_dX / divisor;
    }

    int voltage = machine->GetVoltage();
    // With no voltage or no current, the node gets a zero term instead of dividing by zero.
    if (voltage == 0 || current == 0.0) {
        m_dR = 0.0;
        m_dX = 0.0;
        return;
    }
    // Gives the percent impedance magnitude from the base capacity in kVA, then splits it by X/R.
    // A ratio of 0 gives R = z and X = 0, and a ratio of 1 gives R = X = z/√2.
    double z = baseCapacity * 1000.0 * 100.0 / (std::sqrt(3.0) * voltage * current);
    m_dR = z / std::sqrt(ratio * ratio + 1.0);
    m_dX = m_dR * ratio;
}

void CPercentZ::Serialize(fw::CArchive& ar) {
    if (ar.IsStoring()) {
        ar << m_nKind;
        DoSerializeViewRect(ar, m_rect);
        ar << m_nFaultPoint << m_nChainDirection;
        ar << m_dR << m_dX << m_dRMotor;
        ar << m_nJunctionAbove << m_nJunctionBelow;
        ar << m_dRN << m_dXN << m_dRPE << m_dXPE;
        ar << m_dRHalf << m_dXHalf;
        return;
    }
    ar >> m_nKind;
    DoSerializeViewRect(ar, m_rect);
    ar >> m_nFaultPoint >> m_nChainDirection;
    ar >> fw::Named(m_dR, "%R") >> fw::Named(m_dX, "%X") >>
        fw::Named(m_dRMotor, "%R of the motors");
    ar >> m_nJunctionAbove >> m_nJunctionBelow;
    // The version is read after the fields common to every file. Version 1.1 adds the neutral and
    // PE pairs and 1.2 adds the half-voltage pair; storing always writes all of them.
    double version = GetFileVersionNumber(ar);
    if (version >= 1.1) {
        ar >> fw::Named(m_dRN, "%R of the neutral") >> fw::Named(m_dXN, "%X of the neutral") >>
            fw::Named(m_dRPE, "%R of the PE") >> fw::Named(m_dXPE, "%X of the PE");
    } else {
        m_dRN = m_dXN = m_dRPE = m_dXPE = 0.0;
    }
    if (version >= 1.2) {
        ar >> fw::Named(m_dRHalf, "%R of the half-voltage pair") >>
            fw::Named(m_dXHalf, "%X of the half-voltage pair");
    } else {
        m_dRHalf = m_dXHalf = 0.0;
    }
}
