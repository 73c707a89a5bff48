/*
 * Runs the pair search shared by cascade (Icu-back) and discrimination (Is), over an upstream and
 * a downstream breaker that share one voltage and pole count. m_nMode picks the question. Mode 1
 * lists upstream partners of a chosen downstream type, mode 2 lists downstream partners of a
 * chosen upstream type, and mode 3 looks up the value of a chosen pair. Each handler updates
 * m_InfoBaseUp, m_InfoBaseDown, m_nPoles or m_dValue, refills the lists that depend on them and
 * ends in DoSearchRule. CDlgCascade and CDlgSelective supply only the texts and the four database
 * reads; m_dValue holds 1000 times the kA shown.
 */
#include "catalogue/dialogs/CDlgPairSearch.h"

#include "catalogue/model/PairLookups.h"
#include "catalogue/model/ParseNumber.h"
#include "catalogue/model/TypedCondition.h"
#include "catalogue/model/ZedezuziIds.h"

#include "breakerdata/recordsets/CRSBreak_Cascade.h"
#include "breakerdata/recordsets/CRSBreak_Group.h"
#include "breakerdata/recordsets/CRSBreak_Selective.h"
#include "breakerdata/recordsets/CRSBreak_TypeLVCB.h"
#include "listdata/CRSList_VoltLow.h"

#include "framework/QtCombo.h"
#include "tools/Filvaron.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QRadioButton>
#include <QVBoxLayout>

using namespace searchdlg;

namespace {

// Text of a number as the dialog shows it, used both for texts that are set and for matching the
// pole entries.
std::string Number(double value) {
    return DLLGetTextByBeams(value, 0);
}

} // namespace

// The texts give the resource ID, the caption, the three mode texts and the value field's ID and
// label. The layout puts voltage and poles on top, then each mode's radio button above its group.
CDlgPairSearch::CDlgPairSearch(const CTexts& texts, fw::CDatabase* breaker, fw::CDatabase* list,
                               QWidget* parent)
    : CSearchDialog(texts.resourceId, texts.caption, parent), m_pBreaker(breaker), m_pList(list) {
    QGridLayout* top = nullptr;
    AddGroup("", &top)->setFlat(true);
    m_wndVoltage = AddCombo(top, 0, zzid::IDC_VOLTAGE, "Voltage(V):", true, 3);
    m_wndPoles = AddCombo(top, 1, zzid::IDC_POLES, "Number of poles:", false);
    for (const char* poles : {"1", "2", "3", "4"})
        m_wndPoles->addItem(QString::fromLatin1(poles));

    m_wndMode1 = AddRadio(zzid::IDC_MODE1, texts.mode1, this);
    layout()->addWidget(m_wndMode1);
    QGridLayout* up = nullptr;
    AddGroup("Upstream breaker", &up);
    m_wndKindUp = AddCombo(up, 0, zzid::IDC_KIND_UP, "Kind:", false);
    m_wndTypeUp = AddCombo(up, 1, zzid::IDC_TYPE_UP, "Type:", false);

    m_wndMode2 = AddRadio(zzid::IDC_MODE2, texts.mode2, this);
    layout()->addWidget(m_wndMode2);
    QGridLayout* down = nullptr;
    AddGroup("Downstream breaker", &down);
    m_wndKindDown = AddCombo(down, 0, zzid::IDC_KIND_DOWN, "Kind:", false);
    m_wndTypeDown = AddCombo(down, 1, zzid::IDC_TYPE_DOWN, "Type:", false);

    m_wndMode3 = AddRadio(texts.mode3Id, texts.mode3, this);
    layout()->addWidget(m_wndMode3);
    QGridLayout* value = nullptr;
    AddGroup("", &value)->setFlat(true);
    // The value combo is editable, so a value can be typed as well as picked.
    m_wndValue = AddCombo(value, 0, texts.valueId, texts.valueLabel, true);
    AddButtons();

    OnPicked(m_wndVoltage, [this] { OnSelchangeVoltage(); });
    OnTyped(m_wndVoltage, [this] { OnEditchangeVoltage(); });
    OnPicked(m_wndPoles, [this] { OnSelchangePoles(); });
    OnPicked(m_wndKindUp, [this] { OnSelchangeKindUp(); });
    OnPicked(m_wndKindDown, [this] { OnSelchangeKindDown(); });
    OnPicked(m_wndTypeUp, [this] { OnSelchangeTypeUp(); });
    OnPicked(m_wndTypeDown, [this] { OnSelchangeTypeDown(); });
    OnPicked(m_wndValue, [this] { OnSelchangeValue(); });
    OnTyped(m_wndValue, [this] { OnEditchangeValue(); });
    // Radio clicks go through OnMode, which keeps the check marks and m_nMode in step.
    connect(m_wndMode1, &QRadioButton::clicked, this, [this] { OnMode(1); });
    connect(m_wndMode2, &QRadioButton::clicked, this, [this] { OnMode(2); });
    connect(m_wndMode3, &QRadioButton::clicked, this, [this] { OnMode(3); });
}

