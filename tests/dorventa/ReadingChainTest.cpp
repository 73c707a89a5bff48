// A device of each kind read end to end from the reference databases: the
// database defaults of a selection, then the reference records rebuilt for
// that selection as a loaded document would, with the curves.

#include "breakerdata/model/CInfoBase.h"
#include "breakerdata/model/CInfoPart.h"
#include "breakerdata/model/CReadBase.h"
#include "breakerdata/model/CReadPart.h"

#include "framework/Archive.h"
#include "framework/Database.h"
#include "framework/ProgramFolder.h"
#include "tests/common/MessageCapture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Each test opens the breaker database and the curve database from the program folder, and most
// end by checking that no message was captured; the curve database is used only by Rebuild,
// through DoReadAllCurveInfos.
class ReadingChain : public ::testing::Test {
protected:
    ReadingChain() {
        m_breaker.Open(fw::GetProgramFolder() + "dorventa.mdb");
        m_curves.Open(fw::GetProgramFolder() + "orbelune.mdb");
    }

    // A selection of a kind, as the element models start one.
    static CInfoBase Fresh(int kindFlag, int32_t typeID = 0) {
        // Only kind, type and a 400 V voltage are set: a type of 0 leaves the type choice to
        // DoReadDefaultInfoBase, while tests that name a type go through DoReadDefaultByTypeID or
        // DoReadByMaxRatedValue.
        CInfoBase info;
        info.m_nKindFlag = kindFlag;
        info.m_lTypeID = typeID;
        info.m_nVoltage = 400;
        return info;
    }

    // What a document keeps of a device, stored and read back.
    struct Stored {
        CInfoBase info;
        CInfoPartList settings;
    };
    // Info and settings go into one storing archive and are loaded into fresh objects in the order
    // they were stored, so the rebuild sees only what serialization keeps.
    static Stored StoreAndLoad(CInfoBase& info, CInfoPartList& settings) {
        fw::CArchive out = fw::CArchive::ForStoring();
        info.Serialize(out);
        settings.Serialize(out);
        fw::CArchive in = fw::CArchive::ForLoading(out.Bytes());
        Stored s;
        s.info.Serialize(in);
        s.settings.Serialize(in);
        return s;
    }

    // Rebuilds the references of a stored device and reads its curves;
    // returns the parts.
    void Rebuild(Stored& s, CReadBase& base, CReadPartList& parts) {
        // The rating key returned must be positive and the read flag set; the parts are then read
        // by s.info.m_lBreakRatedID, so each stored setting must give one read part and one curve
        // read.
        int32_t rated = base.DoReadReadBase(&m_breaker, &s.info);
        ASSERT_GT(rated, 0);
        EXPECT_EQ(base.m_bIsRead, 1);
        // An ASSERT failing inside this void helper ends only Rebuild, and the calling test goes
        // on, so its later checks on the parts may fail as well.
        ASSERT_EQ(parts.DoReadAllReadParts(&m_breaker, s.info.m_lBreakRatedID, &s.settings),
                  s.settings.GetCount());
        EXPECT_EQ(parts.DoReadAllCurveInfos(&m_breaker, &m_curves, &s.settings),
                  s.settings.GetCount());
    }

    // Names keeps the dial's list order, so comparisons of two dials check their order too.
    static std::vector<std::string> Names(const CReadDial& dial) {
        std::vector<std::string> names;
        for (const auto& v : dial.m_listValue)
            names.push_back(v->m_strName);
        return names;
    }

    fw::CDatabase m_breaker;
    fw::CDatabase m_curves;
    tvtest::MessageCapture m_messages;
};

} // namespace

