// The element object: creation by kind, copy, assignment, the element record
// (against records written by hand, an unknown kind included), numbering and
// naming, the set-up of a new element and the edit with what each kind pushes
// to its neighbours, and the neutral results of the kinds that answer nothing.

#include "app/shell/model/CElementDocument.h"
#include "app/shell/model/CObjElement.h"
#include "app/shell/model/CObjGroup.h"
#include "app/shell/model/CTovarineDocData.h"
#include "app/shell/model/ElementKindTable.h"
#include "tests/common/HexFixture.h"

#include "app/elements/conductors/CEleBusBar.h"
#include "app/elements/supply/CEleGenerator.h"
#include "app/elements/supply/CEleLoad.h"
#include "app/elements/supply/CEleSource.h"
#include "app/elements/supply/CEleText.h"
#include "app/elements/supply/CEleTrans1.h"
#include "app/elements/supply/CEleTrans3.h"
#include "app/protection/CGapLine.h"
#include "app/protection/CObjGraph.h"
#include "app/records/DialogSeam.h"
#include "framework/Archive.h"
#include "framework/DeviceContext.h"

#include <gtest/gtest.h>

#include <ostream>

#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Every hex fixture these tests read is looked up under this prefix, so a name such as
// "Element_Load_v120.hex" becomes a path.
const std::string kDir = "app/shell/model/fixtures/";

// Every kind of the program, those without a model included.
std::vector<int32_t> AllKinds() {
    std::vector<int32_t> kinds;
    // Kinds 1 to 16 are taken in order. The text box's kind lies outside that run and is added
    // after it, so the list always holds 17 entries, whether or not a kind has a model.
    for (int32_t kind = 1; kind <= 16; ++kind)
        kinds.push_back(kind);
    kinds.push_back(kKindText);
    return kinds;
}

// Keeps AllKinds' order and drops each kind ElementKindTable::HasModel refuses. The creation, copy
// and record tests loop over this list.
std::vector<int32_t> KindsWithModel() {
    std::vector<int32_t> kinds;
    for (int32_t kind : AllKinds())
        if (ElementKindTable::HasModel(kind))
            kinds.push_back(kind);
    return kinds;
}

// Serializes the element itself, with no object framing from the archive. Tests compare these
// bytes before and after a copy or an assignment to show the record is unchanged.
std::vector<uint8_t> StoreElement(CObjElement& element) {
    fw::CArchive ar = fw::CArchive::ForStoring();
    element.Serialize(ar);
    return ar.Bytes();
}

// Writes through WriteObject, the form ReadOwned reads back in LoadObject. Round trips therefore
// go StoreObject, LoadObject, StoreObject.
std::vector<uint8_t> StoreObject(const CObjElement& element) {
    fw::CArchive ar = fw::CArchive::ForStoring();
    ar.WriteObject(&element);
    return ar.Bytes();
}

// The read version must be set before reading, because the record reads or skips its later fields
// by version (see the four load files below).
std::unique_ptr<CObjElement> LoadObject(const std::vector<uint8_t>& bytes, double version) {
    fw::CArchive ar = fw::CArchive::ForLoading(bytes);
    ar.SetReadVersion(version);
    std::unique_ptr<CObjElement> element = ar.ReadOwned<CObjElement>();
    // A read that leaves bytes behind, or that reads fewer than the record holds, fails here
    // rather than passing quietly.
    EXPECT_EQ(ar.Remaining(), 0u);
    return element;
}

// Gives null both for a model that does not derive from CEleFrame and for an element with no
// model, since dynamic_cast of a null pointer is null.
CEleFrame* Frame(const CObjElement& element) {
    return dynamic_cast<CEleFrame*>(element.GetElement());
}

// A document that answers the element object's questions with set values
// and writes down what it was asked and told.
class RecordingDocument : public CElementDocument {
public:
    // find is used instead of operator[], so asking about a kind never raised inserts nothing and
    // answers 0. ExpectNeutral relies on counters staying empty.
    int32_t GetCounter(int32_t kind) const override {
        auto it = counters.find(kind);
        return it == counters.end() ? 0 : it->second;
    }
    // Pre-increment through operator[] makes the first number for an unseen kind 1, or one past
    // any value a test seeded.
    int32_t IncrementCounter(int32_t kind) override { return ++counters[kind]; }
    int32_t GetMode() const override { return 1; }
    int32_t GetFrequency() const override { return 60; }
    double GetBaseCapacity() const override { return 1000.0; }
    void SaveUndo() override { ++undos; }
    int32_t FindVoltage(CObjElement*, int32_t* singlePhase, int32_t mask) override {
        calls.push_back("voltage " + std::to_string(mask));
        // The single-phase out-parameter is written only when the caller passes one.
        if (singlePhase)
            *singlePhase = foundSinglePhase;
        return mask == kDirDown ? voltageBelow : voltage;
    }
    uint32_t FindWireSystem(CObjElement*, int32_t mask) override {
        calls.push_back("wire " + std::to_string(mask));
        return wireSystem;
    }
    uint32_t FindEarthingSystem(CObjElement*, int32_t mask) override {
        calls.push_back("earthing " + std::to_string(mask));
        return earthing;
    }
    // Logged as "capacity" so the expected call lists can show which kinds ask for the upstream
    // capacity.
    double GetUpstreamCapacity(CObjElement*) override {
        calls.push_back("capacity");
        return 500.0;
    }
    // Each push becomes one text line in arrival order, so a test can compare both the direction
    // and the order of pushes exactly.
    void DoPropagateDown(CObjElement*, int32_t f, int32_t u, int32_t g, int32_t w,
                         int32_t p) override {
        pushed.push_back(Push("down", f, u, g, w, p));
    }
    void DoPropagateUp(CObjElement*, int32_t f, int32_t u, int32_t g, int32_t w,
                       int32_t p) override {
        pushed.push_back(Push("up", f, u, g, w, p));
    }
    // Sideways pushes carry no flag, so -1 stands in the text where up and down print theirs.
    void DoPropagateLeft(CObjElement*, int32_t u, int32_t g, int32_t w, int32_t p) override {
        pushed.push_back(Push("left", -1, u, g, w, p));
    }
    void DoPropagateRight(CObjElement*, int32_t u, int32_t g, int32_t w, int32_t p) override {
        pushed.push_back(Push("right", -1, u, g, w, p));
    }

    // Gives the exact line the tests expect. For example, Push("down", 0, 400, 3, 2, 0) is "down
    // flag 0 volts 400 earthing 3 wire 2 poles 0".
    static std::string Push(const char* way, int32_t f, int32_t u, int32_t g, int32_t w,
                            int32_t p) {
        std::ostringstream text;
        text << way << " flag " << f << " volts " << u << " earthing " << g << " wire " << w
             << " poles " << p;
        return text.str();
    }

    // Counters per kind, as IncrementCounter leaves them. A test may seed a kind before numbering.
    std::map<int32_t, int32_t> counters;
    int undos = 0;
    // The voltage answer equals the voltage below by default. Only the transformer test sets them
    // apart.
    int32_t voltage = 400;
    int32_t voltageBelow = 400;
    int32_t foundSinglePhase = 0;
    // Earthing 3 and wire system 2 are the answers every set-up case expects to see echoed in its
    // pushes.
    uint32_t earthing = 3;
    uint32_t wireSystem = 2;
    std::vector<std::string> calls;
    std::vector<std::string> pushed;
};

