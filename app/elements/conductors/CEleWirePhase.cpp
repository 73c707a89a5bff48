/*
 * Computes one conductor group's values from the wire's basic settings and the equipment tables,
 * keeping each value as a computed and an in-use pair. DoSetDefault runs once per group: it takes
 * the table's default size, then calls CalcPhaseImpedance (which reads m_dCoreSize) and
 * CalcPhaseAmpacity. Typed overrides change only the in-use half of a pair, and
 * DoReadXForFrequency and the sheet's marks rely on that. Serialize writes the flag, size, cores
 * and the sixteen doubles in one fixed order.
 */
#include "CEleWirePhase.h"

#include "app/elements/conductors/CEleWireBasic.h"
#include "app/elements/conductors/WireFormulas.h"
#include "app/records/ModelDatabases.h"
#include "equipdata/CRSEquip_WireC.h"
#include "equipdata/CRSEquip_WireI.h"
#include "equipdata/CRSEquip_WireZ.h"

#include <cmath>

FW_IMPLEMENT_SERIAL(CEleWirePhase, 0)

namespace {

constexpr double kPi = 3.14159265358979;

// Installation method codes from basic.m_nMethod; only these three have geometry and group factors
// here, and any other code makes both calculations return early.
constexpr uint32_t kMethodE = 5;
constexpr uint32_t kMethodF = 6;
constexpr uint32_t kMethodG = 7;

} // namespace

void CEleWirePhase::CalcPhaseImpedance(double frequency, const CEleWireBasic& basic,
                                       double insulation, double diameter, double distance) {
    // GetWireSizeRange leaves an output untouched for an unknown code, so the bounds then stay
    // 0.0.
    double minSize = 0.0;
    double maxSize = 0.0;
    GetWireSizeRange(basic.m_nMaterial, basic.m_nCoreKind, minSize, maxSize);
    double coefficient = 0.0;
    double thickness = 0.0;
    double outsideDiameter = 0.0;
    fw::CDatabase* db = GetModelDatabases().pEquip;
    CRSEquip_WireZ rs(db);
    if (!db || rs.DoReadByCoreSize(m_dCoreSize, minSize, maxSize, &coefficient, &thickness,
                                   &outsideDiameter) <= 0) {
        // With no database or no table row, every pair is marked -1.0 ("no value") and the
        // overrides passed in are ignored.
        m_dRPerMetreCalc = m_dRPerMetre = -1.0;
        m_dDiameterCalc = m_dDiameter = -1.0;
        m_dInsulationCalc = m_dInsulation = -1.0;
        m_dDistanceCalc = m_dDistance = -1.0;
        m_dXPerMetreCalc = m_dXPerMetre = -1.0;
        return;
    }

    // A material other than Cu or Al leaves m_dRPerMetreCalc as it was, and that value is still
    // copied into the in-use one.
    if (basic.m_nMaterial == kMaterialCu)
        m_dRPerMetreCalc = CalcWireResistanceCu(m_dCoreSize, basic.m_dAmbientTemp);
    else if (basic.m_nMaterial == kMaterialAl)
        m_dRPerMetreCalc = CalcWireResistanceAl(m_dCoreSize, basic.m_dAmbientTemp);
    m_dRPerMetre = m_dRPerMetreCalc;

    // Conductor radius from the area scaled by the table coefficient, r = sqrt(k S / pi); with k =
    // 1 and S = 95 mm2, r is about 5.50 mm.
    double radius = std::sqrt(coefficient * m_dCoreSize / kPi);
    // A factor of 2 makes the centre-line distance 2 (r + t), two touching cores.
    double distanceFactor = 2.0;
    double insulationCalc = thickness; // a core of a multi-core cable
    switch (basic.m_nMethod) {
    case kMethodE:
        break;
    case kMethodF:
        // A single-core cable: its insulation and sheath from the outside diameter.
        insulationCalc = outsideDiameter / 2.0 - radius;
        break;
    case kMethodG:
        insulationCalc = outsideDiameter / 2.0 - radius;
        distanceFactor = 6.0; // spaced by a cable diameter
        break;
    default:
        // For another method, resistance has been set but the geometry and reactance pairs keep
        // their earlier values.
        return;
    }

    // An override writes only the in-use value; the computed half keeps its earlier number, so the
    // pair differs and reads as typed.
    if (insulation > 0.0) {
        m_dInsulation = insulation;
    } else {
        m_dInsulationCalc = insulationCalc;
        m_dInsulation = insulationCalc;
    }
    if (diameter > 0.0) {
        m_dDiameter = diameter;
    } else {
        m_dDiameterCalc = 2.0 * radius;
        m_dDiameter = m_dDiameterCalc;
    }
    // Uses the in-use thickness, so a typed insulation moves the computed distance, while a typed
    // diameter does not. For example, 2 (5.50 + 4.50) gives 20 mm.
    double distanceValue = distanceFactor * (radius + m_dInsulation);
    if (distance > 0.0) {
        m_dDistance = distance;
    } else {
        m_dDistanceCalc = distanceValue;
        m_dDistance = distanceValue;
    }
    // Reactance comes from the in-use diameter and distance, so typed values flow into it.
    m_dXPerMetreCalc = CalcWireReactance(frequency, m_dDiameter, m_dDistance);
    m_dXPerMetre = m_dXPerMetreCalc;
}

