#pragma once

// The ranges of the values an engineer types into the element dialogs. One
// table serves both ends: a dialog refuses a typed text outside its field's
// range, and loading a project refuses a stored value outside the same
// range, so that no value reaches the calculation that no dialog would take.

#include "tools/NumberReading.h"

#include <string>
#include <vector>

namespace fieldrange {

// Whole or decimal, as the one reading of typed numbers tells them.
using Form = typednum::Form;

struct Range {
    unsigned id;       // control id of the edit or editable combo box
    const char* label; // its label, as the message names it
    Form form;
    // The range a value must lie in (both ends included).
    double minimum;
    double maximum;
    bool negativeAllowed = false;
};

// The physical bounds the typed values are held to where neither the device
// nor a database gives a narrower range: no device is rated below a
// milliampere, no current of an installation reaches a million amperes, no
// breaker operates faster than a millisecond; a disconnection time beyond
// 100 s protects no one (the longest any rule allows is 5 s); no voltage of
// these installations reaches a million volts.
constexpr double kLowestCurrent = 0.001;     // A
constexpr double kHighestCurrent = 1e6;      // A
constexpr double kHighestCapacity = 1e3;     // kA
constexpr double kShortestTime = 0.001;      // s
constexpr double kLongestDisconnect = 100.0; // s
constexpr double kHighestVoltage = 1e6;      // V

// What the program itself writes into a field beyond the range its dialog
// takes, and why. Loading takes such a value as well: the field is held to
// its range joined with this one, and no field is left out unsaid.
struct Written {
    double minimum;
    double maximum;
    const char* reason;
};

// An element whose defaults were never filled (the element object is made
// before its record is read, and such an element is saved as it is) holds
// its class's zeros in every field.
constexpr Written kClassZeros{0.0, 0.0, "the class's zeros of an element never filled"};

// Every element's voltage. The dialogs take 1 V and up, a generator and a
// transformer's secondary up to 1000 V; but a new element takes its
// voltage from its neighbours, 0 where it has none, and a transformer's
// secondary takes the voltage of what is drawn below it, a high voltage
// too. Any of these is a voltage some dialog took, so none passes the
// highest voltage.
constexpr Written kVoltageFromNeighbours{0.0, kHighestVoltage,
                                         "a voltage taken from the neighbours, 0 without any"};
// Where the neighbours give none, the source, the generator, a
// transformer's secondary and a device's characteristic take the voltage
// list's default instead, and a 0 given later is not taken: these hold a
// neighbour's voltage but never 0.
constexpr Written kVoltageOrListDefault{1.0, kHighestVoltage,
                                        "a voltage taken from the neighbours or the list"};
// The voltage of the circuit a breaker, relay or other element lies in.
constexpr Range kCircuitVoltage{1089, "Voltage(V):", Form::Whole, 1.0, kHighestVoltage};

// Source: a supply of 1 to 9999 MVA short-circuit capacity (the list offers
// 500 and 1000) with an X/R from 0.01 to 100.
constexpr Range kSourceVoltage{1089, "Voltage(V):", Form::Whole, 1.0, kHighestVoltage - 1.0};
constexpr Range kSourceCapacity{1110, "Capacity(MVA):", Form::Whole, 1.0, 9999.0};
constexpr Range kSourceXR{1086, "X/R:", Form::Decimal, 0.01, 100.0};

// Transformers: 1 kVA to 100 MVA, a %-impedance up to 100 %, an X/R from
// 0.01 to 100, an inrush of up to 100 times the rated current decaying in up
// to 100 s.
constexpr Range kTransPrimaryVoltage{1103, "Primary voltage(V):", Form::Whole, 1.0,
                                     kHighestVoltage - 1.0};
constexpr Range kTransSecondaryVoltage{1104, "Secondary voltage(V):", Form::Whole, 1.0, 1000.0};
constexpr Range kTransCapacity{1110, "Capacity(kVA):", Form::Decimal, 1.0, 1e5};
constexpr Range kTransPercentZ{1083, "%-impedance(%):", Form::Decimal, 0.01, 100.0};
constexpr Range kTransXR{1086, "X/R:", Form::Decimal, 0.01, 100.0};
constexpr Range kTransRushPeak{1113, "Peak value of rush current(x It):", Form::Decimal, 0.1,
                               100.0};
constexpr Range kTransDampingTime{1125, "Damping time constant(msec):", Form::Decimal, 0.1, 1e5};

// The half-voltage winding of the single-phase transformer has no field:
// its values are the equipment table's row for the capacity, held to the
// ranges of the full winding's fields. A table without a row for the
// capacity (without the catch-all row the reference table ends with) gives
// both windings 0; the engineer then types the full winding's values, and
// the half winding keeps its 0.
constexpr Range kHalfPercentZ{0, "%-impedance of the half-voltage winding(%):", Form::Decimal, 0.01,
                              100.0};
constexpr Range kHalfXR{0, "X/R of the half-voltage winding:", Form::Decimal, 0.01, 100.0};
constexpr Range kHalfRushPeak{
    0, "Peak value of rush current of the half-voltage winding(x It):", Form::Decimal, 0.1, 100.0};
constexpr Range kHalfDampingTime{
    0, "Damping time constant of the half-voltage winding(msec):", Form::Decimal, 0.1, 1e5};
constexpr Written kNoTableRow{0.0, 0.0, "the equipment table has no row for the capacity"};

// Generator: a low-voltage machine (the list database's voltages end at 690
// V) of 1 kVA to 100 MVA (the equipment database lists 50 to 3000 kVA);
// reactances from 0.1 % to 1000 % of its own capacity (the list holds 15 %
// to 25 %), time constants from 0.1 ms to 100 s (it holds 8 ms to tenths).
constexpr Range kGeneratorVoltage{1089, "Voltage(V):", Form::Whole, 1.0, 1000.0};
constexpr Range kGeneratorCapacity{1110, "Capacity(kVA):", Form::Decimal, 1.0, 1e5};
constexpr Range kGeneratorTransientReactance{1087, "Transient reactance(%):", Form::Decimal, 0.1,
                                             1000.0};
constexpr Range kGeneratorSubReactance{1118, "Sub-transient reactance(%):", Form::Decimal, 0.1,
                                       1000.0};
constexpr Range kGeneratorDcConstant{1187, "DC Time constant(s):", Form::Decimal, 0.0001, 100.0};
constexpr Range kGeneratorSubConstant{1126, "Sub-transient time constant(s):", Form::Decimal,
                                      0.0001, 100.0};

// Motor effect: a group of motors of 0.01 kVA up to 80 % of the largest
// supply a dialog takes, a source of 9999 MVA (7,999,200 kVA): a new one
// takes 80 % of the supplies above it, and a motor effect drawn below such a
// source is one the program makes; its impedances from 0.01 % to 1000 % of
// its own capacity (the equipment database holds a few per cent, its last
// row any capacity beyond its others).
constexpr double kMotorShareOfSupply = 0.8;
constexpr Range kMotorEffCapacity{1110, "Capacity(kVA):", Form::Decimal, 0.01,
                                  kSourceCapacity.maximum * 1000.0 * kMotorShareOfSupply};
constexpr Range kMotorEffSubReactance{1118, "Sub-transient reactance X\"m(%):", Form::Decimal, 0.01,
                                      1000.0};
constexpr Range kMotorEffRotorResistance{1127, "Rotor resistance Rr(%):", Form::Decimal, 0.01,
                                         1000.0};
constexpr Range kMotorEffStatorResistance{1122, "Stator resistance Rs(%):", Form::Decimal, 0.01,
                                          1000.0};
// A new motor effect takes 80 % of the supplies above it, held to the
// field's range (a board fed by several supplies may sum to more than the
// largest one): 0 where there is none, and its impedances 0 with it.
constexpr Written kMotorEffFromSupplies{0.0, 0.0, "no supply above it"};
// With a capacity of 0, or without the equipment table, a new motor
// effect's impedances stay 0, all three together (the table's last row
// takes any capacity beyond its others).
constexpr Written kMotorEffNoImpedance{0.0, 0.0, "no capacity, or no table row for it"};

// Motor: 0.01 kW to 100 MW. The equipment database lists motors of 0.2 to
// 300 kW starting at 4 to 7.2 times Im for 2 to 20 s with an inrush of 6.8
// to 12.2 times Im; the ranges hold any induction motor of an installation
// around those.
constexpr Range kMotorCapacity{1110, "Capacity(kW):", Form::Decimal, 0.01, 1e5};
constexpr Range kMotorPowerFactor{1190, "Power factor:", Form::Decimal, 0.01, 1.0};
constexpr Range kMotorStartingCurrent{1108, "Starting current(x Im):", Form::Decimal, 0.1, 100.0};
constexpr Range kMotorStartingTime{1194, "Starting time at 600%(s):", Form::Decimal, 0.01, 1000.0};
constexpr Range kMotorInrushCurrent{1113, "Starting inrush current(x Im):", Form::Decimal, 0.1,
                                    100.0};

// General load: up to the bounds of any current; 0 A is a load whose current
// is not known yet (a new load has it, and the skeleton check takes it); a
// power factor from 0 to 1; a start at up to 100 times its current for up
// to 1000 s, 0 where the load table has no row for the current.
constexpr Range kLoadCurrent{1192, "Load current(A):", Form::Decimal, 0.0, kHighestCurrent};
constexpr Range kLoadPowerFactor{1190, "Power factor:", Form::Decimal, 0.0, 1.0};
constexpr Range kLoadStartingCurrent{1108, "Starting current(xIL):", Form::Decimal, 0.0, 100.0};
constexpr Range kLoadStartingTime{1194, "Starting time(s):", Form::Decimal, 0.0, 1000.0};

// Capacitor: a bank of 0.01 kvar to 100 Mvar; the network's resistance and
// reactance up to it up to 1000 ohms, 0 until the calculation has given
// them (a new capacitor has 0); a series reactor of 0 % to 100 % of the
// bank's reactance (the list database holds 0 %, 6 % and 13 %).
constexpr Range kCapacitorCapacity{1110, "Capacity(kvar):", Form::Decimal, 0.01, 1e5};
constexpr Range kCapacitorResistance{1193, "Total resistance of up-stream(mohms):", Form::Decimal,
                                     0.0, 1e6};
constexpr Range kCapacitorReactance{1195, "Total reactance of up-stream(mohms):", Form::Decimal,
                                    0.0, 1e6};
constexpr Range kCapacitorReactor{1200, "Reactor(%):", Form::Decimal, 0.0, 100.0};
constexpr Range kCapacitorPowerFactor{1190, "Power factor:", Form::Decimal, 0.0, 1.0};
// The calculation writes the network's resistance and reactance up to the
// bank, which a chain of long conductors makes larger than any typed
// value; ten thousand of the longest wires of the highest resistance per
// metre the dialogs take come to 1e12 mohms.
constexpr Written kCalculatedUpstream{0.0, 1e12, "the network's, as the calculation gives it"};

// High-voltage circuit breaker: the current transformer's currents whole
// amperes; the rated current and the breaking capacity 0 where not given.
constexpr Range kHVCBCT1Current{1101, "CT primary current(A):", Form::Whole, 1.0, kHighestCurrent};
constexpr Range kHVCBCT2Current{1102, "CT secondary current(A):", Form::Whole, 1.0,
                                kHighestCurrent};
constexpr Range kHVCBRatedCurrent{1100, "Rated current(A):", Form::Decimal, 0.0, kHighestCurrent};
constexpr Range kHVCBBreakingCapacity{1106, "Breaking capacity(kA):", Form::Decimal, 0.0,
                                      kHighestCapacity};

// Low-voltage circuit breaker: a rated current within the bounds of any
// current (the dialog narrows it to the breaker database's ratings, which a
// file does not depend on); a disconnection time for protection against
// electric shock within the bounds of a breaker's times (the program gives
// 0.1 s to 5 s by the voltage and the earthing).
constexpr Range kLVCBRatedCurrent{1015, "Rated current(A):", Form::Decimal, kLowestCurrent,
                                  kHighestCurrent};
constexpr Range kLVCBDisconnectTime{1090,
                                    "Disconnecting time against electric shock(s):", Form::Decimal,
                                    kShortestTime, kLongestDisconnect};
// The rating of a thermal relay's or a high-voltage breaker's relay: a step
// of its rating dial, which the breaker database gives (0.13 A to 4000 A in
// the reference database). No dialog field edits it; it is held to the
// bounds of any current, as the breaker's own.
constexpr Range kRelayRatedCurrent{0, "Rated current of the relay(A):", Form::Decimal,
                                   kLowestCurrent, kHighestCurrent};
// A breaker is rated by the automatic selection or its dialog, a relay by
// its dial: until then it has 0. Loading holds a rating to its range; the
// breaker database then finds one in range again, and one it lacks is kept
// with no curve and told (the notice names the element).
constexpr Written kNotRatedYet{0.0, 0.0, "a device not rated yet"};

// What a breaker's automatic selection, its pairing with the breaker above
// and its check against electric shock write: the breaking capacities the
// breaker database gives the candidates and the marks, the currents found
// on the curves (the upstream breaker's, the limit of discrimination Is, the
// disconnecting current Ia). No dialog takes them; each lies within the
// bounds of any current. Below 0 a value is "No data" or none: the
// selection writes -1, and a breaker database may hold any negative whole
// number of amperes for a capacity it lacks; all of them are shown so.
constexpr double kLowestDatabaseCapacity = -2147483648.0; // A: its whole numbers
constexpr Written kNoDataOrNone{kLowestDatabaseCapacity, 0.0,
                                "\"No data\" or none: -1, or a breaker database's negative "
                                "capacity"};
constexpr Range kCandidateIcs{0, "Ics of a candidate(A):", Form::Decimal, 0.0, kHighestCurrent};
constexpr Range kCandidateIcu{0, "Icu of a candidate(A):", Form::Decimal, 0.0, kHighestCurrent};
constexpr Range kCandidateIq{0, "Iq of a candidate(A):", Form::Decimal, 0.0, kHighestCurrent};
// The currents of one of a breaker's marks on the graphs.
struct MarkCurrents {
    Range upstream, ics, icu, icuBack, is;
};
constexpr MarkCurrents kCapacityMarkCurrents{
    {0, "Upstream breaker's current of the breaking capacity mark(A):", Form::Decimal, 0.0,
     kHighestCurrent},
    {0, "Ics of the breaking capacity mark(A):", Form::Decimal, 0.0, kHighestCurrent},
    {0, "Icu of the breaking capacity mark(A):", Form::Decimal, 0.0, kHighestCurrent},
    {0, "Icu with back-up of the breaking capacity mark(A):", Form::Decimal, 0.0, kHighestCurrent},
    {0, "Is of the breaking capacity mark(A):", Form::Decimal, 0.0, kHighestCurrent}};
// The selectivity mark's upstream current is the start of the upstream
// device's instantaneous trip as the pair is judged: on the graph of the
// breaker below, at its voltage. Below a high-voltage relay that is no fault
// current but the relay's setting through its CT, referred from the relay's
// voltage to the breaker's: the largest instantaneous setting of a relay in
// the breaker database (KOR-M2's tap of 80 A on its x2 range, 160 A at the
// CT's secondary), through the largest ratio the CT fields take (1,000,000
// A to 1 A), from the highest voltage of a device (1,000,000 V) to the
// lowest of a breaker (1 V). Inst. DC takes sqrt 2 / kp of it, less (kp is
// 1.42 or more); cascade and the table take a low-voltage breaker's own.
constexpr double kLargestRelayInstantaneous = 160.0; // A at the CT's secondary
constexpr double kHighestReferredStart =
    kLargestRelayInstantaneous * kHighestCurrent / 1.0 * kHighestVoltage / 1.0; // A
// The selectivity mark's Is is a current of the breaker database (the
// breaker's Icu, the table's limit, a prospective current of its
// current-limiting curve) by every method but one: where the upstream
// device's trip region overlaps the breaker's no-trip region and ends below
// 0.1 s, Is is the overlap's left edge, on the upstream device's
// characteristic. The breaker's region ends at its own Icu where the
// database holds one at its voltage; a breaker without an instantaneous
// start (KVE, KVA and KVG, whose instantaneous element the detail sheet
// locks) lacks one only above 690 V. A relay's characteristic reaches no
// further right than its instantaneous start (its elements are not
// locked): through the largest CT from the highest voltage, on a graph of
// 690 V, which also covers the graph's rounding of the start to its whole
// units (10^(0.5 / 1000) of it) at 691 V.
constexpr double kOverlapGraphVoltage = 690.0; // V
constexpr double kHighestOverlapLimit = kLargestRelayInstantaneous * kHighestCurrent / 1.0 *
                                        kHighestVoltage / kOverlapGraphVoltage; // A
constexpr MarkCurrents kSelectivityMarkCurrents{
    {0, "Upstream breaker's current of the selectivity mark(A):", Form::Decimal, 0.0,
     kHighestReferredStart},
    {0, "Ics of the selectivity mark(A):", Form::Decimal, 0.0, kHighestCurrent},
    {0, "Icu of the selectivity mark(A):", Form::Decimal, 0.0, kHighestCurrent},
    {0, "Icu with back-up of the selectivity mark(A):", Form::Decimal, 0.0, kHighestCurrent},
    {0, "Is of the selectivity mark(A):", Form::Decimal, 0.0, kHighestOverlapLimit}};
constexpr Range kShockDisconnectCurrent{0, "Disconnecting current Ia(A):", Form::Decimal, 0.0,
                                        kHighestCurrent};

// The times the wire's short-circuit protection check takes for each group,
// in cycles of the frequency: its dialog takes whole half cycles up to 5 s
// (250 at 50 Hz, 300 at 60 Hz), and 0 for a group the wire system lacks.
constexpr Range kWirePhaseCycles{1172, "Interception cycle: 3Phases(cycles):", Form::Decimal, 0.0,
                                 300.0};
constexpr Range kWireNeutralCycles{1174, "Interception cycle: N(cycles):", Form::Decimal, 0.0,
                                   300.0};
constexpr Range kWirePECycles{1176, "Interception cycle: PE(cycles):", Form::Decimal, 0.0, 300.0};

// Conductors: the design current up to the bounds of any current; a bus-bar
// or bus-duct run of up to 1 km, a wire of up to 100 km; a bus-bar between
// 50 and 125 degrees in 0 to 65 degrees ambient, a wire in 0 to 80 degrees.
constexpr Range kBusBarMaxTemp{
    1107, "Maximum temperature of bus-bar(degrees centigrade):", Form::Decimal, 50.0, 125.0};
constexpr Range kBusBarAmbient{1130, "Ambient temperature(degrees centigrade):", Form::Decimal, 0.0,
                               65.0};
constexpr Range kConductorLoadCurrent{1192, "Load current for design IB(A):", Form::Decimal, 0.0,
                                      kHighestCurrent};
constexpr Range kBusLength{1105, "Length(m):", Form::Decimal, 0.0, 1000.0};
constexpr Range kWireAmbient{1130, "Ambient temperature(degrees centigrade):", Form::Decimal, 0.0,
                             80.0};
constexpr Range kWireLength{1105, "Length(m):", Form::Decimal, 0.0, 1e5};
// The bus-duct table's data hold for 95 degree bars in 40 degree air only:
// its dialog shows these and edits none.
constexpr Range kBusDuctMaxTemp{
    1222, "Maximum temperature of bus-duct(degrees centigrade):", Form::Decimal, 95.0, 95.0};
constexpr Range kBusDuctAmbient{1130, "Ambient temperature(degrees centigrade):", Form::Decimal,
                                40.0, 40.0};

// A conductor group's values typed over the calculated ones: impedances per
// metre from 0.1 micro-ohm to 1 ohm, a basic current up to the bounds of
// any current, the skin effect and the factors up to 10; a bus-bar's
// distance between phases from 1 mm to 10 m, a wire's dimensions from 0.01
// mm to 1 m, a core size typed from 0.01 to 10000 mm2 (each group's sheet
// checks the sizes of its range apart).
constexpr Range kGroupRPerMetre{1081, "Resistance/m(mohms/m):", Form::Decimal, 0.0001, 1000.0};
constexpr Range kGroupXPerMetre{1082, "Reactance/m(mohms/m):", Form::Decimal, 0.0001, 1000.0};
constexpr Range kBusBarDistance{1169, "Centre-line distance between phases a(mm):", Form::Whole,
                                1.0, 10000.0};
constexpr Range kBusBarSkinEffect{1090, "Skin effect ks:", Form::Decimal, 0.01, 10.0};
constexpr Range kBusBarBasicCurrent{1132, "Basic current carrying capacity(A):", Form::Decimal,
                                    kLowestCurrent, kHighestCurrent};
constexpr Range kBusBarTemperatureFactor{1138, "Temperature factor:", Form::Decimal, 0.01, 10.0};
constexpr Range kBusBarInstallationFactor{1136, "Horizontal installation factor:", Form::Decimal,
                                          0.01, 10.0};
constexpr Range kBusBarProximityFactor{
    1134, "Proximity effect factor at dm x b / a / a = 0.2:", Form::Decimal, 0.01, 10.0};
// The parallel cores of a wire's group: its list offers 1 to 4.
constexpr Range kWirePhaseCores{1123, "Number of cores for a phase:", Form::Whole, 1.0, 4.0};
constexpr Range kWireNeutralCores{1123, "Number of cores for neutral:", Form::Whole, 1.0, 4.0};
constexpr Range kWirePECores{1123, "Number of cores for protective conductor:", Form::Whole, 1.0,
                             4.0};
constexpr Range kWireCoreSize{1177, "Core size(mm²):", Form::Decimal, 0.01, 1e4};
// A group's stored size: the sheet's OK holds each group it uses to the
// sizes of its material and cores, which lie between the cable table's
// smallest (copper's 1.5 mm2) and its largest (single-core's 630 mm2). A
// group it does not use keeps a size from an earlier material, cores or
// wire system, which the neighbours may turn into one in use: so each
// group is held to the sizes of any of them.
constexpr double kSmallestCoreSize = 1.5;
constexpr double kLargestCoreSize = 630.0;
constexpr Range kWirePhaseSize{1177, "Core size for a phase(mm²):", Form::Decimal,
                               kSmallestCoreSize, kLargestCoreSize};
constexpr Range kWireNeutralSize{1177, "Core size for neutral(mm²):", Form::Decimal,
                                 kSmallestCoreSize, kLargestCoreSize};
constexpr Range kWirePESize{1177, "Core size for protective conductor(mm²):", Form::Decimal,
                            kSmallestCoreSize, kLargestCoreSize};
constexpr Range kWireRPerMetre{1081, "Resistance/m(mohms/m/1core):", Form::Decimal, 0.0001, 1000.0};
constexpr Range kWireXPerMetre{1082, "Reactance/m(mohms/m/1core):", Form::Decimal, 0.0001, 1000.0};
constexpr Range kWireDiameter{1139, "Diameter of conductor(mm):", Form::Decimal, 0.01, 1000.0};
constexpr Range kWireInsulation{1124, "Thickness of insulator(mm):", Form::Decimal, 0.01, 1000.0};
constexpr Range kWireDistance{1169, "Centre-line distance between phases(mm):", Form::Decimal, 0.01,
                              1000.0};
constexpr Range kWireBasicCurrent{1132, "Basic current-carrying capacity(A):", Form::Decimal,
                                  kLowestCurrent, kHighestCurrent};
constexpr Range kWireAmbientFactor{1138, "Ambient temperature factor:", Form::Decimal, 0.01, 10.0};
constexpr Range kWireGroupFactor{1140, "Group reduction factor:", Form::Decimal, 0.01, 10.0};

// What a conductor group calculates from its bars or cores, its laying and
// the reference tables, and holds as the value in use until one is typed
// over it. No dialog takes it: it is held to the bounds of what the
// program's formulas give over every input their fields take (a size up to
// the largest its group holds, a typed override at either end of its field,
// 50 or 60 Hz) and over every row of the reference tables, and it is named
// apart from the value typed in the same field. A value in use that equals
// it is held the same way.
struct Calculated {
    Range range;        // the field that shows it, named as calculated, and the bounds
    const char* reason; // what the bounds are the ends of
};

// The wire's groups (the formulas after IEC 60364-5-52).
constexpr Calculated kWireRPerMetreCalc{
    {1081, "Calculated resistance/m(mohms/m/1core):", Form::Decimal, 0.02521, 14.21},
    "17.241 (copper) or 28.264 (aluminium) / S x (1 + 0.00393 (0.00403) (T - 20)): a core from "
    "1.5 mm2 (2.5 mm2 of aluminium) up to the cable table's largest, 630 mm2, at 0 to 80 degrees"};
constexpr Calculated kWireDiameterCalc{
    {1139, "Calculated diameter of conductor(mm):", Form::Decimal, 1.556, 30.2},
    "2 sqrt(c S / pi), with c of the cable table's row for the size (the last row of the cores' "
    "sizes for a size beyond them), from the smallest size up to the table's largest, 630 mm2"};
constexpr Calculated kWireInsulationCalc{
    {1124, "Calculated thickness of insulator(mm):", Form::Decimal, 0.8, 6.298},
    "the table's insulation of a core of a multi-core cable, or the table's outside diameter of a "
    "single-core cable halved less the conductor's radius, from the smallest size up to the "
    "table's largest, 630 mm2"};
constexpr Calculated kWireDistanceCalc{
    {1169, "Calculated centre-line distance between phases(mm):", Form::Decimal, 1.576, 6091.0},
    "2 (methods E, F) or 6 (method G) times the radius and the insulation, the insulation as "
    "calculated or as typed (0.01 to 1000 mm), from the smallest size up to 630 mm2"};
// The page works the other geometry values out again when one is typed, so
// the reactance is never worked out from two typed ones.
constexpr Calculated kWireXPerMetreCalc{
    {1082, "Calculated reactance/m(mohms/m/1core):", Form::Decimal, -0.5331, 0.7784},
    "(0.05 + 0.4605 log10(2 D / d)) 2 pi f / 1000 at 50 or 60 Hz, the diameter d and the "
    "distance D as calculated (from the smallest size up to 630 mm2) or one of them as typed "
    "(0.01 to 1000 mm), which is below 0 for a distance under 0.78 times the conductor's radius"};
constexpr Calculated kWireBasicCurrentCalc{
    {1132, "Calculated basic current-carrying capacity(A):", Form::Decimal, 18.36, 1434.0},
    "A S^m - B S^n with the current table's coefficients for the insulation, the method and the "
    "material, from the smallest size up to 630 mm2"};
constexpr Calculated kWireAmbientFactorCalc{
    {1138, "Calculated ambient temperature factor:", Form::Decimal, 0.0, 1.323},
    "sqrt((70 - T) / 40) for PVC, sqrt((90 - T) / 60) for XLPE or EPR, at an ambient temperature "
    "from 0 degrees up to the conductor's, and 0 above it (PVC at up to the field's 80)"};
constexpr Calculated kWireGroupFactorCalc{
    {1140, "Calculated group reduction factor:", Form::Decimal, 0.72, 1.0},
    "the group factors' table, 1 for one circuit down to 0.72"};
// A core size the cable table has no row for (one below the smallest of the
// material, or none at all) leaves the group's resistance, diameter,
// insulation and distance "No data" together, and the reactance with them
// (until a change of frequency works it out again from those -1s).
constexpr Written kNoCoreSizeRow{-1.0, -1.0, "\"No data\": no row of the cable table for the size"};
// One the current table has no row for leaves the basic current and the
// ambient factor "No data" together; a number of circuits beyond the group
// factors' table leaves that factor "No data".
constexpr Written kNoCurrentRow{-1.0, -1.0,
                                "\"No data\": no row of the current table for the size"};
constexpr Written kNoCircuitsRow{-1.0, -1.0,
                                 "\"No data\": no row of the group factors for the circuits"};

// The bus-bar's groups (flat bars after DIN 43670/43671).
constexpr Calculated kBusBarSkinEffectCalc{
    {1090, "Calculated skin effect ks:", Form::Decimal, 1.0, 2.06},
    "the bus-bar table's skin effects"};
constexpr Calculated kBusBarRPerMetreCalc{
    {1081, "Calculated resistance/m(mohms/m):", Form::Decimal, 2.056e-5, 14.03},
    "ks x 1000 / 56 (copper) or 35.1 (aluminium) / (b t n) x (1 + 0.00393 (0.00403) (T - 20)): "
    "the table's skin effect or one typed (0.01 to 10), the table's sections of 24 to 8000 mm2, "
    "0 to 65 degrees"};
constexpr Calculated kBusBarXPerMetreCalc{
    {1082, "Calculated reactance/m(mohms/m):", Form::Decimal, -0.2918, 0.6375},
    "(0.4605 log10(a / (b + dm) / 0.2235) + 0.04615) 2 pi f / 1000 at 50 or 60 Hz: a distance "
    "of 1 to 10000 mm, b + dm of the table's bars (12 to 270 mm), which is below 0 for a "
    "distance under 0.18 (b + dm); 0 without a width"};
constexpr Calculated kBusBarBasicCurrentCalc{
    {1132, "Calculated basic current carrying capacity(A):", Form::Decimal, 85.0, 9210.0},
    "the bus-bar table's currents"};
constexpr Calculated kBusBarTemperatureFactorCalc{
    {1138, "Calculated temperature factor:", Form::Decimal, 0.0, 2.077},
    "((Tmax - Ta) / 30 x 1.18 / (1 + 0.004 (Tmax - 20)))^(1 / 1.7) for a permitted temperature "
    "of 50 to 125 degrees above an ambient of 0 to 65, and 0 at or below it (50 in up to 65)"};
constexpr Calculated kBusBarInstallationFactorCalc{
    {1136, "Calculated horizontal installation factor:", Form::Decimal, 0.73, 1.0},
    "1 for bars on edge, the table's factor for bars laid flat"};
constexpr Calculated kBusBarProximityFactorCalc{
    {1134, "Calculated proximity effect factor at dm x b / a / a = 0.2:", Form::Decimal, 0.86, 1.0},
    "the bus-bar table's proximity factors"};
// The bars of a group, chosen from the bus-bar table's lists: the
// reference table's bars are 12 to 200 mm wide, 2 to 10 mm thick, 1 to 4 of
// them a conductor.
constexpr Range kBusBarWidth{1168, "Width of a bus-bar b(mm):", Form::Whole, 12.0, 200.0};
constexpr Range kBusBarThickness{1124, "Thickness of a bus-bar(mm):", Form::Whole, 2.0, 10.0};
constexpr Range kBusBarNumber{1123, "Number of bus-bars for a phase:", Form::Whole, 1.0, 4.0};
// Bars the table has no row for (a width whose list of thicknesses or
// numbers came out empty) give the table's values 0, and the resistance
// with the skin effect.
constexpr Written kNoBarsRow{0.0, 0.0, "no row of the bus-bar table for the bars"};

// The bus-duct's groups: a row of the bus-duct table, found by the rated
// current chosen from its list.
constexpr Calculated kBusDuctRatedCurrent{{1100, "Rated current(A):", Form::Decimal, 400.0, 5000.0},
                                          "the bus-duct table's ratings"};
constexpr Calculated kBusDuctWidth{{1168, "Width(mm):", Form::Decimal, 45.0, 270.0},
                                   "the bus-duct table's bars"};
constexpr Calculated kBusDuctNumber{{1123, "Number for a phase:", Form::Whole, 1.0, 4.0},
                                    "the bus-duct table's bars"};
constexpr Calculated kBusDuctThickness{{1124, "Thickness(mm):", Form::Decimal, 6.0, 6.0},
                                       "the bus-duct table's bars"};
constexpr Calculated kBusDuctRPerMetreCalc{
    {1081, "Resistance/m of the table(mohms/m):", Form::Decimal, 0.0059, 0.07143},
    "the bus-duct table's resistances"};
constexpr Calculated kBusDuctXPerMetreCalc{
    {1082, "Reactance/m of the table(mohms/m):", Form::Decimal, 0.00764, 0.02218},
    "the bus-duct table's reactances at 50 and 60 Hz"};

// A group the conductor does not use holds its class's zeros.
constexpr Written kUnusedGroup{0.0, 0.0, "the zeros of a group the conductor does not use"};

// ---- The whole numbers an element stores ----
// Its codes, flags, parts and database ids, each held to what the program
// writes there (the list database's codes, a dialog's list, the breaker
// database's ids, 0 and 1 for a flag); a code or flag outside reaches the
// labels, the reports and the calculation as some other code ("35m," for a
// wire of material -1, "4294967295Poles"). Form::Whole: each is a whole
// number, and its range both ends included.

// The circuit's codes: the list database's earthing codes (List_Earthing's
// nEarthCode, 1 TN-S to 5 IT) and the wire systems every code of it gives or
// a dialog offers (1 three phases, 2 with N, 3 with N and PE).
constexpr Range kEarthingCode{0, "Earthing system:", Form::Whole, 1.0, 5.0};
constexpr Range kWireSystemCode{0, "Wire system:", Form::Whole, 1.0, 3.0};
// A wire or bus-bar of a file before version 1.1 holds no earthing code;
// it keeps 0 until a neighbour gives it one, and is saved so.
constexpr Written kNoEarthingBefore11{0.0, 0.0,
                                      "a conductor of a file before 1.1, which held no earthing"};

// Flags of every element: the skeleton check's mark, the single-phase
// circuit, the selection, and the defaults filled once.
constexpr Range kErrorMarkFlag{0, "Error mark:", Form::Whole, 0.0, 1.0};
constexpr Range kSinglePhaseFlag{0, "Single-phase:", Form::Whole, 0.0, 1.0};
constexpr Range kSelectedFlag{0, "Selected:", Form::Whole, 0.0, 1.0};
constexpr Range kDefaultsSetFlag{0, "Defaults set:", Form::Whole, 0.0, 1.0};
// A text box's font height: a character height in pixels as the font
// chooser gives it (negative), or a cell height (positive, as a new text
// box's 20). The chooser's largest size, 512 points, is 683 pixels at 96 dots
// an inch; a larger one is given back as that.
constexpr double kLargestTextHeight = 683.0;
constexpr Range kTextFontHeight{0, "Font height:", Form::Whole, -kLargestTextHeight,
                                kLargestTextHeight};
// A skeleton placement: its label selected, and the frame drawn about a
// selected label (2, dotted; 0 before it is drawn).
constexpr Range kPlacementSelectedFlag{0, "Label selected:", Form::Whole, 0.0, 1.0};
constexpr Range kPlacementFrameStyle{0, "Frame style of the label:", Form::Whole, 2.0, 2.0};
constexpr Written kNoLabelFrame{0.0, 0.0, "no frame drawn about the label"};

// An entry of the graphs an element is shown on: the graph's number (the
// project's graph counter gives 1 and up), and its label's placement there,
// selected or not, framed (2, dotted) or not (0) as the placement of a
// skeleton label.
constexpr Range kGraphNumber{0, "Graph number:", Form::Whole, 1.0, 2147483647.0};
constexpr Range kGraphLabelSelectedFlag{0, "Label selected on a graph:", Form::Whole, 0.0, 1.0};
constexpr Range kGraphLabelFrameStyle{0, "Frame style of a label on a graph:", Form::Whole, 2.0,
                                      2.0};

// A calculation point's check box, and a curve's selection on its graphs.
constexpr Range kCalcPointFlag{1181, "Calculation point:", Form::Whole, 0.0, 1.0};
constexpr Range kHalfCalcPointFlag{0, "Calculation point of the half-voltage winding:", Form::Whole,
                                   0.0, 1.0};
constexpr Range kCurveSelectedFlag{0, "Curve selected:", Form::Whole, 0.0, 1.0};
constexpr Range kHalfCurveSelectedFlag{
    0, "Curve of the half-voltage winding selected:", Form::Whole, 0.0, 1.0};
// The current's phase: a load's dialog chooses lagging (0) or leading (1);
// a motor is set up lagging, and files of earlier builds hold motors that
// lead; a capacitor leads, as it is set up.
constexpr Range kLoadLeading{0, "Leading:", Form::Whole, 0.0, 1.0};
constexpr Range kMotorLeading{0, "Leading:", Form::Whole, 0.0, 1.0};
constexpr Range kCapacitorLeading{0, "Leading:", Form::Whole, 1.0, 1.0};

// A curve drawn with its tolerance band or as the typical curve (the line
// page's box).
constexpr Range kCurveBandFlag{1145, "Band:", Form::Whole, 0.0, 1.0};

// The conductors: turned on their side or not, the sheet's page shown last
// (the basic page and up to three groups), the choices of the basic page,
// and each group worked out or not.
constexpr Range kHorizontalFlag{0, "Horizontal:", Form::Whole, 0.0, 1.0};
constexpr Range kActivePage{0, "Page shown last:", Form::Whole, 0.0, 3.0};
constexpr Range kConductorMaterial{0, "Material:", Form::Whole, 1.0, 2.0};          // Cu, Al
constexpr Range kBusBarSurface{0, "Surface:", Form::Whole, 1.0, 2.0};               // bare, painted
constexpr Range kBusBarPosition{0, "Position of the bars:", Form::Whole, 1.0, 2.0}; // on edge, flat
constexpr Range kBusDuctInsulation{0, "Insulation:", Form::Whole, 1.0, 2.0};  // bare, insulated
constexpr Range kWireInsulationKind{0, "Insulation:", Form::Whole, 1.0, 2.0}; // PVC, XLPE/EPR
constexpr Range kWireCoreKind{0, "Single-core or multi-core:", Form::Whole, 1.0, 2.0};
constexpr Range kWireMethod{0, "Installation method:", Form::Whole, 5.0, 7.0}; // E, F, G
// The circuits laid together: the basic page's list, 1 to 9.
constexpr Range kWireCircuits{0, "Number of circuit in group:", Form::Whole, 1.0, 9.0};
constexpr Range kGroupInUseFlag{0, "Group in use:", Form::Whole, 0.0, 1.0};
// The wire protection check: the failing group (0 none, 1 phases, 2 N, 3
// PE), done or not, by let-through energy or by I2t, at the wire's end or
// at its start.
constexpr Range kWireFailingGroup{0, "Failing group:", Form::Whole, 0.0, 3.0};
constexpr Range kWireCheckDone{0, "Protection check done:", Form::Whole, 0.0, 1.0};
constexpr Range kWireCheckMode{0, "Check by let-through energy:", Form::Whole, 0.0, 1.0};
constexpr Range kWireEnergyAtEnd{0, "Check at the wire's end:", Form::Whole, 0.0, 1.0};

// The breakers and relays. The low-voltage breaker stands upright, turned
// or turned back (0 to 2), has the poles its list offers (1 to 4; 0 until a
// neighbour gives the circuit's), is fed from a supply or a generator (0
// none, 1, 2, as the check finds), and was chosen by hand, by Ics or by Icu
// (0 to 2); the relay and the contactor are three-pole.
constexpr Range kBreakerOrientation{0, "Orientation:", Form::Whole, 0.0, 2.0};
constexpr Range kBreakerPoles{1182, "Poles:", Form::Whole, 1.0, 4.0};
constexpr Written kPolesNotGiven{0.0, 0.0, "no neighbour has given the circuit's poles yet"};
constexpr Range kThreePoles{1182, "Poles:", Form::Whole, 3.0, 3.0};
constexpr Range kBreakerFeed{0, "Feed:", Form::Whole, 0.0, 2.0};
constexpr Range kOffFlag{1189, "OFF:", Form::Whole, 0.0, 1.0};
constexpr Range kBreakerCriterion{0, "Selection criterion:", Form::Whole, 0.0, 2.0};
constexpr Range kShockCheckFlag{0, "Electric shock checked:", Form::Whole, 0.0, 1.0};
constexpr Range kSecondAdjustFlag{0, "Second characteristic drawn:", Form::Whole, 0.0, 1.0};
constexpr Range kThermalType1{0, "Type1:", Form::Whole, 0.0, 1.0};
// The reference voltage of a let-through curve the curve database gave (0
// without one): a voltage of these installations.
constexpr Range kLimitCurveVoltage{0, "Voltage of the current-limiting curve(V):", Form::Whole, 0.0,
                                   kHighestVoltage};
constexpr Range kI2tCurveVoltage{0, "Voltage of the let-through energy curve(V):", Form::Whole, 0.0,
                                 kHighestVoltage};

// A device's selection from the breaker database: 0 where nothing is
// chosen, else a row's id; one the database lacks is told once the project
// is open. No row holds a negative id.
constexpr double kLargestId = 2147483647.0;
constexpr Range kMakerId{0, "Maker id:", Form::Whole, 0.0, kLargestId};
constexpr Range kSeriesId{0, "Series id:", Form::Whole, 0.0, kLargestId};
constexpr Range kTypeId{0, "Type id:", Form::Whole, 0.0, kLargestId};
constexpr Range kOperatingKindId{0, "Operating kind id:", Form::Whole, 0.0, kLargestId};
constexpr Range kRatingId{0, "Rating id:", Form::Whole, 0.0, kLargestId};
constexpr Range kDialCharacterId{0, "Dial character id:", Form::Whole, 0.0, kLargestId};
// The kind of device each element's selection is of (the database's
// nKindFlag): 1 relay, 2 breaker, 3 thermal relay, 4 contactor.
constexpr Range kRelayKind{0, "Device kind:", Form::Whole, 1.0, 1.0};
constexpr Range kBreakerKind{0, "Device kind:", Form::Whole, 2.0, 2.0};
constexpr Range kThermalKind{0, "Device kind:", Form::Whole, 3.0, 3.0};
constexpr Range kContactorKind{0, "Device kind:", Form::Whole, 4.0, 4.0};
// A high-voltage relay works through its current transformer; no other
// device has one, and no device divides its current scale.
constexpr Range kCTInUse{0, "Current transformer in use:", Form::Whole, 1.0, 1.0};
constexpr Range kCTNotInUse{0, "Current transformer in use:", Form::Whole, 0.0, 0.0};
constexpr Range kNoCT1Current{1101, "CT primary current(A):", Form::Whole, 0.0, 0.0};
constexpr Range kNoCT2Current{1102, "CT secondary current(A):", Form::Whole, 0.0, 0.0};
constexpr Range kDivisorInUse{0, "Divisor in use:", Form::Whole, 0.0, 0.0};
constexpr Range kDivisor{0, "Divisor:", Form::Whole, 0.0, 0.0};
// The delay page: the open time is shown only; the breaking time's flags,
// and its cycles from the page's list (2 to 6; 0 for a device never given
// one).
constexpr Range kOpenTimeFlag{1050, "Open time setup:", Form::Whole, 0.0, 0.0};
constexpr Range kBreakTimeFlag{1051, "Breaking time:", Form::Whole, 0.0, 1.0};
constexpr Range kBreakTimeFlag2{0, "Breaking time of the relay:", Form::Whole, 0.0, 1.0};
constexpr Range kBreakCycles{1153, "Breaking time(Cycles):", Form::Whole, 2.0, 6.0};
constexpr Written kNoBreakCycles{0.0, 0.0, "a device never given a breaking time"};
// The voltage each characteristic of a device keeps, the circuit's.
constexpr Range kCharacteristicVoltage{1089, "Voltage of a characteristic(V):", Form::Whole, 1.0,
                                       kHighestVoltage};
// A characteristic set up once, and selected on a graph; a trip element's
// lock and timer boxes.
constexpr Range kCharacteristicSetUp{0, "Characteristic set up:", Form::Whole, 0.0, 1.0};
constexpr Range kCharacteristicSelected{0, "Characteristic selected:", Form::Whole, 0.0, 1.0};
constexpr Range kLockFlag{0, "Lock:", Form::Whole, 0.0, 1.0};
constexpr Range kTimerFlag{0, "Timer:", Form::Whole, 0.0, 1.0};

// The automatic selection's candidates: the database's ids.
constexpr Range kCandidateMakerId{0, "Maker id of a candidate:", Form::Whole, 0.0, kLargestId};
constexpr Range kCandidateSeriesId{0, "Series id of a candidate:", Form::Whole, 0.0, kLargestId};
constexpr Range kCandidateTypeId{0, "Type id of a candidate:", Form::Whole, 0.0, kLargestId};

// The whole numbers of a breaker's mark on the graphs: how its result was
// found (0 none, 3 cascade, 4 to 7
// the discrimination methods), the upstream device's kind (1 high-, 2
// low-voltage; 0 none) and its database ids, the result established and
// the band shown.
struct MarkWords {
    Range selectedBy, upstreamKind, makerId, seriesId, typeId, result, band;
};
constexpr Written kNotSelectedBy{0.0, 0.0, "no result found yet"};
constexpr MarkWords kCapacityMarkWords{
    {0, "Result of the breaking capacity mark:", Form::Whole, 3.0, 7.0},
    {0, "Upstream device of the breaking capacity mark:", Form::Whole, 0.0, 2.0},
    {0, "Upstream maker id of the breaking capacity mark:", Form::Whole, 0.0, kLargestId},
    {0, "Upstream series id of the breaking capacity mark:", Form::Whole, 0.0, kLargestId},
    {0, "Upstream type id of the breaking capacity mark:", Form::Whole, 0.0, kLargestId},
    {0, "Discrimination established at the breaking capacity mark:", Form::Whole, 0.0, 1.0},
    {0, "Band of the breaking capacity mark:", Form::Whole, 0.0, 1.0}};
constexpr MarkWords kSelectivityMarkWords{
    {0, "Result of the selectivity mark:", Form::Whole, 3.0, 7.0},
    {0, "Upstream device of the selectivity mark:", Form::Whole, 0.0, 2.0},
    {0, "Upstream maker id of the selectivity mark:", Form::Whole, 0.0, kLargestId},
    {0, "Upstream series id of the selectivity mark:", Form::Whole, 0.0, kLargestId},
    {0, "Upstream type id of the selectivity mark:", Form::Whole, 0.0, kLargestId},
    {0, "Discrimination established at the selectivity mark:", Form::Whole, 0.0, 1.0},
    {0, "Band of the selectivity mark:", Form::Whole, 0.0, 1.0}};

// A stored value with the range of the field that edits it, and what the
// program writes there beyond that range (none when it writes nothing
// else).
struct Held {
    const Range* range;
    double value;
    const Written* written = nullptr;
};

// Whether the value lies in the range (both ends included).
bool Holds(const Range& range, double value);

// The bounds a loaded value is held to, as a message names them: the
// field's range, joined with what the program writes where the two meet
// (a lone 0 beside a range that starts above it is not named).
double LoadedMinimum(const Held& held);
double LoadedMaximum(const Held& held);

// The label as a message names it: without its closing colon, on one line.
std::string LabelName(const char* label);

// The first held value outside its range and outside what the program
// writes there, or null; with zeroTaken (an element never filled,
// kClassZeros) a 0 is taken in any range.
const Held* FirstOutside(const std::vector<Held>& values, bool zeroTaken = false);

// How many characters the longest number of the range takes as the field
// shows numbers: every digit of a whole number; a decimal number with up to
// four significant digits (three decimals after the largest whole part, or
// three digits after the smallest value's leading zeros).
int LongestText(const Range& range);

} // namespace fieldrange
