/*
 * Sweeps a project's "Contents" stream for faults. MapStream loads the unpatched stream with a
 * ReadRecorder watching each read and names every stored integer and real by the record that holds
 * it (ElementFieldAt does the same for one element record read alone). RealVariants and
 * IntegerVariants give the extreme values, and Patched writes one into a copy of the stream. Judge
 * then opens the patched copy as the program would and returns the first Outcome it meets, from
 * refusals through the texts shown, the curves, the dialogs and the check to the calculated
 * currents. The map must come from the same bytes that are patched, since patching writes at the
 * mapped offsets.
 */
#include "tests/fuzz/DocumentSweep.h"

#include "tests/fuzz/DocumentFuzzInput.h"

#include "app/calc/CCalcPoint.h"
#include "app/elements/supply/CEleTrans1.h"
#include "app/protection/CObjGraph.h"
#include "app/records/ElementKinds.h"
#include "app/reports/CPrintDataList.h"
#include "app/shell/model/CObjElement.h"
#include "app/shell/model/CObjElementList.h"
#include "app/shell/model/CObjGroup.h"
#include "app/shell/model/CTovarineDocData.h"
#include "app/shell/model/ElementKindTable.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <cmath>
#include <cstring>
#include <exception>
#include <limits>
#include <map>
#include <set>
#include <sstream>
#include <stdexcept>

