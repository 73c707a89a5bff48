/*
 * Gathers, for one element of a given kind, every stored value that has a field range, as a list
 * of Held entries: the range, the value as a double, and optionally a Written marker for what the
 * program writes there besides the range. LoadedRangedValues is the entry point. A text box gives
 * only its head's flags and font height. A frame gives its voltage first, then its own decimal
 * fields from OwnValues, then its whole numbers: its own, then its frame's, then its graphs'. A
 * conductor group pairs each calculated value with the value in use through Calc and InUse, and
 * MarkUnused overwrites the markers of a group that is not in use. LoadedPairingRefusal checks a
 * wire separately and returns its first refusal text, or an empty string.
 */
#include "LoadedRanges.h"

#include "app/elements/conductors/CEleBusBar.h"
#include "app/elements/conductors/CEleBusDuct.h"
#include "app/elements/conductors/CEleWire.h"
#include "app/elements/protection/CEleContactor.h"
#include "app/elements/protection/CEleHVCB.h"
#include "app/elements/protection/CEleLVCB.h"
#include "app/elements/protection/CEleThermal.h"
#include "app/elements/supply/CEleCapacitor.h"
#include "app/elements/supply/CEleGenerator.h"
#include "app/elements/supply/CEleLoad.h"
#include "app/elements/supply/CEleMotor.h"
#include "app/elements/supply/CEleMotorEff.h"
#include "app/elements/supply/CEleSource.h"
#include "app/elements/supply/CEleText.h"
#include "app/elements/supply/CEleTrans1.h"
#include "app/elements/supply/CEleTrans3.h"
#include "app/elements/supply/CEleZeroCond.h"
#include "app/protection/CGraphNoList.h"
#include "app/protection/CObjAdjust.h"
#include "app/records/ElementKinds.h"
#include "tools/FixedText.h"

#include <string>
#include <utility>

using namespace fieldrange;

