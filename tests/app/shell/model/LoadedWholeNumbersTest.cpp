// The whole numbers an element stores (its codes, flags, poles, circuits and
// breaker database ids) are held on loading to what the program writes
// there: a breaker of 2147483647 poles, a wire of material -1 or of
// 4294967295 circuits, a breaker whose maker id is -1 makes the file
// damaged, named by the element, the field and the value, where it opened
// with "KVC-125H 2147483647Poles" or "35m," on its label. Both ends of each
// set open unchanged.

#include "app/elements/conductors/CEleBusBar.h"
#include "app/elements/conductors/CEleBusDuct.h"
#include "app/elements/conductors/CEleWire.h"
#include "app/elements/protection/CEleContactor.h"
#include "app/elements/protection/CEleHVCB.h"
#include "app/elements/protection/CEleLVCB.h"
#include "app/elements/protection/CEleThermal.h"
#include "app/elements/supply/CEleCapacitor.h"
#include "app/elements/supply/CEleGenerator.h"
#include "app/elements/supply/CEleLoad.h"
#include "app/elements/supply/CEleMotor.h"
#include "app/elements/supply/CEleMotorEff.h"
#include "app/elements/supply/CEleText.h"
#include "app/elements/supply/CEleTrans1.h"
#include "app/elements/supply/CEleTrans3.h"
#include "app/elements/supply/CEleZeroCond.h"
#include "app/protection/CObjAdjust.h"
#include "app/records/ElementKinds.h"
#include "app/shell/model/CObjElement.h"
#include "app/shell/model/CTovarineDocData.h"
#include "tests/app/TestNetwork.h"
#include "tests/app/elements/protection/ProtectionTestSupport.h"

#include "tests/app/shell/model/LoadedProject.h"
#include "tests/common/HexFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <functional>
#include <limits>
#include <string>
#include <vector>

