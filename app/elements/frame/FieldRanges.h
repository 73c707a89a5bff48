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

// Generator: a low-voltage machine of 1 kVA to 100 MVA.
constexpr Range kGeneratorVoltage{1089, "Voltage(V):", Form::Whole, 1.0, 1000.0};
constexpr Range kGeneratorCapacity{1110, "Capacity(kVA):", Form::Decimal, 1.0, 1e5};

// Motor: 0.01 kW to 100 MW.
constexpr Range kMotorCapacity{1110, "Capacity(kW):", Form::Decimal, 0.01, 1e5};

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

// A stored value with the range of the field that edits it.
struct Held {
    const Range* range;
    double value;
};

// Whether the value lies in the range (both ends included).
bool Holds(const Range& range, double value);

// The label as a message names it: without its closing colon, on one line.
std::string LabelName(const char* label);

// The first held value outside its range, or null; with zeroTaken a 0 is
// taken in any range.
const Held* FirstOutside(const std::vector<Held>& values, bool zeroTaken = false);

// How many characters the longest number of the range takes as the field
// shows numbers: every digit of a whole number; a decimal number with up to
// four significant digits (three decimals after the largest whole part, or
// three digits after the smallest value's leading zeros).
int LongestText(const Range& range);

} // namespace fieldrange
