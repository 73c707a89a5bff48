// The sweep over every stored number of the projects the program writes:
// both samples, the small sample checked, calculated and saved, and a
// project of every element kind, connected and calculated. Every 8-byte
// real number of each "Contents" stream is written over in turn with
// 1e308, -1 and NaN (all seven values of the sweep, 1e308, -1, 0, 1e-300,
// NaN, infinity and the stored value times 1000, when the environment
// variable TV_SWEEP_VARIANTS is "all", as scripts/sweep.sh runs it), and
// every integer with -1 and the largest value of its width (the settings
// records' also with 0; all of them also with 0 and the smallest value when
// all values are asked for); each patched stream is judged as
// DocumentSweep.h says, the element that holds the number opened in its own
// dialog and OK'd (every element once, in each project as it is). Each
// case takes one project and one slice of its numbers (every n-th, so that
// the slices take alike), so that ctest and scripts/sweep.sh run them side
// by side. A case prints its counts of every outcome and a few examples of
// every outcome outside the two good ways, and fails when there is one.
//
// The calculated sample and the project of every kind are made at the
// start of each case through the document's own code (the sample loaded,
// checked, calculated and stored; EveryKindProject.h), not kept as files.

#include "tests/fuzz/DocumentSweep.h"
#include "tests/fuzz/DocumentFuzzInput.h"
#include "tests/fuzz/ElementDialogs.h"
#include "tests/fuzz/EveryKindProject.h"
#include "tests/fuzz/FuzzStart.h"

#include "app/records/ElementKinds.h"
#include "app/shell/model/CObjElement.h"
#include "app/shell/model/CObjElementList.h"
#include "app/shell/model/CTovarineDocData.h"
#include "app/shell/model/ElementKindTable.h"
#include "framework/Archive.h"
#include "framework/CompoundFile.h"
#include "framework/Resources.h"
#include "tests/common/MessageCapture.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <limits>
#include <map>
#include <ostream>
#include <set>
#include <string>
#include <vector>

// The process starts as the project fuzz target starts: an offscreen GUI
// application (the labels measure their texts), the "C" locale and the
// main program's strings; but the application is one of widgets, for the
// elements' dialogs, whose seams press their OK.
void StartFuzzTarget(int* argc, char*** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    // Never destroyed, as the target's own application.
    static QApplication* app = new QApplication(*argc, *argv);
    (void)app;
    StartDocumentFuzzTarget(argc, argv);
    sweep::UseDialogsThatPressOk();
}

