/*
 * Runs the single-breaker search dialog. Voltage, rated current, breaking capacity and poles are
 * the conditions, and manufacturer, kind and type narrow the result; the dialog keeps them all in
 * m_InfoBase, m_dCapacity and m_nPoles. OnInitDialog drops stored values the fields cannot show,
 * fills each list from the breaker and list databases and selects the stored names. Each change
 * handler reads its field, updates the condition and refills the lists that depend on it in the
 * chain manufacturer, kind, type. It then calls DoSetSearch, which enables Search only when the
 * event and IsSearchable both allow it. m_dCapacity holds 1000 times the kA shown.
 */
#include "catalogue/dialogs/CDlgCatalogue.h"

#include "catalogue/model/ParseNumber.h"
#include "catalogue/model/TypedCondition.h"
#include "catalogue/model/ZedezuziIds.h"

#include "breakerdata/model/CReadBase.h"
#include "breakerdata/recordsets/CRSBreak_Capacity.h"
#include "breakerdata/recordsets/CRSBreak_Group.h"
#include "breakerdata/recordsets/CRSBreak_TypeLVCB.h"
#include "breakerdata/recordsets/CRSManufacture.h"
#include "listdata/CRSList_VoltLow.h"

#include "framework/QtCombo.h"
#include "framework/Resources.h"
#include "tools/Filvaron.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLineEdit>
#include <QPushButton>

using namespace searchdlg;

namespace {

// Text of a number as the dialog shows it; the same text is set into fields and matched against
// the pole entries.
std::string Number(double value) {
    return DLLGetTextByBeams(value, 0);
}

} // namespace

// The conditions group holds editable voltage and capacity combos, a rated-current edit and a pole
// list of 1 to 4. The narrowing group holds the manufacturer, kind and type lists and Clear.
CDlgCatalogue::CDlgCatalogue(fw::CDatabase* breaker, fw::CDatabase* list, QWidget* parent)
    : CSearchDialog(zzid::IDD_CATALOGUE, "Optional", parent), m_pBreaker(breaker), m_pList(list) {
    QGridLayout* conditions = nullptr;
    AddGroup("Search conditions", &conditions);
    m_wndVoltage = AddCombo(conditions, 0, zzid::IDC_VOLTAGE, "Voltage(V):", true, 3);
    m_wndRatedCurrent = AddEdit(conditions, 1, zzid::IDC_RATED_CURRENT, "Rated current(A):", 5);
    m_wndCapacity = AddCombo(conditions, 2, zzid::IDC_CAPACITY, "Breaking capacity(kA):", true, 3);
    m_wndPoles = AddCombo(conditions, 3, zzid::IDC_POLES, "Number of poles:", false);
    for (const char* poles : {"1", "2", "3", "4"})
        m_wndPoles->addItem(QString::fromLatin1(poles));

    QGridLayout* narrowing = nullptr;
    AddGroup("Narrowing conditions", &narrowing);
    m_wndManufacturer = AddCombo(narrowing, 0, zzid::IDC_MANUFACTURER, "Manufacturer:", false);
    m_wndKind = AddCombo(narrowing, 1, zzid::IDC_KIND, "Kind:", false);
    m_wndType = AddCombo(narrowing, 2, zzid::IDC_TYPE, "Type:", false);
    m_wndClear = new QPushButton(QStringLiteral("Clear"), narrowing->parentWidget());
    fw::SetControlId(m_wndClear, zzid::IDC_CLEAR);
    narrowing->addWidget(m_wndClear, 3, 1);
    AddButtons();

    // Picked and typed changes of one combo go to separate handlers: a picked entry is read from
    // the list, and a typed text is checked by typedcond.
    OnPicked(m_wndVoltage, [this] { OnSelchangeVoltage(); });
    OnTyped(m_wndVoltage, [this] { OnEditchangeVoltage(); });
    OnTyped(m_wndRatedCurrent, [this] { OnChangeRatedCurrent(); });
    OnPicked(m_wndCapacity, [this] { OnSelchangeCapacity(); });
    OnTyped(m_wndCapacity, [this] { OnEditchangeCapacity(); });
    OnPicked(m_wndPoles, [this] { OnSelchangePoles(); });
    OnPicked(m_wndManufacturer, [this] { OnSelchangeManufacturer(); });
    OnPicked(m_wndKind, [this] { OnSelchangeKind(); });
    OnPicked(m_wndType, [this] { OnSelchangeType(); });
    connect(m_wndClear, &QPushButton::clicked, this, [this] { OnClear(); });
}

