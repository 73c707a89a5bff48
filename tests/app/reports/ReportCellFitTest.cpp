// Every cell of every report of the two sample projects holds its whole
// text: walked up the ladder as the README walks them, each of the eight
// reports is built at every step, and each line of each cell, measured in
// the report font, stands inside the cell's rules, and its lines inside the
// row's height. Measured with two font families chosen by name (the
// report font's face in the string table), since a column wide enough for
// one font's letters may be too narrow for another's.

#include "app/elements/protection/CEleLVCB.h"
#include "app/records/CTVFont.h"
#include "app/records/TovarineIds.h"
#include "app/reports/CPrintDataList.h"
#include "app/shell/model/CObjElement.h"
#include "app/shell/model/CObjElementList.h"
#include "app/shell/model/CTovarineDocData.h"
#include "framework/Archive.h"
#include "framework/CompoundFile.h"
#include "framework/DeviceContext.h"
#include "framework/StringTable.h"
#include "resources/StringTables.h"
#include "tests/app/elements/protection/ProtectionTestSupport.h"
#include "tests/common/MessageCapture.h"

#include <QFontDatabase>
#include <QStringList>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>
#include <string>
#include <vector>

extern const char* const kTovarineStringTable;

namespace {

// The report font's face (string 27019) replaced for as long as it lives.
class ReportFace {
public:
    explicit ReportFace(const std::string& face) {
        std::string table = kTovarineStringTable;
        const std::string entry = "27019\tArial";
        const size_t at = table.find(entry);
        if (at == std::string::npos)
            return;
        table.replace(at, entry.size(), "27019\t" + face);
        fw::RegisterStringTable(table.c_str());
        m_bSwapped = true;
    }
    ~ReportFace() { RegisterTovarineStrings(); }
    ReportFace(const ReportFace&) = delete;
    ReportFace& operator=(const ReportFace&) = delete;
    bool IsSwapped() const { return m_bSwapped; }

private:
    bool m_bSwapped = false;
};

// The rules are drawn with a pen 2 wide on the cell's edges: a line of text
// must stand clear of them.
constexpr int32_t kRule = 2;

// Every header and data row of the list: each cell's lines inside the cell.
// The report font measures alike on any device (no hinting, linear
// advances), so a measuring context stands for the screen and the paper.
void ExpectCellsHoldTheirTexts(const CPrintDataList& list, const std::string& where,
                               std::set<std::string>* seen) {
    fw::CDC measure(nullptr);
    CTVFont font(&measure, 302, 0);
    ASSERT_TRUE(font.IsCreated());
    const int32_t lineHeight = measure.GetTextExtent("Ag").cy;
    for (size_t r = 0; r < list.GetCount(); ++r) {
        const CPrintData& row = list.GetAt(r);
        if (row.m_nType != kRowHeader && row.m_nType != kRowData)
            continue;
        for (int i = 0; i < row.m_nCount; ++i) {
            const std::string& text = row.m_strText[i];
            const std::vector<std::string> lines = CTVFont::SplitLines(text);
            EXPECT_LE(static_cast<int32_t>(lines.size()) * lineHeight, row.m_nHeight)
                << where << ", row " << r << ", cell " << i << ": \"" << text << "\"";
            for (const std::string& line : lines) {
                if (line.empty())
                    continue;
                seen->insert(line);
                EXPECT_LE(measure.GetTextExtent(line).cx + 2 * kRule, row.m_nWidth[i])
                    << where << ", row " << r << ", cell " << i << ": \"" << line << "\" in "
                    << row.m_nWidth[i];
            }
        }
    }
}

class ReportCellFit : public protecttest::WithAllDatabases,
                      public ::testing::WithParamInterface<const char*> {
protected:
    void Open(const std::string& name) {
        const std::string path = std::string(TV_SOURCE_DIR) + "/examples/" + name;
        fw::CCompoundFile file = fw::CCompoundFile::Load(path);
        const std::vector<uint8_t>* contents = file.FindStream("Contents");
        ASSERT_NE(contents, nullptr) << path;
        fw::CArchive ar = fw::CArchive::ForLoading(*contents);
        doc.Serialize(ar);
    }
    CObjElement* Named(const std::string& name) {
        CObjElementList all;
        doc.CollectElements(all);
        for (CObjElement* e : all)
            if (e->GetName() == name)
                return e;
        return nullptr;
    }
    void Select(const std::vector<std::string>& names) {
        CObjElementList all;
        doc.CollectElements(all);
        for (CObjElement* e : all)
            e->SetSelect(0);
        for (const std::string& name : names)
            if (CObjElement* e = Named(name))
                e->SetSelect(1);
    }
    struct Step {
        std::string what;
        std::function<void()> run;
    };
    Step Pair(const char* what, std::vector<std::string> names, unsigned id) {
        return {what, [this, names, id] {
                    Select(names);
                    doc.DoSubModeCommand(id);
                }};
    }
    std::vector<Step> Ladder() {
        return {{"as opened", [] {}},
                {"Check skeleton", [this] { doc.DoModeCheck(); }},
                {"Calculation", [this] { doc.DoModeCalculation(); }},
                {"selection by Icu", [this] { doc.DoModeSelect(CEleLVCB::kByIcu); }}};
    }
    // Builds the eight reports after each step and checks every cell; the
    // lines seen, so that the test knows it looked at the reports' texts.
    std::set<std::string> Walk(const std::string& sample, const std::vector<Step>& steps) {
        std::set<std::string> seen;
        for (const Step& step : steps) {
            step.run();
            for (int32_t kind = 0; kind < 8; ++kind) {
                CPrintDataList list;
                EXPECT_TRUE(list.DoMakeRows(kind, doc));
                ExpectCellsHoldTheirTexts(list,
                                          std::string(GetParam()) + ", " + sample + ", " +
                                              step.what + ", report " + std::to_string(kind),
                                          &seen);
            }
        }
        return seen;
    }

    tvtest::MessageCapture messages;
    CTovarineDocData doc;
};

#define REQUIRE_FACE(face)                                                                         \
    if (!QFontDatabase::families().contains(QString::fromUtf8(face)))                              \
        GTEST_SKIP() << (face) << " is not installed";                                             \
    ReportFace swap(face);                                                                         \
    ASSERT_TRUE(swap.IsSwapped())

TEST_P(ReportCellFit, TheSmallInstallationsReportsHoldEveryText) {
    REQUIRE_FACE(GetParam());
    Open("small-installation.tv2");
    std::vector<Step> steps = Ladder();
    steps.push_back({"cascade mode", [this] { doc.DoModeWork(5); }});
    steps.push_back(Pair("cascade of CB1 and CB2", {"CB1", "CB2"}, tvid::ID_SELECT_CASCADE));
    steps.push_back({"discrimination mode", [this] { doc.DoModeWork(6); }});
    steps.push_back(Pair("Inst. of CB1 and CB3", {"CB1", "CB3"}, tvid::ID_SELECT_BY_INST));
    steps.push_back(Pair("Inst. DC of CB1 and CB3", {"CB1", "CB3"}, tvid::ID_SELECT_BY_INST_DC));
    steps.push_back(Pair("Inst. with current-limiting of CB1 and CB3", {"CB1", "CB3"},
                         tvid::ID_SELECT_BY_INST_LIMITING));
    const std::set<std::string> seen = Walk("small-installation", steps);
    // The texts the issue found cut are among those measured.
    for (const char* text : {"Downstream", "3Poles", "Operational"})
        EXPECT_EQ(seen.count(text), 1u) << text;
}

TEST_P(ReportCellFit, ThePumpStationsReportsHoldEveryText) {
    REQUIRE_FACE(GetParam());
    Open("groups-and-settings.tv2");
    std::vector<Step> steps = Ladder();
    steps.push_back({"wire-protection mode", [this] { doc.DoModeWork(7); }});
    steps.push_back(
        Pair("let-through energy at the end of W3", {"CB4", "W3"}, tvid::ID_PROTECT_ENERGY_END));
    steps.push_back({"discrimination mode", [this] { doc.DoModeWork(6); }});
    steps.push_back(Pair("Table of CB1 and CB2", {"CB1", "CB2"}, tvid::ID_SELECT_BY_TABLE));
    steps.push_back(Pair("Inst. with current-limiting of CB1 and CB4", {"CB1", "CB4"},
                         tvid::ID_SELECT_BY_INST_LIMITING));
    steps.push_back({"electric-shock mode", [this] { doc.DoModeWork(8); }});
    steps.push_back(Pair("electric shock of CB4", {"CB4"}, tvid::ID_SHOCK_CHECK));
    steps.push_back(Pair("electric shock of CB2", {"CB2"}, tvid::ID_SHOCK_CHECK));
    const std::set<std::string> seen = Walk("groups-and-settings", steps);
    for (const char* text : {"Max. temp. /", "Core", "Number of", "Voltage", "Downstream"})
        EXPECT_EQ(seen.count(text), 1u) << text;
}

INSTANTIATE_TEST_SUITE_P(Fonts, ReportCellFit, ::testing::Values("Liberation Sans", "DejaVu Sans"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             std::string name = info.param;
                             name.erase(std::remove(name.begin(), name.end(), ' '), name.end());
                             return name;
                         });

// A table's header repeated at the top of a printed page above one of its
// rows has the columns of the table as widened for its texts.
TEST(ReportCellFitPages, TheRepeatedHeaderHasTheWidenedColumns) {
    ReportFace swap("DejaVu Sans");
    ASSERT_TRUE(swap.IsSwapped());
    CPrintDataList list;
    CPrintData* header = list.DoAddNewRow();
    header->DoMakeHeaderElementDataLVCB();
    for (int n = 0; n < 3; ++n) {
        CPrintData* row = list.DoAddNewRow();
        row->DoMakeHeaderElementDataLVCB();
        row->m_nType = kRowData;
        row->m_nHeight = 70;
        for (int i = 0; i < row->m_nCount; ++i)
            row->m_strText[i] = i == 3 ? "Electronic moulded-case circuit breaker" : "3Poles";
    }
    list.DoFitColumns();
    // The kind column holds its long text: wider than its preset 312.
    ASSERT_GT(list.GetAt(1).m_nWidth[3], 312);
    // Pages of one row each: every page after the first starts with the
    // repeated header.
    std::vector<CPrintSlot> placed;
    list.DoLayoutPage(3, header->m_nHeight + 3 + 70, 0, 0, &placed);
    ASSERT_FALSE(placed.empty());
    ASSERT_TRUE(placed.front().repeatedHeader);
    EXPECT_EQ(placed.front().Row().m_nWidth, list.GetAt(1).m_nWidth);
}

} // namespace
