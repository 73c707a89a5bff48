// A number that is not finite in an element's record of a project file (no
// number at all, or an infinity) makes the file damaged, and the message
// names the element and the field that holds it, as the element's dialog
// names the field: the small installation with one of its numbers written
// as NaN in its "Contents" stream, and the same installation calculated and
// saved with one of its calculation point's stored terms written so.

#include "app/elements/conductors/CEleWire.h"
#include "app/elements/protection/CEleLVCB.h"
#include "app/elements/supply/CEleSource.h"
#include "app/elements/supply/CEleTrans3.h"
#include "app/protection/CObjAdjust.h"
#include "app/shell/model/CObjElement.h"
#include "app/shell/model/CObjElementList.h"
#include "app/shell/model/CTovarineDocData.h"
#include "framework/Archive.h"
#include "framework/CompoundFile.h"
#include "tests/app/elements/protection/ProtectionTestSupport.h"

#include "tests/app/shell/model/LoadedProject.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace {

std::vector<uint8_t> SampleContents() {
    return tvtest::SampleContents("small-installation.tv2");
}

using tvtest::LoadMessage;
const auto Store = tvtest::StoreProject;

const auto Named = tvtest::ElementNamed;

// One real of an element's record, found in the loaded project.
struct RealCase {
    const char* element;
    const char* field; // as the message names it
    std::function<double&(CObjElement*)> real;
};

// Where the real stands in the stream: the project is stored again with the
// real set to a value found nowhere else, which the program writes at the
// place the file holds it (the stream stores again as it was read).
size_t OffsetOf(CTovarineDocData& doc, const std::vector<uint8_t>& contents, const RealCase& c) {
    double& real = c.real(Named(doc, c.element));
    const double kept = real;
    const double marker = 987654.125;
    real = marker;
    const std::vector<uint8_t> marked = Store(doc);
    real = kept;
    uint8_t pattern[8];
    std::memcpy(pattern, &marker, 8);
    const auto at = std::search(marked.begin(), marked.end(), pattern, pattern + 8);
    EXPECT_NE(at, marked.end());
    EXPECT_EQ(std::search(at + 1, marked.end(), pattern, pattern + 8), marked.end());
    EXPECT_EQ(marked.size(), contents.size());
    const auto offset = static_cast<size_t>(at - marked.begin());
    // The file holds the real's own value there.
    double held = 0.0;
    std::memcpy(&held, contents.data() + offset, 8);
    EXPECT_EQ(held, kept);
    return offset;
}

// Each case written as NaN, and as either infinity, is refused naming the
// element and the field.
void ExpectEachRefusedNamingTheField(CTovarineDocData& doc, const std::vector<uint8_t>& contents,
                                     const std::vector<RealCase>& cases) {
    for (const RealCase& c : cases) {
        SCOPED_TRACE(std::string(c.element) + " " + c.field);
        ASSERT_NE(Named(doc, c.element), nullptr);
        const size_t offset = OffsetOf(doc, contents, c);
        ASSERT_LE(offset + 8, contents.size());
        for (double bad : {std::nan(""), HUGE_VAL, -HUGE_VAL}) {
            std::vector<uint8_t> bytes = contents;
            std::memcpy(bytes.data() + offset, &bad, 8);
            CTovarineDocData loaded;
            EXPECT_EQ(LoadMessage(loaded, bytes), std::string("The file is damaged: the element ") +
                                                      c.element + " holds \"" + c.field +
                                                      "\" as a number that is not finite.");
        }
    }
}

CObjAdjust& AdjustOf(CObjElement* e) {
    return *static_cast<CEleLVCB*>(e->GetElement())->GetAdjust();
}

class LoadedNotFinite : public protecttest::WithAllDatabases {};

TEST_F(LoadedNotFinite, ARealThatIsNotFiniteIsRefusedNamingTheElementAndTheField) {
    const std::vector<uint8_t> contents = SampleContents();
    CTovarineDocData doc;
    ASSERT_EQ(LoadMessage(doc, contents), "");
    ASSERT_EQ(Store(doc), contents);
    ExpectEachRefusedNamingTheField(
        doc, contents,
        {{"SOURCE1", "X/R",
          [](CObjElement* e) -> double& {
              return static_cast<CEleSource*>(e->GetElement())->m_dXR;
          }},
         {"T1", "%-impedance(%)",
          [](CObjElement* e) -> double& {
              return static_cast<CEleTrans3*>(e->GetElement())->m_dPercentZ;
          }},
         {"CB1", "Rated current(A)",
          [](CObjElement* e) -> double& { return AdjustOf(e).m_infoBase.m_dRatedValue; }},
         {"CB1", "current setting",
          [](CObjElement* e) -> double& {
              return AdjustOf(e).m_listInfoPart.GetHead()->m_dCurrent;
          }},
         {"W1", "3Phases: Resistance/m(mohms/m/1core)",
          [](CObjElement* e) -> double& {
              return static_cast<CEleWire*>(e->GetElement())->m_phase3.m_dRPerMetre;
          }},
         // A quote inside the field's name would end its quotation early.
         {"CB1", "fault current mark's lower end: time",
          [](CObjElement* e) -> double& {
              return static_cast<CEleLVCB*>(e->GetElement())->m_calcPoint.m_ptMarkStart.m_dY;
          }},
         {"W1", "N: Calculated resistance/m(mohms/m/1core)", [](CObjElement* e) -> double& {
              return static_cast<CEleWire*>(e->GetElement())->m_phaseN.m_dRPerMetreCalc;
          }}});
}

// A calculated project stores its points' results; one that is not finite
// is refused naming the point's term.
TEST_F(LoadedNotFinite, ACalculatedTermThatIsNotFiniteIsRefusedNamingIt) {
    CTovarineDocData doc;
    ASSERT_EQ(LoadMessage(doc, SampleContents()), "");
    ASSERT_TRUE(doc.DoModeCheck().bPassed);
    ASSERT_TRUE(doc.DoModeCalculation().bPassed);
    const std::vector<uint8_t> calculated = Store(doc);
    CTovarineDocData again;
    ASSERT_EQ(LoadMessage(again, calculated), "");
    ASSERT_NE(
        static_cast<CEleTrans3*>(Named(again, "T1")->GetElement())->m_calcPoint.m_zSource.m_dR,
        0.0);
    ExpectEachRefusedNamingTheField(
        again, calculated,
        {{"T1", "calculated impedance toward the supplies: %R",
          [](CObjElement* e) -> double& {
              return static_cast<CEleTrans3*>(e->GetElement())->m_calcPoint.m_zSource.m_dR;
          }},
         {"CB1", "calculation point's base capacity(kVA)", [](CObjElement* e) -> double& {
              return static_cast<CEleLVCB*>(e->GetElement())->m_calcPoint.m_dBaseCapacity;
          }}});
}

} // namespace
