// Every cell of every report of the two sample projects holds its whole
// text: walked up the ladder as the README walks them, each of the eight
// reports is built at every step, and each line of each cell, measured in
// the report font, stands inside the cell's rules: across, its advance
// within the column; down, the ink of its letters (descenders too) clear of
// the row's upper and lower rules where the row lays the line. A row grows
// for its lines only as far as they need. Measured with two font families
// chosen by name (the report font's face in the string table), since a
// cell wide or high enough for one font's letters may be too small for
// another's.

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
#include "framework/DrawText.h"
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

// The tops of a cell's lines below the row's top in a row of the height, as
// a row lays them: a text of several lines centred by its line count (half
// of what its lines leave, truncated), one line centred in the row where
// its format centres it (and in every column title), else at the row's top.
std::vector<int32_t> LineTops(const CPrintData& row, int cell, size_t lines, int32_t height,
                              int32_t lineHeight) {
    std::vector<int32_t> tops;
    if (lines > 1) {
        const int32_t pad = (height - static_cast<int32_t>(lines) * lineHeight) / 2;
        for (size_t k = 0; k < lines; ++k)
            tops.push_back(pad + static_cast<int32_t>(k) * lineHeight);
    } else if (row.m_nType == kRowHeader || (row.m_nFormat[cell] & fw::DT_VCENTER) != 0) {
        tops.push_back((height - lineHeight) / 2);
    } else {
        tops.push_back(0);
    }
    return tops;
}

// The first line of the cell whose ink, in a row of the height, comes
// within the rule's width of the row's upper or lower edge; -1 when every
// line stands clear.
int FirstLineOnARule(const fw::CDC& measure, const CPrintData& row, int cell, int32_t height) {
    const int32_t lineHeight = measure.GetTextExtent("Ag").cy;
    const std::vector<std::string> lines = CTVFont::SplitLines(row.m_strText[cell]);
    const std::vector<int32_t> tops = LineTops(row, cell, lines.size(), height, lineHeight);
    for (size_t k = 0; k < lines.size(); ++k) {
        const fw::CRect ink = measure.GetTextBlackBox(lines[k]);
        if (ink.IsRectEmpty())
            continue;
        if (tops[k] + ink.top < kRule || tops[k] + ink.bottom > height - kRule)
            return static_cast<int>(k);
    }
    return -1;
}

