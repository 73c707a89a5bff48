// A value in a project file that no dialog field would take and the program
// does not write (a transformer of 1e308 kVA or of 0 %-impedance, a bus-bar
// of -230 m, a motor of 0 kW) makes the file damaged, named by the element,
// the field and the value, instead of a project that draws "-160kVA" and
// calculates 0 kA below it. What the program writes itself (every kind as
// it is inserted, with every row of the equipment tables, calculated) opens
// again.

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
#include "app/elements/supply/CEleTrans1.h"
#include "app/elements/supply/CEleTrans3.h"
#include "app/protection/CObjAdjust.h"
#include "app/records/ElementKinds.h"
#include "app/records/ModelDatabases.h"
#include "app/shell/model/CObjElement.h"
#include "app/shell/model/CObjElementList.h"
#include "app/shell/model/CTovarineDocData.h"
#include "equipdata/CRSEquip_Generator.h"
#include "equipdata/CRSEquip_Trans1.h"
#include "equipdata/CRSEquip_Trans3.h"
#include "framework/Archive.h"
#include "framework/Combo.h"
#include "framework/CompoundFile.h"
#include "tests/app/TestNetwork.h"
#include "tests/app/elements/protection/ProtectionTestSupport.h"

#include "tests/app/shell/model/LoadedProject.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <limits>
#include <string>
#include <vector>