namespace {

using sweep::Outcome;

// ---- the harness's own rules ----

// The texts that show a number the program would not write, and texts that
// do not.
TEST(SweepRules, AnAbsurdTextIsANonFiniteOrOverlongNumber) {
    const struct {
        const char* text;
        bool absurd;
    } rows[] = {
        {"inf", true},
        {"nan", true},
        {"-nan", true},
        {"1.#INF", true},
        {"I\"k3direct=infkA", true},
        {"inf=inf+j2.957", true},
        {"2.957=1.0+jnan", true},
        {"NaN%r", true},
        {"1234567890.12345", true},   // 16 characters
        {"-123456789012345", true},   // 16 with its sign
        {"1.0000000000e+308", true},  // 17
        {"123456789012345Hz", false}, // 15 digits
        {"I\"k3direct=5.7309kA", false},
        {"2.957=3.5e-299+j2.957", false},
        {"CB1 KVC-250S 250A", false},
        {"Pump station 3", false},
        {"2024-03-04", false},
        {"Maintenance", false},
        {"", false},
    };
    for (const auto& row : rows)
        EXPECT_EQ(sweep::IsAbsurdText(row.text), row.absurd) << row.text;
}

// A refusal names what holds the value (an element or graph of the project
// by its whole name, or a record of the document) and a quoted field.
TEST(SweepRules, ARefusalNamesTheHolderAndTheField) {
    const sweep::ProjectNames names{{"T1", "W1", "CB12"}, {"Cascade1"}};
    const struct {
        const char* message;
        bool holder, field;
    } rows[] = {
        {"The file is damaged: the element T1 holds \"%-impedance(%)\" = 1e+308, outside 0.01 "
         "to 100.",
         true, true},
        {"The file is damaged: the element W1 holds a number that is not finite.", true, false},
        {"The file is damaged: the element CB1 holds \"Rated current(A)\" = -1.", false, true},
        {"The file is damaged: the skeleton's setting \"Reference capacity(kVA)\" is -1.", true,
         true},
        {"The graph Cascade1 holds \"Current to(A)\" = nan.", true, true},
        {"The file is damaged: a label's place on a graph holds a number that is not finite.",
         false, false},
        {"The file is damaged: the element W1 holds \"label's place on a graph\" as a number "
         "that is not finite.",
         true, true},
        {"12 bytes left over", false, false},
        {"The element W1 holds \"\" or \"x\".", true, false},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(sweep::NamesTheHolder(row.message, names), row.holder) << row.message;
        EXPECT_EQ(sweep::NamesAField(row.message), row.field) << row.message;
    }
}

// ---- the projects ----

enum class Project { Small, Groups, SmallCalculated, EveryKind };

const char* ProjectName(Project project) {
    switch (project) {
    case Project::Small:
        return "small-installation.tv2";
    case Project::Groups:
        return "groups-and-settings.tv2";
    case Project::SmallCalculated:
        return "small-installation.tv2 calculated";
    case Project::EveryKind:
        return "every kind, connected";
    }
    return "?";
}

std::vector<uint8_t> SampleContents(const char* name) {
    const fw::CCompoundFile file =
        fw::CCompoundFile::Load(std::string(TV_SOURCE_DIR) + "/examples/" + name);
    const std::vector<uint8_t>* contents = file.FindStream("Contents");
    if (!contents)
        throw std::runtime_error(std::string(name) + " holds no Contents stream");
    return *contents;
}

std::vector<uint8_t> Stored(CTovarineDocData& doc) {
    fw::CArchive ar = fw::CArchive::ForStoring();
    doc.Serialize(ar);
    return ar.Bytes();
}

std::vector<uint8_t> ContentsOf(Project project) {
    UseReferenceDatabases();
    switch (project) {
    case Project::Small:
        return SampleContents("small-installation.tv2");
    case Project::Groups:
        return SampleContents("groups-and-settings.tv2");
    case Project::SmallCalculated: {
        const std::vector<uint8_t> sample = SampleContents("small-installation.tv2");
        CTovarineDocData doc;
        std::string refusal;
        if (!LoadDocumentFuzzInput(sample.data(), sample.size(), doc, &refusal))
            throw std::runtime_error("the small sample is refused: " + refusal);
        if (!doc.DoModeCheck().bPassed || !doc.DoModeCalculation().bPassed)
            throw std::runtime_error("the small sample does not check and calculate");
        return Stored(doc);
    }
    case Project::EveryKind: {
        CTovarineDocData doc;
        everykind::MakeConnectedEveryKind(doc);
        return Stored(doc);
    }
    }
    return {};
}

// The project of every kind holds every kind, each connected: stored and
// loaded again, it goes from Drawing through Check skeleton and
// Calculation, and the calculation feeds every calculation point.
TEST(SweptProjects, TheProjectOfEveryKindChecksAndCalculatesFeedingEveryPoint) {
    tvtest::MessageCapture messages;
    const std::vector<uint8_t> contents = ContentsOf(Project::EveryKind);
    CTovarineDocData doc;
    std::string refusal;
    ASSERT_TRUE(LoadDocumentFuzzInput(contents.data(), contents.size(), doc, &refusal)) << refusal;
    EXPECT_EQ(doc.m_nMode, 4);
    CObjElementList all;
    doc.CollectElements(all);
    std::set<int32_t> kinds;
    size_t points = 0;
    for (CObjElement* e : all) {
        kinds.insert(e->GetKind());
        points += e->IsCalcPoint() == 1 ? 1 : 0;
    }
    std::set<int32_t> every = {kKindText};
    for (int32_t kind = kKindHVCB; kind <= kKindTrans1; ++kind)
        every.insert(kind);
    EXPECT_EQ(kinds, every);
    EXPECT_GE(points, 12u);
    EXPECT_EQ(doc.m_listGraphs.GetCount(), 6u);
    doc.DoModeDrawing();
    const CTovarineDocData::CModeResult check = doc.DoModeCheck();
    ASSERT_TRUE(check.bPassed) << CTovarineDocData::GetCheckMessage(check);
    const CTovarineDocData::CModeResult calculation = doc.DoModeCalculation();
    ASSERT_TRUE(calculation.bPassed) << CTovarineDocData::GetCalculationMessage(calculation);
    EXPECT_TRUE(calculation.listFailed.empty());
    EXPECT_EQ(messages.Count(), 0u);
    // And the sweep's judge finds it sound, every element's dialog taking
    // it as it is.
    const sweep::Verdict verdict =
        sweep::Judge(contents, sweep::NamesOf(doc), {sweep::OkTheDialogOf, true, ""});
    EXPECT_EQ(verdict.outcome, Outcome::OpenedCalculatedSound) << verdict.detail;
}

// ---- the harness's own rules on a project ----

// The first curve of the list (0 upper, 1 lower, 2 typical) of any device
// of the project that has points, and the element that holds it.
COneCurve* FirstCurve(CTovarineDocData& doc, int list, std::string* element) {
    CObjElementList all;
    doc.CollectElements(all);
    for (CObjElement* e : all) {
        COneCurve* found = nullptr;
        ElementKindTable::VisitVoid(e->GetKind(), e->GetElement(),
                                    KindSet{kKindHVCB, kKindLVCB, kKindThermal}, [&](auto& model) {
                                        if constexpr (requires { model.m_listAdjust; })
                                            for (const auto& adjust : model.m_listAdjust) {
                                                COneCurveList* lists[] = {
                                                    &adjust->m_listUpperCurve,
                                                    &adjust->m_listLowerCurve,
                                                    &adjust->m_listTypicalCurve};
                                                for (const auto& curve : *lists[list])
                                                    if (!found && curve->m_listPoint.GetCount() > 1)
                                                        found = curve.get();
                                            }
                                    });
        if (found) {
            *element = e->GetName();
            return found;
        }
    }
    return nullptr;
}

// A curve of a device with a point (current or time) not finite or not
// above 0, or an instantaneous value not finite or below 0, is caught and
// named by its element and device; the project as it opens, and one with
// other values that are sound (an instantaneous value of 0 is a curve
// without one), are not.
TEST(SweepRules, ACurveWithAPointNotFiniteOrNotAbove0IsCaught) {
    const std::vector<uint8_t> contents = ContentsOf(Project::EveryKind);
    enum Part { Current, Time, Instantaneous };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const struct {
        int list;
        Part part;
        double value;
        bool caught;
    } rows[] = {
        {0, Current, nan, true},        {1, Time, 0.0, true},
        {2, Current, -1.0, true},       {0, Time, inf, true},
        {1, Instantaneous, nan, true},  {2, Instantaneous, -1.0, true},
        {0, Current, 1e-3, false},      {1, Time, 1e5, false},
        {2, Instantaneous, 0.0, false}, {0, Instantaneous, 1e6, false},
    };
    {
        CTovarineDocData doc;
        ASSERT_TRUE(LoadDocumentFuzzInput(contents.data(), contents.size(), doc, nullptr));
        std::string bad;
        EXPECT_TRUE(sweep::CurvesSound(doc, &bad)) << bad;
    }
    for (const auto& row : rows) {
        CTovarineDocData doc;
        ASSERT_TRUE(LoadDocumentFuzzInput(contents.data(), contents.size(), doc, nullptr));
        std::string element;
        COneCurve* curve = FirstCurve(doc, row.list, &element);
        ASSERT_NE(curve, nullptr) << "no curve in list " << row.list;
        CdPoint* point = curve->m_listPoint.GetAt(1);
        (row.part == Current ? point->m_dX
         : row.part == Time  ? point->m_dY
                             : curve->m_dInstValue) = row.value;
        std::string bad;
        EXPECT_EQ(sweep::CurvesSound(doc, &bad), !row.caught)
            << "list " << row.list << ", part " << row.part << ", " << row.value;
        if (row.caught) {
            EXPECT_NE(bad.find(element + " device "), std::string::npos) << bad;
            EXPECT_NE(bad.find(sweep::kCurveKindNames[row.list]), std::string::npos) << bad;
        }
    }
}

// The user's typing into a dialog before OK, as SetBeforeOk does it.
void TypeInto(QWidget& dialog, unsigned id, const char* text) {
    QLineEdit* edit = fw::FindControlAs<QLineEdit>(&dialog, id);
    if (!edit)
        return;
    edit->setText(QString::fromUtf8(text));
    emit edit->textEdited(edit->text());
}

// Every element of the project of every kind opens its own dialog, whose
// OK takes it unchanged; a dialog that gives back another value (the user
// typed one) or that does not close on OK (the user typed what its field
// does not take) is caught, with the field and the message, and Judge
// says so of the element.
TEST(SweepRules, AnElementItsDialogChangesOrRefusesIsCaught) {
    tvtest::MessageCapture messages;
    const std::vector<uint8_t> contents = ContentsOf(Project::EveryKind);
    CTovarineDocData doc;
    ASSERT_TRUE(LoadDocumentFuzzInput(contents.data(), contents.size(), doc, nullptr));
    CObjElementList all;
    doc.CollectElements(all);
    std::vector<std::string> dialogs;
    sweep::SetBeforeOk(
        [&dialogs](QWidget& dialog) { dialogs.push_back(dialog.windowTitle().toStdString()); });
    std::string load;
    for (CObjElement* e : all) {
        const sweep::DialogResult taken = sweep::OkTheDialogOf(doc, *e);
        EXPECT_EQ(taken.what, sweep::DialogResult::Taken) << e->GetName() << ": " << taken.detail;
        if (e->GetKind() == kKindLoad)
            load = e->GetName();
    }
    EXPECT_EQ(dialogs.size(), all.GetCount());
    ASSERT_FALSE(load.empty());

    const struct {
        const char* typed;
        sweep::DialogResult::What what;
        const char* detail;
    } rows[] = {
        // The starting current: the load's third real after its load
        // current and power factor, and open in every mode.
        {"7", sweep::DialogResult::Changed, "\"load, real 3\" as 7"},
        {"abc", sweep::DialogResult::Refused, "Starting current(xIL)"},
        {"-5", sweep::DialogResult::Refused, "Starting current(xIL)"},
    };
    const sweep::ProjectNames names = sweep::NamesOf(doc);
    for (const auto& row : rows) {
        sweep::SetBeforeOk([&row](QWidget& dialog) { TypeInto(dialog, 1108, row.typed); });
        CObjElement* element = nullptr;
        for (CObjElement* e : all)
            if (e->GetName() == load)
                element = e;
        const sweep::DialogResult result = sweep::OkTheDialogOf(doc, *element);
        EXPECT_EQ(result.what, row.what) << row.typed << ": " << result.detail;
        EXPECT_NE(result.detail.find(row.detail), std::string::npos) << result.detail;
        const sweep::Verdict verdict =
            sweep::Judge(contents, names, {sweep::OkTheDialogOf, false, load});
        EXPECT_EQ(verdict.outcome, row.what == sweep::DialogResult::Changed
                                       ? Outcome::DialogChangesIt
                                       : Outcome::DialogRefusesOk)
            << verdict.detail;
        EXPECT_EQ(verdict.detail.rfind(load + ": ", 0), 0u) << verdict.detail;
    }
    sweep::SetBeforeOk(nullptr);
}

// A transformer placed where no supply is above it is written with a
// primary voltage of 0: its dialog asks for the voltage (OK does not close
// it, the focus on that field), and Judge takes that as it takes the file.
// Any other refusal of its dialog is still caught.
TEST(SweepRules, ATransformerBeforeItsSupplyIsAskedForItsPrimary) {
    tvtest::MessageCapture messages;
    const std::vector<uint8_t> every = ContentsOf(Project::EveryKind);
    for (const int32_t kind : {kKindTrans3, kKindTrans1}) {
        SCOPED_TRACE(kind);
        CTovarineDocData made;
        ASSERT_TRUE(LoadDocumentFuzzInput(every.data(), every.size(), made, nullptr));
        made.DoModeDrawing();
        // Below the project's lowest row, apart from everything.
        CObjElement* placed = everykind::Place(made, kind, 2, 60);
        ASSERT_EQ(placed->GetVoltage(0), 0);
        const std::string name = placed->GetName();
        const std::vector<uint8_t> contents = Stored(made);

        CTovarineDocData doc;
        ASSERT_TRUE(LoadDocumentFuzzInput(contents.data(), contents.size(), doc, nullptr));
        CObjElementList all;
        doc.CollectElements(all);
        CObjElement* transformer = nullptr;
        for (CObjElement* e : all)
            if (e->GetName() == name)
                transformer = e;
        ASSERT_NE(transformer, nullptr);
        const sweep::DialogResult asked = sweep::OkTheDialogOf(doc, *transformer);
        EXPECT_EQ(asked.what, sweep::DialogResult::Refused);
        EXPECT_EQ(asked.detail, sweep::kAsksForThePrimary);
        const sweep::ProjectNames names = sweep::NamesOf(doc);
        const sweep::Verdict taken =
            sweep::Judge(contents, names, {sweep::OkTheDialogOf, false, name});
        EXPECT_TRUE(sweep::IsGood(taken.outcome))
            << sweep::OutcomeName(taken.outcome) << ": " << taken.detail;

        // The same refusal of a transformer that holds a primary voltage
        // (the user typed 0 over it) is still caught.
        std::string supplied;
        for (CObjElement* e : all)
            if (e->GetKind() == kind && e->GetVoltage(0) > 0)
                supplied = e->GetName();
        ASSERT_FALSE(supplied.empty());
        sweep::SetBeforeOk([](QWidget& dialog) {
            QComboBox* box = fw::FindControlAs<QComboBox>(&dialog, 1103);
            if (!box || !box->lineEdit())
                return;
            box->lineEdit()->setText("0");
            emit box->lineEdit()->textEdited("0");
        });
        const sweep::Verdict refused =
            sweep::Judge(contents, names, {sweep::OkTheDialogOf, false, supplied});
        sweep::SetBeforeOk(nullptr);
        EXPECT_EQ(refused.outcome, Outcome::DialogRefusesOk) << refused.detail;
        EXPECT_NE(refused.detail.find(sweep::kAsksForThePrimary), std::string::npos)
            << refused.detail;
    }
}

// ---- the sweep ----

struct SweepCase {
    Project project;
    int slice; // from 0
    int slices;
};

// Each project's numbers in slices that take about two minutes of
// processor time each under the sanitizers (the project of every kind costs
// about three times as much a file as the samples), side by side.
std::vector<SweepCase> Cases() {
    const std::pair<Project, int> slices[] = {{Project::Small, 4},
                                              {Project::Groups, 4},
                                              {Project::SmallCalculated, 4},
                                              {Project::EveryKind, 14}};
    std::vector<SweepCase> cases;
    for (const auto& [project, n] : slices)
        for (int k = 0; k < n; ++k)
            cases.push_back({project, k, n});
    return cases;
}

void PrintTo(const SweepCase& c, std::ostream* out) {
    *out << ProjectName(c.project) << ", slice " << c.slice + 1 << " of " << c.slices;
}

std::string CaseName(const testing::TestParamInfo<SweepCase>& info) {
    static const char* const names[] = {"Small", "Groups", "SmallCalculated", "EveryKind"};
    return std::string(names[static_cast<int>(info.param.project)]) + "_" +
           std::to_string(info.param.slice + 1) + "of" + std::to_string(info.param.slices);
}

bool AllVariants() {
    const char* all = std::getenv("TV_SWEEP_VARIANTS");
    return all && std::strcmp(all, "all") == 0;
}

// The files of one outcome outside the good ways that come from one field:
// how many, and the first, for the report.
struct FieldFailures {
    size_t files = 0;
    std::string variant, where, detail;
};

// The files of one outcome that came to one kind of message or text (its
// shape), by the fields they came from.
struct ShapeFailures {
    size_t files = 0;
    std::map<std::string, FieldFailures> fields;
};

// A message or text with the project's names put as <name> and every number
// as #, so that the files that came to the same fault fall together.
std::string Shape(const std::string& text, const sweep::ProjectNames& names) {
    std::string shape;
    for (size_t i = 0; i < text.size();) {
        const char c = text[i];
        const bool startsNumber =
            (c >= '0' && c <= '9') || ((c == '-' || c == '.') && i + 1 < text.size() &&
                                       text[i + 1] >= '0' && text[i + 1] <= '9');
        const bool apart = i == 0 || !std::isalnum(static_cast<unsigned char>(text[i - 1]));
        if (startsNumber && apart) {
            ++i;
            while (i < text.size() && (std::isdigit(static_cast<unsigned char>(text[i])) ||
                                       text[i] == '.' || text[i] == 'e' || text[i] == 'E' ||
                                       ((text[i] == '-' || text[i] == '+') &&
                                        (text[i - 1] == 'e' || text[i - 1] == 'E'))))
                ++i;
            shape += '#';
            continue;
        }
        bool named = false;
        if (apart)
            for (const std::vector<std::string>* list : {&names.elements, &names.graphs})
                for (const std::string& name : *list)
                    if (!named && text.compare(i, name.size(), name) == 0 &&
                        (i + name.size() >= text.size() ||
                         !std::isalnum(static_cast<unsigned char>(text[i + name.size()])))) {
                        shape += "<name>";
                        i += name.size();
                        named = true;
                    }
        if (!named)
            shape += text[i++];
    }
    for (char& ch : shape)
        if (ch == '\r' || ch == '\n')
            ch = ' ';
    return shape.size() > 150 ? shape.substr(0, 147) + "..." : shape;
}

// A text cut to a line of the report.
std::string Cut(const std::string& text) {
    std::string line = text.size() > 120 ? text.substr(0, 117) + "..." : text;
    for (char& c : line)
        if (c == '\r' || c == '\n')
            c = ' ';
    return line;
}

class DocumentSweep : public testing::TestWithParam<SweepCase> {};

TEST_P(DocumentSweep, EveryStoredNumberIsRefusedNamingItsFieldOrOpensSound) {
    const SweepCase& c = GetParam();
    tvtest::MessageCapture messages;
    const auto started = std::chrono::steady_clock::now();
    const std::clock_t clockStarted = std::clock();
    const std::vector<uint8_t> contents = ContentsOf(c.project);
    CTovarineDocData original;
    ASSERT_TRUE(LoadDocumentFuzzInput(contents.data(), contents.size(), original, nullptr));
    const sweep::ProjectNames names = sweep::NamesOf(original);
    // The project as it is must come out sound: otherwise no outcome below
    // says anything of the numbers.
    // Every element's dialog takes it as it is.
    const sweep::Verdict unchanged =
        sweep::Judge(contents, names, {sweep::OkTheDialogOf, true, ""});
    ASSERT_EQ(unchanged.outcome, Outcome::OpenedCalculatedSound)
        << sweep::OutcomeName(unchanged.outcome) << ": " << unchanged.detail;

    const std::vector<sweep::StoredNumber> numbers = sweep::MapStream(contents);
    size_t settingsIntegers = 0;
    size_t integerCount = 0;
    for (const sweep::StoredNumber& n : numbers) {
        settingsIntegers += sweep::IsSettingsInteger(n) ? 1 : 0;
        integerCount += n.kind != fw::CArchiveReadObserver::real64 ? 1 : 0;
    }
    // The skeleton's 20 integers, the report's 8 and the impedance map's 9.
    ASSERT_EQ(settingsIntegers, 37u) << "the settings records were not found in the stream";

    const std::vector<sweep::Variant> reals = sweep::RealVariants(AllVariants());
    const std::vector<sweep::Variant> integers = sweep::IntegerVariants(AllVariants(), false);
    const std::vector<sweep::Variant> settings = sweep::IntegerVariants(AllVariants(), true);
    // With TV_SWEEP_TRACE set, each file is named before it is judged: a
    // file that stops the process (a sanitizer's finding) is the last one.
    const bool trace = std::getenv("TV_SWEEP_TRACE") != nullptr;
    std::array<size_t, sweep::kOutcomes> counts{};
    std::map<Outcome, std::map<std::string, ShapeFailures>> failures;
    size_t swept = 0;
    size_t files = 0;
    for (size_t i = static_cast<size_t>(c.slice); i < numbers.size();
         i += static_cast<size_t>(c.slices)) {
        const sweep::StoredNumber& number = numbers[i];
        ++swept;
        const bool real = number.kind == fw::CArchiveReadObserver::real64;
        for (const sweep::Variant& variant : real                               ? reals
                                             : sweep::IsSettingsInteger(number) ? settings
                                                                                : integers) {
            if (trace)
                std::fprintf(stderr, "sweep: %s at byte %zu, %s\n", variant.name, number.offset,
                             number.context.c_str());
            const sweep::Verdict verdict =
                sweep::Judge(sweep::Patched(contents, number, variant), names,
                             {sweep::OkTheDialogOf, false, number.element});
            ++files;
            ++counts[static_cast<size_t>(verdict.outcome)];
            if (sweep::IsGood(verdict.outcome))
                continue;
            ShapeFailures& shape = failures[verdict.outcome][Shape(verdict.detail, names)];
            ++shape.files;
            FieldFailures& field = shape.fields[number.field];
            if (field.files++ == 0) {
                field.variant = variant.name;
                field.where = "byte " + std::to_string(number.offset) + ", " + number.context;
                field.detail = verdict.detail;
            }
        }
        messages.Clear();
    }

    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    // The processor time as well: on a busy machine it says what a slice
    // costs better than the time it took.
    const double processor = static_cast<double>(std::clock() - clockStarted) / CLOCKS_PER_SEC;
    std::printf("%s, slice %d of %d: %zu numbers (of %zu, %zu of them integers), %zu files, "
                "%.0f s (%.0f s of processor time)\n",
                ProjectName(c.project), c.slice + 1, c.slices, swept, numbers.size(), integerCount,
                files, seconds, processor);
    for (int k = 0; k < sweep::kOutcomes; ++k)
        if (counts[static_cast<size_t>(k)])
            std::printf("  sweep count: %s: %zu\n", sweep::OutcomeName(static_cast<Outcome>(k)),
                        counts[static_cast<size_t>(k)]);
    // Each outcome outside the good ways by the kinds of message or text it
    // came to, most files first, and each of those by the fields it came
    // from, with the first file of each.
    size_t bad = 0;
    auto byFiles = [](const auto& a, const auto& b) { return a.second.files > b.second.files; };
    for (const auto& [outcome, shapes] : failures) {
        bad += counts[static_cast<size_t>(outcome)];
        std::printf("  %s:\n", sweep::OutcomeName(outcome));
        std::vector<std::pair<std::string, ShapeFailures>> sorted(shapes.begin(), shapes.end());
        std::stable_sort(sorted.begin(), sorted.end(), byFiles);
        for (const auto& [shape, found] : sorted) {
            std::printf("    \"%s\": %zu files, from %zu fields\n", shape.c_str(), found.files,
                        found.fields.size());
            std::vector<std::pair<std::string, FieldFailures>> fields(found.fields.begin(),
                                                                      found.fields.end());
            std::stable_sort(fields.begin(), fields.end(), byFiles);
            const size_t shown = std::min<size_t>(fields.size(), 6);
            for (size_t k = 0; k < shown; ++k) {
                const auto& [field, f] = fields[k];
                std::printf("      %s (%zu files), e.g. %s at %s: %s\n", field.c_str(), f.files,
                            f.variant.c_str(), f.where.c_str(), Cut(f.detail).c_str());
            }
            if (shown < fields.size())
                std::printf("      and %zu more fields\n", fields.size() - shown);
        }
    }
    std::fflush(stdout);
    EXPECT_EQ(bad, 0u) << bad << " of " << files << " files ended outside the two good ways";
}

INSTANTIATE_TEST_SUITE_P(Projects, DocumentSweep, testing::ValuesIn(Cases()), CaseName);

} // namespace