// ---- Creation, copy and the record, for every kind with a model ----

TEST(ObjElement, EveryKindWithAModelIsCreatedWithOnePlacementOfEach) {
    // Guards against the loop below passing with no kind checked at all.
    ASSERT_FALSE(KindsWithModel().empty());
    for (int32_t kind : KindsWithModel()) {
        CObjElement element(kind);
        EXPECT_EQ(element.GetKind(), kind);
        // The text kind is passed over here because it has no electrical model, and Frame would
        // give null for it.
        if (kind == kKindText) {
            EXPECT_EQ(element.GetElement(), nullptr) << "the text box is no electrical element";
            continue;
        }
        // This is an assert, so the two count checks never dereference a null frame.
        ASSERT_NE(Frame(element), nullptr) << "kind " << kind;
        EXPECT_EQ(Frame(element)->m_listRefV1.GetCount(), 1) << "kind " << kind;
        EXPECT_EQ(Frame(element)->m_listRefV4.GetCount(), 1) << "kind " << kind;
    }
}

TEST(ObjElement, ACopyIsIndependentAndBringsThePlacementsItHas) {
    for (int32_t kind : KindsWithModel()) {
        CObjElement source(kind);
        // A snapshot of the source's record, used to show that neither the copy nor the later
        // changes to the copy alter it.
        const std::vector<uint8_t> before = StoreElement(source);
        CObjElement copy(source);
        EXPECT_EQ(StoreElement(copy), before) << "kind " << kind;
        // The target starts as a load, so the assignment must replace a model of another kind. For
        // kKindLoad itself it replaces a model of the same kind.
        CObjElement assigned(kKindLoad);
        assigned = source;
        EXPECT_EQ(assigned.GetKind(), kind);
        EXPECT_EQ(StoreElement(assigned), before) << "kind " << kind;
        if (kind == kKindText)
            continue;
        // Distinct model pointers: the copy owns its own model and does not share the source's.
        EXPECT_NE(copy.GetElement(), source.GetElement());
        EXPECT_EQ(Frame(copy)->m_listRefV1.GetCount(), 1) << "kind " << kind;
        // Renaming the copy and adding it a placement must leave the source's bytes exactly as
        // they were before the copy.
        Frame(copy)->m_strName = "changed";
        Frame(copy)->m_listRefV1.DoAddNew();
        EXPECT_EQ(StoreElement(source), before) << "kind " << kind;
    }
}

TEST(ObjElement, EveryKindStoresAndReloadsByteForByte) {
    for (int32_t kind : KindsWithModel()) {
        CObjElement element(kind);
        const std::vector<uint8_t> bytes = StoreObject(element);
        // 1.2 is the version the current writer produces, so reading at 1.2 and storing again must
        // give the same bytes.
        std::unique_ptr<CObjElement> loaded = LoadObject(bytes, 1.2);
        ASSERT_NE(loaded, nullptr);
        EXPECT_EQ(loaded->GetKind(), kind);
        EXPECT_EQ(StoreObject(*loaded), bytes) << "kind " << kind;
    }
}

TEST(ObjElement, AssignmentReplacesTheModelAndSurvivesSelfAssignment) {
    CObjElement element(kKindBusBar);
    CObjElement load(kKindLoad);
    // The cast holds because the element was built as a load. The current of 30 marks this model
    // so it can be told from a default one.
    static_cast<CEleLoad*>(load.GetElement())->m_dLoadCurrent = 30.0;
    element = load; // the bus-bar's model goes (the sanitizer's leak check would see it stay)
    ASSERT_EQ(element.GetKind(), kKindLoad);
    EXPECT_EQ(static_cast<CEleLoad*>(element.GetElement())->m_dLoadCurrent, 30.0);

    // The model's address is kept to show that self-assignment keeps the very same model and does
    // not free it and copy it again.
    CEleHead* model = element.GetElement();
    CObjElement& same = element;
    element = same;
    EXPECT_EQ(element.GetElement(), model);
    EXPECT_EQ(static_cast<CEleLoad*>(element.GetElement())->m_dLoadCurrent, 30.0);

    // A default-built element has kind 0 and no model. Assigning it empties the target of both.
    CObjElement empty;
    element = empty;
    EXPECT_EQ(element.GetKind(), 0);
    EXPECT_EQ(element.GetElement(), nullptr);
}

// A general load through the element record, from files of each version.
struct LoadFileCase {
    // Each row lists what one fixture version must yield. The fields that are the same in every
    // version are checked directly in the test.
    const char* file;
    double version;
    uint32_t earthing, wireSystem, errorMark, singlePhase;
    int32_t placementSelected;
};

// Lets gtest print a case by its file name in failure output.
void PrintTo(const LoadFileCase& c, std::ostream* os) {
    *os << c.file;
}

class ObjElementLoadFiles : public ::testing::TestWithParam<LoadFileCase> {};

TEST_P(ObjElementLoadFiles, GatedTailsAndPlacementLengthsFollowTheVersion) {
    const LoadFileCase& c = GetParam();
    std::unique_ptr<CObjElement> element =
        LoadObject(tvtest::ReadHexFixture(kDir + c.file), c.version);
    ASSERT_NE(element, nullptr);
    ASSERT_EQ(element->GetKind(), kKindLoad);
    const auto* load = static_cast<const CEleLoad*>(element->GetElement());
    ASSERT_NE(load, nullptr);
    // These values are the same in all four files, whatever their version.
    EXPECT_EQ(load->m_strName, "L2");
    EXPECT_EQ(element->GetNumber(), 2u);
    EXPECT_EQ(element->GetVoltage(), 400);
    EXPECT_EQ(load->m_dLoadCurrent, 30.0);
    EXPECT_EQ(load->m_dPowerFactor, 0.8);
    EXPECT_EQ(load->m_nLeading, 1u);
    EXPECT_EQ(load->m_dStartingCurrent, 6.0);
    EXPECT_EQ(load->m_dStartingTime, 2.5);
    ASSERT_EQ(load->m_listRefV1.GetCount(), 1);
    EXPECT_EQ(load->m_listRefV1.GetAtIndex(0)->GetLabelRect(), fw::CRect(41, 55, 90, 71));
    // Per the table, a selected placement, like the error mark, appears from version 1.15, and the
    // single-phase flag only in the 1.2 file.
    EXPECT_EQ(load->m_listRefV1.IsSelected(0), c.placementSelected);
    EXPECT_EQ(load->m_listRefV4.GetCount(), 1);
    // The 1.02 row expects earthing 4 and wire system 1, where the later rows expect 1 and 3.
    EXPECT_EQ(element->GetEarthingSystem(), c.earthing);
    EXPECT_EQ(element->GetWireSystem(), c.wireSystem);
    EXPECT_EQ(element->GetErrorMark(), c.errorMark);
    EXPECT_EQ(element->IsSinglePhase(), static_cast<int32_t>(c.singlePhase));
    // Saved again: the current layout, 92-byte placement and the whole tail.
    std::unique_ptr<CObjElement> again = LoadObject(StoreObject(*element), 1.2);
    EXPECT_EQ(StoreObject(*again), StoreObject(*element));
}

