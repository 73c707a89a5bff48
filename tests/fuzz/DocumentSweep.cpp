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

#include <algorithm>
#include <cctype>
#include <climits>
#include <cmath>
#include <cstring>
#include <exception>
#include <limits>
#include <map>
#include <sstream>

namespace sweep {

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
    case Outcome::CheckRefusedNamingNothing:
        return "check refused naming nothing";
    case Outcome::CalculationRefusedNamingNothing:
        return "calculation refused naming nothing";
    case Outcome::CalculatedWithABadCurrent:
        return "calculation completed with a bad current";
    case Outcome::CalculatedWithAnAbsurdNumber:
        return "calculation completed, then an absurd number";
    case Outcome::AnotherError:
        return "another error";
    }
    return "?";
}

bool IsGood(Outcome outcome) {
    return static_cast<int>(outcome) <= static_cast<int>(Outcome::OpenedCalculatedSound);
}

// ---- the texts ----

namespace {

bool IsLetter(char c) {
    return std::isalpha(static_cast<unsigned char>(c)) != 0;
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// The length of the number that holds the digit at i, from its sign or
// point to the end of its exponent; end receives where it ends.
size_t NumberLength(const std::string& text, size_t i, size_t* end) {
    size_t start = i;
    if (start > 0 && text[start - 1] == '.')
        --start;
    if (start > 0 && (text[start - 1] == '-' || text[start - 1] == '+'))
        --start;
    size_t e = i;
    while (e < text.size() && (IsDigit(text[e]) || text[e] == '.'))
        ++e;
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

bool IsAbsurdText(const std::string& text) {
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    for (const char* word : {"inf", "nan"}) {
        for (size_t at = lower.find(word); at != std::string::npos; at = lower.find(word, at + 1)) {
            const char before = at > 0 ? lower[at - 1] : ' ';
            if (!IsLetter(before) || before == 'j')
                return true;
        }
    }
    for (size_t i = 0; i < text.size();) {
        if (!IsDigit(text[i])) {
            ++i;
            continue;
        }
        size_t end = i;
        if (NumberLength(text, i, &end) > 15)
            return true;
        i = std::max(end, i + 1);
    }
    return false;
}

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

bool IsWordChar(char c) {
    return IsLetter(c) || IsDigit(c);
}

// Whether the name stands in the message apart from letters and digits.
bool HasName(const std::string& message, const std::string& name) {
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

bool NamesTheHolder(const std::string& message, const ProjectNames& names) {
    for (const std::vector<std::string>* list : {&names.elements, &names.graphs})
        for (const std::string& name : *list)
            if (HasName(message, name))
                return true;
    std::string lower(message);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    for (const char* record :
         {"setting", "set-up", "setup", "gap line", "standard of current and time"})
        if (lower.find(record) != std::string::npos)
            return true;
    return false;
}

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
    struct Entry {
        size_t offset;
        Kind kind;
        size_t size;
        // The element or graph whose record holds the read (null: the
        // document's own), and the innermost object record it lies in
        // when that is another.
        const fw::CObject* holder;
        const fw::CObject* inner;
    };
    void Read(size_t offset, Kind kind, size_t size) override {
        const fw::CObject* holder = nullptr;
        for (auto it = stack.rbegin(); it != stack.rend() && !holder; ++it)
            if (dynamic_cast<const CObjElement*>(*it) || dynamic_cast<const CObjGraph*>(*it))
                holder = *it;
        const fw::CObject* inner = stack.empty() || stack.back() == holder ? nullptr : stack.back();
        entries.push_back({offset, kind, size, holder, inner});
    }
    void ObjectBegin(size_t, const fw::CObject& object) override { stack.push_back(&object); }
    void ObjectEnd(size_t offset, const fw::CObject&) override {
        stack.pop_back();
        lastObjectEnd = offset;
    }
    std::vector<Entry> entries;
    std::vector<const fw::CObject*> stack;
    size_t lastObjectEnd = 0;
};

std::vector<uint8_t> StoredBytesOf(fw::CObject& record) {
    fw::CArchive ar = fw::CArchive::ForStoring();
    record.Serialize(ar);
    return ar.Bytes();
}

// The settings records, each with the names of its integers in their
// stored order.
struct SettingsRecord {
    const char* name;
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

std::string Shown(double value) {
    std::ostringstream out;
    out.precision(6);
    out << value;
    return out.str();
}

double RealAt(const std::vector<uint8_t>& bytes, size_t offset) {
    double value = 0.0;
    std::memcpy(&value, bytes.data() + offset, sizeof value);
    return value;
}

} // namespace

std::vector<StoredNumber> MapStream(const std::vector<uint8_t>& contents) {
    CTovarineDocData doc;
    ReadRecorder recorder;
    {
        fw::CArchive ar = fw::CArchive::ForLoading(contents);
        ar.SetReadObserver(&recorder);
        UseReferenceDatabases();
        doc.Serialize(ar);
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
    auto integerName = [](Span& span) {
        const size_t n = span.integers++;
        return std::string(span.record->name) + ": " +
               (n < span.record->integers.size() ? span.record->integers[n]
                                                 : ("word " + std::to_string(n)).c_str());
    };

    // Each real counted within the innermost record that holds it.
    std::map<const fw::CObject*, int> ordinals;
    std::map<std::string, int> documentReals;
    std::vector<StoredNumber> numbers;
    for (const ReadRecorder::Entry& entry : recorder.entries) {
        Span* span = spanOf(entry.offset);
        if (entry.kind == Kind::real64) {
            std::string holder, kind;
            if (const auto* element = dynamic_cast<const CObjElement*>(entry.holder)) {
                holder = "element " + element->GetName();
                kind = KindName(element->GetKind());
            } else if (const auto* graph = dynamic_cast<const CObjGraph*>(entry.holder)) {
                holder = "graph " + graph->m_strName;
                kind = "graph";
            } else {
                holder = kind = span                                     ? span->record->name
                                : entry.offset >= recorder.lastObjectEnd ? "gap line"
                                                                         : "document";
            }
            if (entry.inner) {
                const std::string inner = entry.inner->GetRuntimeClass()->m_lpszClassName;
                holder += " " + inner;
                kind += " " + inner;
            }
            const fw::CObject* record = entry.inner ? entry.inner : entry.holder;
            const int ordinal = record ? ++ordinals[record] : ++documentReals[kind];
            const std::string real = ", real " + std::to_string(ordinal);
            numbers.push_back(
                {entry.offset, entry.kind, kind + real,
                 holder + real + ", stored " + Shown(RealAt(contents, entry.offset))});
            continue;
        }
        if (!span)
            continue;
        if (entry.kind == Kind::integer16 || entry.kind == Kind::integer32) {
            const std::string name = integerName(*span);
            numbers.push_back({entry.offset, entry.kind, name, name});
        } else if (entry.kind == Kind::bytes && entry.size % 4 == 0) {
            // A rectangle read whole: its 32-bit words.
            for (size_t at = 0; at < entry.size; at += 4) {
                const std::string name = integerName(*span);
                numbers.push_back({entry.offset + at, Kind::integer32, name, name});
            }
        }
    }
    std::sort(numbers.begin(), numbers.end(),
              [](const StoredNumber& a, const StoredNumber& b) { return a.offset < b.offset; });
    return numbers;
}

// ---- the variants ----

std::vector<Variant> RealVariants(bool all) {
    auto none = [](int) -> int64_t { return 0; };
    const Variant huge{"1e308", [](double) { return 1e308; }, none};
    const Variant minusOne{"-1", [](double) { return -1.0; }, none};
    const Variant zero{"0", [](double) { return 0.0; }, none};
    const Variant tiny{"1e-300", [](double) { return 1e-300; }, none};
    const Variant nan{"NaN", [](double) { return std::numeric_limits<double>::quiet_NaN(); }, none};
    const Variant inf{"inf", [](double) { return std::numeric_limits<double>::infinity(); }, none};
    const Variant times{"x1000", [](double stored) { return stored * 1000.0; }, none};
    if (!all)
        return {huge, minusOne, nan};
    return {huge, minusOne, zero, tiny, nan, inf, times};
}

std::vector<Variant> IntegerVariants() {
    auto none = [](double) { return 0.0; };
    return {{"-1", none, [](int) -> int64_t { return -1; }},
            {"0", none, [](int) -> int64_t { return 0; }},
            {"huge", none, [](int width) -> int64_t { return width == 2 ? 0xFFFF : INT32_MAX; }}};
}

std::vector<uint8_t> Patched(const std::vector<uint8_t>& contents, const StoredNumber& number,
                             const Variant& variant) {
    std::vector<uint8_t> bytes = contents;
    uint8_t* at = bytes.data() + number.offset;
    switch (number.kind) {
    case Kind::real64: {
        const double value = variant.real(RealAt(contents, number.offset));
        std::memcpy(at, &value, sizeof value);
        break;
    }
    case Kind::integer16: {
        const auto value = static_cast<uint16_t>(variant.integer(2));
        std::memcpy(at, &value, sizeof value);
        break;
    }
    default: {
        const auto value = static_cast<uint32_t>(variant.integer(4));
        std::memcpy(at, &value, sizeof value);
        break;
    }
    }
    return bytes;
}

// ---- the verdict ----

namespace {

// Every text the opened project shows: its drawings' and every report's.
std::vector<std::string> TextsShown(CTovarineDocData& doc) {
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
    for (const std::string& text : TextsShown(doc))
        if (IsAbsurdText(text)) {
            *absurd = text;
            return true;
        }
    return false;
}

bool IsSound(double current) {
    return std::isfinite(current) && current > 0.0;
}

// Every calculation point's fault currents at its element's voltage: each
// finite, and the one its label shows above 0, but at a point the
// calculation named as fed by nothing. A fault is described in bad.
bool CurrentsSound(CTovarineDocData& doc, const std::vector<std::string>& unfed, std::string* bad) {
    CObjElementList all;
    doc.CollectElements(all);
    for (CObjElement* e : all) {
        if (e->IsCalcPoint() != 1)
            continue;
        const std::string name = e->GetName();
        const bool named = std::find(unfed.begin(), unfed.end(), name) != unfed.end();
        auto judge = [&](const char* what, double current, bool shown) {
            const bool sound = shown ? (IsSound(current) || (named && current == 0.0))
                                     : std::isfinite(current) && current >= 0.0;
            if (!sound)
                *bad = name + ": " + what + " = " + Shown(current) + " A" +
                       (named ? " (named as fed by nothing)" : "");
            return sound;
        };
        const bool transformer = e->GetKind() == kKindTrans3 || e->GetKind() == kKindTrans1;
        const double v = e->GetVoltage(transformer ? 1 : 0);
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
    CObjElementList all;
    doc.CollectElements(all);
    for (CObjElement* e : all)
        if (e->GetErrorMark() != 0 || e->GetCheckFlag() != 0)
            return true;
    return false;
}

Verdict Refusal(const std::string& message, const ProjectNames& names) {
    if (!NamesTheHolder(message, names))
        return {Outcome::RefusedNamingNothing, message};
    if (!NamesAField(message))
        return {Outcome::RefusedWithoutTheField, message};
    return {Outcome::RefusedNamingTheField, message};
}

} // namespace

Verdict Judge(const std::vector<uint8_t>& contents, const ProjectNames& names) {
    CTovarineDocData doc;
    try {
        std::string refusal;
        if (!LoadDocumentFuzzInput(contents.data(), contents.size(), doc, &refusal))
            return Refusal(refusal, names);
        std::string absurd;
        if (FindAbsurd(doc, &absurd))
            return {Outcome::OpenedWithAnAbsurdNumber, absurd};
        doc.DoModeDrawing();
        const CTovarineDocData::CModeResult check = doc.DoModeCheck();
        if (!check.bPassed) {
            const std::string message = CTovarineDocData::GetCheckMessage(check);
            if (NamesTheHolder(message, names))
                return {Outcome::OpenedCheckRefusedNaming, message};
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
        if (!CurrentsSound(doc, calculation.listFailed, &bad))
            return {Outcome::CalculatedWithABadCurrent, bad};
        if (FindAbsurd(doc, &absurd))
            return {Outcome::CalculatedWithAnAbsurdNumber, absurd};
        return {Outcome::OpenedCalculatedSound, ""};
    } catch (const std::exception& e) {
        return {Outcome::AnotherError, e.what()};
    }
}

} // namespace sweep