void CDlgPairSearch::DoClearType(CInfoBase& side) {
    side.m_lTypeID = 0;
    side.m_strTypeName.clear();
}

// As in the single search, the kind list is empty without a manufacturer, and the stored group is
// reread when its name is listed.
void CDlgPairSearch::DoFillKinds(CInfoBase& side, QComboBox* widget) {
    fw::CQtCombo box(widget);
    box.ResetContent();
    if (side.m_lManufactureID <= 0)
        return;
    CRSBreak_Group(m_pBreaker)
        .DoReadSetDefaultEG(&box, side.m_lManufactureID, side.m_nKindFlag, nullptr, 0);
    int index = box.FindStringExact(-1, side.m_strGroupName);
    box.SetCurSel(index);
    if (index >= 0)
        CRSBreak_Group(m_pBreaker)
            .DoReadByManuGroupID(side.m_lManufactureID, side.m_lGroupID, &side);
}

void CDlgPairSearch::DoFillTypes(CInfoBase& side, QComboBox* widget, bool searched) {
    fw::CQtCombo box(widget);
    box.ResetContent();
    if (side.m_lGroupID <= 0)
        return;
    // The searched side gets no type list of its own here: its type is dropped, and DoFillPairsUp
    // or DoFillPairsDown lists its partners instead.
    if (searched) {
        DoClearType(side);
        return;
    }
    // The known side's types are filtered only by manufacturer, group, voltage and poles; rating
    // and capacity are passed as 0.0.
    CRSBreak_TypeLVCB(m_pBreaker)
        .DoReadSetByIDValue(&box, side.m_lManufactureID, side.m_lGroupID, side.m_nVoltage, 0.0, 0.0,
                            m_nPoles);
    int index = box.FindStringExact(-1, side.m_strTypeName);
    box.SetCurSel(index);
    // A stored type that is no longer listed is dropped together with its name.
    if (index < 0)
        DoClearType(side);
}

// The partners of a known breaker; without its type there are none (the
// table's read would otherwise list every type it joins).
void CDlgPairSearch::DoFillPairsUp() {
    fw::CQtCombo box(m_wndTypeUp);
    box.ResetContent();
    // The current value and pole count narrow the partners listed.
    if (m_InfoBaseDown.m_lTypeID > 0)
        DoReadSetUpstream(&box, &m_InfoBaseDown, &m_InfoBaseUp, m_dValue, m_nPoles);
}

void CDlgPairSearch::DoFillPairsDown() {
    fw::CQtCombo box(m_wndTypeDown);
    box.ResetContent();
    if (m_InfoBaseUp.m_lTypeID > 0)
        DoReadSetDownstream(&box, &m_InfoBaseUp, &m_InfoBaseDown, m_dValue, m_nPoles);
}

void CDlgPairSearch::DoLookUp() {
    // Only a found value (a read result above 0) is shown, at a thousandth of m_dValue, so 25000
    // shows as the text of 25. Otherwise the field keeps its text.
    if (DoReadPairValue(m_InfoBaseUp, m_InfoBaseDown, &m_dValue) > 0)
        DoSetValueText(Number(m_dValue / 1000.0));
}

