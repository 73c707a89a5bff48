/*
 * Works out one conductor group of a bus-bar: resistance, reactance and current-capacity factors,
 * each kept twice, once as calculated from the equipment table and formulas and once as in use.
 * DoSetDefault runs once per group. It reads a default bar size from the table, then runs
 * DoCalcZByValues and DoCalcIByValues, which overwrite the in-use values with the calculated ones.
 * DoReadXForFrequency and DoRecalcTemperatureFactor later refresh single values, and
 * GetCurrentCapacity combines the in-use factors. The shared CEleBusBarBasic supplies material,
 * surface, installation and temperatures to each step.
 */
#include "CEleBusBarPhase.h"

#include "app/elements/conductors/BusBarFormulas.h"
#include "app/elements/conductors/CEleBusBarBasic.h"
#include "app/records/ModelDatabases.h"
#include "equipdata/CRSEquip_BusBar.h"

FW_IMPLEMENT_SERIAL(CEleBusBarPhase, 0)

namespace {

// Clamps a negative size or count to 0 before it serves as a table key, so -5 becomes 0 rather
// than wrapping to 4294967291.
unsigned AsKey(int value) {
    return value < 0 ? 0u : static_cast<unsigned>(value);
}

} // namespace

void CEleBusBarPhase::DoSetDefault(double frequency, const CEleBusBarBasic& basic) {
    // m_nLookedUp is stored with the group, so a loaded or already defaulted group keeps its
    // values and any typed overrides.
    if (m_nLookedUp == 1)
        return;
    m_nLookedUp = 1;
    int width = m_nWidth;
    int thickness = m_nThickness;
    int number = m_nNumber;
    if (fw::CDatabase* db = GetModelDatabases().pEquip) {
        CRSEquip_BusBar rs(db);
        // The table writes through the pointers; without an equipment database the members'
        // present size and count stay in use.
        rs.DoReadByDefault(&width, &thickness, &number);
    }
    m_nWidth = width;
    m_nThickness = thickness;
    m_nNumber = number;
    m_nDistance = 200;
    // A skin effect of 0.0 asks DoCalcZByValues to take the table's own factor.
    DoCalcZByValues(frequency, basic, m_nWidth, m_nThickness, m_nNumber, m_nDistance, 0.0);
    DoCalcIByValues(basic, m_nWidth, m_nThickness, m_nNumber);
}

void CEleBusBarPhase::DoCalcZByValues(double frequency, const CEleBusBarBasic& basic, int width,
                                      int thickness, int number, int distance, double skinEffect) {
    double tableSkinEffect = 0.0;
    double dm = 0.0;
    if (fw::CDatabase* db = GetModelDatabases().pEquip) {
        CRSEquip_BusBar rs(db);
        rs.DoReadZByValues(AsKey(width), AsKey(thickness), AsKey(number), &tableSkinEffect, &dm);
    }
    // A skin effect of 0.0 means none was typed: the table's factor is used and also recorded as
    // the calculated one. Any other value is used as given and leaves m_dSkinEffectCalc as it was.
    double factor = skinEffect;
    if (skinEffect == 0.0) {
        m_dSkinEffectCalc = tableSkinEffect;
        factor = tableSkinEffect;
    }
    // The resistance is taken at the ambient temperature, not at the
    // permitted bar temperature.
    if (basic.m_nMaterial == 1)
        m_dRPerMetreCalc =
            DoCalcRPerMetreCu(basic.m_dAmbientTemp, width, thickness, number, factor);
    else if (basic.m_nMaterial == 2)
        m_dRPerMetreCalc =
            DoCalcRPerMetreAl(basic.m_dAmbientTemp, width, thickness, number, factor);
    // Only material codes 1 and 2 have a resistance formula; for any other code the calculated
    // resistance keeps its previous value. The in-use R and X are then reset to the calculated
    // ones, dropping any typed override.
    m_dXPerMetreCalc = DoCalcXPerMetre(frequency, width, distance, dm);
    m_dSkinEffect = factor;
    m_dRPerMetre = m_dRPerMetreCalc;
    m_dXPerMetre = m_dXPerMetreCalc;
}

