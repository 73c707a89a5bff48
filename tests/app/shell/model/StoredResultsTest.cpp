// The results a calculated project stores are checked as it is read: a
// point holding what no calculation gives (a base capacity other than the
// project's reference capacity, a negative %R, a term or a current past any
// installation's) is cleared, and the project opens at Drawing with a
// notice naming the element, instead of showing "infkA" or a negative
// current on its label; its selections and graphs stay, and Calculation
// gives the file's own currents again. The small installation, climbed to a
// cascade graph and saved, is patched where the program stores the number.

#include "app/calc/CCalcPoint.h"
#include "app/elements/conductors/CEleWire.h"
#include "app/elements/protection/CEleLVCB.h"
#include "app/elements/supply/CEleTrans3.h"
#include "app/records/ElementKinds.h"
#include "app/records/TovarineIds.h"
#include "app/shell/model/CObjElement.h"
#include "app/shell/model/CObjElementList.h"
#include "app/shell/model/CTovarineDocData.h"
#include "framework/Archive.h"
#include "framework/CompoundFile.h"
#include "tests/app/elements/protection/ProtectionTestSupport.h"
#include "tests/app/shell/model/LoadedProject.h"
#include "tests/common/MessageCapture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <limits>
#include <string>
#include <utility>
#include <vector>

namespace {

using Doc = CTovarineDocData;

std::vector<uint8_t> Store(Doc& doc) {
    fw::CArchive ar = fw::CArchive::ForStoring();
    doc.Serialize(ar);
    return ar.Bytes();
}

void Load(Doc& doc, const std::vector<uint8_t>& bytes) {
    fw::CArchive ar = fw::CArchive::ForLoading(bytes);
    doc.Serialize(ar);
    ASSERT_EQ(ar.Remaining(), 0u);
}

CObjElement* Named(const Doc& doc, const std::string& name) {
    CObjElement* e = tvtest::ElementNamed(doc, name);
    if (!e)
        ADD_FAILURE() << "no element " << name;
    return e;
}

CCalcPoint& PointOf(const Doc& doc, const std::string& name) {
    return *Named(doc, name)->GetCalcPoints().front();
}

std::string LabelOfT1(const Doc& doc) {
    return static_cast<CEleTrans3*>(Named(doc, "T1")->GetElement())->DoGetTextLabelV1(doc.m_nMode);
}

std::string LabelOfW1(const Doc& doc) {
    return static_cast<CEleWire*>(Named(doc, "W1")->GetElement())->GetTextLabel(doc.m_nMode);
}

// Where the project stores a number: it is set to a value no other number
// of the stream holds, the project stored, and the value found; the number
// is put back.
size_t OffsetOf(Doc& doc, double& field) {
    const double marker = 987654.32109876;
    const double kept = field;
    field = marker;
    const std::vector<uint8_t> bytes = Store(doc);
    field = kept;
    uint8_t pattern[sizeof marker];
    std::memcpy(pattern, &marker, sizeof marker);
    const auto at = std::search(bytes.begin(), bytes.end(), std::begin(pattern), std::end(pattern));
    EXPECT_NE(at, bytes.end());
    EXPECT_EQ(std::search(at + 1, bytes.end(), std::begin(pattern), std::end(pattern)), bytes.end())
        << "the marker is not the only one";
    return static_cast<size_t>(at - bytes.begin());
}

class StoredResults : public protecttest::WithAllDatabases {
protected:
    // The small installation up to a cascade graph: checked, calculated,
    // its breakers selected by Icu, and KVM-H15 under KVC-250S (CB1 over
    // CB2) by cascade, which opens the graph "Cascade1" with CB2's fault
    // current mark; CB2 has also taken W1's results for a selection at the
    // second point, as the selection command copies them.
    void SetUp() override {
        WithAllDatabases::SetUp();
        const std::string path = std::string(TV_SOURCE_DIR) + "/examples/small-installation.tv2";
        fw::CCompoundFile file = fw::CCompoundFile::Load(path);
        const std::vector<uint8_t>* contents = file.FindStream("Contents");
        ASSERT_NE(contents, nullptr);
        Load(climbed, *contents);
        ASSERT_TRUE(climbed.DoModeCheck().bPassed);
        ASSERT_TRUE(climbed.DoModeCalculation().bPassed);
        ASSERT_TRUE(climbed.DoModeSelect(CEleLVCB::kByIcu).bPassed);
        ASSERT_TRUE(climbed.DoModeWork(5).bRan);
        CObjElementList all;
        climbed.CollectElements(all);
        for (CObjElement* e : all)
            e->SetSelect(e->GetName() == "CB1" || e->GetName() == "CB2" ? 1 : 0);
        ASSERT_NE(climbed.DoSubModeCommand(tvid::ID_SELECT_CASCADE), nullptr);
        auto& cb2 = *static_cast<CEleLVCB*>(Named(climbed, "CB2")->GetElement());
        cb2.m_calcPoint2 = PointOf(climbed, "W1");
        mode = climbed.m_nMode;
        subMode = climbed.m_nSubMode;
        ASSERT_GE(mode, 5);
        ASSERT_EQ(climbed.m_listGraphs.GetCount(), 1);
        ASSERT_NE(LabelOfT1(climbed).find("=5.7309kA"), std::string::npos) << LabelOfT1(climbed);
        saved = Store(climbed);
    }