INSTANTIATE_TEST_SUITE_P(
    Files, ObjElementLoadFiles,
    ::testing::Values(LoadFileCase{"Element_Load_v102.hex", 1.02, 4, 1, 0, 0, 0},
                      LoadFileCase{"Element_Load_v110.hex", 1.10, 1, 3, 0, 0, 0},
                      LoadFileCase{"Element_Load_v115.hex", 1.15, 1, 3, 1, 0, 1},
                      LoadFileCase{"Element_Load_v120.hex", 1.2, 1, 3, 1, 1, 1}),
    [](const auto& info) {
        // Case names are cut at the first dot, so "Element_Load_v102.hex" becomes
        // "Element_Load_v102". gtest accepts only letters, digits and underscores in a name.
        std::string name = info.param.file;
        return name.substr(0, name.find('.'));
    });

TEST(ObjElementRecord, TheCurrentLayoutIsTheHandWrittenOne) {
    std::unique_ptr<CObjElement> element =
        LoadObject(tvtest::ReadHexFixture(kDir + "Element_Load_v120.hex"), 1.2);
    ASSERT_NE(element, nullptr);
    // The writer's output is compared with the hand-written 1.2 file byte for byte, so any change
    // to the writer's layout shows here.
    EXPECT_EQ(StoreObject(*element), tvtest::ReadHexFixture(kDir + "Element_Load_v120.hex"));
}

TEST(ObjElementRecord, AnUnknownKindIsItsKindAloneBothWays) {
    fw::CArchive ar =
        fw::CArchive::ForLoading(tvtest::ReadHexFixture(kDir + "Element_Unknown_then_Load.hex"));
    ar.SetReadVersion(1.2);
    std::unique_ptr<CObjElement> unknown = ar.ReadOwned<CObjElement>();
    std::unique_ptr<CObjElement> load = ar.ReadOwned<CObjElement>();
    // Both reads together must use the file up exactly. This shows the unknown record took its own
    // bytes and no more, so the load after it starts where it should.
    EXPECT_EQ(ar.Remaining(), 0u);
    ASSERT_NE(unknown, nullptr);
    EXPECT_EQ(unknown->GetKind(), 99);
    EXPECT_EQ(unknown->GetElement(), nullptr);
    ASSERT_NE(load, nullptr);
    EXPECT_EQ(load->GetKind(), kKindLoad);
    EXPECT_EQ(load->GetName(), "L2");

    // None of these kind numbers has a model: 0, a negative, 17 just past the last known kind, and
    // larger values.
    for (int32_t kind : {99, 0, -3, 17, 199}) {
        CObjElement element(kind);
        EXPECT_EQ(element.GetElement(), nullptr);
        const std::vector<uint8_t> bytes = StoreElement(element);
        // The record is the kind alone as four bytes, low byte first. For -3 the bytes are 0xFD,
        // 0xFF, 0xFF, 0xFF, the right shift of a negative value keeping its sign.
        EXPECT_EQ(bytes, std::vector<uint8_t>({static_cast<uint8_t>(kind & 0xFF),
                                               static_cast<uint8_t>((kind >> 8) & 0xFF),
                                               static_cast<uint8_t>((kind >> 16) & 0xFF),
                                               static_cast<uint8_t>((kind >> 24) & 0xFF)}));
    }
}

TEST(ObjElementRecord, EveryCutOfARecordRaisesTheArchiveError) {
    const std::vector<uint8_t> bytes = tvtest::ReadHexFixture(kDir + "Element_Load_v120.hex");
    // Every prefix, from empty up to one byte short of the whole, must raise CArchiveException.
    // None may crash or give a half-read element.
    for (size_t size = 0; size < bytes.size(); ++size) {
        fw::CArchive ar =
            fw::CArchive::ForLoading(std::vector<uint8_t>(bytes.begin(), bytes.begin() + size));
        ar.SetReadVersion(1.2);
        EXPECT_THROW(ar.ReadOwned<CObjElement>(), fw::CArchiveException) << size << " bytes";
    }
}

TEST(ObjElementRecord, ReadingIntoAnElementReplacesItsModel) {
    CObjElement element(kKindBusBar);
    CObjElement load(kKindLoad);
    fw::CArchive out = fw::CArchive::ForStoring();
    // The same Serialize writes or reads; the archive's direction decides which.
    load.Serialize(out);
    fw::CArchive in = fw::CArchive::ForLoading(out.Bytes());
    // Reading into an element that already holds a bus-bar model must leave it with a load model
    // of the record's kind.
    element.Serialize(in);
    EXPECT_EQ(element.GetKind(), kKindLoad);
    EXPECT_NE(dynamic_cast<CEleLoad*>(element.GetElement()), nullptr);
}

// ---- Numbering and naming ----

TEST(ObjElementNumbering, EachNewNumberRaisesTheKindsCounterAndTheNameUsesIt) {
    RecordingDocument doc;
    // The counter is seeded at 4, so the next two numbers must be 5 and 6, not 1 and 2.
    doc.counters[kKindBusBar] = 4;
    CObjElement first(kKindBusBar);
    CObjElement second(kKindBusBar);
    // Each element first takes a number, by raising its kind's counter, and then a name built from
    // its prefix and that number: "BB" and 5 give "BB5".
    first.DoSetNewNumber(doc);
    first.DoSetName(doc);
    second.DoSetNewNumber(doc);
    second.DoSetName(doc);
    EXPECT_EQ(doc.GetCounter(kKindBusBar), 6);
    EXPECT_EQ(first.GetNumber(), 5u);
    EXPECT_EQ(first.GetName(), "BB5");
    EXPECT_EQ(second.GetNumber(), 6u);
    EXPECT_EQ(second.GetName(), "BB6");
}

TEST(ObjElementNumbering, KindPrefixesComeFromTheStringTable) {
    struct Prefix {
        int32_t kind;
        const char* name;
    };
    for (Prefix p : {Prefix{kKindGenerator, "G1"}, Prefix{kKindMotorEff, "ME1"},
                     Prefix{kKindWire, "W1"}, Prefix{kKindMotor, "M1"}, Prefix{kKindLoad, "L1"},
                     Prefix{kKindCapacitor, "C1"}, Prefix{kKindBusDuct, "BD1"}}) {
        // Kinds the table gives no model are skipped, so the list may name kinds the table does
        // not yet cover.
        if (!ElementKindTable::HasModel(p.kind))
            continue;
        // A fresh document for each kind, so every expected name ends in 1.
        RecordingDocument doc;
        CObjElement element(p.kind);
        element.DoSetNewNumber(doc);
        element.DoSetName(doc);
        EXPECT_EQ(element.GetName(), p.name);
    }
}