// Only the rated-current field is exchanged: true copies the field into m_strRatedCurrent, and
// false writes the string back into the field. Handlers call it with true first and false last.
void CDlgCatalogue::UpdateData(bool saveAndValidate) {
    if (saveAndValidate)
        m_strRatedCurrent = Text(m_wndRatedCurrent);
    else
        SetText(m_wndRatedCurrent, m_strRatedCurrent);
}

void CDlgCatalogue::OnInitDialog() {
    // The wait cursor stays for the whole fill, because each list is read from the databases.
    CWaitCursor wait;
    // A condition the fields cannot show as itself (a document of an older
    // version searched for 1e300 A) is not searched for again: its field
    // starts empty, as for no condition.
    if (!typedcond::Holds(typedcond::kVoltage, m_InfoBase.m_nVoltage))
        m_InfoBase.m_nVoltage = 0;
    if (!typedcond::Holds(typedcond::kRatedCurrent, m_InfoBase.m_dRatedValue))
        m_InfoBase.m_dRatedValue = 0.0;
    // The capacity is checked in kA, the unit of its field, because m_dCapacity holds 1000 times
    // that value.
    if (!typedcond::Holds(typedcond::kCapacity, m_dCapacity / 1000.0))
        m_dCapacity = 0.0;
    fw::CQtCombo voltage(m_wndVoltage);
    voltage.ResetContent();
    CRSList_VoltLow(m_pList).DoReadSetDefaultLV(&voltage, nullptr);
    // The voltage text is set after the list is filled, so that resetting the list does not clear
    // it.
    SetText(m_wndVoltage, m_InfoBase.DoGetTextVoltage(0));

    // A rated current of 0 or less is no condition and leaves the field empty. It also keeps
    // Search disabled at the start.
    bool rated = m_InfoBase.m_dRatedValue > 0;
    m_strRatedCurrent = rated ? Number(m_InfoBase.m_dRatedValue) : std::string();

    fw::CQtCombo capacity(m_wndCapacity);
    capacity.ResetContent();
    CRSBreak_Capacity(m_pBreaker).DoReadSetListCapacity(&capacity);
    // With no capacity condition the capacity text stays unset. Otherwise 25000 shows as the text
    // of 25.
    if (m_dCapacity > 0)
        SetText(m_wndCapacity, Number(m_dCapacity / 1000.0));

    fw::CQtCombo poles(m_wndPoles);
    // A pole count that no entry shows finds no entry, so no pole is selected.
    poles.SetCurSel(poles.FindStringExact(-1, Number(m_nPoles)));

    // The order matters: each fill reads the ID that the fill before it selected and reread, the
    // manufacturer for the kinds and the group for the types.
    DoFillManufacturers();
    DoFillKinds();
    DoFillTypes();
    UpdateData(false);
    DoSetSearch(rated);
}

void CDlgCatalogue::DoFillManufacturers() {
    fw::CQtCombo box(m_wndManufacturer);
    box.ResetContent();
    CRSManufacture makers(m_pBreaker);
    // Manufacturers are listed for the kind flag. When the stored name is listed, that
    // manufacturer's record is reread by ID into m_InfoBase; an unlisted name leaves the record as
    // it was.
    makers.DoReadSetDefaultM(&box, static_cast<unsigned>(m_InfoBase.m_nKindFlag), nullptr, 0);
    int index = box.FindStringExact(-1, m_InfoBase.m_strManufactureName);
    box.SetCurSel(index);
    if (index >= 0)
        CRSManufacture(m_pBreaker).DoReadByManufactureID(m_InfoBase.m_lManufactureID, &m_InfoBase);
}