void CDlgPairSearch::DoSetValueText(const std::string& text) {
    // The dialog's own text replaces a refused one.
    SetRefused(m_wndValue, false);
    SetText(m_wndValue, text);
}

void CDlgPairSearch::DoSearchRule() {
    switch (m_nMode) {
    case 1:
        EnableSearch(m_InfoBaseDown.m_lTypeID >= 1);
        break;
    case 2:
        EnableSearch(m_InfoBaseUp.m_lTypeID >= 1);
        break;
    case 3:
        EnableSearch(m_InfoBaseUp.m_lTypeID >= 1 && m_InfoBaseDown.m_lTypeID >= 1);
        break;
    // Any other mode leaves Search as it was.
    default:
        break;
    }
}

void CDlgPairSearch::DoCheckRadios() {
    m_wndMode1->setChecked(m_nMode == 1);
    m_wndMode2->setChecked(m_nMode == 2);
    m_wndMode3->setChecked(m_nMode == 3);
}

void CDlgPairSearch::OnInitDialog() {
    CWaitCursor wait;
    // A condition the fields cannot show as itself (a document of an older
    // version searched for an Icu-back of 1e300 kA) is not searched for
    // again: its field starts empty, as for no condition.
    if (!typedcond::Holds(typedcond::kVoltage, m_InfoBaseUp.m_nVoltage)) {
        m_InfoBaseUp.m_nVoltage = 0;
        m_InfoBaseDown.m_nVoltage = 0;
    }
    // The value is checked in kA, the unit of its field.
    if (!typedcond::Holds(typedcond::kPairValue, m_dValue / 1000.0))
        m_dValue = 0.0;
    fw::CQtCombo voltage(m_wndVoltage);
    voltage.ResetContent();
    CRSList_VoltLow(m_pList).DoReadSetDefaultLV(&voltage, nullptr);
    SetText(m_wndVoltage, m_InfoBaseUp.DoGetTextVoltage(0));

    fw::CQtCombo poles(m_wndPoles);
    poles.SetCurSel(poles.FindStringExact(-1, Number(m_nPoles)));

    DoFillKinds(m_InfoBaseUp, m_wndKindUp);
    DoFillKinds(m_InfoBaseDown, m_wndKindDown);
    // Mode 1 lists the downstream types to pick from and the upstream partners of the stored
    // downstream type, then reselects the stored upstream partner. Mode 2 does the same with the
    // sides swapped, and mode 3 lists both sides' types.
    if (m_nMode == 1) {
        DoFillTypesDown();
        DoFillPairsUp();
        if (m_InfoBaseUp.m_lTypeID > 0) {
            fw::CQtCombo up(m_wndTypeUp);
            up.SetCurSel(up.FindStringExact(-1, m_InfoBaseUp.m_strTypeName));
        }
    } else if (m_nMode == 2) {
        DoFillTypesUp();
        DoFillPairsDown();
        if (m_InfoBaseDown.m_lTypeID > 0) {
            fw::CQtCombo down(m_wndTypeDown);
            down.SetCurSel(down.FindStringExact(-1, m_InfoBaseDown.m_strTypeName));
        }
    } else if (m_nMode == 3) {
        DoFillTypesUp();
        DoFillTypesDown();
    }
    DoCheckRadios();

    fw::CQtCombo values(m_wndValue);
    values.ResetContent();
    // The subclass reads the value list: Icu-back values for cascade and Is values for
    // discrimination.
    DoReadSetListValues(&values);
    if (m_dValue > 0)
        SetText(m_wndValue, Number(m_dValue / 1000.0));
    DoSearchRule();
}

