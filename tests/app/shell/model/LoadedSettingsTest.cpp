// The numbers a project file holds besides its elements: the document's
// counters, graph ranges, mode and sub-mode, the settings records and the
// standard of current and time. Each is written into the real samples'
// "Contents" stream, at its place in the file's layout. A value that would
// reach an impedance, a label or a new element's name as no dialog or
// command gives it makes the file damaged, named by the setting and the
// field; a view's state is brought back into range; what the program
// writes opens unchanged.

#include "app/protection/CGapLine.h"
#include "app/protection/CObjGraph.h"
#include "app/records/DocSettings.h"
#include "app/records/ElementKinds.h"
#include "app/shell/model/CTovarineDocData.h"
#include "breakerdata/recordsets/CVersion.h"
#include "framework/Archive.h"
#include "framework/CompoundFile.h"

#include "tests/app/shell/model/LoadedProject.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <limits>
#include <string>
#include <vector>

namespace {

const char* const kSamples[] = {"small-installation.tv2", "groups-and-settings.tv2"};

using tvtest::SampleContents;
const auto Store = tvtest::StoreProject;
const auto Load = [](CTovarineDocData& doc, const std::vector<uint8_t>& bytes) {
    return tvtest::LoadMessage(doc, bytes);
};

// Where the records of the document's own numbers start in a stream: after
// the version record the fifteen counters (4 bytes each), the four graph
// ranges (8 each), mode and sub-mode, the project's eight texts, then the
// skeleton (84 bytes), report (28) and impedance-map (32) settings; at the
// end the text-box, bus-duct and single-phase transformer counters, the
// standard of current and time (24) and the 2-byte count of embedded items.
struct Layout {
    size_t counters = 0;
    size_t ranges = 0;
    size_t mode = 0;
    size_t skeleton = 0;
    size_t report = 0;
    size_t impeMap = 0;
    size_t trailer = 0;
};

Layout LayoutOf(const std::vector<uint8_t>& contents) {
    Layout l;
    fw::CArchive ar = fw::CArchive::ForLoading(contents);
    CVersion version;
    version.Serialize(ar);
    l.counters = ar.Position();
    l.ranges = l.counters + 15 * 4;
    l.mode = l.ranges + 4 * 8;
    const size_t project = l.mode + 2 * 4;
    fw::CArchive texts = fw::CArchive::ForLoading(std::vector<uint8_t>(
        contents.begin() + static_cast<std::ptrdiff_t>(project), contents.end()));
    CInfoProject info;
    info.Serialize(texts);
    l.skeleton = project + texts.Position();
    l.report = l.skeleton + 84;
    l.impeMap = l.report + 28;
    l.trailer = contents.size() - 2 - 24 - 3 * 4;
    return l;
}

std::vector<uint8_t> Word(uint32_t v) {
    std::vector<uint8_t> bytes(sizeof v);
    std::memcpy(bytes.data(), &v, sizeof v);
    return bytes;
}

std::vector<uint8_t> Double(double v) {
    std::vector<uint8_t> bytes(sizeof v);
    std::memcpy(bytes.data(), &v, sizeof v);
    return bytes;
}

// One number of the file: its record, its offset there, the bytes written.
struct Patch {
    std::string what;
    size_t Layout::*record;
    size_t offset;
    std::vector<uint8_t> bytes;
};

std::vector<uint8_t> Patched(const std::vector<uint8_t>& contents, const Patch& p) {
    std::vector<uint8_t> bytes = contents;
    const size_t at = LayoutOf(contents).*p.record + p.offset;
    std::copy(p.bytes.begin(), p.bytes.end(), bytes.begin() + static_cast<std::ptrdiff_t>(at));
    return bytes;
}

// The places of the numbers, in their records.
constexpr size_t kFrequency = 52; // skeleton
constexpr size_t kCapacity = 56;  // skeleton
constexpr size_t kSubMode = 4;    // after the mode
constexpr size_t kMeasureTime = 12;
constexpr size_t kCurrentStd = 16;
constexpr size_t kMeasureCurrent = 24;
constexpr size_t kTimeStd = 28;

const double kNaN = std::numeric_limits<double>::quiet_NaN();
const double kInf = std::numeric_limits<double>::infinity();

class LoadedSettings : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override {
        m_contents = SampleContents(GetParam());
        ASSERT_FALSE(m_contents.empty());
        // The layout lands on what the sample holds: 1000 kVA at 50 Hz in
        // the small installation, 10 MVA in the other; the standard of a
        // new document, 100 A and 0.1 s.
        CTovarineDocData doc;
        ASSERT_EQ(Load(doc, m_contents), "");
        const Layout l = LayoutOf(m_contents);
        double capacity = 0.0;
        std::memcpy(&capacity, m_contents.data() + l.skeleton + kCapacity, sizeof capacity);
        ASSERT_EQ(capacity, doc.m_infoSkeleton.m_dCapacity);
        double standard = 0.0;
        std::memcpy(&standard, m_contents.data() + l.trailer + kCurrentStd, sizeof standard);
        ASSERT_EQ(standard, 100.0);
    }
    std::vector<uint8_t> m_contents;
};

