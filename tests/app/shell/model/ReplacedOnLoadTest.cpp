// A project whose breakers name a type, rating or setting the breaker
// database lacks still opens (the type falls back to its series' default,
// as the database readers do), but the engineer is told: one line for each
// element, naming it, what it held and what it has now, collected while the
// project is read instead of a message box per device.

#include "app/elements/conductors/CEleWire.h"
#include "app/elements/protection/CEleContactor.h"
#include "app/elements/protection/CEleLVCB.h"
#include "app/protection/CObjAdjust.h"
#include "app/records/CObjRefV2.h"
#include "app/records/ElementKinds.h"
#include "app/shell/model/CObjElement.h"
#include "app/shell/model/CObjElementList.h"
#include "app/shell/model/CTovarineDocData.h"
#include "framework/Archive.h"
#include "tests/app/TestNetwork.h"
#include "tests/app/elements/ModelDatabasesTestSupport.h"
#include "tests/app/protection/AdjustTestSupport.h"
#include "tests/app/shell/model/LoadedProject.h"
#include "tests/common/MessageCapture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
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

// Three breakers the database does not hold as the project names them: CB1
// names a type the database lacks, CB2 a rating of 300 A that KVC-125S (16
// to 125 A, 100 A its default: operating kind 8 in
// data/dorventa/30_settings.sql) does not have, CB3 (KVC-225S, type 126) an instantaneous
// current setting of 12 345.678 that its fixed dial does not have: the dial
// of character 229 in data/dorventa/30_settings.sql holds 500 to 1000, 1000
// its default. Reading the project shows no box; the document keeps one
// line for each of them, in the tree's order, each clause saying what was
// done with the value, and the message that holds them.
TEST_F(ReplacedOnLoad, EachDamagedBreakerIsNamedWithWhatItHasNow) {
    std::vector<uint8_t> bytes;
    {
        CTovarineDocData doc;
        CInfoBase& cb1 = Breaker(doc, 2, "CB1").GetAdjust()->m_infoBase;
        cb1.m_lTypeID = 999999;
        cb1.m_strTypeName = "NOSUCH-9";
        Breaker(doc, 6, "CB2").GetAdjust()->m_infoBase.m_dRatedValue = 300.0;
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
    EXPECT_NE(cb2.find("rating 300 replaced by 100"), std::string::npos) << cb2;
    EXPECT_EQ(cb2.find("kept"), std::string::npos) << cb2;
    EXPECT_EQ(cb3.rfind("CB3: ", 0), 0u) << cb3;
    EXPECT_NE(cb3.find("current setting of \"Standard\" 12345.7 replaced by 1000"),
              std::string::npos)
        << cb3;
    const std::string message = doc.GetReplacedOnLoadMessage();
    for (const std::string& line : doc.m_listReplacedOnLoad)
        EXPECT_NE(message.find(line), std::string::npos);
    // It claims nothing the lines do not say: kept values were not put in
    // place of anything.
    EXPECT_EQ(message.rfind("The breaker database does not hold everything this project names "
                            "for its protective devices. What was done, for each element (a "
                            "value replaced by the database's is saved with the project):\n\n",
                            0),
              0u)
        << message;
    CObjElementList all;
    doc.CollectElements(all);
    ASSERT_EQ(all.GetCount(), 3);
    EXPECT_EQ(tvtest::ModelOf<CEleLVCB>(all.GetAt(1)).GetAdjust()->m_infoBase.m_dRatedValue, 100.0);

    // Saved, the replacement is what the project holds: read again, every
    // breaker is as the database has it.
    CTovarineDocData again;
    Load(again, Store(doc));
    EXPECT_TRUE(again.m_listReplacedOnLoad.empty()) << again.m_listReplacedOnLoad.front();
}

// A type whose id the database no longer has but whose name it holds is
// found by its name (KVC-250S is type 127 in data/dorventa/20_catalogue.sql),
// as a changed name is found by its id; the series' default KVC-125S does
// not hold the 250 A the project names.
TEST_F(ReplacedOnLoad, AnUnknownTypeIdIsFoundByItsName) {
    std::vector<uint8_t> bytes;
    {
        CTovarineDocData doc;
        CInfoBase& cb1 = Breaker(doc, 2, "CB1", 127).GetAdjust()->m_infoBase;
        ASSERT_EQ(cb1.m_strTypeName, "KVC-250S");
        cb1.m_lTypeID = 999999;
        cb1.m_dRatedValue = 250.0;
        bytes = Store(doc);
    }
    tvtest::MessageCapture boxes;
    CTovarineDocData doc;
    Load(doc, bytes);
    EXPECT_TRUE(doc.m_listReplacedOnLoad.empty()) << doc.m_listReplacedOnLoad.front();
    CObjElementList all;
    doc.CollectElements(all);
    ASSERT_EQ(all.GetCount(), 1);
    const CInfoBase& cb1 = tvtest::ModelOf<CEleLVCB>(all.GetAt(0)).GetAdjust()->m_infoBase;
    EXPECT_EQ(cb1.m_lTypeID, 127);
    EXPECT_EQ(cb1.m_strTypeName, "KVC-250S");
    EXPECT_EQ(cb1.m_dRatedValue, 250.0);
}

// A rating the type lacks is written as the dialog shows it ("250"), not
// with six decimals, beside the default that takes its place (KVC-125S's
// 100 A).
TEST_F(ReplacedOnLoad, AMissingRatingIsWrittenAsTheDialogShowsIt) {
    std::vector<uint8_t> bytes;
    {
        CTovarineDocData doc;
        Breaker(doc, 2, "CB1").GetAdjust()->m_infoBase.m_dRatedValue = 250.0;
        bytes = Store(doc);
    }
    CTovarineDocData doc;
    Load(doc, bytes);
    ASSERT_EQ(doc.m_listReplacedOnLoad.size(), 1u);
    const std::string& line = doc.m_listReplacedOnLoad[0];
    EXPECT_NE(line.find("rating 250 replaced by 100"), std::string::npos) << line;
}

// The maker and the operating kind named apart from the ids the database
// reads them by, and trip elements the project did not hold: each gets its
// clause. KVC-125S's maker is KESTRAVAL; its operating kind and elements are
// those ReadLoaded gives it.
TEST_F(ReplacedOnLoad, EachClauseNamesWhatWasReplaced) {
    std::vector<uint8_t> bytes;
    std::string opeKind;
    {
        CTovarineDocData doc;
        CObjAdjust* a = Breaker(doc, 2, "CB1").GetAdjust();
        a->m_infoBase.m_strManufactureName = "OLDMAKER";
        opeKind = a->m_infoBase.m_strOpeKindName;
        ASSERT_FALSE(opeKind.empty());
        a->m_infoBase.m_strOpeKindName = "NOSUCHKIND";
        ASSERT_GE(a->m_listInfoPart.GetCount(), 1);
        a->m_listInfoPart.RemoveTail();
        bytes = Store(doc);
    }
    CTovarineDocData doc;
    Load(doc, bytes);
    ASSERT_EQ(doc.m_listReplacedOnLoad.size(), 1u);
    const std::string& line = doc.m_listReplacedOnLoad[0];
    EXPECT_EQ(line.rfind("CB1: ", 0), 0u) << line;
    EXPECT_NE(line.find("maker \"OLDMAKER\" replaced by \"KESTRAVAL\""), std::string::npos) << line;
    EXPECT_NE(line.find("operating kind \"NOSUCHKIND\" replaced by \"" + opeKind + "\""),
              std::string::npos)
        << line;
    EXPECT_NE(line.find("settings the project did not hold given the database's defaults"),
              std::string::npos)
        << line;
}

// A number that is not finite in an element's record (a cable 50 m long
// written as NaN) makes the file damaged, named by the element and the
// field, instead of a project that draws "-nan" until its check.
TEST_F(ReplacedOnLoad, ANumberThatIsNotFiniteIsADamagedElement) {
    std::vector<uint8_t> bytes;
    {
        CTovarineDocData doc;
        CObjElement* w = tvtest::Place(doc, kKindWire, 2, 2);
        auto& wire = tvtest::ModelOf<CEleWire>(w);
        wire.m_strName = "W7";
        wire.m_basic.m_dLength = 123.456;
        bytes = Store(doc);
    }
    const double length = 123.456;
    uint8_t pattern[8];
    std::memcpy(pattern, &length, 8); // the archive is little-endian, as this machine
    auto at = std::search(bytes.begin(), bytes.end(), pattern, pattern + 8);
    ASSERT_NE(at, bytes.end());
    {
        CTovarineDocData sound;
        Load(sound, bytes);
    }
    for (double bad : {std::nan(""), HUGE_VAL, -HUGE_VAL}) {
        SCOPED_TRACE(bad);
        std::memcpy(&*at, &bad, 8);
        CTovarineDocData doc;
        fw::CArchive ar = fw::CArchive::ForLoading(bytes);
        try {
            doc.Serialize(ar);
            ADD_FAILURE() << "loaded";
        } catch (const fw::CArchiveException& e) {
            EXPECT_EQ(std::string(e.what()),
                      "The file is damaged: the element W7 holds \"Length(m)\" as a number "
                      "that is not finite.");
        }
    }
}

// A label laid far out on a graph was saved by earlier builds with an
// infinite anchor: such a project opens, its label's points held at the far
// value and every other number of the element as it was. A label point no
// save could write (no number, minus infinity) is a damaged file, told so.
TEST_F(ReplacedOnLoad, AnInfiniteLabelAnchorOfAnEarlierSaveOpens) {
    std::vector<uint8_t> bytes;
    {
        CTovarineDocData doc;
        CObjElement* w = tvtest::Place(doc, kKindWire, 2, 2);
        auto& wire = tvtest::ModelOf<CEleWire>(w);
        wire.m_strName = "W7";
        wire.m_basic.m_dLength = 123.456;
        wire.m_calcPoint.m_listGraphNo.DoAddNewGraphNo()->DoSetGraphNo(3, 1);
        CObjRefV2* label =
            wire.m_calcPoint.m_listGraphNo.DoFindGraphNo(3)->m_listRefV2.GetAtIndex(0);
        label->m_ptAnchor = CdPoint(HUGE_VAL, 0.5);
        label->m_ptValue = CdPoint(250.0, 2.0);
        label->m_rect = fw::CRect(100, 200, 400, 100);
        bytes = Store(doc);
    }
    {
        CTovarineDocData doc;
        Load(doc, bytes);
        CObjElementList all;
        doc.CollectElements(all);
        ASSERT_EQ(all.GetCount(), 1u);
        auto& wire = tvtest::ModelOf<CEleWire>(all.GetAt(0));
        EXPECT_EQ(wire.m_strName, "W7");
        EXPECT_EQ(wire.m_basic.m_dLength, 123.456);
        const CObjRefV2* label =
            wire.m_calcPoint.m_listGraphNo.DoFindGraphNo(3)->m_listRefV2.GetAtIndex(0);
        EXPECT_EQ(label->m_ptAnchor.m_dX, CObjRefV2::kFarOut);
        EXPECT_EQ(label->m_ptAnchor.m_dY, 0.5);
        EXPECT_EQ(label->m_ptValue.m_dX, 250.0);
        EXPECT_EQ(label->m_ptValue.m_dY, 2.0);
        EXPECT_EQ(label->m_rect, fw::CRect(100, 200, 400, 100));
    }
    const double infinity = HUGE_VAL;
    uint8_t pattern[8];
    std::memcpy(pattern, &infinity, 8);
    auto at = std::search(bytes.begin(), bytes.end(), pattern, pattern + 8);
    ASSERT_NE(at, bytes.end());
    for (double bad : {std::nan(""), -HUGE_VAL}) {
        SCOPED_TRACE(bad);
        std::memcpy(&*at, &bad, 8);
        CTovarineDocData doc;
        fw::CArchive ar = fw::CArchive::ForLoading(bytes);
        try {
            doc.Serialize(ar);
            ADD_FAILURE() << "loaded";
        } catch (const fw::CArchiveException& e) {
            EXPECT_EQ(std::string(e.what()), "The file is damaged: the element W7 holds "
                                             "\"label's place on a graph\" as a number that "
                                             "is not finite.");
        }
    }
}

// A contactor's device type is read again from the breaker database as the
// project is read, as a breaker's is: a maker, series or type id the
// database does not have is put right from the type's row (the type found
// by its id, else by its name, else its series' default) and the project
// opens with the database's ids, which its dialog then finds. In
// data/dorventa/20_catalogue.sql KESTRAVAL is maker 1, "Contactors" series
// 13 (kind 4), KCT-40 type 486 and KCT-25 (type 484) the series' default.
// Only what the engineer sees is told: a type replaced, or one that cannot
// be found at all, which is then kept as the project holds it.
TEST_F(ReplacedOnLoad, AContactorsIdsTheDatabaseLacksAreFoundAgainOrTold) {
    constexpr int32_t kLacked = 2147483647;
    const struct {
        const char* what;
        int32_t maker, series, type; // 0: as the dialog wrote it
        const char* typeName;        // null: as the dialog wrote it
        int32_t loadedMaker, loadedSeries, loadedType;
        const char* loadedTypeName;
        std::string notice; // empty: none
    } cases[] = {
        {"maker id", kLacked, 0, 0, nullptr, 1, 13, 486, "KCT-40", ""},
        {"series id", 0, kLacked, 0, nullptr, 1, 13, 486, "KCT-40", ""},
        {"type id, found by its name", 0, 0, kLacked, nullptr, 1, 13, 486, "KCT-40", ""},
        {"type id and name", 0, 0, kLacked, "KCT-999", 1, 13, 484, "KCT-25",
         "MC1: type \"KCT-999\" replaced by \"KCT-25\""},
        {"type id and name, and the series", 0, kLacked, kLacked, "KCT-999", 1, kLacked, kLacked,
         "KCT-999",
         "MC1: \"KCT-999\" cannot be found in \"Break_Type\" of \"dorventa.mdb\": kept as the "
         "project holds it"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<uint8_t> bytes;
        {
            CTovarineDocData doc;
            CObjElement* e = tvtest::Place(doc, kKindContactor, 2, 2);
            e->DoInitNewElement(doc);
            e->GetElement()->SetName("MC1");
            auto& mc = tvtest::ModelOf<CEleContactor>(e);
            mc.SetVoltage(400);
            CInfoBase& info = mc.m_infoBase;
            // KCT-40, as its dialog writes it.
            info.m_lTypeID = 486;
            info.m_strTypeName = "KCT-40";
            ASSERT_EQ(info.m_lManufactureID, 1);
            ASSERT_EQ(info.m_lGroupID, 13);
            ASSERT_EQ(info.IsOkSetCurveInfo(), 1);
            if (c.maker != 0)
                info.m_lManufactureID = c.maker;
            if (c.series != 0)
                info.m_lGroupID = c.series;
            if (c.type != 0)
                info.m_lTypeID = c.type;
            if (c.typeName)
                info.m_strTypeName = c.typeName;
            bytes = tvtest::StoreProject(doc);
        }
        tvtest::MessageCapture boxes;
        CTovarineDocData doc;
        ASSERT_EQ(tvtest::LoadMessage(doc, bytes), "");
        EXPECT_EQ(boxes.Count(), 0u) << boxes.Last().text;
        CObjElement* e = tvtest::ElementNamed(doc, "MC1");
        ASSERT_NE(e, nullptr);
        const CInfoBase& info = tvtest::ModelOf<CEleContactor>(e).m_infoBase;
        EXPECT_EQ(info.m_lManufactureID, c.loadedMaker);
        EXPECT_EQ(info.m_lGroupID, c.loadedSeries);
        EXPECT_EQ(info.m_lTypeID, c.loadedType);
        EXPECT_EQ(info.m_strManufactureName, "KESTRAVAL");
        EXPECT_EQ(info.m_strGroupName, "Contactors");
        EXPECT_EQ(info.m_strTypeName, c.loadedTypeName);
        EXPECT_EQ(info.m_nKindFlag, 4);
        if (c.notice.empty()) {
            EXPECT_EQ(doc.m_listReplacedOnLoad, std::vector<std::string>{});
        } else {
            EXPECT_EQ(doc.m_listReplacedOnLoad, std::vector<std::string>{c.notice});
        }
        // Saved, what was put right is what the project holds; what could
        // not be found is told again.
        CTovarineDocData again;
        ASSERT_EQ(tvtest::LoadMessage(again, tvtest::StoreProject(doc)), "");
        if (c.loadedType == kLacked) {
            EXPECT_EQ(again.m_listReplacedOnLoad, std::vector<std::string>{c.notice});
        } else {
            EXPECT_EQ(again.m_listReplacedOnLoad, std::vector<std::string>{});
        }
    }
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
