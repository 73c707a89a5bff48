// The cells of the reports on the pump-station sample that the breaker
// database and the list database fill: each breaker's maker and the
// transformer's earthing system. The expected texts are those of the
// databases' rows, copied by hand (data/dorventa/20_catalogue.sql,
// data/quenlor/10_rows.sql).

#include "app/elements/protection/CEleLVCB.h"
#include "app/elements/supply/CEleTrans3.h"
#include "app/protection/CObjAdjust.h"
#include "app/records/ElementKinds.h"
#include "app/records/ModelDatabases.h"
#include "app/reports/CPrintDataList.h"
#include "app/shell/model/CObjElement.h"
#include "app/shell/model/CObjElementList.h"
#include "app/shell/model/CTovarineDocData.h"
#include "breakerdata/recordsets/CRSManufacture.h"
#include "framework/Archive.h"
#include "framework/CompoundFile.h"
#include "tests/app/elements/protection/ProtectionTestSupport.h"
#include "tests/common/MessageCapture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class SampleReportCells : public protecttest::WithAllDatabases {
protected:
    void SetUp() override {
        protecttest::WithAllDatabases::SetUp();
        const std::string path = std::string(TV_SOURCE_DIR) + "/examples/groups-and-settings.tv2";
        fw::CCompoundFile file = fw::CCompoundFile::Load(path);
        const std::vector<uint8_t>* contents = file.FindStream("Contents");
        ASSERT_NE(contents, nullptr);
        fw::CArchive ar = fw::CArchive::ForLoading(*contents);
        doc.Serialize(ar);
        ASSERT_TRUE(doc.DoModeCheck().bPassed);
        ASSERT_TRUE(doc.DoModeCalculation().bPassed);
        messages.Clear();
    }
    // The data rows of an element kind in a report.
    std::vector<CPrintData> Rows(int32_t report, int32_t kind) {
        CPrintDataList list;
        list.DoMakeRows(report, doc);
        std::vector<CPrintData> rows;
        for (size_t i = 0; i < list.GetCount(); ++i)
            if (list.GetAt(i).m_nType == kRowData && list.GetAt(i).m_nKind == kind)
                rows.push_back(list.GetAt(i));
        return rows;
    }
    CTovarineDocData doc;
    tvtest::MessageCapture messages;
};

// The row of the named element among the data rows of its kind.
const CPrintData* Named(const std::vector<CPrintData>& rows, const std::string& name) {
    for (const CPrintData& row : rows)
        if (row.m_strText[0] == name)
            return &row;
    return nullptr;
}

// Every breaker row names its breaker's maker, whichever maker it is: the
// sample's selection chose types of maker 1 ("KESTRAVAL"); CB1 is then given
// each maker row of the breaker database in turn.
TEST_F(SampleReportCells, EveryBreakerRowNamesItsMaker) {
    // The maker cell: column 3 of the data of elements.
    const std::vector<CPrintData> rows = Rows(0, kKindLVCB);
    ASSERT_EQ(rows.size(), 4u);
    for (const CPrintData& row : rows)
        EXPECT_EQ(row.m_strText[2], "KESTRAVAL") << row.m_strText[0];
    CObjElementList all;
    doc.CollectElements(all);
    CEleLVCB* cb1 = nullptr;
    for (CObjElement* e : all)
        if (e->GetName() == "CB1")
            cb1 = static_cast<CEleLVCB*>(e->GetElement());
    ASSERT_NE(cb1, nullptr);
    struct Case {
        int32_t maker;
        const char* name; // [Manufacture] row of the id
    } cases[] = {{1, "KESTRAVAL"}, {2, "Orvinda Electric"}, {3, "Calmesto Industries"}};
    for (const Case& c : cases) {
        CRSManufacture makers(GetModelDatabases().pBreaker);
        ASSERT_EQ(makers.DoReadByManufactureID(c.maker, &cb1->GetAdjust()->m_infoBase), 1);
        const std::vector<CPrintData> rows = Rows(0, kKindLVCB);
        const CPrintData* row = Named(rows, "CB1");
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->m_strText[2], c.name) << "maker " << c.maker;
    }
    EXPECT_EQ(messages.Count(), 0u);
}

// The transformer's phase and earthing cell: "3Phases", a line break and the
// name of its earthing code in the list database ([List_Earthing] rows).
TEST_F(SampleReportCells, TransformerRowNamesItsEarthingSystem) {
    CObjElementList all;
    doc.CollectElements(all);
    CEleTrans3* trans = nullptr;
    for (CObjElement* e : all)
        if (e->GetKind() == kKindTrans3)
            trans = static_cast<CEleTrans3*>(e->GetElement());
    ASSERT_NE(trans, nullptr);
    ASSERT_EQ(trans->m_nEarthing, 1u); // the sample's TN-S
    struct Case {
        uint32_t code;
        const char* cell;
    } cases[] = {{1, "3Phases\r\nTN-S"},
                 {2, "3Phases\r\nTN-C-S"},
                 {3, "3Phases\r\nTN-C"},
                 {4, "3Phases\r\nTT"},
                 {5, "3Phases\r\nIT"}};
    for (const Case& c : cases) {
        trans->m_nEarthing = c.code;
        const std::vector<CPrintData> rows = Rows(0, kKindTrans3);
        ASSERT_EQ(rows.size(), 1u);
        EXPECT_EQ(rows[0].m_strText[3], c.cell) << c.code;
        EXPECT_EQ(rows[0].m_nFormat[3], 17u) << c.code;
    }
    EXPECT_EQ(messages.Count(), 0u);
}

} // namespace
