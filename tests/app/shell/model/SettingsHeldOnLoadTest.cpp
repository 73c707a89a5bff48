// A protective device's setting, and the rating and multiplier of its
// selection, are held on loading to what the breaker database gives for
// their dial, as its type and rating already are: a fixed dial's value must
// be one of its positions, a continuous or mixed dial's must lie within its
// range (both ends included). A value the dial does not hold is replaced by
// the dial's default and the load notice names the element and the value;
// one it holds opens as it was written, without a notice.
//
// The dials and their defaults, from data/dorventa/30_settings.sql:
// - relay KOR-D1 (type 301) at 5 A (Break_Rated 187): element 390 "51
//   Inverse time", character 494 "SI Standard inverse": current taps fixed
//   2.5 to 6, default 5 (Dial_Current 661-667); time multiplier continuous
//   0.05 to 1, default 0.5 (Dial_Time 343). Element 391 "50
//   Instantaneous", character 498 "Definite": instantaneous current
//   multiplier continuous 10 to 100, default 50 (Dial_MagniCurrent 2).
// - relay KOR-T3 (type 302) at 5 A (Break_Rated 189): character 501
//   "Definite": current continuous 2 to 10, default 5 (Dial_Current 690);
//   operating time continuous 0.1 to 2, default 0.5 (Dial_MagniTime 2).
// - breaker KVC-400S (type 129) at 400 A (Break_Rated 94): its second
//   element "Instantaneous", character 257 "Standard": current continuous
//   500 to 1000, default 1000 (Dial_Current 94).
// - breaker KVE-250S (type 151): rating continuous 100 to 250, default 250
//   (Break_Rated 105); its second element "Short time", character 279
//   "Standard": time fixed 0.1, 0.2, 0.3, 0.4, default 0.2 (Dial_Time 7-10).
// - breaker KVE-400S (type 152): mixed rating, its default row "160-400"
//   160 to 400, default 400 (Break_Rated 107).
// - breaker KVE-630S (type 154): multiplier Ir/In continuous 0.4 to 1,
//   default 1 (Break_Magni 1).
// - breaker KVA-16N (type 172): multiplier Ir/In fixed 0.4 to 1, default 1
//   (Break_Magni 11-18).
// - thermal relay KTH-12 (type 401): mixed rating, its default row "4-6" 4
//   to 6, default 5 (Break_Rated 200).
// - thermal relay KTE-25 (type 423): rating continuous 5 to 25, default 25
//   (Break_Rated 220).

#include "app/elements/protection/CEleContactor.h"
#include "app/elements/protection/CEleHVCB.h"
#include "app/elements/protection/CEleLVCB.h"
#include "app/elements/protection/CEleThermal.h"
#include "app/protection/CObjAdjust.h"
#include "app/records/ElementKinds.h"
#include "app/records/ModelDatabases.h"
#include "app/shell/model/CObjElement.h"
#include "app/shell/model/CObjElementList.h"
#include "app/shell/model/CTovarineDocData.h"
#include "tests/app/TestNetwork.h"
#include "tests/app/elements/ModelDatabasesTestSupport.h"
#include "tests/app/protection/AdjustTestSupport.h"
#include "tests/app/shell/model/LoadedProject.h"
#include "tests/common/MessageCapture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

