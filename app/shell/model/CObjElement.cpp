/*
 * Wraps one diagram element as a kind code plus an owned model, and passes each operation to that
 * model through ElementKindTable, which dispatches on the kind. A kind outside an operation's set,
 * or a model without the member, gets that operation's neutral result. SetModel keeps m_pCurves in
 * step with m_pModel, so curve operations go straight to the model when it owns curves. Loading
 * reads the kind, builds a fresh model and lets it read itself, then refuses the record if it met
 * a non-finite number, a ranged value outside its range, or a refused pair of values. New and
 * edited elements take circuit values from their neighbours through the document and push their
 * own values back; zero conductors are drawn and laid out using the diagram elements near them.
 */
#include "CObjElement.h"

#include "app/elements/supply/CEleText.h"
#include "app/protection/CCurveOwner.h"
#include "app/protection/CGraphNoList.h"
#include "app/protection/CurveLabel.h"
#include "app/records/CObjRefV1.h"
#include "app/records/ElementKinds.h"
#include "app/shell/model/CElementDocument.h"
#include "app/shell/model/CObjElementList.h"
#include "app/shell/model/ElementKindTable.h"
#include "app/shell/model/LoadedRanges.h"
#include "framework/StringTable.h"
#include "listdata/Quenlor.h"
#include "tools/FixedText.h"

#include <algorithm>
#include <vector>

// Registers the class with schema 0 for the framework's archive support, which Serialize below
// reads and writes.
FW_IMPLEMENT_SERIAL(CObjElement, 0)

// Each operation names the kinds it applies to and the model member it calls
// (expr, on the model m). A kind of the set whose model has no such member
// answers like a kind outside the set: with the neutral result.
#define TV_ANSWER(R, kinds, neutral, expr)                                                         \
    ElementKindTable::Visit<R>(m_nKind, m_pModel.get(), kinds, neutral, [&](auto& m) -> R {        \
        if constexpr (requires { expr; })                                                          \
            return static_cast<R>(expr);                                                           \
        else                                                                                       \
            return neutral;                                                                        \
    })

#define TV_DO(kinds, expr)                                                                         \
    ElementKindTable::VisitVoid(m_nKind, m_pModel.get(), kinds, [&](auto& m) {                     \
        if constexpr (requires { expr; })                                                          \
            expr;                                                                                  \
    })

namespace {

// Kinds 1 through 16 are the electrical elements that the dispatch treats alike; kAllKinds adds
// the text box to them.
constexpr KindSet kElectrical = KindSet::Range(1, 16);
constexpr KindSet kAllKinds = KindSet::Range(1, 16) | KindSet{kKindText};
// Only these four kinds can lie horizontal: GetHorizontal answers 0 for every other kind, and the
// terminal queries and propagation switches branch on these same four.
constexpr KindSet kRotatable{kKindLVCB, kKindBusBar, kKindWire, kKindBusDuct};
// Kinds whose model answers its own single-phase flag; IsSinglePhase handles the single-phase
// transformer before the dispatch.
constexpr KindSet kSinglePhaseKinds{kKindLVCB,   kKindThermal, kKindZeroCond,
                                    kKindBusBar, kKindWire,    kKindContactor,
                                    kKindMotor,  kKindLoad,    kKindBusDuct};
// GetCapacity answers 0.0 for any kind not listed here.
constexpr KindSet kCapacityKinds{kKindHVCB,     kKindSource, kKindTrans3,    kKindGenerator,
                                 kKindMotorEff, kKindMotor,  kKindCapacitor, kKindTrans1};
constexpr KindSet kBreakers{kKindHVCB, kKindLVCB};
// Kinds whose model holds an m_calcPoint. The single-phase transformer keeps its points in its two
// parts, so IsCalcPointFed and GetCalcPoints deal with it before the dispatch.
constexpr KindSet kCalcPointKinds{kKindHVCB,      kKindLVCB,      kKindThermal,  kKindTrans3,
                                  kKindGenerator, kKindMotorEff,  kKindZeroCond, kKindBusBar,
                                  kKindWire,      kKindContactor, kKindBusDuct,  kKindTrans1};
constexpr KindSet kConductors{kKindBusBar, kKindWire, kKindBusDuct};
constexpr KindSet kPercentZKinds{kKindSource, kKindTrans3, kKindGenerator, kKindMotorEff,
                                 kKindBusBar, kKindWire,   kKindBusDuct,   kKindTrans1};
constexpr KindSet kMachines{kKindGenerator, kKindMotorEff};
constexpr KindSet kConsumers{kKindMotor, kKindLoad, kKindCapacitor};
// Only DoSetCalcZ uses this wider set; DoSetCalcZ2 and DoSetCalcZ2Ex leave the capacitor out.
constexpr KindSet kSetCalcZKinds = kCalcPointKinds | KindSet{kKindCapacitor};
// The constructor gives each of these kinds one adjustment object to start with.
constexpr KindSet kCharacteristicKinds{kKindHVCB, kKindLVCB, kKindThermal};

// String-table ids of the kinds' symbol texts, the prefixes of their names.
unsigned SymbolTextId(int32_t kind) {
    // Any kind not listed, the text box included, gets id 0.
    switch (kind) {
    case kKindHVCB:
        return 25090;
    case kKindLVCB:
        return 25097;
    case kKindThermal:
        return 25101;
    case kKindSource:
        return 25089;
    case kKindTrans3:
        return 25091;
    case kKindGenerator:
        return 25092;
    case kKindMotorEff:
        return 25093;
    case kKindZeroCond:
        return 25094;
    case kKindBusBar:
        return 25095;
    case kKindWire:
        return 25096;
    case kKindContactor:
        return 25088;
    case kKindMotor:
        return 25099;
    case kKindLoad:
        return 25098;
    case kKindCapacitor:
        return 25100;
    case kKindBusDuct:
        return 25103;
    case kKindTrans1:
        return 25104;
    default:
        return 0;
    }
}

// The pole count a conductor's wire system asks for: three phases 3, with
// a neutral 4.
int32_t PolesOfWireSystem(uint32_t wireSystem) {
    if (wireSystem == 1)
        return 3;
    if (wireSystem == 2 || wireSystem == 3)
        return 4;
    // Any other code gives 0 poles, and the propagation calls pass that 0 on as it is.
    return 0;
}

} // namespace

