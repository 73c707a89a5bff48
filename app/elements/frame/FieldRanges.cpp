/*
 * Checks of the field ranges that both the dialogs and project loading use. A value passes if it
 * lies in its field's range or in what the program itself writes there. The bounds named in
 * messages widen only where those two spans meet. Edit widths come from the longest number a range
 * can show.
 */
#include "FieldRanges.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace fieldrange {

namespace {

// The number in plain decimal notation, as short as it reads back.
std::string Plain(double value) {
    // Shortest fixed notation that reads back; the largest double has 309 whole digits, which fit
    // the buffer.
    char buffer[400];
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
    return std::string(buffer, result.ptr);
}

} // namespace

bool Holds(const Range& range, double value) {
    return value >= range.minimum && value <= range.maximum;
}

std::string LabelName(const char* label) {
    std::string name = label;
    // Trailing colons, spaces and newlines go first, then inner newlines become spaces:
    // "Voltage(V):" gives "Voltage(V)".
    while (!name.empty() && (name.back() == ':' || name.back() == ' ' || name.back() == '\n'))
        name.pop_back();
    for (char& c : name)
        if (c == '\n')
            c = ' ';
    return name;
}

namespace {

// Whether the program's values join the field's range into one: finite,
// and meeting it.
bool Joins(const Held& held) {
    // Range 1 to 1e6 with a written 0 to 1e6 joins, giving a minimum of 0; range 1 to 4 with a
    // written 0 to 0 does not meet it, so the minimum stays 1.
    const Written* w = held.written;
    return w && std::isfinite(w->minimum) && std::isfinite(w->maximum) &&
           w->minimum <= held.range->maximum && w->maximum >= held.range->minimum;
}

} // namespace

double LoadedMinimum(const Held& held) {
    return Joins(held) ? std::min(held.range->minimum, held.written->minimum) : held.range->minimum;
}

double LoadedMaximum(const Held& held) {
    return Joins(held) ? std::max(held.range->maximum, held.written->maximum) : held.range->maximum;
}

const Held* FirstOutside(const std::vector<Held>& values, bool zeroTaken) {
    for (const Held& held : values) {
        if (Holds(*held.range, held.value))
            continue;
        const Written* w = held.written;
        // A written span counts here even when it does not join the range; a NaN fails every
        // comparison and is returned.
        if (w && held.value >= w->minimum && held.value <= w->maximum)
            continue;
        if (zeroTaken && held.value == kClassZeros.minimum)
            continue;
        return &held;
    }
    return nullptr;
}

int LongestText(const Range& range) {
    const std::string low =
        Plain(range.form == Form::Whole ? std::trunc(range.minimum) : range.minimum);
    const std::string high = Plain(std::trunc(range.maximum));
    if (range.form == Form::Whole)
        return static_cast<int>(std::max(low.size(), high.size()));
    // For 0.01 to 100: "100" takes 3 + 4 = 7 characters and "0.01" takes 4 + 3 = 7, so 7.
    const size_t whole = high.size() + 4; // "." and three decimals
    const size_t small = low.size() + 3;  // three more significant digits
    return static_cast<int>(std::max(whole, small));
}

} // namespace fieldrange