TEST(ObjElementNumbering, ATextBoxGetsNoNameOrNumberButIsSetUpFromItsOwnCounter) {
    RecordingDocument doc;
    doc.counters[kKindText] = 2; // as reloaded from the document's reserved word
    CObjElement text(kKindText);
    // For a text box neither step moves the counter or sets a name. The counter stays at its
    // seeded 2.
    text.DoSetNewNumber(doc);
    text.DoSetName(doc);
    EXPECT_EQ(doc.GetCounter(kKindText), 2);
    EXPECT_EQ(text.GetName(), "");
    // The set-up alone raises the text counter, from 2 to 3, and names the box from it.
    text.DoInitNewElement(doc);
    EXPECT_EQ(doc.GetCounter(kKindText), 3);
    EXPECT_EQ(text.GetName(), "Text3"); // not a second "Text1"
    EXPECT_TRUE(doc.calls.empty()) << "a text box asks its neighbours nothing";
    EXPECT_TRUE(doc.pushed.empty());
}

TEST(ObjElementNumbering, TheTextBoxCounterIsTheDocumentsReservedWord) {
    // The document keeps the text boxes' counter in the word its file
    // reserves, so a project read back goes on from it.
    CTovarineDocData doc;
    // The real document data is used here, not the recording one, so the counter checked is its
    // own m_nTextCounter.
    CObjElement first(kKindText);
    first.DoInitNewElement(doc);
    EXPECT_EQ(first.GetName(), "Text1");
    EXPECT_EQ(doc.m_nTextCounter, 1);

    CTovarineDocData reloaded;
    // The counter is carried over by hand to a fresh document, so the next box goes on from 1 to
    // "Text2".
    reloaded.m_nTextCounter = doc.m_nTextCounter; // what the file's reserved word held
    CObjElement next(kKindText);
    next.DoInitNewElement(reloaded);
    EXPECT_EQ(next.GetName(), "Text2");
}

// ---- Set-up of a new element: what it asks and what it pushes ----

TEST(ObjElementInit, ABusBarPlacedBelowAGeneratorTakesItsCircuitValues) {
    fw::CRecordingDC dc;
    CTovarineDocData doc;
    doc.m_infoSkeleton.m_ptInsert = fw::CPoint(160, 40);
    // InsertElement places the new element at the skeleton's insertion point, in a new group of
    // the real document.
    CObjElement* generator =
        doc.m_listGroups.AddNewGroup()->InsertElement(&dc, doc, kKindGenerator, 0);
    ASSERT_NE(generator, nullptr);
    // These values differ from what a new generator is expected to hold, so a bus bar that shows
    // them can only have taken them from the generator.
    generator->SetVoltage(440);
    generator->SetEarthingSystem(1);
    generator->SetWireSystem(3);
    fw::CRect at;
    generator->GetSymbolRect(&at);
    // Inserted at (160, 40), the symbol spans (161, 41) to (200, 120). Its bottom edge is
    // therefore at 120.
    ASSERT_EQ(at, fw::CRect(161, 41, 200, 120));
    // One unit below the generator's bottom: connected.
    doc.m_infoSkeleton.m_ptInsert = fw::CPoint(160, 121);
    // Inserting at y 121, one unit under the bottom of 120, places the bus bar where its set-up
    // reaches the generator.
    CObjElement* busBar = doc.m_listGroups.AddNewGroup()->InsertElement(&dc, doc, kKindBusBar, 0);
    ASSERT_NE(busBar, nullptr);
    EXPECT_EQ(busBar->GetName(), "BB1");
    EXPECT_EQ(busBar->GetVoltage(), 440);
    EXPECT_EQ(busBar->GetEarthingSystem(), 1u);
    EXPECT_EQ(busBar->GetWireSystem(), 3u);
}

struct InitCase {
    const char* name;
    int32_t kind;
    // Nonzero only for a horizontal bus bar; the test writes it into the bus-bar model before the
    // set-up.
    uint32_t horizontal;
    // What FindVoltage reports as the circuit's single-phase flag. A 1 stops a generator from
    // pushing.
    int32_t singlePhaseFound;
    std::vector<std::string> calls;
    std::vector<std::string> pushed;
};

void PrintTo(const InitCase& c, std::ostream* os) {
    *os << c.name;
}

class ObjElementInit : public ::testing::TestWithParam<InitCase> {};

TEST_P(ObjElementInit, AsksItsDirectionsAndPushesItsValues) {
    const InitCase& c = GetParam();
    RecordingDocument doc;
    doc.foundSinglePhase = c.singlePhaseFound;
    CObjElement element(c.kind);
    if (c.horizontal)
        static_cast<CEleBusBar*>(element.GetElement())->m_nHorizontal = c.horizontal;
    element.DoInitNewElement(doc);
    // A fresh document each time, so the set-up's numbering must bring the kind's counter to
    // exactly 1.
    EXPECT_EQ(doc.GetCounter(c.kind), 1);
    EXPECT_EQ(element.GetNumber(), 1u);
    // The calls and the pushes are compared as ordered lists. Order and count matter as well as
    // the content.
    EXPECT_EQ(doc.calls, c.calls);
    EXPECT_EQ(doc.pushed, c.pushed);
}

// The neighbours answer 400 V, TN-C (3) and wire system 2; the element
// takes them and pushes its own values on (poles 0: every kind but the
// low-voltage breaker).
INSTANTIATE_TEST_SUITE_P(
    Kinds, ObjElementInit,
    ::testing::Values(
        InitCase{"VerticalBusBarUpAndDown",
                 kKindBusBar,
                 0,
                 0,
                 {"voltage 80", "earthing 80", "wire 80"},
                 {"down flag 0 volts 400 earthing 3 wire 2 poles 0",
                  "up flag 0 volts 400 earthing 3 wire 2 poles 0"}},
        InitCase{"HorizontalBusBarSideways",
                 kKindBusBar,
                 1,
                 0,
                 {"voltage 160", "earthing 160", "wire 160"},
                 {"left flag -1 volts 400 earthing 3 wire 2 poles 0",
                  "right flag -1 volts 400 earthing 3 wire 2 poles 0"}},
        InitCase{"WireUpAndDown",
                 kKindWire,
                 0,
                 0,
                 {"voltage 80", "earthing 80", "wire 80"},
                 {"down flag 0 volts 400 earthing 3 wire 2 poles 0",
                  "up flag 0 volts 400 earthing 3 wire 2 poles 0"}},
        InitCase{"GeneratorAsksBelowAndPushesDown",
                 kKindGenerator,
                 0,
                 0,
                 {"voltage 64", "earthing 64", "wire 64"},
                 {"down flag 0 volts 400 earthing 3 wire 2 poles 0"}},
        InitCase{"GeneratorOnASinglePhaseCircuitPushesNothing",
                 kKindGenerator,
                 0,
                 1,
                 {"voltage 64", "earthing 64", "wire 64"},
                 {}},
        InitCase{"MotorEffectAsksAboveAndTheSupplyCapacity",
                 kKindMotorEff,
                 0,
                 0,
                 {"voltage 16", "earthing 16", "wire 16", "capacity"},
                 {}},
        InitCase{"MotorAsksAbove", kKindMotor, 0, 0, {"voltage 16", "earthing 16", "wire 16"}, {}},
        InitCase{"LoadAsksAbove", kKindLoad, 0, 0, {"voltage 16", "earthing 16", "wire 16"}, {}},
        InitCase{"CapacitorAsksAbove",
                 kKindCapacitor,
                 0,
                 0,
                 {"voltage 16", "earthing 16", "wire 16"},
                 {}}),
    [](const auto& info) { return std::string(info.param.name); });

