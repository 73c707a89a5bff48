#include "LoadedRanges.h"

#include "app/elements/conductors/CEleBusBar.h"
#include "app/elements/conductors/CEleBusDuct.h"
#include "app/elements/conductors/CEleWire.h"
#include "app/elements/protection/CEleHVCB.h"
#include "app/elements/protection/CEleLVCB.h"
#include "app/elements/protection/CEleThermal.h"
#include "app/elements/supply/CEleCapacitor.h"
#include "app/elements/supply/CEleGenerator.h"
#include "app/elements/supply/CEleLoad.h"
#include "app/elements/supply/CEleMotor.h"
#include "app/elements/supply/CEleMotorEff.h"
#include "app/elements/supply/CEleSource.h"
#include "app/elements/supply/CEleTrans1.h"
#include "app/elements/supply/CEleTrans3.h"
#include "app/protection/CObjAdjust.h"
#include "app/records/ElementKinds.h"

using namespace fieldrange;

namespace {

using Values = std::vector<Held>;

// A value that a group holds as calculated until one is typed over it: the
// calculated one is the program's.
Held Overridable(const Range& range, double value, double calculated) {
    return {&range, value, value == calculated ? &kCalculatedValue : nullptr};
}

// The values of a group the conductor does not use are its class's zeros.
void MarkUnused(Values& values, size_t from, bool used) {
    if (used)
        return;
    for (size_t i = from; i < values.size(); ++i)
        values[i].written = &kUnusedGroup;
}

void AddGroup(Values& values, const CEleBusBarPhase& g) {
    const size_t from = values.size();
    values.insert(
        values.end(),
        {{&kBusBarDistance, static_cast<double>(g.m_nDistance)},
         Overridable(kBusBarSkinEffect, g.m_dSkinEffect, g.m_dSkinEffectCalc),
         Overridable(kGroupRPerMetre, g.m_dRPerMetre, g.m_dRPerMetreCalc),
         Overridable(kGroupXPerMetre, g.m_dXPerMetre, g.m_dXPerMetreCalc),
         Overridable(kBusBarBasicCurrent, g.m_dBasicCurrent, g.m_dBasicCurrentCalc),
         Overridable(kBusBarTemperatureFactor, g.m_dTemperatureFactor, g.m_dTemperatureFactorCalc),
         Overridable(kBusBarInstallationFactor, g.m_dInstallationFactor,
                     g.m_dInstallationFactorCalc),
         Overridable(kBusBarProximityFactor, g.m_dProximityFactor, g.m_dProximityFactorCalc)});
    MarkUnused(values, from, g.m_nLookedUp == 1);
}

void AddGroup(Values& values, const CEleBusDuctPhase& g) {
    const size_t from = values.size();
    values.insert(values.end(),
                  {Overridable(kGroupRPerMetre, g.m_dRPerMetre, g.m_dRPerMetreTable),
                   Overridable(kGroupXPerMetre, g.m_dXPerMetre, g.m_dXPerMetreTable)});
    MarkUnused(values, from, g.m_nLookedUp == 1);
}

void AddGroup(Values& values, const CEleWirePhase& g, const Range& size) {
    const size_t from = values.size();
    values.insert(values.end(),
                  {{&size, g.m_dCoreSize},
                   Overridable(kWireRPerMetre, g.m_dRPerMetre, g.m_dRPerMetreCalc),
                   Overridable(kWireDiameter, g.m_dDiameter, g.m_dDiameterCalc),
                   Overridable(kWireInsulation, g.m_dInsulation, g.m_dInsulationCalc),
                   Overridable(kWireDistance, g.m_dDistance, g.m_dDistanceCalc),
                   Overridable(kWireXPerMetre, g.m_dXPerMetre, g.m_dXPerMetreCalc),
                   Overridable(kWireBasicCurrent, g.m_dBasicCurrent, g.m_dBasicCurrentCalc),
                   Overridable(kWireAmbientFactor, g.m_dAmbientFactor, g.m_dAmbientFactorCalc),
                   Overridable(kWireGroupFactor, g.m_dGroupFactor, g.m_dGroupFactorCalc)});
    MarkUnused(values, from, g.m_nDefaultsSet == 1);
}

// The rating of each device of a breaker or relay. The breaker database
// checks the rest of its device data when the project is read, and finds a
// rating in range again; it does not check a rating against a continuous
// dial's range, and keeps one it lacks as it stands (a breaker's label
// prints it). The contactor's selection holds no rating.
void AddRatings(Values& values, const CObjAdjustList& devices, const Range& rating) {
    for (const auto& device : devices)
        values.push_back({&rating, device->m_infoBase.m_dRatedValue, &kNotRatedYet});
}

// The values of the element's own fields, its voltage apart.
Values OwnValues(int32_t kind, const CEleHead& model) {
    switch (kind) {
    case kKindSource: {
        const auto& m = static_cast<const CEleSource&>(model);
        return {{&kSourceCapacity, static_cast<double>(m.m_nCapacity)}, {&kSourceXR, m.m_dXR}};
    }
    case kKindTrans3: {
        const auto& m = static_cast<const CEleTrans3&>(model);
        return {
            {&kTransSecondaryVoltage, static_cast<double>(m.m_nVoltage2), &kVoltageFromNeighbours},
            {&kTransCapacity, m.m_dCapacity},
            {&kTransPercentZ, m.m_dPercentZ},
            {&kTransXR, m.m_dXR},
            {&kTransRushPeak, m.m_dRushPeak},
            {&kTransDampingTime, m.m_dDampingTime}};
    }
    case kKindTrans1: {
        // The dialog edits the full winding; the half winding's values are
        // the table's.
        const auto& m = static_cast<const CEleTrans1&>(model);
        return {
            {&kTransSecondaryVoltage, static_cast<double>(m.m_nVoltage2), &kVoltageFromNeighbours},
            {&kTransCapacity, m.m_dCapacity},
            {&kTransPercentZ, m.m_part2.m_dPercentZ},
            {&kTransXR, m.m_part2.m_dXR},
            {&kTransRushPeak, m.m_part2.m_dRushPeak},
            {&kTransDampingTime, m.m_part2.m_dDampingTime},
            {&kHalfPercentZ, m.m_part1.m_dPercentZ, &kNoTableRow},
            {&kHalfXR, m.m_part1.m_dXR, &kNoTableRow},
            {&kHalfRushPeak, m.m_part1.m_dRushPeak, &kNoTableRow},
            {&kHalfDampingTime, m.m_part1.m_dDampingTime, &kNoTableRow}};
    }
    case kKindGenerator: {
        const auto& m = static_cast<const CEleGenerator&>(model);
        return {{&kGeneratorCapacity, m.m_dCapacity},
                {&kGeneratorTransientReactance, m.m_dTransientReactance},
                {&kGeneratorSubReactance, m.m_dSubReactance},
                {&kGeneratorDcConstant, m.m_dDcConstant},
                {&kGeneratorSubConstant, m.m_dSubConstant}};
    }
    case kKindMotorEff: {
        const auto& m = static_cast<const CEleMotorEff&>(model);
        return {{&kMotorEffCapacity, m.m_dCapacity, &kMotorEffFromSupplies},
                {&kMotorEffSubReactance, m.m_dSubReactance, &kMotorEffNoImpedance},
                {&kMotorEffRotorResistance, m.m_dRotorResistance, &kMotorEffNoImpedance},
                {&kMotorEffStatorResistance, m.m_dStatorResistance, &kMotorEffNoImpedance}};
    }
    case kKindMotor: {
        const auto& m = static_cast<const CEleMotor&>(model);
        return {{&kMotorCapacity, m.m_dCapacity},
                {&kMotorPowerFactor, m.m_dPowerFactor},
                {&kMotorStartingCurrent, m.m_dStartingCurrent},
                {&kMotorStartingTime, m.m_dStartingTime},
                {&kMotorInrushCurrent, m.m_dInrushCurrent}};
    }
    case kKindLoad: {
        const auto& m = static_cast<const CEleLoad&>(model);
        return {{&kLoadCurrent, m.m_dLoadCurrent},
                {&kLoadPowerFactor, m.m_dPowerFactor},
                {&kLoadStartingCurrent, m.m_dStartingCurrent},
                {&kLoadStartingTime, m.m_dStartingTime}};
    }
    case kKindCapacitor: {
        const auto& m = static_cast<const CEleCapacitor&>(model);
        return {{&kCapacitorCapacity, m.m_dCapacity},
                {&kCapacitorResistance, m.m_dUpstreamResistance, &kCalculatedUpstream},
                {&kCapacitorReactance, m.m_dUpstreamReactance, &kCalculatedUpstream},
                {&kCapacitorReactor, m.m_dReactor},
                {&kCapacitorPowerFactor, m.m_dPowerFactor}};
    }
    case kKindHVCB: {
        const auto& m = static_cast<const CEleHVCB&>(model);
        Values values{{&kHVCBRatedCurrent, m.m_dRatedCurrent},
                      {&kHVCBBreakingCapacity, m.m_dBreakingCapacity}};
        if (const CObjAdjust* adjust = m.GetAdjust()) {
            values.push_back(
                {&kHVCBCT1Current, static_cast<double>(adjust->m_infoBase.m_nCT1Current)});
            values.push_back(
                {&kHVCBCT2Current, static_cast<double>(adjust->m_infoBase.m_nCT2Current)});
        }
        AddRatings(values, m.m_listAdjust, kRelayRatedCurrent);
        return values;
    }
    case kKindLVCB: {
        const auto& m = static_cast<const CEleLVCB&>(model);
        Values values{{&kLVCBDisconnectTime, m.m_dDisconnectTime}};
        AddRatings(values, m.m_listAdjust, kLVCBRatedCurrent);
        return values;
    }
    case kKindThermal: {
        Values values;
        AddRatings(values, static_cast<const CEleThermal&>(model).m_listAdjust, kRelayRatedCurrent);
        return values;
    }
    case kKindBusBar: {
        const auto& m = static_cast<const CEleBusBar&>(model);
        const CEleBusBarBasic& b = m.m_basic;
        Values values{{&kBusBarMaxTemp, b.m_dMaxTemp},
                      {&kBusBarAmbient, b.m_dAmbientTemp},
                      {&kConductorLoadCurrent, b.m_dLoadCurrent},
                      {&kBusLength, b.m_dLength}};
        for (const CEleBusBarPhase* g : {&m.m_phase3, &m.m_phaseN, &m.m_phasePE})
            AddGroup(values, *g);
        return values;
    }
    case kKindBusDuct: {
        // Its temperatures are the bus-duct table's.
        const auto& m = static_cast<const CEleBusDuct&>(model);
        Values values{{&kConductorLoadCurrent, m.m_basic.m_dLoadCurrent},
                      {&kBusLength, m.m_basic.m_dLength}};
        for (const CEleBusDuctPhase* g : {&m.m_phase3, &m.m_phaseN, &m.m_phasePE})
            AddGroup(values, *g);
        return values;
    }
    case kKindWire: {
        const auto& m = static_cast<const CEleWire&>(model);
        const CEleWireBasic& b = m.m_basic;
        Values values{{&kWireAmbient, b.m_dAmbientTemp},
                      {&kConductorLoadCurrent, b.m_dLoadCurrent},
                      {&kWireLength, b.m_dLength}};
        AddGroup(values, m.m_phase3, kWirePhaseSize);
        AddGroup(values, m.m_phaseN, kWireNeutralSize);
        AddGroup(values, m.m_phasePE, kWirePESize);
        return values;
    }
    default:
        return {};
    }
}

// The field that edits the element's voltage.
const Range& VoltageField(int32_t kind) {
    switch (kind) {
    case kKindSource:
        return kSourceVoltage;
    case kKindTrans3:
    case kKindTrans1:
        return kTransPrimaryVoltage;
    case kKindGenerator:
        return kGeneratorVoltage;
    default:
        return kCircuitVoltage;
    }
}

} // namespace

std::vector<Held> LoadedRangedValues(int32_t kind, const CEleHead* model) {
    const auto* frame = dynamic_cast<const CEleFrame*>(model);
    if (!frame)
        return {};
    Values values{
        {&VoltageField(kind), static_cast<double>(frame->m_nVoltage), &kVoltageFromNeighbours}};
    for (const Held& held : OwnValues(kind, *model))
        values.push_back(held);
    return values;
}