// The message that refuses a capacity, as the skeleton setup dialog names
// its field and range.
std::string CapacityRefusal(const char* value) {
    return std::string(
               "The file is damaged: the skeleton setup holds \"Reference capacity(kVA)\"") +
           value;
}

TEST_P(LoadedSettings, AFrequencyOrReferenceCapacityNoDialogGivesIsRefusedNamingIt) {
    const std::string outside = ", outside 1 to 1e+09.";
    const std::string notFinite = " as a number that is not finite.";
    auto frequency = [](const char* value) {
        return std::string("The file is damaged: the skeleton setup holds \"Frequency\" = ") +
               value + " Hz, which is neither 50 Hz nor 60 Hz.";
    };
    const struct {
        Patch patch;
        std::string message;
    } cases[] = {
        {{"capacity NaN", &Layout::skeleton, kCapacity, Double(kNaN)},
         CapacityRefusal("") + notFinite},
        {{"capacity inf", &Layout::skeleton, kCapacity, Double(kInf)},
         CapacityRefusal("") + notFinite},
        {{"capacity 1e308", &Layout::skeleton, kCapacity, Double(1e308)},
         CapacityRefusal(" = 1e+308") + outside},
        {{"capacity -1", &Layout::skeleton, kCapacity, Double(-1.0)},
         CapacityRefusal(" = -1") + outside},
        {{"capacity 1e-300", &Layout::skeleton, kCapacity, Double(1e-300)},
         CapacityRefusal(" = 1e-300") + outside},
        {{"capacity 0", &Layout::skeleton, kCapacity, Double(0.0)},
         CapacityRefusal(" = 0") + outside},
        {{"capacity just below 1", &Layout::skeleton, kCapacity, Double(0.9999999)},
         CapacityRefusal(" = 0.9999999") + outside},
        {{"capacity just above 1e9", &Layout::skeleton, kCapacity, Double(1000000000.5)},
         CapacityRefusal(" = 1000000000.5") + outside},
        {{"frequency -1", &Layout::skeleton, kFrequency, Word(0xFFFFFFFFu)}, frequency("-1")},
        {{"frequency 0", &Layout::skeleton, kFrequency, Word(0)}, frequency("0")},
        {{"frequency 55", &Layout::skeleton, kFrequency, Word(55)}, frequency("55")},
        {{"frequency 400", &Layout::skeleton, kFrequency, Word(400)}, frequency("400")},
        {{"frequency 2000000000", &Layout::skeleton, kFrequency, Word(2000000000)},
         frequency("2000000000")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.patch.what);
        CTovarineDocData doc;
        EXPECT_EQ(Load(doc, Patched(m_contents, c.patch)), c.message);
    }
}

