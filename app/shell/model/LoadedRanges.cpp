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

// A value a group calculates, held to what the program calculates there
// and to the value it writes where the tables have none (special).
Held Calc(const fieldrange::Calculated& calc, double value, const Written* special = nullptr) {
    return {&calc.range, value, special};
}

// The value in use beside it: one typed over the calculated value is held
// to its field's range; one equal to it is the calculated value, and held
// as that.
Held InUse(const Range& field, double value, const fieldrange::Calculated& calc, double calculated,
           const Written* special = nullptr) {
    if (value == calculated)
        return Calc(calc, value, special);
    return {&field, value};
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
    const Written* noRow = &kNoBarsRow;
    values.insert(
        values.end(),
        {{&kBusBarWidth, static_cast<double>(g.m_nWidth), noRow},
         {&kBusBarThickness, static_cast<double>(g.m_nThickness), noRow},
         {&kBusBarNumber, static_cast<double>(g.m_nNumber), noRow},
         {&kBusBarDistance, static_cast<double>(g.m_nDistance)},
         Calc(kBusBarSkinEffectCalc, g.m_dSkinEffectCalc, noRow),
         InUse(kBusBarSkinEffect, g.m_dSkinEffect, kBusBarSkinEffectCalc, g.m_dSkinEffectCalc,
               noRow),
         Calc(kBusBarRPerMetreCalc, g.m_dRPerMetreCalc, noRow),
         InUse(kGroupRPerMetre, g.m_dRPerMetre, kBusBarRPerMetreCalc, g.m_dRPerMetreCalc, noRow),
         Calc(kBusBarXPerMetreCalc, g.m_dXPerMetreCalc),
         InUse(kGroupXPerMetre, g.m_dXPerMetre, kBusBarXPerMetreCalc, g.m_dXPerMetreCalc),
         Calc(kBusBarBasicCurrentCalc, g.m_dBasicCurrentCalc, noRow),
         InUse(kBusBarBasicCurrent, g.m_dBasicCurrent, kBusBarBasicCurrentCalc,
               g.m_dBasicCurrentCalc, noRow),
         Calc(kBusBarTemperatureFactorCalc, g.m_dTemperatureFactorCalc),
         InUse(kBusBarTemperatureFactor, g.m_dTemperatureFactor, kBusBarTemperatureFactorCalc,
               g.m_dTemperatureFactorCalc),
         Calc(kBusBarInstallationFactorCalc, g.m_dInstallationFactorCalc, noRow),
         InUse(kBusBarInstallationFactor, g.m_dInstallationFactor, kBusBarInstallationFactorCalc,
               g.m_dInstallationFactorCalc, noRow),
         Calc(kBusBarProximityFactorCalc, g.m_dProximityFactorCalc, noRow),
         InUse(kBusBarProximityFactor, g.m_dProximityFactor, kBusBarProximityFactorCalc,
               g.m_dProximityFactorCalc, noRow)});
    MarkUnused(values, from, g.m_nLookedUp == 1);
}

void AddGroup(Values& values, const CEleBusDuctPhase& g) {
    const size_t from = values.size();
    values.insert(
        values.end(),
        {Calc(kBusDuctRatedCurrent, g.m_dRatedCurrent), Calc(kBusDuctWidth, g.m_dWidth),
         Calc(kBusDuctNumber, static_cast<double>(g.m_nNumber)),
         Calc(kBusDuctThickness, g.m_dThickness), Calc(kBusDuctRPerMetreCalc, g.m_dRPerMetreTable),
         InUse(kGroupRPerMetre, g.m_dRPerMetre, kBusDuctRPerMetreCalc, g.m_dRPerMetreTable),
         Calc(kBusDuctXPerMetreCalc, g.m_dXPerMetreTable),
         InUse(kGroupXPerMetre, g.m_dXPerMetre, kBusDuctXPerMetreCalc, g.m_dXPerMetreTable)});
    MarkUnused(values, from, g.m_nLookedUp == 1);
}

