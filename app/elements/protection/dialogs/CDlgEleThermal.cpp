/*
 * Edits a thermal relay element in a row dialog: its reference name, voltage, poles, product
 * choice (maker, series, type), co-ordination and calculation point. The constructor loads the
 * model's values inside Quietly. It then wires handlers that write each change straight into the
 * model and into three bad flags (name, voltage, product), which DoUpdateOk turns into the OK
 * state. ConnectProductBoxes chains the product boxes by calling DoChainFrom with the step below
 * the box that changed. DoChainFrom reloads the lower boxes from the breaker database, then reads
 * the chosen type's rating parts into the model's adjust object, which the Detail sheet edits.
 */
#include "CDlgEleThermal.h"

#include "app/elements/protection/dialogs/CDetailSheet.h"
#include "app/elements/protection/dialogs/ProtectDialogKit.h"
#include "app/records/ModelDatabases.h"
#include "breakerdata/model/CInfoPart.h"
#include "breakerdata/model/CReadPart.h"
#include "breakerdata/recordsets/CRSBreak_Group.h"
#include "breakerdata/recordsets/CRSBreak_Type.h"
#include "breakerdata/recordsets/CRSManufacture.h"
#include "framework/QtCombo.h"
#include "framework/Resources.h"
#include "listdata/CRSList_VoltLow.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <optional>

using namespace machinedlg;

namespace {

// Steps of the product chain; 0, 1 and 2 match the steps ConnectProductBoxes passes, and
// DoChainFrom tests them with <= so an earlier step also runs every later one.
enum Step { kSeries, kTypes, kTypeData };

// One field range serves both to limit typing in the voltage box and to check it when OK is
// pressed.
const typednum::Field kVoltageField = fieldrange::kCircuitVoltage;

// May be null; each caller tests the result before using it.
fw::CDatabase* BreakerDb() {
    return GetModelDatabases().pBreaker;
}

} // namespace

CDlgEleThermal::CDlgEleThermal(CEleThermal& model, int32_t voltageFixed, int32_t mode,
                               QWidget* parent)
    : CRowDialog(180, "Thermal", parent), m_model(model), m_nMode(mode) {
    m_wndName = AddEdit(1060, "Reference No.:");
    m_wndVoltage = AddCombo(1089, "Voltage(V):", true, 3);
    m_wndPoles = AddCombo(1182, "Poles:", false);
    m_wndMaker = AddCombo(1009, "Manufacturer:", false);
    m_wndSeries = AddCombo(1010, "Series:", false);
    m_wndType = AddCombo(1011, "Type:", false);
    auto* group = new QGroupBox(QStringLiteral("Co-ordination"), this);
    auto* radios = new QHBoxLayout(group);
    m_wndType1 = AddRadio(1131, "Type1", group);
    m_wndType2 = AddRadio(1133, "Type2", group);
    radios->addWidget(m_wndType1);
    radios->addWidget(m_wndType2);
    Rows()->addRow(group);
    m_wndCalcPoint = AddCheck(1181, "Calculation point");
    m_wndDetail = new QPushButton(QStringLiteral("Detail..."), this);
    fw::SetControlId(m_wndDetail, 1119);
    m_wndDetail->setAutoDefault(false);
    Rows()->addRow(m_wndDetail);

    // Without an adjust object the dialog keeps its empty rows and no handler is connected, so
    // nothing below runs.
    CObjAdjust* adjust = m_model.GetAdjust();
    if (!adjust)
        return;
    m_pInfoBase = &adjust->m_infoBase;

    Quietly([this] {
        SetText(m_wndName, m_model.m_strName);
        if (fw::CDatabase* list = GetModelDatabases().pList) {
            fw::CQtCombo voltages(m_wndVoltage);
            int32_t scratch = 0;
            CRSList_VoltLow(list).DoReadSetDefaultLV(&voltages, &scratch);
        }
        SetText(m_wndVoltage, m_model.DoGetTextVoltage(0));
        // The relay is three-pole; the list offers that alone.
        m_wndPoles->addItem(QStringLiteral("3"));
        // findText gives -1 for any stored pole count other than 3, which leaves the box without a
        // selection.
        m_wndPoles->setCurrentIndex(m_wndPoles->findText(QString::number(m_model.GetPoles())));
        (m_model.m_nCoordination == 1 ? m_wndType1 : m_wndType2)->setChecked(true);
        m_wndCalcPoint->setChecked(m_model.m_nCalcPoint == 1);
    });
    // A positive fixed voltage locks the box; 0 or below leaves it editable.
    m_wndVoltage->setEnabled(voltageFixed <= 0);
    DoFillProduct();
    // Detail is offered when rating parts are already held or a type id is stored.
    m_wndDetail->setEnabled(!adjust->m_listInfoPart.IsEmpty() || m_pInfoBase->m_lTypeID > 0);

    OnEdited(m_wndName, [this](const std::string& text) {
        m_model.m_strName = text;
        m_bBadName = text.empty();
        DoUpdateOk();
    });
    OnEdited(m_wndVoltage, [this](const std::string& text) {
        const std::optional<double> value = typednum::Read(text, typednum::Form::Whole);
        m_bBadVoltage = !value || *value < 1.0;
        DoUpdateOk();
        // A voltage beyond any installation's is not taken; OK says so.
        if (!m_bBadVoltage && *value <= protectdlg::kHighestVoltage)
            m_model.SetVoltage(static_cast<int32_t>(*value));
    });
    // A picked entry is stored only when it reads as a whole number of at least 1.
    OnChosen(m_wndVoltage, [this](int index) {
        const std::optional<double> value =
            typednum::Read(m_wndVoltage->itemText(index).toStdString(), typednum::Form::Whole);
        if (value && *value >= 1.0)
            m_model.SetVoltage(static_cast<int32_t>(*value));
        m_bBadVoltage = false;
        DoUpdateOk();
    });
    protectdlg::ConnectProductBoxes(*this, {m_wndMaker, m_wndSeries, m_wndType}, *m_pInfoBase,
                                    adjust->m_readBase, [this](int step) { DoChainFrom(step); });
    connect(m_wndType1, &QRadioButton::clicked, this, [this] { m_model.m_nCoordination = 1; });
    connect(m_wndType2, &QRadioButton::clicked, this, [this] { m_model.m_nCoordination = 0; });
    connect(m_wndCalcPoint, &QCheckBox::clicked, this,
            [this](bool checked) { m_model.m_nCalcPoint = checked ? 1 : 0; });
    connect(m_wndDetail, &QPushButton::clicked, this, [this] { OnDetail(); });
    typednum::FitTypingLimits(*this, &kVoltageField, &kVoltageField + 1);
    // Runs on OK: the voltage field's range check first, its nonzero result returned as is;
    // otherwise the model's DoCheckData result, where 0 means all good.
    SetCheck([this]() -> uint32_t {
        const unsigned bad = typednum::DoCheckFields(*this, &kVoltageField, &kVoltageField + 1);
        if (bad != 0)
            return bad;
        return static_cast<uint32_t>(m_model.DoCheckData());
    });
}