namespace {

enum class Field { Rating, Multiplier, Current, Time, MagniCurrent, MagniTime };

struct Device {
    int32_t kind; // element kind
    int32_t kindFlag;
    int32_t type;
    int32_t voltage;
};

constexpr Device kKorD1{kKindHVCB, 1, 301, 6600};
constexpr Device kKorT3{kKindHVCB, 1, 302, 6600};
constexpr Device kKvc400S{kKindLVCB, 2, 129, 400};
constexpr Device kKve250S{kKindLVCB, 2, 151, 400};
constexpr Device kKve400S{kKindLVCB, 2, 152, 400};
constexpr Device kKve630S{kKindLVCB, 2, 154, 400};
constexpr Device kKva16N{kKindLVCB, 2, 172, 400};
constexpr Device kKth12{kKindThermal, 3, 401, 400};
constexpr Device kKte25{kKindThermal, 3, 423, 400};

CObjAdjust* AdjustOf(CObjElement* e) {
    switch (e->GetKind()) {
    case kKindHVCB: {
        auto& m = tvtest::ModelOf<CEleHVCB>(e);
        return m.GetAdjust() ? m.GetAdjust() : m.DoAddNewObjAdjust();
    }
    case kKindLVCB: {
        auto& m = tvtest::ModelOf<CEleLVCB>(e);
        return m.GetAdjust() ? m.GetAdjust() : m.DoAddNewObjAdjust();
    }
    default: {
        auto& m = tvtest::ModelOf<CEleThermal>(e);
        return m.GetAdjust() ? m.GetAdjust() : m.DoAddNewObjAdjust();
    }
    }
}

double& ValueOf(CObjAdjust& a, Field field, int part) {
    switch (field) {
    case Field::Rating:
        return a.m_infoBase.m_dRatedValue;
    case Field::Multiplier:
        return a.m_infoBase.m_dMagniValue;
    default:
        break;
    }
    CInfoPart* p = a.m_listInfoPart.GetAt(part);
    if (!p)
        throw std::runtime_error("no such element");
    switch (field) {
    case Field::Current:
        return p->m_dCurrent;
    case Field::Time:
        return p->m_dTime;
    case Field::MagniCurrent:
        return p->m_dMagniCurrent;
    default:
        return p->m_dMagniTime;
    }
}

// The first current or time of a device's computed curves (typical, upper,
// lower; every point) that is not a finite number above 0, or of an
// instantaneous current that is not finite or below 0; empty when none.
std::string BadCurvePoint(const CObjAdjust& a) {
    const char* names[] = {"typical", "upper", "lower"};
    const COneCurveList* lists[] = {&a.m_listTypicalCurve, &a.m_listUpperCurve,
                                    &a.m_listLowerCurve};
    for (int k = 0; k < 3; ++k) {
        for (const auto& curve : *lists[k]) {
            for (const auto& p : curve->m_listPoint) {
                if (!(std::isfinite(p->m_dX) && p->m_dX > 0 && std::isfinite(p->m_dY) &&
                      p->m_dY > 0)) {
                    std::ostringstream s;
                    s << names[k] << " point (" << p->m_dX << " VA, " << p->m_dY << " s)";
                    return s.str();
                }
            }
            if (!(std::isfinite(curve->m_dInstValue) && curve->m_dInstValue >= 0))
                return std::string(names[k]) + " instantaneous current " +
                       std::to_string(curve->m_dInstValue);
        }
    }
    return "";
}

// The characteristics of every protective device of a document.
std::vector<CObjAdjust*> DevicesOf(const CTovarineDocData& doc) {
    std::vector<CObjAdjust*> out;
    CObjElementList all;
    doc.CollectElements(all);
    for (CObjElement* e : all) {
        const CObjAdjustList* list = nullptr;
        if (e->GetKind() == kKindHVCB)
            list = &tvtest::ModelOf<CEleHVCB>(e).m_listAdjust;
        else if (e->GetKind() == kKindLVCB)
            list = &tvtest::ModelOf<CEleLVCB>(e).m_listAdjust;
        else if (e->GetKind() == kKindThermal)
            list = &tvtest::ModelOf<CEleThermal>(e).m_listAdjust;
        if (list)
            for (const auto& a : *list)
                out.push_back(a.get());
    }
    return out;
}

class SettingsHeldOnLoad : public ::testing::Test {
protected:
    // A project of one device "X1" of the type at its database defaults.
    static CObjElement* PlaceDevice(CTovarineDocData& doc, const Device& d) {
        CObjElement* e = tvtest::Place(doc, d.kind, 2, 2);
        e->GetElement()->SetName("X1");
        CObjAdjust* a = AdjustOf(e);
        adjusttest::ReadLoaded(*a, d.kindFlag, d.type, d.voltage);
        // A relay works through a current transformer, 100/5 A, as a new
        // high-voltage breaker's does.
        if (d.kind == kKindHVCB) {
            a->m_infoBase.m_bUseCT = 1;
            a->m_infoBase.m_nCT1Current = 100;
            a->m_infoBase.m_nCT2Current = 5;
        }
        return e;
    }

    // What the load told of X1 (clause "": nothing), and that what it
    // opened with is what the project holds now: saved and read again, it
    // tells nothing.
    static void ExpectToldThenNothing(CTovarineDocData& doc, const std::string& clause) {
        EXPECT_EQ(doc.m_listReplacedOnLoad, clause.empty()
                                                ? std::vector<std::string>{}
                                                : std::vector<std::string>{"X1: " + clause});
        CTovarineDocData again;
        ASSERT_EQ(tvtest::LoadMessage(again, tvtest::StoreProject(doc)), "");
        EXPECT_TRUE(again.m_listReplacedOnLoad.empty());
    }