// What the program writes itself opens with its values as they were: a
// project at 60 Hz, a capacity with a fraction (which the dialog keeps),
// the ends of the dialog's range.
TEST_P(LoadedSettings, AFrequencyOf60HzAndACapacityWithAFractionOpenUnchanged) {
    CTovarineDocData sample;
    ASSERT_EQ(Load(sample, m_contents), "");
    const struct {
        Patch patch;
        int32_t frequency; // 0: the sample's
        double capacity;   // 0: the sample's
    } cases[] = {
        {{"the sample", &Layout::skeleton, kCapacity, {}}, 0, 0.0},
        {{"50 Hz", &Layout::skeleton, kFrequency, Word(50)}, 50, 0.0},
        {{"60 Hz", &Layout::skeleton, kFrequency, Word(60)}, 60, 0.0},
        {{"1000.5 kVA", &Layout::skeleton, kCapacity, Double(1000.5)}, 0, 1000.5},
        {{"1 kVA", &Layout::skeleton, kCapacity, Double(1.0)}, 0, 1.0},
        {{"1e9 kVA", &Layout::skeleton, kCapacity, Double(1e9)}, 0, 1e9},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.patch.what);
        const std::vector<uint8_t> bytes = Patched(m_contents, c.patch);
        CTovarineDocData doc;
        ASSERT_EQ(Load(doc, bytes), "");
        EXPECT_EQ(doc.m_infoSkeleton.m_nFrequency,
                  c.frequency != 0 ? c.frequency : sample.m_infoSkeleton.m_nFrequency);
        EXPECT_EQ(doc.m_infoSkeleton.m_dCapacity,
                  c.capacity != 0.0 ? c.capacity : sample.m_infoSkeleton.m_dCapacity);
        // Every value reads back as it was written.
        EXPECT_EQ(Store(doc), bytes);
    }
}

// A counter is the last number given to an element of its kind, and the
// next element is named by it ("CB3"): a word that reads as a negative
// count makes the file damaged, named by what it counts.
TEST_P(LoadedSettings, ACounterThatIsNoCountIsRefusedNamingWhatItCounts) {
    const char* counted[] = {"bus-bars",
                             "capacitors",
                             "generators",
                             "high-voltage circuit breakers",
                             "general loads",
                             "low-voltage circuit breakers",
                             "motors",
                             "motor effects",
                             "sources",
                             "thermal relays",
                             "contactors",
                             "three-phase transformers",
                             "wires",
                             "zero conductors",
                             "co-ordination graphs"};
    std::vector<std::pair<Patch, std::string>> cases;
    auto message = [](const std::string& what, const char* value) {
        return "The file is damaged: the project holds \"Counter of the " + what + "\" = " + value +
               ", outside 0 to 2147483647.";
    };
    for (size_t i = 0; i < 15; ++i)
        cases.push_back({{counted[i], &Layout::counters, 4 * i, Word(0xFFFFFFFFu)},
                         message(counted[i], "4294967295")});
    cases.push_back({{"wires at 2^31", &Layout::counters, 4 * 12, Word(0x80000000u)},
                     message("wires", "2147483648")});
    const char* after[] = {"text boxes", "bus-ducts", "single-phase transformers"};
    for (size_t i = 0; i < 3; ++i)
        cases.push_back({{after[i], &Layout::trailer, 4 * i, Word(0xFFFFFFFFu)},
                         message(after[i], "4294967295")});
    for (const auto& [patch, expected] : cases) {
        SCOPED_TRACE(patch.what);
        CTovarineDocData doc;
        EXPECT_EQ(Load(doc, Patched(m_contents, patch)), expected);
    }
}

// The largest count opens, and the next element takes the same number
// instead of running past the word.
TEST_P(LoadedSettings, TheLargestCountOpensAndTheNextElementDoesNotRunPastIt) {
    const int32_t largest = std::numeric_limits<int32_t>::max();
    const std::vector<uint8_t> bytes = Patched(
        m_contents, {"breakers", &Layout::counters, 4 * 5, Word(static_cast<uint32_t>(largest))});
    CTovarineDocData doc;
    ASSERT_EQ(Load(doc, bytes), "");
    EXPECT_EQ(doc.GetCounter(kKindLVCB), largest);
    EXPECT_EQ(doc.IncrementCounter(kKindLVCB), largest);
    EXPECT_EQ(doc.GetCounter(kKindLVCB), largest);
    CTovarineDocData again;
    EXPECT_EQ(Load(again, Store(doc)), "");
}

