#include "catalogue/model/TypedCondition.h"

#include "tools/Filvaron.h"

#include <cstdlib>

namespace typedcond {

const Field kVoltage{typednum::Form::Whole, 1.0, 999.0, 3};
const Field kRatedCurrent{typednum::Form::Decimal, 0.001, 99999.0, 5};
const Field kCapacity{typednum::Form::Decimal, 0.1, 999.0, 3};
const Field kPairValue{typednum::Form::Decimal, 0.001, 999.0, 0};

namespace {

// Whether the C library would find a number at the start of the text (the
// search dialogs' old reading): such a text is a number typed wrongly, not
// the "no number" that counts as 0.
bool StartsWithNumber(const std::string& text) {
    const char* begin = text.c_str();
    char* end = nullptr;
    std::strtod(begin, &end);
    return end != begin;
}

} // namespace

std::string Shown(double value) {
    return DLLGetTextByBeams(value, 0);
}

bool Holds(const Field& field, double value) {
    if (value == 0.0)
        return true;
    if (!(value >= field.minimum && value <= field.maximum))
        return false;
    return field.maxLength <= 0 || static_cast<int>(Shown(value).size()) <= field.maxLength;
}

Typed Read(const Field& field, const std::string& text) {
    const std::optional<double> number = typednum::Read(text, field.form);
    if (!number) {
        if (StartsWithNumber(text) || typednum::Read(text, typednum::Form::Decimal))
            return {Reading::Refused, 0.0};
        return {Reading::None, 0.0};
    }
    // "-0" is 0.
    if (*number == 0.0)
        return {Reading::Value, 0.0};
    // Shown as itself: a number with more decimals than the field shows
    // would be searched as one value and shown as another.
    const std::optional<double> shown = typednum::Read(Shown(*number), field.form);
    if (!Holds(field, *number) || !shown || *shown != *number)
        return {Reading::Refused, 0.0};
    return {Reading::Value, *number};
}

} // namespace typedcond