namespace sweep {

// The text each outcome is reported under.
const char* OutcomeName(Outcome outcome) {
    switch (outcome) {
    case Outcome::RefusedNamingTheField:
        return "refused naming the field";
    case Outcome::OpenedCheckRefusedNaming:
        return "opened, clean; check refused naming";
    case Outcome::OpenedCheckRefusedMarking:
        return "opened, clean; check refused marking the element";
    case Outcome::OpenedCalculationRefusedNaming:
        return "opened, clean; calculation refused naming";
    case Outcome::OpenedCalculatedSound:
        return "opened, clean; calculated, clean";
    case Outcome::RefusedWithoutTheField:
        return "refused naming the holder but no field";
    case Outcome::RefusedNamingNothing:
        return "refused naming nothing";
    case Outcome::OpenedWithAnAbsurdNumber:
        return "opened with an absurd number";
    case Outcome::OpenedWithABadCurve:
        return "opened with a curve not finite or not above 0";
    case Outcome::DialogRefusesOk:
        return "opened, but its dialog refuses OK";
    case Outcome::DialogChangesIt:
        return "opened, but its dialog changes it";
    case Outcome::CheckRefusedNamingNothing:
        return "check refused naming nothing";
    case Outcome::CalculationRefusedNamingNothing:
        return "calculation refused naming nothing";
    case Outcome::CalculatedWithABadCurrent:
        return "calculation completed with a bad current";
    case Outcome::CalculatedWithAnAbsurdNumber:
        return "calculation completed, then an absurd number";
    case Outcome::CalculatedWithABadCurve:
        return "calculation completed, then a curve not finite or not above 0";
    case Outcome::AnotherError:
        return "another error";
    }
    // Reached only by a value cast from outside the enumerators listed above.
    return "?";
}

// Rests on the declared order of Outcome: every enumerator whose value is at most
// OpenedCalculatedSound's counts as good, so the place a new enumerator is declared at decides its
// verdict.
bool IsGood(Outcome outcome) {
    return static_cast<int>(outcome) <= static_cast<int>(Outcome::OpenedCalculatedSound);
}

// ---- the texts ----

namespace {

// The cast keeps a byte above 0x7F from reaching std::isalpha as a negative value, which the C
// library does not accept.
bool IsLetter(char c) {
    return std::isalpha(static_cast<unsigned char>(c)) != 0;
}

// A plain range test, so the locale cannot make other characters count as digits.
bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// The length of the number that holds the digit at i, from its sign or
// point to the end of its exponent; end receives where it ends.
size_t NumberLength(const std::string& text, size_t i, size_t* end) {
    // The start steps back over one point and then one sign before the digit. Example: in
    // "x=-1.25e+10" with i at the '1' (3), start becomes 2, the digits and point run to the 'e' at
    // 7, the exponent runs to 11, so end is 11 and the length 9.
    size_t start = i;
    if (start > 0 && text[start - 1] == '.')
        --start;
    if (start > 0 && (text[start - 1] == '-' || text[start - 1] == '+'))
        --start;
    size_t e = i;
    // Points are counted wherever they fall, so "1.2.3" is measured as one number of five
    // characters.
    while (e < text.size() && (IsDigit(text[e]) || text[e] == '.'))
        ++e;
    // An exponent is taken only when a digit follows the 'e' and its optional sign; in "5em" or
    // "5e-" the number ends at the 'e'.
    if (e < text.size() && (text[e] == 'e' || text[e] == 'E')) {
        size_t x = e + 1;
        if (x < text.size() && (text[x] == '-' || text[x] == '+'))
            ++x;
        if (x < text.size() && IsDigit(text[x])) {
            while (x < text.size() && IsDigit(text[x]))
                ++x;
            e = x;
        }
    }
    *end = e;
    return e - start;
}

} // namespace

// True when a text shows an "inf" or "nan" that does not follow a letter (a 'j' before it still
// counts), or a number longer than 15 characters. Example: "-inf" and "1.#INF" are absurd,
// "definite" is not (its 'inf' follows an 'f').
bool IsAbsurdText(const std::string& text) {
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    for (const char* word : {"inf", "nan"}) {
        // The next search starts one past the last hit, so every occurrence is looked at.
        for (size_t at = lower.find(word); at != std::string::npos; at = lower.find(word, at + 1)) {
            const char before = at > 0 ? lower[at - 1] : ' ';
            if (!IsLetter(before) || before == 'j')
                return true;
        }
    }
    // Only a digit starts a measurement; a sign or point before it is taken in by NumberLength.
    // Example: "0.000000000000001" is 17 characters long and absurd, "123456.789" is 10 and not.
    for (size_t i = 0; i < text.size();) {
        if (!IsDigit(text[i])) {
            ++i;
            continue;
        }
        size_t end = i;
        if (NumberLength(text, i, &end) > 15)
            return true;
        // Jumps past the number just measured, so its later digits do not start measurements of
        // their own; i + 1 keeps the loop moving in any case.
        i = std::max(end, i + 1);
    }
    return false;
}

// Empty names are left out: an empty string is found at every position, so HasName could report a
// nameless element as named.
ProjectNames NamesOf(const CTovarineDocData& doc) {
    ProjectNames names;
    CObjElementList all;
    doc.CollectElements(all);
    for (CObjElement* e : all)
        if (!e->GetName().empty())
            names.elements.push_back(e->GetName());
    for (const auto& graph : doc.m_listGraphs)
        if (!graph->m_strName.empty())
            names.graphs.push_back(graph->m_strName);
    return names;
}

namespace {

// What HasName treats as part of a word around a name.
bool IsWordChar(char c) {
    return IsLetter(c) || IsDigit(c);
}

// Whether the name stands in the message apart from letters and digits.
bool HasName(const std::string& message, const std::string& name) {
    // A hit counts only with no letter or digit on either side. Example: name "B1" is found in
    // "B1: no supply" but not in "B12 failed"; every occurrence is tried, so "B12, B1" still
    // matches.
    for (size_t at = message.find(name); at != std::string::npos; at = message.find(name, at + 1)) {
        const bool apartBefore = at == 0 || !IsWordChar(message[at - 1]);
        const size_t after = at + name.size();
        const bool apartAfter = after >= message.size() || !IsWordChar(message[after]);
        if (apartBefore && apartAfter)
            return true;
    }
    return false;
}

} // namespace

// True when the message names an element or graph of the project, or speaks of one of the
// document's own records; those words are matched lower-cased anywhere, so "Check the Skeleton
// Set-up" counts.
bool NamesTheHolder(const std::string& message, const ProjectNames& names) {
    for (const std::vector<std::string>* list : {&names.elements, &names.graphs})
        for (const std::string& name : *list)
            if (HasName(message, name))
                return true;
    std::string lower(message);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    for (const char* record : {"setting", "set-up", "setup", "gap line",
                               "standard of current and time", "the project holds"})
        if (lower.find(record) != std::string::npos)
            return true;
    return false;
}

// Quotes are paired in order, each pair closing before the next opens; a pair holding at least two
// characters counts as a named field. Example: the "Rated current" pair in a message makes it
// true, while "" or "x" alone does not, and an opening quote without a close ends the search with
// false.
bool NamesAField(const std::string& message) {
    for (size_t open = message.find('"'); open != std::string::npos;) {
        const size_t close = message.find('"', open + 1);
        if (close == std::string::npos)
            return false;
        if (close - open - 1 >= 2)
            return true;
        open = message.find('"', close + 1);
    }
    return false;
}

// ---- the map of the stream ----

namespace {

using Kind = fw::CArchiveReadObserver::Kind;

// Every read of one load, with the innermost object record it lay in.
class ReadRecorder : public fw::CArchiveReadObserver {
public:
    // One read the archive reported, in the order of reading.
    struct Entry {
        // Byte offset of the read in the stream.
        size_t offset;
        Kind kind;
        // Its length in bytes, which tells a 16-byte rectangle from other blocks.
        size_t size;
        // The element or graph whose record holds the read (null: the
        // document's own), and the innermost object record it lies in
        // when that is another.
        const fw::CObject* holder;
        // Null when nothing is open or the innermost open object is the holder itself.
        const fw::CObject* inner;
        // The class of inner, kept as it is read.
        const char* innerClass;
        // A word of a record's shape that the record reads as a number:
        // an element's kind, which picks the class of its model as an
        // object tag picks a class, and a group's word that says whether
        // an element record follows (a count of 0 or 1). Like the
        // archive's own words, they are not swept.
        bool shape = false;
    };
    // expectKind: the record read starts with an element's kind (the
    // record of one element, read on its own).
    explicit ReadRecorder(bool expectKind = false) : m_kindNext(expectKind) {}