// Builds the kind's model from the table, then adds the starting entries a new element needs.
// Serialize does not go through this constructor's additions, because a loaded record brings its
// own entries.
CObjElement::CObjElement(int32_t kind) : m_nKind(kind) {
    SetModel(ElementKindTable::Create(kind));
    // Each electrical element starts with one entry in its V1 list and one in its V4 list. These
    // are the lists that DoDrawSkeleton and DoDrawImpeMap draw and that DoCalcLabelV1 and
    // DoCalcLabelV4 lay out.
    TV_DO(kElectrical, (m.m_listRefV1.DoAddNew(), m.m_listRefV4.DoAddNew()));
    // The breakers and the thermal relay start with one characteristic.
    TV_DO(kCharacteristicKinds, m.DoAddNewObjAdjust());
}

CObjElement::CObjElement(const CObjElement& other) : fw::CObject(other), m_nKind(other.m_nKind) {
    // The model is deep-copied through the table by kind. A source element with no model gives a
    // copy with no model.
    if (other.m_pModel)
        SetModel(ElementKindTable::Copy(other.m_nKind, *other.m_pModel));
}

CObjElement& CObjElement::operator=(const CObjElement& other) {
    // Self-assignment returns at once; without this check SetModel would destroy the model before
    // it could be copied.
    if (&other == this)
        return *this;
    // The copy is made before the old model goes, so a failed copy leaves
    // this element as it was.
    std::unique_ptr<CEleHead> copy;
    if (other.m_pModel)
        copy = ElementKindTable::Copy(other.m_nKind, *other.m_pModel);
    m_nKind = other.m_nKind;
    // SetModel destroys the old model and works out m_pCurves again from the new one; if other had
    // no model, this element is left with none.
    SetModel(std::move(copy));
    return *this;
}

CObjElement::~CObjElement() = default;

void CObjElement::FreeModel() {
    // Goes through SetModel so that m_pCurves is cleared together with the model and never points
    // into a freed model.
    SetModel(nullptr);
}

void CObjElement::SetModel(std::unique_ptr<CEleHead> model) {
    // Every change of model passes through here. m_pCurves must be worked out again each time
    // m_pModel is replaced, or the curve operations would reach a stale object.
    m_pModel = std::move(model);
    // dynamic_cast gives null both for a model that is no curve owner and for a null model, so
    // every curve operation then takes its neutral branch.
    m_pCurves = dynamic_cast<CCurveOwner*>(m_pModel.get());
}

void CObjElement::Serialize(fw::CArchive& ar) {
    if (ar.IsStoring()) {
        // The kind is written before the model, so that loading can build the right model class
        // before the model's own data is read.
        ar << m_nKind;
        if (m_pModel)
            m_pModel->Serialize(ar);
        return;
    }
    int32_t kind = 0;
    ar >> kind;
    // The old model is freed and the kind replaced before anything else is read. An exception from
    // here on leaves the element with the new kind and either no model or a partly read one.
    FreeModel();
    m_nKind = kind;
    // A new model reads its placements from the record: none is added.
    SetModel(ElementKindTable::Create(kind));
    // A kind the table cannot build ends the load here without an error. The element then has no
    // model and answers each operation with its neutral result.
    if (!m_pModel)
        return;
    // Takes the archive's count of non-finite numbers as it stands now. Only numbers counted after
    // this mark, that is while this element reads, are held against it.
    const uint64_t nonFinite = ar.WatchNonFiniteFrom();
    // An infinite value or no number at all is no value an element can hold
    // (it would be drawn as "-nan" and reach the calculation): the record is
    // damaged, and the file with it. The field is named where its read is.
    const auto notFinite = [&] {
        // Asks the archive for the field name recorded after the mark. An empty name gives the
        // wording "a number", and a known name is quoted.
        const std::string field = ar.GetNonFiniteName(nonFinite);
        return fw::CArchiveException(
            fw::CArchiveException::generic,
            "The file is damaged: the element " + GetName() + " holds " +
                (field.empty() ? "a number" : "\"" + field + "\" as a number") +
                " that is not finite.");
    };
    // If the read throws an archive exception, it is replaced by the error that names the element
    // only when a non-finite number was counted during it. Any other failure passes on unchanged.
    try {
        m_pModel->Serialize(ar);
    } catch (const fw::CArchiveException&) {
        // A part that refuses such a number at once (a label's place) has
        // counted it first: the refusal names the element as well.
        if (ar.GetNonFiniteCount() != nonFinite)
            throw notFinite();
        throw;
    }
    // A read that completes may still have accepted a non-finite number without refusing it; this
    // comparison catches such a number once the whole record is read.
    if (ar.GetNonFiniteCount() != nonFinite)
        throw notFinite();
    // Nor is a value that neither its dialog would take nor the program
    // writes: a negative length or a transformer of 1e308 kVA or 0 %
    // impedance reaches the calculation as nonsense. An element whose
    // defaults were never filled holds its class's zeros, which the program
    // writes as they are.
    const std::vector<fieldrange::Held> held = LoadedRangedValues(m_nKind, m_pModel.get());
    // Any value of m_nDefaultsSet other than 1 counts as bare, so FirstOutside also lets the
    // class's zeros through for such an element.
    const bool bare = m_pModel->m_nDefaultsSet != 1;
    // The message shows the field's label, its value and the limits from LoadedMinimum and
    // LoadedMaximum, each to six significant digits.
    if (const fieldrange::Held* outside = fieldrange::FirstOutside(held, bare))
        throw fw::CArchiveException(
            fw::CArchiveException::generic,
            "The file is damaged: the element " + GetName() + " holds \"" +
                fieldrange::LabelName(outside->range->label) +
                "\" = " + FormatGeneralDigits(outside->value, 6) + ", outside " +
                FormatGeneralDigits(fieldrange::LoadedMinimum(*outside), 6) + " to " +
                FormatGeneralDigits(fieldrange::LoadedMaximum(*outside), 6) + ".");
    // Nor values that lie in their ranges but that the program never
    // writes together.
    const std::string pairing = LoadedPairingRefusal(m_nKind, m_pModel.get());
    if (!pairing.empty())
        throw fw::CArchiveException(fw::CArchiveException::generic,
                                    "The file is damaged: the element " + GetName() + " holds " +
                                        pairing);
}