// Kinds whose pushed values depend on their own defaults: the pushes are
// checked against the values the element holds after its set-up.
std::string Pushed(const char* way, CObjElement& e, int32_t flag) {
    // The down push carries voltage index 1 and every other way carries index 0. Poles are 0. For
    // example, Pushed("down", source, 0) uses the source's GetVoltage(1) with its own earthing and
    // wire system.
    return RecordingDocument::Push(way, flag, e.GetVoltage(std::string(way) == "down" ? 1 : 0),
                                   static_cast<int32_t>(e.GetEarthingSystem()),
                                   static_cast<int32_t>(e.GetWireSystem()), 0);
}

TEST(ObjElementInit, ASourceAsksBelowAndPushesDownUnlessTheCircuitIsSinglePhase) {
    RecordingDocument doc;
    CObjElement source(kKindSource);
    source.DoInitNewElement(doc);
    // By the case names, mask 64 is below. The source asks there for voltage, earthing and wire.
    EXPECT_EQ(doc.calls, (std::vector<std::string>{"voltage 64", "earthing 64", "wire 64"}));
    EXPECT_EQ(doc.pushed, (std::vector<std::string>{Pushed("down", source, 0)}));

    RecordingDocument singlePhase;
    // The single-phase answer stops the source from pushing at all.
    singlePhase.foundSinglePhase = 1;
    CObjElement other(kKindSource);
    other.DoInitNewElement(singlePhase);
    EXPECT_TRUE(singlePhase.pushed.empty());
}

TEST(ObjElementInit, TransformersAskAboveAndBelowApartAndPushNothing) {
    for (int32_t kind : {kKindTrans3, kKindTrans1}) {
        RecordingDocument doc;
        // The voltage answered differs from the one below, 6600 against 400, so each winding can
        // take a value of its own.
        doc.voltage = 6600;
        doc.voltageBelow = 400;
        CObjElement transformer(kind);
        transformer.DoInitNewElement(doc);
        // Voltage is asked of 16 and 64 apart. Earthing and wire are asked once of 80, which is 16
        // plus 64.
        EXPECT_EQ(doc.calls,
                  (std::vector<std::string>{"voltage 16", "voltage 64", "earthing 80", "wire 80"}))
            << kind;
        EXPECT_TRUE(doc.pushed.empty()) << kind;
        EXPECT_EQ(transformer.GetNumber(), 1u);
    }
}

TEST(ObjElementInit, AZeroConductorAsksAllRoundAndPushesEveryWay) {
    RecordingDocument doc;
    CObjElement junction(kKindZeroCond);
    junction.DoInitNewElement(doc);
    // The mask 240 is 80 plus 160, so the junction asks up, down and sideways in one call each.
    EXPECT_EQ(doc.calls, (std::vector<std::string>{"voltage 240", "earthing 240", "wire 240"}));
    // The expected pushes are read back from the junction after its set-up, since they depend on
    // what it took.
    const int32_t flag = junction.IsSinglePhase();
    const int32_t volts = junction.GetVoltage(0);
    const int32_t g = static_cast<int32_t>(junction.GetEarthingSystem());
    const int32_t w = static_cast<int32_t>(junction.GetWireSystem());
    EXPECT_EQ(doc.pushed,
              (std::vector<std::string>{
                  RecordingDocument::Push("down", flag, junction.GetVoltage(1), g, w, 0),
                  RecordingDocument::Push("up", flag, volts, g, w, 0),
                  RecordingDocument::Push("left", -1, volts, g, w, 0),
                  RecordingDocument::Push("right", -1, volts, g, w, 0)}));
}

TEST(ObjElementInit, TheSetUpValuesReachTheModel) {
    RecordingDocument doc;
    // Answers unlike the recording document's defaults, so the checks below show the set-up wrote
    // them into the model.
    doc.voltage = 230;
    doc.earthing = 1;
    doc.wireSystem = 3;
    CObjElement load(kKindLoad);
    load.DoInitNewElement(doc);
    EXPECT_EQ(load.GetName(), "L1");
    EXPECT_EQ(load.GetVoltage(), 230);
    EXPECT_EQ(load.GetEarthingSystem(), 1u);
    EXPECT_EQ(load.GetWireSystem(), 3u);
}

// ---- Editing: the result, the voltages reported and what is pushed ----

class ObjElementEdit : public ::testing::Test {
protected:
    // The dialog hooks are static members. Clearing each one after a test stops one test's hook
    // from answering another's dialog.
    void TearDown() override {
        DialogSeam<CEleBusBar>::run = nullptr;
        DialogSeam<CGeneratorEdit>::run = nullptr;
        DialogSeam<CEleLoad>::run = nullptr;
        DialogSeam<CEleText>::run = nullptr;
        DialogSeam<CEleSourceEdit>::run = nullptr;
        DialogSeam<CEleTrans3>::run = nullptr;
        DialogSeam<CEleTrans1>::run = nullptr;
    }
    fw::CRecordingDC dc;
    RecordingDocument doc;
    // Preset to -1, so a test can tell which of the voltage slots an edit wrote.
    int32_t oldVolts[2] = {-1, -1};
    int32_t newVolts[2] = {-1, -1};
};

TEST_F(ObjElementEdit, ConfirmedBusBarPushesItsCodesWithPolesFromItsWireSystem) {
    CObjElement busBar(kKindBusBar);
    busBar.SetVoltage(400);
    // The hook stands in for the dialog. It edits the working copy, and returning true confirms
    // the edit.
    DialogSeam<CEleBusBar>::run = [](CEleBusBar& copy) {
        copy.SetEarthingSystem(1);
        copy.SetWireSystem(3); // three phases, N and PE: 4 poles
        return true;
    };
    // A confirmed edit answers 1 and saves one undo before it changes anything.
    EXPECT_EQ(busBar.DoEditElement(doc, &dc, nullptr, oldVolts, newVolts), 1);
    EXPECT_EQ(doc.undos, 1);
    // A conductor reports no voltages.
    EXPECT_EQ(oldVolts[0], 0);
    EXPECT_EQ(newVolts[0], 0);
    // On an edit a bus bar pushes up before down, the reverse of its set-up order. The poles, 4,
    // come from wire system 3.
    EXPECT_EQ(doc.pushed,
              (std::vector<std::string>{"up flag 0 volts 0 earthing 1 wire 3 poles 4",
                                        "down flag 0 volts 0 earthing 1 wire 3 poles 4"}));
}

TEST_F(ObjElementEdit, HorizontalBusBarPushesSideways) {
    CObjElement busBar(kKindBusBar);
    // A horizontal value of 1 turns the bus bar's pushes to left and right.
    static_cast<CEleBusBar*>(busBar.GetElement())->m_nHorizontal = 1;
    DialogSeam<CEleBusBar>::run = [](CEleBusBar& copy) {
        copy.SetEarthingSystem(4);
        copy.SetWireSystem(1); // three phases: 3 poles
        return true;
    };
    EXPECT_EQ(busBar.DoEditElement(doc, &dc, nullptr, oldVolts, newVolts), 1);
    EXPECT_EQ(doc.pushed,
              (std::vector<std::string>{"left flag -1 volts 0 earthing 4 wire 1 poles 3",
                                        "right flag -1 volts 0 earthing 4 wire 1 poles 3"}));
}

