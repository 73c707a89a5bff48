// The mode ladder: drawing, check skeleton and calculation, with the rules
// that enable and check the mode buttons. The window shows the messages the
// commands return.

#include "CTovarineDocData.h"

#include "CObjElement.h"
#include "CObjElementList.h"
#include "CObjGroup.h"
#include "CTovarineUndo.h"

#include "app/records/CTVUpdate.h"
#include "app/records/ElementKinds.h"
#include "app/records/TovarineIds.h"
#include "framework/Format.h"
#include "framework/StringTable.h"

#include <memory>
#include <utility>

namespace {

// The enable and check rules below compare the same mode values as bare numbers 1 to 8, not
// through these names.
constexpr int32_t kModeDrawing = 1;
constexpr int32_t kModeCheck = 2;
constexpr int32_t kModeCalculation = 3;

} // namespace

// The ladder moves one rung at a time: check is offered from drawing or check, calculation from
// check or calculation, the two short-circuit modes from mode 3 up, and the four analyses once a
// sub-mode is set or from mode 5 up. Because of the unsigned casts, a negative mode passes the m
// >= 3 and m >= 5 tests.
bool CTovarineDocData::IsModeCommandEnabled(uint32_t id, int32_t mode, int32_t subMode) {
    const auto m = static_cast<uint32_t>(mode);
    const auto s = static_cast<uint32_t>(subMode);
    switch (id) {
    case tvid::ID_MODE_DRAWING:
        return true;
    case tvid::ID_MODE_CHECK:
        return m == 1 || m == 2;
    case tvid::ID_MODE_CALCULATION:
        return m == 2 || m == 3;
    case tvid::ID_MODE_ICU:
    case tvid::ID_MODE_ICS:
        return m >= 3;
    case tvid::ID_MODE_CASCADE:
    case tvid::ID_MODE_DISCRIMINATION:
    case tvid::ID_MODE_WIRE_PROTECTION:
    case tvid::ID_MODE_SHOCK:
        return s != 0 || m >= 5;
    default:
        return false;
    }
}

// Mode 4 is shared by two buttons, so the sub-mode picks which one shows checked: 2 for ICU, 1 for
// ICS. Cascade is checked only in mode 5 with a sub-mode set.
bool CTovarineDocData::IsModeCommandChecked(uint32_t id, int32_t mode, int32_t subMode) {
    const auto m = static_cast<uint32_t>(mode);
    const auto s = static_cast<uint32_t>(subMode);
    switch (id) {
    case tvid::ID_MODE_DRAWING:
        return m == 1;
    case tvid::ID_MODE_CHECK:
        return m == 2;
    case tvid::ID_MODE_CALCULATION:
        return m == 3;
    case tvid::ID_MODE_ICU:
        return m == 4 && s == 2;
    case tvid::ID_MODE_ICS:
        return m == 4 && s == 1;
    case tvid::ID_MODE_CASCADE:
        return m == 5 && s != 0;
    case tvid::ID_MODE_DISCRIMINATION:
        return m == 6;
    case tvid::ID_MODE_WIRE_PROTECTION:
        return m == 7;
    case tvid::ID_MODE_SHOCK:
        return m == 8;
    default:
        return false;
    }
}

// Already in drawing mode, the result comes back as constructed, without bRan set, and no undo
// step is taken. Otherwise the snapshot is taken before the mode changes, so an undo goes back to
// the earlier mode.
CTovarineDocData::CModeResult CTovarineDocData::DoModeDrawing() {
    CModeResult result;
    if (m_nMode == kModeDrawing)
        return result;
    SaveUndo();
    m_nMode = kModeDrawing;
    m_nSubMode = 0;
    for (auto& group : m_listGroups)
        group->DoSetTrackerStyle(kModeDrawing);
    SetModifiedFlag();
    UpdateAllViews(tvhint::kModeChanged, nullptr);
    result.bRan = true;
    result.bPassed = true;
    return result;
}

// Unlike DoModeDrawing, this has no undo snapshot, no test for already being in drawing mode and
// no result.
void CTovarineDocData::DoReturnToDrawingMode() {
    m_nMode = kModeDrawing;
    m_nSubMode = 0;
    // The symbols can be moved and resized again, as after the mode command.
    for (auto& group : m_listGroups)
        group->DoSetTrackerStyle(kModeDrawing);
    SetModifiedFlag();
    UpdateAllViews(tvhint::kModeChanged, nullptr);
}

