// A bus-bar whose permitted temperature is below its ambient (its Basic
// page takes 50 to 125 degrees for the one and 0 to 65 for the other): its
// temperature factor is 0, not the power of a negative number, which has no
// value. Saved, the project opens again with every value as it was, with a
// factor typed over the calculated one or without; the bar's data check
// names the temperatures, and the skeleton check stops at that data check
// and names the bar, even where its capacity alone would pass.

#include "app/elements/conductors/CEleBusBar.h"
#include "app/elements/protection/CEleLVCB.h"
#include "app/protection/CObjAdjust.h"
#include "app/records/ElementKinds.h"
#include "app/shell/model/CObjElement.h"
#include "app/shell/model/CObjElementList.h"
#include "app/shell/model/CTovarineDocData.h"
#include "tests/app/TestNetwork.h"
#include "tests/app/elements/protection/ProtectionTestSupport.h"

#include "tests/app/shell/model/LoadedProject.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using tvtest::ModelOf;

constexpr int32_t IDC_AMBIENT = 1130;
constexpr int32_t IDC_TEMP_FACTOR = 1138;
constexpr uint32_t kBusBarDataMessage = 25363; // "Please input right data of bus-bars."

// The bar's temperature factors worked out again, as its Basic page does on
// each change of either temperature.
void SetTemperatures(CEleBusBar& bar, double maximum, double ambient) {
    bar.m_basic.m_dMaxTemp = maximum;
    bar.m_basic.m_dAmbientTemp = ambient;
    for (CEleBusBarPhase* g : {&bar.m_phase3, &bar.m_phaseN, &bar.m_phasePE})
        g->DoRecalcTemperatureFactor(bar.m_basic);
}

CEleBusBar* BarNamed(const CTovarineDocData& doc, const std::string& name) {
    CObjElement* e = tvtest::ElementNamed(doc, name);
    return e && e->GetKind() == kKindBusBar ? &ModelOf<CEleBusBar>(e) : nullptr;
}

class BusBarBelowItsAmbient : public protecttest::WithAllDatabases {};

// The default bar, copper, bare, on edge, 100 x 10 mm (I0 1490 A, k2 = k3 =
// 1), at 50 degrees permitted in 60 degrees of air: (50 - 60) / 30 < 0, so
// k1 = 0 in every group and Iz = 1490 x 0 = 0. Saved as calculated, and
// with 0.5 typed over k1 in every group (Iz = 1490 x 0.5 = 745 A), the way
// such a bar was saved with a calculated factor without a value beside the
// typed one. Each opens again, stores the same bytes (no value changed on
// the way) and holds its temperatures and factors; the data check names
// the factor of 0 on a group's page, and the ambient temperature on the
// Basic page whatever the factor in use.
TEST_F(BusBarBelowItsAmbient, ASavedBarAt50DegreesIn60DegreesOpensWithItsValues) {
    struct Case {
        const char* what;
        double typed; // the factor typed over k1, or 0 for none
        double iz;
        int32_t check; // of every page
    };
    const Case cases[] = {{"as calculated", 0.0, 0.0, IDC_TEMP_FACTOR},
                          {"with a factor typed over it", 0.5, 745.0, IDC_AMBIENT}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CTovarineDocData doc;
        CObjElement* e = tvtest::Place(doc, kKindBusBar, 2, 2);
        e->DoInitNewElement(doc);
        e->GetElement()->SetName("BB1");
        CEleBusBar& bar = ModelOf<CEleBusBar>(e);
        bar.SetWireSystem(3);
        ASSERT_EQ(1490.0, bar.m_phase3.m_dBasicCurrent);
        SetTemperatures(bar, 50.0, 60.0);
        if (c.typed > 0.0)
            for (uint32_t g = 1; g <= 3; ++g)
                bar.GetGroup(g)->m_dTemperatureFactor = c.typed;
        const std::vector<uint8_t> saved = tvtest::StoreProject(doc);

        CTovarineDocData opened;
        ASSERT_EQ(tvtest::LoadMessage(opened, saved), "");
        EXPECT_EQ(tvtest::StoreProject(opened), saved);
        CEleBusBar* b = BarNamed(opened, "BB1");
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(50.0, b->m_basic.m_dMaxTemp);
        EXPECT_EQ(60.0, b->m_basic.m_dAmbientTemp);
        for (uint32_t g = 1; g <= 3; ++g) {
            EXPECT_EQ(0.0, b->GetGroup(g)->m_dTemperatureFactorCalc) << g;
            EXPECT_EQ(c.typed, b->GetGroup(g)->m_dTemperatureFactor) << g;
            EXPECT_EQ(c.iz, b->GetGroup(g)->GetCurrentCapacity()) << g;
        }
        uint32_t basic = 0;
        EXPECT_EQ(IDC_AMBIENT, b->DoCheckData(&basic));
        uint32_t phases = 1;
        EXPECT_EQ(c.typed > 0.0 ? 0 : IDC_TEMP_FACTOR, b->DoCheckData(&phases));
        EXPECT_EQ(c.check, b->DoCheckData());
    }
}

