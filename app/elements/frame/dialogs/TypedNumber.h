#pragma once

// A number typed into an element dialog, read by the one reading of typed
// numbers (tools/NumberReading.h): a field takes a text only when the whole
// of it is a number in the form the field shows its own values. A number
// outside the field's range is not taken either. OK then names the first
// field whose text is not taken and puts the focus there.

#include "tools/NumberReading.h"

#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>

class QWidget;

namespace typednum {

struct Field {
    unsigned id;       // control id of the edit or editable combo box
    const char* label; // its label, as the message names it
    Form form;
    // The range a value must lie in (both ends included).
    double minimum;
    double maximum;
    bool negativeAllowed = false;
};

enum class Verdict { Taken, NotNumber, NotWhole, Negative, OutOfRange };
// What a field makes of a text; value gets the number when there is one.
Verdict Judge(const Field& field, const std::string& text, double* value = nullptr);

// Stores the value of the text when the field takes it (only then is a
// whole number converted); true when it did.
bool Take(const Field& field, const std::string& text, double& into);
bool Take(const Field& field, const std::string& text, int32_t& into);
bool Take(const Field& field, const std::string& text, uint32_t& into);

// The message that refuses a text ("" for a text that is taken).
std::string RefusalText(const Field& field, Verdict verdict);

// The text of a dialog's edit or combo box by control id.
std::string FieldText(const QWidget& dialog, unsigned id);
// Moves the focus to the control and selects its text.
void FocusField(QWidget& dialog, unsigned id);

// The first field (enabled and editable) whose text is not taken gets the
// message that says why and the focus; its id, else 0.
unsigned DoCheckFields(QWidget& dialog, std::initializer_list<Field> fields);
unsigned DoCheckFields(QWidget& dialog, const Field* begin, const Field* end);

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

} // namespace typednum