    elementtest::ModelDatabasesScope m_dbs;
    adjusttest::BreakerDatabasesScope m_breakers;
};

TEST_F(SettingsHeldOnLoad, AValueItsDialDoesNotHoldIsReplacedByTheDefaultAndTold) {
    const char* const si = "of \"SI Standard inverse\" ";
    const struct {
        const char* what;
        Device device;
        Field field;
        int part;
        double stored;
        double loaded;
        std::string clause; // empty: none
    } cases[] = {
        // The relay's time multiplier, continuous.
        {"TMS below", kKorD1, Field::Time, 0, 0.049, 0.5,
         std::string("time setting ") + si + "0.049 replaced by 0.5"},
        {"TMS above", kKorD1, Field::Time, 0, 1.001, 0.5,
         std::string("time setting ") + si + "1.001 replaced by 0.5"},
        {"TMS -1", kKorD1, Field::Time, 0, -1, 0.5,
         std::string("time setting ") + si + "-1 replaced by 0.5"},
        {"TMS 1e308", kKorD1, Field::Time, 0, 1e308, 0.5,
         std::string("time setting ") + si + "1e+308 replaced by 0.5"},
        {"TMS lowest", kKorD1, Field::Time, 0, 0.05, 0.05, ""},
        {"TMS highest", kKorD1, Field::Time, 0, 1.0, 1.0, ""},
        {"TMS between steps", kKorD1, Field::Time, 0, 0.52, 0.52, ""},
        // Its current taps, fixed.
        {"tap between", kKorD1, Field::Current, 0, 4.2, 5,
         std::string("current setting ") + si + "4.2 replaced by 5"},
        {"tap -1", kKorD1, Field::Current, 0, -1, 5,
         std::string("current setting ") + si + "-1 replaced by 5"},
        {"tap 1e308", kKorD1, Field::Current, 0, 1e308, 5,
         std::string("current setting ") + si + "1e+308 replaced by 5"},
        {"tap lowest", kKorD1, Field::Current, 0, 2.5, 2.5, ""},
        {"tap highest", kKorD1, Field::Current, 0, 6, 6, ""},
        // The instantaneous current multiplier, continuous.
        {"50 below", kKorD1, Field::MagniCurrent, 1, 9.99, 50,
         "current multiplier of \"Definite\" 9.99 replaced by 50"},
        {"50 above", kKorD1, Field::MagniCurrent, 1, 100.5, 50,
         "current multiplier of \"Definite\" 100.5 replaced by 50"},
        {"50 -1", kKorD1, Field::MagniCurrent, 1, -1, 50,
         "current multiplier of \"Definite\" -1 replaced by 50"},
        {"50 1e308", kKorD1, Field::MagniCurrent, 1, 1e308, 50,
         "current multiplier of \"Definite\" 1e+308 replaced by 50"},
        {"50 lowest", kKorD1, Field::MagniCurrent, 1, 10, 10, ""},
        {"50 highest", kKorD1, Field::MagniCurrent, 1, 100, 100, ""},
        // The definite-time relay's current and operating time, continuous.
        {"T3 current below", kKorT3, Field::Current, 0, 1.5, 5,
         "current setting of \"Definite\" 1.5 replaced by 5"},
        {"T3 current above", kKorT3, Field::Current, 0, 10.5, 5,
         "current setting of \"Definite\" 10.5 replaced by 5"},
        {"T3 current -1", kKorT3, Field::Current, 0, -1, 5,
         "current setting of \"Definite\" -1 replaced by 5"},
        {"T3 current 1e308", kKorT3, Field::Current, 0, 1e308, 5,
         "current setting of \"Definite\" 1e+308 replaced by 5"},
        {"T3 current lowest", kKorT3, Field::Current, 0, 2, 2, ""},
        {"T3 current highest", kKorT3, Field::Current, 0, 10, 10, ""},
        {"T3 time below", kKorT3, Field::MagniTime, 0, 0.09, 0.5,
         "time multiplier of \"Definite\" 0.09 replaced by 0.5"},
        {"T3 time above", kKorT3, Field::MagniTime, 0, 2.1, 0.5,
         "time multiplier of \"Definite\" 2.1 replaced by 0.5"},
        {"T3 time -1", kKorT3, Field::MagniTime, 0, -1, 0.5,
         "time multiplier of \"Definite\" -1 replaced by 0.5"},
        {"T3 time 1e308", kKorT3, Field::MagniTime, 0, 1e308, 0.5,
         "time multiplier of \"Definite\" 1e+308 replaced by 0.5"},
        {"T3 time lowest", kKorT3, Field::MagniTime, 0, 0.1, 0.1, ""},
        {"T3 time highest", kKorT3, Field::MagniTime, 0, 2, 2, ""},
        // The breaker's second current setting, continuous.
        {"Ii below", kKvc400S, Field::Current, 1, 499, 1000,
         "current setting of \"Standard\" 499 replaced by 1000"},
        {"Ii above", kKvc400S, Field::Current, 1, 1001, 1000,
         "current setting of \"Standard\" 1001 replaced by 1000"},
        {"Ii -1", kKvc400S, Field::Current, 1, -1, 1000,
         "current setting of \"Standard\" -1 replaced by 1000"},
        {"Ii 1e308", kKvc400S, Field::Current, 1, 1e308, 1000,
         "current setting of \"Standard\" 1e+308 replaced by 1000"},
        {"Ii lowest", kKvc400S, Field::Current, 1, 500, 500, ""},
        {"Ii highest", kKvc400S, Field::Current, 1, 1000, 1000, ""},
        // A fixed time dial of a breaker.
        {"tsd between", kKve250S, Field::Time, 1, 0.25, 0.2,
         "time setting of \"Standard\" 0.25 replaced by 0.2"},
        {"tsd -1", kKve250S, Field::Time, 1, -1, 0.2,
         "time setting of \"Standard\" -1 replaced by 0.2"},
        {"tsd 1e308", kKve250S, Field::Time, 1, 1e308, 0.2,
         "time setting of \"Standard\" 1e+308 replaced by 0.2"},
        {"tsd lowest", kKve250S, Field::Time, 1, 0.1, 0.1, ""},
        {"tsd highest", kKve250S, Field::Time, 1, 0.4, 0.4, ""},
        // Ratings on continuous and mixed dials (a rating below 0.001 A or
        // above 1e6 A is refused earlier, as the file's).
        {"Ir below", kKve250S, Field::Rating, 0, 99, 250, "rating 99 replaced by 250"},
        {"Ir above", kKve250S, Field::Rating, 0, 251, 250, "rating 251 replaced by 250"},
        {"Ir 1e6", kKve250S, Field::Rating, 0, 1e6, 250, "rating 1e+06 replaced by 250"},
        {"Ir lowest", kKve250S, Field::Rating, 0, 100, 100, ""},
        {"Ir highest", kKve250S, Field::Rating, 0, 250, 250, ""},
        {"plug below", kKve400S, Field::Rating, 0, 150, 400, "rating 150 replaced by 400"},
        {"plug above", kKve400S, Field::Rating, 0, 410, 400, "rating 410 replaced by 400"},
        {"plug lowest", kKve400S, Field::Rating, 0, 160, 160, ""},
        {"plug highest", kKve400S, Field::Rating, 0, 400, 400, ""},
        {"heater 5000 A", kKth12, Field::Rating, 0, 5000, 5, "rating 5000 replaced by 5"},
        {"heater below", kKth12, Field::Rating, 0, 3.9, 5, "rating 3.9 replaced by 5"},
        {"heater above", kKth12, Field::Rating, 0, 6.5, 5, "rating 6.5 replaced by 5"},
        {"heater lowest", kKth12, Field::Rating, 0, 4, 4, ""},
        {"heater highest", kKth12, Field::Rating, 0, 6, 6, ""},
        {"electronic below", kKte25, Field::Rating, 0, 4, 25, "rating 4 replaced by 25"},
        {"electronic above", kKte25, Field::Rating, 0, 26, 25, "rating 26 replaced by 25"},
        {"electronic lowest", kKte25, Field::Rating, 0, 5, 5, ""},
        {"electronic highest", kKte25, Field::Rating, 0, 25, 25, ""},
        // Multipliers, continuous and fixed.
        {"Ir/In below", kKve630S, Field::Multiplier, 0, 0.35, 1, "multiplier 0.35 replaced by 1"},
        {"Ir/In above", kKve630S, Field::Multiplier, 0, 1.05, 1, "multiplier 1.05 replaced by 1"},
        {"Ir/In -1", kKve630S, Field::Multiplier, 0, -1, 1, "multiplier -1 replaced by 1"},
        {"Ir/In 1e308", kKve630S, Field::Multiplier, 0, 1e308, 1,
         "multiplier 1e+308 replaced by 1"},
        {"Ir/In lowest", kKve630S, Field::Multiplier, 0, 0.4, 0.4, ""},
        {"Ir/In highest", kKve630S, Field::Multiplier, 0, 1, 1, ""},
        {"fixed Ir/In between", kKva16N, Field::Multiplier, 0, 0.45, 1,
         "multiplier 0.45 replaced by 1"},
        {"fixed Ir/In -1", kKva16N, Field::Multiplier, 0, -1, 1, "multiplier -1 replaced by 1"},
        {"fixed Ir/In lowest", kKva16N, Field::Multiplier, 0, 0.4, 0.4, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<uint8_t> bytes;
        {
            CTovarineDocData doc;
            CObjElement* e = PlaceDevice(doc, c.device);
            ValueOf(*AdjustOf(e), c.field, c.part) = c.stored;
            bytes = tvtest::StoreProject(doc);
        }
        tvtest::MessageCapture boxes;
        CTovarineDocData doc;
        ASSERT_EQ(tvtest::LoadMessage(doc, bytes), "");
        EXPECT_EQ(boxes.Count(), 0u) << boxes.Last().text;
        CObjElement* e = tvtest::ElementNamed(doc, "X1");
        ASSERT_NE(e, nullptr);
        // Bit for bit: a value the dial holds is not rounded to its grid.
        EXPECT_EQ(ValueOf(*AdjustOf(e), c.field, c.part), c.loaded);
        // Its curves are drawn, and every current and time is one.
        EXPECT_FALSE(AdjustOf(e)->m_listTypicalCurve.IsEmpty());
        EXPECT_EQ(BadCurvePoint(*AdjustOf(e)), "");
        ExpectToldThenNothing(doc, c.clause);
    }
}

// A thermal relay's continuous or mixed rating whose row id the database
// does not have is found again among its operating kind's rows, as its type
// is: by the rating's name, else the first row in value order whose range
// holds the rated value, else the default row (whose default then replaces a
// value outside its range). It opens with the row's id and draws its curve;
// only what the engineer sees changing is told. Rows of KTH-12's "Heater
// range" (operating kind 44) in value order: ... 200 "4-6" (4 to 6, default
// 5, the default row), 201 "5.5-8" (5.5 to 8), 202 "7-10" (7 to 10), 203
// "9-13" (9 to 13); KTE-25's "Current setting" (50) has the one row 220
// "5-25" (5 to 25, default 25).
TEST_F(SettingsHeldOnLoad, ARatingRowTheDatabaseLacksIsFoundAgainAmongItsOperatingKindsRows) {
    constexpr int32_t kLacked = 2147483647;
    const struct {
        const char* what;
        Device device;
        int32_t row; // the rating stored first, as a dialog writes it
        const char* name;
        double value;
        const char* storedName; // then written with the lacked id
        double storedValue;
        int32_t loadedRow;
        const char* loadedName;
        double loadedValue;
        std::string clause; // empty: none
    } cases[] = {
        {"mixed, by name", kKth12, 200, "4-6", 5, "4-6", 5, 200, "4-6", 5, ""},
        // 201 holds 7.5 as well and comes first: the name decides.
        {"mixed, by name before value", kKth12, 202, "7-10", 7.5, "7-10", 7.5, 202, "7-10", 7.5,
         ""},
        // The graph's rating page names the rating by the value's text.
        {"mixed, by value", kKth12, 203, "12.0", 12, "12.0", 12, 203, "12.0", 12, ""},
        {"mixed, the default row", kKth12, 200, "4-6", 5, "NOSUCH", 5000, 200, "4-6", 5,
         "rating 5000 replaced by 5"},
        {"continuous, by name", kKte25, 220, "5-25", 25, "5-25", 25, 220, "5-25", 25, ""},
        {"continuous, by value", kKte25, 220, "12.5", 12.5, "12.5", 12.5, 220, "12.5", 12.5, ""},
        {"continuous, the default row", kKte25, 220, "5-25", 25, "30.0", 30, 220, "5-25", 25,
         "rating 30 replaced by 25"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The rating as the database holds it.
        CTovarineDocData sound;
        {
            CTovarineDocData doc;
            CInfoBase& info = AdjustOf(PlaceDevice(doc, c.device))->m_infoBase;
            info.m_lBreakRatedID = c.row;
            info.m_strRatedName = c.name;
            info.m_dRatedValue = c.value;
            ASSERT_EQ(tvtest::LoadMessage(sound, tvtest::StoreProject(doc)), "");
        }
        CObjElement* x1 = tvtest::ElementNamed(sound, "X1");
        ASSERT_NE(x1, nullptr);
        CInfoBase& info = AdjustOf(x1)->m_infoBase;
        ASSERT_EQ(info.m_lBreakRatedID, c.row);
        ASSERT_EQ(info.m_dRatedValue, c.value);
        const CInfoBase held = info;
        info.m_lBreakRatedID = kLacked;
        info.m_strRatedName = c.storedName;
        info.m_dRatedValue = c.storedValue;
        tvtest::MessageCapture boxes;
        CTovarineDocData doc;
        ASSERT_EQ(tvtest::LoadMessage(doc, tvtest::StoreProject(sound)), "");
        EXPECT_EQ(boxes.Count(), 0u) << boxes.Last().text;
        CObjElement* e = tvtest::ElementNamed(doc, "X1");
        ASSERT_NE(e, nullptr);
        const CObjAdjust& a = *AdjustOf(e);
        EXPECT_EQ(a.m_infoBase.m_lBreakRatedID, c.loadedRow);
        EXPECT_EQ(a.m_infoBase.m_strRatedName, c.loadedName);
        EXPECT_EQ(a.m_infoBase.m_dRatedValue, c.loadedValue);
        EXPECT_EQ(a.m_infoBase.m_lTypeID, held.m_lTypeID);
        EXPECT_EQ(a.m_infoBase.m_strTypeName, held.m_strTypeName);
        EXPECT_EQ(a.m_infoBase.m_lOpeKindID, held.m_lOpeKindID);
        EXPECT_EQ(a.m_infoBase.m_strOpeKindName, held.m_strOpeKindName);
        EXPECT_FALSE(a.m_listTypicalCurve.IsEmpty()) << "its curve is drawn";
        EXPECT_EQ(BadCurvePoint(a), "");
        ExpectToldThenNothing(doc, c.clause);
    }
}

// A selection that names its type but lacks an id, the low-voltage
// breaker's code or a rating its dial holds (0, or a fixed rating a
// thousand times over) is read again as a sound one is: the ids from the
// type's row and its series' (data/dorventa/20_catalogue.sql: KOR-D1 is
// type 301 of maker 1, series 9; KVC-400S 129 of maker 1, series 2 with code
// 11; KTH-12 401 of maker 1, series 11; KTE-25 423 of maker 1, series
// 12), a rating the dial lacks replaced by
// its default (30_settings.sql: KOR-D1's fixed 1 or 5 A, 5 the default;
// KVC-400S's fixed 250 to 400 A, 400 the default; KTH-12's row "4-6", 5 its
// default; KVE-250S's range 100 to 250 A, 250 its default; KTE-25's 5 to
// 25 A, 25 its default), told as such. It then draws its curve and passes
// the check; saved, it opens with nothing more to tell.
TEST_F(SettingsHeldOnLoad, ASelectionNamingItsTypeIsReadAgainWhateverItLacks) {
    const struct {
        const char* what;
        Device device;
        void (*damage)(CInfoBase&);
        int32_t maker, series, code;
        double rating;
        const char* clause; // "" for none
    } cases[] = {
        {"relay's maker id 0", kKorD1, [](CInfoBase& b) { b.m_lManufactureID = 0; }, 1, 9, 0, 5.0,
         ""},
        {"relay's series id 0", kKorD1, [](CInfoBase& b) { b.m_lGroupID = 0; }, 1, 9, 0, 5.0, ""},
        {"relay's type id 0", kKorD1, [](CInfoBase& b) { b.m_lTypeID = 0; }, 1, 9, 0, 5.0, ""},
        {"relay rated 0", kKorD1, [](CInfoBase& b) { b.m_dRatedValue = 0.0; }, 1, 9, 0, 5.0,
         "rating 0 replaced by 5"},
        {"relay rated 5000", kKorD1, [](CInfoBase& b) { b.m_dRatedValue = 5000.0; }, 1, 9, 0, 5.0,
         "rating 5000 replaced by 5"},
        {"breaker's maker id 0", kKvc400S, [](CInfoBase& b) { b.m_lManufactureID = 0; }, 1, 2, 11,
         400.0, ""},
        {"breaker's series id 0", kKvc400S, [](CInfoBase& b) { b.m_lGroupID = 0; }, 1, 2, 11, 400.0,
         ""},
        {"breaker's code 0", kKvc400S, [](CInfoBase& b) { b.m_nLVCBCode = 0; }, 1, 2, 11, 400.0,
         ""},
        {"breaker's type id 0", kKvc400S, [](CInfoBase& b) { b.m_lTypeID = 0; }, 1, 2, 11, 400.0,
         ""},
        {"breaker rated 0", kKvc400S, [](CInfoBase& b) { b.m_dRatedValue = 0.0; }, 1, 2, 11, 400.0,
         "rating 0 replaced by 400"},
        {"breaker rated 400000", kKvc400S, [](CInfoBase& b) { b.m_dRatedValue = 400000.0; }, 1, 2,
         11, 400.0, "rating 400000 replaced by 400"},
        {"range breaker rated 0", kKve250S, [](CInfoBase& b) { b.m_dRatedValue = 0.0; }, 1, 3, 12,
         250.0, "rating 0 replaced by 250"},
        {"thermal relay's maker id 0", kKth12, [](CInfoBase& b) { b.m_lManufactureID = 0; }, 1, 11,
         0, 5.0, ""},
        {"thermal relay's type id 0", kKth12, [](CInfoBase& b) { b.m_lTypeID = 0; }, 1, 11, 0, 5.0,
         ""},
        {"thermal relay rated 0", kKth12, [](CInfoBase& b) { b.m_dRatedValue = 0.0; }, 1, 11, 0,
         5.0, "rating 0 replaced by 5"},
        {"thermal relay rated 25000", kKte25, [](CInfoBase& b) { b.m_dRatedValue = 25000.0; }, 1,
         12, 0, 25.0, "rating 25000 replaced by 25"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CTovarineDocData doc;
        CObjElement* e = PlaceDevice(doc, c.device);
        const CInfoBase sound = AdjustOf(e)->m_infoBase;
        ASSERT_EQ(sound.m_lTypeID, c.device.type);
        c.damage(AdjustOf(e)->m_infoBase);
        tvtest::MessageCapture boxes;
        CTovarineDocData loaded;
        ASSERT_EQ(tvtest::LoadMessage(loaded, tvtest::StoreProject(doc)), "");
        EXPECT_EQ(boxes.Count(), 0u) << boxes.Last().text;
        CObjElement* back = tvtest::ElementNamed(loaded, "X1");
        ASSERT_NE(back, nullptr);
        const CObjAdjust& a = *AdjustOf(back);
        EXPECT_EQ(a.m_infoBase.m_lTypeID, c.device.type);
        EXPECT_EQ(a.m_infoBase.m_strTypeName, sound.m_strTypeName);
        EXPECT_EQ(a.m_infoBase.m_lManufactureID, c.maker);
        EXPECT_EQ(a.m_infoBase.m_lGroupID, c.series);
        EXPECT_EQ(a.m_infoBase.m_nLVCBCode, c.code);
        EXPECT_EQ(a.m_infoBase.m_dRatedValue, c.rating);
        EXPECT_EQ(a.m_infoBase.IsOkSetCurveInfo(), 1);
        EXPECT_FALSE(a.m_listTypicalCurve.IsEmpty()) << "its curve is drawn";
        CObjElementList all;
        loaded.CollectElements(all);
        EXPECT_EQ(loaded.IsOkElementData(all), 0u);
        ExpectToldThenNothing(loaded, c.clause);
    }
}

// A contactor's device type named with its maker, series or type id 0 is
// found again as a sound one is: KCT-25, the series' default, is type 484
// of maker 1, series 13 (data/dorventa/20_catalogue.sql).
TEST_F(SettingsHeldOnLoad, AContactorNamingItsTypeIsReadAgainWhateverIdItLacks) {
    const struct {
        const char* what;
        void (*damage)(CInfoBase&);
    } cases[] = {
        {"maker id 0", [](CInfoBase& b) { b.m_lManufactureID = 0; }},
        {"series id 0", [](CInfoBase& b) { b.m_lGroupID = 0; }},
        {"type id 0", [](CInfoBase& b) { b.m_lTypeID = 0; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CTovarineDocData doc;
        CObjElement* e = tvtest::Place(doc, kKindContactor, 2, 2);
        e->GetElement()->SetName("X1");
        CEleContactor& contactor = tvtest::ModelOf<CEleContactor>(e);
        CInfoBase& b = contactor.m_infoBase;
        // The device type a new contactor takes, as its own placing reads it.
        b.m_nKindFlag = 4;
        b.m_nVoltage = 400;
        ASSERT_GT(b.DoReadDefaultInfoBase(GetModelDatabases().pBreaker, &contactor.m_readBase, 0),
                  -1);
        ASSERT_EQ(b.m_lTypeID, 484);
        ASSERT_EQ(b.m_strTypeName, "KCT-25");
        c.damage(b);
        CTovarineDocData loaded;
        ASSERT_EQ(tvtest::LoadMessage(loaded, tvtest::StoreProject(doc)), "");
        CObjElement* back = tvtest::ElementNamed(loaded, "X1");
        ASSERT_NE(back, nullptr);
        const CInfoBase& now = tvtest::ModelOf<CEleContactor>(back).m_infoBase;
        EXPECT_EQ(now.m_lManufactureID, 1);
        EXPECT_EQ(now.m_lGroupID, 13);
        EXPECT_EQ(now.m_lTypeID, 484);
        EXPECT_EQ(now.m_strTypeName, "KCT-25");
        EXPECT_TRUE(loaded.m_listReplacedOnLoad.empty()) << loaded.m_listReplacedOnLoad.front();
    }
}

// A selection with nothing chosen (no type id, no type name) names nothing
// to read: it opens as the project holds it, without a notice.
TEST_F(SettingsHeldOnLoad, ASelectionWithNothingChosenStaysAsItIs) {
    CTovarineDocData doc;
    CObjElement* e = PlaceDevice(doc, kKorD1);
    CInfoBase& b = AdjustOf(e)->m_infoBase;
    b.m_lTypeID = 0;
    b.m_strTypeName.clear();
    b.m_lGroupID = 0;
    const CInfoBase held = b;
    CTovarineDocData loaded;
    ASSERT_EQ(tvtest::LoadMessage(loaded, tvtest::StoreProject(doc)), "");
    CObjElement* back = tvtest::ElementNamed(loaded, "X1");
    ASSERT_NE(back, nullptr);
    const CInfoBase& now = AdjustOf(back)->m_infoBase;
    EXPECT_EQ(now.m_lTypeID, 0);
    EXPECT_EQ(now.m_lGroupID, 0);
    EXPECT_EQ(now.m_lManufactureID, held.m_lManufactureID);
    EXPECT_EQ(now.m_dRatedValue, held.m_dRatedValue);
    EXPECT_TRUE(AdjustOf(back)->m_listTypicalCurve.IsEmpty());
    EXPECT_TRUE(loaded.m_listReplacedOnLoad.empty());
}

// A relay without a product chosen is not taken for one rated at 0: the
// check goes on asking for what it asked before.
TEST_F(SettingsHeldOnLoad, ARelayWithoutAProductIsNotAskedForItsRating) {
    for (const Device& d : {kKorD1, kKth12}) {
        SCOPED_TRACE(d.type);
        CTovarineDocData doc;
        CObjElement* e = PlaceDevice(doc, d);
        CInfoBase& info = AdjustOf(e)->m_infoBase;
        info.m_dRatedValue = 0.0;
        info.m_lTypeID = 0;
        CObjElementList list;
        doc.CollectElements(list);
        EXPECT_EQ(doc.IsOkElementData(list), 0u);
    }
}

// Every device of the sample projects draws curves whose every current and
// time is a finite number above 0.
TEST_F(SettingsHeldOnLoad, EveryCurveOfTheSampleProjectsIsFiniteAndAbove0) {
    for (const char* sample : {"small-installation.tv2", "groups-and-settings.tv2"}) {
        SCOPED_TRACE(sample);
        CTovarineDocData doc;
        ASSERT_EQ(tvtest::LoadMessage(doc, tvtest::SampleContents(sample)), "");
        EXPECT_TRUE(doc.m_listReplacedOnLoad.empty()) << doc.m_listReplacedOnLoad.front();
        const std::vector<CObjAdjust*> devices = DevicesOf(doc);
        ASSERT_FALSE(devices.empty());
        int drawn = 0;
        for (const CObjAdjust* a : devices) {
            SCOPED_TRACE(a->m_infoBase.m_strTypeName);
            EXPECT_EQ(BadCurvePoint(*a), "");
            drawn += a->m_listTypicalCurve.IsEmpty() ? 0 : 1;
        }
        EXPECT_GT(drawn, 0);
    }
}

} // namespace
