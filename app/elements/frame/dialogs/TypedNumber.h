#pragma once

// A number typed into an element dialog, read by the one reading of typed
// numbers (tools/NumberReading.h): a field takes a text only when the whole
// of it is a number in the form the field shows its own values. A number
// outside the field's range is not taken either, nor one too large or too
// near 0 for a double ("1e400", "1e-400"). OK then names the first field
// whose text is not taken and puts the focus there.

#include "app/elements/frame/FieldRanges.h"
#include "tools/NumberReading.h"

#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

class QWidget;

namespace typednum {

// A field is the range of its value in the table of ranges.
using Field = fieldrange::Range;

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

// Raises the typing limit (framework/TypingLimit.h) of each field's edit so
// that every number of the field's range fits in the form the field shows
// it, and records the fields as the dialog's own (FieldsOf).
void FitTypingLimits(QWidget& dialog, const Field* begin, const Field* end);
// The fields a dialog (or page) checks, as FitTypingLimits recorded them.
std::vector<Field> FieldsOf(const QWidget& dialog);

using fieldrange::kHighestCapacity;
using fieldrange::kHighestCurrent;
using fieldrange::kHighestVoltage;
using fieldrange::kLongestDisconnect;
using fieldrange::kLowestCurrent;
using fieldrange::kShortestTime;

} // namespace typednum