void CDlgCatalogue::DoFillKinds() {
    fw::CQtCombo box(m_wndKind);
    box.ResetContent();
    // Without a manufacturer the kind list stays empty.
    if (m_InfoBase.m_lManufactureID <= 0)
        return;
    CRSBreak_Group(m_pBreaker)
        .DoReadSetDefaultEG(&box, m_InfoBase.m_lManufactureID, m_InfoBase.m_nKindFlag, nullptr, 0);
    int index = box.FindStringExact(-1, m_InfoBase.m_strGroupName);
    box.SetCurSel(index);
    if (index >= 0)
        CRSBreak_Group(m_pBreaker)
            .DoReadByManuGroupID(m_InfoBase.m_lManufactureID, m_InfoBase.m_lGroupID, &m_InfoBase);
}

void CDlgCatalogue::DoFillTypes() {
    fw::CQtCombo box(m_wndType);
    box.ResetContent();
    // Without a kind the type list stays empty. Types are filtered by every condition
    // (manufacturer, group, voltage, rating, capacity and poles), so a change to any of them
    // refills this list.
    if (m_InfoBase.m_lGroupID <= 0)
        return;
    CRSBreak_TypeLVCB(m_pBreaker)
        .DoReadSetByIDValue(&box, m_InfoBase.m_lManufactureID, m_InfoBase.m_lGroupID,
                            m_InfoBase.m_nVoltage, m_InfoBase.m_dRatedValue, m_dCapacity, m_nPoles);
    // A type that is not listed stays in the conditions, shown unselected.
    box.SetCurSel(box.FindStringExact(-1, m_InfoBase.m_strTypeName));
}

bool CDlgCatalogue::IsSearchable() {
    // Search needs a rating above 0 and a voltage of at least 1. A capacity of 0 is no condition
    // and passes.
    if (m_InfoBase.m_dRatedValue <= 0 || m_InfoBase.m_nVoltage < 1 || m_dCapacity < 0)
        return false;
    // When no type is chosen, the conditions alone are enough.
    if (m_InfoBase.m_lTypeID <= 0)
        return true;
    fw::CQtCombo types(m_wndType);
    int shown = types.GetCurSel();
    // A chosen type must still be the entry shown, since a refill may have left it unselected.
    if (shown < 0 || types.GetItemData(shown) != m_InfoBase.m_lTypeID)
        return false;
    // The type's record is read into a copy so that the check does not overwrite the dialog's
    // conditions. At least one matching row for the rating and poles is required.
    CInfoBase scratch = m_InfoBase;
    CReadBase reference;
    return CRSBreak_TypeLVCB(m_pBreaker)
               .DoReadByTypeIDValue(m_InfoBase.m_lTypeID, m_InfoBase.m_dRatedValue, m_nPoles,
                                    &scratch, &reference) >= 1;
}

// The event's own verdict is kept for the handlers that do not judge the search themselves (poles,
// manufacturer, kind, type and Clear). Search is enabled only when IsSearchable agrees as well.
void CDlgCatalogue::DoSetSearch(bool enableByEvent) {
    m_bSearchByEvent = enableByEvent;
    EnableSearch(enableByEvent && IsSearchable());
}

void CDlgCatalogue::OnSelchangeVoltage() {
    UpdateData(true);
    // The picked entry replaces a refused text.
    SetRefused(m_wndVoltage, false);
    // Enabled whatever else holds, before the pick is looked at.
    bool search = true;
    fw::CQtCombo box(m_wndVoltage);
    int index = box.GetCurSel();
    if (index >= 0) {
        int voltage = parse_number::LeadingInt(box.GetLBText(index));
        // Types are refilled only when the picked voltage differs, so picking the current entry
        // again does nothing more.
        if (voltage != m_InfoBase.m_nVoltage) {
            CWaitCursor wait;
            m_InfoBase.m_nVoltage = voltage;
            DoFillTypes();
        }
    }
    UpdateData(false);
    DoSetSearch(search);
}