// Type 172 given directly: its defaults give rating 120, a four-entry rated dial ending at the
// default 1600 and an eight-value multiplier dial, then three trip elements that the store, load
// and rebuild must bring back with their curves.
TEST_F(ReadingChain, AirCircuitBreakerWithThreeTripElements) {
    CInfoBase info = Fresh(2, 172); // KVA-16N
    CReadBase base;
    int32_t rated = info.DoReadDefaultByTypeID(&m_breaker, &base, 0);
    EXPECT_EQ(rated, 120);
    EXPECT_EQ(info.m_strTypeName, "KVA-16N");
    EXPECT_EQ(info.m_lManufactureID, 1);
    EXPECT_EQ(info.m_lGroupID, 4);
    EXPECT_EQ(info.m_lOpeKindID, 24);
    EXPECT_EQ(info.m_strRatedName, "1600");
    EXPECT_EQ(info.m_dRatedValue, 1600.0);
    EXPECT_EQ(info.m_dMagniValue, 1.0);
    EXPECT_EQ(base.m_dialRated.m_nKind, 2);
    EXPECT_EQ(Names(base.m_dialRated), (std::vector<std::string>{"800", "1000", "1250", "1600"}));
    EXPECT_EQ(base.m_dRatedValue, 1600.0);
    EXPECT_EQ(base.m_dMaxRatedValue, 1600.0);
    EXPECT_EQ(base.m_dialMagni.m_nKind, 2);
    EXPECT_EQ(base.m_dialMagni.m_listValue.GetCount(), 8);

    CInfoPartList settings;
    CReadPartList parts;
    ASSERT_EQ(settings.DoReadDefaultAllInfoPart(&m_breaker, rated, &parts), 3);
    EXPECT_EQ(parts.GetAt(0)->m_strElementName, "Long time");
    EXPECT_EQ(parts.GetAt(1)->m_strElementName, "Short time");
    EXPECT_EQ(parts.GetAt(2)->m_strElementName, "Instantaneous");
    EXPECT_EQ(settings.GetAt(0)->m_lDialCharID, 323);
    EXPECT_EQ(settings.GetAt(0)->m_dTime, 10.0);
    EXPECT_EQ(settings.GetAt(1)->m_dCurrent, 600.0);
    EXPECT_EQ(settings.GetAt(1)->m_dTime, 0.2);
    EXPECT_EQ(settings.GetAt(2)->m_dCurrent, 1200.0);
    EXPECT_EQ(parts.GetAt(1)->DoGetTextCurrent(600.0, 1), "6(xIr)");
    // The code is set by the test before IsOkSetCurveInfo is checked.
    info.m_nLVCBCode = 13;
    EXPECT_EQ(info.IsOkSetCurveInfo(), 1);

    // The loaded copy, not info, drives the rebuild, so a field that is not serialized would be
    // missing there.
    Stored s = StoreAndLoad(info, settings);
    CReadBase base2;
    CReadPartList parts2;
    Rebuild(s, base2, parts2);
    EXPECT_EQ(base2.m_dRatedValue, 1600.0);
    EXPECT_EQ(Names(base2.m_dialRated), Names(base.m_dialRated));
    EXPECT_EQ(base2.m_dialMagni.m_listValue.GetCount(), 8);
    ASSERT_EQ(parts2.GetCount(), 3);
    // The short-time element carries a curve per time setting.
    EXPECT_EQ(parts2.GetAt(1)->m_listReadCurve.GetCount(), 12);
    const CReadCurve* longTime = parts2.GetAt(0)->m_listReadCurve.GetHead();
    ASSERT_NE(longTime, nullptr);
    EXPECT_EQ(longTime->m_lCurveHeaderID, 12);
    EXPECT_EQ(longTime->m_listPoint.GetCount(), 18);
    EXPECT_EQ(longTime->m_lStdVoltage2, 400);
    EXPECT_EQ(parts2.GetAt(2)->m_listReadCurve.GetHead()->m_dInstX > 0, true);
    EXPECT_EQ(m_messages.Count(), 0u);
}

// With no type, DoReadDefaultInfoBase chooses manufacturer, group, code and type from the
// defaults: rating 64 of KVC-125S at 100 A, a ten-entry rated dial up to 125 and no multiplier
// dial (kind 0, against 2 for the air breaker).
TEST_F(ReadingChain, MouldedCaseBreakerWithFixedRatingFromTheDefaults) {
    CInfoBase info = Fresh(2);
    CReadBase base;
    int32_t rated = info.DoReadDefaultInfoBase(&m_breaker, &base, 0);
    EXPECT_EQ(rated, 64);
    EXPECT_EQ(info.m_strManufactureName, "KESTRAVAL");
    EXPECT_EQ(info.m_strGroupName, "Moulded-case circuit breakers");
    EXPECT_EQ(info.m_nLVCBCode, 11);
    EXPECT_EQ(info.m_strTypeName, "KVC-125S");
    EXPECT_EQ(info.m_dRatedValue, 100.0);
    EXPECT_EQ(base.m_dialRated.m_listValue.GetCount(), 10);
    EXPECT_EQ(base.m_dMaxRatedValue, 125.0);
    EXPECT_EQ(base.m_dialMagni.m_nKind, 0);
    EXPECT_EQ(info.IsOkSetCurveInfo(), 1);

    CInfoPartList settings;
    CReadPartList parts;
    ASSERT_EQ(settings.DoReadDefaultAllInfoPart(&m_breaker, rated, &parts), 2);

    Stored s = StoreAndLoad(info, settings);
    CReadBase base2;
    CReadPartList parts2;
    Rebuild(s, base2, parts2);
    // Two elements after the rebuild: the first with three curves, the second starting at curve
    // header 10.
    EXPECT_EQ(parts2.GetAt(0)->m_listReadCurve.GetCount(), 3);
    EXPECT_EQ(parts2.GetAt(1)->m_listReadCurve.GetHead()->m_lCurveHeaderID, 10);
    EXPECT_EQ(m_messages.Count(), 0u);
}