    // The holder is the innermost element or graph on the stack, searched from the top down; inner
    // is the top of the stack unless that is the holder. Only the first read after m_kindNext is
    // set is marked as shape.
    void Read(size_t offset, Kind kind, size_t size) override {
        const fw::CObject* holder = nullptr;
        for (auto it = stack.rbegin(); it != stack.rend() && !holder; ++it)
            if (dynamic_cast<const CObjElement*>(*it) || dynamic_cast<const CObjGraph*>(*it))
                holder = *it;
        const fw::CObject* inner = stack.empty() || stack.back() == holder ? nullptr : stack.back();
        entries.push_back({offset, kind, size, holder, inner,
                           inner ? inner->GetRuntimeClass()->m_lpszClassName : nullptr});
        entries.back().shape = m_kindNext;
        m_kindNext = false;
    }
    // Each own word is kept as a half-open range for MapStream's overlap test; for a group, the
    // first own word other than a text length marks the group's latest read as shape.
    void OwnWord(size_t offset, Word word, size_t size) override {
        ownWords.push_back({offset, offset + size});
        // A group's first tag or count follows the word that says whether
        // its element record comes.
        const fw::CObject* top = stack.empty() ? nullptr : stack.back();
        // A text length gives nothing of the group's shape, and each group is marked once only,
        // for its first qualifying word.
        if (word == textLength || !dynamic_cast<const CObjGroup*>(top) || m_groupsDone.count(top))
            return;
        m_groupsDone.insert(top);
        // The most recent read whose innermost record is this group is the word that says whether
        // the element record follows.
        for (auto it = entries.rbegin(); it != entries.rend(); ++it)
            if (it->inner == top) {
                it->shape = true;
                break;
            }
    }
    // An element's first read is its kind, so the flag is set on its begin and cleared by the next
    // Read.
    void ObjectBegin(size_t, const fw::CObject& object) override {
        stack.push_back(&object);
        m_kindNext = dynamic_cast<const CObjElement*>(&object) != nullptr;
    }
    // The offset of the last object's end lets MapStream find the reads of the document's tail.
    void ObjectEnd(size_t offset, const fw::CObject&) override {
        stack.pop_back();
        lastObjectEnd = offset;
    }
    // Filled by Read, in reading order.
    std::vector<Entry> entries;
    // Where the archive's own words lie: from, to.
    std::vector<std::pair<size_t, size_t>> ownWords;
    // The objects open at the moment, outermost first.
    std::vector<const fw::CObject*> stack;
    size_t lastObjectEnd = 0;

private:
    // Marks the next read as an element's kind.
    bool m_kindNext;
    // Groups whose shape word is already marked.
    std::set<const fw::CObject*> m_groupsDone;
};

// One record stored on its own; MapStream finds the settings records in the stream by these bytes.
std::vector<uint8_t> StoredBytesOf(fw::CObject& record) {
    fw::CArchive ar = fw::CArchive::ForStoring();
    record.Serialize(ar);
    return ar.Bytes();
}

// The settings records, each with the names of its integers in their
// stored order.
struct SettingsRecord {
    // The prefix of every field name in the record, also the name reals in it are given.
    const char* name;
    // Integers beyond this list are named "word n" by MapStream.
    std::vector<const char*> integers;
};

const SettingsRecord kSkeleton{"skeleton set-up",
                               {"frame count x", "frame count y", "zoom",          "reserved",
                                "background",    "grid colour",   "cursor colour", "scroll x",
                                "scroll y",      "insert x",      "insert y",      "click x",
                                "click y",       "frequency",     "margin left",   "margin top",
                                "margin right",  "margin bottom", "orientation",   "paper size"}};
const SettingsRecord kReport{"report set-up",
                             {"zoom", "report kind", "margin left", "margin top", "margin right",
                              "margin bottom", "orientation", "paper size"}};
const SettingsRecord kImpeMap{"impedance-map set-up",
                              {"zoom", "scroll x", "scroll y", "margin left", "margin top",
                               "margin right", "margin bottom", "orientation", "paper size"}};

// The kind named in fields and descriptions; any kind not listed reads as unknown.
const char* KindName(int32_t kind) {
    switch (kind) {
    case kKindHVCB:
        return "high-voltage breaker";
    case kKindLVCB:
        return "low-voltage breaker";
    case kKindThermal:
        return "thermal relay";
    case kKindSource:
        return "source";
    case kKindTrans3:
        return "three-phase transformer";
    case kKindGenerator:
        return "generator";
    case kKindMotorEff:
        return "motor effect";
    case kKindZeroCond:
        return "zero conductor";
    case kKindBusBar:
        return "bus-bar";
    case kKindWire:
        return "wire";
    case kKindContactor:
        return "contactor";
    case kKindMotor:
        return "motor";
    case kKindLoad:
        return "load";
    case kKindCapacitor:
        return "capacitor";
    case kKindBusDuct:
        return "bus-duct";
    case kKindTrans1:
        return "single-phase transformer";
    case kKindText:
        return "text box";
    default:
        return "element of an unknown kind";
    }
}

// Six significant digits in the stream's default format, e.g. 1234567.0 shows as 1.23457e+06.
std::string Shown(double value) {
    std::ostringstream out;
    out.precision(6);
    out << value;
    return out.str();
}

// memcpy reads the eight bytes whatever their alignment; the caller keeps offset + 8 within the
// bytes.
double RealAt(const std::vector<uint8_t>& bytes, size_t offset) {
    double value = 0.0;
    std::memcpy(&value, bytes.data() + offset, sizeof value);
    return value;
}

// Every kind other than the 8-, 16- and 32-bit integers counts 8 bytes, integer64 and real64 among
// them.
size_t WidthOf(Kind kind) {
    switch (kind) {
    case Kind::integer8:
        return 1;
    case Kind::integer16:
        return 2;
    case Kind::integer32:
        return 4;
    default:
        return 8;
    }
}

// The integer stored at the offset, signed as its width reads.
int64_t IntegerAt(const std::vector<uint8_t>& bytes, size_t offset, size_t width) {
    // memcpy fills the first width bytes of raw, its low bytes on a little-endian host.
    uint64_t raw = 0;
    std::memcpy(&raw, bytes.data() + offset, width);
    // Sign extension: with the width's top bit set, every bit above the width is set. Example:
    // width 2, bytes FE FF, raw 0xFFFE becomes -2.
    if (width < 8 && (raw >> (8 * width - 1)) != 0)
        raw |= ~uint64_t{0} << (8 * width);
    return static_cast<int64_t>(raw);
}

// Block reads (texts and rectangles) are not integers here; MapStream splits rectangles itself.
bool IsInteger(Kind kind) {
    return kind == Kind::integer8 || kind == Kind::integer16 || kind == Kind::integer32 ||
           kind == Kind::integer64;
}

} // namespace

// "nothing" when the number would run past the end of the bytes, so a short stream shows no read
// past its end.
std::string NumberAt(const std::vector<uint8_t>& bytes, size_t offset, Kind kind) {
    const size_t width = kind == Kind::real64 ? 8 : WidthOf(kind);
    if (offset + width > bytes.size())
        return "nothing";
    return kind == Kind::real64 ? Shown(RealAt(bytes, offset))
                                : std::to_string(IntegerAt(bytes, offset, width));
}

// Loads one element record on its own and names the number covering the offset as MapStream names
// an element's: the kind's name, the inner record's class, realness and ordinal. The returned
// offset and kind are the field's start and kind; a rectangle's word comes back as integer32. An
// empty result means no read covers the offset.
RecordField ElementFieldAt(const std::vector<uint8_t>& record, size_t offset) {
    CObjElement element;
    ReadRecorder recorder(true);
    fw::CArchive ar = fw::CArchive::ForLoading(record);
    ar.SetReadObserver(&recorder);
    // A faulty record still yields the reads made before the fault; the exception is swallowed for
    // that.
    try {
        element.Serialize(ar);
    } catch (const std::exception&) {
        // What was read before the fault is named all the same.
    }
    const std::string what = KindName(element.GetKind());
    // One count per innermost record and realness, null for the element's own reads, as MapStream
    // counts them.
    std::map<std::pair<const fw::CObject*, bool>, int> ordinals;
    for (const ReadRecorder::Entry& entry : recorder.entries) {
        const bool block = entry.kind == Kind::bytes;
        // Shape words and blocks other than rectangles take no ordinal, matching MapStream, which
        // skips them too.
        if ((block && entry.size != 16) || entry.shape)
            continue;
        const bool real = entry.kind == Kind::real64;
        const size_t width = block ? 4 : real ? 8 : WidthOf(entry.kind);
        // A rectangle is walked as four 4-byte words, each taking its own ordinal. Example: a
        // rectangle at 20 as the record's first integers holds words at 20, 24, 28 and 32; offset
        // 29 lies in the third, so "integer 3" at 28.
        for (size_t at = entry.offset; at < entry.offset + (block ? 16 : width); at += width) {
            // Counted before the offset test, so every word before the one found is numbered.
            const int ordinal = ++ordinals[{entry.inner, real}];
            if (offset < at || offset >= at + width)
                continue;
            const std::string inner = entry.innerClass ? std::string(" ") + entry.innerClass : "";
            return {true,
                    what + inner + (real ? ", real " : ", integer ") + std::to_string(ordinal), at,
                    block ? Kind::integer32 : entry.kind};
        }
    }
    return {};
}

// Settings integers are named "<record name>: <integer>"; a settings real is named "<record name>,
// real n" and so is not matched.
bool IsSettingsInteger(const StoredNumber& number) {
    for (const SettingsRecord* record : {&kSkeleton, &kReport, &kImpeMap}) {
        const std::string prefix = std::string(record->name) + ": ";
        if (number.field.compare(0, prefix.size(), prefix) == 0)
            return true;
    }
    return false;
}

// Every integer and real one load reads, in offset order, each with a field name shared by the
// same place in any project and a description of its holder and stored value.
std::vector<StoredNumber> MapStream(const std::vector<uint8_t>& contents) {
    CTovarineDocData doc;
    ReadRecorder recorder;
    {
        fw::CArchive ar = fw::CArchive::ForLoading(contents);
        ar.SetReadObserver(&recorder);
        // The databases are handed over before loading, as Judge's loads do, so that the models
        // read their records the same way.
        UseReferenceDatabases();
        doc.Serialize(ar);
        // The observer is taken off before the archive leaves its scope.
        ar.SetReadObserver(nullptr);
    }
    // The settings records, found by their stored bytes: the three lie one
    // after the other.
    std::vector<uint8_t> settings = StoredBytesOf(doc.m_infoSkeleton);
    const size_t skeletonSize = settings.size();
    const std::vector<uint8_t> report = StoredBytesOf(doc.m_infoReport);
    const std::vector<uint8_t> map = StoredBytesOf(doc.m_infoImpeMap);
    settings.insert(settings.end(), report.begin(), report.end());
    settings.insert(settings.end(), map.begin(), map.end());
    // Found only when storing the loaded settings gives back the bytes the stream holds; otherwise
    // start stays SIZE_MAX, spanOf finds no span, and these integers are named as the document's.
    const auto found =
        std::search(contents.begin(), contents.end(), settings.begin(), settings.end());
    const size_t start =
        found == contents.end() ? SIZE_MAX : static_cast<size_t>(found - contents.begin());
    struct Span {
        const SettingsRecord* record;
        size_t begin, end;
        size_t integers = 0;
    };
    Span spans[] = {{&kSkeleton, start, start + skeletonSize},
                    {&kReport, start + skeletonSize, start + skeletonSize + report.size()},
                    {&kImpeMap, start + skeletonSize + report.size(), start + settings.size()}};
    auto spanOf = [&](size_t offset) -> Span* {
        for (Span& span : spans)
            if (start != SIZE_MAX && offset >= span.begin && offset < span.end)
                return &span;
        return nullptr;
    };
    // The span's integers are named in reading order. Example: the report set-up's ninth integer
    // is past its eight names and becomes "report set-up: word 8".
    auto integerName = [](Span& span) {
        const size_t n = span.integers++;
        return std::string(span.record->name) + ": " +
               (n < span.record->integers.size() ? span.record->integers[n]
                                                 : ("word " + std::to_string(n)).c_str());
    };

    // The gap line is the last record of the document, after the three
    // counters that follow the last object record.
    size_t gapLine = SIZE_MAX;
    // Reads at or past the last object's end, held by neither element, graph nor inner record, are
    // counted; the fourth of them starts the gap line. With fewer, gapLine stays SIZE_MAX and no
    // number is named as the gap line.
    int tailCounters = 0;
    for (const ReadRecorder::Entry& entry : recorder.entries)
        if (entry.offset >= recorder.lastObjectEnd && !entry.holder && !entry.inner &&
            tailCounters++ == 3) {
            gapLine = entry.offset;
            break;
        }
    // Each real, and each integer, counted within the innermost record that
    // holds it.
    std::map<std::pair<const fw::CObject*, bool>, int> ordinals;
    // Reads outside any object are counted by their name, so the document's and the gap line's
    // ordinals run separately.
    std::map<std::string, int> documentOrdinals;
    std::vector<StoredNumber> numbers;
    // The field names the kind and place (e.g. "low-voltage breaker, real 3"); the description
    // names the holder and stored value (e.g. "element Q1, real 3, stored 0.5"); the element name
    // is left empty outside elements.
    auto add = [&](const ReadRecorder::Entry& entry, size_t offset, Kind kind,
                   const char* settings = nullptr) {
        const bool real = kind == Kind::real64;
        std::string holder, what, element;
        if (const auto* e = dynamic_cast<const CObjElement*>(entry.holder)) {
            holder = "element " + e->GetName();
            what = KindName(e->GetKind());
            element = e->GetName();
        } else if (const auto* graph = dynamic_cast<const CObjGraph*>(entry.holder)) {
            holder = "graph " + graph->m_strName;
            what = "graph";
        } else {
            // A settings record's name comes first; other holderless reads are the gap line's from
            // its offset on, the document's before.
            holder = what = settings ? settings : offset >= gapLine ? "gap line" : "document";
        }
        if (entry.inner) {
            const std::string inner = entry.inner->GetRuntimeClass()->m_lpszClassName;
            holder += " " + inner;
            what += " " + inner;
        }
        const fw::CObject* record = entry.inner ? entry.inner : entry.holder;
        // Counted within the inner record when there is one, otherwise within the holder,
        // otherwise by name.
        const int ordinal = record ? ++ordinals[{record, real}]
                                   : ++documentOrdinals[what + (real ? " real" : " integer")];
        const std::string place = (real ? ", real " : ", integer ") + std::to_string(ordinal);
        const std::string stored = real
                                       ? Shown(RealAt(contents, offset))
                                       : std::to_string(IntegerAt(contents, offset, WidthOf(kind)));
        numbers.push_back(
            {offset, kind, what + place, holder + place + ", stored " + stored, element});
    };
    for (const ReadRecorder::Entry& entry : recorder.entries) {
        // Shape words pick classes and record layouts; they are never swept.
        if (entry.shape)
            continue;
        if (Span* span = spanOf(entry.offset)) {
            // The settings records' integers, by their names.
            if (entry.kind == Kind::real64) {
                // A settings real is named by its record and counted like any real.
                add(entry, entry.offset, entry.kind, span->record->name);
            } else if (IsInteger(entry.kind)) {
                const std::string name = integerName(*span);
                numbers.push_back(
                    {entry.offset, entry.kind, name,
                     name + ", stored " +
                         std::to_string(IntegerAt(contents, entry.offset, WidthOf(entry.kind))),
                     ""});
            } else if (entry.kind == Kind::bytes && entry.size == 16) {
                // A rectangle in the settings gives four integers, each taking the next name in
                // the record's list.
                for (size_t at = 0; at < entry.size; at += 4) {
                    const std::string name = integerName(*span);
                    numbers.push_back(
                        {entry.offset + at, Kind::integer32, name,
                         name + ", stored " +
                             std::to_string(IntegerAt(contents, entry.offset + at, 4)),
                         ""});
                }
            }
            // A settings read is never named a second time below.
            continue;
        }
        if (entry.kind == Kind::real64 || IsInteger(entry.kind)) {
            add(entry, entry.offset, entry.kind);
        } else if (entry.kind == Kind::bytes && entry.size == 16) {
            // A rectangle read whole: its four 32-bit words. Any other
            // block is a text (a font's face name), not swept.
            for (size_t at = 0; at < entry.size; at += 4)
                add(entry, entry.offset + at, Kind::integer32);
        }
    }
    // Sorted by offset, so the caller gets the numbers in stream order.
    std::sort(numbers.begin(), numbers.end(),
              [](const StoredNumber& a, const StoredNumber& b) { return a.offset < b.offset; });
    // The archive's own words are never swept: a number that lay in one
    // would be a fault of this map.
    for (const StoredNumber& n : numbers) {
        const size_t end = n.offset + (n.kind == Kind::real64 ? 8 : WidthOf(n.kind));
        // Half-open ranges overlap when each starts before the other ends; any overlap throws
        // rather than returning a map that would patch the archive's own words.
        for (const auto& [from, to] : recorder.ownWords)
            if (n.offset < to && from < end)
                throw std::logic_error("the number at byte " + std::to_string(n.offset) +
                                       " lies in one of the archive's own words");
    }
    return numbers;
}

// ---- the variants ----

std::vector<Variant> RealVariants(bool all) {
    // Reals ignore the integer function, so it gives 0.
    auto none = [](int) -> uint64_t { return 0; };
    const Variant huge{"1e308", [](double) { return 1e308; }, none};
    const Variant minusOne{"-1", [](double) { return -1.0; }, none};
    const Variant zero{"0", [](double) { return 0.0; }, none};
    const Variant tiny{"1e-300", [](double) { return 1e-300; }, none};
    const Variant nan{"NaN", [](double) { return std::numeric_limits<double>::quiet_NaN(); }, none};
    const Variant inf{"inf", [](double) { return std::numeric_limits<double>::infinity(); }, none};
    // The only variant that uses the stored value: 0.25 becomes 250.
    const Variant times{"x1000", [](double stored) { return stored * 1000.0; }, none};
    // The short set of three; all gives seven.
    if (!all)
        return {huge, minusOne, nan};
    return {huge, minusOne, zero, tiny, nan, inf, times};
}

// Four variants with all, three for settings (0 among them), two otherwise.
std::vector<Variant> IntegerVariants(bool all, bool settings) {
    auto none = [](double) { return 0.0; };
    // The width's bits: all, none, all but the sign, the sign alone.
    const Variant minusOne{"-1", none, [](int width) -> uint64_t {
                               // Width 8 is taken apart because shifting a 64-bit 1 by 64 is
                               // undefined. Example: width 2 gives 0xFFFF.
                               return width >= 8 ? ~uint64_t{0} : (uint64_t{1} << 8 * width) - 1;
                           }};
    const Variant zero{"0", none, [](int) -> uint64_t { return 0; }};
    const Variant largest{"largest", none, [](int width) -> uint64_t {
                              // Width 2 gives 0x7FFF.
                              return (uint64_t{1} << (8 * width - 1)) - 1;
                          }};
    // Width 2 gives 0x8000, the lowest value the width holds.
    const Variant smallest{"smallest", none,
                           [](int width) -> uint64_t { return uint64_t{1} << (8 * width - 1); }};
    if (all)
        return {minusOne, zero, largest, smallest};
    if (settings)
        return {minusOne, zero, largest};
    return {minusOne, largest};
}

// A copy of the stream with one number overwritten in place, its length unchanged. The number must
// come from MapStream of the same contents, so its offset and width lie within them.
std::vector<uint8_t> Patched(const std::vector<uint8_t>& contents, const StoredNumber& number,
                             const Variant& variant) {
    std::vector<uint8_t> bytes = contents;
    uint8_t* at = bytes.data() + number.offset;
    switch (number.kind) {
    case Kind::real64: {
        // The real variant gets the stored value, which x1000 scales.
        const double value = variant.real(RealAt(contents, number.offset));
        std::memcpy(at, &value, sizeof value);
        break;
    }
    default: {
        const int width = static_cast<int>(WidthOf(number.kind));
        const uint64_t bits = variant.integer(width);
        // The low width bytes of the bits, in host order, as IntegerAt reads them back.
        std::memcpy(at, &bits, static_cast<size_t>(width));
        break;
    }
    }
    return bytes;
}

// ---- the verdict ----

namespace {

// Every text the opened project shows: its drawings' and every report's.
std::vector<std::string> TextsShown(CTovarineDocData& doc) {
    // The texts drawn on the skeleton, the impedance map and every graph, then each report's
    // non-empty cells.
    std::vector<std::string> texts;
    DrawDocument(doc, &texts);
    DrawDocumentGraphs(doc, &texts);
    // Every report's rows as their producers make them; fitting the columns
    // and rows to the texts changes no text.
    using Producer = void (CPrintDataList::*)(CTovarineDocData&);
    for (Producer produce :
         {&CPrintDataList::DoMakeRowsElementData, &CPrintDataList::DoMakeRowsCalcResults,
          &CPrintDataList::DoMakeRowsForceVoltDrop, &CPrintDataList::DoMakeRowsAutoSelection,
          &CPrintDataList::DoMakeRowsBackUp, &CPrintDataList::DoMakeRowsDiscrimination,
          &CPrintDataList::DoMakeRowsWireProtection, &CPrintDataList::DoMakeRowsElectricShock}) {
        // A fresh list for each producer, so no report's rows carry into the next.
        CPrintDataList report;
        (report.*produce)(doc);
        for (size_t i = 0; i < report.GetCount(); ++i)
            for (const std::string& cell : report.GetAt(i).m_strText)
                if (!cell.empty())
                    texts.push_back(cell);
    }
    return texts;
}

bool FindAbsurd(CTovarineDocData& doc, std::string* absurd) {
    // The first absurd text is kept to show why the project was judged.
    for (const std::string& text : TextsShown(doc))
        if (IsAbsurdText(text)) {
            *absurd = text;
            return true;
        }
    return false;
}

bool IsSound(double current) {
    // Finite and strictly positive; 0, negatives, NaN and infinities all fail.
    return std::isfinite(current) && current > 0.0;
}

// Every calculation point's fault currents at its element's voltage: each
// finite, and the one its label shows above 0, but at a point the
// calculation named as fed by nothing. A fault is described in bad.
bool CurrentsSound(CTovarineDocData& doc, const std::vector<std::string>& unfed, std::string* bad) {
    CObjElementList all;
    doc.CollectElements(all);
    for (CObjElement* e : all) {
        // Only elements that are calculation points are judged.
        if (e->IsCalcPoint() != 1)
            continue;
        const std::string name = e->GetName();
        const bool named = std::find(unfed.begin(), unfed.end(), name) != unfed.end();
        // A current the label shows must be finite and above 0, or exactly 0 at a point named as
        // unfed; any other must be finite and not negative. Example: a single-phase load's I"k3 of
        // 0 passes, its single-phase Ik of 0 fails unless it is named.
        auto judge = [&](const char* what, double current, bool shown) {
            const bool sound = shown ? (IsSound(current) || (named && current == 0.0))
                                     : std::isfinite(current) && current >= 0.0;
            if (!sound)
                *bad = name + ": " + what + " = " + Shown(current) + " A" +
                       (named ? " (named as fed by nothing)" : "");
            return sound;
        };
        const bool transformer = e->GetKind() == kKindTrans3 || e->GetKind() == kKindTrans1;
        // Transformers are judged at GetVoltage(1), every other element at GetVoltage(0).
        const double v = e->GetVoltage(transformer ? 1 : 0);
        // A single-phase transformer is judged on its two windings only and skips the calculation
        // points below.
        if (e->GetKind() == kKindTrans1) {
            auto* t = static_cast<CEleTrans1*>(e->GetElement());
            double full = 0.0, half = 0.0;
            t->m_part2.m_calcPoint.DoCalcIkSinglePhase(v, &full);
            t->m_part1.m_calcPoint.DoCalcIkSinglePhaseLoop(t->GetHalfVoltage(), &half);
            if (!judge("Ik of the full winding", full, true) ||
                !judge("Ik of the half winding", half, true))
                return false;
            continue;
        }
        for (CCalcPoint* point : e->GetCalcPoints()) {
            double sym = 0.0, asym = 0.0, peak = 0.0, source = 0.0, single = 0.0;
            point->DoCalcIk3Total(v, &sym, &asym, &peak);
            point->DoCalcIk3Source(v, &source);
            point->DoCalcIkSinglePhase(v, &single);
            const bool singlePhase = e->IsSinglePhase() == 1;
            // The first current that fails writes bad and stops the judging; the label shows I"k3
            // for a three-phase element and the single-phase Ik for a single-phase one.
            if (!judge("I\"k3", sym, !singlePhase) || !judge("I\"k3 asymmetrical", asym, false) ||
                !judge("I\"k3 peak", peak, false) ||
                !judge("I\"k3 from the supplies", source, false) ||
                !judge("Ik single-phase", single, singlePhase) ||
                !judge("Ik2", point->GetCurrentIk2Total(v), false) ||
                !judge("Ik1 N", point->GetCurrentIk1NTotal(v), false) ||
                !judge("Ik1 PE", point->GetCurrentIk1PETotal(v), false))
                return false;
        }
    }
    return true;
}

// Whether the check marked an element it refuses (an error mark, or a
// breaker's check flag), which the skeleton shows on it.
bool AnyMarked(const CTovarineDocData& doc) {
    // Used only after a check refusal that names nothing, to tell a refusal shown on the skeleton
    // from one shown nowhere.
    CObjElementList all;
    doc.CollectElements(all);
    for (CObjElement* e : all)
        if (e->GetErrorMark() != 0 || e->GetCheckFlag() != 0)
            return true;
    return false;
}

// Whether every point and instantaneous value of the curve list is sound;
// the first that is not described in bad.
bool CurveListSound(const COneCurveList& curves, const std::string& device, const char* kind,
                    std::string* bad) {
    // Curves and points are numbered from 1 in the description, e.g. "Q1 device 2, lower curve 3,
    // point 4".
    int index = 0;
    for (const auto& curve : curves) {
        ++index;
        const std::string which = device + ", " + kind + " curve " + std::to_string(index);
        // An instantaneous value of 0 passes; only a point's current and time must be above 0.
        if (!std::isfinite(curve->m_dInstValue) || curve->m_dInstValue < 0.0) {
            *bad = which + ": instantaneous value " + Shown(curve->m_dInstValue);
            return false;
        }
        int at = 0;
        for (const auto& point : curve->m_listPoint) {
            ++at;
            if (!IsSound(point->m_dX) || !IsSound(point->m_dY)) {
                *bad = which + ", point " + std::to_string(at) + ": current " + Shown(point->m_dX) +
                       ", time " + Shown(point->m_dY);
                return false;
            }
        }
    }
    return true;
}

// Graded by what the message names: nothing of the project, the holder without a quoted field, or
// both.
Verdict Refusal(const std::string& message, const ProjectNames& names) {
    if (!NamesTheHolder(message, names))
        return {Outcome::RefusedNamingNothing, message};
    if (!NamesAField(message))
        return {Outcome::RefusedWithoutTheField, message};
    return {Outcome::RefusedNamingTheField, message};
}

} // namespace

// In the order CurvesSound checks the upper, lower and typical lists.
const char* const kCurveKindNames[3] = {"upper", "lower", "typical"};

// Every curve list of every adjustment of each breaker or relay model; the first bad point or
// instantaneous value is described in bad and stops the walk.
bool CurvesSound(const CTovarineDocData& doc, std::string* bad) {
    CObjElementList all;
    doc.CollectElements(all);
    for (CObjElement* e : all) {
        bool sound = true;
        ElementKindTable::VisitVoid(
            e->GetKind(), e->GetElement(), KindSet{kKindHVCB, kKindLVCB, kKindThermal},
            [&](auto& model) {
                // Models without adjustments compile to nothing here.
                if constexpr (requires { model.m_listAdjust; }) {
                    int index = 0;
                    for (const auto& adjust : model.m_listAdjust) {
                        ++index;
                        const std::string device =
                            e->GetName() + " device " + std::to_string(index);
                        // Once sound is false the later lists are not checked, so bad keeps the
                        // first fault found.
                        sound = sound &&
                                CurveListSound(adjust->m_listUpperCurve, device, kCurveKindNames[0],
                                               bad) &&
                                CurveListSound(adjust->m_listLowerCurve, device, kCurveKindNames[1],
                                               bad) &&
                                CurveListSound(adjust->m_listTypicalCurve, device,
                                               kCurveKindNames[2], bad);
                    }
                }
            });
        if (!sound)
            return false;
    }
    return true;
}

namespace {

// A transformer placed before its supply has no voltage above it: the
// program writes its primary voltage as 0, and the transformer's dialog
// asks for one before it closes, its focus on that field. That refusal is
// the dialog's own way with a value not yet given, not a fault of the file.
bool AsksForAPrimaryNotYetGiven(const CObjElement& element, const DialogResult& ok) {
    // Matched on the dialog's detail word for word, and only for a transformer whose primary
    // voltage is 0.
    return (element.GetKind() == kKindTrans3 || element.GetKind() == kKindTrans1) &&
           element.GetVoltage(0) == 0 && ok.detail == kAsksForThePrimary;
}

} // namespace

// Must equal the dialog check's detail text exactly, or that refusal counts as DialogRefusesOk.
const char* const kAsksForThePrimary =
    "OK does not close it, the focus on \"control 1103\": \"\"Primary voltage(V)\" must lie "
    "between 1 and 999999.\"";

// Stages run in order and the first one that finds something decides: load, texts shown, curves,
// the dialogs, drawing mode and check, calculation, then currents, texts and curves again, since
// the calculation fills in what the labels and reports show. Any std::exception in a stage ends as
// AnotherError.
Verdict Judge(const std::vector<uint8_t>& contents, const ProjectNames& names,
              const DialogsToOk& dialogs) {
    CTovarineDocData doc;
    try {
        std::string refusal;
        if (!LoadDocumentFuzzInput(contents.data(), contents.size(), doc, &refusal))
            return Refusal(refusal, names);
        std::string absurd;
        if (FindAbsurd(doc, &absurd))
            return {Outcome::OpenedWithAnAbsurdNumber, absurd};
        std::string badCurve;
        if (!CurvesSound(doc, &badCurve))
            return {Outcome::OpenedWithABadCurve, badCurve};
        // Dialogs are tried only with a check function and either all elements or one named
        // element asked for.
        if (dialogs.check && (dialogs.all || !dialogs.element.empty())) {
            CObjElementList all;
            doc.CollectElements(all);
            for (CObjElement* e : all) {
                if (!dialogs.all && e->GetName() != dialogs.element)
                    continue;
                const DialogResult ok = dialogs.check(doc, *e);
                // A refusal only asking for a primary voltage not yet given is passed over, and
                // the next element is tried.
                if (ok.what == DialogResult::Refused && !AsksForAPrimaryNotYetGiven(*e, ok))
                    return {Outcome::DialogRefusesOk, e->GetName() + ": " + ok.detail};
                if (ok.what == DialogResult::Changed)
                    return {Outcome::DialogChangesIt, e->GetName() + ": " + ok.detail};
            }
        }
        // Drawing mode is entered before the check, and the calculation runs only after a passed
        // check.
        doc.DoModeDrawing();
        const CTovarineDocData::CModeResult check = doc.DoModeCheck();
        if (!check.bPassed) {
            const std::string message = CTovarineDocData::GetCheckMessage(check);
            if (NamesTheHolder(message, names))
                return {Outcome::OpenedCheckRefusedNaming, message};
            // A check that names nothing but leaves a mark on an element still shows its refusal
            // on the skeleton.
            if (AnyMarked(doc))
                return {Outcome::OpenedCheckRefusedMarking, message};
            return {Outcome::CheckRefusedNamingNothing, message};
        }
        const CTovarineDocData::CModeResult calculation = doc.DoModeCalculation();
        if (!calculation.bPassed) {
            const std::string message = CTovarineDocData::GetCalculationMessage(calculation);
            if (NamesTheHolder(message, names))
                return {Outcome::OpenedCalculationRefusedNaming, message};
            return {Outcome::CalculationRefusedNamingNothing, message};
        }
        std::string bad;
        // The points the calculation listed as failed are the ones whose shown current may be 0.
        if (!CurrentsSound(doc, calculation.listFailed, &bad))
            return {Outcome::CalculatedWithABadCurrent, bad};
        if (FindAbsurd(doc, &absurd))
            return {Outcome::CalculatedWithAnAbsurdNumber, absurd};
        if (!CurvesSound(doc, &badCurve))
            return {Outcome::CalculatedWithABadCurve, badCurve};
        return {Outcome::OpenedCalculatedSound, ""};
    } catch (const std::exception& e) {
        return {Outcome::AnotherError, e.what()};
    }
}

} // namespace sweep