void CDlgCatalogue::OnEditchangeVoltage() {
    UpdateData(true);
    const typedcond::Typed typed = typedcond::Read(typedcond::kVoltage, Text(m_wndVoltage));
    const bool refused = typed.reading == typedcond::Reading::Refused;
    SetRefused(m_wndVoltage, refused);
    // A refused text keeps the previous voltage and the type list as they were.
    if (!refused) {
        CWaitCursor wait;
        m_InfoBase.m_nVoltage = static_cast<int>(typed.value);
        DoFillTypes();
    }
    UpdateData(false);
    DoSetSearch(m_InfoBase.m_nVoltage >= 1);
}

void CDlgCatalogue::OnChangeRatedCurrent() {
    UpdateData(true);
    // The rating is read from the string that UpdateData has just copied from the field.
    const typedcond::Typed typed = typedcond::Read(typedcond::kRatedCurrent, m_strRatedCurrent);
    const bool refused = typed.reading == typedcond::Reading::Refused;
    SetRefused(m_wndRatedCurrent, refused);
    if (!refused) {
        CWaitCursor wait;
        m_InfoBase.m_dRatedValue = typed.value;
        // A new rating drops the chosen type, which may not be made for that rating.
        m_InfoBase.m_lTypeID = 0;
        m_InfoBase.m_strTypeName.clear();
        DoFillTypes();
    }
    UpdateData(false);
    DoSetSearch(m_InfoBase.m_dRatedValue > 0);
}

void CDlgCatalogue::OnSelchangeCapacity() {
    UpdateData(true);
    SetRefused(m_wndCapacity, false);
    fw::CQtCombo box(m_wndCapacity);
    int index = box.GetCurSel();
    if (index >= 0) {
        // Entries are in kA and are stored at 1000 times their value, so an entry read as 25 is
        // stored as 25000.
        double capacity = parse_number::Decimal(box.GetLBText(index)) * 1000.0;
        if (capacity != m_dCapacity) {
            CWaitCursor wait;
            m_dCapacity = capacity;
            DoFillTypes();
        }
    }
    UpdateData(false);
    // Picking a capacity always allows Search as far as this event goes; IsSearchable decides the
    // rest.
    DoSetSearch(true);
}

void CDlgCatalogue::OnEditchangeCapacity() {
    UpdateData(true);
    const typedcond::Typed typed = typedcond::Read(typedcond::kCapacity, Text(m_wndCapacity));
    const bool refused = typed.reading == typedcond::Reading::Refused;
    SetRefused(m_wndCapacity, refused);
    if (!refused) {
        CWaitCursor wait;
        m_dCapacity = typed.value * 1000.0;
        DoFillTypes();
    }
    UpdateData(false);
    // For this event to allow Search, a typed capacity must be above 0, although IsSearchable also
    // accepts 0.
    DoSetSearch(m_dCapacity > 0);
}

void CDlgCatalogue::OnSelchangePoles() {
    UpdateData(true);
    fw::CQtCombo box(m_wndPoles);
    int index = box.GetCurSel();
    if (index >= 0) {
        int poles = parse_number::LeadingInt(box.GetLBText(index));
        // A count below 1 is ignored. A new count drops the type, because types are listed per
        // pole count.
        if (poles >= 1 && poles != m_nPoles) {
            CWaitCursor wait;
            m_nPoles = poles;
            m_InfoBase.m_lTypeID = 0;
            m_InfoBase.m_strTypeName.clear();
            DoFillTypes();
        }
    }
    UpdateData(false);
    DoSetSearch(m_bSearchByEvent);
}