void CEleBusBarPhase::DoCalcIByValues(const CEleBusBarBasic& basic, int width, int thickness,
                                      int number) {
    double dm = 0.0;
    double cuPainted = 0.0;
    double cuBare = 0.0;
    double alPainted = 0.0;
    double alBare = 0.0;
    double k3Painted = 0.0;
    double k3Bare = 0.0;
    double proximity = 0.0;
    if (fw::CDatabase* db = GetModelDatabases().pEquip) {
        CRSEquip_BusBar rs(db);
        rs.DoReadIByValues(AsKey(width), AsKey(thickness), AsKey(number), &dm, &cuPainted, &cuBare,
                           &alPainted, &alBare, &k3Painted, &k3Bare, &proximity);
    }
    // With an unknown material or surface code no calculated factor changes, yet the in-use values
    // below are still reset to the stored calculated ones. For example, material 1 with surface 2
    // takes the painted copper current.
    bool knownMaterial = basic.m_nMaterial == 1 || basic.m_nMaterial == 2;
    bool knownSurface = basic.m_nSurface == 1 || basic.m_nSurface == 2;
    if (knownMaterial && knownSurface) {
        bool bare = basic.m_nSurface == 1;
        if (basic.m_nMaterial == 1)
            m_dBasicCurrentCalc = bare ? cuBare : cuPainted;
        else
            m_dBasicCurrentCalc = bare ? alBare : alPainted;
        m_dTemperatureFactorCalc =
            ::DoCalcTemperatureFactor(basic.m_dMaxTemp, basic.m_dAmbientTemp);
        // Bars laid flat carry less; the factor follows the surface, as the
        // basic current does (the table holds one for each).
        if (basic.m_nInstallation != 2)
            m_dInstallationFactorCalc = 1.0;
        else
            m_dInstallationFactorCalc = bare ? k3Bare : k3Painted;
        m_dProximityFactorCalc = proximity;
    }
    m_dBasicCurrent = m_dBasicCurrentCalc;
    m_dTemperatureFactor = m_dTemperatureFactorCalc;
    m_dInstallationFactor = m_dInstallationFactorCalc;
    m_dProximityFactor = m_dProximityFactorCalc;
}

// Refreshes only the temperature factor after a temperature edit, replacing any typed temperature
// factor.
void CEleBusBarPhase::DoRecalcTemperatureFactor(const CEleBusBarBasic& basic) {
    m_dTemperatureFactorCalc = ::DoCalcTemperatureFactor(basic.m_dMaxTemp, basic.m_dAmbientTemp);
    m_dTemperatureFactor = m_dTemperatureFactorCalc;
}

void CEleBusBarPhase::DoReadXForFrequency(double frequency) {
    // A reactance that differs from the calculated one was typed, so it is kept across frequency
    // changes.
    if (m_dXPerMetre != m_dXPerMetreCalc)
        return;
    double skinEffect = 0.0;
    double dm = 0.0;
    if (fw::CDatabase* db = GetModelDatabases().pEquip) {
        CRSEquip_BusBar rs(db);
        // The skin effect read here is discarded; only the table's dm feeds the new reactance, and
        // resistance is left alone.
        rs.DoReadZByValues(AsKey(m_nWidth), AsKey(m_nThickness), AsKey(m_nNumber), &skinEffect,
                           &dm);
    }
    m_dXPerMetreCalc = DoCalcXPerMetre(frequency, m_nWidth, m_nDistance, dm);
    m_dXPerMetre = m_dXPerMetreCalc;
}

double CEleBusBarPhase::GetCurrentCapacity() const {
    // Uses the in-use values, so typed overrides take part in the capacity.
    return DoCalcIz(m_dBasicCurrent, m_dTemperatureFactor, m_dInstallationFactor,
                    m_dProximityFactor);
}

void CEleBusBarPhase::Serialize(fw::CArchive& ar) {
    // Each value as calculated, then as typed (the one used), under its
    // dialog's name.
    const struct {
        double* value;
        const char* name;
    } values[] = {
        {&m_dSkinEffectCalc, "Calculated skin effect ks"},
        {&m_dSkinEffect, "Skin effect ks"},
        {&m_dRPerMetreCalc, "Calculated resistance/m(mohms/m)"},
        {&m_dRPerMetre, "Resistance/m(mohms/m)"},
        {&m_dXPerMetreCalc, "Calculated reactance/m(mohms/m)"},
        {&m_dXPerMetre, "Reactance/m(mohms/m)"},
        {&m_dBasicCurrentCalc, "Calculated basic current carrying capacity(A)"},
        {&m_dBasicCurrent, "Basic current carrying capacity(A)"},
        {&m_dTemperatureFactorCalc, "Calculated temperature factor"},
        {&m_dTemperatureFactor, "Temperature factor"},
        {&m_dInstallationFactorCalc, "Calculated horizontal installation factor"},
        {&m_dInstallationFactor, "Horizontal installation factor"},
        {&m_dProximityFactorCalc, "Calculated proximity effect factor at dm x b / a / a = 0.2"},
        {&m_dProximityFactor, "Proximity effect factor at dm x b / a / a = 0.2"}};
    // Both branches walk the same table, so the file order of the fourteen values follows the
    // table's order; inserting an entry changes the file format.
    if (ar.IsStoring()) {
        ar << m_nLookedUp << m_nWidth << m_nThickness << m_nNumber << m_nDistance;
        for (const auto& value : values)
            ar << *value.value;
    } else {
        ar >> m_nLookedUp >> m_nWidth >> m_nThickness >> m_nNumber >> m_nDistance;
        for (const auto& value : values)
            ar >> fw::Named(*value.value, value.name);
    }
}
