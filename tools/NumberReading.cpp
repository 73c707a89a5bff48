#include "tools/NumberReading.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <system_error>

namespace typednum {

namespace {

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}
bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// Skips digits from pos; how many there were.
size_t SkipDigits(const std::string& s, size_t& pos) {
    const size_t start = pos;
    while (pos < s.size() && IsDigit(s[pos]))
        ++pos;
    return pos - start;
}

// Whether s is written as the form writes its numbers: [-]digits for a
// whole number; [-](digits[.digits]|.digits)[e[+-]digits] for a decimal.
bool HasForm(const std::string& s, Form form) {
    size_t pos = 0;
    if (pos < s.size() && s[pos] == '-')
        ++pos;
    size_t digits = SkipDigits(s, pos);
    if (form == Form::Whole)
        return digits > 0 && pos == s.size();
    if (pos < s.size() && s[pos] == '.') {
        ++pos;
        digits += SkipDigits(s, pos);
    }
    if (digits == 0)
        return false;
    if (pos < s.size() && (s[pos] == 'e' || s[pos] == 'E')) {
        ++pos;
        if (pos < s.size() && (s[pos] == '+' || s[pos] == '-'))
            ++pos;
        if (SkipDigits(s, pos) == 0)
            return false;
    }
    return pos == s.size();
}

std::string Trimmed(const std::string& text) {
    size_t begin = 0;
    size_t end = text.size();
    while (begin < end && IsBlank(text[begin]))
        ++begin;
    while (end > begin && IsBlank(text[end - 1]))
        --end;
    return text.substr(begin, end - begin);
}

// Whether a number of the form that a double cannot hold is too small for
// one rather than too large: the power of ten of its first significant
// digit is negative.
bool IsBelowADouble(const std::string& s) {
    size_t pos = s[0] == '-' ? 1 : 0;
    long digitsBefore = 0; // digits before the point from the first significant one
    long zerosAfter = 0;   // zeros after the point before the first significant one
    bool significant = false;
    for (; pos < s.size() && IsDigit(s[pos]); ++pos) {
        significant = significant || s[pos] != '0';
        if (significant)
            ++digitsBefore;
    }
    if (pos < s.size() && s[pos] == '.') {
        for (++pos; pos < s.size() && IsDigit(s[pos]) && !significant; ++pos) {
            if (s[pos] == '0')
                ++zerosAfter;
            else
                significant = true;
        }
        while (pos < s.size() && IsDigit(s[pos]))
            ++pos;
    }
    long exponent = 0;
    if (pos < s.size() && (s[pos] == 'e' || s[pos] == 'E')) {
        ++pos;
        const bool negative = pos < s.size() && s[pos] == '-';
        if (pos < s.size() && (s[pos] == '+' || s[pos] == '-'))
            ++pos;
        // Far beyond any double either way; held there so that it cannot wrap.
        for (; pos < s.size() && IsDigit(s[pos]); ++pos)
            exponent = std::min(exponent * 10 + (s[pos] - '0'), 1000000L);
        if (negative)
            exponent = -exponent;
    }
    const long power = digitsBefore > 0 ? digitsBefore - 1 + exponent : exponent - zerosAfter - 1;
    return power < 0;
}

// The number of a text in the form; tooSmall tells a text whose number lies
// too near 0 for a double from one that is no number at all.
std::optional<double> ReadNumber(const std::string& text, Form form, bool* tooSmall) {
    if (tooSmall)
        *tooSmall = false;
    const std::string s = Trimmed(text);
    if (!HasForm(s, form))
        return std::nullopt;
    // from_chars reads the same in every locale. A magnitude beyond a double
    // is out of range, which no field takes; one too small for a double is
    // not 0 either, and is not taken.
    double value = 0.0;
    const auto [end, error] = std::from_chars(s.data(), s.data() + s.size(), value);
    if (error == std::errc::result_out_of_range) {
        if (IsBelowADouble(s)) {
            if (tooSmall)
                *tooSmall = true;
            return std::nullopt;
        }
        return s[0] == '-' ? -HUGE_VAL : HUGE_VAL;
    }
    if (error != std::errc() || end != s.data() + s.size() || std::isnan(value))
        return std::nullopt;
    // "-0" is 0: no value keeps a sign that would show as "-0" later.
    return value + 0.0;
}

} // namespace

std::optional<double> Read(const std::string& text, Form form) {
    return ReadNumber(text, form, nullptr);
}

bool IsTooNearZero(const std::string& text, Form form) {
    bool tooSmall = false;
    ReadNumber(text, form, &tooSmall);
    return tooSmall;
}

} // namespace typednum