namespace {

using tvtest::ModelOf;

using tvtest::LoadMessage;
const auto Store = tvtest::StoreProject;

// One stored value and the range its dialog field gives it (as the message
// writes the bounds), with the values outside it that a file may hold.
struct FieldCase {
    int32_t kind;
    const char* label;
    const char* low;
    const char* high;
    std::function<void(CObjElement*, double)> set;
    std::vector<std::pair<double, const char*>> outside; // value, as the message writes it
};

const std::vector<std::pair<double, const char*>> kHugeAndNegative = {{1e308, "1e+308"},
                                                                      {-230.0, "-230"}};
const std::vector<std::pair<double, const char*>> kHugeNegativeAndZero = {
    {1e308, "1e+308"}, {-160.0, "-160"}, {0.0, "0"}};
// For the fields held in whole numbers.
const std::vector<std::pair<double, const char*>> kWholeTooLargeAndNegative = {{2e6, "2e+06"},
                                                                               {-5.0, "-5"}};
const std::vector<std::pair<double, const char*>> kWholeTooLargeNegativeAndZero = {
    {2e6, "2e+06"}, {-5.0, "-5"}, {0.0, "0"}};

// Past the bounds of any current, and below any whole number a breaker
// database holds.
const std::vector<std::pair<double, const char*>> kPastAnyCurrent = {
    {1e308, "1e+308"}, {1.25e7, "1.25e+07"}, {-1e10, "-1e+10"}};

// The breaker's first candidate of its automatic selection, added when it
// has none.
CCandidate& Candidate(CObjElement* e) {
    CCandidateList& list = ModelOf<CEleLVCB>(e).m_listCandidate;
    return list.IsEmpty() ? *list.DoAddNewCandidate() : *list.GetAt(0);
}

// The voltage of any kind, where it is stored: the breakers, the relay and
// the contactor keep it with their device data as well, and take it from
// there on loading.
void SetVoltage(CObjElement* e, double v) {
    const auto volts = static_cast<int32_t>(v);
    ModelOf<CEleFrame>(e).m_nVoltage = volts;
    if (auto* m = dynamic_cast<CEleHVCB*>(e->GetElement()))
        m->m_listAdjust.SetVoltage(volts);
    if (auto* m = dynamic_cast<CEleLVCB*>(e->GetElement()))
        m->m_listAdjust.SetVoltage(volts);
    if (auto* m = dynamic_cast<CEleThermal*>(e->GetElement()))
        m->m_listAdjust.SetVoltage(volts);
    if (auto* m = dynamic_cast<CEleContactor*>(e->GetElement()))
        m->m_infoBase.m_nVoltage = volts;
}

// A motor effect of 100 kVA with the equipment table's values for it.
CEleMotorEff& MotorEffOf100kVA(CObjElement* e) {
    auto& m = ModelOf<CEleMotorEff>(e);
    m.m_dCapacity = 100.0;
    m.DoReadByCapacity(100.0);
    return m;
}

// A conductor's phase group.
template <class Model> auto& Phases(CObjElement* e) {
    return ModelOf<Model>(e).m_phase3;
}

std::vector<FieldCase> Cases() {
    return {
        {kKindSource,
         "Capacity(MVA)",
         "1",
         "9999",
         [](CObjElement* e, double v) {
             ModelOf<CEleSource>(e).m_nCapacity = static_cast<int32_t>(v);
         },
         {{10000.0, "10000"}, {-500.0, "-500"}, {0.0, "0"}}},
        {kKindSource, "X/R", "0.01", "100",
         [](CObjElement* e, double v) { ModelOf<CEleSource>(e).m_dXR = v; }, kHugeNegativeAndZero},
        {kKindTrans3, "Capacity(kVA)", "1", "100000",
         [](CObjElement* e, double v) { ModelOf<CEleTrans3>(e).m_dCapacity = v; },
         kHugeNegativeAndZero},
        {kKindTrans1, "Capacity(kVA)", "1", "100000",
         [](CObjElement* e, double v) { ModelOf<CEleTrans1>(e).m_dCapacity = v; },
         kHugeNegativeAndZero},
        {kKindGenerator, "Capacity(kVA)", "1", "100000",
         [](CObjElement* e, double v) { ModelOf<CEleGenerator>(e).m_dCapacity = v; },
         kHugeNegativeAndZero},
        {kKindMotor, "Capacity(kW)", "0.01", "100000",
         [](CObjElement* e, double v) { ModelOf<CEleMotor>(e).m_dCapacity = v; },
         kHugeNegativeAndZero},
        {kKindLoad, "Load current(A)", "0", "1e+06",
         [](CObjElement* e, double v) { ModelOf<CEleLoad>(e).m_dLoadCurrent = v; },
         kHugeAndNegative},
        {kKindLoad,
         "Power factor",
         "0",
         "1",
         [](CObjElement* e, double v) { ModelOf<CEleLoad>(e).m_dPowerFactor = v; },
         {{1.5, "1.5"}, {-0.7, "-0.7"}}},
        {kKindLoad, "Starting current(xIL)", "0", "100",
         [](CObjElement* e, double v) { ModelOf<CEleLoad>(e).m_dStartingCurrent = v; },
         kHugeAndNegative},
        {kKindLoad, "Starting time(s)", "0", "1000",
         [](CObjElement* e, double v) { ModelOf<CEleLoad>(e).m_dStartingTime = v; },
         kHugeAndNegative},
        {kKindCapacitor, "Capacity(kvar)", "0.01", "100000",
         [](CObjElement* e, double v) { ModelOf<CEleCapacitor>(e).m_dCapacity = v; },
         kHugeNegativeAndZero},
        {kKindCapacitor, "Reactor(%)", "0", "100",
         [](CObjElement* e, double v) { ModelOf<CEleCapacitor>(e).m_dReactor = v; },
         kHugeAndNegative},
        {kKindCapacitor,
         "Power factor",
         "0",
         "1",
         [](CObjElement* e, double v) { ModelOf<CEleCapacitor>(e).m_dPowerFactor = v; },
         {{1.5, "1.5"}, {-0.7, "-0.7"}}},
        {kKindBusBar, "Maximum temperature of bus-bar(degrees centigrade)", "50", "125",
         [](CObjElement* e, double v) { ModelOf<CEleBusBar>(e).m_basic.m_dMaxTemp = v; },
         kHugeNegativeAndZero},
        {kKindBusBar, "Ambient temperature(degrees centigrade)", "0", "65",
         [](CObjElement* e, double v) { ModelOf<CEleBusBar>(e).m_basic.m_dAmbientTemp = v; },
         kHugeAndNegative},
        {kKindBusBar, "Load current for design IB(A)", "0", "1e+06",
         [](CObjElement* e, double v) { ModelOf<CEleBusBar>(e).m_basic.m_dLoadCurrent = v; },
         kHugeAndNegative},
        {kKindBusBar, "Length(m)", "0", "1000",
         [](CObjElement* e, double v) { ModelOf<CEleBusBar>(e).m_basic.m_dLength = v; },
         kHugeAndNegative},
        {kKindBusDuct, "Load current for design IB(A)", "0", "1e+06",
         [](CObjElement* e, double v) { ModelOf<CEleBusDuct>(e).m_basic.m_dLoadCurrent = v; },
         kHugeAndNegative},
        {kKindBusDuct, "Length(m)", "0", "1000",
         [](CObjElement* e, double v) { ModelOf<CEleBusDuct>(e).m_basic.m_dLength = v; },
         kHugeAndNegative},
        {kKindWire, "Ambient temperature(degrees centigrade)", "0", "80",
         [](CObjElement* e, double v) { ModelOf<CEleWire>(e).m_basic.m_dAmbientTemp = v; },
         kHugeAndNegative},
        {kKindWire, "Load current for design IB(A)", "0", "1e+06",
         [](CObjElement* e, double v) { ModelOf<CEleWire>(e).m_basic.m_dLoadCurrent = v; },
         kHugeAndNegative},
        {kKindWire, "Length(m)", "0", "100000",
         [](CObjElement* e, double v) { ModelOf<CEleWire>(e).m_basic.m_dLength = v; },
         kHugeAndNegative},
    };
}

// The fields held besides, each kind's voltage first: 0 is taken there, as
// a new element without neighbours has it; but not by the source and the
// generator, which then take the voltage list's default, nor by the
// breakers and the thermal relay, whose characteristic takes it too.
std::vector<FieldCase> MoreCases() {
    std::vector<FieldCase> cases;
    for (int32_t kind :
         {kKindSource, kKindHVCB, kKindTrans3, kKindTrans1, kKindGenerator, kKindMotorEff,
          kKindZeroCond, kKindBusBar, kKindWire, kKindContactor, kKindMotor, kKindLoad,
          kKindCapacitor, kKindBusDuct, kKindLVCB, kKindThermal}) {
        const bool transformer = kind == kKindTrans3 || kind == kKindTrans1;
        const bool listDefault = kind == kKindSource || kind == kKindGenerator ||
                                 kind == kKindHVCB || kind == kKindLVCB || kind == kKindThermal;
        cases.push_back({kind, transformer ? "Primary voltage(V)" : "Voltage(V)",
                         listDefault ? "1" : "0", "1e+06", SetVoltage,
                         listDefault ? kWholeTooLargeNegativeAndZero : kWholeTooLargeAndNegative});
    }
    const std::vector<FieldCase> fields = {
        {kKindTrans3, "Secondary voltage(V)", "1", "1e+06",
         [](CObjElement* e, double v) {
             ModelOf<CEleTrans3>(e).m_nVoltage2 = static_cast<int32_t>(v);
         },
         kWholeTooLargeNegativeAndZero},
        {kKindTrans3,
         "%-impedance(%)",
         "0.01",
         "100",
         [](CObjElement* e, double v) { ModelOf<CEleTrans3>(e).m_dPercentZ = v; },
         {{1e308, "1e+308"}, {-4.0, "-4"}, {0.0, "0"}}},
        {kKindTrans3, "X/R", "0.01", "100",
         [](CObjElement* e, double v) { ModelOf<CEleTrans3>(e).m_dXR = v; }, kHugeNegativeAndZero},
        {kKindTrans3, "Peak value of rush current(x It)", "0.1", "100",
         [](CObjElement* e, double v) { ModelOf<CEleTrans3>(e).m_dRushPeak = v; },
         kHugeNegativeAndZero},
        {kKindTrans3, "Damping time constant(msec)", "0.1", "100000",
         [](CObjElement* e, double v) { ModelOf<CEleTrans3>(e).m_dDampingTime = v; },
         kHugeNegativeAndZero},
        {kKindTrans1, "Secondary voltage(V)", "1", "1e+06",
         [](CObjElement* e, double v) {
             ModelOf<CEleTrans1>(e).m_nVoltage2 = static_cast<int32_t>(v);
         },
         kWholeTooLargeNegativeAndZero},
        {kKindTrans1, "%-impedance(%)", "0.01", "100",
         [](CObjElement* e, double v) { ModelOf<CEleTrans1>(e).m_part2.m_dPercentZ = v; },
         kHugeNegativeAndZero},
        {kKindTrans1, "X/R", "0.01", "100",
         [](CObjElement* e, double v) { ModelOf<CEleTrans1>(e).m_part2.m_dXR = v; },
         kHugeNegativeAndZero},
        {kKindTrans1, "Peak value of rush current(x It)", "0.1", "100",
         [](CObjElement* e, double v) { ModelOf<CEleTrans1>(e).m_part2.m_dRushPeak = v; },
         kHugeNegativeAndZero},
        {kKindTrans1, "Damping time constant(msec)", "0.1", "100000",
         [](CObjElement* e, double v) { ModelOf<CEleTrans1>(e).m_part2.m_dDampingTime = v; },
         kHugeNegativeAndZero},
        // The half winding's 0 is a capacity beyond the table's rows.
        {kKindTrans1, "%-impedance of the half-voltage winding(%)", "0.01", "100",
         [](CObjElement* e, double v) { ModelOf<CEleTrans1>(e).m_part1.m_dPercentZ = v; },
         kHugeAndNegative},
        {kKindTrans1, "X/R of the half-voltage winding", "0.01", "100",
         [](CObjElement* e, double v) { ModelOf<CEleTrans1>(e).m_part1.m_dXR = v; },
         kHugeAndNegative},
        {kKindTrans1, "Peak value of rush current of the half-voltage winding(x It)", "0.1", "100",
         [](CObjElement* e, double v) { ModelOf<CEleTrans1>(e).m_part1.m_dRushPeak = v; },
         kHugeAndNegative},
        {kKindTrans1, "Damping time constant of the half-voltage winding(msec)", "0.1", "100000",
         [](CObjElement* e, double v) { ModelOf<CEleTrans1>(e).m_part1.m_dDampingTime = v; },
         kHugeAndNegative},
        {kKindGenerator, "Transient reactance(%)", "0.1", "1000",
         [](CObjElement* e, double v) { ModelOf<CEleGenerator>(e).m_dTransientReactance = v; },
         kHugeNegativeAndZero},
        {kKindGenerator, "Sub-transient reactance(%)", "0.1", "1000",
         [](CObjElement* e, double v) { ModelOf<CEleGenerator>(e).m_dSubReactance = v; },
         kHugeNegativeAndZero},
        {kKindGenerator, "DC Time constant(s)", "0.0001", "100",
         [](CObjElement* e, double v) { ModelOf<CEleGenerator>(e).m_dDcConstant = v; },
         kHugeNegativeAndZero},
        {kKindGenerator, "Sub-transient time constant(s)", "0.0001", "100",
         [](CObjElement* e, double v) { ModelOf<CEleGenerator>(e).m_dSubConstant = v; },
         kHugeNegativeAndZero},
        // 80 % of the supplies above held to the range (80 % of a source of
        // 9999 MVA), 0 without any; its impedances from the equipment table,
        // one of them written alone.
        {kKindMotorEff,
         "Capacity(kVA)",
         "0.01",
         "7.9992e+06",
         [](CObjElement* e, double v) { ModelOf<CEleMotorEff>(e).m_dCapacity = v; },
         {{1.6e7, "1.6e+07"}, {-160.0, "-160"}}},
        {kKindMotorEff, "Sub-transient reactance X\"m(%)", "0.01", "1000",
         [](CObjElement* e, double v) { MotorEffOf100kVA(e).m_dSubReactance = v; },
         kHugeNegativeAndZero},
        {kKindMotorEff, "Rotor resistance Rr(%)", "0.01", "1000",
         [](CObjElement* e, double v) { MotorEffOf100kVA(e).m_dRotorResistance = v; },
         kHugeNegativeAndZero},
        {kKindMotorEff, "Stator resistance Rs(%)", "0.01", "1000",
         [](CObjElement* e, double v) { MotorEffOf100kVA(e).m_dStatorResistance = v; },
         kHugeNegativeAndZero},
        {kKindMotor,
         "Power factor",
         "0.01",
         "1",
         [](CObjElement* e, double v) { ModelOf<CEleMotor>(e).m_dPowerFactor = v; },
         {{1.5, "1.5"}, {-0.7, "-0.7"}, {0.0, "0"}}},
        {kKindMotor, "Starting current(x Im)", "0.1", "100",
         [](CObjElement* e, double v) { ModelOf<CEleMotor>(e).m_dStartingCurrent = v; },
         kHugeNegativeAndZero},
        {kKindMotor, "Starting time at 600%(s)", "0.01", "1000",
         [](CObjElement* e, double v) { ModelOf<CEleMotor>(e).m_dStartingTime = v; },
         kHugeNegativeAndZero},
        {kKindMotor, "Starting inrush current(x Im)", "0.1", "100",
         [](CObjElement* e, double v) { ModelOf<CEleMotor>(e).m_dInrushCurrent = v; },
         kHugeNegativeAndZero},
        // As the calculation gives them, past any typed value.
        {kKindCapacitor, "Total resistance of up-stream(mohms)", "0", "1e+12",
         [](CObjElement* e, double v) { ModelOf<CEleCapacitor>(e).m_dUpstreamResistance = v; },
         kHugeAndNegative},
        {kKindCapacitor, "Total reactance of up-stream(mohms)", "0", "1e+12",
         [](CObjElement* e, double v) { ModelOf<CEleCapacitor>(e).m_dUpstreamReactance = v; },
         kHugeAndNegative},
        {kKindHVCB, "Rated current(A)", "0", "1e+06",
         [](CObjElement* e, double v) { ModelOf<CEleHVCB>(e).m_dRatedCurrent = v; },
         kHugeAndNegative},
        {kKindHVCB, "Breaking capacity(kA)", "0", "1000",
         [](CObjElement* e, double v) { ModelOf<CEleHVCB>(e).m_dBreakingCapacity = v; },
         kHugeAndNegative},
        {kKindHVCB, "CT primary current(A)", "1", "1e+06",
         [](CObjElement* e, double v) {
             ModelOf<CEleHVCB>(e).GetAdjust()->m_infoBase.m_nCT1Current = static_cast<int32_t>(v);
         },
         kWholeTooLargeNegativeAndZero},
        {kKindHVCB, "CT secondary current(A)", "1", "1e+06",
         [](CObjElement* e, double v) {
             ModelOf<CEleHVCB>(e).GetAdjust()->m_infoBase.m_nCT2Current = static_cast<int32_t>(v);
         },
         kWholeTooLargeNegativeAndZero},
        {kKindLVCB, "Disconnecting time against electric shock(s)", "0.001", "100",
         [](CObjElement* e, double v) { ModelOf<CEleLVCB>(e).m_dDisconnectTime = v; },
         kHugeNegativeAndZero},
        // The ratings the breaker database does not replace when it lacks
        // them (0 until the device is rated).
        {kKindLVCB, "Rated current(A)", "0.001", "1e+06",
         [](CObjElement* e, double v) {
             ModelOf<CEleLVCB>(e).GetAdjust()->m_infoBase.m_dRatedValue = v;
         },
         kHugeAndNegative},
        {kKindThermal, "Rated current of the relay(A)", "0.001", "1e+06",
         [](CObjElement* e, double v) {
             ModelOf<CEleThermal>(e).GetAdjust()->m_infoBase.m_dRatedValue = v;
         },
         kHugeAndNegative},
        {kKindHVCB, "Rated current of the relay(A)", "0.001", "1e+06",
         [](CObjElement* e, double v) {
             ModelOf<CEleHVCB>(e).GetAdjust()->m_infoBase.m_dRatedValue = v;
         },
         kHugeAndNegative},
        // What the selection, the pairing and the shock check write: a
        // breaker database's capacities, "No data" below 0, and the
        // currents found on the curves.
        {kKindLVCB, "Icu of a candidate(A)", "-2.14748e+09", "1e+06",
         [](CObjElement* e, double v) { Candidate(e).m_dIcu = v; }, kPastAnyCurrent},
        {kKindLVCB, "Ics of a candidate(A)", "-2.14748e+09", "1e+06",
         [](CObjElement* e, double v) { Candidate(e).m_dIcs = v; }, kPastAnyCurrent},
        {kKindLVCB, "Iq of a candidate(A)", "-2.14748e+09", "1e+06",
         [](CObjElement* e, double v) { Candidate(e).m_dIq = v; }, kPastAnyCurrent},
        {kKindLVCB, "Icu of the breaking capacity mark(A)", "-2.14748e+09", "1e+06",
         [](CObjElement* e, double v) { ModelOf<CEleLVCB>(e).m_currentOwn.m_dIcu = v; },
         kPastAnyCurrent},
        {kKindLVCB, "Ics of the breaking capacity mark(A)", "-2.14748e+09", "1e+06",
         [](CObjElement* e, double v) { ModelOf<CEleLVCB>(e).m_currentOwn.m_dIcs = v; },
         kPastAnyCurrent},
        // The left edge of an overlap on a relay's instantaneous start,
        // up to 160 A x 1e6 x 1e6 V / 690 V.
        {kKindLVCB,
         "Is of the selectivity mark(A)",
         "-2.14748e+09",
         "2.31884e+11",
         [](CObjElement* e, double v) { ModelOf<CEleLVCB>(e).m_currentSelect.m_dIs = v; },
         {{1e308, "1e+308"}, {4.6e11, "4.6e+11"}, {-1e10, "-1e+10"}}},
        {kKindLVCB, "Icu with back-up of the selectivity mark(A)", "-2.14748e+09", "1e+06",
         [](CObjElement* e, double v) { ModelOf<CEleLVCB>(e).m_currentSelect.m_dIcuBack = v; },
         kPastAnyCurrent},
        // A high-voltage relay's instantaneous start referred to the
        // breaker's low voltage, up to 160 A x 1e6 x 1e6 V / 1 V.
        {kKindLVCB,
         "Upstream breaker's current of the selectivity mark(A)",
         "-2.14748e+09",
         "1.6e+14",
         [](CObjElement* e, double v) {
             ModelOf<CEleLVCB>(e).m_currentSelect.m_dUpstreamCurrent = v;
         },
         {{1e308, "1e+308"}, {3.2e14, "3.2e+14"}, {-1e10, "-1e+10"}}},
        {kKindLVCB, "Disconnecting current Ia(A)", "-2.14748e+09", "1e+06",
         [](CObjElement* e, double v) { ModelOf<CEleLVCB>(e).m_dIa = v; }, kPastAnyCurrent},
        // The counts and bars of the conductors' groups, which divide or
        // multiply their impedances and currents.
        {kKindWire,
         "Number of cores for a phase",
         "1",
         "4",
         [](CObjElement* e, double v) {
             ModelOf<CEleWire>(e).m_phase3.m_nCores = static_cast<uint32_t>(v);
         },
         {{4294967295.0, "4.29497e+09"}, {5.0, "5"}, {0.0, "0"}}},
        {kKindWire,
         "Number of cores for protective conductor",
         "1",
         "4",
         [](CObjElement* e, double v) {
             ModelOf<CEleWire>(e).m_phasePE.m_nCores = static_cast<uint32_t>(v);
         },
         {{1e9, "1e+09"}, {0.0, "0"}}},
        {kKindBusBar,
         "Width of a bus-bar b(mm)",
         "12",
         "200",
         [](CObjElement* e,
            double v) { ModelOf<CEleBusBar>(e).m_phase3.m_nWidth = static_cast<int32_t>(v); },
         {{2e9, "2e+09"}, {1000.0, "1000"}, {5.0, "5"}, {-5.0, "-5"}}},
        {kKindBusBar,
         "Thickness of a bus-bar(mm)",
         "2",
         "10",
         [](CObjElement* e,
            double v) { ModelOf<CEleBusBar>(e).m_phase3.m_nThickness = static_cast<int32_t>(v); },
         {{11.0, "11"}, {1.0, "1"}, {-5.0, "-5"}}},
        {kKindBusBar,
         "Number of bus-bars for a phase",
         "1",
         "4",
         [](CObjElement* e,
            double v) { ModelOf<CEleBusBar>(e).m_phase3.m_nNumber = static_cast<int32_t>(v); },
         {{2e9, "2e+09"}, {5.0, "5"}, {-1.0, "-1"}}},
        {kKindBusDuct,
         "Number for a phase",
         "1",
         "4",
         [](CObjElement* e,
            double v) { ModelOf<CEleBusDuct>(e).m_phase3.m_nNumber = static_cast<uint32_t>(v); },
         {{4294967295.0, "4.29497e+09"}, {5.0, "5"}, {0.0, "0"}}},
        // The bus-duct table's temperatures, which its dialog shows only.
        {kKindBusDuct,
         "Maximum temperature of bus-duct(degrees centigrade)",
         "95",
         "95",
         [](CObjElement* e, double v) { ModelOf<CEleBusDuct>(e).m_basic.m_dMaxTemp = v; },
         {{1e308, "1e+308"}, {-1.0, "-1"}, {96.0, "96"}}},
        {kKindBusDuct,
         "Ambient temperature(degrees centigrade)",
         "40",
         "40",
         [](CObjElement* e, double v) { ModelOf<CEleBusDuct>(e).m_basic.m_dAmbientTemp = v; },
         {{1e308, "1e+308"}, {-1.0, "-1"}, {30.0, "30"}}},
        // The wire's times for its protection check, up to 5 s at 60 Hz.
        {kKindWire,
         "Interception cycle: 3Phases(cycles)",
         "0",
         "300",
         [](CObjElement* e, double v) { ModelOf<CEleWire>(e).m_dDuration[0] = v; },
         {{1e308, "1e+308"}, {-1.0, "-1"}, {300.5, "300.5"}}},
        {kKindWire, "Interception cycle: N(cycles)", "0", "300",
         [](CObjElement* e, double v) { ModelOf<CEleWire>(e).m_dDuration[1] = v; },
         kHugeAndNegative},
        {kKindWire, "Interception cycle: PE(cycles)", "0", "300",
         [](CObjElement* e, double v) { ModelOf<CEleWire>(e).m_dDuration[2] = v; },
         kHugeAndNegative},
        {kKindBusBar,
         "Centre-line distance between phases a(mm)",
         "1",
         "10000",
         [](CObjElement* e, double v) {
             Phases<CEleBusBar>(e).m_nDistance = static_cast<int32_t>(v);
         },
         {{20000.0, "20000"}, {-5.0, "-5"}, {0.0, "0"}}},
        {kKindBusBar, "Skin effect ks", "0.01", "10",
         [](CObjElement* e, double v) { Phases<CEleBusBar>(e).m_dSkinEffect = v; },
         kHugeNegativeAndZero},
        {kKindBusBar, "Resistance/m(mohms/m)", "0.0001", "1000",
         [](CObjElement* e, double v) { Phases<CEleBusBar>(e).m_dRPerMetre = v; },
         kHugeNegativeAndZero},
        {kKindBusBar, "Reactance/m(mohms/m)", "0.0001", "1000",
         [](CObjElement* e, double v) { Phases<CEleBusBar>(e).m_dXPerMetre = v; },
         kHugeNegativeAndZero},
        {kKindBusBar, "Basic current carrying capacity(A)", "0.001", "1e+06",
         [](CObjElement* e, double v) { Phases<CEleBusBar>(e).m_dBasicCurrent = v; },
         kHugeNegativeAndZero},
        {kKindBusBar, "Temperature factor", "0.01", "10",
         [](CObjElement* e, double v) { Phases<CEleBusBar>(e).m_dTemperatureFactor = v; },
         kHugeNegativeAndZero},
        {kKindBusBar, "Horizontal installation factor", "0.01", "10",
         [](CObjElement* e, double v) { Phases<CEleBusBar>(e).m_dInstallationFactor = v; },
         kHugeNegativeAndZero},
        {kKindBusBar, "Proximity effect factor at dm x b / a / a = 0.2", "0.01", "10",
         [](CObjElement* e, double v) { Phases<CEleBusBar>(e).m_dProximityFactor = v; },
         kHugeNegativeAndZero},
        {kKindBusDuct, "Resistance/m(mohms/m)", "0.0001", "1000",
         [](CObjElement* e, double v) { Phases<CEleBusDuct>(e).m_dRPerMetre = v; },
         kHugeNegativeAndZero},
        {kKindBusDuct, "Reactance/m(mohms/m)", "0.0001", "1000",
         [](CObjElement* e, double v) { Phases<CEleBusDuct>(e).m_dXPerMetre = v; },
         kHugeNegativeAndZero},
        // The sizes the sheet holds any group to, from copper's smallest to
        // a single-core cable's largest: 1000 times a stored 4 mm2, a size
        // below any material's, past the largest.
        {kKindWire,
         "Core size for a phase(mm²)",
         "1.5",
         "630",
         [](CObjElement* e, double v) { Phases<CEleWire>(e).m_dCoreSize = v; },
         {{1e308, "1e+308"},
          {4000.0, "4000"},
          {631.0, "631"},
          {1.0, "1"},
          {-160.0, "-160"},
          {0.0, "0"}}},
        {kKindWire,
         "Core size for neutral(mm²)",
         "1.5",
         "630",
         [](CObjElement* e, double v) { ModelOf<CEleWire>(e).m_phaseN.m_dCoreSize = v; },
         {{6000.0, "6000"}, {1.49, "1.49"}, {0.0, "0"}}},
        {kKindWire,
         "Core size for protective conductor(mm²)",
         "1.5",
         "630",
         [](CObjElement* e, double v) { ModelOf<CEleWire>(e).m_phasePE.m_dCoreSize = v; },
         {{10000.0, "10000"}, {1.0, "1"}, {0.0, "0"}}},
        {kKindWire, "Resistance/m(mohms/m/1core)", "0.0001", "1000",
         [](CObjElement* e, double v) { Phases<CEleWire>(e).m_dRPerMetre = v; },
         kHugeNegativeAndZero},
        {kKindWire, "Diameter of conductor(mm)", "0.01", "1000",
         [](CObjElement* e, double v) { Phases<CEleWire>(e).m_dDiameter = v; },
         kHugeNegativeAndZero},
        {kKindWire, "Thickness of insulator(mm)", "0.01", "1000",
         [](CObjElement* e, double v) { Phases<CEleWire>(e).m_dInsulation = v; },
         kHugeNegativeAndZero},
        {kKindWire, "Centre-line distance between phases(mm)", "0.01", "1000",
         [](CObjElement* e, double v) { Phases<CEleWire>(e).m_dDistance = v; },
         kHugeNegativeAndZero},
        {kKindWire, "Reactance/m(mohms/m/1core)", "0.0001", "1000",
         [](CObjElement* e, double v) { Phases<CEleWire>(e).m_dXPerMetre = v; },
         kHugeNegativeAndZero},
        {kKindWire, "Basic current-carrying capacity(A)", "0.001", "1e+06",
         [](CObjElement* e, double v) { Phases<CEleWire>(e).m_dBasicCurrent = v; },
         kHugeNegativeAndZero},
        {kKindWire, "Ambient temperature factor", "0.01", "10",
         [](CObjElement* e, double v) { Phases<CEleWire>(e).m_dAmbientFactor = v; },
         kHugeNegativeAndZero},
        {kKindWire, "Group reduction factor", "0.01", "10",
         [](CObjElement* e, double v) { Phases<CEleWire>(e).m_dGroupFactor = v; },
         kHugeNegativeAndZero},
    };
    cases.insert(cases.end(), fields.begin(), fields.end());
    return cases;
}

using Outside = std::vector<std::pair<double, const char*>>;

// A value a conductor group calculates, in each of the three groups: alone,
// and with the value in use equal to it (as the program writes the two
// until one is typed over the calculated value), which is held as the
// calculated value and named so.
template <class Model, class Group>
void AddCalculated(std::vector<FieldCase>& cases, int32_t kind, const char* label, const char* low,
                   const char* high, double Group::*calc, double Group::*inUse,
                   const Outside& outside) {
    for (Group Model::*group : {&Model::m_phase3, &Model::m_phaseN, &Model::m_phasePE}) {
        cases.push_back({kind, label, low, high,
                         [=](CObjElement* e, double v) { (ModelOf<Model>(e).*group).*calc = v; },
                         outside});
        if (!inUse)
            continue;
        cases.push_back({kind, label, low, high,
                         [=](CObjElement* e, double v) {
                             Group& g = ModelOf<Model>(e).*group;
                             g.*calc = v;
                             g.*inUse = v;
                         },
                         outside});
    }
}

// Every calculated value of the conductors' groups, held to what the
// program calculates there. A lone -1 is no failed look-up of the wire's
// (those write their -1s together) and no value of the bus-bar's or the
// bus-duct's tables, which hold every value; a 0 is refused where no table
// without a row gives it.
std::vector<FieldCase> GroupCases() {
    std::vector<FieldCase> cases;
    using W = CEleWirePhase;
    const int32_t wire = kKindWire;
    // The ends of what a group calculates from the sizes it holds (1.5 to
    // 630 mm2), each with a value just beyond them that a larger core gave.
    AddCalculated<CEleWire>(cases, wire, "Calculated resistance/m(mohms/m/1core)", "0.02521",
                            "14.21", &W::m_dRPerMetreCalc, &W::m_dRPerMetre,
                            {{1e308, "1e+308"},
                             {100.0, "100"},
                             {0.0252, "0.0252"},
                             {0.001, "0.001"},
                             {-1.0, "-1"},
                             {0.0, "0"}});
    AddCalculated<CEleWire>(cases, wire, "Calculated diameter of conductor(mm)", "1.556", "30.2",
                            &W::m_dDiameterCalc, &W::m_dDiameter,
                            {{1e308, "1e+308"},
                             {1000.0, "1000"},
                             {30.21, "30.21"},
                             {1.0, "1"},
                             {-1.0, "-1"},
                             {0.0, "0"}});
    AddCalculated<CEleWire>(cases, wire, "Calculated thickness of insulator(mm)", "0.8", "6.298",
                            &W::m_dInsulationCalc, &W::m_dInsulation,
                            {{1e308, "1e+308"},
                             {10.0, "10"},
                             {0.79, "0.79"},
                             {-1.0, "-1"},
                             {-40.41, "-40.41"},
                             {-50.0, "-50"}});
    AddCalculated<CEleWire>(cases, wire, "Calculated centre-line distance between phases(mm)",
                            "1.576", "6091", &W::m_dDistanceCalc, &W::m_dDistance,
                            {{1e308, "1e+308"},
                             {1e5, "100000"},
                             {6092.0, "6092"},
                             {1.0, "1"},
                             {-1.0, "-1"},
                             {0.0, "0"}});
    AddCalculated<CEleWire>(cases, wire, "Calculated reactance/m(mohms/m/1core)", "-0.5331",
                            "0.7784", &W::m_dXPerMetreCalc, &W::m_dXPerMetre,
                            {{1e308, "1e+308"},
                             {10.0, "10"},
                             {0.7785, "0.7785"},
                             {-0.5332, "-0.5332"},
                             {-1.0, "-1"},
                             {-5.0, "-5"}});
    AddCalculated<CEleWire>(cases, wire, "Calculated basic current-carrying capacity(A)", "18.36",
                            "1434", &W::m_dBasicCurrentCalc, &W::m_dBasicCurrent,
                            {{1e308, "1e+308"},
                             {1e5, "100000"},
                             {1435.0, "1435"},
                             {10.0, "10"},
                             {-5.0, "-5"},
                             {-1.0, "-1"},
                             {0.0, "0"}});
    AddCalculated<CEleWire>(cases, wire, "Calculated ambient temperature factor", "0", "1.323",
                            &W::m_dAmbientFactorCalc, &W::m_dAmbientFactor,
                            {{1e308, "1e+308"}, {2.0, "2"}, {-1.0, "-1"}, {-5.0, "-5"}});
    AddCalculated<CEleWire>(
        cases, wire, "Calculated group reduction factor", "0.72", "1", &W::m_dGroupFactorCalc,
        &W::m_dGroupFactor,
        {{1e308, "1e+308"}, {2.0, "2"}, {0.5, "0.5"}, {-5.0, "-5"}, {0.0, "0"}});

    using B = CEleBusBarPhase;
    const int32_t bar = kKindBusBar;
    AddCalculated<CEleBusBar>(cases, bar, "Calculated skin effect ks", "1", "2.06",
                              &B::m_dSkinEffectCalc, &B::m_dSkinEffect,
                              {{1e308, "1e+308"}, {5.0, "5"}, {0.5, "0.5"}, {-1.0, "-1"}});
    AddCalculated<CEleBusBar>(cases, bar, "Calculated resistance/m(mohms/m)", "2.056e-05", "14.03",
                              &B::m_dRPerMetreCalc, &B::m_dRPerMetre,
                              {{1e308, "1e+308"}, {100.0, "100"}, {1e-5, "1e-05"}, {-1.0, "-1"}});
    AddCalculated<CEleBusBar>(cases, bar, "Calculated reactance/m(mohms/m)", "-0.2918", "0.6375",
                              &B::m_dXPerMetreCalc, &B::m_dXPerMetre,
                              {{1e308, "1e+308"}, {10.0, "10"}, {-1.0, "-1"}});
    AddCalculated<CEleBusBar>(cases, bar, "Calculated basic current carrying capacity(A)", "85",
                              "9210", &B::m_dBasicCurrentCalc, &B::m_dBasicCurrent,
                              {{1e308, "1e+308"}, {1e5, "100000"}, {10.0, "10"}, {-5.0, "-5"}});
    AddCalculated<CEleBusBar>(cases, bar, "Calculated temperature factor", "0", "2.077",
                              &B::m_dTemperatureFactorCalc, &B::m_dTemperatureFactor,
                              {{1e308, "1e+308"}, {5.0, "5"}, {-1.0, "-1"}});
    AddCalculated<CEleBusBar>(cases, bar, "Calculated horizontal installation factor", "0.73", "1",
                              &B::m_dInstallationFactorCalc, &B::m_dInstallationFactor,
                              {{1e308, "1e+308"}, {2.0, "2"}, {0.5, "0.5"}, {-1.0, "-1"}});
    AddCalculated<CEleBusBar>(cases, bar,
                              "Calculated proximity effect factor at dm x b / a / a = 0.2", "0.86",
                              "1", &B::m_dProximityFactorCalc, &B::m_dProximityFactor,
                              {{1e308, "1e+308"}, {2.0, "2"}, {0.5, "0.5"}, {-1.0, "-1"}});

    using D = CEleBusDuctPhase;
    const int32_t duct = kKindBusDuct;
    AddCalculated<CEleBusDuct>(
        cases, duct, "Rated current(A)", "400", "5000", &D::m_dRatedCurrent,
        static_cast<double D::*>(nullptr),
        {{1e308, "1e+308"}, {6300.0, "6300"}, {100.0, "100"}, {-5.0, "-5"}, {0.0, "0"}});
    AddCalculated<CEleBusDuct>(
        cases, duct, "Width(mm)", "45", "270", &D::m_dWidth, static_cast<double D::*>(nullptr),
        {{1e308, "1e+308"}, {1000.0, "1000"}, {10.0, "10"}, {-5.0, "-5"}, {0.0, "0"}});
    AddCalculated<CEleBusDuct>(
        cases, duct, "Thickness(mm)", "6", "6", &D::m_dThickness, static_cast<double D::*>(nullptr),
        {{1e308, "1e+308"}, {7.0, "7"}, {5.0, "5"}, {-5.0, "-5"}, {0.0, "0"}});
    AddCalculated<CEleBusDuct>(
        cases, duct, "Resistance/m of the table(mohms/m)", "0.0059", "0.07143",
        &D::m_dRPerMetreTable, &D::m_dRPerMetre,
        {{1e308, "1e+308"}, {1.0, "1"}, {0.001, "0.001"}, {-1.0, "-1"}, {0.0, "0"}});
    AddCalculated<CEleBusDuct>(
        cases, duct, "Reactance/m of the table(mohms/m)", "0.00764", "0.02218",
        &D::m_dXPerMetreTable, &D::m_dXPerMetre,
        {{1e308, "1e+308"}, {1.0, "1"}, {0.001, "0.001"}, {-1.0, "-1"}, {0.0, "0"}});
    return cases;
}

// Every held field.
std::vector<FieldCase> AllCases() {
    std::vector<FieldCase> cases = Cases();
    const std::vector<FieldCase> more = MoreCases();
    cases.insert(cases.end(), more.begin(), more.end());
    const std::vector<FieldCase> groups = GroupCases();
    cases.insert(cases.end(), groups.begin(), groups.end());
    return cases;
}

class LoadedRanges : public protecttest::WithAllDatabases {
protected:
    // A feeder as the engineer draws it, the element under test last, each
    // set up as the skeleton view inserts it.
    CObjElement* Feeder(CTovarineDocData& doc, int32_t kind) {
        Insert(doc, kKindSource, 0, 0);
        Insert(doc, kKindHVCB, 0, 2);
        Insert(doc, kKindTrans3, 0, 4);
        Insert(doc, kKindZeroCond, 0, 7, 6);
        if (kind == kKindSource || kind == kKindTrans3 || kind == kKindZeroCond)
            return nullptr;
        return Insert(doc, kind, 1, 8);
    }
    static CObjElement* Insert(CTovarineDocData& doc, int32_t kind, int col, int row,
                               int cells = 0) {
        CObjElement* e = tvtest::Place(doc, kind, col, row, 0, cells);
        e->DoInitNewElement(doc);
        return e;
    }
};

TEST_F(LoadedRanges, AValueOutsideItsFieldsRangeIsADamagedElementNamedWithTheValue) {
    for (const FieldCase& c : AllCases()) {
        for (const auto& [value, written] : c.outside) {
            SCOPED_TRACE(std::string(c.label) + " = " + written);
            CTovarineDocData doc;
            CObjElement* e = Insert(doc, c.kind, 2, 2);
            e->GetElement()->SetName("X9");
            ASSERT_EQ(LoadMessage(Store(doc)), "") << "the element as inserted";
            c.set(e, value);
            EXPECT_EQ(LoadMessage(Store(doc)),
                      std::string("The file is damaged: the element X9 holds \"") + c.label +
                          "\" = " + written + ", outside " + c.low + " to " + c.high + ".");
        }
    }
}

// An element whose defaults were never filled (as the element object is
// created before its record is read) holds its class's zeros, which open;
// a value no dialog takes does not.
TEST_F(LoadedRanges, ABareElementOpensWithItsZerosButNotWithAValueOutside) {
    for (const FieldCase& c : AllCases()) {
        for (const auto& [value, written] : c.outside) {
            SCOPED_TRACE(std::string(c.label) + " = " + written);
            CTovarineDocData doc;
            CObjElement* e = tvtest::Place(doc, c.kind, 2, 2);
            ASSERT_EQ(e->GetElement()->m_nDefaultsSet, 0u);
            e->GetElement()->SetName("X9");
            ASSERT_EQ(LoadMessage(Store(doc)), "") << "the bare element";
            c.set(e, value);
            const std::string message = LoadMessage(Store(doc));
            if (value == 0.0)
                EXPECT_EQ(message, "");
            else
                EXPECT_EQ(message, std::string("The file is damaged: the element X9 holds \"") +
                                       c.label + "\" = " + written + ", outside " + c.low + " to " +
                                       c.high + ".");
        }
    }
}

// The ends of each range are taken.
TEST_F(LoadedRanges, TheEndsOfEachRangeOpen) {
    for (const FieldCase& c : AllCases()) {
        for (const char* end : {c.low, c.high}) {
            SCOPED_TRACE(std::string(c.label) + " = " + end);
            CTovarineDocData doc;
            CObjElement* e = Insert(doc, c.kind, 2, 2);
            c.set(e, std::stod(end));
            EXPECT_EQ(LoadMessage(Store(doc)), "");
        }
    }
}

// A breaker's second characteristic keeps the circuit's voltage as its
// first does, which the list's default gives where the circuit has none:
// one at 0 is refused naming it; one at the circuit's voltage opens.
TEST_F(LoadedRanges, ASecondCharacteristicWithoutAVoltageIsRefusedNamingIt) {
    for (const int32_t volts : {400, 0}) {
        SCOPED_TRACE(volts);
        CTovarineDocData doc;
        CObjElement* e = Insert(doc, kKindLVCB, 2, 2);
        e->GetElement()->SetName("X9");
        CEleLVCB& breaker = ModelOf<CEleLVCB>(e);
        ASSERT_EQ(breaker.GetVoltage(), 400) << "the list's default";
        CObjAdjust* second = breaker.m_listAdjust.DoAddNewObjAdjust();
        *second = *breaker.GetAdjust();
        second->m_infoBase.m_nVoltage = volts;
        EXPECT_EQ(LoadMessage(Store(doc)),
                  volts == 0 ? "The file is damaged: the element X9 holds \"Voltage of a "
                               "characteristic(V)\" = 0, outside 1 to 1e+06."
                             : "");
    }
}

// Every kind as inserted alone and on a feeder, and the feeder calculated
// (the calculation writes the capacitor's up-stream values): saved, it
// opens again.
TEST_F(LoadedRanges, WhatTheProgramWritesOpens) {
    const int32_t kinds[] = {
        kKindSource,   kKindHVCB,   kKindTrans3,  kKindTrans1,    kKindGenerator, kKindMotorEff,
        kKindZeroCond, kKindBusBar, kKindBusDuct, kKindWire,      kKindLVCB,      kKindContactor,
        kKindThermal,  kKindMotor,  kKindLoad,    kKindCapacitor, kKindText};
    for (int32_t kind : kinds) {
        SCOPED_TRACE(kind);
        {
            CTovarineDocData doc;
            Insert(doc, kind, 2, 2);
            EXPECT_EQ(LoadMessage(Store(doc)), "") << "alone";
        }
        CTovarineDocData doc;
        Feeder(doc, kind);
        EXPECT_EQ(LoadMessage(Store(doc)), "") << "on a feeder";
        const CTovarineDocData::CModeResult check = doc.DoModeCheck();
        if (check.bPassed) {
            doc.DoModeCalculation();
            EXPECT_EQ(LoadMessage(Store(doc)), "") << "calculated";
        }
    }
}

// Every capacity the equipment tables list, taken as the dialogs take it
// (the machine's values read with it, at either frequency), and the largest
// capacity the dialogs take, which meets the tables' catch-all rows: each
// machine saved opens again. The motors' capacities are typed: every
// capacity from 0.01 kW up to the largest, in steps of 5 %.
TEST_F(LoadedRanges, EveryRowOfTheEquipmentTablesOpens) {
    auto listed = [](const auto& fill) {
        fw::CMemoryCombo box;
        fill(&box);
        std::vector<double> capacities{1e5};
        for (int i = 0; i < box.GetCount(); ++i)
            capacities.push_back(std::stod(box.GetLBText(i)));
        return capacities;
    };
    fw::CDatabase* equip = GetModelDatabases().pEquip;
    ASSERT_NE(equip, nullptr);
    const std::vector<double> trans3 = listed([&](fw::IComboBox* box) {
        CRSEquip_Trans3(equip).DoReadSetDefaultT3(box, nullptr, nullptr, nullptr, nullptr, nullptr);
    });
    const std::vector<double> trans1 = listed([&](fw::IComboBox* box) {
        CRSEquip_Trans1(equip).DoReadSetDefaultT1(box, nullptr, nullptr, nullptr, nullptr, nullptr,
                                                  nullptr, nullptr, nullptr, nullptr);
    });
    const std::vector<double> generators = listed([&](fw::IComboBox* box) {
        CRSEquip_Generator(equip).DoReadSetDefaultG(box, nullptr, nullptr, nullptr, nullptr,
                                                    nullptr);
    });
    ASSERT_GT(trans3.size(), 1u);
    ASSERT_GT(trans1.size(), 1u);
    ASSERT_GT(generators.size(), 1u);
    auto opens = [](int32_t kind, const std::function<bool(CObjElement*)>& take) {
        CTovarineDocData doc;
        CObjElement* e = Insert(doc, kind, 2, 2);
        if (!take(e))
            return true;
        return LoadMessage(Store(doc)).empty();
    };
    for (int32_t frequency : {50, 60}) {
        for (double capacity : trans3) {
            SCOPED_TRACE(capacity);
            EXPECT_TRUE(opens(kKindTrans3, [&](CObjElement* e) {
                auto& m = ModelOf<CEleTrans3>(e);
                m.m_dCapacity = capacity;
                m.DoReadByCapacity(capacity, frequency, 0);
                return true;
            }));
        }
        for (double capacity : trans1) {
            SCOPED_TRACE(capacity);
            EXPECT_TRUE(opens(kKindTrans1, [&](CObjElement* e) {
                auto& m = ModelOf<CEleTrans1>(e);
                m.m_dCapacity = capacity;
                m.DoReadByCapacity(capacity, frequency, 0);
                return true;
            }));
        }
    }
    for (double capacity : generators) {
        SCOPED_TRACE(capacity);
        EXPECT_TRUE(opens(kKindGenerator, [&](CObjElement* e) {
            auto& m = ModelOf<CEleGenerator>(e);
            m.m_dCapacity = capacity;
            m.DoReadByCapacity(capacity);
            return true;
        }));
    }
    int motors = 0;
    int motorEffects = 0;
    for (double capacity = 0.01; capacity <= 1e5; capacity *= 1.05) {
        SCOPED_TRACE(capacity);
        EXPECT_TRUE(opens(kKindMotor, [&](CObjElement* e) {
            auto& m = ModelOf<CEleMotor>(e);
            m.m_dCapacity = capacity;
            m.DoReadEquipByCapacity(capacity);
            motors += m.m_dPowerFactor > 0.0 ? 1 : 0;
            return m.m_dPowerFactor > 0.0;
        }));
        EXPECT_TRUE(opens(kKindMotorEff, [&](CObjElement* e) {
            auto& m = ModelOf<CEleMotorEff>(e);
            m.m_dCapacity = capacity;
            m.m_dSubReactance = 0.0;
            m.DoReadByCapacity(capacity);
            motorEffects += m.m_dSubReactance > 0.0 ? 1 : 0;
            return m.m_dSubReactance > 0.0;
        }));
    }
    EXPECT_GT(motors, 0);
    EXPECT_GT(motorEffects, 0);
}

// A motor effect drawn below the source takes 80 % of the source's
// short-circuit capacity (500 MVA as inserted: 400,000 kVA), and, saved,
// opens again with it. One of a board whose supplies sum past the largest
// source (an earlier build took 80 % of two sources of 9999 MVA: 15,998,400
// kVA) is refused, naming the motor effect.
TEST_F(LoadedRanges, AMotorEffectBelowTheSourceTakesEightyPerCentOfIt) {
    CTovarineDocData doc;
    Insert(doc, kKindSource, 0, 0);
    Insert(doc, kKindHVCB, 0, 2);
    CObjElement* e = Insert(doc, kKindMotorEff, 0, 4);
    EXPECT_EQ(ModelOf<CEleMotorEff>(e).m_dCapacity, 4e5);
    EXPECT_EQ(LoadMessage(Store(doc)), "");
    e->GetElement()->SetName("ME9");
    ModelOf<CEleMotorEff>(e).m_dCapacity = 15998400.0;
    EXPECT_EQ(LoadMessage(Store(doc)), "The file is damaged: the element ME9 holds "
                                       "\"Capacity(kVA)\" = 1.59984e+07, outside 0.01 to "
                                       "7.9992e+06.");
}

// A new motor effect with no supply above it holds 0 in its four values,
// and one without the equipment table 0 in its three impedances: each
// opens. A capacity of 0 beside impedances given is none of the program's
// (below the source the motor effect takes 400,000 kVA and the table's
// last row, 20 %, 1 % and 0.8 %), and is refused naming the motor effect.
TEST_F(LoadedRanges, AMotorEffectsZerosOpenOnlyAsTheProgramWritesThemTogether) {
    CTovarineDocData alone;
    const auto& none = ModelOf<CEleMotorEff>(Insert(alone, kKindMotorEff, 2, 2));
    for (double value : {none.m_dCapacity, none.m_dSubReactance, none.m_dRotorResistance,
                         none.m_dStatorResistance})
        ASSERT_EQ(value, 0.0);
    EXPECT_EQ(LoadMessage(Store(alone)), "") << "no supply above it";

    CTovarineDocData doc;
    Insert(doc, kKindSource, 0, 0);
    Insert(doc, kKindHVCB, 0, 2);
    CObjElement* e = Insert(doc, kKindMotorEff, 0, 4);
    e->GetElement()->SetName("ME9");
    auto& m = ModelOf<CEleMotorEff>(e);
    ASSERT_EQ(m.m_dCapacity, 4e5);
    ASSERT_EQ(m.m_dSubReactance, 20.0);
    ASSERT_EQ(m.m_dRotorResistance, 1.0);
    ASSERT_EQ(m.m_dStatorResistance, 0.8);
    m.m_dCapacity = 0.0;
    EXPECT_EQ(LoadMessage(Store(doc)), "The file is damaged: the element ME9 holds "
                                       "\"Capacity(kVA)\" = 0, outside 0.01 to 7.9992e+06.");
    m.m_dCapacity = 4e5;
    m.m_dSubReactance = m.m_dRotorResistance = m.m_dStatorResistance = 0.0;
    EXPECT_EQ(LoadMessage(Store(doc)), "") << "no equipment table";
}

// CB1's rating, 250 A, where the small installation's "Contents" stream
// holds it: a rating no breaker has is refused naming CB1, the field and
// the value; one in range that KVC-250S lacks (125 A to 250 A in
// data/dorventa/30_settings.sql), and 0 beside the type chosen, open with
// the dial's default in its place and the notice saying so.
TEST_F(LoadedRanges, ABreakersRatingInTheSampleIsHeldToItsRange) {
    const std::string path = std::string(TV_SOURCE_DIR) + "/examples/small-installation.tv2";
    fw::CCompoundFile file = fw::CCompoundFile::Load(path);
    const std::vector<uint8_t>* contents = file.FindStream("Contents");
    ASSERT_NE(contents, nullptr);
    CTovarineDocData sample;
    {
        fw::CArchive ar = fw::CArchive::ForLoading(*contents);
        sample.Serialize(ar);
    }
    ASSERT_TRUE(sample.m_listReplacedOnLoad.empty());
    ASSERT_EQ(Store(sample), *contents) << "the sample as the program writes it";
    CObjElementList all;
    sample.CollectElements(all);
    CEleLVCB* cb1 = nullptr;
    for (CObjElement* e : all)
        if (e->GetName() == "CB1")
            cb1 = &ModelOf<CEleLVCB>(e);
    ASSERT_NE(cb1, nullptr);
    double& rating = cb1->GetAdjust()->m_infoBase.m_dRatedValue;
    ASSERT_EQ(rating, 250.0);
    const double marker = 987654.32109876;
    rating = marker;
    const std::vector<uint8_t> marked = Store(sample);
    rating = 250.0;
    uint8_t pattern[sizeof marker];
    std::memcpy(pattern, &marker, sizeof marker);
    const auto at =
        std::search(marked.begin(), marked.end(), std::begin(pattern), std::end(pattern));
    ASSERT_NE(at, marked.end());
    const size_t offset = static_cast<size_t>(at - marked.begin());
    auto patched = [&](double value) {
        std::vector<uint8_t> bytes = *contents;
        std::memcpy(bytes.data() + offset, &value, sizeof value);
        return bytes;
    };
    const struct {
        double value;
        const char* refusal;
    } refused[] = {
        {1e308, "\"Rated current(A)\" = 1e+308, outside 0.001 to 1e+06."},
        {-1.0, "\"Rated current(A)\" = -1, outside 0.001 to 1e+06."},
        {std::numeric_limits<double>::quiet_NaN(),
         "\"Rated current(A)\" as a number that is not finite."},
    };
    for (const auto& c : refused) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(LoadMessage(patched(c.value)),
                  std::string("The file is damaged: the element CB1 holds ") + c.refusal);
    }
    // A rating in range that KVC-250S's fixed dial lacks (125 to 250 A, 250
    // its default: operating kind 11 in data/dorventa/30_settings.sql), or
    // 0, gives way to the dial's default, and says so.
    for (double value : {300.0, 0.0}) {
        SCOPED_TRACE(value);
        CTovarineDocData doc;
        fw::CArchive ar = fw::CArchive::ForLoading(patched(value));
        ASSERT_NO_THROW(doc.Serialize(ar));
        CObjElementList loaded;
        doc.CollectElements(loaded);
        for (CObjElement* e : loaded) {
            if (e->GetName() == "CB1") {
                EXPECT_EQ(ModelOf<CEleLVCB>(e).GetAdjust()->m_infoBase.m_dRatedValue, 250.0);
            }
        }
        ASSERT_EQ(doc.m_listReplacedOnLoad.size(), 1u);
        const std::string& line = doc.m_listReplacedOnLoad[0];
        EXPECT_EQ(line,
                  std::string("CB1: rating ") + (value == 0.0 ? "0" : "300") + " replaced by 250")
            << line;
    }
}