TEST_F(ObjElementEdit, GeneratorReportsItsVoltagesAndPushesDown) {
    CObjElement generator(kKindGenerator);
    generator.SetVoltage(400);
    // The generator is edited through a CGeneratorEdit holding a generator, not through the
    // generator model itself.
    DialogSeam<CGeneratorEdit>::run = [](CGeneratorEdit& edit) {
        edit.generator.m_nVoltage = 440;
        edit.generator.m_nEarthing = 5;
        edit.generator.m_nWireSystem = 1;
        return true;
    };
    EXPECT_EQ(generator.DoEditElement(doc, &dc, nullptr, oldVolts, newVolts), 1);
    // The generator reports its old voltage in slot 0 and writes 0 to slot 1.
    EXPECT_EQ(oldVolts[0], 400);
    EXPECT_EQ(oldVolts[1], 0);
    EXPECT_EQ(newVolts[0], 440);
    // Earthing 5 is passed on as the dialog set it.
    EXPECT_EQ(doc.pushed,
              (std::vector<std::string>{"down flag 0 volts 440 earthing 5 wire 1 poles 0"}));
}

TEST_F(ObjElementEdit, ASourcePushesItsVoltageDownWithTTAndThreePhases) {
    CObjElement source(kKindSource);
    source.SetVoltage(6600);
    // Only the voltage is changed here. The push still carries earthing 4 and wire system 1, which
    // the dialog left alone.
    DialogSeam<CEleSourceEdit>::run = [](CEleSourceEdit& edit) {
        edit.source.m_nVoltage = 22000;
        return true;
    };
    EXPECT_EQ(source.DoEditElement(doc, &dc, nullptr, oldVolts, newVolts), 1);
    EXPECT_EQ(oldVolts[0], 6600);
    EXPECT_EQ(newVolts[0], 22000);
    EXPECT_EQ(doc.pushed,
              (std::vector<std::string>{"down flag 0 volts 22000 earthing 4 wire 1 poles 0"}));
}

TEST_F(ObjElementEdit, ATransformerPushesItsPrimaryUpAndItsSecondaryDown) {
    CObjElement transformer(kKindTrans3);
    // Index 0 holds the primary and index 1 the secondary. Both old and new values are reported in
    // those slots.
    transformer.SetVoltage(6600, 0);
    transformer.SetVoltage(400, 1);
    transformer.SetEarthingSystem(3);
    DialogSeam<CEleTrans3>::run = [](CEleTrans3& copy) {
        copy.SetVoltage(11000, 0);
        copy.SetVoltage(415, 1);
        return true;
    };
    EXPECT_EQ(transformer.DoEditElement(doc, &dc, nullptr, oldVolts, newVolts), 1);
    EXPECT_EQ(oldVolts[0], 6600);
    EXPECT_EQ(oldVolts[1], 400);
    EXPECT_EQ(newVolts[0], 11000);
    EXPECT_EQ(newVolts[1], 415);
    // The earthing stayed: the voltages alone go on.
    EXPECT_EQ(doc.pushed,
              (std::vector<std::string>{"up flag 0 volts 11000 earthing 0 wire 0 poles 0",
                                        "down flag 0 volts 415 earthing 0 wire 0 poles 0"}));
}

TEST_F(ObjElementEdit, ANewEarthingOfATransformerResetsItsWireSystemAndGoesDown) {
    CObjElement transformer(kKindTrans3);
    transformer.SetVoltage(6600, 0);
    transformer.SetVoltage(400, 1);
    transformer.SetEarthingSystem(4);
    transformer.SetWireSystem(1);
    // Only the earthing is changed. The wire system, 1 before, must come back as 3.
    DialogSeam<CEleTrans3>::run = [](CEleTrans3& copy) {
        copy.SetEarthingSystem(1); // TN-S: three phases, N and PE by default
        return true;
    };
    EXPECT_EQ(transformer.DoEditElement(doc, &dc, nullptr, oldVolts, newVolts), 1);
    EXPECT_EQ(transformer.GetWireSystem(), 3u);
    // Only the down push carries the new earthing and wire. The up push carries the primary
    // voltage alone.
    EXPECT_EQ(doc.pushed,
              (std::vector<std::string>{"up flag 0 volts 6600 earthing 0 wire 0 poles 0",
                                        "down flag 0 volts 400 earthing 1 wire 3 poles 0"}));
}

TEST_F(ObjElementEdit, ASinglePhaseTransformerMarksTheCircuitBelowSinglePhase) {
    CObjElement transformer(kKindTrans1);
    transformer.SetVoltage(6600, 0);
    transformer.SetVoltage(200, 1);
    DialogSeam<CEleTrans1>::run = [](CEleTrans1&) { return true; };
    EXPECT_EQ(transformer.DoEditElement(doc, &dc, nullptr, oldVolts, newVolts), 1);
    ASSERT_EQ(doc.pushed.size(), 2u);
    EXPECT_EQ(doc.pushed[0], "up flag 0 volts 6600 earthing 0 wire 0 poles 0");
    // A single-phase transformer sets the flag of its down push to 1. Its up push stays 0.
    EXPECT_EQ(doc.pushed[1], "down flag 1 volts 200 earthing 0 wire 0 poles 0");
}

TEST_F(ObjElementEdit, ConsumersPushNothingAndCancelChangesNothing) {
    CObjElement load(kKindLoad);
    DialogSeam<CEleLoad>::run = [](CEleLoad& copy) {
        copy.m_dLoadCurrent = 12.0;
        return true;
    };
    // A load's confirmed edit answers 1 but pushes nothing.
    EXPECT_EQ(load.DoEditElement(doc, &dc, nullptr, oldVolts, newVolts), 1);
    EXPECT_TRUE(doc.pushed.empty());

    CObjElement busBar(kKindBusBar);
    DialogSeam<CEleBusBar>::run = [](CEleBusBar& copy) {
        copy.SetEarthingSystem(1);
        // The hook changes the copy but returns false, so the element must keep earthing 0.
        return false;
    };
    // The undo count after the load's edit, so the cancelled edit can be shown to add none.
    const int undos = doc.undos;
    EXPECT_EQ(busBar.DoEditElement(doc, &dc, nullptr, oldVolts, newVolts), kEditCancelled);
    EXPECT_EQ(busBar.GetEarthingSystem(), 0u);
    EXPECT_EQ(doc.undos, undos);
    EXPECT_TRUE(doc.pushed.empty());
}

TEST_F(ObjElementEdit, ATextBoxAlwaysAnswersTwo) {
    CObjElement text(kKindText);
    DialogSeam<CEleText>::run = [](CEleText& copy) {
        copy.m_strText = "Main panel";
        return true;
    };
    // The text box answers kEditCancelled even though its hook confirmed the edit.
    EXPECT_EQ(text.DoEditElement(doc, &dc, nullptr, oldVolts, newVolts), kEditCancelled);
    EXPECT_TRUE(doc.pushed.empty());
}