// Runs after a voltage or pole change has refilled the lists. In mode 1 or 2, with a value and a
// known type, the searched type is dropped and its partners are listed again under the new
// conditions. In mode 3 the value is cleared and looked up again when both types are chosen.
void CDlgPairSearch::DoModeStep() {
    if (m_nMode == 1) {
        if (m_dValue > 0 && m_InfoBaseDown.m_lTypeID > 0) {
            DoClearType(m_InfoBaseUp);
            DoFillPairsUp();
        }
    } else if (m_nMode == 2) {
        if (m_dValue > 0 && m_InfoBaseUp.m_lTypeID > 0) {
            DoClearType(m_InfoBaseDown);
            DoFillPairsDown();
        }
    } else if (m_nMode == 3) {
        m_dValue = 0.0;
        DoSetValueText(std::string());
        if (m_InfoBaseUp.m_lTypeID >= 1 && m_InfoBaseDown.m_lTypeID >= 1)
            DoLookUp();
    }
}

void CDlgPairSearch::DoSetVoltage(int voltage) {
    m_InfoBaseUp.m_nVoltage = voltage;
    m_InfoBaseDown.m_nVoltage = voltage;
    DoFillTypesUp();
    DoFillTypesDown();
    DoModeStep();
}

void CDlgPairSearch::OnSelchangeVoltage() {
    // The picked entry replaces a refused text.
    SetRefused(m_wndVoltage, false);
    fw::CQtCombo box(m_wndVoltage);
    int index = box.GetCurSel();
    int voltage = index < 0 ? 0 : parse_number::LeadingInt(box.GetLBText(index));
    // No selection, or the same voltage, changes nothing except the Search rule.
    if (index < 0 || voltage == m_InfoBaseUp.m_nVoltage) {
        DoSearchRule();
        return;
    }
    CWaitCursor wait;
    DoSetVoltage(voltage);
    DoSearchRule();
}

void CDlgPairSearch::OnEditchangeVoltage() {
    const typedcond::Typed typed = typedcond::Read(typedcond::kVoltage, Text(m_wndVoltage));
    const bool refused = typed.reading == typedcond::Reading::Refused;
    SetRefused(m_wndVoltage, refused);
    if (refused)
        return;
    CWaitCursor wait;
    const int voltage = static_cast<int>(typed.value);
    // DoSearchRule below overrides this in modes 1 to 3, so the voltage decides Search only in any
    // other mode.
    EnableSearch(voltage >= 1);
    DoSetVoltage(voltage);
    DoSearchRule();
}

void CDlgPairSearch::OnSelchangePoles() {
    fw::CQtCombo box(m_wndPoles);
    int index = box.GetCurSel();
    if (index < 0)
        return;
    int poles = parse_number::LeadingInt(box.GetLBText(index));
    // A count below 1, or the current count, is ignored; a new count refills both sides' types.
    if (poles < 1 || poles == m_nPoles)
        return;
    CWaitCursor wait;
    m_nPoles = poles;
    DoFillTypesUp();
    DoFillTypesDown();
    DoModeStep();
    DoSearchRule();
}

void CDlgPairSearch::OnSelchangeKindUp() {
    fw::CQtCombo box(m_wndKindUp);
    int index = box.GetCurSel();
    auto group = static_cast<int32_t>(box.GetItemData(index));
    // A new kind needs a positive ID that differs from the current one. It drops the type before
    // the group's record is read and the types are refilled.
    if (index < 0 || group <= 0 || group == m_InfoBaseUp.m_lGroupID)
        return;
    CWaitCursor wait;
    m_InfoBaseUp.m_lGroupID = group;
    m_InfoBaseUp.m_strGroupName = box.GetLBText(index);
    DoClearType(m_InfoBaseUp);
    CRSBreak_Group(m_pBreaker)
        .DoReadByManuGroupID(m_InfoBaseUp.m_lManufactureID, group, &m_InfoBaseUp);
    DoFillTypesUp();
    DoSearchRule();
}

