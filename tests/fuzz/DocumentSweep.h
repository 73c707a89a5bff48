#pragma once

// The sweep over the stored numbers of a project: every 8-byte real number
// and every integer field of a "Contents" stream is written over in turn
// with a value no engineer typed, and the stream is loaded, drawn, checked
// and calculated through the document's own code. Each patched stream must
// end in one of two ways: refused on load with a message that names the
// element (or setting) and the field; or opened with every text sound,
// every device curve finite and above 0, the element that holds the number
// taken unchanged by its own dialog's OK, and then checked and calculated,
// each refusing with what it refuses named or completing with every fault
// current finite and above 0 and every curve still sound.
//
// The places of the numbers come from the reading code: the archive's read
// observer tells where each number starts and what it is, and tells the
// archive's own words (counts, text lengths, object tags) apart; those stay
// with the archive's checks, which refuse them by their byte position.

#include "framework/Archive.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

class CObjElement;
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
    OpenedWithABadCurve,
    DialogRefusesOk,
    DialogChangesIt,
    CheckRefusedNamingNothing,
    CalculationRefusedNamingNothing,
    CalculatedWithABadCurrent,
    CalculatedWithAnAbsurdNumber,
    CalculatedWithABadCurve,
    AnotherError,
};
constexpr int kOutcomes = 17;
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
    // A real of 8 bytes, or an integer of 1, 2, 4 or 8 (a rectangle read
    // as a block of 16 bytes gives four of 4).
    fw::CArchiveReadObserver::Kind kind = fw::CArchiveReadObserver::real64;
    // The field as every record of its kind holds it ("low-voltage breaker
    // CObjAdjust real 1": the first real number of the breaker's
    // characteristic record; "low-voltage breaker integer 3": the third
    // integer of the breaker's own record; "skeleton set-up: zoom" for the
    // settings records' integers), and the number's own place ("element
    // CB1, ..., stored 250").
    std::string field;
    std::string context;
    // The name of the element whose record holds it; empty for a graph's,
    // a group's or the document's own.
    std::string element;
};

// Every 8-byte real number and every integer of the stream, in the order of
// the stream: the integers of the elements, the graphs, the groups, the
// settings records (the skeleton's, the report's and the impedance map's:
// each found in the stream by its stored bytes, each integer named) and of
// the document's own record. The archive's own words are not among them,
// nor a raw block of text (a font's face name). The stream must load.
std::vector<StoredNumber> MapStream(const std::vector<uint8_t>& contents);

// The field of an element's stored record (as CObjElement stores it) that
// holds the byte at offset, named as MapStream names it ("low-voltage
// breaker CObjAdjust integer 3"), and where it starts and what it is;
// found false for a byte of no field.
struct RecordField {
    bool found = false;
    std::string field;
    size_t offset = 0;
    fw::CArchiveReadObserver::Kind kind = fw::CArchiveReadObserver::bytes;
};
RecordField ElementFieldAt(const std::vector<uint8_t>& record, size_t offset);
// The number of the kind stored at the offset, as text.
std::string NumberAt(const std::vector<uint8_t>& bytes, size_t offset,
                     fw::CArchiveReadObserver::Kind kind);

// Whether the number is an integer of one of the settings records.
bool IsSettingsInteger(const StoredNumber& number);

// The values written over a stored number. A real one takes 1e308, -1, 0,
// 1e-300, NaN, infinity and its stored value times 1000; the quick set,
// 1e308, -1 and NaN. An integer takes -1, 0, the largest and the smallest
// value of its width, signed (all bits, none, 0x7F.. and 0x80..: for 32
// bits 0xFFFFFFFF, 0, INT32_MAX and INT32_MIN); the quick set -1 and the
// largest, and 0 as well for an integer of the settings records.
struct Variant {
    const char* name;
    // The value to write over a real (stored: the value there).
    double (*real)(double stored);
    // The bits to write over an integer of the width (bytes).
    uint64_t (*integer)(int width);
};
std::vector<Variant> RealVariants(bool all);
std::vector<Variant> IntegerVariants(bool all, bool settings);

// The stream with the number written over by the variant.
std::vector<uint8_t> Patched(const std::vector<uint8_t>& contents, const StoredNumber& number,
                             const Variant& variant);

// The outcome of one stream, and what decided it (the refusal, the absurd
// text, the current, the curve, the dialog's message or change).
struct Verdict {
    Outcome outcome;
    std::string detail;
};

// Whether every point (current and time) of every upper, lower and typical
// curve of every device (characteristic) of every element is finite and
// above 0, and every curve's instantaneous value finite and not below 0 (0:
// the curve has none). The first fault is described in bad, with the
// element and the device.
bool CurvesSound(const CTovarineDocData& doc, std::string* bad);
// The kinds of curve as the fault names them: upper, lower, typical.
extern const char* const kCurveKindNames[3];

// What the element's own dialog does when the user opens it on the element
// as it stands and presses OK at once: takes it (the dialog would close and
// the copy it hands back is the element, byte for byte as the element
// stores it, and the document is told of no change), refuses it (a
// message, or the dialog stays open: detail names the message and the
// field in focus), or changes it (detail says what). A kind without a
// dialog is taken. The reference databases must have been handed over and
// a GUI application must exist.
struct DialogResult {
    enum What { Taken, Refused, Changed } what = Taken;
    std::string detail;
};
using DialogCheck = DialogResult (*)(CTovarineDocData& doc, CObjElement& element);

// What a transformer's dialog says when OK meets a primary voltage of 0,
// the one refusal Judge takes: the program writes that 0 for a transformer
// placed before its supply, and the dialog asks for the voltage.
extern const char* const kAsksForThePrimary;

// The elements whose dialogs Judge opens and OKs, once the project has
// opened with every text and curve sound: none, those of the name, or all.
struct DialogsToOk {
    DialogCheck check = nullptr;
    bool all = false;
    std::string element;
};
// Loads the stream as the document opens a file (the reference databases
// handed to the models); an opened project is drawn (the skeleton and the
// impedance map with their labels, every co-ordination graph with its
// labels and DXF texts) and put into every report, and its texts read; its
// curves are read, and the dialogs asked for are opened and OK'd (on
// copies: the project stays as it opened); then it goes to Drawing, Check
// skeleton and Calculation, and after a completed calculation its currents,
// texts and curves are read again. names: the names of the project as it
// was before the patch.
Verdict Judge(const std::vector<uint8_t>& contents, const ProjectNames& names,
              const DialogsToOk& dialogs = {});

} // namespace sweep