void CDlgEleThermal::DoUpdateOk() {
    EnableOk(!m_bBadName && !m_bBadVoltage && !m_bBadProduct);
}

// Refills all three product boxes from the stored selection. The type's device data is read by id
// into the selection and the adjust's read data only when the stored type is found.
void CDlgEleThermal::DoFillProduct() {
    Quietly([this] {
        const CInfoBase& info = *m_pInfoBase;
        protectdlg::DoFillMakers(m_wndMaker, info);
        protectdlg::DoFillGroups(m_wndSeries, info);
        if (protectdlg::DoFillTypes(m_wndType, info))
            if (fw::CDatabase* db = BreakerDb())
                CRSBreak_Type(db).DoReadByTypeID(info.m_lTypeID, m_pInfoBase,
                                                 &m_model.GetAdjust()->m_readBase, 0);
    });
}

// Step 0 (maker changed) reloads series, types and type data; 1 (series changed) reloads types and
// data; 2 (type changed) reloads only the data. Any failure stops the chain and marks the product
// bad.
void CDlgEleThermal::DoChainFrom(int step) {
    fw::CDatabase* db = BreakerDb();
    CObjAdjust* adjust = m_model.GetAdjust();
    CInfoBase& info = *m_pInfoBase;
    // seriesToo is set when the series list itself could not be filled, so the series box is
    // disabled as well.
    auto fail = [this](bool seriesToo) {
        if (seriesToo)
            m_wndSeries->setEnabled(false);
        m_wndType->setEnabled(false);
        m_wndDetail->setEnabled(false);
        m_bBadProduct = true;
        DoUpdateOk();
    };
    if (!db) {
        fail(true);
        return;
    }
    if (step <= kSeries) {
        int32_t series = 0;
        Quietly([&] {
            fw::CQtCombo box(m_wndSeries);
            series = CRSBreak_Group(db).DoReadSetDefaultEG(&box, info.m_lManufactureID,
                                                           info.m_nKindFlag, &info, 1);
        });
        if (series <= 0) {
            fail(true);
            return;
        }
        m_wndSeries->setEnabled(true);
    }
    if (step <= kTypes) {
        int32_t type = 0;
        Quietly([&] {
            fw::CQtCombo box(m_wndType);
            type = CRSBreak_Type(db).DoReadSetDefaultET(
                &box, info.m_lManufactureID, info.m_lGroupID, &info, &adjust->m_readBase, 1);
        });
        if (type <= 0) {
            fail(false);
            return;
        }
    }
    // The type's device data, then the setting parts of its rating.
    const int32_t rated = info.DoReadDefaultByTypeID(db, &adjust->m_readBase, 0);
    int parts = 0;
    if (rated > 0) {
        // The old parts are removed first so parts of the previous type never mix with the new
        // ones.
        adjust->m_listInfoPart.DoDeleteAllInfoParts();
        adjust->m_listReadPart.DoDeleteAllReadParts();
        parts = adjust->m_listInfoPart.DoReadDefaultAllInfoPart(db, rated, &adjust->m_listReadPart);
    }
    m_wndType->setEnabled(rated > 0);
    m_wndDetail->setEnabled(parts > 0);
    // Example: rated 12 with 0 parts leaves the type box enabled but Detail and OK disabled.
    m_bBadProduct = rated <= 0 || parts <= 0;
    DoUpdateOk();
}

// Reached only through the Detail button, which the constructor connects only after finding an
// adjust object, so adjust is not null here.
void CDlgEleThermal::OnDetail() {
    CObjAdjust* adjust = m_model.GetAdjust();
    CDetailSheet sheet(protectdlg::DetailCaption(m_pInfoBase->m_strTypeName), this);
    sheet.DoBuildFromAdjust(*adjust);
    if (sheet.exec() != QDialog::Accepted)
        return;
    sheet.DoStoreBack(*adjust);
    // Refills the boxes so they show the selection as the sheet left it.
    DoFillProduct();
}
