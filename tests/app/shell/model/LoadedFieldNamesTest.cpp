// A stored value that loading refuses is named by its field, and one field
// has one name: written as NaN it is named where its record reads it, and
// written as 1e308 by the range its dialog field gives it; the two
// refusals quote the same name. Every real number of every kind's record
// (as the kind is inserted, a breaker with a candidate of its selection) is
// written over in turn, its place told by the reading code itself.

#include "app/elements/protection/CEleLVCB.h"
#include "app/records/ElementKinds.h"
#include "app/shell/model/CObjElement.h"
#include "app/shell/model/CTovarineDocData.h"
#include "framework/Archive.h"
#include "tests/app/TestNetwork.h"
#include "tests/app/elements/protection/ProtectionTestSupport.h"

#include "tests/app/shell/model/LoadedProject.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace {

using tvtest::LoadMessage;
const auto Store = tvtest::StoreProject;

// The places of the 8-byte reals a load reads.
class RealPlaces : public fw::CArchiveReadObserver {
public:
    void Read(size_t offset, Kind kind, size_t) override {
        if (kind == real64)
            offsets.push_back(offset);
    }
    std::vector<size_t> offsets;
};

std::vector<size_t> RealsOf(const std::vector<uint8_t>& contents) {
    RealPlaces places;
    CTovarineDocData doc;
    fw::CArchive ar = fw::CArchive::ForLoading(contents);
    ar.SetReadObserver(&places);
    doc.Serialize(ar);
    ar.SetReadObserver(nullptr);
    return places.offsets;
}

std::vector<uint8_t> Patched(std::vector<uint8_t> contents, size_t offset, double value) {
    std::memcpy(contents.data() + offset, &value, sizeof value);
    return contents;
}

// The field a refusal of the element quotes, when the message is that
// refusal.
std::optional<std::string> Quoted(const std::string& message, const std::string& head,
                                  const std::string& tail) {
    if (message.compare(0, head.size(), head) != 0)
        return std::nullopt;
    const size_t end = message.find(tail, head.size());
    if (end == std::string::npos)
        return std::nullopt;
    return message.substr(head.size(), end - head.size());
}

class LoadedFieldNames : public protecttest::WithAllDatabases {};

TEST_F(LoadedFieldNames, ARealIsNamedAlikeWhenNotFiniteAndWhenOutsideItsRange) {
    const int32_t kinds[] = {kKindSource,    kKindHVCB,     kKindTrans3,   kKindTrans1,
                             kKindGenerator, kKindMotorEff, kKindZeroCond, kKindBusBar,
                             kKindBusDuct,   kKindWire,     kKindLVCB,     kKindContactor,
                             kKindThermal,   kKindMotor,    kKindLoad,     kKindCapacitor};
    const std::string head = "The file is damaged: the element X9 holds \"";
    std::set<std::string> compared;
    for (int32_t kind : kinds) {
        SCOPED_TRACE(kind);
        CTovarineDocData doc;
        CObjElement* e = tvtest::Place(doc, kind, 2, 2);
        e->DoInitNewElement(doc);
        e->GetElement()->SetName("X9");
        if (kind == kKindLVCB)
            tvtest::ModelOf<CEleLVCB>(e).m_listCandidate.DoAddNewCandidate();
        const std::vector<uint8_t> contents = Store(doc);
        ASSERT_EQ(LoadMessage(contents), "");
        for (size_t offset : RealsOf(contents)) {
            const std::string notFinite = LoadMessage(Patched(contents, offset, std::nan("")));
            const std::string outside = LoadMessage(Patched(contents, offset, 1e308));
            const std::optional<std::string> ranged = Quoted(outside, head, "\" = 1e+308, outside");
            if (!ranged)
                continue;
            SCOPED_TRACE(*ranged);
            const std::optional<std::string> named =
                Quoted(notFinite, head, "\" as a number that is not finite.");
            // A value held to a range is read under a name as well.
            ASSERT_TRUE(named.has_value()) << notFinite;
            // The group of a conductor goes before the name of its field,
            // which its range does not give.
            std::string field = *named;
            for (const char* group : {"3Phases: ", "N: ", "PE: "})
                if (field.rfind(group, 0) == 0)
                    field.erase(0, std::strlen(group));
            EXPECT_EQ(field, *ranged) << notFinite << "\n" << outside;
            compared.insert(*ranged);
        }
    }
    // The names the two reads once gave apart.
    for (const char* name :
         {"Calculated resistance/m(mohms/m/1core)", "Calculated resistance/m(mohms/m)",
          "Resistance/m of the table(mohms/m)", "Core size for a phase(mm²)",
          "Core size for protective conductor(mm²)", "Rated current of the relay(A)",
          "Rated current(A)", "Ics of the breaking capacity mark(A)",
          "Is of the selectivity mark(A)", "Iq of a candidate(A)", "Disconnecting current Ia(A)",
          "Sub-transient reactance X\"m(%)",
          "Calculated proximity effect factor at dm x b / a / a = 0.2"})
        EXPECT_EQ(compared.count(name), 1u) << name;
}

} // namespace
