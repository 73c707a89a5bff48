// A PVC wire in air above its conductor's permitted 70 degrees (its Basic
// page takes up to 80): its ambient factor is 0, not a root without a
// value. Saved, the project opens again with every value as it was, and the
// wire's data check names the factor; the skeleton check stops at that data
// check before any capacity is compared, and the capacity check alone does
// not pass the wire either.

#include "app/elements/conductors/CEleWire.h"
#include "app/elements/protection/CEleLVCB.h"
#include "app/protection/CObjAdjust.h"
#include "app/records/ElementKinds.h"
#include "app/records/TovarineIds.h"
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

constexpr int32_t IDC_AMBIENT_FACTOR = 1138;
constexpr uint32_t kWireDataMessage = 25364; // "Please input right data of wires."

// The wire's groups worked out again at an ambient temperature, as its
// Basic page does on each change of the temperature.
void SetAmbient(CEleWire& wire, double ambient) {
    wire.m_basic.m_dAmbientTemp = ambient;
    for (CEleWirePhase* g : {&wire.m_phase3, &wire.m_phaseN, &wire.m_phasePE}) {
        g->CalcPhaseImpedance(50.0, wire.m_basic, 0.0, 0.0, 0.0);
        g->CalcPhaseAmpacity(wire.m_basic, g->m_dCoreSize, g->m_nCores);
    }
}

CEleWire* WireNamed(const CTovarineDocData& doc, const std::string& name) {
    CObjElement* e = tvtest::ElementNamed(doc, name);
    return e && e->GetKind() == kKindWire ? &ModelOf<CEleWire>(e) : nullptr;
}

class WireAboveItsTemperature : public protecttest::WithAllDatabases {};

// PVC at 75 degrees: (70 - 75) / 40 < 0, so k1 = 0 in every group. The
// wire is saved as calculated, and with a factor of 0.5 typed over it on
// the 3Phases page (which copies it into N and PE), the way such a wire
// passed its sheet's check and was saved. Each opens again, stores the same
// bytes (no value changed on the way), and holds 75 degrees and k1 = 0;
// the one as calculated fails its data check on the factor.
TEST_F(WireAboveItsTemperature, ASavedPvcWireAt75DegreesOpensWithItsValues) {
    struct Case {
        const char* what;
        double typed; // the factor typed over k1, or 0 for none
        int32_t check;
    };
    const Case cases[] = {{"as calculated", 0.0, IDC_AMBIENT_FACTOR},
                          {"with a factor typed over it", 0.5, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CTovarineDocData doc;
        CObjElement* e = tvtest::Place(doc, kKindWire, 2, 2);
        e->DoInitNewElement(doc);
        e->GetElement()->SetName("W1");
        CEleWire& wire = ModelOf<CEleWire>(e);
        ASSERT_EQ(1u, wire.m_basic.m_nInsulation); // PVC
        wire.SetWireSystem(3);
        SetAmbient(wire, 75.0);
        if (c.typed > 0.0)
            for (uint32_t g = 1; g <= 3; ++g)
                wire.GetGroup(g)->m_dAmbientFactor = c.typed;
        const std::vector<uint8_t> saved = tvtest::StoreProject(doc);

        CTovarineDocData opened;
        const std::string message = tvtest::LoadMessage(opened, saved);
        EXPECT_EQ(message, "");
        if (!message.empty())
            continue;
        EXPECT_EQ(tvtest::StoreProject(opened), saved);
        CEleWire* w = WireNamed(opened, "W1");
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(75.0, w->m_basic.m_dAmbientTemp);
        for (uint32_t g = 1; g <= 3; ++g) {
            EXPECT_EQ(0.0, w->GetGroup(g)->m_dAmbientFactorCalc) << g;
            EXPECT_EQ(c.typed, w->GetGroup(g)->m_dAmbientFactor) << g;
        }
        uint32_t group = 1;
        EXPECT_EQ(c.check, w->DoCheckData(&group));
        EXPECT_EQ(c.check, w->DoCheckData());
    }
}

// A breaker above the wire rated at the wire's Iz at 30 degrees. The wire
// at 75 degrees: the skeleton check stops at the element data and names the
// wire, and the conductors' capacity check on its own fails as well, as
// the wire carries I0 x 0 = 0 A. Back at 30 degrees the same skeleton
// passes.
TEST_F(WireAboveItsTemperature, TheSkeletonCheckRefusesTheWireBeforeItsCapacity) {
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
    CObjElement* w = draw(kKindWire, 1, 9);
    draw(kKindMotor, 1, 13);
    CEleWire& wire = ModelOf<CEleWire>(w);
    CObjAdjust* adjust = ModelOf<CEleLVCB>(cb).GetAdjust();
    ASSERT_NE(adjust, nullptr);
    const double iz = wire.m_phase3.GetCurrentCapacity();
    ASSERT_GT(iz, 0.0);
    adjust->m_infoBase.m_dRatedValue = iz;

    SetAmbient(wire, 75.0);
    CTovarineDocData::CModeResult check = doc.DoModeCheck();
    EXPECT_FALSE(check.bPassed);
    EXPECT_EQ(check.nMessage, kWireDataMessage);
    EXPECT_EQ(check.strName, w->GetName());
    EXPECT_EQ(doc.m_nMode, 1);
    CObjElementList list;
    doc.CollectElements(list);
    EXPECT_EQ(doc.IsOkConductorCapacity(list), 0);

    SetAmbient(wire, 30.0);
    check = doc.DoModeCheck();
    EXPECT_TRUE(check.bPassed) << check.nMessage << " " << check.strName;
}

} // namespace