// Every header and data row of the list: each cell's lines inside the cell,
// across and down.
void ExpectCellsHoldTheirTexts(const CPrintDataList& list, const std::string& where,
                               std::set<std::string>* seen) {
    fw::CDC measure(nullptr);
    CTVFont font(&measure, 302, 0);
    ASSERT_TRUE(font.IsCreated());
    for (size_t r = 0; r < list.GetCount(); ++r) {
        const CPrintData& row = list.GetAt(r);
        if (row.m_nType != kRowHeader && row.m_nType != kRowData)
            continue;
        for (int i = 0; i < row.m_nCount; ++i) {
            const std::string& text = row.m_strText[i];
            const std::vector<std::string> lines = CTVFont::SplitLines(text);
            const int onRule = FirstLineOnARule(measure, row, i, row.m_nHeight);
            EXPECT_LT(onRule, 0) << where << ", row " << r << ", cell " << i << ": \""
                                 << (onRule < 0 ? "" : lines[static_cast<size_t>(onRule)])
                                 << "\" in a row " << row.m_nHeight << " high";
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

// The rows as the report's producer makes them, before any is fitted.
void MakeUnfitted(CPrintDataList& list, int32_t kind, CTovarineDocData& doc) {
    switch (kind) {
    case 0:
        list.DoMakeRowsElementData(doc);
        break;
    case 1:
        list.DoMakeRowsCalcResults(doc);
        break;
    case 2:
        list.DoMakeRowsAutoSelection(doc);
        break;
    case 3:
        list.DoMakeRowsBackUp(doc);
        break;
    case 4:
        list.DoMakeRowsDiscrimination(doc);
        break;
    case 5:
        list.DoMakeRowsForceVoltDrop(doc);
        break;
    case 6:
        list.DoMakeRowsWireProtection(doc);
        break;
    case 7:
        list.DoMakeRowsElectricShock(doc);
        break;
    default:
        break;
    }
}

// Each row of the report is as tall as the producer made it, or, where its
// lines needed more, just tall enough: one unit less would bring a line
// onto a rule. The number of rows that grew.
int ExpectRowsGrewOnlyAsNeeded(const CPrintDataList& fitted, const CPrintDataList& made,
                               const std::string& where) {
    fw::CDC measure(nullptr);
    CTVFont font(&measure, 302, 0);
    EXPECT_EQ(fitted.GetCount(), made.GetCount()) << where;
    int grown = 0;
    for (size_t r = 0; r < std::min(fitted.GetCount(), made.GetCount()); ++r) {
        const CPrintData& row = fitted.GetAt(r);
        const int32_t own = made.GetAt(r).m_nHeight;
        EXPECT_GE(row.m_nHeight, own) << where << ", row " << r;
        if (row.m_nHeight <= own)
            continue;
        ++grown;
        bool needed = false;
        for (int i = 0; i < row.m_nCount && !needed; ++i)
            needed = FirstLineOnARule(measure, row, i, row.m_nHeight - 1) >= 0;
        EXPECT_TRUE(needed) << where << ", row " << r << " grew from " << own << " to "
                            << row.m_nHeight << " where " << row.m_nHeight - 1 << " holds it";
    }
    return grown;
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
        grown = 0;
        for (const Step& step : steps) {
            step.run();
            for (int32_t kind = 0; kind < 8; ++kind) {
                const std::string where = std::string(GetParam()) + ", " + sample + ", " +
                                          step.what + ", report " + std::to_string(kind);
                CPrintDataList list;
                EXPECT_TRUE(list.DoMakeRows(kind, doc));
                ExpectCellsHoldTheirTexts(list, where, &seen);
                CPrintDataList made;
                MakeUnfitted(made, kind, doc);
                made.DoFitColumns();
                grown += ExpectRowsGrewOnlyAsNeeded(list, made, where);
            }
        }
        return seen;
    }

    tvtest::MessageCapture messages;
    CTovarineDocData doc;
    int grown = 0; // rows that grew for their lines in the last walk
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
    // The texts found cut, across or down, are among those measured, and
    // rows grew for them.
    for (const char* text : {"Downstream", "3Poles", "Operational", "setting", "Upstream"})
        EXPECT_EQ(seen.count(text), 1u) << text;
    EXPECT_GT(grown, 0);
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
    for (const char* text : {"Max. temp. /", "Core", "Number of", "Voltage", "Downstream",
                             "setting", "(mm\xC2\xB2)", "Upstream", "Multi-Core"})
        EXPECT_EQ(seen.count(text), 1u) << text;
    EXPECT_GT(grown, 0);
}

INSTANTIATE_TEST_SUITE_P(Fonts, ReportCellFit, ::testing::Values("Liberation Sans", "DejaVu Sans"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             std::string name = info.param;
                             name.erase(std::remove(name.begin(), name.end(), ' '), name.end());
                             return name;
                         });

// A table's header repeated at the top of a printed page above one of its
// rows has the columns of the table as widened for its texts, and the
// height of the table's own header as grown for its titles' lines (the
// five lines of "Rated current or Current setting" fill its 175), with the
// row below it that much lower.
TEST(ReportCellFitPages, TheRepeatedHeaderHasTheWidenedColumnsAndTheGrownHeight) {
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
    list.DoFitRows();
    // The kind column holds its long text: wider than its preset 312.
    ASSERT_GT(list.GetAt(1).m_nWidth[3], 312);
    ASSERT_GT(header->m_nHeight, 175);
    // Pages of one row each: every page after the first starts with the
    // repeated header.
    std::vector<CPrintSlot> placed;
    list.DoLayoutPage(3, header->m_nHeight + 3 + list.GetAt(1).m_nHeight, 0, 0, &placed);
    ASSERT_EQ(placed.size(), 2u);
    ASSERT_TRUE(placed.front().repeatedHeader);
    EXPECT_EQ(placed.front().Row().m_nWidth, list.GetAt(1).m_nWidth);
    EXPECT_EQ(placed.front().Row().m_nHeight, header->m_nHeight);
    EXPECT_EQ(placed.back().row, &list.GetAt(3));
    EXPECT_EQ(placed.back().depth, header->m_nHeight + 3);
}

} // namespace