void CDlgCatalogue::OnSelchangeManufacturer() {
    UpdateData(true);
    fw::CQtCombo box(m_wndManufacturer);
    int index = box.GetCurSel();
    auto maker = static_cast<int32_t>(box.GetItemData(index));
    // A new manufacturer needs an ID of at least 1 that differs from the current one. It drops the
    // kind and the type, which both belong to the old manufacturer.
    if (index >= 0 && maker >= 1 && maker != m_InfoBase.m_lManufactureID) {
        CWaitCursor wait;
        m_InfoBase.m_lManufactureID = maker;
        m_InfoBase.m_strManufactureName = box.GetLBText(index);
        m_InfoBase.m_lGroupID = 0;
        m_InfoBase.m_strGroupName.clear();
        m_InfoBase.m_lTypeID = 0;
        m_InfoBase.m_strTypeName.clear();
        DoFillKinds();
        // The type list is emptied here directly, because the kind has just been cleared.
        fw::CQtCombo(m_wndType).ResetContent();
    }
    UpdateData(false);
    DoSetSearch(m_bSearchByEvent);
}

void CDlgCatalogue::OnSelchangeKind() {
    UpdateData(true);
    fw::CQtCombo makers(m_wndManufacturer);
    fw::CQtCombo kinds(m_wndKind);
    int maker = makers.GetCurSel();
    int kind = kinds.GetCurSel();
    // A kind counts only while a manufacturer with a positive ID is selected.
    if (maker >= 0 && makers.GetItemData(maker) > 0 && kind >= 0) {
        auto group = static_cast<int32_t>(kinds.GetItemData(kind));
        if (group >= 1 && group != m_InfoBase.m_lGroupID) {
            CWaitCursor wait;
            m_InfoBase.m_lGroupID = group;
            m_InfoBase.m_strGroupName = kinds.GetLBText(kind);
            m_InfoBase.m_lTypeID = 0;
            m_InfoBase.m_strTypeName.clear();
            // The group's record is read into m_InfoBase before the types, which are filtered by
            // it.
            CRSBreak_Group(m_pBreaker)
                .DoReadByManuGroupID(m_InfoBase.m_lManufactureID, group, &m_InfoBase);
            DoFillTypes();
        }
    }
    UpdateData(false);
    DoSetSearch(m_bSearchByEvent);
}

void CDlgCatalogue::OnSelchangeType() {
    UpdateData(true);
    bool search = m_bSearchByEvent;
    fw::CQtCombo box(m_wndType);
    int index = box.GetCurSel();
    auto type = static_cast<int32_t>(box.GetItemData(index));
    // Any nonzero ID that differs from the chosen type is taken.
    if (index >= 0 && type != 0 && type != m_InfoBase.m_lTypeID) {
        CWaitCursor wait;
        m_InfoBase.m_lTypeID = type;
        m_InfoBase.m_strTypeName = box.GetLBText(index);
        CReadBase scratch;
        // Fewer than one record for the rating and poles disables Search for this event, while the
        // type stays chosen.
        if (CRSBreak_TypeLVCB(m_pBreaker)
                .DoReadByTypeIDValue(type, m_InfoBase.m_dRatedValue, m_nPoles, &m_InfoBase,
                                     &scratch) < 1)
            search = false;
    }
    UpdateData(false);
    DoSetSearch(search);
}

void CDlgCatalogue::OnClear() {
    UpdateData(true);
    CWaitCursor wait;
    // Clear keeps the manufacturer and the conditions and drops the kind, the LVCB code and the
    // type. The refill then lists the manufacturer's kinds again and, with the group at 0, leaves
    // the type list empty.
    m_InfoBase.m_lGroupID = 0;
    m_InfoBase.m_strGroupName.clear();
    m_InfoBase.m_nLVCBCode = 0;
    m_InfoBase.m_lTypeID = 0;
    m_InfoBase.m_strTypeName.clear();
    DoFillKinds();
    DoFillTypes();
    UpdateData(false);
    DoSetSearch(m_bSearchByEvent);
}