TEST_P(LoadedSettings, ASubModeNoSelectionGivesIsRefused) {
    for (uint32_t subMode : {3u, 0xFFFFFFFFu}) {
        SCOPED_TRACE(subMode);
        CTovarineDocData doc;
        EXPECT_EQ(
            Load(doc, Patched(m_contents, {"sub-mode", &Layout::mode, kSubMode, Word(subMode)})),
            "The file is damaged: the project holds \"Sub-mode\" = " + std::to_string(subMode) +
                ", outside 0 to 2.");
    }
    for (uint32_t subMode : {1u, 2u}) {
        CTovarineDocData doc;
        EXPECT_EQ(
            Load(doc, Patched(m_contents, {"sub-mode", &Layout::mode, kSubMode, Word(subMode)})),
            "");
        EXPECT_EQ(doc.m_nSubMode, static_cast<int32_t>(subMode));
    }
}

// A mode outside the ladder would leave every command disabled; each of its
// eight rungs opens.
TEST_P(LoadedSettings, AModeOutsideTheLadderIsRefusedNamingIt) {
    for (uint32_t mode : {0u, 9u, 0xFFFFFFFFu}) {
        SCOPED_TRACE(mode);
        CTovarineDocData doc;
        EXPECT_EQ(Load(doc, Patched(m_contents, {"mode", &Layout::mode, 0, Word(mode)})),
                  "The file is damaged: the project holds \"Mode\" = " + std::to_string(mode) +
                      ", outside 1 to 8.");
    }
    for (uint32_t mode : {1u, 8u}) {
        CTovarineDocData doc;
        EXPECT_EQ(Load(doc, Patched(m_contents, {"mode", &Layout::mode, 0, Word(mode)})), "");
    }
}

// The standards are drawn across every graph and written beside it. The
// gap-line sheet sets them on the steps of a graph's axis: a value beyond
// any axis makes the file damaged, as does a switch that is neither off
// nor on.
TEST_P(LoadedSettings, AStandardOfCurrentOrTimeBeyondEveryAxisIsRefusedNamingIt) {
    const std::string record = "The file is damaged: the standard of current and time holds ";
    auto current = [&](const char* value) {
        return record + "\"Standard of current(A)\" = " + value + ", outside 1e-05 to 2e+08.";
    };
    auto time = [&](const char* value) {
        return record + "\"Standard of time(s)\" = " + value + ", outside 1e-05 to 2e+08.";
    };
    const struct {
        Patch patch;
        std::string message;
    } cases[] = {
        {{"current 1e308", &Layout::trailer, kCurrentStd, Double(1e308)}, current("1e+308")},
        {{"current -1", &Layout::trailer, kCurrentStd, Double(-1.0)}, current("-1")},
        {{"current 0", &Layout::trailer, kCurrentStd, Double(0.0)}, current("0")},
        {{"current 1e-300", &Layout::trailer, kCurrentStd, Double(1e-300)}, current("1e-300")},
        {{"current NaN", &Layout::trailer, kCurrentStd, Double(kNaN)},
         record + "\"Standard of current(A)\" as a number that is not finite."},
        {{"time inf", &Layout::trailer, kTimeStd, Double(kInf)},
         record + "\"Standard of time(s)\" as a number that is not finite."},
        {{"time 1e308", &Layout::trailer, kTimeStd, Double(1e308)}, time("1e+308")},
        {{"time -1", &Layout::trailer, kTimeStd, Double(-1.0)}, time("-1")},
        {{"time 1e-300", &Layout::trailer, kTimeStd, Double(1e-300)}, time("1e-300")},
        {{"measure time 2", &Layout::trailer, kMeasureTime, Word(2)},
         record + "\"measure the time value\" = 2, where it is 0 (off) or 1 (on)."},
        {{"measure current -1", &Layout::trailer, kMeasureCurrent, Word(0xFFFFFFFFu)},
         record + "\"measure the current value\" = 4294967295, where it is 0 (off) or 1 (on)."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.patch.what);
        CTovarineDocData doc;
        EXPECT_EQ(Load(doc, Patched(m_contents, c.patch)), c.message);
    }
    // A thousand times the standards, and both switched off, open unchanged.
    for (const Patch& p :
         {Patch{"current x1000", &Layout::trailer, kCurrentStd, Double(1e5)},
          Patch{"time x1000", &Layout::trailer, kTimeStd, Double(100.0)},
          Patch{"measure time off", &Layout::trailer, kMeasureTime, Word(0)},
          Patch{"measure current off", &Layout::trailer, kMeasureCurrent, Word(0)}}) {
        SCOPED_TRACE(p.what);
        const std::vector<uint8_t> bytes = Patched(m_contents, p);
        CTovarineDocData doc;
        ASSERT_EQ(Load(doc, bytes), "");
        EXPECT_EQ(Store(doc), bytes);
    }
}

