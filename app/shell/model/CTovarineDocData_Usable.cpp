// What the Calculation command will not work with: an element whose own
// impedance it cannot use, a result that is no number, and an earth-fault
// loop that has no answer. Loading and the
// dialogs hold each typed value to its range, but values read from a
// database table, or in range and combining to nothing, still reach here;
// a current of 0 or of no number would be shown as a result.

#include "CTovarineDocData.h"

#include "CObjElement.h"
#include "CObjElementList.h"

#include "app/calc/CCalcPoint.h"
#include "app/elements/supply/CEleCapacitor.h"
#include "app/records/ElementKinds.h"
#include "app/records/TovarineIds.h"

#include <cmath>
#include <initializer_list>
#include <utility>
#include <vector>

namespace {

bool IsSupply(int32_t kind) {
    return kind == kKindSource || kind == kKindTrans3 || kind == kKindTrans1 ||
           kind == kKindGenerator || kind == kKindMotorEff;
}

bool IsConductor(int32_t kind) {
    return kind == kKindBusBar || kind == kKindWire || kind == kKindBusDuct;
}

// The refusal an element's own terms call for, or 0. A conductor may have
// no impedance (a branch without one is joined to its neighbours), but
// what feeds a fault may not: the current is its voltage divided by it.
uint32_t TermRefusal(const CObjElement& e, const CEleDocSettings& settings) {
    const int32_t kind = e.GetKind();
    if (!IsSupply(kind) && !IsConductor(kind))
        return 0;
    CPercentZ z = e.DoCalcPercentZ(settings);
    if (IsConductor(kind)) {
        const CPercentZ pairs = e.DoCalcPercentZNPE(settings);
        z.m_dRN = pairs.m_dRN;
        z.m_dXN = pairs.m_dXN;
        z.m_dRPE = pairs.m_dRPE;
        z.m_dXPE = pairs.m_dXPE;
    }
    if (!z.IsFinite())
        return tvid::IDS_CALCULATION_IMPEDANCE_NOT_FINITE;
    // The half-voltage pair of a single-phase transformer is a difference
    // and may be below 0; every other value is an impedance.
    for (double v : {z.m_dR, z.m_dX, z.m_dRN, z.m_dXN, z.m_dRPE, z.m_dXPE}) {
        if (v < 0.0)
            return tvid::IDS_CALCULATION_NO_IMPEDANCE;
    }
    if (IsSupply(kind) && !(z.GetZ() > 0.0))
        return tvid::IDS_CALCULATION_NO_IMPEDANCE;
    // A machine feeds a fault with its decayed current, whose equivalent
    // impedance divides by it: none, or no number, leaves no impedance.
    if (kind == kKindGenerator || kind == kKindMotorEff) {
        const double current = e.DoCalcDecayCurrent(settings, 0.0, 0.0);
        if (!(current > 0.0) || !std::isfinite(current))
            return tvid::IDS_CALCULATION_IMPEDANCE_NOT_FINITE;
    }
    return 0;
}

// What the calculation writes (the elements' calculation points and the
// capacitors' upstream impedances), kept to be put back when its results
// are refused.
class KeptResults {
public:
    explicit KeptResults(const CObjElementList& list) {
        for (CObjElement* e : list) {
            for (CCalcPoint* point : e->GetCalcPoints())
                m_points.emplace_back(point, *point);
            if (e->GetKind() == kKindCapacitor) {
                auto* c = static_cast<CEleCapacitor*>(e->GetElement());
                m_capacitors.push_back({c, c->m_dUpstreamResistance, c->m_dUpstreamReactance});
            }
        }
    }
    void DoPutBack() const {
        for (const auto& [point, value] : m_points)
            *point = value;
        for (const Capacitor& c : m_capacitors) {
            c.model->m_dUpstreamResistance = c.resistance;
            c.model->m_dUpstreamReactance = c.reactance;
        }
    }

private:
    struct Capacitor {
        CEleCapacitor* model;
        double resistance;
        double reactance;
    };
    std::vector<std::pair<CCalcPoint*, CCalcPoint>> m_points;
    std::vector<Capacitor> m_capacitors;
};

} // namespace

uint32_t CTovarineDocData::IsOkCalculationTerms(CObjElementList& list, std::string& name) const {
    const CEleDocSettings settings = GetEleSettings();
    for (CObjElement* e : list) {
        if (const uint32_t refusal = TermRefusal(*e, settings)) {
            name = e->GetName();
            return refusal;
        }
    }
    return 0;
}

uint32_t CTovarineDocData::IsOkCalculationResults(CObjElementList& list, std::string& name) {
    for (CObjElement* e : list) {
        if (e->IsCalcPoint() != 1 && e->GetKind() != kKindZeroCond)
            continue;
        for (const CCalcPoint* point : e->GetCalcPoints()) {
            for (const CPercentZ* z :
                 {&point->m_zSource, &point->m_zMotor, &point->m_zLoop1, &point->m_zLoop2}) {
                if (!z->IsFinite()) {
                    name = e->GetName();
                    return tvid::IDS_CALCULATION_RESULT_NOT_FINITE;
                }
            }
        }
    }
    return 0;
}

uint32_t CTovarineDocData::DoCalculateUsable(std::string& name) {
    CObjElementList all;
    CollectElements(all);
    if (const uint32_t refusal = IsOkCalculationTerms(all, name))
        return refusal;
    const KeptResults kept(all);
    DoCalculateAll();
    uint32_t refusal = IsOkCalculationResults(all, name);
    // A point whose earth-fault loop no solve answers has no I"k1: shown,
    // its empty loop would read as a fault shorted at the star point.
    if (refusal == 0 && !m_listLoopUnsolved.empty()) {
        name = m_listLoopUnsolved.front()->GetName();
        refusal = tvid::IDS_CALCULATION_LOOP_UNSOLVED;
    }
    if (refusal != 0)
        kept.DoPutBack();
    return refusal;
}