namespace {

using Values = std::vector<Held>;

// A value a group calculates, held to what the program calculates there
// and to the value it writes where the tables have none (special).
Held Calc(const fieldrange::Calculated& calc, double value, const Written* special = nullptr) {
    // The range is the one the calculation is held to, not the editable field's. The special
    // marker stays null unless the group passes its missing-row marker.
    return {&calc.range, value, special};
}

// The value in use beside it: one typed over the calculated value is held
// to its field's range; one equal to it is the calculated value, and held
// as that.
Held InUse(const Range& field, double value, const fieldrange::Calculated& calc, double calculated,
           const Written* special = nullptr) {
    // Exact double equality: only a value left identical to the calculated one counts as
    // calculated. For example, calculated 0.125 and in use 0.125 is held to the calculated range
    // with the special marker; in use 0.13 is held to the field range.
    if (value == calculated)
        return Calc(calc, value, special);
    // A typed value gets no Written marker, so a missing-row marker never excuses it.
    return {&field, value};
}

// The values of a group the conductor does not use are its class's zeros.
void MarkUnused(Values& values, size_t from, bool used) {
    // A used group keeps the per-value markers its AddGroup set.
    if (used)
        return;
    // This replaces every marker from the group's first entry to the end, including null ones and
    // missing-row ones. Because from is taken before the insert, only this group's entries are
    // touched.
    for (size_t i = from; i < values.size(); ++i)
        values[i].written = &kUnusedGroup;
}

// Appends one bus bar group as 18 values in a fixed order. The four dimensions come first. Then
// seven pairs follow, each a calculated value and the value in use: skin effect, R, X, basic
// current, temperature factor, installation factor and proximity factor. Distance and the X and
// temperature-factor pairs carry no missing-row marker; the rest carry kNoBarsRow.
void AddGroup(Values& values, const CEleBusBarPhase& g) {
    // The size before the insert, so that MarkUnused below starts at this group's first value.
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
    // Only m_nLookedUp == 1 counts as used. Any other value, 0 included, puts kUnusedGroup on all
    // 18 entries.
    MarkUnused(values, from, g.m_nLookedUp == 1);
}

// Appends one bus duct group as eight values. Rated current, width, number and thickness are all
// held as calculated, with no marker. R and X per metre are each paired as the table value and the
// value in use.
void AddGroup(Values& values, const CEleBusDuctPhase& g) {
    // Taken before the insert, as in the bus bar group.
    const size_t from = values.size();
    values.insert(
        values.end(),
        {Calc(kBusDuctRatedCurrent, g.m_dRatedCurrent), Calc(kBusDuctWidth, g.m_dWidth),
         Calc(kBusDuctNumber, static_cast<double>(g.m_nNumber)),
         Calc(kBusDuctThickness, g.m_dThickness), Calc(kBusDuctRPerMetreCalc, g.m_dRPerMetreTable),
         InUse(kGroupRPerMetre, g.m_dRPerMetre, kBusDuctRPerMetreCalc, g.m_dRPerMetreTable),
         Calc(kBusDuctXPerMetreCalc, g.m_dXPerMetreTable),
         InUse(kGroupXPerMetre, g.m_dXPerMetre, kBusDuctXPerMetreCalc, g.m_dXPerMetreTable)});
    // The same in-use test as the bus bar group: anything but 1 marks the whole group unused.
    MarkUnused(values, from, g.m_nLookedUp == 1);
}

// Size and core ranges come from the caller, because the phase, neutral and PE groups each have
// their own fields for them.
void AddGroup(Values& values, const CEleWirePhase& g, const Range& size, const Range& cores) {
    const size_t from = values.size();
    // A failed look-up writes its -1s together; a lone -1 is no look-up's.
    const bool noSizeRow = g.m_dRPerMetreCalc == -1.0 && g.m_dDiameterCalc == -1.0 &&
                           g.m_dInsulationCalc == -1.0 && g.m_dDistanceCalc == -1.0;
    // Only basic current and ambient factor are tested for the current table. With basic current
    // -1 and ambient factor 0.94, i stays null, and that -1 is held to its range as it stands.
    const bool noCurrentRow = g.m_dBasicCurrentCalc == -1.0 && g.m_dAmbientFactorCalc == -1.0;
    // X per metre is not part of the size-row test, yet it shares its marker z with the four
    // values that are.
    const Written* z = noSizeRow ? &kNoCoreSizeRow : nullptr;
    const Written* i = noCurrentRow ? &kNoCurrentRow : nullptr;
    // The group factor always carries the no-circuits marker, whatever the other rows hold.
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
    // A wire group counts as used by m_nDefaultsSet, not by a looked-up flag as the bus groups do.
    MarkUnused(values, from, g.m_nDefaultsSet == 1);
}

// The rating of each device of a breaker or relay. The breaker database
// checks the rest of its device data when the project is read, and finds a
// rating in range again; it does not check a rating against a continuous
// dial's range, and keeps one it lacks as it stands (a breaker's label
// prints it). The contactor's selection holds no rating.
void AddRatings(Values& values, const CObjAdjustList& devices, const Range& rating) {
    // One rating per device, in list order, each with kNotRatedYet. An empty device list adds
    // nothing.
    for (const auto& device : devices)
        values.push_back({&rating, device->m_infoBase.m_dRatedValue, &kNotRatedYet});
}

// Appends the five currents of one mark, each with kNoDataOrNone. The caller picks the ranges, so
// the capacity mark and the selectivity mark are held to different fields.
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
    // Three values per candidate, so the list grows by three times the number of candidates.
    for (const auto& candidate : m.m_listCandidate)
        values.insert(values.end(), {{&kCandidateIcs, candidate->m_dIcs, none},
                                     {&kCandidateIcu, candidate->m_dIcu, none},
                                     {&kCandidateIq, candidate->m_dIq, none}});
    // The capacity mark always comes before the selectivity mark.
    AddMark(values, m.m_currentOwn, kCapacityMarkCurrents);
    AddMark(values, m.m_currentSelect, kSelectivityMarkCurrents);
    // The shock disconnect current is the breaker's last decimal value.
    values.push_back({&kShockDisconnectCurrent, m.m_dIa, none});
}