// The ranges a new co-ordination graph takes are view state, as the graphs'
// own are: an axis the set-up dialog would not give (not rising, beyond
// 1e-5 to 1e8) opens with the default of a new document, and so does the
// graph made from it.
TEST_P(LoadedSettings, AGraphRangeTheSetupDialogWouldNotGiveOpensAtTheDefault) {
    const struct {
        Patch patch;
        double expected[4]; // current from and to, time from and to
    } cases[] = {
        {{"current from NaN", &Layout::ranges, 0, Double(kNaN)}, {10.0, 1e5, 0.01, 1e5}},
        {{"current to 1e308", &Layout::ranges, 8, Double(1e308)}, {10.0, 1e5, 0.01, 1e5}},
        {{"current from above to", &Layout::ranges, 0, Double(1e6)}, {10.0, 1e5, 0.01, 1e5}},
        {{"time from -1", &Layout::ranges, 16, Double(-1.0)}, {10.0, 1e5, 0.01, 1e5}},
        {{"time from 1e-300", &Layout::ranges, 16, Double(1e-300)}, {10.0, 1e5, 0.01, 1e5}},
        {{"time to inf", &Layout::ranges, 24, Double(kInf)}, {10.0, 1e5, 0.01, 1e5}},
        {{"time to x1000", &Layout::ranges, 24, Double(1e8)}, {10.0, 1e5, 0.01, 1e8}},
        {{"current from the lowest", &Layout::ranges, 0, Double(1e-5)}, {1e-5, 1e5, 0.01, 1e5}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.patch.what);
        CTovarineDocData doc;
        ASSERT_EQ(Load(doc, Patched(m_contents, c.patch)), "");
        EXPECT_EQ(doc.m_dCurrentFrom, c.expected[0]);
        EXPECT_EQ(doc.m_dCurrentTo, c.expected[1]);
        EXPECT_EQ(doc.m_dTimeFrom, c.expected[2]);
        EXPECT_EQ(doc.m_dTimeTo, c.expected[3]);
    }
}