// The small installation's T1 with its %-impedance or its X/R (the two
// doubles after its 160 kVA in the "Contents" stream) changed in the file:
// refused, naming T1, the field and the value, where it opened and
// calculated 0 kA below T1.
TEST(LoadedSample, ATransformersImpedanceOutsideItsRangeIsRefusedNamingIt) {
    const std::string path = std::string(TV_SOURCE_DIR) + "/examples/small-installation.tv2";
    fw::CCompoundFile file = fw::CCompoundFile::Load(path);
    const std::vector<uint8_t>* contents = file.FindStream("Contents");
    ASSERT_NE(contents, nullptr);
    ASSERT_EQ(LoadMessage(*contents), "");
    const double capacity = 160.0;
    uint8_t pattern[sizeof capacity];
    std::memcpy(pattern, &capacity, sizeof capacity);
    const auto at =
        std::search(contents->begin(), contents->end(), std::begin(pattern), std::end(pattern));
    ASSERT_NE(at, contents->end());
    const size_t percentZ = static_cast<size_t>(at - contents->begin()) + sizeof capacity;
    const struct {
        size_t offset;
        double value;
        const char* expected;
    } cases[] = {
        {percentZ, 1e308, "\"%-impedance(%)\" = 1e+308, outside 0.01 to 100."},
        {percentZ, 0.0, "\"%-impedance(%)\" = 0, outside 0.01 to 100."},
        {percentZ, -4.0, "\"%-impedance(%)\" = -4, outside 0.01 to 100."},
        {percentZ + 8, 1e308, "\"X/R\" = 1e+308, outside 0.01 to 100."},
        {percentZ + 8, 0.0, "\"X/R\" = 0, outside 0.01 to 100."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expected);
        std::vector<uint8_t> bytes = *contents;
        std::memcpy(bytes.data() + c.offset, &c.value, sizeof c.value);
        EXPECT_EQ(LoadMessage(bytes),
                  std::string("The file is damaged: the element T1 holds ") + c.expected);
    }
}

} // namespace