    Doc climbed;
    std::vector<uint8_t> saved;
    int32_t mode = 0;
    int32_t subMode = 0;
    tvtest::MessageCapture messages;
};

TEST_F(StoredResults, TheSavedProjectOpensAtItsModeWithNoNotice) {
    Doc doc;
    Load(doc, saved);
    EXPECT_EQ(doc.m_nMode, mode);
    EXPECT_EQ(doc.m_nSubMode, subMode);
    EXPECT_TRUE(doc.m_listResultsCleared.empty()) << doc.m_listResultsCleared.front();
    EXPECT_EQ(doc.GetResultsClearedOnLoadMessage(), "");
    EXPECT_EQ(Store(doc), saved);
}

// One number (or two) of a stored point, patched in the file.
struct Patch {
    std::function<double&(Doc&)> field;
    double value;
};

struct DamagedCase {
    const char* what;
    std::vector<Patch> patches;
    const char* named;
};

double& BaseOfT1(Doc& doc) {
    return PointOf(doc, "T1").m_dBaseCapacity;
}
double& RofT1(Doc& doc) {
    return PointOf(doc, "T1").m_zSource.m_dR;
}
double& XofT1(Doc& doc) {
    return PointOf(doc, "T1").m_zSource.m_dX;
}
double& BaseOfCopyInCB2(Doc& doc) {
    return static_cast<CEleLVCB*>(Named(doc, "CB2")->GetElement())->m_calcPoint2.m_dBaseCapacity;
}

TEST_F(StoredResults, AResultNoCalculationGivesIsClearedAndTheProjectOpensAtDrawing) {
    const DamagedCase cases[] = {
        // T1's base capacity: the reference capacity (1000 kVA) is what
        // the last calculation wrote; I"k3 = base x 1e5 / (sqrt 3 x 400 V x
        // 25.186 %) gave "infkA", "-0.0057309kA" and "5.7309e-303kA".
        {"base 1e308", {{BaseOfT1, 1e308}}, "T1"},
        {"base -1", {{BaseOfT1, -1.0}}, "T1"},
        {"base 1e-300", {{BaseOfT1, 1e-300}}, "T1"},
        {"base 0", {{BaseOfT1, 0.0}}, "T1"},
        {"base x1000", {{BaseOfT1, 1e6}}, "T1"},
        // The impedance toward the supplies has no negative part.
        {"%R -1", {{RofT1, -1.0}}, "T1"},
        {"%X -3", {{XofT1, -3.0}}, "T1"},
        // |%Z| of 1e200 % is more than a double holds; 1e30 % more than any
        // chain of conductors gives.
        {"%R 1e200", {{RofT1, 1e200}}, "T1"},
        {"%R 1e30", {{RofT1, 1e30}}, "T1"},
        // |%Z| = 1.4e-20 %: 1000 kVA x 1e5 / (sqrt 3 x 1 V x 1.4e-20 %) =
        // 4e27 A at 1 V, past the 1e15 A of a thousand of the strongest
        // in-feeds.
        {"%Z 1.4e-20", {{RofT1, 1e-20}, {XofT1, 1e-20}}, "T1"},
        // CB2's copy of W1's results stands on some calculation's reference
        // capacity (the set-up's 1 to 1e9 kVA).
        {"copy's base 1e308", {{BaseOfCopyInCB2, 1e308}}, "CB2"},
        {"copy's base -1", {{BaseOfCopyInCB2, -1.0}}, "CB2"},
    };
    for (const DamagedCase& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<uint8_t> bytes = saved;
        for (const Patch& p : c.patches) {
            const size_t at = OffsetOf(climbed, p.field(climbed));
            std::memcpy(bytes.data() + at, &p.value, sizeof p.value);
        }
        Doc doc;
        Load(doc, bytes);
        EXPECT_EQ(doc.m_nMode, 1);
        EXPECT_EQ(doc.m_nSubMode, 0);
        EXPECT_EQ(doc.m_listResultsCleared, std::vector<std::string>{c.named});
        EXPECT_EQ(doc.GetResultsClearedOnLoadMessage(),
                  std::string("The results of the last calculation stored in this project cannot "
                              "be a calculation's at ") +
                      c.named +
                      ". They were cleared, and the project opens at Drawing (1): calculate it "
                      "again.");
        EXPECT_EQ(messages.Count(), 0u) << "a box while the project was read";
        // Cleared: no current can show from the point, at any mode.
        const CCalcPoint& cleared =
            std::string(c.named) == "T1"
                ? PointOf(doc, "T1")
                : static_cast<CEleLVCB*>(Named(doc, "CB2")->GetElement())->m_calcPoint2;
        EXPECT_EQ(cleared.m_dBaseCapacity, 0.0);
        EXPECT_FALSE(cleared.IsFed());
        double current = -1.0;
        cleared.DoCalcIk3Total(400.0, &current);
        EXPECT_EQ(current, 0.0);
        EXPECT_EQ(LabelOfT1(doc).find("kA"), std::string::npos) << LabelOfT1(doc);
        // Nothing else of the project went: the selections, the graph and
        // CB2's mark on it.
        EXPECT_EQ(static_cast<CEleLVCB*>(Named(doc, "CB1")->GetElement())->DoGetTextTypeName(),
                  "KVC-250S");
        EXPECT_EQ(static_cast<CEleLVCB*>(Named(doc, "CB2")->GetElement())->DoGetTextTypeName(),
                  "KVM-H15");
        EXPECT_EQ(doc.m_listGraphs.GetCount(), 1);
        EXPECT_EQ(PointOf(doc, "CB2").m_listGraphNo.GetCount(),
                  PointOf(climbed, "CB2").m_listGraphNo.GetCount());
        // Calculated again, the file's own currents (worked by hand in
        // ExampleProjectsTest): 5.73085 kA below T1, 2.62795 kA at W1's end.
        ASSERT_TRUE(doc.DoModeCheck().bPassed);
        ASSERT_TRUE(doc.DoModeCalculation().bPassed);
        EXPECT_NE(LabelOfT1(doc).find("I\"k3direct=5.7309kA"), std::string::npos) << LabelOfT1(doc);
        EXPECT_NE(LabelOfW1(doc).find("I\"k3=2.6279kA"), std::string::npos) << LabelOfW1(doc);
        EXPECT_EQ(PointOf(doc, "T1").m_dBaseCapacity, 1000.0);
    }
}

// The junction marks of T1's stored terms, which the reduction writes 0 or
// 1 (the motor effects' and the second loop's mark below decides whether
// the supplies' impedance counts): another word in the file is cleared,
// naming T1; 0 and 1 open as saved.
TEST_F(StoredResults, AJunctionMarkOtherThan0Or1IsCleared) {
    CCalcPoint& t1 = PointOf(climbed, "T1");
    uint32_t* marks[] = {&t1.m_zMotor.m_nJunctionBelow, &t1.m_zLoop2.m_nJunctionBelow,
                         &t1.m_zSource.m_nJunctionAbove, &t1.m_zLoop1.m_nJunctionAbove};
    for (uint32_t* mark : marks) {
        // Where the file holds the mark: a word no other word of it holds.
        const uint32_t kept = *mark;
        *mark = 0x5A3C1E0F;
        const std::vector<uint8_t> marked = Store(climbed);
        *mark = kept;
        const uint32_t marker = 0x5A3C1E0F;
        uint8_t pattern[sizeof marker];
        std::memcpy(pattern, &marker, sizeof marker);
        const auto at =
            std::search(marked.begin(), marked.end(), std::begin(pattern), std::end(pattern));
        ASSERT_NE(at, marked.end());
        const auto offset = static_cast<size_t>(at - marked.begin());
        for (uint32_t word : {2u, 7u, 0xFFFFFFFFu, 0u, 1u}) {
            SCOPED_TRACE(word);
            std::vector<uint8_t> bytes = saved;
            std::memcpy(bytes.data() + offset, &word, sizeof word);
            Doc doc;
            Load(doc, bytes);
            if (word <= 1) {
                EXPECT_TRUE(doc.m_listResultsCleared.empty());
                EXPECT_EQ(doc.m_nMode, mode);
                continue;
            }
            EXPECT_EQ(doc.m_listResultsCleared, std::vector<std::string>{"T1"});
            EXPECT_EQ(doc.m_nMode, 1);
        }
    }
}

// A transformer without its primary voltage (the program writes 0 for one
// placed before its supply) fails the check, and from Calculation on its
// dialog no longer edits the voltage: a calculated project that holds one
// opens at Drawing with T1's results cleared, where its dialog asks for the
// voltage. Typed again, the project calculates to the file's own currents.
// At Drawing such a transformer opens as saved.
TEST_F(StoredResults, ATransformerWithoutItsPrimaryVoltageIsCleared) {
    auto& t1 = *static_cast<CEleTrans3*>(Named(climbed, "T1")->GetElement());
    ASSERT_EQ(t1.m_nVoltage, 6600);
    t1.m_nVoltage = 0;
    const std::vector<uint8_t> calculated = Store(climbed);
    t1.m_nVoltage = 6600;
    {
        Doc doc;
        Load(doc, calculated);
        EXPECT_EQ(doc.m_nMode, 1);
        EXPECT_EQ(doc.m_listResultsCleared, std::vector<std::string>{"T1"});
        EXPECT_EQ(PointOf(doc, "T1").m_dBaseCapacity, 0.0);
        EXPECT_EQ(LabelOfT1(doc).find("kA"), std::string::npos) << LabelOfT1(doc);
        EXPECT_EQ(messages.Count(), 0u) << "a box while the project was read";
        static_cast<CEleTrans3*>(Named(doc, "T1")->GetElement())->m_nVoltage = 6600;
        ASSERT_TRUE(doc.DoModeCheck().bPassed);
        ASSERT_TRUE(doc.DoModeCalculation().bPassed);
        EXPECT_NE(LabelOfT1(doc).find("I\"k3direct=5.7309kA"), std::string::npos) << LabelOfT1(doc);
    }
    ASSERT_TRUE(climbed.DoModeDrawing().bRan);
    t1.m_nVoltage = 0;
    const std::vector<uint8_t> drawing = Store(climbed);
    Doc doc;
    Load(doc, drawing);
    EXPECT_EQ(doc.m_nMode, 1);
    EXPECT_TRUE(doc.m_listResultsCleared.empty());
    EXPECT_EQ(Store(doc), drawing);
}

// A breaker's copy of results from an earlier calculation stands on the
// reference capacity of then, which the set-up may have changed since (at
// Drawing): 10 MVA is one it takes. A point a calculation did not reach
// keeps only its base capacity (no terms), that of the calculation that
// last reached it.
TEST_F(StoredResults, ResultsOfAnEarlierCalculationOpen) {
    std::vector<uint8_t> bytes = saved;
    const double earlier = 10000.0;
    std::memcpy(bytes.data() + OffsetOf(climbed, BaseOfCopyInCB2(climbed)), &earlier,
                sizeof earlier);
    CCalcPoint& t1 = PointOf(climbed, "T1");
    const CCalcPoint kept = t1;
    t1.DoClearResults();
    t1.m_dBaseCapacity = earlier;
    const std::vector<uint8_t> unreached = Store(climbed);
    t1 = kept;
    for (const std::vector<uint8_t>* file : {&std::as_const(bytes), &unreached}) {
        Doc doc;
        Load(doc, *file);
        EXPECT_EQ(doc.m_nMode, mode);
        EXPECT_TRUE(doc.m_listResultsCleared.empty()) << doc.m_listResultsCleared.front();
        EXPECT_EQ(Store(doc), *file);
    }
}

// At Drawing and Check no result is shown: a damaged one is left as it
// stands, and the next calculation writes it anew.
TEST_F(StoredResults, BelowCalculationStoredResultsAreNotChecked) {
    ASSERT_TRUE(climbed.DoModeDrawing().bRan);
    ASSERT_EQ(climbed.m_nMode, 1);
    BaseOfT1(climbed) = -1.0;
    const std::vector<uint8_t> bytes = Store(climbed);
    Doc doc;
    Load(doc, bytes);
    EXPECT_EQ(doc.m_nMode, 1);
    EXPECT_TRUE(doc.m_listResultsCleared.empty());
    EXPECT_EQ(Store(doc), bytes);
}

} // namespace
