/*
 * Edits a high-voltage circuit breaker in a row dialog; each change is written at once into the
 * model and into its first characteristic's info and read bases. The maker, group and type combos
 * form a chain: a change at one step calls DoChainFrom, which reloads the later steps from the
 * breaker database and rebuilds the characteristic's setting parts. OK stays enabled only while no
 * name, typed-field or product flag is bad. On OK the check function validates the typed fields,
 * requires the CT primary current to be at least the secondary, and ends with the model's own
 * check.
 */
#include "CDlgEleHVCB.h"

#include "app/elements/frame/dialogs/TypedNumber.h"
#include "app/elements/protection/dialogs/CDetailSheet.h"
#include "app/elements/protection/dialogs/ProtectDialogKit.h"
#include "app/elements/supply/dialogs/SupplyDialogKit.h"
#include "app/records/ModelDatabases.h"
#include "breakerdata/model/CInfoPart.h"
#include "breakerdata/model/CReadPart.h"
#include "breakerdata/recordsets/CRSBreak_Group.h"
#include "breakerdata/recordsets/CRSBreak_Type.h"
#include "breakerdata/recordsets/CRSManufacture.h"
#include "framework/Format.h"
#include "framework/MessageBox.h"
#include "framework/QtCombo.h"
#include "framework/Resources.h"
#include "framework/StringTable.h"
#include "listdata/CRSList_CT1Current.h"
#include "listdata/CRSList_VoltHigh.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>

#include <iterator>

#include <optional>
#include <tuple>

using namespace machinedlg;

namespace {

// Indexes into m_bBadTyped only; its order differs from kFields, where fields are picked by
// pointer (voltage, CT1, CT2, rated, capacity).
enum Typed { kVoltage, kRated, kCapacity, kCT1, kCT2 };

// The typed fields: the voltage and the CT currents whole numbers, the rated
// current and the breaking capacity decimals (empty when not given).
const typednum::Field kFields[] = {
    fieldrange::kCircuitVoltage,   fieldrange::kHVCBCT1Current,       fieldrange::kHVCBCT2Current,
    fieldrange::kHVCBRatedCurrent, fieldrange::kHVCBBreakingCapacity,
};
// A step passed to DoChainFrom redoes that step and every later one; kDefaults only rereads the
// type's defaults.
enum Step { kGroups, kTypes, kDefaults };
// "\"%s\" must not be below \"%s\"."
constexpr unsigned IDS_MUST_NOT_BE_BELOW = 26607;

// May be null; every caller checks before use.
fw::CDatabase* BreakerDb() {
    return GetModelDatabases().pBreaker;
}

} // namespace

