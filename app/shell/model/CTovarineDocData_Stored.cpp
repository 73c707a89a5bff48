// The results a calculated project stores, checked as it is read. The labels,
// the impedance map, the reports and the current marks show them from
// Calculation on, as they stand: a damaged number there would be shown as a
// result ("infkA", a negative current, 300 digits) and taken by the
// selection. A point holding what no calculation gives has its results taken
// away, and the project opens at Drawing with a notice naming it, so that
// the engineer calculates again; nothing else of the project changes.

#include "CTovarineDocData.h"

#include "CObjElement.h"
#include "CObjElementList.h"
#include "CObjGroup.h"

#include "app/calc/CCalcPoint.h"
#include "app/elements/protection/CEleLVCB.h"
#include "app/records/DocSettings.h"
#include "app/records/ElementKinds.h"

#include <array>
#include <cmath>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr int32_t kModeDrawing = 1;
constexpr int32_t kModeCalculation = 3;

// The reference capacities the skeleton set-up takes: every calculation
// stands on one of them, and a point it did not reach keeps the one of the
// calculation that last reached it.
constexpr double kLowestReference = settings_limits::kReferenceCapacity.minimum;
constexpr double kHighestReference = settings_limits::kReferenceCapacity.maximum;

// The largest current a calculation gives at 1 V, the lowest voltage an
// element takes (A). A point's short-circuit power is at most that of the
// in-feeds behind it; the strongest in-feed the dialogs take is a 100 MVA
// transformer of 0.01 % (1e9 kVA), and a thousand of them in parallel,
// 1e12 kVA, lies beyond any installation: 1e15 A at 1 V. The
// asymmetrical current and the peak are at most 2·√2 times it.
constexpr double kHighestCurrentAt1V = 1e15;
constexpr double kHighestPeakAt1V = 3.0 * kHighestCurrentAt1V;

// The largest value of a term (% on the base): the longest chain of
// conductors a project holds, ten thousand 100 km wires of 1 ohm/m (1e9
// ohms, as the capacitor's up-stream bound takes it), seen on the largest
// reference capacity at 1 V, is 1e9 ohms · 1e9 kVA · 1e5 / 1 V² = 1e23 %.
// Every element's own term lies below it.
constexpr double kLargestTerm = 1e23;

bool IsReference(double base) {
    return base >= kLowestReference && base <= kHighestReference;
}

std::array<double, 9> ValuesOf(const CPercentZ& z) {
    return {z.m_dR,   z.m_dX,   z.m_dRMotor, z.m_dRN,   z.m_dXN,
            z.m_dRPE, z.m_dXPE, z.m_dRHalf,  z.m_dXHalf};
}

bool IsHeldCurrent(double current, double highest) {
    return std::isfinite(current) && current >= 0.0 && current <= highest;
}

// Every current the labels, reports and marks work out of the point, at
// 1 V: none is negative, none is past what a calculation gives.
bool AreCurrentsHeld(const CCalcPoint& p) {
    std::vector<double> currents;
    std::vector<double> peaks;
    auto take = [&](auto calc) {
        double sym = 0.0;
        double asym = 0.0;
        double peak = 0.0;
        calc(&sym, &asym, &peak);
        currents.push_back(sym);
        peaks.push_back(asym);
        peaks.push_back(peak);
    };
    take([&](double* s, double* a, double* k) { p.DoCalcIk3Source(1.0, s, a, k); });
    take([&](double* s, double* a, double* k) { p.DoCalcIk3Motor(1.0, s, a, k); });
    take([&](double* s, double* a, double* k) { p.DoCalcIk3Total(1.0, s, a, k); });
    take([&](double* s, double* a, double* k) { p.DoCalcIkSinglePhase(1.0, s, a, k); });
    take([&](double* s, double* a, double* k) { p.DoCalcIkSinglePhaseLoop(1.0, s, a, k); });
    for (double current :
         {p.GetCurrentIk2(1.0), p.GetCurrentIk2Total(1.0), p.GetCurrentIk1N(1.0),
          p.GetCurrentIk1PE(1.0), p.GetCurrentIk1NTotal(1.0), p.GetCurrentIk1PETotal(1.0)})
        currents.push_back(current);
    for (double current : currents) {
        if (!IsHeldCurrent(current, kHighestCurrentAt1V))
            return false;
    }
    for (double peak : peaks) {
        if (!IsHeldCurrent(peak, kHighestPeakAt1V))
            return false;
    }
    return true;
}