// A breaker above the bar rated 745 A, what the bar carries with a factor
// of 0.5 typed over k1. At 50 degrees permitted in 60 degrees of air the
// skeleton check stops at the element data and names the bar: with the
// calculated k1 = 0 its capacity check fails as well (0 A), with 0.5 typed
// its capacity alone passes (745 A) and the data check refuses it all the
// same. Back at 65 degrees in 35, k1 = (30 / 30 x 1.18 / 1.18)^(1 / 1.7) =
// 1 and the bar carries 1490 A: the same skeleton passes.
TEST_F(BusBarBelowItsAmbient, TheSkeletonCheckRefusesTheBarWhateverItsCapacity) {
    struct Case {
        const char* what;
        double typed;     // the factor typed over k1, or 0 for none
        int32_t capacity; // the capacity check on its own
    };
    const Case cases[] = {{"as calculated", 0.0, 0}, {"with a factor typed over it", 0.5, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CTovarineDocData doc;
        auto draw = [&doc](int32_t kind, int col, int row, int cells = 0) {
            CObjElement* e = tvtest::Place(doc, kind, col, row, 0, cells);
            e->DoInitNewElement(doc);
            return e;
        };
        draw(kKindSource, 0, 0);
        draw(kKindTrans3, 0, 2);
        draw(kKindZeroCond, 0, 5, 6);
        CObjElement* cb = draw(kKindLVCB, 1, 6);
        CObjElement* e = draw(kKindBusBar, 1, 9);
        draw(kKindMotor, 1, 13);
        CEleBusBar& bar = ModelOf<CEleBusBar>(e);
        CObjAdjust* adjust = ModelOf<CEleLVCB>(cb).GetAdjust();
        ASSERT_NE(adjust, nullptr);
        adjust->m_infoBase.m_dRatedValue = 745.0;

        SetTemperatures(bar, 50.0, 60.0);
        if (c.typed > 0.0)
            for (uint32_t g = 1; g <= 3; ++g)
                bar.GetGroup(g)->m_dTemperatureFactor = c.typed;
        CTovarineDocData::CModeResult check = doc.DoModeCheck();
        EXPECT_FALSE(check.bPassed);
        EXPECT_EQ(check.nMessage, kBusBarDataMessage);
        EXPECT_EQ(check.strName, e->GetName());
        EXPECT_EQ(doc.m_nMode, 1);
        CObjElementList list;
        doc.CollectElements(list);
        EXPECT_EQ(doc.IsOkConductorCapacity(list), c.capacity);

        SetTemperatures(bar, 65.0, 35.0);
        EXPECT_DOUBLE_EQ(1490.0, bar.m_phase3.GetCurrentCapacity());
        check = doc.DoModeCheck();
        EXPECT_TRUE(check.bPassed) << check.nMessage << " " << check.strName;
    }
}

} // namespace