// ---- What the dispatch answers for kinds that answer nothing ----

// Every operation on an element whose kind has no model (or no kind this
// program knows) gives its neutral result and touches nothing.
void ExpectNeutral(CObjElement& e) {
    // Every failure in this helper then names the kind it came from.
    SCOPED_TRACE("kind " + std::to_string(e.GetKind()));
    fw::CRecordingDC dc;
    RecordingDocument doc;
    CEleDocSettings settings;
    CObjGraph graph;
    // A numbered graph and a term with a resistance of 1. A neutral result of 0 therefore cannot
    // merely echo an input.
    graph.m_nGraphNo = 1;
    CGapLine gapLine;
    CPercentZ term;
    term.m_dR = 1.0;

    EXPECT_EQ(e.GetElement(), nullptr);
    EXPECT_EQ(e.GetElementObject(), nullptr);
    EXPECT_EQ(e.GetNumber(), 0u);
    EXPECT_EQ(e.GetName(), "");
    EXPECT_EQ(e.GetSelect(), 0);
    // The setters are called before the reads, so a neutral element must also ignore writes:
    // selection stays 0 and the error mark stays 0.
    e.SetSelect(1);
    e.DoSelect(0, 1, 0);
    EXPECT_EQ(e.IsSelected(0), 0);
    EXPECT_EQ(e.IsSelected(100), 0);
    EXPECT_EQ(e.GetOnlyRefV1(), nullptr);
    e.SetErrorMark(1);
    EXPECT_EQ(e.GetErrorMark(), 0u);

    EXPECT_EQ(e.GetVoltage(0), 0);
    // Without a model the setters still return their argument, while the values they would set
    // stay 0.
    EXPECT_EQ(e.SetVoltage(230, 1), 230);
    EXPECT_EQ(e.GetEarthingSystem(), 0u);
    EXPECT_EQ(e.SetEarthingSystem(3), 3u);
    EXPECT_EQ(e.GetWireSystem(), 0u);
    EXPECT_EQ(e.SetWireSystem(2), 2u);
    EXPECT_EQ(e.DoSetPoles(4), 4);
    e.SetSinglePhase(1);
    // A kKindTrans1 element given here would still report single-phase as 1.
    EXPECT_EQ(e.IsSinglePhase(), e.GetKind() == kKindTrans1 ? 1 : 0);
    EXPECT_EQ(e.GetCapacity(), 0.0);
    EXPECT_EQ(e.IsOff(), 0);
    EXPECT_EQ(e.IsCalcPoint(), 0);
    EXPECT_EQ(e.DoCheckData(), 0);
    e.DoReadZFromDB(60);

    // The rectangles start non-empty, so the checks show the element cleared them rather than left
    // them alone.
    fw::CRect rect(1, 2, 3, 4);
    e.GetSymbolRect(&rect, &dc);
    EXPECT_TRUE(rect.IsRectNull());
    fw::CPoint to(41, 41);
    e.SetSymbolRect(&to, nullptr);
    rect = fw::CRect(1, 2, 3, 4);
    e.GetUnionRect(&rect);
    EXPECT_TRUE(rect.IsRectNull());
    EXPECT_EQ(e.GetHorizontal(), 0);
    EXPECT_EQ(e.IsHorizontal(), 0);
    EXPECT_EQ(e.IsRotatable(), 0);
    EXPECT_TRUE(e.DoRotate(&dc, 1).IsRectNull());
    EXPECT_EQ(e.IsHittedSymbol(&dc, fw::CPoint(0, 0), 0), 0);

    e.DoDrawSkeleton(&dc, settings);
    e.DoDrawImpeMap(&dc, settings);
    e.DoCalcLabelV1(&dc, settings);
    e.DoCalcLabelV4(&dc, settings);
    // The recording DC keeps every drawing call, so an empty record proves the four draws drew
    // nothing.
    EXPECT_TRUE(dc.Records().empty()) << "nothing is drawn";
    int32_t oldVolts[2] = {-1, -1};
    int32_t newVolts[2] = {-1, -1};
    // The edit answers 2 and saves no undo.
    EXPECT_EQ(e.DoEditElement(doc, &dc, nullptr, oldVolts, newVolts), 2);
    EXPECT_EQ(doc.undos, 0);

    const CPercentZ zero;
    EXPECT_EQ(e.DoCalcPercentZ(settings).m_dR, zero.m_dR);
    EXPECT_EQ(e.DoCalcPercentZ(settings).m_dX, zero.m_dX);
    EXPECT_EQ(e.DoCalcPercentZNPE(settings).m_dRN, zero.m_dRN);
    EXPECT_EQ(e.DoCalcDecayCurrent(settings, 1.0, 2.0), 0.0);
    EXPECT_EQ(e.DoSetCalcZ(1000.0, &term, &term).m_dR, 0.0);
    EXPECT_EQ(e.DoSetCalcZ2(1000.0, &term, &term).m_dR, 0.0);
    EXPECT_EQ(e.DoSetCalcZ2Ex(1000.0, &term, &term).m_dR, 0.0);
    e.DoClearCalcZ();
    e.DoClearCalcZ2();
    e.DoClearCalcZ2Ex();

    e.AddToGraph(1, 1);
    EXPECT_EQ(e.IsOnGraph(1), 0);
    EXPECT_EQ(e.IsAddableToGraph(1), 0);
    e.RemoveFromGraph(1);
    EXPECT_EQ(e.GetCurveRefV2(&graph), nullptr);
    e.DoDrawCurve(&dc, &graph, settings);
    bool invalidated = false;
    // One flag serves both callbacks. A call to either would set it.
    e.DoInvalidateCurve(&dc, &graph, 0, [&](const fw::CRect&) { invalidated = true; });
    EXPECT_FALSE(invalidated);
    EXPECT_EQ(e.IsHittedCurve(&dc, &graph, fw::CPoint(0, 0), 0), 0);
    e.DoSelectCurve(&graph, 1, 0, 0);
    e.SetSelectCurve(1);
    EXPECT_EQ(e.IsSelectedCurve(&graph, 0), 0);
    e.DoDrawGapValue(&dc, &graph, &gapLine, 3, [&](const fw::CRect&) { invalidated = true; });
    EXPECT_FALSE(invalidated);
    // With no model the gap line returns its last argument, 7, unchanged.
    EXPECT_EQ(e.DoDrawGapLine(&dc, &graph, &gapLine, 0, 7), 7);
    std::ostringstream dxf;
    e.DoDXFOutCurve(dxf, &graph, settings);
    EXPECT_TRUE(dxf.str().empty());
    e.DoCalcCurve(50);
    e.DoDrawCurveLabel(&dc, &graph, CCurveChange{});
    e.SetCurveBand(0);
    // Preset to -1, to show GetObjAdjust leaves the out-value alone when it has no object.
    int32_t which = -1;
    EXPECT_EQ(e.GetObjAdjust(&which), nullptr);
    EXPECT_EQ(which, -1);
    EXPECT_TRUE(dc.Records().empty());

    e.DoSetNewNumber(doc);
    e.DoSetName(doc);
    e.DoInitNewElement(doc);
    // Numbering, naming and set-up neither raise a counter nor ask the neighbours anything.
    EXPECT_TRUE(doc.counters.empty()) << "no counter moves";
    EXPECT_TRUE(doc.calls.empty());
    EXPECT_TRUE(doc.pushed.empty());
}