// ---- Identity, selection and marks ----

CEleHead* CObjElement::GetElement() const {
    // The text box and unknown kinds give null here, so callers can tell electrical elements apart
    // from text boxes; the result is also null when there is no model.
    return kElectrical.Has(m_nKind) ? m_pModel.get() : nullptr;
}

CEleText* CObjElement::GetTextBox() const {
    // The static_cast depends on the table building a CEleText for the text kind.
    return m_nKind == kKindText ? static_cast<CEleText*>(m_pModel.get()) : nullptr;
}

CEleHead* CObjElement::GetElementObject() const {
    // Same as GetElement, except that the source also gives null.
    return m_nKind != kKindSource ? GetElement() : nullptr;
}

uint32_t CObjElement::GetNumber() const {
    return TV_ANSWER(uint32_t, kElectrical, 0u, m.GetNumber());
}

std::string CObjElement::GetName() const {
    // Text boxes answer too, and other kinds give an empty string. The load errors in Serialize
    // quote this name, so an element that cannot answer is named by an empty string there.
    return TV_ANSWER(std::string, kAllKinds, std::string(), m.GetName());
}

void CObjElement::DoSetNewNumber(CElementDocument& doc) {
    // Returning early leaves the document's counter for this kind unchanged when no model would
    // take the number.
    if (!kElectrical.Has(m_nKind) || !m_pModel)
        return;
    // Each call that gets past the check takes the next value from the document's counter for this
    // kind.
    int32_t number = doc.IncrementCounter(m_nKind);
    TV_DO(kElectrical, m.DoSetNewNumber(static_cast<uint32_t>(number)));
}

void CObjElement::DoSetName(CElementDocument& doc) {
    if (!kElectrical.Has(m_nKind) || !m_pModel)
        return;
    // The name is the kind's symbol text followed by the counter's current value. GetCounter does
    // not advance the counter, so after DoSetNewNumber has drawn 7 the name ends in "7".
    const std::string name =
        fw::LoadString(SymbolTextId(m_nKind)) + std::to_string(doc.GetCounter(m_nKind));
    TV_DO(kElectrical, m.SetName(name));
}

void CObjElement::DoInitNewElement(CElementDocument& doc) {
    if (!m_pModel)
        return;
    CEleInitArgs args;
    // The counter advances here for every kind, the text box included, before the model is asked
    // to take the number.
    args.nNumber = static_cast<uint32_t>(doc.IncrementCounter(m_nKind));
    args.nFrequency = doc.GetFrequency();
    args.dBaseCapacity = doc.GetBaseCapacity();

    // Orientation is read from the newly built model before it is initialised; for the four
    // rotatable kinds it decides which neighbours are asked.
    const bool horizontal = IsHorizontal() != 0;
    // The mask picks the directions the document searches for voltage, earthing and wire system.
    // When it stays 0, apart from the transformers, those fields of args keep their defaults.
    int32_t mask = 0;
    switch (m_nKind) {
    case kKindHVCB:
    case kKindThermal:
    case kKindContactor:
        mask = kDirUp | kDirDown;
        break;
    case kKindLVCB:
    case kKindBusBar:
    case kKindWire:
    case kKindBusDuct:
        mask = horizontal ? (kDirRight | kDirLeft) : (kDirUp | kDirDown);
        break;
    case kKindSource:
    case kKindGenerator:
        mask = kDirDown;
        break;
    case kKindMotorEff:
    case kKindMotor:
    case kKindLoad:
    case kKindCapacitor:
        mask = kDirUp;
        break;
    case kKindZeroCond:
        mask = kDirUp | kDirRight | kDirDown | kDirLeft;
        break;
    default: // transformers ask above and below apart; the text box asks nothing
        break;
    }
    if (m_nKind == kKindTrans3 || m_nKind == kKindTrans1) {
        // The upper voltage and the single-phase flag come from above and the lower voltage from
        // below. nVoltage is set to the upper voltage.
        args.nVoltageUp = doc.FindVoltage(this, &args.nSinglePhase, kDirUp);
        args.nVoltageDown = doc.FindVoltage(this, nullptr, kDirDown);
        args.nVoltage = args.nVoltageUp;
        args.nEarthing = doc.FindEarthingSystem(this, kDirUp | kDirDown);
        args.nWireSystem = doc.FindWireSystem(this, kDirUp | kDirDown);
    } else if (mask != 0) {
        args.nVoltage = doc.FindVoltage(this, &args.nSinglePhase, mask);
        args.nEarthing = doc.FindEarthingSystem(this, mask);
        args.nWireSystem = doc.FindWireSystem(this, mask);
    }
    // Only the kind that takes a supply capacity asks the document for the capacity upstream of
    // it.
    if (m_nKind == kKindMotorEff)
        args.dSupplyCapacity = doc.GetUpstreamCapacity(this);

    // Every kind, the text box included, initialises its model from args.
    TV_DO(kAllKinds, m.DoInitNewElement(args));

    // The element's own values go on to the circuit around it.
    const int32_t flag = IsSinglePhase();
    const int32_t earthing = static_cast<int32_t>(GetEarthingSystem());
    const int32_t wire = static_cast<int32_t>(GetWireSystem());
    // A low-voltage breaker passes -1 as its pole count and every other kind 0; the document's
    // propagation gets the value as given.
    const int32_t poles = m_nKind == kKindLVCB ? -1 : 0;
    auto downAndUp = [&] {
        // Downward uses the lower-side voltage (side 1) and upward the upper side (side 0).
        doc.DoPropagateDown(this, flag, GetVoltage(1), earthing, wire, poles);
        doc.DoPropagateUp(this, flag, GetVoltage(0), earthing, wire, poles);
    };
    auto sideways = [&] {
        // Both sideways directions use the side 0 voltage and pass no single-phase flag.
        doc.DoPropagateLeft(this, GetVoltage(0), earthing, wire, poles);
        doc.DoPropagateRight(this, GetVoltage(0), earthing, wire, poles);
    };
    switch (m_nKind) {
    case kKindHVCB:
    case kKindThermal:
    case kKindContactor:
        downAndUp();
        break;
    case kKindLVCB:
    case kKindBusBar:
    case kKindWire:
    case kKindBusDuct:
        if (horizontal)
            sideways();
        else
            downAndUp();
        break;
    case kKindSource:
    case kKindGenerator:
        // The flag tested is the one found next to the element, not the element's own. For
        // example, when the search below found nSinglePhase 1, nothing is pushed.
        if (args.nSinglePhase != 1)
            doc.DoPropagateDown(this, flag, GetVoltage(1), earthing, wire, poles);
        break;
    case kKindZeroCond:
        // The zero conductor has terminals above, below and beside it, so it pushes in all four
        // directions.
        downAndUp();
        sideways();
        break;
    // Transformers, consumers and the text box push nothing when they are created.
    default:
        break;
    }
}

