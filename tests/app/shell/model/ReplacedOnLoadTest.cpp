// A project whose breakers name a type, rating or setting the breaker
// database lacks still opens (the type falls back to its series' default,
// as the database readers do), but the engineer is told: one line for each
// element, naming it, what it held and what it has now, collected while the
// project is read instead of a message box per device.

#include "app/elements/protection/CEleLVCB.h"
#include "app/protection/CObjAdjust.h"
#include "app/records/ElementKinds.h"
#include "app/shell/model/CObjElement.h"
#include "app/shell/model/CTovarineDocData.h"
#include "framework/Archive.h"
#include "tests/app/TestNetwork.h"
#include "tests/app/elements/ModelDatabasesTestSupport.h"
#include "tests/app/protection/AdjustTestSupport.h"
#include "tests/common/MessageCapture.h"

#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

namespace {

class ReplacedOnLoad : public ::testing::Test {
protected:
    // A breaker of the type (124 is KVC-125S, the moulded-case series'
    // default in data/dorventa/20_catalogue.sql), read from the database at
    // 400 V.
    CEleLVCB& Breaker(CTovarineDocData& doc, int col, const char* name, int32_t type = 124) {
        CObjElement* e = tvtest::Place(doc, kKindLVCB, col, 2);
        auto& b = tvtest::ModelOf<CEleLVCB>(e);
        b.m_strName = name;
        b.SetVoltage(400);
        CObjAdjust* a = b.GetAdjust() ? b.GetAdjust() : b.DoAddNewObjAdjust();
        adjusttest::ReadLoaded(*a, 2, type, 400);
        return b;
    }

    static std::vector<uint8_t> Store(CTovarineDocData& doc) {
        fw::CArchive ar = fw::CArchive::ForStoring();
        doc.Serialize(ar);
        return ar.Bytes();
    }
    static void Load(CTovarineDocData& doc, const std::vector<uint8_t>& bytes) {
        fw::CArchive ar = fw::CArchive::ForLoading(bytes);
        doc.Serialize(ar);
        ASSERT_EQ(ar.Remaining(), 0u);
    }

    elementtest::ModelDatabasesScope m_dbs;
    adjusttest::BreakerDatabasesScope m_breakers;
};

// Three damaged breakers: CB1 names a type the database lacks, CB2 a rating
// of 1e308 A, CB3 (KVC-225S, type 126) an instantaneous current setting of
// 12 345.678 that its fixed dial does not have: the dial of character 229
// in data/dorventa/30_settings.sql holds 500 to 1000, 1000 its default.
// Reading the project shows no box; the document keeps one line for each of
// them, in the tree's order, and the message that holds them.
TEST_F(ReplacedOnLoad, EachDamagedBreakerIsNamedWithWhatItHasNow) {
    std::vector<uint8_t> bytes;
    {
        CTovarineDocData doc;
        CInfoBase& cb1 = Breaker(doc, 2, "CB1").GetAdjust()->m_infoBase;
        cb1.m_lTypeID = 999999;
        cb1.m_strTypeName = "NOSUCH-9";
        Breaker(doc, 6, "CB2").GetAdjust()->m_infoBase.m_dRatedValue = 1e308;
        CObjAdjust* cb3 = Breaker(doc, 10, "CB3", 126).GetAdjust();
        ASSERT_EQ(cb3->m_listInfoPart.GetCount(), 2);
        cb3->m_listInfoPart.GetAt(1)->m_dCurrent = 12345.678;
        bytes = Store(doc);
    }
    tvtest::MessageCapture boxes;
    CTovarineDocData doc;
    Load(doc, bytes);
    EXPECT_EQ(boxes.Count(), 0u) << "a box while the project is read: " << boxes.Last().text;
    ASSERT_EQ(doc.m_listReplacedOnLoad.size(), 3u);
    const std::string& cb1 = doc.m_listReplacedOnLoad[0];
    const std::string& cb2 = doc.m_listReplacedOnLoad[1];
    const std::string& cb3 = doc.m_listReplacedOnLoad[2];
    EXPECT_EQ(cb1.rfind("CB1: ", 0), 0u) << cb1;
    EXPECT_NE(cb1.find("type \"NOSUCH-9\" replaced by \"KVC-125S\""), std::string::npos) << cb1;
    EXPECT_EQ(cb2.rfind("CB2: ", 0), 0u) << cb2;
    EXPECT_NE(cb2.find("\"1e+308\" can not found on \"Break_Rated\""), std::string::npos) << cb2;
    EXPECT_FALSE(std::regex_search(cb2, std::regex("[0-9]{20}"))) << "a number no one can read";
    EXPECT_EQ(cb3.rfind("CB3: ", 0), 0u) << cb3;
    EXPECT_NE(cb3.find("current setting of \"Standard\" 12345.7 replaced by 1000"),
              std::string::npos)
        << cb3;
    const std::string message = doc.GetReplacedOnLoadMessage();
    for (const std::string& line : doc.m_listReplacedOnLoad)
        EXPECT_NE(message.find(line), std::string::npos);

    // Saved, the replacement is what the project holds: read again, CB1 and
    // CB3 are as the database has them; the rating it lacks is still told.
    CTovarineDocData again;
    Load(again, Store(doc));
    ASSERT_EQ(again.m_listReplacedOnLoad.size(), 1u);
    EXPECT_EQ(again.m_listReplacedOnLoad[0].rfind("CB2: ", 0), 0u);
}

// A project the database reads as it stands gives nothing to tell.
TEST_F(ReplacedOnLoad, ASoundProjectGivesNoMessage) {
    CTovarineDocData doc;
    Breaker(doc, 2, "CB1");
    const std::vector<uint8_t> bytes = Store(doc);
    CTovarineDocData loaded;
    Load(loaded, bytes);
    EXPECT_TRUE(loaded.m_listReplacedOnLoad.empty());
    EXPECT_TRUE(loaded.GetReplacedOnLoadMessage().empty());
}

} // namespace