void CEleWirePhase::CalcPhaseAmpacity(const CEleWireBasic& basic, double coreSize, uint32_t cores) {
    // Size and cores become the group's before any lookup, so they change even when the table has
    // no row.
    m_dCoreSize = coreSize;
    m_nCores = cores;
    double minSize = 0.0;
    double maxSize = 0.0;
    GetWireSizeRange(basic.m_nMaterial, basic.m_nCoreKind, minSize, maxSize);
    double A = 0.0;
    double m = 0.0;
    double B = 0.0;
    double n = 0.0;
    fw::CDatabase* db = GetModelDatabases().pEquip;
    CRSEquip_WireI rsI(db);
    // The row gives the coefficients of I0 = A S^m - B S^n for this insulation, method, material
    // and size.
    if (!db ||
        rsI.DoReadByValuesWI(static_cast<int>(basic.m_nInsulation),
                             static_cast<int>(basic.m_nMethod), static_cast<int>(basic.m_nMaterial),
                             coreSize, minSize, maxSize, &A, &m, &B, &n) <= 0) {
        // Without a row, I0 and k1 are both marked -1.0, but the group factor below is still
        // looked up.
        m_dBasicCurrentCalc = m_dBasicCurrent = -1.0;
        m_dAmbientFactorCalc = m_dAmbientFactor = -1.0;
    } else {
        m_dBasicCurrentCalc = CalcBasicCurrent(coreSize, A, m, B, n);
        m_dBasicCurrent = m_dBasicCurrentCalc;
        m_dAmbientFactorCalc = CalcAmbientFactor(basic.m_nInsulation, basic.m_dAmbientTemp);
        m_dAmbientFactor = m_dAmbientFactorCalc;
    }

    // A circuit count the table does not hold leaves no factor: it shows as
    // "No data" and the data check refuses it, rather than passing a factor
    // that belongs to another count.
    double factorE = -1.0;
    double factorF = -1.0;
    double factorG = -1.0;
    // The recordset is built even without a database; only the reads are guarded, so all three
    // factors then stay -1.0.
    CRSEquip_WireC rsC(db);
    switch (basic.m_nMethod) {
    case kMethodE:
        if (db)
            rsC.DoReadByNumber(static_cast<int>(basic.m_nCircuits), &factorE, &factorF, &factorG);
        m_dGroupFactorCalc = factorE;
        break;
    case kMethodF:
    case kMethodG:
        if (db)
            rsC.DoReadByNumber(static_cast<int>(basic.m_nCircuits * cores), &factorE, &factorF,
                               &factorG);
        // One read yields all three method columns; only the column for this method is kept.
        m_dGroupFactorCalc = basic.m_nMethod == kMethodF ? factorF : factorG;
        break;
    default:
        return;
    }
    // Unlike the impedance overrides, a typed group factor is replaced by the computed one here.
    m_dGroupFactor = m_dGroupFactorCalc;
}

