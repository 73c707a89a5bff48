// The frame every element model builds on: the head record and its version
// tail against records written by hand, selection, hit test, the marked
// fill, labels, the set-up of a new element and the edit flow through the
// dialog seam.

#include "tests/app/elements/frame/FrameTestModel.h"
#include "tests/common/HexFixture.h"

#include "app/records/ModelDatabases.h"
#include "framework/Archive.h"
#include "framework/DeviceContext.h"
#include "listdata/Quenlor.h"

#include <gtest/gtest.h>

#include <ostream>

#include <string>
#include <vector>

namespace {

// Checks a frame element model against hand-written hex fixtures by storing it, loading older read
// versions and cutting records short, then exercises selection, hit testing, geometry, circuit
// setters, drawing into a recording context, label layout, new-element set-up and the edit flow.
// FixtureModel builds the single state every fixture encodes, and Store turns any model into the
// bytes a storing archive collects, so two models are compared by their saved bytes. Tests that
// swap global hooks put them back: FrameEdit clears the dialog seam in TearDown, and the database
// test restores the previous model databases. Fixture files are read relative to kDir.
const std::string kDir = "app/elements/frame/fixtures/";

// Serializes into a fresh storing archive and returns everything written, so comparing two Store
// results checks that two models would be saved identically, placement lists included.
std::vector<uint8_t> Store(CEleFrameTestModel& model) {
    fw::CArchive ar = fw::CArchive::ForStoring();
    model.Serialize(ar);
    return ar.Bytes();
}

// The model every fixture holds.
CEleFrameTestModel FixtureModel() {
    // These values must match every Model_v*.hex fixture byte for byte, so changing any of them
    // breaks the layout test and the version round trips.
    CEleFrameTestModel model;
    model.m_rectSymbol = fw::CRect(1, 41, 40, 80);
    model.m_nPenWidth = 2;
    model.m_nPenStyle = 1;
    model.m_crFill = 0x00FF00FF;
    model.m_crPen = 0x00000080;
    model.m_strName = "M7";
    model.m_nNumber = 7;
    model.m_nSelected = 1;
    model.m_nDefaultsSet = 1;
    model.m_nVoltage = 400;
    // One entry in each placement list, which is why the load tests can assert a count of one for
    // both lists.
    model.m_listRefV1.DoAddNew();
    model.m_listRefV4.DoAddNew();
    // The four tail values all differ from the load defaults (4, 1, 0, 0), so a tail item that is
    // wrongly defaulted on load shows up as a mismatch.
    model.m_nEarthing = 3;
    model.m_nWireSystem = 2;
    model.m_nErrorMark = 1;
    model.m_nSinglePhase = 1;
    return model;
}

TEST(FrameRecord, StoringWritesTheCurrentLayout) {
    CEleFrameTestModel model = FixtureModel();
    EXPECT_EQ(Store(model), tvtest::ReadHexFixture(kDir + "Model_v120.hex"));
    // m_bPenFirst is not among the fixture values, yet it changes the bytes written, so it selects
    // the head layout.
    model.m_bPenFirst = true;
    EXPECT_EQ(Store(model), tvtest::ReadHexFixture(kDir + "ModelPenFirst_v120.hex"));
}

// A file of each version: the tail items it does not hold take their
// defaults (earthing 4, wire system 1, error mark 0, single phase 0), also
// over values the model held before the load.
struct VersionCase {
    const char* file;
    // The read version set on the archive before loading; the four fields after it are what the
    // model must hold once loaded.
    double version;
    uint32_t earthing, wireSystem, errorMark, singlePhase;
};

// Lets gtest print a failing parameter as its fixture file name instead of the struct's raw bytes.
void PrintTo(const VersionCase& c, std::ostream* os) {
    *os << c.file;
}

class FrameRecordVersions : public ::testing::TestWithParam<VersionCase> {};

TEST_P(FrameRecordVersions, GatedTailTakesDefaultsBeforeItsVersion) {
    const VersionCase& c = GetParam();
    fw::CArchive ar = fw::CArchive::ForLoading(tvtest::ReadHexFixture(kDir + c.file));
    // The read version must be set before Serialize, since the loader decides from it which tail
    // items are present.
    ar.SetReadVersion(c.version);
    CEleFrameTestModel model;
    // Every tail field is preset to 9, which no case expects, so each expected default proves that
    // the load wrote it rather than leaving the old value.
    model.m_nEarthing = 9;
    model.m_nWireSystem = 9;
    model.m_nErrorMark = 9;
    model.m_nSinglePhase = 9;
    model.Serialize(ar);
    // Nothing may be left over: an older file has no bytes for the items gated after its version,
    // and the loader must not skip or overread.
    EXPECT_EQ(ar.Remaining(), 0u);

    EXPECT_EQ(model.m_rectSymbol, fw::CRect(1, 41, 40, 80));
    EXPECT_EQ(model.m_nPenWidth, 2u);
    EXPECT_EQ(model.m_nPenStyle, 1u);
    EXPECT_EQ(model.m_crFill, 0x00FF00FFu);
    EXPECT_EQ(model.m_crPen, 0x00000080u);
    EXPECT_EQ(model.m_strName, "M7");
    EXPECT_EQ(model.m_nNumber, 7u);
    EXPECT_EQ(model.m_nSelected, 1u);
    EXPECT_EQ(model.m_nDefaultsSet, 1u);
    EXPECT_EQ(model.m_nVoltage, 400);
    ASSERT_EQ(model.m_listRefV1.GetCount(), 1);
    ASSERT_EQ(model.m_listRefV4.GetCount(), 1);
    // For example, Model_v110 read at 1.10 keeps earthing 3 and wire system 2 from the file, while
    // error mark and single phase fall to 0.
    EXPECT_EQ(model.m_nEarthing, c.earthing);
    EXPECT_EQ(model.m_nWireSystem, c.wireSystem);
    EXPECT_EQ(model.m_nErrorMark, c.errorMark);
    EXPECT_EQ(model.m_nSinglePhase, c.singlePhase);

    // Saved again it is the current layout with the values it now holds.
    CEleFrameTestModel expected = FixtureModel();
    expected.m_nEarthing = c.earthing;
    expected.m_nWireSystem = c.wireSystem;
    expected.m_nErrorMark = c.errorMark;
    expected.m_nSinglePhase = c.singlePhase;
    // The comparison is with a stored model rather than the v120 fixture, because for older files
    // the defaulted tail differs from the fixture values.
    EXPECT_EQ(Store(model), Store(expected));
}

INSTANTIATE_TEST_SUITE_P(Files, FrameRecordVersions,
                         ::testing::Values(VersionCase{"Model_v102.hex", 1.02, 4, 1, 0, 0},
                                           VersionCase{"Model_v110.hex", 1.10, 3, 2, 0, 0},
                                           VersionCase{"Model_v115.hex", 1.15, 3, 2, 1, 0},
                                           VersionCase{"Model_v120.hex", 1.2, 3, 2, 1, 1}),
                         [](const auto& info) {
                             // The test name is cut at the first dot, so "Model_v102.hex" becomes
                             // "Model_v102", and gtest names stay free of dots.
                             std::string name = info.param.file;
                             return name.substr(0, name.find('.'));
                         });

TEST(FrameRecord, PenFirstHeadLoadsItsColoursTheRightWayRound) {
    fw::CArchive ar =
        fw::CArchive::ForLoading(tvtest::ReadHexFixture(kDir + "ModelPenFirst_v120.hex"));
    CEleFrameTestModel model;
    // The flag must be set before Serialize, because the load reads the head in the order it
    // selects; the checks show that pen 0x80 and fill 0x00FF00FF come back as they were stored.
    model.m_bPenFirst = true;
    model.Serialize(ar);
    EXPECT_EQ(ar.Remaining(), 0u);
    EXPECT_EQ(model.m_crPen, 0x00000080u);
    EXPECT_EQ(model.m_crFill, 0x00FF00FFu);
    EXPECT_EQ(model.m_rectSymbol, fw::CRect(1, 41, 40, 80));
}

TEST(FrameRecord, ShortRectangleRaisesEndOfFileAndLeavesTheRectangle) {
    std::vector<uint8_t> bytes = tvtest::ReadHexFixture(kDir + "Model_v120.hex");
    // Ten bytes cannot hold the whole rectangle, so reading fails partway through the head.
    bytes.resize(10);
    fw::CArchive ar = fw::CArchive::ForLoading(bytes);
    CEleFrameTestModel model;
    try {
        model.Serialize(ar);
        FAIL() << "a 10-byte record loaded";
    } catch (const fw::CArchiveException& e) {
        EXPECT_EQ(e.m_cause, fw::CArchiveException::endOfFile);
    }
    // (0, 0, 39, 39) is what a fresh model holds, so a failed read leaves the rectangle untouched
    // rather than half assigned.
    EXPECT_EQ(model.m_rectSymbol, fw::CRect(0, 0, 39, 39));
}

TEST(FrameRecord, EveryCutOfTheRecordRaisesTheArchiveError) {
    const std::vector<uint8_t> bytes = tvtest::ReadHexFixture(kDir + "Model_v120.hex");
    // Every prefix, from empty up to one byte short, must throw; the full length is left out
    // because it loads cleanly. A fresh archive and model for each size keep one failure from
    // affecting the next.
    for (size_t size = 0; size < bytes.size(); ++size) {
        fw::CArchive ar =
            fw::CArchive::ForLoading(std::vector<uint8_t>(bytes.begin(), bytes.begin() + size));
        CEleFrameTestModel model;
        EXPECT_THROW(model.Serialize(ar), fw::CArchiveException) << size << " bytes";
    }
}

TEST(FrameRecord, OwnGatedValueIsReadOnlyFromItsVersion) {
    fw::CArchive ar = fw::CArchive::ForLoading({0x2A, 0, 0, 0});
    ar.SetReadVersion(1.10);
    int32_t value = 5;
    // The required version 1.15 is above the read version 1.10, so the value takes the default -1
    // and nothing is consumed, leaving all 4 bytes.
    CEleFrameTestModel::SerializeFrom<int32_t>(ar, 1.15, value, -1);
    EXPECT_EQ(value, -1);
    EXPECT_EQ(ar.Remaining(), 4u);
    ar.SetReadVersion(1.15);
    // At the required version the four bytes are read, and the test expects 42 from them.
    CEleFrameTestModel::SerializeFrom<int32_t>(ar, 1.15, value, -1);
    EXPECT_EQ(value, 42);
}

TEST(FrameCopy, CopyIsIndependentAndKeepsThePlacements) {
    CEleFrameTestModel source = FixtureModel();
    source.m_listRefV1.GetAtIndex(0)->m_nSelected = 1;
    // Changes to the copy's name, its first placement's selection and its list length must not
    // reach the source, so copying duplicates the placements instead of sharing them.
    CEleFrameTestModel copy = source;
    copy.m_strName = "M8";
    copy.m_listRefV1.GetAtIndex(0)->m_nSelected = 0;
    copy.m_listRefV1.DoAddNew();
    EXPECT_EQ(source.m_strName, "M7");
    EXPECT_EQ(source.m_listRefV1.GetCount(), 1);
    EXPECT_EQ(source.m_listRefV1.IsSelected(0), 1);
    CEleFrameTestModel assigned;
    assigned = source;
    // Copy assignment is checked through the saved bytes, which cover every stored field and both
    // lists.
    EXPECT_EQ(Store(assigned), Store(source));
}

TEST(FrameSelection, CodeZeroIsTheElementCode100ItsFirstPlacement) {
    CEleFrameTestModel model;
    model.m_listRefV1.DoAddNew();
    // Selecting code 0 marks the element but, as the next check shows, not its first placement,
    // which is addressed as code 100.
    model.DoSelect(0, 1, 0);
    EXPECT_EQ(model.IsSelected(0), 1);
    EXPECT_EQ(model.IsSelected(100), 0);
    model.DoSelect(100, 1, 0);
    EXPECT_EQ(model.IsSelected(100), 1);
    // Once code 100 is selected, GetOnlyRefV1 yields that first placement.
    EXPECT_EQ(model.GetOnlyRefV1(), model.m_listRefV1.GetAtIndex(0));
    model.DoSelect(0, 1, 4); // toggles off
    EXPECT_EQ(model.IsSelected(0), 0);
    model.DoSelect(0, 0, 4); // flag 4 with 0: nothing
    EXPECT_EQ(model.IsSelected(0), 0);
}

TEST(FrameSelection, SetSelectOtherThanOneClearsThePlacementToo) {
    CEleFrameTestModel model;
    model.m_listRefV1.DoAddNew()->m_nSelected = 1;
    // The placement was already selected, and SetSelect(1) leaves it so; a value other than one
    // clears the element and its placement together.
    model.SetSelect(1);
    EXPECT_EQ(model.GetSelect(), 1);
    EXPECT_EQ(model.IsSelected(100), 1);
    model.SetSelect(0);
    EXPECT_EQ(model.GetSelect(), 0);
    EXPECT_EQ(model.IsSelected(100), 0);
    // With nothing selected, GetOnlyRefV1 yields null.
    EXPECT_EQ(model.GetOnlyRefV1(), nullptr);
}

TEST(FrameHitTest, SymbolIsInclusiveAtBothEndsAndLabelIsCode100) {
    CEleFrameTestModel model;
    model.m_rectSymbol = fw::CRect(41, 81, 80, 120);
    // With the rectangle (41, 81, 80, 120) the left and top edges hit, and x 81, one past the
    // right edge, misses.
    EXPECT_EQ(model.IsHittedSymbol(fw::CPoint(41, 81), 0), 1);
    EXPECT_EQ(model.IsHittedSymbol(fw::CPoint(80, 120), 0), 1); // right and bottom belong
    EXPECT_EQ(model.IsHittedSymbol(fw::CPoint(81, 100), 0), 0);
    // Code 100 tests only placement labels, so with no placement it misses even inside the symbol.
    EXPECT_EQ(model.IsHittedSymbol(fw::CPoint(60, 100), 100), 0); // no placement
    model.m_listRefV1.DoAddNew()->m_labels.m_rectLabel2 = fw::CRect(81, 90, 130, 110);
    // (100, 100) lies in the label rectangle but outside the symbol, so only code 100 hits it, and
    // code 0 does not.
    EXPECT_EQ(model.IsHittedSymbol(fw::CPoint(100, 100), 100), 1);
    EXPECT_EQ(model.IsHittedSymbol(fw::CPoint(100, 100), 0), 0);
}

TEST(FrameGeometry, MovingKeepsTheSizeAndARectangleReplacesIt) {
    CEleFrameTestModel model;
    model.m_rectSymbol = fw::CRect(1, 1, 40, 160);
    fw::CPoint to(121, 41);
    // A point moves the rectangle and keeps its size: (1, 1, 40, 160) moved to (121, 41) becomes
    // (121, 41, 160, 200).
    model.SetSymbolRect(&to, nullptr);
    EXPECT_EQ(model.m_rectSymbol, fw::CRect(121, 41, 160, 200));
    fw::CRect replaced(1, 1, 160, 40);
    model.SetSymbolRect(nullptr, &replaced);
    EXPECT_EQ(model.m_rectSymbol, replaced);
    // With both arguments null the rectangle stays as it was.
    model.SetSymbolRect(nullptr, nullptr);
    EXPECT_EQ(model.m_rectSymbol, replaced);
    fw::CRect out;
    model.GetSymbolRect(&out);
    EXPECT_EQ(out, replaced);
}

TEST(FrameGeometry, UnionTakesTheSymbolAndEveryPlacementsLabels) {
    CEleFrameTestModel model;
    model.m_rectSymbol = fw::CRect(41, 41, 80, 80);
    CObjRefV1* ref = model.m_listRefV1.DoAddNew();
    ref->m_labels.m_rectLabel1 = fw::CRect(10, 50, 40, 60);
    ref->m_labels.m_rectLabel2 = fw::CRect(81, 60, 150, 90);
    fw::CRect all;
    model.GetUnionRect(&all);
    // Left 10 comes from label 1, top 41 from the symbol, and right 150 and bottom 90 from label
    // 2.
    EXPECT_EQ(all, fw::CRect(10, 41, 150, 90));
}

TEST(FrameCircuit, VoltageBelowOneIsRefusedAndComesBack) {
    CEleFrameTestModel model;
    model.m_nVoltage = 400;
    // A voltage below one is refused and handed back as given (0, then -5), while the stored 400
    // stays.
    EXPECT_EQ(model.SetVoltage(0), 0);
    EXPECT_EQ(model.SetVoltage(-5), -5);
    EXPECT_EQ(model.GetVoltage(), 400);
    // An accepted voltage returns the previous one, here 400; the earthing setter likewise returns
    // the old value, which is 0 on a fresh model.
    EXPECT_EQ(model.SetVoltage(230), 400);
    EXPECT_EQ(model.GetVoltage(1), 230);
    EXPECT_EQ(model.SetEarthingSystem(3), 0u);
    EXPECT_EQ(model.SetEarthingSystem(1), 3u);
    EXPECT_EQ(model.SetWireSystem(3), 0u);
    EXPECT_EQ(model.GetWireSystem(), 3u);
}

// Returns the first FillRect in drawing order, or null, so each test asserts non-null before
// reading the brush.
const fw::CDrawRecord* FirstFill(const fw::CRecordingDC& dc) {
    for (const fw::CDrawRecord& rec : dc.Records())
        if (rec.kind == fw::CDrawRecord::FillRect)
            return &rec;
    return nullptr;
}

// The fill is magenta only for a marked element on the skeleton on screen.
struct FillCase {
    const char* name;
    uint32_t errorMark;
    bool printing;
    // Passed straight to DoDrawSymbol.
    int32_t mode;
    fw::COLORREF fill;
};

void PrintTo(const FillCase& c, std::ostream* os) {
    *os << c.name;
}

class FrameMarkedFill : public ::testing::TestWithParam<FillCase> {};

TEST_P(FrameMarkedFill, FillsTheSymbolAndKeepsTheColour) {
    const FillCase& c = GetParam();
    fw::CRecordingDC dc(96, c.printing);
    // A distinct background and the pen captured before drawing let the test check that
    // DoDrawSymbol restores both.
    dc.SetBkColor(0x123456);
    const fw::CPen before = dc.GetCurrentPen();
    CEleFrameTestModel model;
    model.m_rectSymbol = fw::CRect(41, 41, 80, 120);
    model.m_nErrorMark = c.errorMark;
    model.m_nPenWidth = 3;
    model.m_nPenStyle = fw::PS_DOT;
    model.m_crPen = 0x0000FF;
    model.DoDrawSymbol(&dc, c.mode);
    const fw::CDrawRecord* fill = FirstFill(dc);
    ASSERT_NE(fill, nullptr);
    EXPECT_EQ(fill->brush.color, c.fill);
    // The colour used is also written back to m_crFill, so an unmarked draw leaves white there.
    EXPECT_EQ(model.m_crFill, c.fill);
    // The geometry is drawn about the centre with the model's pen; the
    // context's pen and background come back.
    EXPECT_EQ(model.m_centre, fw::CPoint(60, 80));
    // The centre of (41, 41, 80, 120) is ((41 + 80) / 2, (41 + 120) / 2) = (60, 80) in integer
    // division.
    EXPECT_EQ(model.m_penWhileDrawing, fw::CPen(fw::PS_DOT, 3, 0x0000FF));
    EXPECT_EQ(dc.GetCurrentPen(), before);
    EXPECT_EQ(dc.GetBkColor(), 0x123456u);
}

// Each of the other three cases changes a single input from MarkedOnScreen (printing, mode 1 or
// error mark 0), and each one alone gives white.
INSTANTIATE_TEST_SUITE_P(Cases, FrameMarkedFill,
                         ::testing::Values(FillCase{"MarkedOnScreen", 1, false, 0, 0xFF00FF},
                                           FillCase{"MarkedPrinted", 1, true, 0, 0xFFFFFF},
                                           FillCase{"MarkedOnImpedanceMap", 1, false, 1, 0xFFFFFF},
                                           FillCase{"Unmarked", 0, false, 0, 0xFFFFFF}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(FrameLabels, NameAtTheLastRowLeftAndLabelAtTheLastRowRight) {
    fw::CRecordingDC dc;
    CEleFrameTestModel model;
    model.m_rectSymbol = fw::CRect(41, 41, 80, 80);
    model.m_strName = "M3";
    model.m_listRefV1.DoAddNew();
    // Returns the placement's laid-out area, which the last check compares with the list's
    // GetRect(0).
    fw::CRect result = model.DoLayoutRefV1List(&dc, CEleDocSettings());
    const CObjRefV1* ref = model.m_listRefV1.GetAtIndex(0);
    // Layout 8 and 4: both texts at T + ((H + 1) / 40) * 40 - 26 = 41 + 40 - 26 = 55, the
    // name ending one unit left of the symbol, the label starting one unit right of it.
    EXPECT_EQ(ref->m_labels.m_rectLabel1.top, 55);
    EXPECT_EQ(ref->m_labels.m_rectLabel1.right, 40);
    EXPECT_EQ(ref->m_labels.m_rectLabel2.top, 55);
    EXPECT_EQ(ref->m_labels.m_rectLabel2.left, 81);
    EXPECT_EQ(result, model.m_listRefV1.GetRect(0));
}

TEST(FrameLabels, DrawnRedWhileTheElementIsSelected) {
    fw::CRecordingDC dc;
    CEleFrameTestModel model;
    model.m_listRefV1.DoAddNew();
    // Layout runs first so that the labels exist before they are drawn.
    model.DoLayoutRefV1List(&dc, CEleDocSettings());
    model.m_nSelected = 1;
    model.DoDrawRefV1List(&dc, CEleDocSettings());
    // The label colour is written on every draw: 0x0000FF while selected and 0xFF00FF otherwise.
    EXPECT_EQ(model.m_listRefV1.GetAtIndex(0)->m_labels.m_crLabel1, 0x0000FFu);
    model.m_nSelected = 0;
    model.DoDrawRefV1List(&dc, CEleDocSettings());
    EXPECT_EQ(model.m_listRefV1.GetAtIndex(0)->m_labels.m_crLabel1, 0xFF00FFu);
}

TEST(FrameInit, FirstSetUpTakesTheValuesGivenAndTheClassDefaults) {
    CEleFrameTestModel model;
    CEleInitArgs args;
    args.nNumber = 7;
    args.nVoltage = 400;
    args.nEarthing = 1;
    args.nWireSystem = 2;
    // A first set-up builds the name as "M" plus the number, marks the defaults as set and applies
    // the class default 75.
    model.DoInitNewElement(args);
    EXPECT_EQ(model.m_strName, "M7");
    EXPECT_EQ(model.m_nNumber, 7u);
    EXPECT_EQ(model.m_nDefaultsSet, 1u);
    EXPECT_EQ(model.m_nVoltage, 400);
    EXPECT_EQ(model.m_nEarthing, 1u);
    EXPECT_EQ(model.m_nWireSystem, 2u);
    EXPECT_EQ(model.m_nClassDefault, 75);
}

TEST(FrameInit, ASecondSetUpChangesOnlyNameAndNumber) {
    CEleFrameTestModel model;
    CEleInitArgs args;
    args.nNumber = 1;
    args.nVoltage = 400;
    args.nEarthing = 3;
    args.nWireSystem = 2;
    model.DoInitNewElement(args);
    model.m_nClassDefault = 11; // the user's value
    args.nNumber = 12;
    args.nVoltage = 6600;
    args.nEarthing = 5;
    args.nWireSystem = 1;
    // m_nDefaultsSet is already 1, so only the name and number follow the new arguments; the
    // voltage, the circuit values and the user's class default stay.
    model.DoInitNewElement(args);
    EXPECT_EQ(model.m_strName, "M12");
    EXPECT_EQ(model.m_nNumber, 12u);
    EXPECT_EQ(model.m_nVoltage, 400);
    EXPECT_EQ(model.m_nEarthing, 3u);
    EXPECT_EQ(model.m_nWireSystem, 2u);
    EXPECT_EQ(model.m_nClassDefault, 11);
}

TEST(FrameInit, MissingEarthingComesFromTheListDatabaseAndWireSystemFromTheEarthing) {
    // The list database is swapped into the global model databases only around DoInitNewElement,
    // then the previous set is restored and the database is freed, so no other test sees it.
    fw::CDatabase* list = DLLGetMDBQuenlor();
    ASSERT_NE(list, nullptr);
    const CModelDatabases previous = GetModelDatabases();
    CModelDatabases dbs = previous;
    dbs.pList = list;
    SetModelDatabases(dbs);
    CEleFrameTestModel model;
    CEleInitArgs args;
    args.nNumber = 2;
    // No earthing or wire system is given, so both are taken from the list database.
    model.DoInitNewElement(args);
    SetModelDatabases(previous);
    DLLDelMDBQuenlor(list);
    // The reference list database's default earthing row is TT (code 4),
    // whose default wire system is three phases (1).
    EXPECT_EQ(model.m_nEarthing, 4u);
    EXPECT_EQ(model.m_nWireSystem, 1u);

    // A given TN-S without a wire system: three phases, N and PE (3).
    CEleFrameTestModel tns;
    args.nEarthing = 1;
    // The same arguments with the earthing set to 1; the wire system is then derived from that
    // earthing.
    tns.DoInitNewElement(args);
    EXPECT_EQ(tns.m_nWireSystem, 3u);
}

// The edit flow: the seam edits a copy, the document's undo snapshot is taken
// before the copy comes back, and the old area, the symbol and the new label
// area are invalidated.
class FrameEdit : public ::testing::Test {
protected:
    // Clears the seam after each test, because the lambdas capture test locals by reference and
    // must not run once those locals are gone.
    void TearDown() override { DialogSeam<CEleFrameTestModel>::run = nullptr; }
};

TEST_F(FrameEdit, OkTakesTheCopyBackAfterTheUndoSnapshot) {
    fw::CRecordingDC dc;
    CEleFrameTestModel model;
    model.m_rectSymbol = fw::CRect(41, 41, 80, 80);
    model.m_strName = "M1";
    model.m_listRefV1.DoAddNew();
    model.DoLayoutRefV1List(&dc, CEleDocSettings());
    const fw::CRect oldArea = model.m_listRefV1.GetRect(0);

    const CEleEditContext* seen = nullptr;
    DialogSeam<CEleFrameTestModel>::run = [&](CEleFrameTestModel& copy) {
        // Records the context the dialog sees, to prove DoEditElement makes ctx current while the
        // dialog runs and clears it afterwards.
        seen = CEleEditContext::Current();
        copy.m_strName = "Pump with a long name";
        copy.m_nVoltage = 230;
        return true;
    };
    std::string nameAtUndo;
    std::vector<fw::CRect> invalidated;
    CEleEditContext ctx;
    ctx.settings.nMode = 3;
    ctx.pDC = &dc;
    // Captures the name when the snapshot is taken, which shows whether that happened before the
    // copy was written back.
    ctx.saveUndo = [&] { nameAtUndo = model.m_strName; };
    ctx.invalidate = [&](const fw::CRect& r) { invalidated.push_back(r); };

    EXPECT_EQ(model.DoEditElement(ctx), 1);
    EXPECT_EQ(seen, &ctx);
    EXPECT_EQ(CEleEditContext::Current(), nullptr);
    EXPECT_EQ(nameAtUndo, "M1"); // the snapshot holds the state before the edit
    EXPECT_EQ(model.m_strName, "Pump with a long name");
    EXPECT_EQ(model.m_nVoltage, 230);
    // The invalidated areas come in a fixed order: the old label area, the symbol, then the label
    // area after a new layout; the longer name changes that last area.
    ASSERT_EQ(invalidated.size(), 3u);
    EXPECT_EQ(invalidated[0], oldArea);
    EXPECT_EQ(invalidated[1], model.m_rectSymbol);
    EXPECT_EQ(invalidated[2], model.m_listRefV1.GetRect(0)); // laid out again
    EXPECT_NE(invalidated[2], oldArea);
}

TEST_F(FrameEdit, CancelAndAMissingDialogChangeNothing) {
    CEleFrameTestModel model;
    model.m_strName = "M1";
    bool undo = false;
    CEleEditContext ctx;
    ctx.saveUndo = [&] { undo = true; };
    // With no dialog installed, DoEditElement returns kEditCancelled without touching the model.
    EXPECT_EQ(model.DoEditElement(ctx), kEditCancelled);

    DialogSeam<CEleFrameTestModel>::run = [](CEleFrameTestModel& copy) {
        copy.m_strName = "changed";
        return false;
    };
    EXPECT_EQ(model.DoEditElement(ctx), kEditCancelled);
    EXPECT_EQ(model.m_strName, "M1");
    // Neither cancelled path takes an undo snapshot, and the copy's change from the declined
    // dialog is dropped.
    EXPECT_FALSE(undo);
}

} // namespace