int32_t CObjElement::GetSelect() const {
    // Only electrical kinds answer, so a text box reports 0 here even though SetSelect and
    // IsSelected reach it.
    return TV_ANSWER(int32_t, kElectrical, 0, m.GetSelect());
}

void CObjElement::SetSelect(int32_t value) {
    TV_DO(kAllKinds, m.SetSelect(value));
}

void CObjElement::DoSelect(int32_t code, int32_t value, uint32_t flags) {
    TV_DO(kAllKinds, m.DoSelect(code, value, flags));
}

int32_t CObjElement::IsSelected(int32_t code) const {
    return TV_ANSWER(int32_t, kAllKinds, 0, m.IsSelected(code));
}

CObjRefV1* CObjElement::GetOnlyRefV1() const {
    return TV_ANSWER(CObjRefV1*, kElectrical, nullptr, m.GetOnlyRefV1());
}

uint32_t CObjElement::GetErrorMark() const {
    return TV_ANSWER(uint32_t, kElectrical, 0u, m.GetErrorMark());
}

void CObjElement::SetErrorMark(uint32_t mark) {
    TV_DO(kElectrical, m.SetErrorMark(mark));
}

// ---- Circuit values ----

int32_t CObjElement::GetVoltage(int32_t side) const {
    return TV_ANSWER(int32_t, kElectrical, 0, m.GetVoltage(side));
}

int32_t CObjElement::SetVoltage(int32_t volts, int32_t side) {
    // A kind outside the set gets back the value it asked for, so the caller sees the value as
    // accepted. SetEarthingSystem, SetWireSystem and DoSetPoles follow the same rule.
    return TV_ANSWER(int32_t, kElectrical, volts, m.SetVoltage(volts, side));
}

uint32_t CObjElement::GetEarthingSystem() const {
    return TV_ANSWER(uint32_t, kElectrical, 0u, m.GetEarthingSystem());
}

uint32_t CObjElement::SetEarthingSystem(uint32_t code) {
    return TV_ANSWER(uint32_t, kElectrical, code, m.SetEarthingSystem(code));
}

uint32_t CObjElement::GetWireSystem() const {
    return TV_ANSWER(uint32_t, kElectrical, 0u, m.GetWireSystem());
}

uint32_t CObjElement::SetWireSystem(uint32_t code) {
    return TV_ANSWER(uint32_t, kElectrical, code, m.SetWireSystem(code));
}

int32_t CObjElement::DoSetPoles(int32_t poles) {
    return TV_ANSWER(int32_t, KindSet{kKindLVCB}, poles, m.DoSetPoles(poles));
}

void CObjElement::SetSinglePhase(int32_t flag) {
    TV_DO(kSinglePhaseKinds, m.SetSinglePhase(flag));
}

int32_t CObjElement::IsSinglePhase() const {
    // This answer comes before the dispatch, so the model's data is never asked for it.
    if (m_nKind == kKindTrans1)
        return 1; // a single-phase transformer, whatever its data
    return TV_ANSWER(int32_t, kSinglePhaseKinds, 0, m.IsSinglePhase());
}

double CObjElement::GetCapacity() const {
    return TV_ANSWER(double, kCapacityKinds, 0.0, m.GetCapacity());
}

int32_t CObjElement::IsOff() const {
    // Only the two breaker kinds can report that they are off; every other kind gives 0.
    return TV_ANSWER(int32_t, kBreakers, 0, m.IsOff());
}

int32_t CObjElement::IsCalcPoint() const {
    return TV_ANSWER(int32_t, kCalcPointKinds, 0, m.IsCalcPoint());
}

bool CObjElement::IsCalcPointFed() const {
    // A single-phase transformer's point is its full winding's.
    if (m_nKind == kKindTrans1 && m_pModel)
        return static_cast<const CEleTrans1&>(*m_pModel).m_part2.m_calcPoint.IsFed();
    // Kinds without a calculation point give true, so they count as fed.
    return TV_ANSWER(bool, kCalcPointKinds, true, m.m_calcPoint.IsFed());
}

std::vector<CCalcPoint*> CObjElement::GetCalcPoints() {
    // The result points into the model, so it stays valid only until the model is replaced or
    // freed.
    if (m_nKind == kKindTrans1 && m_pModel) {
        auto& t = static_cast<CEleTrans1&>(*m_pModel);
        return {&t.m_part1.m_calcPoint, &t.m_part2.m_calcPoint};
    }
    CCalcPoint* point = TV_ANSWER(CCalcPoint*, kCalcPointKinds, nullptr, &m.m_calcPoint);
    // An empty list means the kind has no calculation point or the element has no model.
    if (!point)
        return {};
    return {point};
}

int32_t CObjElement::DoCheckData() const {
    return TV_ANSWER(int32_t, kElectrical, 0, m.DoCheckData());
}

int32_t CObjElement::IsOkRatedCurrent(double rating) const {
    // Kinds that are not consumers pass the rated-current check with 1.
    return TV_ANSWER(int32_t, kConsumers, 1, m.IsOkRatedCurrent(rating));
}

void CObjElement::DoReadZFromDB(int32_t frequency) {
    // Only conductors read impedance from the database; other kinds ignore the frequency.
    TV_DO(kConductors, m.DoReadZFromDB(frequency));
}

