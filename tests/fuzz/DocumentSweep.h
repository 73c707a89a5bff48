#pragma once

// The sweep over the stored numbers of a project: every 8-byte real number
// of a "Contents" stream, and every integer of its settings records, is
// written over in turn with a value no engineer typed, and the stream is
// loaded, drawn, checked and calculated through the document's own code.
// Each patched stream must end in one of two ways: refused on load with a
// message that names the element (or setting) and the field; or opened
// with every text sound, and then checked and calculated, each refusing
// with what it refuses named or completing with every fault current finite
// and above 0.
//
// The places of the numbers come from the reading code: the archive's read
// observer tells where each number starts and what it is.

#include "framework/Archive.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

class CTovarineDocData;

namespace sweep {

// How a patched stream ended. The first five are the two good ways.
enum class Outcome {
    RefusedNamingTheField,
    OpenedCheckRefusedNaming,
    OpenedCheckRefusedMarking,
    OpenedCalculationRefusedNaming,
    OpenedCalculatedSound,
    RefusedWithoutTheField,
    RefusedNamingNothing,
    OpenedWithAnAbsurdNumber,
    CheckRefusedNamingNothing,
    CalculationRefusedNamingNothing,
    CalculatedWithABadCurrent,
    CalculatedWithAnAbsurdNumber,
    AnotherError,
};
constexpr int kOutcomes = 13;
const char* OutcomeName(Outcome outcome);
bool IsGood(Outcome outcome);

// Whether a text drawn, laid out or put into a report cell shows a number
// the program would not write: "inf" or "nan" in any case, as printf or
// another runtime spells a number that is not finite ("-nan", "1.#INF",
// "infkA", "+jinf": a run of letters starting so, not preceded by a letter
// other than the j of an impedance), or a number of more than 15
// characters (sign, digits, point and exponent). An English word starting
// with "inf" or "nan" would be taken for one as well; none of the swept
// projects shows one, and each is swept only once its own texts are found
// sound.
bool IsAbsurdText(const std::string& text);

// The names a refusal may name things by: the project's elements and
// co-ordination graphs.
struct ProjectNames {
    std::vector<std::string> elements;
    std::vector<std::string> graphs;
};
ProjectNames NamesOf(const CTovarineDocData& doc);

// Whether a message names what holds the value: an element or a graph of
// the project by its name (standing apart from letters and digits), or one
// of the document's own records ("setting", "set-up" or "gap line", any
// case).
bool NamesTheHolder(const std::string& message, const ProjectNames& names);
// Whether a message names a field: a quoted text ("...") of two characters
// or more, as the refusals quote a field's label.
bool NamesAField(const std::string& message);

// A stored number the sweep writes over, and where it belongs: the element
// or graph whose record holds it (and the object record inside it), or the
// document's record, with its place there and its stored value.
struct StoredNumber {
    size_t offset = 0;
    fw::CArchiveReadObserver::Kind kind = fw::CArchiveReadObserver::real64;
    // The field as every record of its kind holds it ("low-voltage breaker
    // CObjAdjust real 1": the first real number of the breaker's
    // characteristic record), and the number's own place ("element CB1, ...,
    // stored 250").
    std::string field;
    std::string context;
};

// Every 8-byte real number of the stream, and every integer of its settings
// records (the skeleton's, the report's and the impedance map's: each found
// in the stream by its stored bytes), in the order of the stream. The
// stream must load.
std::vector<StoredNumber> MapStream(const std::vector<uint8_t>& contents);

// The values written over a stored number. A real one takes 1e308, -1, 0,
// 1e-300, NaN, infinity and its stored value times 1000; the quick set,
// 1e308, -1 and NaN. An integer of the settings takes -1, 0 and the largest
// value of its width (INT32_MAX for 32 bits, 0xFFFF for 16).
struct Variant {
    const char* name;
    // The value to write over a real (stored: the value there).
    double (*real)(double stored);
    // The value to write over an integer of the width (bytes).
    int64_t (*integer)(int width);
};
std::vector<Variant> RealVariants(bool all);
std::vector<Variant> IntegerVariants();

// The stream with the number written over by the variant.
std::vector<uint8_t> Patched(const std::vector<uint8_t>& contents, const StoredNumber& number,
                             const Variant& variant);

// The outcome of one stream, and what decided it (the refusal, the absurd
// text, the current).
struct Verdict {
    Outcome outcome;
    std::string detail;
};
// Loads the stream as the document opens a file (the reference databases
// handed to the models); an opened project is drawn (the skeleton and the
// impedance map with their labels, every co-ordination graph with its
// labels and DXF texts) and put into every report, and its texts read;
// then it goes to Drawing, Check skeleton and Calculation, and after a
// completed calculation its currents and texts are read again. names: the
// names of the project as it was before the patch.
Verdict Judge(const std::vector<uint8_t>& contents, const ProjectNames& names);

} // namespace sweep