// Relay kind 1: the defaults give rating 187 at 5 A with the open time in use, and two elements
// with continuous dials.
TEST_F(ReadingChain, RelayWithContinuousDialsAndAFormulaCurve) {
    CInfoBase info = Fresh(1);
    CReadBase base;
    int32_t rated = info.DoReadDefaultInfoBase(&m_breaker, &base, 0);
    EXPECT_EQ(rated, 187);
    EXPECT_EQ(info.m_strTypeName, "KOR-D1");
    EXPECT_EQ(info.m_dRatedValue, 5.0);
    EXPECT_EQ(base.m_bUseOpenTime, 1);

    CInfoPartList settings;
    CReadPartList parts;
    ASSERT_EQ(settings.DoReadDefaultAllInfoPart(&m_breaker, rated, &parts), 2);
    // The inverse-time element: a continuous time dial 0.05 to 1 by 0.05.
    const CReadDial& time = parts.GetAt(0)->m_dialTime;
    // Kind 3 dial from 0.05 to 1.00 by 0.05: (1.00 − 0.05) / 0.05 + 1 = 20 values, the default
    // time 0.5 among them.
    EXPECT_EQ(time.m_nKind, 3);
    ASSERT_EQ(time.m_listValue.GetCount(), 20);
    EXPECT_EQ(time.m_listValue.GetHead()->m_strName, "0.05");
    EXPECT_EQ(time.m_listValue.GetTail()->m_strName, "1.00");
    EXPECT_EQ(settings.GetAt(0)->m_dTime, 0.5);
    // The instantaneous element: a continuous multiplier-current dial.
    EXPECT_EQ(parts.GetAt(1)->m_dialMagniCurrent.m_nKind, 3);
    EXPECT_EQ(settings.GetAt(1)->m_dMagniCurrent, 50.0);

    Stored s = StoreAndLoad(info, settings);
    CReadBase base2;
    CReadPartList parts2;
    Rebuild(s, base2, parts2);
    // The formula curve comes without points and without a warning.
    const CReadCurveList& curves = parts2.GetAt(0)->m_listReadCurve;
    // Two curves: a point curve of 18 points and a formula curve flagged m_bSaveFormula with an
    // empty point list; the message check at the end shows the empty list raises no warning.
    ASSERT_EQ(curves.GetCount(), 2);
    EXPECT_EQ(curves.GetAt(0)->m_listPoint.GetCount(), 18);
    EXPECT_EQ(curves.GetAt(1)->m_bSaveFormula, 1);
    EXPECT_TRUE(curves.GetAt(1)->m_listPoint.IsEmpty());
    EXPECT_EQ(m_messages.Count(), 0u);
}