const CInfoBase* CObjElement::GetFirstInfoBase() const {
    return TV_ANSWER(const CInfoBase*, KindSet{kKindLVCB}, nullptr, m.GetFirstInfoBase());
}

int32_t CObjElement::GetPoles() const {
    return TV_ANSWER(int32_t, KindSet{kKindLVCB}, 0, m.GetPoles());
}

int32_t CObjElement::GetCheckFlag() const {
    return TV_ANSWER(int32_t, KindSet{kKindLVCB}, 0, m.GetCheckFlag());
}

void CObjElement::SetCheckFlag(int32_t flag) {
    TV_DO(KindSet{kKindLVCB}, m.SetCheckFlag(flag));
}

void CObjElement::SetShockCheckFlag(int32_t flag) {
    TV_DO(KindSet{kKindLVCB}, m.SetShockCheckFlag(flag));
}

int32_t CObjElement::GetFeedMark() const {
    return TV_ANSWER(int32_t, KindSet{kKindLVCB}, 0, m.GetFeedMark());
}

void CObjElement::SetFeedMark(int32_t mark) {
    TV_DO(KindSet{kKindLVCB}, m.SetFeedMark(mark));
}

int32_t CObjElement::DoCheckCurrentCapacity(double current, uint32_t group) {
    // Kinds that are not conductors pass the current-capacity check with 1.
    return TV_ANSWER(int32_t, kConductors, 1, m.DoCheckCurrentCapacity(current, group));
}

// ---- Geometry and orientation ----

void CObjElement::GetSymbolRect(fw::CRect* rect, fw::CDC* pDC) const {
    *rect = fw::CRect();
    // The rectangle was reset to empty first, so an element with no model or no such member
    // returns an empty rectangle; GetUnionRect below does the same.
    TV_DO(kAllKinds, m.GetSymbolRect(rect, pDC));
}

void CObjElement::SetSymbolRect(const fw::CPoint* topLeft, const fw::CRect* rect) {
    TV_DO(kAllKinds, m.SetSymbolRect(topLeft, rect));
}

void CObjElement::GetUnionRect(fw::CRect* rect) const {
    *rect = fw::CRect();
    TV_DO(kAllKinds, m.GetUnionRect(rect));
}

int32_t CObjElement::GetHorizontal() const {
    return TV_ANSWER(int32_t, kRotatable, 0, m.GetHorizontal());
}

int32_t CObjElement::IsHorizontal() const {
    // Turns any non-zero orientation into 1, so callers can compare the result to 1.
    return GetHorizontal() != 0 ? 1 : 0;
}

int32_t CObjElement::IsRotatable() const {
    // A rotatable kind whose model is missing answers 0.
    return kRotatable.Has(m_nKind) && m_pModel ? 1 : 0;
}

int32_t CObjElement::HasUpperTerminal() const {
    // Example: a vertical wire has an upper and a lower terminal, while a horizontal one has only
    // its side terminal. The zero conductor has all three; source and generator have only a lower
    // terminal, and the consumers only an upper one.
    switch (m_nKind) {
    case kKindHVCB:
    case kKindThermal:
    case kKindTrans3:
    case kKindContactor:
    case kKindTrans1:
    case kKindMotorEff:
    case kKindMotor:
    case kKindLoad:
    case kKindCapacitor:
    case kKindZeroCond:
        return 1;
    case kKindLVCB:
    case kKindBusBar:
    case kKindWire:
    case kKindBusDuct:
        return IsHorizontal() ? 0 : 1;
    default:
        return 0;
    }
}

int32_t CObjElement::HasLowerTerminal() const {
    switch (m_nKind) {
    case kKindHVCB:
    case kKindThermal:
    case kKindTrans3:
    case kKindContactor:
    case kKindTrans1:
    case kKindSource:
    case kKindGenerator:
    case kKindZeroCond:
        return 1;
    case kKindLVCB:
    case kKindBusBar:
    case kKindWire:
    case kKindBusDuct:
        return IsHorizontal() ? 0 : 1;
    default:
        return 0;
    }
}

int32_t CObjElement::HasSideTerminal() const {
    switch (m_nKind) {
    case kKindZeroCond:
        return 1;
    case kKindLVCB:
    case kKindBusBar:
    case kKindWire:
    case kKindBusDuct:
        // The side terminal exists exactly when the element lies horizontal, so this returns
        // IsHorizontal's 0 or 1.
        return IsHorizontal();
    default:
        return 0;
    }
}

fw::CRect CObjElement::DoRotate(fw::CDC* pDC, int32_t mode) {
    // Kinds that cannot rotate return an empty rectangle and stay as they are.
    return TV_ANSWER(fw::CRect, kRotatable, fw::CRect(), m.DoRotate(pDC, mode));
}

int32_t CObjElement::IsHittedSymbol(fw::CDC* pDC, fw::CPoint devicePoint, int32_t code) const {
    fw::CPoint point = devicePoint;
    // With a device context the device point is turned into logical coordinates; without one the
    // point is used as given.
    if (pDC)
        pDC->DPtoLP(&point);
    return TV_ANSWER(int32_t, kAllKinds, 0, m.IsHittedSymbol(point, code));
}

// ---- Drawing and editing ----