void CDlgPairSearch::OnSelchangeKindDown() {
    fw::CQtCombo box(m_wndKindDown);
    int index = box.GetCurSel();
    auto group = static_cast<int32_t>(box.GetItemData(index));
    // Same as the upstream kind, for the downstream side.
    if (index < 0 || group <= 0 || group == m_InfoBaseDown.m_lGroupID)
        return;
    CWaitCursor wait;
    m_InfoBaseDown.m_lGroupID = group;
    m_InfoBaseDown.m_strGroupName = box.GetLBText(index);
    DoClearType(m_InfoBaseDown);
    CRSBreak_Group(m_pBreaker)
        .DoReadByManuGroupID(m_InfoBaseDown.m_lManufactureID, group, &m_InfoBaseDown);
    DoFillTypesDown();
    DoSearchRule();
}

void CDlgPairSearch::DoTypePicked(CInfoBase& side, QComboBox* widget, bool upstream) {
    fw::CQtCombo box(widget);
    int index = box.GetCurSel();
    auto type = static_cast<int32_t>(box.GetItemData(index));
    // Any nonzero ID that differs from the side's type is taken.
    if (index < 0 || type == 0 || type == side.m_lTypeID)
        return;
    side.m_lTypeID = type;
    side.m_strTypeName = box.GetLBText(index);
    // Picking the known side of a search lists the searched side's partners.
    if (upstream && m_nMode == 2 && m_dValue > 0 && m_InfoBaseUp.m_lTypeID >= 1) {
        DoClearType(m_InfoBaseDown);
        DoFillPairsDown();
    } else if (!upstream && m_nMode == 1 && m_dValue > 0 && m_InfoBaseDown.m_lTypeID >= 1) {
        DoClearType(m_InfoBaseUp);
        DoFillPairsUp();
    } else if (m_nMode == 3) {
        m_dValue = 0.0;
        DoSetValueText(std::string());
        const CInfoBase& other = upstream ? m_InfoBaseDown : m_InfoBaseUp;
        if (other.m_lTypeID >= 1)
            DoLookUp();
    }
    DoSearchRule();
}

void CDlgPairSearch::OnSelchangeTypeUp() {
    DoTypePicked(m_InfoBaseUp, m_wndTypeUp, true);
}

void CDlgPairSearch::OnSelchangeTypeDown() {
    DoTypePicked(m_InfoBaseDown, m_wndTypeDown, false);
}

// In modes 1 and 2 a new value lists the searched side's partners again when the known side has a
// type; in mode 3 the value is only stored.
void CDlgPairSearch::DoValueChanged(double value) {
    m_dValue = value;
    if (m_nMode == 1 && m_InfoBaseDown.m_lTypeID >= 1) {
        DoClearType(m_InfoBaseUp);
        DoFillPairsUp();
    } else if (m_nMode == 2 && m_InfoBaseUp.m_lTypeID >= 1) {
        DoClearType(m_InfoBaseDown);
        DoFillPairsDown();
    }
}

void CDlgPairSearch::OnSelchangeValue() {
    SetRefused(m_wndValue, false);
    fw::CQtCombo box(m_wndValue);
    int index = box.GetCurSel();
    // Entries are in kA and are kept at 1000 times their value, so an entry read as 6 becomes
    // 6000.
    double value = index < 0 ? 0.0 : parse_number::Decimal(box.GetLBText(index)) * 1000.0;
    if (index < 0 || value == m_dValue) {
        DoSearchRule();
        return;
    }
    CWaitCursor wait;
    DoValueChanged(value);
    DoSearchRule();
}

void CDlgPairSearch::OnEditchangeValue() {
    // A negative value is refused with every other value the field does not
    // take: Search stays disabled while it stands.
    const typedcond::Typed typed = typedcond::Read(typedcond::kPairValue, Text(m_wndValue));
    const bool refused = typed.reading == typedcond::Reading::Refused;
    SetRefused(m_wndValue, refused);
    if (refused)
        return;
    CWaitCursor wait;
    DoValueChanged(typed.value * 1000.0);
    DoSearchRule();
}