CDlgEleHVCB::CDlgEleHVCB(CEleHVCB& model, int32_t voltageLock, int32_t mode, QWidget* parent)
    : CRowDialog(165, "High-voltage circuit breaker", parent), m_model(model),
      m_nVoltageLock(voltageLock), m_nMode(mode) {
    m_wndName = AddEdit(1060, "Reference No.:");
    m_wndVoltage = AddCombo(1089, "Voltage(V):", true);
    m_wndRated = AddEdit(1100, "Rated current(A):", false, 5);
    m_wndCapacity = AddEdit(1106, "Breaking capacity(kA):", false, 5);
    m_wndCT1 = AddCombo(1101, "CT primary current(A):", true, 4);
    m_wndCT2 = AddCombo(1102, "CT secondary current(A):", true, 2);
    m_wndMaker = AddCombo(1009, "OCR Manufacturer:", false);
    m_wndGroup = AddCombo(1010, "", false);
    m_wndType = AddCombo(1011, "OCR type:", false);
    typednum::FitTypingLimits(*this, std::begin(kFields), std::end(kFields));
    // The relay's group is chosen with its maker; its box stays hidden.
    m_wndGroup->hide();
    if (QWidget* label = Rows()->labelForField(m_wndGroup))
        label->hide();
    m_wndDetail = new QPushButton(QStringLiteral("Detail..."), this);
    fw::SetControlId(m_wndDetail, 1119);
    m_wndDetail->setAutoDefault(false);
    Rows()->addRow(m_wndDetail);
    m_wndCalcPoint = AddCheck(1181, "Calculation point");
    m_wndOff = AddCheck(1189, "OFF");

    CObjAdjust* adjust = m_model.GetAdjust();
    // Without a characteristic the dialog shows empty controls and connects none of the handlers
    // below.
    if (!adjust)
        return;
    m_pInfoBase = &adjust->m_infoBase;
    m_pReadBase = &adjust->m_readBase;
    CInfoBase& info = *m_pInfoBase;

    Quietly([this, &info] {
        SetText(m_wndName, m_model.m_strName);
        const CModelDatabases& dbs = GetModelDatabases();
        if (dbs.pList) {
            fw::CQtCombo voltages(m_wndVoltage);
            int32_t scratch = 0;
            // The default value returned in scratch is discarded; only the combo's list is wanted.
            CRSList_VoltHigh(dbs.pList).DoReadSetDefaultLV(&voltages, &scratch, 1);
            fw::CQtCombo primaries(m_wndCT1);
            int current = 0;
            CRSList_CT1Current(dbs.pList).DoReadSetDefaultLC(&primaries, &current);
        }
        // The text limit follows the stored voltage: 690 allows 3 characters, 6600 allows 5.
        supplydlg::LimitText(m_wndVoltage, info.m_nVoltage < 1000 ? 3 : 5);
        SetText(m_wndVoltage, m_model.DoGetTextVoltage(0));
        SetText(m_wndRated, m_model.DoGetTextRatedCurrent(0));
        SetText(m_wndCapacity, m_model.DoGetTextBreakingCapacity(0));
        SetText(m_wndCT1, std::to_string(info.m_nCT1Current));
        m_wndCT2->addItem(QStringLiteral("5"));
        SetText(m_wndCT2, std::to_string(info.m_nCT2Current));
        m_wndCalcPoint->setChecked(m_model.m_nCalcPoint == 1);
        m_wndOff->setChecked(m_model.m_nOff == 1);
    });
    // A positive voltage lock leaves the voltage fixed from outside the dialog.
    m_wndVoltage->setEnabled(m_nVoltageLock <= 0);
    DoFillProduct();

    OnEdited(m_wndName, [this](const std::string& text) {
        m_model.m_strName = text;
        m_bBadName = text.empty();
        DoUpdateOk();
    });
    // The voltage and the CT currents: whole numbers of 1 or more. A text
    // that is no such number disables OK; a number beyond the field's range
    // is not taken (nor converted), and OK says so.
    struct WholeBox {
        QComboBox* box;
        Typed typed;
        const typednum::Field* field;
        int32_t CInfoBase::*value;
    };
    for (const WholeBox& w : {WholeBox{m_wndVoltage, kVoltage, &kFields[0], &CInfoBase::m_nVoltage},
                              WholeBox{m_wndCT1, kCT1, &kFields[1], &CInfoBase::m_nCT1Current},
                              WholeBox{m_wndCT2, kCT2, &kFields[2], &CInfoBase::m_nCT2Current}}) {
        auto store = [this, w](const std::string& text) {
            const std::optional<double> value = typednum::Read(text, typednum::Form::Whole);
            // The bad flag is set before Take, so a text such as "abc" or "0" disables OK even
            // when nothing is stored.
            m_bBadTyped[w.typed] = !value || *value < 1.0;
            DoUpdateOk();
            int32_t whole = 0;
            if (!typednum::Take(*w.field, text, whole))
                return;
            // The voltage goes through the model's SetVoltage so the model applies its own rules;
            // the CT currents are written straight into the info base through the member pointer.
            if (w.typed == kVoltage)
                m_model.SetVoltage(whole);
            else
                m_pInfoBase->*w.value = whole;
        };
        OnEdited(w.box, store);
        OnChosen(w.box, [this, w, store](int index) {
            store(w.box->itemText(index).toStdString());
            // A value picked from the list is treated as valid, clearing any bad flag store just
            // set.
            m_bBadTyped[w.typed] = false;
            DoUpdateOk();
        });
    }
    // The rated current and the breaking capacity: 0 or more; empty is 0.
    struct DecimalEdit {
        QLineEdit* edit;
        Typed typed;
        const typednum::Field* field;
        double CEleHVCB::*value;
    };
    for (const DecimalEdit& d :
         {DecimalEdit{m_wndRated, kRated, &kFields[3], &CEleHVCB::m_dRatedCurrent},
          DecimalEdit{m_wndCapacity, kCapacity, &kFields[4], &CEleHVCB::m_dBreakingCapacity}}) {
        OnEdited(d.edit, [this, d](const std::string& text) {
            // Empty text counts as 0 and is valid; "-2.5" reads but is flagged bad for being below
            // 0.
            const std::optional<double> value = text.empty()
                                                    ? std::optional<double>(0.0)
                                                    : typednum::Read(text, typednum::Form::Decimal);
            m_bBadTyped[d.typed] = !value || *value < 0.0;
            DoUpdateOk();
            if (text.empty())
                m_model.*d.value = 0.0;
            else
                typednum::Take(*d.field, text, m_model.*d.value);
        });
    }
    protectdlg::ConnectProductBoxes(*this, {m_wndMaker, m_wndGroup, m_wndType}, *m_pInfoBase,
                                    *m_pReadBase, [this](int step) { DoChainFrom(step); });
    connect(m_wndDetail, &QPushButton::clicked, this, [this] { OnDetail(); });
    connect(m_wndCalcPoint, &QCheckBox::clicked, this,
            [this](bool checked) { m_model.m_nCalcPoint = checked ? 1 : 0; });
    connect(m_wndOff, &QCheckBox::clicked, this,
            [this](bool checked) { m_model.m_nOff = checked ? 1 : 0; });
    SetCheck([this]() -> uint32_t {
        // Checks voltage and both CT currents, kFields[0] up to kFields[3]; the first bad field's
        // id ends the check.
        const unsigned bad = typednum::DoCheckFields(*this, &kFields[0], &kFields[3]);
        if (bad != 0)
            return bad;
        // An empty rated current or breaking capacity means "not given".
        for (const typednum::Field* field : {&kFields[3], &kFields[4]}) {
            // An empty rated current or breaking capacity skips its range check.
            if (!typednum::FieldText(*this, field->id).empty())
                if (unsigned b = typednum::DoCheckFields(*this, field, field + 1))
                    return b;
        }
        const CInfoBase& info = *m_pInfoBase;
        // With CT1 at 1 and CT2 at 5 the message is shown and the CT primary field's id is
        // returned, so OK is refused.
        if (info.m_nCT1Current < info.m_nCT2Current) {
            fw::AppMessageBox(
                fw::FormatStrings(fw::LoadString(IDS_MUST_NOT_BE_BELOW),
                                  {fieldrange::LabelName(fieldrange::kHVCBCT1Current.label),
                                   fieldrange::LabelName(fieldrange::kHVCBCT2Current.label)}),
                fw::mb::Ok | fw::mb::IconExclamation);
            return kFields[1].id;
        }
        return static_cast<uint32_t>(m_model.DoCheckData());
    });
}

