// Every cell of the catalogue's result tables holds its whole text: the
// tables of the searches the samples hold (and of every kind of search,
// with the co-ordination tables of many motor outputs), measured in the
// tables' font with two font families chosen by name, have each line of
// each cell inside the cell's rules and its lines inside the cell's height.

#include "catalogue/model/CDrawDataX.h"
#include "catalogue/model/CDrawDataY.h"
#include "catalogue/model/CZedezuziDocData.h"
#include "catalogue/model/TableDrawing.h"

#include "tests/catalogue/CatalogueTestSupport.h"
#include "tests/common/MessageCapture.h"

#include "breakerdata/model/CCandidate.h"
#include "breakerdata/model/CReadCoordination.h"
#include "breakerdata/recordsets/CRSBreak_Coordination.h"
#include "framework/DeviceContext.h"
#include "framework/StringTable.h"
#include "resources/StringTables.h"

#include <QFontDatabase>
#include <QStringList>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

extern const char* const kZedezuziStringTable;

namespace {

// The tables' face (string 27008) replaced for as long as it lives.
class TableFace {
public:
    explicit TableFace(const std::string& face) {
        std::string table = kZedezuziStringTable;
        const std::string entry = "27008\tArial";
        const size_t at = table.find(entry);
        if (at == std::string::npos)
            return;
        table.replace(at, entry.size(), "27008\t" + face);
        fw::RegisterStringTable(table.c_str());
        m_bSwapped = true;
    }
    ~TableFace() { RegisterZedezuziStrings(); }
    TableFace(const TableFace&) = delete;
    TableFace& operator=(const TableFace&) = delete;
    bool IsSwapped() const { return m_bSwapped; }

private:
    bool m_bSwapped = false;
};

// The rules' pen is 2 wide: a line of text must stand clear of them.
constexpr int kRule = 2;

// Lines of a cell inside its box, in the tables' font (which measures
// alike on the screen and on paper); the count of lines measured.
int ExpectCellHolds(const std::string& text, int width, int height, const std::string& where) {
    if (text.empty() || width <= 0)
        return 0;
    fw::CDC measure(nullptr);
    table_drawing::CTableStyle style(&measure);
    int lines = 0;
    int widest = 0;
    size_t start = 0;
    for (;;) {
        const size_t at = text.find("\r\n", start);
        const std::string line = text.substr(start, at == std::string::npos ? at : at - start);
        widest = std::max(widest, line.empty() ? 0 : measure.GetTextExtent(line).cx);
        ++lines;
        if (at == std::string::npos)
            break;
        start = at + 2;
    }
    EXPECT_LE(widest + 2 * kRule, width) << where << ": \"" << text << "\"";
    EXPECT_LE(lines * measure.GetTextExtent("Ag").cy, height) << where << ": \"" << text << "\"";
    return lines;
}

int ExpectTableXHolds(const CDrawDataXList& list, const std::string& where) {
    int measured = 0;
    int index = 0;
    for (const auto& entry : list) {
        ++index;
        if (entry->m_nKind != CDrawDataX::kindHeader && entry->m_nKind != CDrawDataX::kindData)
            continue;
        for (int i = 0; i < entry->m_nCellCount && i < CDrawDataX::kMaxCells; ++i)
            measured += ExpectCellHolds(
                entry->m_strTexts[i], entry->m_nWidths[i], entry->m_nHeights[i],
                where + ", entry " + std::to_string(index) + ", cell " + std::to_string(i));
    }
    return measured;
}

int ExpectTableYHolds(const CDrawDataYList& list, const std::string& where) {
    int measured = 0;
    int index = 0;
    for (const auto& row : list) {
        ++index;
        if (row->m_nKind != CDrawDataY::kindHeader && row->m_nKind != CDrawDataY::kindData)
            continue;
        for (int i = 0; i < row->m_nCellCount && i < CDrawDataY::kMaxCells; ++i)
            measured += ExpectCellHolds(row->m_strTexts[i], row->m_nWidths[i], row->m_nHeight,
                                        where + ", row " + std::to_string(index) + ", cell " +
                                            std::to_string(i));
    }
    return measured;
}

class TableFit : public ::testing::TestWithParam<const char*> {
protected:
    cattest::CDatabases m_db;
    tvtest::MessageCapture m_messages;
};

#define REQUIRE_FACE(face)                                                                         \
    if (!QFontDatabase::families().contains(QString::fromUtf8(face)))                              \
        GTEST_SKIP() << (face) << " is not installed";                                             \
    TableFace swap(face);                                                                          \
    ASSERT_TRUE(swap.IsSwapped())

TEST_P(TableFit, TheSearchTablesHoldEveryText) {
    REQUIRE_FACE(GetParam());
    fw::CDatabase* db = m_db.m_pBreaker;
    struct Search {
        const char* what;
        int kind;
        int mode;
    };
    const Search searches[] = {{"Optional", kSearchOptional, 0}, {"Cascade 1", kSearchCascade, 1},
                               {"Cascade 2", kSearchCascade, 2}, {"Cascade 3", kSearchCascade, 3},
                               {"Is 1", kSearchSelective, 1},    {"Is 2", kSearchSelective, 2}};
    for (const Search& s : searches) {
        CZedezuziDocData d;
        d.DoSetDefaults(db, m_db.m_pList, cattest::ProgramVersion());
        d.m_nSearchKind = s.kind;
        // The samples' searches: breakers for 100 A at 400 V and 25 kA, 3
        // poles; the breakers that back up a KVM-6 (type 101) up to 15 kA.
        d.m_InfoBaseOptional.m_nVoltage = 400;
        d.m_InfoBaseOptional.m_dRatedValue = 100;
        d.m_dOptionalCapacity = 25000;
        d.m_nOptionalPoles = 3;
        const CInfoBase up = s.mode == 1 ? cattest::GroupSelection(db, 1, 2, 400)
                                         : cattest::TypeSelection(db, 124, 400);
        const CInfoBase down = s.mode == 2 ? cattest::GroupSelection(db, 1, 1, 400)
                                           : cattest::TypeSelection(db, 101, 400);
        d.m_InfoBaseCascadeUp = d.m_InfoBaseSelectiveUp = up;
        d.m_InfoBaseCascadeDown = d.m_InfoBaseSelectiveDown = down;
        d.m_nCascadeMode = d.m_nSelectiveMode = s.mode;
        d.m_dIcuBack = s.mode == 3 ? 0.0 : 15000.0;
        d.m_dIs = s.mode == 3 ? 0.0 : 190.0;
        d.DoSearch(db);
        const std::string where = std::string(GetParam()) + ", " + s.what;
        if (s.mode != 3) {
            EXPECT_GT(d.m_listCandidate.GetCount(), 0) << where;
        }
        // The mode-3 tables have a value line and no cells.
        EXPECT_EQ(ExpectTableXHolds(d.m_listDrawDataX, where) > 0, s.mode != 3) << where;
        // The extent and the printed pages count the widened columns.
        const int count = d.m_listCandidate.GetCount();
        EXPECT_EQ(d.m_listDrawDataX.GetExtent(count).cx,
                  d.m_listDrawDataX.GetHeaderWidth() + d.m_listDrawDataX.GetColumnWidth() * count)
            << where;
    }
}

TEST_P(TableFit, TheCoordinationTablesHoldEveryText) {
    REQUIRE_FACE(GetParam());
    int tables = 0;
    for (int type : {1, 2}) {
        for (double kw : {0.2, 0.4, 0.75, 1.5, 2.2, 3.7, 5.5, 7.5, 11.0, 15.0, 18.5, 22.0, 30.0,
                          37.0, 45.0, 55.0, 75.0, 90.0, 110.0}) {
            CReadCoordinationList rows;
            if (CRSBreak_Coordination(m_db.m_pBreaker).DoReadByMotorCapacity(type, kw, &rows) <= 0)
                continue;
            CDrawDataYList list;
            list.DoMakeConditions(type, 1);
            list.DoMakeTable(m_db.m_pBreaker, rows);
            rows.DoDeleteAllReadCoordinations();
            ++tables;
            const std::string where = std::string(GetParam()) + ", type " + std::to_string(type) +
                                      ", " + std::to_string(kw) + " kW";
            EXPECT_GT(ExpectTableYHolds(list, where), 0) << where;
            // The upper header's cells stand over the lower header's columns.
            int upper = 0;
            int lower = 0;
            for (const auto& row : list) {
                if (row->m_nKind != CDrawDataY::kindHeader)
                    continue;
                int sum = 0;
                for (int i = 0; i < row->m_nCellCount; ++i)
                    sum += row->m_nWidths[i];
                (upper == 0 ? upper : lower) = sum;
            }
            EXPECT_EQ(upper, lower) << where;
            EXPECT_EQ(list.GetExtent().cx, upper) << where;
        }
    }
    EXPECT_GT(tables, 0);
}

INSTANTIATE_TEST_SUITE_P(Fonts, TableFit, ::testing::Values("Liberation Sans", "DejaVu Sans"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             std::string name = info.param;
                             name.erase(std::remove(name.begin(), name.end(), ' '), name.end());
                             return name;
                         });

// The condition line of a cascade or discrimination search: the value in
// kA, then "above" as a word of its own.
TEST(TableFitConditions, TheValueAndAboveAreSeparated) {
    cattest::CDatabases db;
    CDrawDataXList list;
    list.DoMakeTableCascadeUp(db.m_pBreaker, cattest::GroupSelection(db.m_pBreaker, 1, 2, 400),
                              cattest::TypeSelection(db.m_pBreaker, 101, 400), 15000.0, 3,
                              CCandidateList());
    bool found = false;
    for (const auto& entry : list)
        for (int i = 0; i < entry->m_nCellCount; ++i)
            if (entry->m_strTexts[i].rfind("Icu-back :", 0) == 0) {
                EXPECT_EQ(entry->m_strTexts[i], "Icu-back : 15kA above");
                found = true;
            }
    EXPECT_TRUE(found);
}

} // namespace