// The values of the element's own fields, its voltage apart.
Values OwnValues(int32_t kind, const CEleHead& model) {
    // Each static_cast is unchecked, so kind must name the model's real class. A mismatched kind
    // reads the wrong members.
    switch (kind) {
    case kKindSource: {
        const auto& m = static_cast<const CEleSource&>(model);
        // The capacity is stored as an integer and is widened to a double like every other value.
        return {{&kSourceCapacity, static_cast<double>(m.m_nCapacity)}, {&kSourceXR, m.m_dXR}};
    }
    case kKindTrans3: {
        const auto& m = static_cast<const CEleTrans3&>(model);
        // The secondary voltage carries the list-default marker. The other five values carry no
        // marker.
        return {
            {&kTransSecondaryVoltage, static_cast<double>(m.m_nVoltage2), &kVoltageOrListDefault},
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
        // The table-filled half-winding values carry kNoTableRow. The edited full-winding values
        // carry none.
        return {
            {&kTransSecondaryVoltage, static_cast<double>(m.m_nVoltage2), &kVoltageOrListDefault},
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
        // The program leaves the three impedances 0 together, and the
        // capacity 0 only with them; a 0 beside an impedance given is none
        // of its (one outside its range is named for itself).
        const bool noImpedance = !Holds(kMotorEffSubReactance, m.m_dSubReactance) &&
                                 !Holds(kMotorEffRotorResistance, m.m_dRotorResistance) &&
                                 !Holds(kMotorEffStatorResistance, m.m_dStatorResistance);
        const Written* none = noImpedance ? &kMotorEffNoImpedance : nullptr;
        return {{&kMotorEffCapacity, m.m_dCapacity, noImpedance ? &kMotorEffFromSupplies : nullptr},
                {&kMotorEffSubReactance, m.m_dSubReactance, none},
                {&kMotorEffRotorResistance, m.m_dRotorResistance, none},
                {&kMotorEffStatorResistance, m.m_dStatorResistance, none}};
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
        // The rated current and breaking capacity come first, then the current transformer's two
        // currents if present, then one rating per device.
        Values values{{&kHVCBRatedCurrent, m.m_dRatedCurrent},
                      {&kHVCBBreakingCapacity, m.m_dBreakingCapacity}};
        // Without an adjust object, the two current transformer currents are left out entirely
        // rather than held as 0.
        if (const CObjAdjust* adjust = m.GetAdjust()) {
            // The two current transformer currents are held here, with the element's own fields.
            // That is why the relay's selection in the second AddSelection leaves them out.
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
        // The disconnect time comes first, then the device ratings, then what the selection,
        // pairing and shock check wrote.
        Values values{{&kLVCBDisconnectTime, m.m_dDisconnectTime}};
        AddRatings(values, m.m_listAdjust, kLVCBRatedCurrent);
        AddSelection(values, m);
        return values;
    }
    case kKindThermal: {
        // A thermal relay has no decimal field of its own beyond its devices' ratings.
        Values values;
        AddRatings(values, static_cast<const CEleThermal&>(model).m_listAdjust, kRelayRatedCurrent);
        return values;
    }
    case kKindBusBar: {
        const auto& m = static_cast<const CEleBusBar&>(model);
        const CEleBusBarBasic& b = m.m_basic;
        // The four basic values, then the phase, neutral and PE groups in that order.
        Values values{{&kBusBarMaxTemp, b.m_dMaxTemp},
                      {&kBusBarAmbient, b.m_dAmbientTemp},
                      {&kConductorLoadCurrent, b.m_dLoadCurrent},
                      {&kBusLength, b.m_dLength}};
        // The same group order as the in-use flags appended in AddOwnWords.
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
        // The bus duct uses the same basic-then-groups layout as the bus bar, with its own
        // temperature ranges.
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
        // The groups are listed one by one because each one passes its own size and cores ranges.
        AddGroup(values, m.m_phase3, kWirePhaseSize, kWirePhaseCores);
        AddGroup(values, m.m_phaseN, kWireNeutralSize, kWireNeutralCores);
        AddGroup(values, m.m_phasePE, kWirePESize, kWirePECores);
        // The three durations come after all three groups, indexed 0 for phase, 1 for neutral and
        // 2 for PE.
        values.insert(values.end(), {{&kWirePhaseCycles, m.m_dDuration[0]},
                                     {&kWireNeutralCycles, m.m_dDuration[1]},
                                     {&kWirePECycles, m.m_dDuration[2]}});
        return values;
    }
    default:
        // Kinds with no case here, such as the contactor and the zero conductor, add no decimal
        // values beyond their voltage.
        return {};
    }
}

// ---- The whole numbers ----

Held Whole(const Range& range, double value, const Written* written = nullptr) {
    // Integer, long and bool members are widened to double at the call, so one Held type carries
    // every value.
    return {&range, value, written};
}

// The graphs an element is shown on, and its labels' placements there.
void AddGraphs(Values& values, const CGraphNoList& graphs) {
    // Each graph's number is followed directly by its labels' pairs, so a label's values always
    // sit after its own graph.
    for (const auto& graph : graphs) {
        values.push_back(Whole(kGraphNumber, graph->m_nGraphNo));
        // Two values per label: its selected flag, then its frame style with the no-frame marker.
        for (const auto& label : graph->m_listRefV2)
            values.insert(values.end(),
                          {Whole(kGraphLabelSelectedFlag, label->m_nSelected),
                           Whole(kGraphLabelFrameStyle, label->m_nTrackerStyle, &kNoLabelFrame)});
    }
}

// Every list of graphs the kind stores: its curve's, its calculation
// points', its characteristics', its marks' and its let-through curves'.
std::vector<const CGraphNoList*> GraphLists(int32_t kind, const CEleHead& model) {
    // The pointers point into model and stay valid only as long as model does.
    std::vector<const CGraphNoList*> lists;
    // Appends each device's graph list after whatever lists already hold.
    auto adjusts = [&lists](const CObjAdjustList& devices) {
        for (const auto& device : devices)
            lists.push_back(&device->m_listGraphNo);
    };
    switch (kind) {
    case kKindTrans3: {
        const auto& m = static_cast<const CEleTrans3&>(model);
        // Assignment replaces the list's contents, so each case sets its own lists before any
        // device lists are appended.
        lists = {&m.m_listGraphNo, &m.m_calcPoint.m_listGraphNo};
        break;
    }
    case kKindTrans1: {
        const auto& m = static_cast<const CEleTrans1&>(model);
        // Four lists in all: the first half's curve and calculation point, then the second half's.
        lists = {&m.m_part1.m_listGraphNo, &m.m_part1.m_calcPoint.m_listGraphNo,
                 &m.m_part2.m_listGraphNo, &m.m_part2.m_calcPoint.m_listGraphNo};
        break;
    }
    case kKindGenerator:
        lists = {&static_cast<const CEleGenerator&>(model).m_calcPoint.m_listGraphNo};
        break;
    case kKindMotorEff:
        lists = {&static_cast<const CEleMotorEff&>(model).m_calcPoint.m_listGraphNo};
        break;
    case kKindZeroCond:
        lists = {&static_cast<const CEleZeroCond&>(model).m_calcPoint.m_listGraphNo};
        break;
    case kKindMotor:
        lists = {&static_cast<const CEleMotor&>(model).m_listGraphNo};
        break;
    case kKindCapacitor:
        lists = {&static_cast<const CEleCapacitor&>(model).m_listGraphNo};
        break;
    case kKindBusBar:
        lists = {&static_cast<const CEleBusBar&>(model).m_calcPoint.m_listGraphNo};
        break;
    case kKindBusDuct:
        lists = {&static_cast<const CEleBusDuct&>(model).m_calcPoint.m_listGraphNo};
        break;
    case kKindWire:
        lists = {&static_cast<const CEleWire&>(model).m_calcPoint.m_listGraphNo};
        break;
    case kKindContactor:
        lists = {&static_cast<const CEleContactor&>(model).m_calcPoint.m_listGraphNo};
        break;
    case kKindHVCB: {
        const auto& m = static_cast<const CEleHVCB&>(model);
        lists = {&m.m_calcPoint.m_listGraphNo};
        // This must run after the assignment above. Called earlier, the device lists would be
        // overwritten.
        adjusts(m.m_listAdjust);
        break;
    }
    case kKindThermal: {
        const auto& m = static_cast<const CEleThermal&>(model);
        lists = {&m.m_calcPoint.m_listGraphNo};
        adjusts(m.m_listAdjust);
        break;
    }
    case kKindLVCB: {
        const auto& m = static_cast<const CEleLVCB&>(model);
        // Seven lists of the breaker's own come first, then one list per device.
        lists = {&m.m_calcPoint.m_listGraphNo,
                 &m.m_calcPoint2.m_listGraphNo,
                 &m.m_calcPointShock.m_listGraphNo,
                 &m.m_currentOwn.m_listGraphNo,
                 &m.m_currentSelect.m_listGraphNo,
                 &m.m_listGraphNoLimit,
                 &m.m_listGraphNoI2t};
        adjusts(m.m_listAdjust);
        break;
    }
    default:
        // The source, the load and any kind not named here have no graph lists.
        break;
    }
    return lists;
}

// A curve's line: its band flag (its pen is drawn as it stands).
void AddLine(Values& values, const CInfoLine& line) {
    // Only the band flag is held. The pen's fields are not checked.
    values.push_back(Whole(kCurveBandFlag, line.m_nBandFlag));
}

// A device's selection from the breaker database, of the kind its element
// holds; the high-voltage relay with its current transformer (whose
// currents are held with the element's own fields).
void AddSelection(Values& values, const CInfoBase& info, const Range& kind, bool relay,
                  const Written* voltage) {
    // Fourteen values, always in this order. The CT flag's range depends on relay; the voltage
    // marker and break cycles carry their own markers.
    values.insert(values.end(),
                  {Whole(kMakerId, info.m_lManufactureID), Whole(kSeriesId, info.m_lGroupID),
                   Whole(kind, info.m_nKindFlag), Whole(kTypeId, info.m_lTypeID),
                   Whole(kOperatingKindId, info.m_lOpeKindID),
                   Whole(kRatingId, info.m_lBreakRatedID),
                   Whole(kCharacteristicVoltage, info.m_nVoltage, voltage),
                   Whole(relay ? kCTInUse : kCTNotInUse, info.m_bUseCT),
                   Whole(kDivisorInUse, info.m_bUseDivisor), Whole(kDivisor, info.m_nDivisor),
                   Whole(kOpenTimeFlag, adjust_fields::OpenTimeFlag(info)),
                   Whole(kBreakTimeFlag, adjust_fields::BreakTimeFlag(info)),
                   Whole(kBreakTimeFlag2, adjust_fields::BreakTimeFlag2(info)),
                   Whole(kBreakCycles, adjust_fields::BreakCycles(info), &kNoBreakCycles)});
    // For anything but the high-voltage relay, the current transformer currents are held here,
    // against the no-CT ranges.
    if (!relay)
        values.insert(values.end(), {Whole(kNoCT1Current, info.m_nCT1Current),
                                     Whole(kNoCT2Current, info.m_nCT2Current)});
}

void AddCharacteristics(Values& values, const CObjAdjustList& devices, const Range& kind,
                        bool relay) {
    // For each device: its set-up and selected flags, its selection, its parts, then its line.
    for (const auto& device : devices) {
        values.insert(values.end(), {Whole(kCharacteristicSetUp, device->m_nInitialised),
                                     Whole(kCharacteristicSelected, device->m_nSelected)});
        // A characteristic takes the voltage list's default where the
        // circuit gives none.
        AddSelection(values, device->m_infoBase, kind, relay, &kVoltageOrListDefault);
        // Three values per part: the dial character id, the lock flag and the timer flag.
        for (const auto& part : device->m_listInfoPart)
            values.insert(values.end(), {Whole(kDialCharacterId, part->m_lDialCharID),
                                         Whole(kLockFlag, adjust_fields::LockFlag(*part)),
                                         Whole(kTimerFlag, adjust_fields::TimerFlag(*part))});
        AddLine(values, device->m_infoLine);
    }
}

void AddMarkWords(Values& values, const CCurrent& mark, const MarkWords& ranges) {
    // Seven values per mark. Only the selected-by value carries a marker.
    values.insert(values.end(),
                  {Whole(ranges.selectedBy, mark.m_nSelectedBy, &kNotSelectedBy),
                   Whole(ranges.upstreamKind, mark.m_nUpstreamKind),
                   Whole(ranges.makerId, mark.m_nUpstreamMakerID),
                   Whole(ranges.seriesId, mark.m_nUpstreamGroupID),
                   Whole(ranges.typeId, mark.m_nUpstreamTypeID),
                   Whole(ranges.result, mark.m_nResult), Whole(ranges.band, mark.m_nBand)});
}

// What the head and the frame of every kind store: the symbol's flags, the circuit's codes, and
// each skeleton placement's label.
void AddFrameWords(Values& values, int32_t kind, const CEleFrame& m) {
    // Only the wire and the bus bar carry the kNoEarthingBefore11 marker for the earthing code.
    // The bus duct does not.
    const bool earlyConductor = kind == kKindWire || kind == kKindBusBar;
    values.insert(
        values.end(),
        {Whole(kSelectedFlag, m.m_nSelected), Whole(kDefaultsSetFlag, m.m_nDefaultsSet),
         Whole(kEarthingCode, m.m_nEarthing, earlyConductor ? &kNoEarthingBefore11 : nullptr),
         Whole(kErrorMarkFlag, m.m_nErrorMark)});
    // The kinds that carry a single-phase flag; the others store none.
    switch (kind) {
    case kKindLVCB:
    case kKindThermal:
    case kKindZeroCond:
    case kKindBusBar:
    case kKindWire:
    case kKindContactor:
    case kKindMotor:
    case kKindLoad:
    case kKindBusDuct:
        values.push_back(Whole(kSinglePhaseFlag, m.m_nSinglePhase));
        break;
    default:
        break;
    }
    // A conductor keeps its wire system with its basic data.
    if (kind != kKindWire && kind != kKindBusBar && kind != kKindBusDuct)
        values.push_back(Whole(kWireSystemCode, m.m_nWireSystem));
    // Two values per skeleton placement: its selected flag, then its frame style.
    for (const auto& ref : m.m_listRefV1)
        values.insert(values.end(),
                      {Whole(kPlacementSelectedFlag, ref->m_nSelected),
                       Whole(kPlacementFrameStyle, ref->m_nTrackerStyle, &kNoLabelFrame)});
}

// A conductor's common words: turned, its page, its calculation point.
template <class Model> void AddConductorWords(Values& values, const Model& m) {
    // The template serves any model with these members. Here it is the bus bar, the bus duct and
    // the wire. Their wire-system code comes from their basic data.
    values.insert(values.end(),
                  {Whole(kHorizontalFlag, m.m_nHorizontal), Whole(kActivePage, m.m_nActivePage),
                   Whole(kCalcPointFlag, m.m_nCalcPoint),
                   Whole(kWireSystemCode, m.m_basic.m_nWireSystem),
                   Whole(kConductorMaterial, m.m_basic.m_nMaterial)});
}

// The whole numbers of the element's own record.
void AddOwnWords(Values& values, int32_t kind, const CEleHead& model) {
    // The kinds match OwnValues; the source and text have no case, so they add nothing here.
    switch (kind) {
    case kKindTrans3: {
        const auto& m = static_cast<const CEleTrans3&>(model);
        values.insert(values.end(), {Whole(kCalcPointFlag, m.m_nCalcPoint),
                                     Whole(kCurveSelectedFlag, m.m_nCurveSelected)});
        AddLine(values, m.m_infoLine);
        break;
    }
    case kKindTrans1: {
        const auto& m = static_cast<const CEleTrans1&>(model);
        // The first half's flags come before the second's, and so do its lines below. This is the
        // same order as the graph lists.
        values.insert(values.end(), {Whole(kHalfCalcPointFlag, m.m_part1.m_nCalcPoint),
                                     Whole(kHalfCurveSelectedFlag, m.m_part1.m_nCurveSelected),
                                     Whole(kCalcPointFlag, m.m_part2.m_nCalcPoint),
                                     Whole(kCurveSelectedFlag, m.m_part2.m_nCurveSelected)});
        AddLine(values, m.m_part1.m_infoLine);
        AddLine(values, m.m_part2.m_infoLine);
        break;
    }
    case kKindGenerator:
        values.push_back(
            Whole(kCalcPointFlag, static_cast<const CEleGenerator&>(model).m_nCalcPoint));
        break;
    case kKindMotorEff:
        values.push_back(
            Whole(kCalcPointFlag, static_cast<const CEleMotorEff&>(model).m_nCalcPoint));
        break;
    case kKindZeroCond:
        values.push_back(
            Whole(kCalcPointFlag, static_cast<const CEleZeroCond&>(model).m_nCalcPoint));
        break;
    case kKindMotor: {
        const auto& m = static_cast<const CEleMotor&>(model);
        values.insert(values.end(), {Whole(kMotorLeading, m.m_nLeading),
                                     Whole(kCurveSelectedFlag, m.m_nCurveSelected)});
        AddLine(values, m.m_infoLine);
        break;
    }
    case kKindLoad:
        values.push_back(Whole(kLoadLeading, static_cast<const CEleLoad&>(model).m_nLeading));
        break;
    case kKindCapacitor: {
        const auto& m = static_cast<const CEleCapacitor&>(model);
        values.insert(values.end(), {Whole(kCapacitorLeading, m.m_nLeading),
                                     Whole(kCurveSelectedFlag, m.m_nCurveSelected)});
        AddLine(values, m.m_infoLine);
        break;
    }
    case kKindHVCB: {
        const auto& m = static_cast<const CEleHVCB&>(model);
        values.insert(values.end(),
                      {Whole(kOffFlag, m.m_nOff), Whole(kCalcPointFlag, m.m_nCalcPoint)});
        // relay true selects the CT-in-use range and keeps the current transformer currents out of
        // the selection.
        AddCharacteristics(values, m.m_listAdjust, kRelayKind, true);
        break;
    }
    case kKindLVCB: {
        const auto& m = static_cast<const CEleLVCB&>(model);
        // The poles carry kPolesNotGiven. The other nine values here carry no marker.
        values.insert(values.end(),
                      {Whole(kBreakerOrientation, m.m_nRotation),
                       Whole(kBreakerPoles, m.m_nPoles, &kPolesNotGiven),
                       Whole(kCalcPointFlag, m.m_nCalcPoint), Whole(kBreakerFeed, m.m_nUseCode),
                       Whole(kOffFlag, m.m_nOff), Whole(kBreakerCriterion, m.m_nCriterion),
                       Whole(kShockCheckFlag, m.m_nShockCheck),
                       Whole(kLimitCurveVoltage, m.m_nLimitVoltage),
                       Whole(kI2tCurveVoltage, m.m_nI2tVoltage),
                       Whole(kSecondAdjustFlag, m.m_nSecondAdjust)});
        // Breaker devices are held with the breaker kind and without relay handling.
        AddCharacteristics(values, m.m_listAdjust, kBreakerKind, false);
        // The candidates' identifiers, three per candidate, in the same order as their currents in
        // OwnValues.
        for (const auto& candidate : m.m_listCandidate)
            values.insert(values.end(), {Whole(kCandidateMakerId, candidate->m_lManufactureID),
                                         Whole(kCandidateSeriesId, candidate->m_lGroupID),
                                         Whole(kCandidateTypeId, candidate->m_lTypeID)});
        AddMarkWords(values, m.m_currentOwn, kCapacityMarkWords);
        AddMarkWords(values, m.m_currentSelect, kSelectivityMarkWords);
        break;
    }
    case kKindThermal: {
        const auto& m = static_cast<const CEleThermal&>(model);
        values.insert(values.end(),
                      {Whole(kThreePoles, m.m_nPoles), Whole(kThermalType1, m.m_nCoordination),
                       Whole(kCalcPointFlag, m.m_nCalcPoint)});
        AddCharacteristics(values, m.m_listAdjust, kThermalKind, false);
        break;
    }
    case kKindContactor: {
        const auto& m = static_cast<const CEleContactor&>(model);
        values.insert(values.end(),
                      {Whole(kThreePoles, m.m_nPoles), Whole(kCalcPointFlag, m.m_nCalcPoint)});
        // The contactor keeps its neighbours' voltage, 0 without any.
        AddSelection(values, m.m_infoBase, kContactorKind, false, &kVoltageFromNeighbours);
        break;
    }
    case kKindBusBar: {
        const auto& m = static_cast<const CEleBusBar&>(model);
        AddConductorWords(values, m);
        values.insert(values.end(), {Whole(kBusBarSurface, m.m_basic.m_nSurface),
                                     Whole(kBusBarPosition, m.m_basic.m_nInstallation)});
        for (const CEleBusBarPhase* g : {&m.m_phase3, &m.m_phaseN, &m.m_phasePE})
            values.push_back(Whole(kGroupInUseFlag, g->m_nLookedUp));
        break;
    }
    case kKindBusDuct: {
        const auto& m = static_cast<const CEleBusDuct&>(model);
        AddConductorWords(values, m);
        values.push_back(Whole(kBusDuctInsulation, m.m_basic.m_nInsulation));
        for (const CEleBusDuctPhase* g : {&m.m_phase3, &m.m_phaseN, &m.m_phasePE})
            values.push_back(Whole(kGroupInUseFlag, g->m_nLookedUp));
        break;
    }
    case kKindWire: {
        const auto& m = static_cast<const CEleWire&>(model);
        const CEleWireBasic& b = m.m_basic;
        AddConductorWords(values, m);
        values.insert(values.end(),
                      {Whole(kWireInsulationKind, b.m_nInsulation),
                       Whole(kWireCoreKind, b.m_nCoreKind), Whole(kWireMethod, b.m_nMethod),
                       Whole(kWireCircuits, b.m_nCircuits)});
        for (const CEleWirePhase* g : {&m.m_phase3, &m.m_phaseN, &m.m_phasePE})
            values.push_back(Whole(kGroupInUseFlag, g->m_nDefaultsSet));
        values.insert(values.end(),
                      {Whole(kWireFailingGroup, m.m_nFailingGroup),
                       Whole(kWireCheckDone, m.m_nCheckDone), Whole(kWireCheckMode, m.m_nCheckMode),
                       Whole(kWireEnergyAtEnd, m.m_nEnergySource)});
        break;
    }
    default:
        break;
    }
}

// The element's whole numbers: its own first, then the frame's, then its
// graphs'.
void AddWholeNumbers(Values& values, int32_t kind, const CEleFrame& frame) {
    // The frame is passed where a CEleHead is expected, so the same kind switch can read both the
    // head-level and the frame-level members.
    AddOwnWords(values, kind, frame);
    AddFrameWords(values, kind, frame);
    // Each graph list adds its graphs in list order after all of the frame's words.
    for (const CGraphNoList* graphs : GraphLists(kind, frame))
        AddGraphs(values, *graphs);
}

// The field that edits the element's voltage.
const Range& VoltageField(int32_t kind) {
    // Any kind not named here uses the circuit voltage field.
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

// What the program writes there beside the field's range. A transformer's
// primary and a circuit element take their neighbours' voltage, 0 without
// any; the source and the generator then take the voltage list's default,
// and the breakers and the thermal relay hold their characteristic's.
const Written* VoltageWritten(int32_t kind) {
    // Every other kind, the transformers included, gets the from-neighbours marker.
    switch (kind) {
    case kKindSource:
    case kKindGenerator:
    case kKindHVCB:
    case kKindLVCB:
    case kKindThermal:
        return &kVoltageOrListDefault;
    default:
        return &kVoltageFromNeighbours;
    }
}

} // namespace

std::vector<Held> LoadedRangedValues(int32_t kind, const CEleHead* model) {
    // A dynamic_cast of a null pointer yields null, so a null model reaches the branch below and
    // returns an empty list.
    const auto* frame = dynamic_cast<const CEleFrame*>(model);
    if (!frame) {
        // A text box holds the head's flags and its font.
        if (!model)
            return {};
        // A non-frame head gives its selected and defaults-set flags only.
        Values values{Whole(kSelectedFlag, model->m_nSelected),
                      Whole(kDefaultsSetFlag, model->m_nDefaultsSet)};
        // Only a CEleText adds its font height. Any other non-frame head stops at the two flags.
        if (const auto* text = dynamic_cast<const CEleText*>(model))
            values.push_back(Whole(kTextFontHeight, text->m_logFont.lfHeight));
        return values;
    }
    // The voltage always comes first. It is stored as an integer and is held to its kind's field
    // with its kind's marker.
    Values values{
        {&VoltageField(kind), static_cast<double>(frame->m_nVoltage), VoltageWritten(kind)}};
    // The element's own decimal values follow, in OwnValues' order.
    for (const Held& held : OwnValues(kind, *model))
        values.push_back(held);
    // The whole numbers come last, so the decimal values stay ahead of every flag and code.
    AddWholeNumbers(values, kind, *frame);
    return values;
}

namespace {

// A field quoted with its value, as a refusal names it.
std::string Quoted(const std::string& field, double value) {
    // The field name goes in double quotes, then " = ", then the value as FormatGeneralDigits
    // formats it with 6.
    return "\"" + field + "\" = " + FormatGeneralDigits(value, 6);
}

// The dialog offers method E (5) to a multi-core cable (2) alone, and F (6)
// or G (7) to single-core ones (1); a new wire is multi-core on E. Another
// pair would be worked out again with the other kind's table rows (a
// multi-core group of 630 mm2 on method G calculates an insulation below
// 0). A code outside its list is refused for itself, and an element never
// filled holds 0 in both.
std::string MethodOfTheOtherCores(const CEleWireBasic& b) {
    const bool single = b.m_nCoreKind == 1;
    const bool multi = b.m_nCoreKind == 2;
    const bool methodE = b.m_nMethod == 5;
    const bool methodFG = b.m_nMethod == 6 || b.m_nMethod == 7;
    // Only two pairs are refused. Core kind 1 with method 5 is refused, as is core kind 2 with
    // method 6 or 7. Core kind 2 with method 5 returns empty, and so does 0 with 0.
    if (!(single && methodE) && !(multi && methodFG))
        return {};
    // The field names come from the fields' own labels, so the text follows any label change.
    return Quoted(LabelName(kWireCoreKind.label), b.m_nCoreKind) + " and " +
           Quoted(LabelName(kWireMethod.label), b.m_nMethod) +
           ", where a multi-core cable (2) is laid by method E (5) and single-core cables (1) by "
           "F (6) or G (7).";
}

// Typing one of a group's diameter, insulation and distance works the
// others out again, so a group holds one of them typed over its calculated
// value at most ("No data" holds -1 in both, as calculated).
std::string TwoGeometryOverrides(const CEleWirePhase& g, const char* group) {
    // Each entry couples a field's range with its value in use and its calculated value, so the
    // check runs over all three in one loop.
    const struct {
        const Range& field;
        double inUse;
        double calculated;
    } values[] = {{kWireDiameter, g.m_dDiameter, g.m_dDiameterCalc},
                  {kWireInsulation, g.m_dInsulation, g.m_dInsulationCalc},
                  {kWireDistance, g.m_dDistance, g.m_dDistanceCalc}};
    std::vector<std::string> typed;
    for (const auto& v : values)
        if (v.inUse != v.calculated)
            typed.push_back(Quoted(std::string(group) + ": " + LabelName(v.field.label), v.inUse));
    // Zero or one typed value is allowed.
    if (typed.size() < 2)
        return {};
    std::string words = typed[0];
    for (size_t i = 1; i < typed.size(); ++i)
        words += (i + 1 == typed.size() ? " and " : ", ") + typed[i];
    return words + ", each typed over its calculated value, where a group takes one of its "
                   "diameter, insulation and distance typed at a time.";
}

} // namespace

std::string LoadedPairingRefusal(int32_t kind, const CEleHead* model) {
    // Only wires are checked. A null model or any other kind gets no refusal.
    if (kind != kKindWire || !model)
        return {};
    // The cast is unchecked; with kind equal to kKindWire, the model must really be a CEleWire.
    const auto& m = static_cast<const CEleWire&>(*model);
    std::string refusal = MethodOfTheOtherCores(m.m_basic);
    // The groups by the names their pages and their records give them.
    const std::pair<const CEleWirePhase*, const char*> groups[] = {
        {&m.m_phase3, "3Phases"}, {&m.m_phaseN, "N"}, {&m.m_phasePE, "PE"}};
    // The first refusal found wins. A core and method pairing comes before any group, and the
    // phase group before N and PE. Later groups are skipped once the refusal is not empty.
    for (const auto& [g, name] : groups)
        if (refusal.empty())
            refusal = TwoGeometryOverrides(*g, name);
    return refusal;
}