void CDlgEleHVCB::DoUpdateOk() {
    // OK needs a name, a usable product and all five typed fields valid.
    bool ok = !m_bBadName && !m_bBadProduct;
    for (bool bad : m_bBadTyped)
        ok = ok && !bad;
    EnableOk(ok);
}

void CDlgEleHVCB::DoFillProduct() {
    Quietly([this] {
        const CInfoBase& info = *m_pInfoBase;
        // Each fill that returns true rereads the chosen maker, group or type record into the info
        // base.
        if (protectdlg::DoFillMakers(m_wndMaker, info))
            if (fw::CDatabase* db = BreakerDb())
                CRSManufacture(db).DoReadByManufactureID(info.m_lManufactureID, m_pInfoBase);
        if (protectdlg::DoFillGroups(m_wndGroup, info))
            if (fw::CDatabase* db = BreakerDb())
                CRSBreak_Group(db).DoReadByManuGroupID(info.m_lManufactureID, info.m_lGroupID,
                                                       m_pInfoBase);
        if (protectdlg::DoFillTypes(m_wndType, info))
            if (fw::CDatabase* db = BreakerDb())
                CRSBreak_Type(db).DoReadByTypeID(info.m_lTypeID, m_pInfoBase, m_pReadBase, 0);
    });
}