namespace {

// Whether an element's symbol lies within two units of the rectangle: the
// only ones that can touch it (above, below or beside). A paint meets every
// element of the diagram for each zero conductor it draws; those far away
// are passed over before anything else is asked of them.
bool IsNear(const fw::CRect& symbol, const fw::CRect& other) {
    // Example: for a symbol spanning 0 to 10 on both axes, a rectangle whose left edge is 12
    // counts as near (12 <= 10 + 2), and one starting at 13 does not.
    return other.left <= symbol.right + 2 && other.right >= symbol.left - 2 &&
           other.top <= symbol.bottom + 2 && other.bottom >= symbol.top - 2;
}

// What the zero conductor's symbol needs of the other elements of the
// diagram: their rectangles and terminals (other zero conductors left out),
// of those that can touch its symbol; the symbol draws a connection only to
// one above or below it, so the others would add nothing.
std::vector<CEleZeroCond::CConnected> ConnectedTo(const CObjElement* element,
                                                  const CObjElementList& diagram) {
    // The zero conductor's own rectangle is the one that each other element's rectangle is tested
    // against.
    fw::CRect symbol;
    element->GetSymbolRect(&symbol);
    std::vector<CEleZeroCond::CConnected> others;
    for (CObjElement* e : diagram) {
        // Other zero conductors are skipped here, though NeighboursOf keeps them.
        if (e->GetKind() == kKindZeroCond)
            continue;
        CEleZeroCond::CConnected c;
        e->GetSymbolRect(&c.rect);
        if (!IsNear(symbol, c.rect))
            continue;
        // Only the terminal flags and the rectangle are handed on, which is all the zero
        // conductor's symbol uses to decide where it connects.
        c.hasUpper = e->HasUpperTerminal() != 0;
        c.hasLower = e->HasLowerTerminal() != 0;
        others.push_back(c);
    }
    return others;
}

// Whether something is connected at the zero conductor's left and right,
// looked for among the elements that can touch it.
CEleZeroCond::CNeighbours NeighboursOf(CObjElement* element, const CObjElementList& diagram) {
    fw::CRect symbol;
    element->GetSymbolRect(&symbol);
    CObjElementList near;
    for (CObjElement* e : diagram) {
        fw::CRect r;
        e->GetSymbolRect(&r);
        // The element itself goes into the reduced list as well, since FindNeighbour is asked
        // about it within that list. Far-away elements are left out before the neighbour search.
        if (e == element || IsNear(symbol, r))
            near.AddTail(e);
    }
    CEleZeroCond::CNeighbours n;
    n.left = near.FindNeighbour(element, kDirLeft, 0) != nullptr;
    n.right = near.FindNeighbour(element, kDirRight, 0) != nullptr;
    return n;
}

// Draws an element's symbol. A low-voltage breaker's fill shows how it was
// chosen in the selection modes, so it is given the document's mode.
template <class Model>
void DrawSymbol(Model& model, fw::CDC* pDC, int32_t flag, int32_t documentMode) {
    // The overload is chosen at compile time: models that take the document's mode get it, and a
    // model with neither signature draws nothing.
    if constexpr (requires { model.DoDrawSymbol(pDC, flag, documentMode); })
        model.DoDrawSymbol(pDC, flag, documentMode);
    else if constexpr (requires { model.DoDrawSymbol(pDC, flag); })
        model.DoDrawSymbol(pDC, flag);
}

} // namespace

void CObjElement::DoDrawSkeleton(fw::CDC* pDC, const CEleDocSettings& settings,
                                 const CObjElementList* diagram) {
    // Without a diagram a zero conductor takes the generic path below instead.
    if (m_nKind == kKindZeroCond && m_pModel && diagram) {
        auto& zc = static_cast<CEleZeroCond&>(*m_pModel);
        zc.DoDrawSymbol(pDC, 0, ConnectedTo(this, *diagram));
        zc.DoDrawRefV1List(pDC, settings);
        return;
    }
    // Flag 0 draws the skeleton. The text box is drawn here but its reference lists are not, since
    // only electrical kinds have them.
    TV_DO(kAllKinds, DrawSymbol(m, pDC, 0, settings.nMode));
    TV_DO(kElectrical, m.DoDrawRefV1List(pDC, settings));
}

void CObjElement::DoDrawImpeMap(fw::CDC* pDC, const CEleDocSettings& settings,
                                const CObjElementList* diagram) {
    if (m_nKind == kKindZeroCond && m_pModel && diagram) {
        auto& zc = static_cast<CEleZeroCond&>(*m_pModel);
        zc.DoDrawSymbol(pDC, 1, ConnectedTo(this, *diagram));
        zc.DoDrawRefV4List(pDC, settings);
        return;
    }
    // Flag 1 draws the impedance map, which leaves out the text box altogether.
    TV_DO(kElectrical, DrawSymbol(m, pDC, 1, settings.nMode));
    TV_DO(kElectrical, m.DoDrawRefV4List(pDC, settings));
}

void CObjElement::DoCalcLabelV1(fw::CDC* pDC, const CEleDocSettings& settings,
                                const CObjElementList* diagram) {
    if (m_nKind == kKindZeroCond && m_pModel && diagram) {
        static_cast<CEleZeroCond&>(*m_pModel).DoLayoutRefV1List(pDC, settings,
                                                                NeighboursOf(this, *diagram));
        return;
    }
    // Lays out the V1 list that DoDrawSkeleton draws; only the zero conductor needs its left and
    // right neighbours for this.
    TV_DO(kElectrical, m.DoLayoutRefV1List(pDC, settings));
}

void CObjElement::DoCalcLabelV4(fw::CDC* pDC, const CEleDocSettings& settings,
                                const CObjElementList* diagram) {
    if (m_nKind == kKindZeroCond && m_pModel && diagram) {
        static_cast<CEleZeroCond&>(*m_pModel).DoLayoutRefV4List(pDC, settings,
                                                                NeighboursOf(this, *diagram));
        return;
    }
    TV_DO(kElectrical, m.DoLayoutRefV4List(pDC, settings));
}