namespace {

using tvtest::LoadMessage;
using tvtest::ModelOf;
// Store is tvtest::StoreProject under a shorter name. Each test saves a project with it and passes
// the bytes it returns to LoadMessage, which gives "" when the bytes open and the damage message
// when they do not.
const auto Store = tvtest::StoreProject;

// Held as int64_t, so c.low - 1 and c.high + 1 cannot overflow. For a set that reaches 2147483647,
// high + 1 is 2147483648, which Outside then drops because it is above kLargestInt.
constexpr int64_t kLargestInt = std::numeric_limits<int32_t>::max();

// A stored whole number: the set the program writes there (from low to
// high, with the lone values beside it that it writes as well), and how a
// file's word reaches it: an unsigned field reads -1 as 4294967295.
struct WholeCase {
    // The element kind that Insert places, alone, in a fresh project for this case.
    int32_t kind;
    // The field's name exactly as the damage message quotes it. The tests build the expected text
    // from this string, so it must match the loader's wording character for character.
    std::string label;
    // Inclusive lower end of the set. Along with high it fills the "outside low to high" part of
    // the message.
    int64_t low;
    // Inclusive upper end of the set. When it equals kLargestInt, the bare-element test expects
    // the largest int to open.
    int64_t high;
    // Chooses how AsRead turns the 32-bit word back into a value, and so which number the message
    // shows. Unsigned: -1 shows as 4.29497e+09. Signed: it shows as -1.
    bool isUnsigned;
    // Writes the word into the element's model, casting it to the field's own width. Some setters
    // also create the first list entry they need, or write a partner field.
    std::function<void(CObjElement*, int64_t)> set;
    // Values outside low..high that the loader also accepts, such as 0 for breaker poles. Outside
    // never offers them as damage, and the round-trip test saves and reopens each one.
    std::vector<int64_t> alsoTaken = {};
};

// The value as the message writes it (six significant digits).
std::string Shown(double value) {
    // Thirty-two characters hold any %.6g rendering of a double, and snprintf never writes past
    // sizeof text.
    char text[32];
    // With %.6g, 4294967295 becomes "4.29497e+09", 2147483647 becomes "2.14748e+09", and 5 stays
    // "5". This matches the numbers the sample tests spell out.
    std::snprintf(text, sizeof text, "%.6g", value);
    return text;
}

// What the field holds once the file's word (as a 32-bit word) is read.
double AsRead(const WholeCase& c, int64_t word) {
    // Keeps only the low 32 bits, as the file stores them. The word -1 becomes 0xFFFFFFFF, which
    // reads as 4294967295.0 for an unsigned field and as -1.0 for a signed one.
    const auto bits = static_cast<uint32_t>(word);
    return c.isUnsigned ? static_cast<double>(bits)
                        : static_cast<double>(static_cast<int32_t>(bits));
}

// -1, the largest int and one past each end, those the set does not hold.
std::vector<int64_t> Outside(const WholeCase& c) {
    // Candidates are -1, the largest int, low - 1 and high + 1, kept in that order without
    // repeats.
    std::vector<int64_t> values;
    for (int64_t v : {int64_t{-1}, kLargestInt, c.low - 1, c.high + 1}) {
        // The test is done on the value as read, not on the word. This is why -1 is never inside
        // an unsigned set starting at 0: it reads as 4294967295.
        const double read = AsRead(c, v);
        // For Poles 1..4 with 0 beside it: -1 reads 4294967295 and is kept, 2147483647 is kept, 0
        // is in alsoTaken and dropped, and 5 is kept. The result is {-1, 2147483647, 5}.
        const bool taken =
            (read >= static_cast<double>(c.low) && read <= static_cast<double>(c.high)) ||
            std::find(c.alsoTaken.begin(), c.alsoTaken.end(), static_cast<int64_t>(read)) !=
                c.alsoTaken.end();
        // Words above the largest int are left out, and so are repeats. For an id set of
        // 0..2147483647, only -1 is left.
        if (!taken && v <= kLargestInt &&
            std::find(values.begin(), values.end(), v) == values.end())
            values.push_back(v);
    }
    // The first test asserts this list is never empty, so every set must leave at least one of the
    // four candidates out.
    return values;
}

template <class T> std::function<void(CObjElement*, int64_t)> Field(T& (*of)(CObjElement*)) {
    return [of](CObjElement* e, int64_t v) { of(e) = static_cast<T>(v); };
}

// Each element kind's first characteristic.
template <class Model> CObjAdjust& Adjust(CObjElement* e) {
    return *ModelOf<Model>(e).GetAdjust();
}

// Sixteen kinds, each given the frame cases by AddFrameCases. The text box is not among them;
// Cases adds its own head and font words.
constexpr int32_t kAllKinds[] = {kKindSource,    kKindHVCB,      kKindTrans3,   kKindTrans1,
                                 kKindGenerator, kKindMotorEff,  kKindZeroCond, kKindBusBar,
                                 kKindWire,      kKindContactor, kKindMotor,    kKindLoad,
                                 kKindCapacitor, kKindBusDuct,   kKindLVCB,     kKindThermal};

// Conductors keep their wire system in m_basic rather than in the frame. AddFrameCases skips the
// frame's word for them, and the conductor lambda in Cases adds the m_basic one.
bool IsConductor(int32_t kind) {
    return kind == kKindWire || kind == kKindBusBar || kind == kKindBusDuct;
}

// The head of any kind, the text box's too.
CEleHead& Head(CObjElement* e) {
    // A text element has a text box, and its head is reached through it. Every other kind's head
    // is its element. Insert names the element through this, so the message names "X9" for every
    // kind.
    if (CEleText* text = e->GetTextBox())
        return *text;
    return *e->GetElement();
}

// The kinds that carry a single-phase flag; the others store none.
bool StoresSinglePhase(int32_t kind) {
    // Nine kinds. A kind not in this list gets no Single-phase case from AddFrameCases.
    for (int32_t k : {kKindLVCB, kKindThermal, kKindZeroCond, kKindBusBar, kKindWire,
                      kKindContactor, kKindMotor, kKindLoad, kKindBusDuct})
        if (k == kind)
            return true;
    // Every other kind, the text box among them, gets no single-phase case.
    return false;
}

// The words every kind stores with its frame.
void AddFrameCases(std::vector<WholeCase>& cases) {
    // Each kind gets earthing, error mark, selected, defaults set, and its first label's selected
    // and frame style. The single-phase and wire system words are added only where the two checks
    // below allow.
    for (int32_t kind : kAllKinds) {
        // Reached through ModelOf<CEleFrame>, so one setter serves every kind's frame.
        auto frame = [](CObjElement* e) -> CEleFrame& { return ModelOf<CEleFrame>(e); };
        // A wire or bus bar also opens with earthing 0. The sample test below shows a wire holding
        // 0 opening.
        const bool early = kind == kKindWire || kind == kKindBusBar;
        // Unsigned, so the -1 candidate shows as 4.29497e+09, and 0 (low - 1) is also damage
        // except for wires and bus bars.
        cases.push_back({kind, "Earthing system", 1, 5, true,
                         [frame](CObjElement* e, int64_t v) {
                             frame(e).m_nEarthing = static_cast<uint32_t>(v);
                         },
                         early ? std::vector<int64_t>{0} : std::vector<int64_t>{}});
        cases.push_back({kind, "Error mark", 0, 1, true, [frame](CObjElement* e, int64_t v) {
                             frame(e).m_nErrorMark = static_cast<uint32_t>(v);
                         }});
        if (StoresSinglePhase(kind))
            cases.push_back({kind, "Single-phase", 0, 1, true, [frame](CObjElement* e, int64_t v) {
                                 frame(e).m_nSinglePhase = static_cast<uint32_t>(v);
                             }});
        cases.push_back({kind, "Selected", 0, 1, true, [frame](CObjElement* e, int64_t v) {
                             frame(e).m_nSelected = static_cast<uint32_t>(v);
                         }});
        cases.push_back({kind, "Defaults set", 0, 1, true, [frame](CObjElement* e, int64_t v) {
                             frame(e).m_nDefaultsSet = static_cast<uint32_t>(v);
                         }});
        // Signed, so here -1 shows as -1 in the message. The setter writes to the first label
        // reference of the frame's list.
        cases.push_back({kind, "Label selected", 0, 1, false, [frame](CObjElement* e, int64_t v) {
                             frame(e).m_listRefV1.GetAtIndex(0)->m_nSelected =
                                 static_cast<int32_t>(v);
                         }});
        // Only style 2 is written, and 0 is accepted beside it. Outside yields -1, 2147483647, 1
        // and 3, so both neighbours of 2 are tested.
        cases.push_back({kind,
                         "Frame style of the label",
                         2,
                         2,
                         false,
                         [frame](CObjElement* e, int64_t v) {
                             frame(e).m_listRefV1.GetAtIndex(0)->m_nTrackerStyle =
                                 static_cast<int32_t>(v);
                         },
                         {0}});
        // Non-conductor kinds hold their wire system (1 to 3) in the frame. For conductors the
        // same label is added from m_basic instead.
        if (!IsConductor(kind))
            cases.push_back({kind, "Wire system", 1, 3, true, [frame](CObjElement* e, int64_t v) {
                                 frame(e).m_nWireSystem = static_cast<uint32_t>(v);
                             }});
    }
}

// Adds the 0..1 calculation-point word of any model that has m_nCalcPoint, for the kind given.
template <class Model> void AddCalcPoint(std::vector<WholeCase>& cases, int32_t kind) {
    cases.push_back({kind, "Calculation point", 0, 1, true, [](CObjElement* e, int64_t v) {
                         ModelOf<Model>(e).m_nCalcPoint = static_cast<uint32_t>(v);
                     }});
}

// A curve's band flag on the graphs.
void AddLineCases(std::vector<WholeCase>& cases, int32_t kind,
                  const std::function<CInfoLine&(CObjElement*)>& line) {
    // Signed, 0..1, so -1, 2147483647 and 2 are the words refused.
    cases.push_back({kind, "Band", 0, 1, false, [line](CObjElement* e, int64_t v) {
                         line(e).m_nBandFlag = static_cast<int32_t>(v);
                     }});
}

// A device's selection from the breaker database, of the kind given.
void AddSelectionCases(std::vector<WholeCase>& cases, int32_t kind, int64_t deviceKind, bool relay,
                       const std::function<CInfoBase&(CObjElement*)>& info) {
    // Pairs each message label with a pointer to its CInfoBase member, so one loop adds the five
    // database ids.
    struct Id {
        const char* label;
        int32_t CInfoBase::*field;
    };
    // Every id runs from 0 to the largest int and is signed, so -1 is the only word Outside yields
    // for them.
    for (const Id& id :
         {Id{"Maker id", &CInfoBase::m_lManufactureID}, Id{"Series id", &CInfoBase::m_lGroupID},
          Id{"Type id", &CInfoBase::m_lTypeID}, Id{"Operating kind id", &CInfoBase::m_lOpeKindID},
          Id{"Rating id", &CInfoBase::m_lBreakRatedID}})
        cases.push_back({kind, id.label, 0, kLargestInt, false,
                         [info, field = id.field](CObjElement* e, int64_t v) {
                             // The caller's accessor chooses which CInfoBase is written: a
                             // characteristic's or the contactor's own.
                             info(e).*field = static_cast<int32_t>(v);
                         }});
    // Captures cases by reference, so it must only be used before this function returns. Each case
    // copies info and the field accessor into its own setter.
    auto word = [&](const char* label, int64_t low, int64_t high, int32_t& (*of)(CInfoBase&),
                    std::vector<int64_t> alsoTaken = {}) {
        cases.push_back(
            {kind, label, low, high, false,
             [info, of](CObjElement* e, int64_t v) { of(info(e)) = static_cast<int32_t>(v); },
             alsoTaken});
    };
    // The caller fixes the device kind to a single value: HVCB 1, LVCB 2, Thermal 3, contactor 4.
    // Any other value, 0 included, is damage.
    word("Device kind", deviceKind, deviceKind,
         [](CInfoBase& i) -> int32_t& { return i.m_nKindFlag; });
    // Pinned to 1 when relay is true and to 0 otherwise. Only the HVCB call passes true.
    word("Current transformer in use", relay ? 1 : 0, relay ? 1 : 0,
         [](CInfoBase& i) -> int32_t& { return i.m_bUseCT; });
    word("Divisor in use", 0, 0, [](CInfoBase& i) -> int32_t& { return i.m_bUseDivisor; });
    word("Divisor", 0, 0, [](CInfoBase& i) -> int32_t& { return i.m_nDivisor; });
    word("Open time setup", 0, 0,
         [](CInfoBase& i) -> int32_t& { return adjust_fields::OpenTimeFlag(i); });
    word("Breaking time", 0, 1,
         [](CInfoBase& i) -> int32_t& { return adjust_fields::BreakTimeFlag(i); });
    word("Breaking time of the relay", 0, 1,
         [](CInfoBase& i) -> int32_t& { return adjust_fields::BreakTimeFlag2(i); });
    // Cycles run from 2 to 6, with 0 accepted beside them. Outside yields -1, 2147483647, 1 and 7.
    word("Breaking time(Cycles)", 2, 6,
         [](CInfoBase& i) -> int32_t& { return adjust_fields::BreakCycles(i); }, {0});
    // Only callers passing relay false get the two CT current cases, each pinned at 0.
    if (!relay) {
        word("CT primary current(A)", 0, 0,
             [](CInfoBase& i) -> int32_t& { return i.m_nCT1Current; });
        word("CT secondary current(A)", 0, 0,
             [](CInfoBase& i) -> int32_t& { return i.m_nCT2Current; });
    }
}

// A characteristic of a breaker or relay: its flags, its selection, its
// first trip element's dial and boxes, its line.
template <class Model>
void AddCharacteristicCases(std::vector<WholeCase>& cases, int32_t kind, int64_t deviceKind,
                            bool relay) {
    // Adjust<Model> is the dereferenced GetAdjust() of the model, so every case here writes the
    // same characteristic that the loader checks.
    cases.push_back({kind, "Characteristic set up", 0, 1, true, [](CObjElement* e, int64_t v) {
                         Adjust<Model>(e).m_nInitialised = static_cast<uint32_t>(v);
                     }});
    cases.push_back({kind, "Characteristic selected", 0, 1, true, [](CObjElement* e, int64_t v) {
                         Adjust<Model>(e).m_nSelected = static_cast<uint32_t>(v);
                     }});
    // The characteristic's database selection, with the device kind and relay flag passed on
    // unchanged.
    AddSelectionCases(cases, kind, deviceKind, relay,
                      [](CObjElement* e) -> CInfoBase& { return Adjust<Model>(e).m_infoBase; });
    // Adds a first trip element when the list is empty, so the dial, lock and timer setters always
    // have an element to write.
    auto part = [](CObjElement* e) -> CInfoPart& {
        CInfoPartList& parts = Adjust<Model>(e).m_listInfoPart;
        return parts.IsEmpty() ? *parts.DoAddNewInfoPart() : *parts.GetAt(0);
    };
    // A signed id of 0 to the largest int. Only -1 is refused, and on HVCB and Thermal it is among
    // the ids FoundAgainOnLoad skips when comparing.
    cases.push_back(
        {kind, "Dial character id", 0, kLargestInt, false,
         [part](CObjElement* e, int64_t v) { part(e).m_lDialCharID = static_cast<int32_t>(v); }});
    cases.push_back({kind, "Lock", 0, 1, false, [part](CObjElement* e, int64_t v) {
                         adjust_fields::LockFlag(part(e)) = static_cast<int32_t>(v);
                     }});
    cases.push_back({kind, "Timer", 0, 1, false, [part](CObjElement* e, int64_t v) {
                         adjust_fields::TimerFlag(part(e)) = static_cast<int32_t>(v);
                     }});
    // The characteristic's curve band flag, through the same helper the transformers and motor
    // use.
    AddLineCases(cases, kind,
                 [](CObjElement* e) -> CInfoLine& { return Adjust<Model>(e).m_infoLine; });
}

// The words of a breaker's mark on the graphs.
void AddMarkCases(std::vector<WholeCase>& cases, const std::string& of,
                  CCurrent& (*mark)(CObjElement*)) {
    // One row per word of a mark. Each row holds a pointer to a CCurrent member, so the two marks
    // share this table.
    struct Word {
        std::string label;
        int64_t low, high;
        uint32_t CCurrent::*field;
        std::vector<int64_t> alsoTaken;
    };
    // Seven words. The result runs from 3 to 7 and also takes 0. The upstream ids run from 0 to
    // the largest int, but being unsigned, -1 reads as 4294967295 and is refused.
    const Word words[] = {
        {"Result of the " + of, 3, 7, &CCurrent::m_nSelectedBy, {0}},
        {"Upstream device of the " + of, 0, 2, &CCurrent::m_nUpstreamKind, {}},
        {"Upstream maker id of the " + of, 0, kLargestInt, &CCurrent::m_nUpstreamMakerID, {}},
        {"Upstream series id of the " + of, 0, kLargestInt, &CCurrent::m_nUpstreamGroupID, {}},
        {"Upstream type id of the " + of, 0, kLargestInt, &CCurrent::m_nUpstreamTypeID, {}},
        {"Discrimination established at the " + of, 0, 1, &CCurrent::m_nResult, {}},
        {"Band of the " + of, 0, 1, &CCurrent::m_nBand, {}},
    };
    // Every mark word belongs to the low-voltage breaker, so the kind is fixed here rather than
    // passed in.
    for (const Word& w : words)
        cases.push_back({kKindLVCB, w.label, w.low, w.high, true,
                         [mark, field = w.field](CObjElement* e, int64_t v) {
                             mark(e).*field = static_cast<uint32_t>(v);
                         },
                         w.alsoTaken});
}

// An entry of a graph list, with one label placement (graph 3 when the list
// has none yet).
CGraphNo& Entry(CGraphNoList& list) {
    // Only an empty list gets a new entry. An existing first entry is reused as it stands, so the
    // setters below always have entry 0 to write.
    if (list.IsEmpty())
        list.DoAddNewGraphNo()->DoSetGraphNo(3, 1);
    return *list.GetAt(0);
}

// The graph entries of one of the kind's graph lists.
void AddGraphCases(std::vector<WholeCase>& cases, int32_t kind,
                   CGraphNoList& (*list)(CObjElement*)) {
    // Unsigned, from 1 to the largest int. Outside yields -1 (read as 4294967295) and 0, while
    // 2147483647 itself is inside.
    cases.push_back({kind, "Graph number", 1, kLargestInt, true, [list](CObjElement* e, int64_t v) {
                         Entry(list(e)).m_nGraphNo = static_cast<uint32_t>(v);
                     }});
    // Signed, so the refused words are -1, 2147483647 and 2.
    cases.push_back(
        {kind, "Label selected on a graph", 0, 1, false, [list](CObjElement* e, int64_t v) {
             Entry(list(e)).m_listRefV2.GetAtIndex(0)->m_nSelected = static_cast<int32_t>(v);
         }});
    // Like the frame's label style: only 2 is written, with 0 accepted beside it.
    cases.push_back({kind,
                     "Frame style of a label on a graph",
                     2,
                     2,
                     false,
                     [list](CObjElement* e, int64_t v) {
                         Entry(list(e)).m_listRefV2.GetAtIndex(0)->m_nTrackerStyle =
                             static_cast<int32_t>(v);
                     },
                     {0}});
}

// Builds the full list again on each call. Each test walks it afresh, so every setter starts from
// a newly inserted element.
std::vector<WholeCase> Cases() {
    std::vector<WholeCase> cases;
    // The frame words come first, for all sixteen kinds, before any kind-specific word.
    AddFrameCases(cases);
    // The text box keeps the head's flags and its font's height, which the
    // font chooser gives up to its largest size, 512 points: 683 pixels.
    cases.push_back({kKindText, "Font height", -683, 683, false, [](CObjElement* e, int64_t v) {
                         // Signed, so a negative height up to -683 is inside the set.
                         e->GetTextBox()->m_logFont.lfHeight = static_cast<int32_t>(v);
                     }});
    cases.push_back({kKindText, "Selected", 0, 1, true, [](CObjElement* e, int64_t v) {
                         Head(e).m_nSelected = static_cast<uint32_t>(v);
                     }});
    cases.push_back({kKindText, "Defaults set", 0, 1, true, [](CObjElement* e, int64_t v) {
                         Head(e).m_nDefaultsSet = static_cast<uint32_t>(v);
                     }});
    // Adds an unsigned case from an accessor returning the field's reference. Most kind-specific
    // words below go through it.
    auto u32 = [&](int32_t kind, const char* label, int64_t low, int64_t high,
                   std::function<uint32_t&(CObjElement*)> of, std::vector<int64_t> alsoTaken = {}) {
        cases.push_back({kind, label, low, high, true,
                         [of](CObjElement* e, int64_t v) { of(e) = static_cast<uint32_t>(v); },
                         alsoTaken});
    };
    // The supplies and consumers.
    AddCalcPoint<CEleTrans3>(cases, kKindTrans3);
    // Three-phase transformer: whether its curve is selected, 0 or 1.
    u32(kKindTrans3, "Curve selected", 0, 1,
        [](CObjElement* e) -> uint32_t& { return ModelOf<CEleTrans3>(e).m_nCurveSelected; });
    AddLineCases(cases, kKindTrans3,
                 [](CObjElement* e) -> CInfoLine& { return ModelOf<CEleTrans3>(e).m_infoLine; });
    // The single-phase transformer keeps two parts. m_part1 is labelled as the half-voltage
    // winding, and m_part2 takes the plain labels.
    u32(kKindTrans1, "Calculation point of the half-voltage winding", 0, 1,
        [](CObjElement* e) -> uint32_t& { return ModelOf<CEleTrans1>(e).m_part1.m_nCalcPoint; });
    u32(kKindTrans1, "Calculation point", 0, 1,
        [](CObjElement* e) -> uint32_t& { return ModelOf<CEleTrans1>(e).m_part2.m_nCalcPoint; });
    u32(kKindTrans1, "Curve of the half-voltage winding selected", 0, 1,
        [](CObjElement* e) -> uint32_t& {
            return ModelOf<CEleTrans1>(e).m_part1.m_nCurveSelected;
        });
    u32(kKindTrans1, "Curve selected", 0, 1, [](CObjElement* e) -> uint32_t& {
        return ModelOf<CEleTrans1>(e).m_part2.m_nCurveSelected;
    });
    // Only m_part2's line gets a band case. m_part1 contributes its graph list further down.
    AddLineCases(cases, kKindTrans1, [](CObjElement* e) -> CInfoLine& {
        return ModelOf<CEleTrans1>(e).m_part2.m_infoLine;
    });
    // Three kinds that get only a calculation point here, beyond their frame words.
    AddCalcPoint<CEleGenerator>(cases, kKindGenerator);
    AddCalcPoint<CEleMotorEff>(cases, kKindMotorEff);
    AddCalcPoint<CEleZeroCond>(cases, kKindZeroCond);
    // Motor and load take Leading as 0 or 1.
    u32(kKindMotor, "Leading", 0, 1,
        [](CObjElement* e) -> uint32_t& { return ModelOf<CEleMotor>(e).m_nLeading; });
    u32(kKindMotor, "Curve selected", 0, 1,
        [](CObjElement* e) -> uint32_t& { return ModelOf<CEleMotor>(e).m_nCurveSelected; });
    AddLineCases(cases, kKindMotor,
                 [](CObjElement* e) -> CInfoLine& { return ModelOf<CEleMotor>(e).m_infoLine; });
    u32(kKindLoad, "Leading", 0, 1,
        [](CObjElement* e) -> uint32_t& { return ModelOf<CEleLoad>(e).m_nLeading; });
    // The capacitor takes only Leading 1, so 0 and 2 are among the words refused.
    u32(kKindCapacitor, "Leading", 1, 1,
        [](CObjElement* e) -> uint32_t& { return ModelOf<CEleCapacitor>(e).m_nLeading; });
    u32(kKindCapacitor, "Curve selected", 0, 1,
        [](CObjElement* e) -> uint32_t& { return ModelOf<CEleCapacitor>(e).m_nCurveSelected; });
    AddLineCases(cases, kKindCapacitor,
                 [](CObjElement* e) -> CInfoLine& { return ModelOf<CEleCapacitor>(e).m_infoLine; });

    // The breakers, the relay and the contactor.
    u32(kKindHVCB, "OFF", 0, 1,
        [](CObjElement* e) -> uint32_t& { return ModelOf<CEleHVCB>(e).m_nOff; });
    AddCalcPoint<CEleHVCB>(cases, kKindHVCB);
    // The HVCB is the one caller passing relay true, so its CT-in-use word must be 1 and it gets
    // no CT current cases.
    AddCharacteristicCases<CEleHVCB>(cases, kKindHVCB, 1, true);
    // Shared accessor for the low-voltage breaker cases that follow.
    auto lvcb = [](CObjElement* e) -> CEleLVCB& { return ModelOf<CEleLVCB>(e); };
    u32(kKindLVCB, "Orientation", 0, 2,
        [lvcb](CObjElement* e) -> uint32_t& { return lvcb(e).m_nRotation; });
    // Poles run from 1 to 4, with 0 accepted beside them. The sample test checks 0, 1 and 4 open,
    // and 5, -1 and the largest int do not.
    u32(kKindLVCB, "Poles", 1, 4, [lvcb](CObjElement* e) -> uint32_t& { return lvcb(e).m_nPoles; },
        {0});
    AddCalcPoint<CEleLVCB>(cases, kKindLVCB);
    u32(kKindLVCB, "Feed", 0, 2,
        [lvcb](CObjElement* e) -> uint32_t& { return lvcb(e).m_nUseCode; });
    u32(kKindLVCB, "OFF", 0, 1, [lvcb](CObjElement* e) -> uint32_t& { return lvcb(e).m_nOff; });
    u32(kKindLVCB, "Selection criterion", 0, 2,
        [lvcb](CObjElement* e) -> uint32_t& { return lvcb(e).m_nCriterion; });
    u32(kKindLVCB, "Electric shock checked", 0, 1,
        [lvcb](CObjElement* e) -> uint32_t& { return lvcb(e).m_nShockCheck; });
    // The two curve voltages run up to 1000000, so 1000001 and -1 (read as 4294967295) are
    // refused.
    u32(kKindLVCB, "Voltage of the current-limiting curve(V)", 0, 1000000,
        [lvcb](CObjElement* e) -> uint32_t& { return lvcb(e).m_nLimitVoltage; });
    u32(kKindLVCB, "Voltage of the let-through energy curve(V)", 0, 1000000,
        [lvcb](CObjElement* e) -> uint32_t& { return lvcb(e).m_nI2tVoltage; });
    u32(kKindLVCB, "Second characteristic drawn", 0, 1,
        [lvcb](CObjElement* e) -> uint32_t& { return lvcb(e).m_nSecondAdjust; });
    // Device kind 2 with relay false, so CT in use must be 0 and both CT currents are checked at
    // 0.
    AddCharacteristicCases<CEleLVCB>(cases, kKindLVCB, 2, false);
    // Adds the first candidate when the list is empty, so the id setters always have one to write.
    auto candidate = [](CObjElement* e) -> CCandidate& {
        CCandidateList& list = ModelOf<CEleLVCB>(e).m_listCandidate;
        return list.IsEmpty() ? *list.DoAddNewCandidate() : *list.GetAt(0);
    };
    struct CandidateId {
        const char* label;
        int32_t CCandidate::*field;
    };
    // Three signed ids of 0 to the largest int. Only -1 is refused for each.
    for (const CandidateId& id :
         {CandidateId{"Maker id of a candidate", &CCandidate::m_lManufactureID},
          CandidateId{"Series id of a candidate", &CCandidate::m_lGroupID},
          CandidateId{"Type id of a candidate", &CCandidate::m_lTypeID}})
        cases.push_back({kKindLVCB, id.label, 0, kLargestInt, false,
                         [candidate, field = id.field](CObjElement* e, int64_t v) {
                             candidate(e).*field = static_cast<int32_t>(v);
                         }});
    // Both marks are CCurrent members of the LVCB. The label's suffix tells their messages apart.
    AddMarkCases(cases, "breaking capacity mark",
                 [](CObjElement* e) -> CCurrent& { return ModelOf<CEleLVCB>(e).m_currentOwn; });
    AddMarkCases(cases, "selectivity mark",
                 [](CObjElement* e) -> CCurrent& { return ModelOf<CEleLVCB>(e).m_currentSelect; });
    // A thermal relay takes 3 poles only.
    u32(kKindThermal, "Poles", 3, 3,
        [](CObjElement* e) -> uint32_t& { return ModelOf<CEleThermal>(e).m_nPoles; });
    u32(kKindThermal, "Type1", 0, 1,
        [](CObjElement* e) -> uint32_t& { return ModelOf<CEleThermal>(e).m_nCoordination; });
    AddCalcPoint<CEleThermal>(cases, kKindThermal);
    // Device kind 3 with relay false here. FoundAgainOnLoad still treats Thermal's ids as read
    // again from the database.
    AddCharacteristicCases<CEleThermal>(cases, kKindThermal, 3, false);
    u32(kKindContactor, "Poles", 3, 3,
        [](CObjElement* e) -> uint32_t& { return ModelOf<CEleContactor>(e).m_nPoles; });
    AddCalcPoint<CEleContactor>(cases, kKindContactor);
    // The contactor has a selection but no characteristic, so it gets no dial, lock, timer or band
    // cases.
    AddSelectionCases(cases, kKindContactor, 4, false, [](CObjElement* e) -> CInfoBase& {
        return ModelOf<CEleContactor>(e).m_infoBase;
    });

    // The conductors.
    auto conductor = [&]<class Model>(int32_t kind, Model*) {
        u32(kind, "Horizontal", 0, 1,
            [](CObjElement* e) -> uint32_t& { return ModelOf<Model>(e).m_nHorizontal; });
        u32(kind, "Page shown last", 0, 3,
            [](CObjElement* e) -> uint32_t& { return ModelOf<Model>(e).m_nActivePage; });
        AddCalcPoint<Model>(cases, kind);
        u32(kind, "Wire system", 1, 3,
            [](CObjElement* e) -> uint32_t& { return ModelOf<Model>(e).m_basic.m_nWireSystem; });
        u32(kind, "Material", 1, 2,
            [](CObjElement* e) -> uint32_t& { return ModelOf<Model>(e).m_basic.m_nMaterial; });
    };
    // Each call instantiates the lambda for its model. The pointer is never dereferenced.
    conductor(kKindBusBar, static_cast<CEleBusBar*>(nullptr));
    conductor(kKindBusDuct, static_cast<CEleBusDuct*>(nullptr));
    conductor(kKindWire, static_cast<CEleWire*>(nullptr));
    // Words that only the bus bar stores.
    u32(kKindBusBar, "Surface", 1, 2,
        [](CObjElement* e) -> uint32_t& { return ModelOf<CEleBusBar>(e).m_basic.m_nSurface; });
    u32(kKindBusBar, "Position of the bars", 1, 2,
        [](CObjElement* e) -> uint32_t& { return ModelOf<CEleBusBar>(e).m_basic.m_nInstallation; });
    u32(kKindBusBar, "Group in use", 0, 1,
        [](CObjElement* e) -> uint32_t& { return ModelOf<CEleBusBar>(e).m_phaseN.m_nLookedUp; });
    // Words that only the bus duct stores.
    u32(kKindBusDuct, "Insulation", 1, 2,
        [](CObjElement* e) -> uint32_t& { return ModelOf<CEleBusDuct>(e).m_basic.m_nInsulation; });
    u32(kKindBusDuct, "Group in use", 0, 1,
        [](CObjElement* e) -> uint32_t& { return ModelOf<CEleBusDuct>(e).m_phasePE.m_nLookedUp; });
    // Shared accessor for the wire cases that follow.
    auto wire = [](CObjElement* e) -> CEleWire& { return ModelOf<CEleWire>(e); };
    u32(kKindWire, "Insulation", 1, 2,
        [wire](CObjElement* e) -> uint32_t& { return wire(e).m_basic.m_nInsulation; });
    // The core kind and the method go in pairs, as the basic page writes
    // them (E for a multi-core cable, F or G for single-core ones): each is
    // written with a partner of its own.
    cases.push_back(
        {kKindWire, "Single-core or multi-core", 1, 2, true, [wire](CObjElement* e, int64_t v) {
             CEleWireBasic& b = wire(e).m_basic;
             b.m_nCoreKind = static_cast<uint32_t>(v);
             b.m_nMethod = v == 1 ? 6 : 5;
         }});
    cases.push_back(
        {kKindWire, "Installation method", 5, 7, true, [wire](CObjElement* e, int64_t v) {
             CEleWireBasic& b = wire(e).m_basic;
             b.m_nMethod = static_cast<uint32_t>(v);
             b.m_nCoreKind = v == 6 || v == 7 ? 1 : 2;
         }});
    // From 1 to 9 circuits. The sample test shows -1 reported as 4.29497e+09.
    u32(kKindWire, "Number of circuit in group", 1, 9,
        [wire](CObjElement* e) -> uint32_t& { return wire(e).m_basic.m_nCircuits; });
    u32(kKindWire, "Group in use", 0, 1,
        [wire](CObjElement* e) -> uint32_t& { return wire(e).m_phaseN.m_nDefaultsSet; });
    // Failing group runs from 0 to 3, so 4 is the lowest word refused.
    u32(kKindWire, "Failing group", 0, 3,
        [wire](CObjElement* e) -> uint32_t& { return wire(e).m_nFailingGroup; });
    u32(kKindWire, "Protection check done", 0, 1,
        [wire](CObjElement* e) -> uint32_t& { return wire(e).m_nCheckDone; });
    u32(kKindWire, "Check by let-through energy", 0, 1,
        [wire](CObjElement* e) -> uint32_t& { return wire(e).m_nCheckMode; });
    u32(kKindWire, "Check at the wire's end", 0, 1,
        [wire](CObjElement* e) -> uint32_t& { return wire(e).m_nEnergySource; });

    // The graphs: a curve's, a winding's, a calculation point's, a
    // characteristic's, a mark's and a let-through curve's.
    AddGraphCases(cases, kKindMotor, [](CObjElement* e) -> CGraphNoList& {
        return ModelOf<CEleMotor>(e).m_listGraphNo;
    });
    AddGraphCases(cases, kKindTrans1, [](CObjElement* e) -> CGraphNoList& {
        return ModelOf<CEleTrans1>(e).m_part1.m_listGraphNo;
    });
    AddGraphCases(cases, kKindWire, [](CObjElement* e) -> CGraphNoList& {
        return ModelOf<CEleWire>(e).m_calcPoint.m_listGraphNo;
    });
    // The HVCB's graph list hangs on its characteristic, reached through Adjust.
    AddGraphCases(cases, kKindHVCB, [](CObjElement* e) -> CGraphNoList& {
        return Adjust<CEleHVCB>(e).m_listGraphNo;
    });
    // The LVCB contributes two lists: its selectivity mark's and its let-through curve's.
    AddGraphCases(cases, kKindLVCB, [](CObjElement* e) -> CGraphNoList& {
        return ModelOf<CEleLVCB>(e).m_currentSelect.m_listGraphNo;
    });
    AddGraphCases(cases, kKindLVCB, [](CObjElement* e) -> CGraphNoList& {
        return ModelOf<CEleLVCB>(e).m_listGraphNoI2t;
    });
    return cases;
}

// Every TEST_F below runs with protecttest::WithAllDatabases as its base.
class LoadedWholeNumbers : public protecttest::WithAllDatabases {
protected:
    // The element as the skeleton view inserts it, alone in a project.
    static CObjElement* Insert(CTovarineDocData& doc, int32_t kind) {
        // Placed at 2, 2 and then initialised as a new element. Only after DoInitNewElement must
        // the element open without a message.
        CObjElement* e = tvtest::Place(doc, kind, 2, 2);
        e->DoInitNewElement(doc);
        // Named through Head so that text boxes are named too. Every expected message then reads
        // "the element X9".
        Head(e).SetName("X9");
        return e;
    }
};

// For every case and every word Outside yields, a fresh project holding one inserted element must
// first open, then fail with the exact message once that word is set.
TEST_F(LoadedWholeNumbers, AWordOutsideWhatTheProgramWritesIsRefusedNamingTheElementAndField) {
    // Counts each refused word. The check at the end demands more than 500 across all cases.
    int refused = 0;
    for (const WholeCase& c : Cases()) {
        const std::vector<int64_t> outside = Outside(c);
        // A case whose set covers every candidate would test nothing, so it fails here.
        ASSERT_FALSE(outside.empty()) << c.label;
        for (int64_t word : outside) {
            SCOPED_TRACE(c.label + " = " + std::to_string(word) + ", kind " +
                         std::to_string(c.kind));
            CTovarineDocData doc;
            CObjElement* e = Insert(doc, c.kind);
            // Shows that the element as inserted opens. The message checked next then comes from
            // the one word set.
            ASSERT_EQ(LoadMessage(Store(doc)), "") << "the element as inserted";
            c.set(e, word);
            // Built from Shown. For a breaker id set to -1 this gives "= -1, outside 0 to
            // 2.14748e+09."
            EXPECT_EQ(LoadMessage(Store(doc)), "The file is damaged: the element X9 holds \"" +
                                                   c.label + "\" = " + Shown(AsRead(c, word)) +
                                                   ", outside " +
                                                   Shown(static_cast<double>(c.low)) + " to " +
                                                   Shown(static_cast<double>(c.high)) + ".");
            ++refused;
        }
    }
    // A floor on the total, so a case list that shrinks below it makes the test fail.
    EXPECT_GT(refused, 500);
}

// A relay's product and its dials, and a contactor's device type, are read
// again from the breaker database as the project is read, which may put the
// database's own ids in place of those the file holds: those open, and are
// not compared. A contactor has no operating kind or rating to read.
bool FoundAgainOnLoad(const WholeCase& c) {
    // HVCB and Thermal count as relays here. Every label of theirs ending in " id" qualifies: the
    // five selection ids and "Dial character id".
    const bool relay = c.kind == kKindHVCB || c.kind == kKindThermal;
    // For the contactor only the maker, series and type ids qualify. Its "Operating kind id" and
    // "Rating id" are still compared.
    if (c.kind == kKindContactor)
        return c.label == "Maker id" || c.label == "Series id" || c.label == "Type id";
    // The size check keeps compare from reaching before the start of a short label. "Upstream
    // maker id of the ..." does not end in " id", and is LVCB anyway.
    return relay && c.label.size() > 3 && c.label.compare(c.label.size() - 3, 3, " id") == 0;
}

// Both ends of each set, and the lone values beside it: saved, the element
// opens, and holds the word as it was written.
TEST_F(LoadedWholeNumbers, TheEndsOfEachSetOpenUnchanged) {
    // Low and high are saved even when equal, so a single-value set such as Device kind is opened
    // twice.
    for (const WholeCase& c : Cases()) {
        std::vector<int64_t> taken{c.low, c.high};
        taken.insert(taken.end(), c.alsoTaken.begin(), c.alsoTaken.end());
        for (int64_t word : taken) {
            SCOPED_TRACE(c.label + " = " + std::to_string(word) + ", kind " +
                         std::to_string(c.kind));
            CTovarineDocData doc;
            CObjElement* e = Insert(doc, c.kind);
            c.set(e, word);
            CTovarineDocData loaded;
            // Loads into loaded, which the rest of the loop inspects. Every kept word must open
            // without a message.
            ASSERT_EQ(LoadMessage(loaded, Store(doc)), "");
            // These ids may be replaced on loading, so writing the word again could change the
            // bytes.
            if (FoundAgainOnLoad(c))
                continue;
            // The word written again over the loaded one changes nothing.
            const std::vector<uint8_t> opened = Store(loaded);
            // Found by name in the loaded project, since e belongs to doc and not to loaded.
            CObjElement* x9 = tvtest::ElementNamed(loaded, "X9");
            ASSERT_NE(x9, nullptr);
            // The same setter on the loaded element. If loading had altered the word, this write
            // would change the saved bytes.
            c.set(x9, word);
            EXPECT_EQ(Store(loaded), opened) << "opened unchanged";
        }
    }
}

// An element never filled holds its class's zeros in every word, which
// open; a word outside the set does not.
TEST_F(LoadedWholeNumbers, ABareElementOpensWithItsZerosButNotWithAWordOutside) {
    // Uses Place without DoInitNewElement, so each word holds whatever the classes set on
    // construction.
    for (const WholeCase& c : Cases()) {
        SCOPED_TRACE(c.label + ", kind " + std::to_string(c.kind));
        CTovarineDocData doc;
        CObjElement* e = tvtest::Place(doc, c.kind, 2, 2);
        Head(e).SetName("X9");
        // Defaults set must not be 1 on a bare element, or it would not be bare.
        ASSERT_NE(Head(e).m_nDefaultsSet, 1u);
        if (c.label == "Defaults set")
            continue; // the word that says it is bare
        // The bare element has to open before the largest int is written into one of its words.
        ASSERT_EQ(LoadMessage(Store(doc)), "") << "the bare element";
        // The largest int is inside every set reaching 2147483647, such as the ids and graph
        // numbers, so those must still open.
        c.set(e, kLargestInt);
        const std::string message = LoadMessage(Store(doc));
        // Only the start of the message is checked. The value shown differs between signed and
        // unsigned words, but the element and label do not.
        if (c.high == kLargestInt)
            EXPECT_EQ(message, "");
        else
            EXPECT_EQ(message.rfind("The file is damaged: the element X9 holds \"" + c.label, 0),
                      0u)
                << message;
    }
}

// ---- What earlier builds wrote ----

// Every element record the fixtures hold, of every kind and file version
// (written from the record layouts, as each version's files hold them),
// read as an element of a project of its version: each opens.
TEST(LoadedWholeNumbersOfEarlierFiles, EveryElementRecordOfTheFixturesOpens) {
    // One fixture file, the kind it holds, and the file version it is read as.
    struct Record {
        std::string file;
        int32_t kind;
        double version;
    };
    // Conductor and supply records, listed by hand because their names and versions are irregular.
    std::vector<Record> records = {
        {"app/elements/conductors/fixtures/CEleBusBar_110.hex", kKindBusBar, 1.1},
        {"app/elements/conductors/fixtures/CEleBusBar_120.hex", kKindBusBar, 1.2},
        {"app/elements/conductors/fixtures/CEleBusDuct_115.hex", kKindBusDuct, 1.15},
        {"app/elements/conductors/fixtures/CEleBusDuct_120.hex", kKindBusDuct, 1.2},
        {"app/elements/conductors/fixtures/CEleWire_102.hex", kKindWire, 1.02},
        {"app/elements/conductors/fixtures/CEleWire_120.hex", kKindWire, 1.2},
        {"app/elements/supply/fixtures/CEleTrans1_v102.hex", kKindTrans1, 1.02},
        {"app/elements/supply/fixtures/CEleTrans1_v120.hex", kKindTrans1, 1.2},
        {"app/elements/supply/fixtures/capacitor_v100.hex", kKindCapacitor, 1.0},
        {"app/elements/supply/fixtures/capacitor_v120.hex", kKindCapacitor, 1.2},
        {"app/elements/supply/fixtures/generator_v100.hex", kKindGenerator, 1.0},
        {"app/elements/supply/fixtures/generator_v120.hex", kKindGenerator, 1.2},
        {"app/elements/supply/fixtures/load_v100.hex", kKindLoad, 1.0},
        {"app/elements/supply/fixtures/load_v115.hex", kKindLoad, 1.15},
        {"app/elements/supply/fixtures/load_v120.hex", kKindLoad, 1.2},
        {"app/elements/supply/fixtures/motor_v110.hex", kKindMotor, 1.1},
        {"app/elements/supply/fixtures/motor_v115.hex", kKindMotor, 1.15},
        {"app/elements/supply/fixtures/motor_v120.hex", kKindMotor, 1.2},
        {"app/elements/supply/fixtures/motoreff_v100.hex", kKindMotorEff, 1.0},
        {"app/elements/supply/fixtures/motoreff_v110.hex", kKindMotorEff, 1.1},
        {"app/elements/supply/fixtures/motoreff_v120.hex", kKindMotorEff, 1.2},
    };
    // Tags as the protection and supply fixture files use them, with the version each stands for.
    const std::pair<const char*, double> versions[] = {
        {"v100", 1.0}, {"v102", 1.02}, {"v110", 1.1}, {"v115", 1.15}, {"v120", 1.2}};
    const std::pair<const char*, int32_t> protection[] = {{"CEleContactor", kKindContactor},
                                                          {"CEleHVCB", kKindHVCB},
                                                          {"CEleLVCB", kKindLVCB},
                                                          {"CEleThermal", kKindThermal}};
    // Every protection kind at every listed version except 1.02, giving 16 records.
    for (const auto& [name, kind] : protection)
        for (const auto& [tag, version] : versions)
            if (version != 1.02)
                records.push_back(
                    {"app/elements/protection/fixtures/" + std::string(name) + "_" + tag + ".hex",
                     kind, version});
    // Source, three-phase transformer and zero-conductor element at every version except 1.0,
    // giving 12 records. That brings the list to 49.
    const std::pair<const char*, int32_t> supply[] = {
        {"CEleSource", kKindSource}, {"CEleTrans3", kKindTrans3}, {"CEleZeroCond", kKindZeroCond}};
    for (const auto& [name, kind] : supply)
        for (const auto& [tag, version] : versions)
            if (version != 1.0)
                records.push_back(
                    {"app/elements/supply/fixtures/" + std::string(name) + "_" + tag + ".hex", kind,
                     version});
    for (const Record& r : records) {
        SCOPED_TRACE(r.file);
        // Four bytes ahead of the record: the kind in the low byte and three zero bytes. Serialize
        // reads this before the kind's own record.
        std::vector<uint8_t> bytes = {static_cast<uint8_t>(r.kind), 0, 0, 0};
        const std::vector<uint8_t> record = tvtest::ReadHexFixture(r.file);
        bytes.insert(bytes.end(), record.begin(), record.end());
        fw::CArchive ar = fw::CArchive::ForLoading(bytes);
        // The archive reads as the given version, so each record is parsed with its version's
        // layout.
        ar.SetReadVersion(r.version);
        CObjElement element;
        // Two checks: no throw, and nothing left over. Together they show the layout read matches
        // the record exactly, with no bytes short and none spare.
        EXPECT_NO_THROW(element.Serialize(ar));
        EXPECT_EQ(ar.Remaining(), 0u);
    }
}

// ---- The faults seen from outside, in the small installation ----

// The sample's "Contents" stream with one word of an element changed: the
// word is found as the model writes it, by a marker written there.
class SampleWord {
public:
    // Loads the sample, writes the marker into one field of the named element, and saves. The
    // marker's position in the saved bytes then becomes the offset With writes to.
    SampleWord(const std::string& element, const std::function<void(CObjElement*, int64_t)>& set)
        : m_contents(tvtest::SampleContents("small-installation.tv2")) {
        CTovarineDocData sample;
        // A sample that fails to load would leave no element to mark, so construction stops with
        // an exception.
        if (LoadMessage(sample, m_contents) != "")
            throw std::runtime_error("the sample does not open");
        CObjElement* e = tvtest::ElementNamed(sample, element);
        if (!e)
            throw std::runtime_error("the sample has no " + element);
        // The value searched for in the saved bytes. If the same bytes appear earlier, std::search
        // returns that first match.
        constexpr int32_t marker = 0x5A3C1E0F;
        set(e, marker);
        const std::vector<uint8_t> marked = Store(sample);
        // The marker's bytes in memory order, as memcpy copies them, to search for in the saved
        // stream.
        uint8_t pattern[sizeof marker];
        std::memcpy(pattern, &marker, sizeof marker);
        const auto at =
            std::search(marked.begin(), marked.end(), std::begin(pattern), std::end(pattern));
        // The sizes must agree, so that the offset found in the marked save also points at the
        // same word in the original contents.
        if (at == marked.end() || marked.size() != m_contents.size())
            throw std::runtime_error("the word was not found");
        m_offset = static_cast<size_t>(at - marked.begin());
    }
    // Returns a copy of the sample's contents with only the four bytes at m_offset replaced. The
    // contents themselves stay unchanged, so one SampleWord serves several words.
    std::vector<uint8_t> With(int32_t word) const {
        std::vector<uint8_t> bytes = m_contents;
        std::memcpy(bytes.data() + m_offset, &word, sizeof word);
        return bytes;
    }

private:
    std::vector<uint8_t> m_contents;
    size_t m_offset = 0;
};

// Works on the stored bytes directly, so the loader is tested on words that the model's own
// setters would never write.
TEST_F(LoadedWholeNumbers, TheSamplesBreakerWithPolesItCannotHaveIsRefused) {
    const SampleWord poles("CB2", [](CObjElement* e, int64_t v) {
        ModelOf<CEleLVCB>(e).m_nPoles = static_cast<uint32_t>(v);
    });
    // The largest int is shown to six digits: 2.14748e+09.
    EXPECT_EQ(LoadMessage(poles.With(std::numeric_limits<int32_t>::max())),
              "The file is damaged: the element CB2 holds \"Poles\" = 2.14748e+09, outside 1 to "
              "4.");
    // Poles are unsigned, so -1 reads back as 4294967295 and is shown as 4.29497e+09.
    EXPECT_EQ(LoadMessage(poles.With(-1)), "The file is damaged: the element CB2 holds \"Poles\" "
                                           "= 4.29497e+09, outside 1 to 4.");
    EXPECT_EQ(LoadMessage(poles.With(5)),
              "The file is damaged: the element CB2 holds \"Poles\" = 5, outside 1 to 4.");
    // 0 is the lone value beside 1..4, and 1 and 4 are the set's two ends. All three must open.
    for (int32_t taken : {0, 1, 4}) {
        SCOPED_TRACE(taken);
        EXPECT_EQ(LoadMessage(poles.With(taken)), "");
    }
}

TEST_F(LoadedWholeNumbers, TheSamplesWireWithAMaterialOrCodeItCannotHaveIsRefused) {
    // Each field of the wire's basic page, with the bounds text its message must show.
    struct Word {
        const char* label;
        uint32_t CEleWireBasic::*field;
        const char* bounds;
    };
    const Word words[] = {{"Material", &CEleWireBasic::m_nMaterial, "1 to 2"},
                          {"Wire system", &CEleWireBasic::m_nWireSystem, "1 to 3"},
                          {"Insulation", &CEleWireBasic::m_nInsulation, "1 to 2"},
                          {"Installation method", &CEleWireBasic::m_nMethod, "5 to 7"},
                          {"Number of circuit in group", &CEleWireBasic::m_nCircuits, "1 to 9"}};
    for (const Word& w : words) {
        SCOPED_TRACE(w.label);
        const SampleWord word("W1", [field = w.field](CObjElement* e, int64_t v) {
            ModelOf<CEleWire>(e).m_basic.*field = static_cast<uint32_t>(v);
        });
        const std::string start =
            std::string("The file is damaged: the element W1 holds \"") + w.label + "\" = ";
        // Every field here is unsigned, so -1 is always reported as 4.29497e+09.
        EXPECT_EQ(LoadMessage(word.With(-1)), start + "4.29497e+09, outside " + w.bounds + ".");
        EXPECT_EQ(LoadMessage(word.With(std::numeric_limits<int32_t>::max())),
                  start + "2.14748e+09, outside " + w.bounds + ".");
    }
    // The earthing word lies in the wire's frame, not in m_basic, so it has its own SampleWord.
    const SampleWord earthing("W1", [](CObjElement* e, int64_t v) {
        ModelOf<CEleWire>(e).m_nEarthing = static_cast<uint32_t>(v);
    });
    EXPECT_EQ(LoadMessage(earthing.With(-1)), "The file is damaged: the element W1 holds "
                                              "\"Earthing system\" = 4.29497e+09, outside 1 to 5.");
    // A wire of a file before 1.1 holds no earthing code, saved again.
    EXPECT_EQ(LoadMessage(earthing.With(0)), "");
}

// CB1's characteristic ids are signed, so -1 is reported as -1, with the upper end shown as
// 2.14748e+09.
TEST_F(LoadedWholeNumbers, TheSamplesBreakerWithANegativeDatabaseIdIsRefused) {
    struct Id {
        const char* label;
        int32_t CInfoBase::*field;
    };
    // Only the maker, series and type ids are tried here, each with its own marker search.
    for (const Id& id :
         {Id{"Maker id", &CInfoBase::m_lManufactureID}, Id{"Series id", &CInfoBase::m_lGroupID},
          Id{"Type id", &CInfoBase::m_lTypeID}}) {
        SCOPED_TRACE(id.label);
        // Writes through GetAdjust(), the characteristic whose selection the loader checks.
        const SampleWord word("CB1", [field = id.field](CObjElement* e, int64_t v) {
            ModelOf<CEleLVCB>(e).GetAdjust()->m_infoBase.*field = static_cast<int32_t>(v);
        });
        EXPECT_EQ(LoadMessage(word.With(-1)),
                  std::string("The file is damaged: the element CB1 holds \"") + id.label +
                      "\" = -1, outside 0 to 2.14748e+09.");
    }
}

} // namespace