TEST(ObjElementNeutral, KindsWithoutAModelAnswerNothing) {
    // Every kind of the program has its model now; a kind number no model
    // answers (a damaged or newer file) keeps the neutral answers.
    std::vector<int32_t> kinds{0, 17, 99};
    for (int32_t kind : AllKinds())
        if (!ElementKindTable::HasModel(kind))
            kinds.push_back(kind);
    for (int32_t kind : kinds) {
        CObjElement element(kind);
        ExpectNeutral(element);
    }
}

TEST(ObjElementNeutral, UnknownKindsAnswerNothing) {
    for (int32_t kind : {0, 99, -1, 17, 201}) {
        CObjElement element(kind);
        ExpectNeutral(element);
    }
    // A default-built element, kind 0, must be neutral too.
    CObjElement loaded;
    ExpectNeutral(loaded);
}

TEST(ObjElementNeutral, KindsOutsideARowGiveItsNeutralResult) {
    CEleDocSettings settings;
    fw::CRecordingDC dc;
    // Percent impedance: none of a motor, load or capacitor (kinds 12-14).
    for (int32_t kind : {kKindMotor, kKindLoad, kKindCapacitor}) {
        CObjElement element(kind);
        // The voltage is set first, so a zero impedance cannot come from a missing voltage.
        element.SetVoltage(400);
        CPercentZ z = element.DoCalcPercentZ(settings);
        EXPECT_EQ(z.m_dR, 0.0) << kind;
        EXPECT_EQ(z.m_dX, 0.0) << kind;
        EXPECT_TRUE(element.DoRotate(&dc, 1).IsRectNull()) << kind;
        EXPECT_EQ(element.IsRotatable(), 0) << kind;
        EXPECT_EQ(element.GetHorizontal(), 0) << kind;
        // DoSetPoles hands back the 3 it was given.
        EXPECT_EQ(element.DoSetPoles(3), 3) << kind;
    }
    // A voltage of 0 is refused and comes back.
    CObjElement load(kKindLoad);
    load.SetVoltage(400);
    // A voltage of 0 returns 0 but leaves the earlier 400 in place.
    EXPECT_EQ(load.SetVoltage(0), 0);
    EXPECT_EQ(load.GetVoltage(), 400);
    // The text box: selection and geometry answer, electrical values do not.
    CObjElement text(kKindText);
    text.DoSelect(0, 1, 0);
    // The text box can be selected, but GetSelect does not report it.
    EXPECT_EQ(text.IsSelected(0), 1);
    EXPECT_EQ(text.GetSelect(), 0); // GetSelect is for kinds 1 to 16
    EXPECT_EQ(text.GetVoltage(), 0);
    EXPECT_EQ(text.GetNumber(), 0u);
}

TEST(ObjElementNeutral, ASourceHasNoReportObjectButAModel) {
    CObjElement source(kKindSource);
    EXPECT_NE(source.GetElement(), nullptr);
    // A source has a model but no object behind GetElementObject.
    EXPECT_EQ(source.GetElementObject(), nullptr);
}

TEST(ObjElementTerminals, ByKindAndOrientation) {
    struct Terminals {
        int32_t kind;
        int32_t up, down, side;
    };
    // One row per kind, with 99 as a kind no model answers. A vertical bus bar has upper and lower
    // terminals. The zero conductor alone has all three.
    for (Terminals t :
         {Terminals{kKindHVCB, 1, 1, 0}, Terminals{kKindThermal, 1, 1, 0},
          Terminals{kKindTrans3, 1, 1, 0}, Terminals{kKindContactor, 1, 1, 0},
          Terminals{kKindTrans1, 1, 1, 0}, Terminals{kKindSource, 0, 1, 0},
          Terminals{kKindGenerator, 0, 1, 0}, Terminals{kKindMotorEff, 1, 0, 0},
          Terminals{kKindMotor, 1, 0, 0}, Terminals{kKindLoad, 1, 0, 0},
          Terminals{kKindCapacitor, 1, 0, 0}, Terminals{kKindZeroCond, 1, 1, 1},
          Terminals{kKindBusBar, 1, 1, 0}, Terminals{kKindText, 0, 0, 0}, Terminals{99, 0, 0, 0}}) {
        CObjElement element(t.kind);
        EXPECT_EQ(element.HasUpperTerminal(), t.up) << t.kind;
        EXPECT_EQ(element.HasLowerTerminal(), t.down) << t.kind;
        EXPECT_EQ(element.HasSideTerminal(), t.side) << t.kind;
    }
    CObjElement busBar(kKindBusBar);
    // A horizontal value of 2 leaves only the side terminal. IsHorizontal answers 1, and
    // GetHorizontal gives the stored 2.
    static_cast<CEleBusBar*>(busBar.GetElement())->m_nHorizontal = 2;
    EXPECT_EQ(busBar.HasUpperTerminal(), 0);
    EXPECT_EQ(busBar.HasLowerTerminal(), 0);
    EXPECT_EQ(busBar.HasSideTerminal(), 1);
    EXPECT_EQ(busBar.IsHorizontal(), 1);
    EXPECT_EQ(busBar.GetHorizontal(), 2);
}

TEST(ObjElementSelection, SetSelectOfAnElementClearsItsPlacementUnlessOne) {
    CObjElement load(kKindLoad);
    // DoSelect marks the placement, and SetSelect(1) keeps it, so there is one placement to find.
    load.DoSelect(100, 1, 0);
    load.SetSelect(1);
    EXPECT_EQ(load.IsSelected(100), 1);
    EXPECT_NE(load.GetOnlyRefV1(), nullptr);
    // SetSelect(0) also clears the placement's selection, so GetOnlyRefV1 finds nothing
    // afterwards.
    load.SetSelect(0);
    EXPECT_EQ(load.GetSelect(), 0);
    EXPECT_EQ(load.IsSelected(100), 0);
    EXPECT_EQ(load.GetOnlyRefV1(), nullptr);
}

TEST(ObjElementSelection, AHitIsTestedInLogicalUnits) {
    CObjElement load(kKindLoad);
    fw::CRect at(401, 201, 440, 240);
    // The rectangle is given directly, with no insertion point.
    load.SetSymbolRect(nullptr, &at);
    fw::CRecordingDC dc;
    dc.SetWindowOrg(400, 200); // the view scrolled: device (10, 10) is logical (410, 210)
    // Device (10, 10) plus the origin (400, 200) is (410, 210), inside the rectangle (401, 201) to
    // (440, 240). Device (410, 210) becomes (810, 410), outside it.
    EXPECT_EQ(load.IsHittedSymbol(&dc, fw::CPoint(10, 10), 0), 1);
    EXPECT_EQ(load.IsHittedSymbol(&dc, fw::CPoint(410, 210), 0), 0);
}

} // namespace