int32_t CObjElement::DoEditElement(CElementDocument& doc, fw::CDC* pDC,
                                   const CEleInvalidate& invalidate, int32_t oldVolts[2],
                                   int32_t newVolts[2]) {
    // The report covers side 0 only for the kinds listed here, and side 1 only for transformers.
    // Example: a wire reports {0, 0}, and a three-phase transformer reports both of its voltages.
    const bool transformer = m_nKind == kKindTrans3 || m_nKind == kKindTrans1;
    const bool reportsVoltage = transformer || m_nKind == kKindHVCB || m_nKind == kKindLVCB ||
                                m_nKind == kKindThermal || m_nKind == kKindSource ||
                                m_nKind == kKindGenerator;
    auto report = [&](int32_t volts[2]) {
        volts[0] = reportsVoltage ? GetVoltage(0) : 0;
        volts[1] = transformer ? GetVoltage(1) : 0;
    };
    report(oldVolts);
    // The new voltages start as copies of the old, so any result other than 1 leaves the caller
    // seeing no change.
    newVolts[0] = oldVolts[0];
    newVolts[1] = oldVolts[1];

    // The callbacks capture the document by reference, so they are valid only while this call
    // runs.
    CEleEditContext ctx;
    ctx.settings.nMode = doc.GetMode();
    ctx.settings.nFrequency = doc.GetFrequency();
    ctx.settings.dBaseCapacity = doc.GetBaseCapacity();
    ctx.pDC = pDC;
    ctx.saveUndo = [&doc] { doc.SaveUndo(); };
    ctx.returnToCheckMode = [&doc] { doc.DoReturnToCheckMode(); };
    ctx.returnToDrawingMode = [&doc] { doc.DoReturnToDrawingMode(); };
    ctx.clearUpstreamMarkers = [&doc](uint32_t kind, uint32_t number) {
        doc.DoClearUpstreamMarkers(kind, number);
    };
    ctx.invalidate = invalidate;
    ctx.setFrequency = [&doc](int32_t frequency) { doc.DoChangeFrequency(frequency); };
    // A protective device whose neighbours fix its voltage (a supply above
    // it, a transformer below) keeps that voltage: its dialog locks the box.
    int32_t lockMask = 0;
    if (m_nKind == kKindHVCB || m_nKind == kKindThermal)
        lockMask = kDirUp | kDirDown;
    else if (m_nKind == kKindLVCB)
        lockMask = IsHorizontal() ? (kDirRight | kDirLeft) : (kDirUp | kDirDown);
    if (lockMask != 0)
        ctx.nVoltageLock = std::max(0, doc.FindVoltage(this, nullptr, lockMask));
    ctx.findUpstream = [&doc](CCurrent& marker, double* rated, double* iinst, double* icu) {
        return doc.GetUpstreamAdjust(marker, rated, iinst, icu);
    };

    // The earthing is read before the dialog so that the transformer branch can tell whether the
    // edit changed it.
    const uint32_t oldEarthing = GetEarthingSystem();
    // A kind outside the set, or a model without DoEditElement, counts as cancelled.
    int32_t result = TV_ANSWER(int32_t, kAllKinds, kEditCancelled, m.DoEditElement(ctx));
    // A text box returns kEditCancelled whatever its dialog returned, so no voltage report or
    // propagation follows for it.
    if (m_nKind == kKindText)
        return kEditCancelled;
    // Only a result of 1 goes on to report and propagate; every other result is returned as it is.
    if (result != 1)
        return result;
    report(newVolts);

    const int32_t flag = IsSinglePhase();
    const int32_t earthing = static_cast<int32_t>(GetEarthingSystem());
    const int32_t wire = static_cast<int32_t>(GetWireSystem());
    switch (m_nKind) {
    case kKindLVCB: {
        // Edits push voltage 0 for breakers and conductors, where DoInitNewElement pushed their
        // own voltages.
        const int32_t poles = TV_ANSWER(int32_t, KindSet{kKindLVCB}, 0, m.GetPoles());
        if (IsHorizontal()) {
            doc.DoPropagateLeft(this, 0, earthing, wire, poles);
            doc.DoPropagateRight(this, 0, earthing, wire, poles);
        } else {
            doc.DoPropagateUp(this, flag, 0, earthing, wire, poles);
            doc.DoPropagateDown(this, flag, 0, earthing, wire, poles);
        }
        break;
    }
    case kKindBusBar:
    case kKindWire:
    case kKindBusDuct: {
        // Conductors push the pole count of their wire system; for example, wire system 2 pushes 4
        // poles.
        const int32_t poles = PolesOfWireSystem(GetWireSystem());
        if (IsHorizontal()) {
            doc.DoPropagateLeft(this, 0, earthing, wire, poles);
            doc.DoPropagateRight(this, 0, earthing, wire, poles);
        } else {
            doc.DoPropagateUp(this, flag, 0, earthing, wire, poles);
            doc.DoPropagateDown(this, flag, 0, earthing, wire, poles);
        }
        break;
    }
    case kKindSource:
        // A source feeds TT with three phases below it.
        doc.DoPropagateDown(this, 0, GetVoltage(1), 4, 1, 0);
        break;
    case kKindGenerator:
        doc.DoPropagateDown(this, 0, GetVoltage(1), earthing, wire, 0);
        break;
    case kKindTrans3:
    case kKindTrans1: {
        // Upward the transformer pushes only its upper voltage, with earthing, wire system and
        // poles all 0.
        doc.DoPropagateUp(this, 0, GetVoltage(0), 0, 0, 0);
        // The single-phase transformer always passes 1: either the changed
        // earthing's flag or the dialog's result.
        const int32_t downFlag = m_nKind == kKindTrans1 ? 1 : 0;
        // A changed earthing resets the wire system to that earthing's default and pushes both
        // down with the lower voltage; otherwise only the lower voltage goes down.
        if (GetEarthingSystem() != oldEarthing) {
            const uint32_t newWire = DLLGetDefaultWireSystem(GetEarthingSystem());
            SetWireSystem(newWire);
            doc.DoPropagateDown(this, downFlag, GetVoltage(1),
                                static_cast<int32_t>(GetEarthingSystem()),
                                static_cast<int32_t>(newWire), 0);
        } else {
            doc.DoPropagateDown(this, downFlag, GetVoltage(1), 0, 0, 0);
        }
        break;
    }
    default: // the others push nothing from here
        break;
    }
    return result;
}

// ---- Short-circuit calculation ----

CPercentZ CObjElement::DoCalcPercentZ(const CEleDocSettings& settings) const {
    // Kinds outside the set get the default-constructed value; the methods below fill z in the
    // same way.
    CPercentZ z;
    TV_DO(kPercentZKinds, m.DoCalcPercentZ(z, settings));
    return z;
}

CPercentZ CObjElement::DoCalcPercentZNPE(const CEleDocSettings& settings) const {
    CPercentZ z;
    TV_DO(kConductors, m.DoCalcPercentZNPE(z, settings));
    return z;
}

double CObjElement::DoCalcDecayCurrent(const CEleDocSettings& settings, double r, double x) const {
    // Only the two machine kinds give a decaying current; every other kind gives 0.0.
    return TV_ANSWER(double, kMachines, 0.0, m.DoCalcDecayCurrent(settings, r, x));
}