// The view and page state is brought into range silently, as a view would
// show it; colours and printer codes are kept (any word is a colour, and a
// paper code the printer does not know leaves the printer's own).
TEST_P(LoadedSettings, ViewAndPageStateOpensInsideTheViewsLimits) {
    using namespace settings_limits;
    const struct {
        Patch patch;
        std::function<bool(const CTovarineDocData&)> held;
    } cases[] = {
        {{"skeleton zoom huge", &Layout::skeleton, 8, Word(0x7FFFFFFFu)},
         [](const CTovarineDocData& d) { return d.m_infoSkeleton.m_nZoom == kMaxZoom; }},
        {{"X frame count -1", &Layout::skeleton, 0, Word(0xFFFFFFFFu)},
         [](const CTovarineDocData& d) {
             return d.m_infoSkeleton.m_nFrameCountX == kMinFrameCount;
         }},
        {{"skeleton margin huge", &Layout::skeleton, 64, Word(0x7FFFFFFFu)},
         [](const CTovarineDocData& d) {
             return d.m_infoSkeleton.m_rectMargins.left == kMaxMargin;
         }},
        {{"background -1", &Layout::skeleton, 16, Word(0xFFFFFFFFu)},
         [](const CTovarineDocData& d) { return d.m_infoSkeleton.m_crBack == 0xFFFFFFFFu; }},
        {{"report zoom 0", &Layout::report, 0, Word(0)},
         [](const CTovarineDocData& d) { return d.m_infoReport.m_nZoom == kMinZoom; }},
        {{"report kind 99", &Layout::report, 4, Word(99)},
         [](const CTovarineDocData& d) { return d.m_infoReport.m_nReportKind == 0; }},
        {{"report margin -1", &Layout::report, 12, Word(0xFFFFFFFFu)},
         [](const CTovarineDocData& d) { return d.m_infoReport.m_rectMargins.top == kMinMargin; }},
        {{"impedance map zoom -1", &Layout::impeMap, 0, Word(0xFFFFFFFFu)},
         [](const CTovarineDocData& d) { return d.m_infoImpeMap.m_nZoom == kMinZoom; }},
        {{"impedance map paper -1", &Layout::impeMap, 30, {0xFF, 0xFF}},
         [](const CTovarineDocData& d) { return d.m_infoImpeMap.m_nPaperSize == 0xFFFF; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.patch.what);
        CTovarineDocData doc;
        ASSERT_EQ(Load(doc, Patched(m_contents, c.patch)), "");
        EXPECT_TRUE(c.held(doc));
    }
}

INSTANTIATE_TEST_SUITE_P(Samples, LoadedSettings, ::testing::ValuesIn(kSamples),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             return info.index == 0 ? std::string("Small")
                                                    : std::string("GroupsAndSettings");
                         });

// A graph's own ranges are held as the document's are: an axis beyond what
// the set-up dialog gives takes its kind's default; one inside is kept.
TEST(LoadedGraphRanges, AnAxisBeyondTheSetupDialogsBoundsTakesTheKindsDefault) {
    const struct {
        const char* what;
        uint32_t kind;
        double stored[4];
        double expected[4];
    } cases[] = {
        {"300 decades",
         CObjGraph::kCoordination,
         {1e-300, 1e300, 0.01, 1e5},
         {10.0, 1e5, 0.01, 1e5}},
        {"below the lowest",
         CObjGraph::kCoordination,
         {1e-6, 1e3, 1e-9, 1.0},
         {10.0, 1e5, 0.01, 1e5}},
        {"above the highest",
         CObjGraph::kCoordination,
         {10.0, 1e5, 0.01, 1e9},
         {10.0, 1e5, 0.01, 1e5}},
        {"a let-through graph",
         CObjGraph::kLetThrough,
         {1e3, 1e10, 1e5, 1e8},
         {1e3, 1e6, 1e5, 1e8}},
        {"the bounds themselves",
         CObjGraph::kCoordination,
         {1e-5, 1e8, 1e-5, 1e8},
         {1e-5, 1e8, 1e-5, 1e8}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CTovarineDocData doc;
        CObjGraph* graph = doc.m_listGraphs.DoAddNewGraph(1, c.kind, c.stored[0], c.stored[1],
                                                          c.stored[2], c.stored[3]);
        ASSERT_NE(graph, nullptr);
        CTovarineDocData loaded;
        ASSERT_EQ(Load(loaded, Store(doc)), "");
        const CObjGraph* back = loaded.m_listGraphs.GetCurrentGraph();
        ASSERT_NE(back, nullptr);
        EXPECT_EQ(back->m_dCurrentMin, c.expected[0]);
        EXPECT_EQ(back->m_dCurrentMax, c.expected[1]);
        EXPECT_EQ(back->m_dTimeMin, c.expected[2]);
        EXPECT_EQ(back->m_dTimeMax, c.expected[3]);
    }
}

} // namespace