// Whether the point holds what a calculation gives. written: the point of
// a calculation point, every value of which the last calculation wrote (at
// Calculation and beyond, no element becomes one without the project going
// back to Check); its results stand on the project's reference capacity,
// which the set-up does not change from Calculation on. Any other point
// (of an element that is no calculation point, whose earth-fault loop no
// calculation clears, or a breaker's copy of a conductor's results for its
// selection or its electric-shock check) may hold the results of an
// earlier calculation, on the reference capacity of then.
bool IsCalculationResult(const CCalcPoint& p, bool written, double reference) {
    bool holds = false;
    for (const CPercentZ* z : {&p.m_zSource, &p.m_zMotor, &p.m_zLoop1, &p.m_zLoop2}) {
        if (!z->IsFinite())
            return false;
        // The reduction marks a junction met above or below the point with
        // 1, none with 0; the currents read the mark below as it stands.
        if (z->m_nJunctionAbove > 1 || z->m_nJunctionBelow > 1)
            return false;
        for (double v : ValuesOf(*z)) {
            if (std::fabs(v) > kLargestTerm)
                return false;
            holds = holds || v != 0.0;
        }
    }
    const double base = p.m_dBaseCapacity;
    if (holds ? !(written ? base == reference : IsReference(base))
              : !(base == 0.0 || IsReference(base)))
        return false;
    // The impedance seen from a fault, toward every supply and machine,
    // is that of a network of resistances and reactances none of which is
    // negative (the calculation refuses an element whose own are): neither
    // its %R nor its %X is. (The split of a ring between the two sides may
    // give a side a negative part; the whole has none.)
    CPercentZ total;
    p.GetPercentZ3Total(total);
    if (total.m_dR < 0.0 || total.m_dX < 0.0)
        return false;
    return AreCurrentsHeld(p);
}

// "A", "A and B", "A, B and C".
std::string JoinNames(const std::vector<std::string>& names) {
    std::string text;
    for (size_t i = 0; i < names.size(); ++i) {
        if (i > 0)
            text += i + 1 == names.size() ? " and " : ", ";
        text += names[i];
    }
    return text;
}

} // namespace

void CTovarineDocData::DoCheckStoredResults() {
    m_listResultsCleared.clear();
    if (m_nMode < kModeCalculation)
        return;
    const double reference = m_infoSkeleton.m_dCapacity;
    CObjElementList all;
    CollectElements(all);
    for (CObjElement* e : all) {
        const bool written = e->IsCalcPoint() == 1;
        std::vector<std::pair<CCalcPoint*, bool>> points;
        for (CCalcPoint* point : e->GetCalcPoints())
            points.emplace_back(point, written);
        if (e->GetKind() == kKindLVCB) {
            if (auto* b = dynamic_cast<CEleLVCB*>(e->GetElement())) {
                points.emplace_back(&b->m_calcPoint2, false);
                points.emplace_back(&b->m_calcPointShock, false);
            }
        }
        // A transformer without its primary voltage fails the check, and
        // from Calculation on its dialog no longer edits the voltage: no
        // calculation stands on it, and at Drawing its dialog asks for it.
        const bool unsupplied =
            (e->GetKind() == kKindTrans3 || e->GetKind() == kKindTrans1) && e->GetVoltage(0) == 0;
        bool cleared = unsupplied;
        for (const auto& [point, own] : points) {
            if (!unsupplied && IsCalculationResult(*point, own, reference))
                continue;
            point->DoClearResults();
            cleared = true;
        }
        if (cleared)
            m_listResultsCleared.push_back(e->GetName());
    }
    if (m_listResultsCleared.empty())
        return;
    // As the Drawing command leaves it; the file itself is not changed.
    m_nMode = kModeDrawing;
    m_nSubMode = 0;
    for (auto& group : m_listGroups)
        group->DoSetTrackerStyle(kModeDrawing);
}

std::string CTovarineDocData::GetResultsClearedOnLoadMessage() const {
    if (m_listResultsCleared.empty())
        return std::string();
    return "The results of the last calculation stored in this project cannot be a "
           "calculation's at " +
           JoinNames(m_listResultsCleared) +
           ". They were cleared, and the project opens at Drawing (1): calculate it again.";
}