CPercentZ CObjElement::DoSetCalcZ(double baseCapacity, const CPercentZ* first,
                                  const CPercentZ* second) {
    CPercentZ z;
    TV_DO(kSetCalcZKinds, m.DoSetCalcZ(z, baseCapacity, first, second));
    return z;
}

CPercentZ CObjElement::DoSetCalcZ2(double baseCapacity, const CPercentZ* first,
                                   const CPercentZ* second) {
    CPercentZ z;
    TV_DO(kCalcPointKinds, m.DoSetCalcZ2(z, baseCapacity, first, second));
    return z;
}

CPercentZ CObjElement::DoSetCalcZ2Ex(double baseCapacity, const CPercentZ* first,
                                     const CPercentZ* second) {
    CPercentZ z;
    TV_DO(kCalcPointKinds, m.DoSetCalcZ2Ex(z, baseCapacity, first, second));
    return z;
}

void CObjElement::DoClearCalcZ() {
    TV_DO(kCalcPointKinds, m.DoClearCalcZ());
}

void CObjElement::DoClearCalcZ2() {
    TV_DO(kCalcPointKinds, m.DoClearCalcZ2());
}

void CObjElement::DoClearCalcZ2Ex() {
    TV_DO(kCalcPointKinds, m.DoClearCalcZ2Ex());
}

// ---- Curves on co-ordination graphs ----
//
// Every model with curves is a curve owner; the element hands each operation
// to it, whatever the kind. A model without curves gives the neutral answer.

int32_t CObjElement::IsOnGraph(uint32_t graphNo) const {
    // Every curve operation below checks m_pCurves first, so an element with no model or no curves
    // answers 0, null or nothing.
    return m_pCurves ? m_pCurves->IsOnGraph(graphNo) : 0;
}

int32_t CObjElement::IsAddableToGraph(uint32_t graphNo) const {
    return m_pCurves ? m_pCurves->IsAddableToGraph(graphNo) : 0;
}

void CObjElement::AddToGraph(uint32_t graphNo, int32_t selected) {
    if (m_pCurves)
        m_pCurves->AddToGraph(graphNo, selected);
}

void CObjElement::AddToGraph(uint32_t graphNo, int32_t selected, uint32_t graphKind) {
    if (m_pCurves)
        m_pCurves->AddToGraph(graphNo, selected, graphKind);
}

void CObjElement::RemoveFromGraph(uint32_t graphNo) {
    if (m_pCurves)
        m_pCurves->RemoveFromGraph(graphNo);
}

CObjRefV2* CObjElement::GetCurveRefV2(const CObjGraph* graph) const {
    return m_pCurves ? m_pCurves->GetCurveRefV2(graph) : nullptr;
}

void CObjElement::DoDrawCurve(fw::CDC* pDC, CObjGraph* graph, const CEleDocSettings& settings) {
    if (m_pCurves)
        m_pCurves->DoDrawCurve(pDC, graph, settings);
}

void CObjElement::DoInvalidateCurve(fw::CDC* pDC, CObjGraph* graph, int32_t code,
                                    const CEleInvalidate& invalidate) {
    if (m_pCurves)
        m_pCurves->DoInvalidateCurve(pDC, graph, code, invalidate);
}

int32_t CObjElement::IsHittedCurve(fw::CDC* pDC, CObjGraph* graph, fw::CPoint point, int32_t code) {
    return m_pCurves ? m_pCurves->IsHittedCurve(pDC, graph, point, code) : 0;
}

void CObjElement::DoSelectCurve(const CObjGraph* graph, int32_t value, uint32_t flags,
                                int32_t code) {
    if (m_pCurves)
        m_pCurves->DoSelectCurve(graph, value, flags, code);
}

void CObjElement::SetSelectCurve(int32_t value) {
    if (m_pCurves)
        m_pCurves->SetSelectCurve(value);
}

int32_t CObjElement::IsSelectedCurve(const CObjGraph* graph, int32_t code) const {
    return m_pCurves ? m_pCurves->IsSelectedCurve(graph, code) : 0;
}

void CObjElement::DoDrawGapValue(fw::CDC* pDC, CObjGraph* graph, CGapLine* gapLine, int32_t labels,
                                 const CEleInvalidate& invalidate) {
    if (m_pCurves)
        m_pCurves->DoDrawGapValue(pDC, graph, gapLine, labels, invalidate);
}

int32_t CObjElement::DoDrawGapLine(fw::CDC* pDC, CObjGraph* graph, CGapLine* gapLine, int32_t flag,
                                   int32_t running) {
    // Without curves the running value comes back unchanged, so a caller can pass it through every
    // element in turn.
    return m_pCurves ? m_pCurves->DoDrawGapLine(pDC, graph, gapLine, flag, running) : running;
}

void CObjElement::DoDXFOutCurve(std::ostream& file, CObjGraph* graph,
                                const CEleDocSettings& settings) {
    if (m_pCurves)
        m_pCurves->DoDXFOutCurve(file, graph, settings);
}

void CObjElement::DoCalcCurve(int32_t frequency) {
    if (m_pCurves)
        m_pCurves->DoCalcCurve(frequency);
}

void CObjElement::DoDrawCurveLabel(fw::CDC* pDC, CObjGraph* graph, const CCurveChange& change) {
    if (m_pCurves)
        m_pCurves->DoDrawCurveLabel(pDC, graph, change);
}

void CObjElement::SetCurveBand(int32_t band) {
    if (m_pCurves)
        m_pCurves->SetCurveBand(band);
}

CObjAdjust* CObjElement::GetObjAdjust(int32_t* which) const {
    return m_pCurves ? m_pCurves->GetObjAdjust(which) : nullptr;
}

void CObjElement::GetGraphNoLists(std::vector<CGraphNoList*>& lists) {
    // Without curves the vector is left as the caller passed it.
    if (m_pCurves)
        m_pCurves->GetGraphNoLists(lists);
}

void CObjElement::DoConvertGraphLabels(const CObjGraph& graph) {
    // Labels are converted on each of the element's graph-number lists, and null entries are
    // skipped.
    std::vector<CGraphNoList*> lists;
    GetGraphNoLists(lists);
    for (CGraphNoList* list : lists)
        if (list)
            curvelabel::DoConvertLabels(*list, graph);
}