void CDlgEleHVCB::DoChainFrom(int step) {
    fw::CDatabase* db = BreakerDb();
    CInfoBase& info = *m_pInfoBase;
    // Disables the boxes named, always the Detail button, and marks the product bad so OK is
    // disabled.
    auto fail = [this](bool groupsToo, bool typesToo) {
        if (groupsToo)
            m_wndGroup->setEnabled(false);
        if (typesToo)
            m_wndType->setEnabled(false);
        m_wndDetail->setEnabled(false);
        m_bBadProduct = true;
        DoUpdateOk();
    };
    if (!db) {
        fail(true, true);
        return;
    }
    if (step <= kGroups) {
        int32_t group = 0;
        Quietly([&] {
            fw::CQtCombo groups(m_wndGroup);
            group = CRSBreak_Group(db).DoReadSetDefaultEG(&groups, info.m_lManufactureID,
                                                          info.m_nKindFlag, &info, 1);
        });
        // A result of 0 or less means no group could be chosen, so both group and type are
        // disabled.
        if (group <= 0) {
            fail(true, true);
            return;
        }
        m_wndGroup->setEnabled(true);
    }
    if (step <= kTypes) {
        int32_t type = 0;
        Quietly([&] {
            fw::CQtCombo types(m_wndType);
            type = CRSBreak_Type(db).DoReadSetDefaultET(&types, info.m_lManufactureID,
                                                        info.m_lGroupID, &info, m_pReadBase, 1);
        });
        if (type <= 0) {
            fail(false, true);
            return;
        }
    }
    // Reads the chosen type's defaults; a result of 0 or less is treated as failure and disables
    // the type box.
    const int32_t rated = info.DoReadDefaultByTypeID(db, m_pReadBase, 0);
    if (rated <= 0) {
        fail(false, true);
        return;
    }
    m_wndType->setEnabled(true);
    CObjAdjust* adjust = m_model.GetAdjust();
    // The old setting and read parts are deleted before the defaults are read, so parts from a
    // previous type never remain.
    adjust->m_listInfoPart.DoDeleteAllInfoParts();
    adjust->m_listReadPart.DoDeleteAllReadParts();
    const int parts =
        adjust->m_listInfoPart.DoReadDefaultAllInfoPart(db, rated, &adjust->m_listReadPart);
    // Detail is usable, and the product valid, only when at least one part was read.
    m_wndDetail->setEnabled(parts > 0);
    m_bBadProduct = parts <= 0;
    DoUpdateOk();
}

void CDlgEleHVCB::OnDetail() {
    CObjAdjust* adjust = m_model.GetAdjust();
    CDetailSheet sheet(protectdlg::DetailCaption(m_pInfoBase->m_strTypeName), this);
    sheet.DoBuildFromAdjust(*adjust);
    if (sheet.exec() != QDialog::Accepted)
        return;
    // Only an accepted sheet is stored back; the product boxes are then refilled because the sheet
    // may have changed the chosen type.
    sheet.DoStoreBack(*adjust);
    DoFillProduct();
}