// Thermal relay kind 3: rating 200 named "4-6" with a kind 4 dial from 4.0 to 6.0 by 0.5, five
// values, default 5.0 and maximum 6.0, and one element.
TEST_F(ReadingChain, ThermalRelayWithMixedRating) {
    CInfoBase info = Fresh(3);
    CReadBase base;
    int32_t rated = info.DoReadDefaultInfoBase(&m_breaker, &base, 0);
    EXPECT_EQ(rated, 200);
    EXPECT_EQ(info.m_strTypeName, "KTH-12");
    EXPECT_EQ(info.m_strRatedName, "4-6");
    EXPECT_EQ(info.m_dRatedValue, 5.0);
    EXPECT_EQ(base.m_dialRated.m_nKind, 4);
    EXPECT_EQ(Names(base.m_dialRated),
              (std::vector<std::string>{"4.0", "4.5", "5.0", "5.5", "6.0"}));
    EXPECT_EQ(base.m_dRatedValue, 5.0);
    EXPECT_EQ(base.m_dMaxRatedValue, 6.0);

    CInfoPartList settings;
    CReadPartList parts;
    ASSERT_EQ(settings.DoReadDefaultAllInfoPart(&m_breaker, rated, &parts), 1);
    EXPECT_EQ(settings.GetHead()->m_strCharacterName, "Class 10A");

    // A setting moved within the range is kept as it is.
    info.m_dRatedValue = 5.5;
    // The rated value is moved to 5.5 before storing; after the rebuild it is still 5.5 and the
    // dial names match the first read, so rebuilding does not put back the default 5.0.
    Stored s = StoreAndLoad(info, settings);
    CReadBase base2;
    CReadPartList parts2;
    Rebuild(s, base2, parts2);
    EXPECT_EQ(s.info.m_dRatedValue, 5.5);
    EXPECT_EQ(Names(base2.m_dialRated), Names(base.m_dialRated));
    EXPECT_EQ(parts2.GetHead()->m_listReadCurve.GetHead()->m_listPoint.GetCount(), 15);
    EXPECT_EQ(m_messages.Count(), 0u);
}

// Contactor kind 4: the defaults stop at type KCT-25 and return 0, leaving operation kind and
// rating key at 0; DoReadReadBase then returns 0 and leaves m_bIsRead at 0, with no message.
TEST_F(ReadingChain, ContactorStopsAtItsType) {
    CInfoBase info = Fresh(4);
    CReadBase base;
    EXPECT_EQ(info.DoReadDefaultInfoBase(&m_breaker, &base, 0), 0);
    EXPECT_EQ(info.m_strTypeName, "KCT-25");
    EXPECT_EQ(info.m_lGroupID, 13);
    EXPECT_EQ(info.m_lOpeKindID, 0);
    EXPECT_EQ(info.m_lBreakRatedID, 0);
    EXPECT_EQ(info.IsOkSetCurveInfo(), 1);

    CReadBase base2;
    EXPECT_EQ(base2.DoReadReadBase(&m_breaker, &info), 0);
    EXPECT_EQ(base2.m_bIsRead, 0);
    EXPECT_EQ(m_messages.Count(), 0u);
}

// After a first DoReadReadBase a second call returns the stored rating key without reading again:
// the rated dial, emptied in between, stays empty.
TEST_F(ReadingChain, ReadBaseOnceLoadedIsNotReadAgain) {
    CInfoBase info = Fresh(2, 124);
    CReadBase base;
    ASSERT_EQ(info.DoReadDefaultByTypeID(&m_breaker, &base, 0), 64);
    CReadBase rebuilt;
    ASSERT_EQ(rebuilt.DoReadReadBase(&m_breaker, &info), 64);
    rebuilt.m_dialRated.m_listValue.DoDeleteAllReadValues();
    EXPECT_EQ(rebuilt.DoReadReadBase(&m_breaker, &info), info.m_lBreakRatedID);
    EXPECT_TRUE(rebuilt.m_dialRated.m_listValue.IsEmpty());
}

TEST_F(ReadingChain, ByMaxRatedValuePicksTheRatingOfTheValue) {
    CInfoBase info = Fresh(2, 172);
    CReadBase base;
    // For 1000 A the rating is 118, the rated value is set to 1000 and the rated dial holds just
    // that one value.
    EXPECT_EQ(info.DoReadByMaxRatedValue(&m_breaker, 1000.0, &base, 0), 118);
    EXPECT_EQ(info.m_dRatedValue, 1000.0);
    EXPECT_EQ(Names(base.m_dialRated), (std::vector<std::string>{"1000"}));

    // A local capture counts the single message posted when 999 A matches no rating and the call
    // returns 0.
    tvtest::MessageCapture capture;
    CInfoBase none = Fresh(2, 172);
    EXPECT_EQ(none.DoReadByMaxRatedValue(&m_breaker, 999.0, &base, 0), 0);
    ASSERT_EQ(capture.Count(), 1u);
    EXPECT_EQ(capture.Last().text, "\"0\" cannot be found in \"Break_Rated\" of \"dorventa.mdb\".");
}