void AddGroup(Values& values, const CEleWirePhase& g, const Range& size, const Range& cores) {
    const size_t from = values.size();
    // A failed look-up writes its -1s together; a lone -1 is no look-up's.
    const bool noSizeRow = g.m_dRPerMetreCalc == -1.0 && g.m_dDiameterCalc == -1.0 &&
                           g.m_dInsulationCalc == -1.0 && g.m_dDistanceCalc == -1.0;
    const bool noCurrentRow = g.m_dBasicCurrentCalc == -1.0 && g.m_dAmbientFactorCalc == -1.0;
    const Written* z = noSizeRow ? &kNoCoreSizeRow : nullptr;
    const Written* i = noCurrentRow ? &kNoCurrentRow : nullptr;
    const Written* c = &kNoCircuitsRow;
    values.insert(
        values.end(),
        {{&size, g.m_dCoreSize},
         {&cores, static_cast<double>(g.m_nCores)},
         Calc(kWireRPerMetreCalc, g.m_dRPerMetreCalc, z),
         InUse(kWireRPerMetre, g.m_dRPerMetre, kWireRPerMetreCalc, g.m_dRPerMetreCalc, z),
         Calc(kWireDiameterCalc, g.m_dDiameterCalc, z),
         InUse(kWireDiameter, g.m_dDiameter, kWireDiameterCalc, g.m_dDiameterCalc, z),
         Calc(kWireInsulationCalc, g.m_dInsulationCalc, z),
         InUse(kWireInsulation, g.m_dInsulation, kWireInsulationCalc, g.m_dInsulationCalc, z),
         Calc(kWireDistanceCalc, g.m_dDistanceCalc, z),
         InUse(kWireDistance, g.m_dDistance, kWireDistanceCalc, g.m_dDistanceCalc, z),
         Calc(kWireXPerMetreCalc, g.m_dXPerMetreCalc, z),
         InUse(kWireXPerMetre, g.m_dXPerMetre, kWireXPerMetreCalc, g.m_dXPerMetreCalc, z),
         Calc(kWireBasicCurrentCalc, g.m_dBasicCurrentCalc, i),
         InUse(kWireBasicCurrent, g.m_dBasicCurrent, kWireBasicCurrentCalc, g.m_dBasicCurrentCalc,
               i),
         Calc(kWireAmbientFactorCalc, g.m_dAmbientFactorCalc, i),
         InUse(kWireAmbientFactor, g.m_dAmbientFactor, kWireAmbientFactorCalc,
               g.m_dAmbientFactorCalc, i),
         Calc(kWireGroupFactorCalc, g.m_dGroupFactorCalc, c),
         InUse(kWireGroupFactor, g.m_dGroupFactor, kWireGroupFactorCalc, g.m_dGroupFactorCalc, c)});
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

void AddMark(Values& values, const CCurrent& mark, const MarkCurrents& ranges) {
    const Written* none = &kNoDataOrNone;
    values.insert(values.end(), {{&ranges.upstream, mark.m_dUpstreamCurrent, none},
                                 {&ranges.ics, mark.m_dIcs, none},
                                 {&ranges.icu, mark.m_dIcu, none},
                                 {&ranges.icuBack, mark.m_dIcuBack, none},
                                 {&ranges.is, mark.m_dIs, none}});
}

// What the breaker's selection, pairing and shock check wrote.
void AddSelection(Values& values, const CEleLVCB& m) {
    const Written* none = &kNoDataOrNone;
    for (const auto& candidate : m.m_listCandidate)
        values.insert(values.end(), {{&kCandidateIcs, candidate->m_dIcs, none},
                                     {&kCandidateIcu, candidate->m_dIcu, none},
                                     {&kCandidateIq, candidate->m_dIq, none}});
    AddMark(values, m.m_currentOwn, kCapacityMarkCurrents);
    AddMark(values, m.m_currentSelect, kSelectivityMarkCurrents);
    values.push_back({&kShockDisconnectCurrent, m.m_dIa, none});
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
        AddSelection(values, m);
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
        const auto& m = static_cast<const CEleBusDuct&>(model);
        Values values{{&kBusDuctMaxTemp, m.m_basic.m_dMaxTemp},
                      {&kBusDuctAmbient, m.m_basic.m_dAmbientTemp},
                      {&kConductorLoadCurrent, m.m_basic.m_dLoadCurrent},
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
        AddGroup(values, m.m_phase3, kWirePhaseSize, kWirePhaseCores);
        AddGroup(values, m.m_phaseN, kWireNeutralSize, kWireNeutralCores);
        AddGroup(values, m.m_phasePE, kWirePESize, kWirePECores);
        values.insert(values.end(), {{&kWirePhaseCycles, m.m_dDuration[0]},
                                     {&kWireNeutralCycles, m.m_dDuration[1]},
                                     {&kWirePECycles, m.m_dDuration[2]}});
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