void CEleWirePhase::DoSetDefault(double frequency, const CEleWireBasic& basic) {
    // The flag is also restored by Serialize, so a loaded or already set-up group keeps its values
    // and typed overrides.
    if (m_nDefaultsSet == 1)
        return;
    m_nDefaultsSet = 1;
    m_nCores = 1;
    double minSize = 0.0;
    double maxSize = 0.0;
    GetWireSizeRange(basic.m_nMaterial, basic.m_nCoreKind, minSize, maxSize);
    fw::CDatabase* db = GetModelDatabases().pEquip;
    CRSEquip_WireZ rs(db);
    m_dCoreSize =
        db ? rs.DoReadSetDefaultWZ(nullptr, minSize, maxSize, nullptr, nullptr, nullptr) : 0.0;
    // Impedance runs first with no overrides (0.0 means computed), reading the m_dCoreSize just
    // set.
    CalcPhaseImpedance(frequency, basic, 0.0, 0.0, 0.0);
    CalcPhaseAmpacity(basic, m_dCoreSize, m_nCores);
}

void CEleWirePhase::DoReadXForFrequency(double frequency) {
    // Exact equality marks an untyped reactance; a typed one is kept, unless it happens to equal
    // the computed value exactly.
    if (m_dXPerMetreCalc != m_dXPerMetre)
        return;
    m_dXPerMetreCalc = CalcWireReactance(frequency, m_dDiameter, m_dDistance);
    m_dXPerMetre = m_dXPerMetreCalc;
}

double CEleWirePhase::GetCurrentCapacity() const {
    return CalcCurrentCapacity(m_dBasicCurrent, m_nCores, m_dAmbientFactor, m_dGroupFactor);
}

void CEleWirePhase::Serialize(fw::CArchive& ar) {
    // The size's default label when no group page supplies another.
    Serialize(ar, "Core size(mm²)");
}

void CEleWirePhase::Serialize(fw::CArchive& ar, const char* sizeName) {
    // Each value as calculated, then as typed (the one used), under its
    // dialog's name.
    const struct {
        double* value;
        const char* name;
    } pairs[] = {{&m_dRPerMetreCalc, "Calculated resistance/m(mohms/m/1core)"},
                 {&m_dRPerMetre, "Resistance/m(mohms/m/1core)"},
                 {&m_dDiameterCalc, "Calculated diameter of conductor(mm)"},
                 {&m_dDiameter, "Diameter of conductor(mm)"},
                 {&m_dInsulationCalc, "Calculated thickness of insulator(mm)"},
                 {&m_dInsulation, "Thickness of insulator(mm)"},
                 {&m_dDistanceCalc, "Calculated centre-line distance between phases(mm)"},
                 {&m_dDistance, "Centre-line distance between phases(mm)"},
                 {&m_dXPerMetreCalc, "Calculated reactance/m(mohms/m/1core)"},
                 {&m_dXPerMetre, "Reactance/m(mohms/m/1core)"},
                 {&m_dBasicCurrentCalc, "Calculated basic current-carrying capacity(A)"},
                 {&m_dBasicCurrent, "Basic current-carrying capacity(A)"},
                 {&m_dAmbientFactorCalc, "Calculated ambient temperature factor"},
                 {&m_dAmbientFactor, "Ambient temperature factor"},
                 {&m_dGroupFactorCalc, "Calculated group reduction factor"},
                 {&m_dGroupFactor, "Group reduction factor"}};
    if (ar.IsStoring()) {
        // The defaults flag is stored so a reloaded group skips DoSetDefault.
        ar << m_nDefaultsSet << m_dCoreSize << m_nCores;
        for (const auto& value : pairs)
            ar << *value.value;
    } else {
        // sizeName only matters when reading; storing writes the bare value.
        ar >> m_nDefaultsSet >> fw::Named(m_dCoreSize, sizeName) >> m_nCores;
        for (const auto& value : pairs)
            ar >> fw::Named(*value.value, value.name);
    }
}