void CDlgPairSearch::OnMode(int mode) {
    // Clicking the current mode only restores the check marks. A new mode 1 or 2 drops the type of
    // the side it searches, lists the known side's types and lists the partners. Mode 3 instead
    // voids the value, fills both type lists and looks the value up when both types are chosen.
    if (mode == m_nMode) {
        DoCheckRadios();
        return;
    }
    CWaitCursor wait;
    m_nMode = mode;
    DoCheckRadios();
    if (mode == 1) {
        DoClearType(m_InfoBaseUp);
        DoFillTypesDown();
        DoFillPairsUp();
    } else if (mode == 2) {
        DoClearType(m_InfoBaseDown);
        DoFillTypesUp();
        DoFillPairsDown();
    } else {
        m_dValue = 0.0;
        DoSetValueText(std::string());
        DoFillTypesUp();
        DoFillTypesDown();
        if (m_InfoBaseUp.m_lTypeID >= 1 && m_InfoBaseDown.m_lTypeID >= 1)
            DoLookUp();
    }
    DoSearchRule();
}

// ------------------------------------------------------------------ cascade

CDlgCascade::CDlgCascade(fw::CDatabase* breaker, fw::CDatabase* list, QWidget* parent)
    : CDlgPairSearch(
          {zzid::IDD_CASCADE, "Cascade",
           "Search the upstream breaker which can back up the downstream breaker at Icu-back.",
           "Search the downstream breaker which can be backed up by the upstream breaker at "
           "Icu-back.",
           "Know Icu-back of any combination.", zzid::IDC_MODE3_CASCADE, zzid::IDC_ICU_BACK,
           "Icu-back(kA):"},
          breaker, list, parent) {}

int CDlgCascade::DoReadSetUpstream(fw::IComboBox* box, const CInfoBase* down, const CInfoBase* up,
                                   double value, int poles) {
    // The cascade search's reads all go to the cascade table of the breaker database.
    return CRSBreak_Cascade(m_pBreaker).DoReadSetUpstream(box, nullptr, down, up, value, poles);
}

int CDlgCascade::DoReadSetDownstream(fw::IComboBox* box, const CInfoBase* up, const CInfoBase* down,
                                     double value, int poles) {
    return CRSBreak_Cascade(m_pBreaker).DoReadSetDownstream(box, nullptr, up, down, value, poles);
}

int CDlgCascade::DoReadSetListValues(fw::IComboBox* box) {
    return CRSBreak_Cascade(m_pBreaker).DoReadSetListIcuBack(box);
}

int32_t CDlgCascade::DoReadPairValue(const CInfoBase& up, const CInfoBase& down, double* value) {
    return DoLookUpIcuBack(m_pBreaker, up, down, value);
}

// ---------------------------------------------------------------- selective

CDlgSelective::CDlgSelective(fw::CDatabase* breaker, fw::CDatabase* list, QWidget* parent)
    : CDlgPairSearch({zzid::IDD_SELECTIVE, "Discrimination",
                      "Search the upstream breaker which can be discriminated from the "
                      "downstream breaker at Is.",
                      "Search the downstream breaker which can be discriminated from the "
                      "upstream breaker at Is.",
                      "know Is of any combination.", zzid::IDC_MODE3_SELECTIVE, zzid::IDC_IS,
                      "Is(kA):"},
                     breaker, list, parent) {}

int CDlgSelective::DoReadSetUpstream(fw::IComboBox* box, const CInfoBase* down, const CInfoBase* up,
                                     double value, int poles) {
    // The same reads go to the selective table, which lists Is values instead of Icu-back.
    return CRSBreak_Selective(m_pBreaker).DoReadSetUpstream(box, nullptr, down, up, value, poles);
}

int CDlgSelective::DoReadSetDownstream(fw::IComboBox* box, const CInfoBase* up,
                                       const CInfoBase* down, double value, int poles) {
    return CRSBreak_Selective(m_pBreaker).DoReadSetDownstream(box, nullptr, up, down, value, poles);
}

int CDlgSelective::DoReadSetListValues(fw::IComboBox* box) {
    return CRSBreak_Selective(m_pBreaker).DoReadSetListIs(box);
}

int32_t CDlgSelective::DoReadPairValue(const CInfoBase& up, const CInfoBase& down, double* value) {
    return DoLookUpIs(m_pBreaker, up, down, value);
}
