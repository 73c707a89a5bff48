#pragma once

// A search condition typed into the catalogue's search dialogs (the voltage,
// the rated current, the breaking capacity, Icu-back and Is), read by the one
// reading of typed numbers both programs share (tools/NumberReading.h): the
// whole text is the number, so "2e2" is no voltage of 2 V and "1e300" is one
// number, not the first five of its digits.
//
// A text in which no number can be found at all (an empty text, "x") counts
// as 0, as the search dialogs have always taken it: 0 is "none" for a
// capacity or a pair value and leaves Search disabled for a voltage or a
// rated current. A number is taken when it is 0, or lies within the field's
// range and the field shows it as that same number within its characters,
// so that what the document stores, shows and searched for is one value. Any
// other text (a number out of range, a number with a unit behind it, a
// decimal in a whole-number field) is refused: the condition keeps its value
// and Search stays disabled while the text stands.

#include "tools/NumberReading.h"

#include <string>

namespace typedcond {

struct Field {
    typednum::Form form;
    // The range of a number other than 0, in the unit the field shows (both
    // ends included).
    double minimum;
    double maximum;
    // The characters typing fills the field with (a longer text pasted is
    // kept whole, and refused); 0 for no limit.
    int maxLength;
};

// Voltage(V): the three characters of the field, from 1 V (below it Search
// is disabled) to 999 V; the lists' low voltages run from 100 to 690 V and
// low voltage ends at 1000 V.
extern const Field kVoltage;
// Rated current(A): the five characters of the field hold 0.001 A (the
// lowest rating of any device the programs take) to 99999 A; the
// catalogue's ratings run from 0.1 to 4000 A.
extern const Field kRatedCurrent;
// Breaking capacity(kA): the three characters of the field hold 0.1 to 999
// kA (below the main program's 1000 kA); the catalogue's capacities run from
// 4.5 to 110 kA.
extern const Field kCapacity;
// Icu-back(kA) and Is(kA): 0.001 kA (the tables hold whole amperes) to
// 999 kA, as a breaking capacity; the tables run from 0.19 to 110 kA.
extern const Field kPairValue;

enum class Reading {
    None,    // no number in the text: the value is 0
    Value,   // the value is taken
    Refused, // the text is no value the field takes
};

struct Typed {
    Reading reading;
    double value; // in the unit the field shows; 0 unless taken
};

Typed Read(const Field& field, const std::string& text);

// The text a field shows for a value, without unit.
std::string Shown(double value);

// Whether a stored value is one the field holds: 0 (an empty field), or a
// value within its range whose text fits its characters.
bool Holds(const Field& field, double value);

} // namespace typedcond