CTovarineDocData::CModeResult CTovarineDocData::DoModeCheck() {
    CModeResult result;
    if (m_nMode == kModeCheck)
        return result;
    result.bRan = true;
    // Every refusal leaves m_nMode as it was, but still marks the document modified and refreshes
    // views and items. It then returns a copy of result that carries the message.
    auto shown = [&](uint32_t message) {
        SetModifiedFlag();
        UpdateAllViews(tvhint::kModeChanged, nullptr);
        UpdateAllItems();
        result.nMessage = message;
        return result;
    };
    // Overlapping symbols first: nothing else is done, not even the undo
    // snapshot.
    if (IsOverlapped() == 1)
        return shown(tvid::IDS_OVERLAPS);

    SaveUndo();
    BeginWaitCursor();
    CObjElementList list;
    CollectElements(list);
    // The single-phase flag and the voltage go down the circuits from every
    // supply; earthing 0, wire system 0 and poles -1 leave those as they are.
    struct Push {
        int32_t kind;
        int32_t singlePhase;
        int32_t side;
    };
    // The kinds are pushed in the order listed, and each pass walks the whole list. Single-phase
    // transformers carry flag 1 from side 1; sources and generators push from side 0; three-phase
    // transformers push from side 1.
    for (const Push& push : {Push{kKindTrans1, 1, 1}, Push{kKindSource, 0, 0},
                             Push{kKindGenerator, 0, 0}, Push{kKindTrans3, 0, 1}}) {
        for (CObjElement* e : list) {
            if (e->GetKind() == push.kind)
                RelinkElement(e, push.singlePhase, e->GetVoltage(push.side), 0, 0, -1);
        }
    }
    // A result of 0 means the single-phase test failed. The wait cursor is ended before the
    // refusal is shown.
    if (IsOkSinglePhase(list) == 0) {
        EndWaitCursor();
        return shown(tvid::IDS_SINGLE_PHASE_WRONG);
    }
    DoRenumber(list, 0);
    DoSetBreakerFeed(list);
    // The first failing test wins, and the later tests run only after the data test has passed.
    // The data test and the earthing test may both write the element's name into result.strName.
    uint32_t failure = IsOkElementData(list, &result.strName);
    if (failure == 0) {
        if (IsOkConductorCapacity(list) != 1)
            failure = tvid::IDS_CONDUCTOR_TOO_SMALL;
        else if (IsOkLoadCurrent(list) != 1)
            failure = tvid::IDS_BREAKER_BELOW_LOAD;
        else
            failure = IsOkEarthingSystem(list, result.strName);
    }
    EndWaitCursor();
    if (failure != 0)
        return shown(failure);

    // The mode and tracker style change only after every test has passed.
    m_nMode = kModeCheck;
    SetModifiedFlag();
    UpdateAllViews(tvhint::kModeChanged, nullptr);
    UpdateAllItems();
    for (auto& group : m_listGroups)
        group->DoSetTrackerStyle(kModeCheck);
    result.bPassed = true;
    result.nMessage = tvid::IDS_CHECK_DONE;
    return result;
}

namespace {

// "A", "A and B", "A, B and C".
std::string JoinNames(const std::vector<std::string>& list) {
    // For {"A","B","C"}, index 1 adds ", " and index 2 adds " and " (since 2 + 1 == 3), giving "A,
    // B and C". An empty list gives an empty string.
    std::string names;
    const size_t n = list.size();
    for (size_t i = 0; i < n; ++i) {
        if (i > 0)
            names += i + 1 == n ? " and " : ", ";
        names += list[i];
    }
    return names;
}

} // namespace

std::string CTovarineDocData::GetCheckMessage(const CModeResult& result) {
    const std::string text = fw::LoadString(result.nMessage);
    if (result.bPassed)
        return text + "\r\n" + fw::LoadString(tvid::IDS_CHECK_NEXT);
    // The two earth-leakage messages take the name straight after their text and close with a full
    // stop.
    if (result.nMessage == tvid::IDS_ELCB_NOT_SUITABLE ||
        result.nMessage == tvid::IDS_ELCB_FOUR_POLES)
        return text + result.strName + ".";
    // The data test names a kind; the element follows on a line of its own.
    if (IsDataMessage(result.nMessage) && !result.strName.empty())
        return text + "\r\n" +
               fw::FormatStrings(fw::LoadString(tvid::IDS_CHECK_ELEMENT_NAMED), {result.strName});
    return text;
}

std::string CTovarineDocData::GetCalculationMessage(const CModeResult& result) {
    // A refusal's text is a format that takes the name DoCalculateUsable reported.
    if (!result.bPassed)
        return fw::FormatStrings(fw::LoadString(result.nMessage), {result.strName});
    std::string text = fw::LoadString(tvid::IDS_CALCULATION_DONE) + "\r\n";
    if (result.listFailed.empty())
        return text + fw::LoadString(tvid::IDS_CALCULATION_NEXT);
    return text + fw::FormatStrings(fw::LoadString(tvid::IDS_CALCULATION_UNFED),
                                    {JoinNames(result.listFailed)});
}

CTovarineDocData::CModeResult CTovarineDocData::DoModeCalculation() {
    CModeResult result;
    if (m_nMode == kModeCalculation)
        return result;
    result.bRan = true;
    // A refused calculation changes nothing: the snapshot it took goes, and
    // the one before it is the document's again.
    std::unique_ptr<CTovarineUndo> previous = std::move(m_pUndo);
    SaveUndo();
    BeginWaitCursor();
    // A non-zero value is the refusal's message id. The mode, the elements and the undo history
    // stay as they were before the call.
    const uint32_t refusal = DoCalculateUsable(result.strName);
    if (refusal != 0) {
        m_pUndo = std::move(previous);
        EndWaitCursor();
        result.nMessage = refusal;
        return result;
    }
    CObjElementList all;
    CollectElements(all);
    CObjElementList points;
    points.CollectCalcPoints(all);
    // Unfed calculation points do not refuse the mode. Their names only go into listFailed, which
    // GetCalculationMessage joins into its report.
    for (CObjElement* e : points) {
        if (!e->IsCalcPointFed())
            result.listFailed.push_back(e->GetName());
    }
    m_nMode = kModeCalculation;
    SetModifiedFlag();
    UpdateAllViews(tvhint::kModeChanged, nullptr);
    UpdateAllItems();
    EndWaitCursor();
    result.bPassed = true;
    result.nMessage = tvid::IDS_CALCULATION_DONE;
    return result;
}
