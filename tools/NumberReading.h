#pragma once

// The one reading of a number a user types, in both programs. A text is a
// number only when the whole of it (blanks around it aside) is written in
// the form the field shows its own values: digits with an optional minus
// sign for a whole number; for a decimal number also a point and an
// exponent. A comma, a hexadecimal prefix, trailing letters or a unit,
// "nan", "inf" and an empty text are no number, whatever the desktop's
// locale.

#include <optional>
#include <string>

namespace typednum {

enum class Form { Whole, Decimal };

// The value of a text in the form, or nothing. A magnitude beyond a double
// reads as an infinity of its sign, which no field's range holds.
std::optional<double> Read(const std::string& text, Form form);

} // namespace typednum
