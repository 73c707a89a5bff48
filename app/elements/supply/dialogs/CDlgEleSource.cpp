/*
 * Edits a supply source element. The constructor lays out fixed-position controls and connects
 * each user edit to a handler. OnInitDialog fills the voltage and capacity lists, shows
 * m_eleSource's values and locks controls by m_nMode; it reads m_eleSource, m_infoSkeleton and
 * m_nMode, so those need their values before it is called. Each handler parses its text through
 * the matching entry of kFields into m_eleSource, sets OK's enabled state and calls DoUpdateTexts.
 * DoUpdateTexts recomputes the percent and ohmic impedance texts. OnOK closes the dialog only
 * after the field check and the element's own data check both pass.
 */
#include "CDlgEleSource.h"

#include "app/elements/frame/dialogs/TypedNumber.h"
#include "app/elements/supply/dialogs/SupplyDialogKit.h"
#include "app/records/ModelDatabases.h"
#include "framework/QtCombo.h"
#include "framework/Resources.h"
#include "listdata/CRSList_VoltHigh.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <iterator>

using namespace supplydlg;

namespace {

// The ranges of the table of ranges; the field holds every number of them,
// although the capacity's list offers only 500 and 1000.
const typednum::Field kFields[] = {fieldrange::kSourceVoltage, fieldrange::kSourceCapacity,
                                   fieldrange::kSourceXR};

} // namespace

// m_pListDb is read once from the model databases and may be null; its one use, in OnInitDialog,
// checks it first.
CDlgEleSource::CDlgEleSource(QWidget* parent)
    : QDialog(parent), m_pListDb(GetModelDatabases().pList) {
    fw::SetControlId(this, IDD);
    setWindowTitle(QStringLiteral("Source"));
    SetDialogSize(this, 230, 165);

    AddStatic(this, "Reference No.:", 5, 7, 70, 10);
    m_edName = AddEdit(this, 1060, 80, 5, 60, 12);
    AddStatic(this, "Voltage(V):", 5, 22, 70, 10);
    m_cbVoltage = AddCombo(this, 1089, 80, 20, 60, 70, true);
    AddStatic(this, "Capacity(MVA):", 5, 37, 70, 10);
    m_cbCapacity = AddCombo(this, 1110, 80, 35, 60, 50, true);
    AddStatic(this, "X/R:", 5, 52, 70, 10);
    m_edXR = AddEdit(this, 1086, 80, 50, 30, 12);
    AddStatic(this, "Frequency:", 5, 66, 70, 10);
    m_rb50 = AddRadio(this, 1150, "50Hz", 80, 65, 35, 10);
    m_rb60 = AddRadio(this, 1152, "60Hz", 120, 65, 35, 10);
    // The group is owned by the dialog and makes the two frequency radios exclusive, so checking
    // one unchecks the other.
    auto* group = new QButtonGroup(this);
    group->addButton(m_rb50);
    group->addButton(m_rb60);
    AddStatic(this, "%-Impedance(%):", 5, 82, 70, 10);
    m_edPercentR = AddEdit(this, 1084, 80, 80, 40, 12, true);
    AddStatic(this, "+ j", 121, 82, 10, 10, Qt::AlignCenter);
    m_edPercentX = AddEdit(this, 1085, 132, 80, 40, 12, true);
    AddStatic(this, "=", 173, 82, 8, 10, Qt::AlignCenter);
    m_edPercentZ = AddEdit(this, 1083, 182, 80, 40, 12, true);
    AddStatic(this, "Resistance(mohms):", 5, 97, 70, 10);
    m_edResistance = AddEdit(this, 1079, 80, 95, 60, 12, true);
    AddStatic(this, "Reactance(mohms):", 5, 112, 70, 10);
    m_edReactance = AddEdit(this, 1080, 80, 110, 60, 12, true);
    AddStatic(this, "Impedance(mohms):", 5, 127, 70, 10);
    m_edImpedance = AddEdit(this, 1078, 80, 125, 60, 12, true);
    m_btnOK = AddButton(this, 1, "OK", 55, 145, 50, 14, true);
    QPushButton* cancel = AddButton(this, 2, "Cancel", 120, 145, 50, 14);

    // textEdited and activated fire only on user actions, not on the SetText and setChecked calls
    // in OnInitDialog, so filling the controls never re-enters these handlers.
    connect(m_edName, &QLineEdit::textEdited, this, [this] { OnChangeName(); });
    connect(m_cbVoltage, &QComboBox::activated, this, [this] { OnSelchangeVoltage(); });
    connect(m_cbVoltage->lineEdit(), &QLineEdit::textEdited, this,
            [this] { OnEditchangeVoltage(); });
    connect(m_cbCapacity, &QComboBox::activated, this, [this] { OnSelchangeCapacity(); });
    connect(m_cbCapacity->lineEdit(), &QLineEdit::textEdited, this,
            [this] { OnEditchangeCapacity(); });
    connect(m_edXR, &QLineEdit::textEdited, this, [this] { OnChangeXR(); });
    connect(m_rb50, &QRadioButton::clicked, this, [this] { OnFrequency50(); });
    connect(m_rb60, &QRadioButton::clicked, this, [this] { OnFrequency60(); });
    connect(m_btnOK, &QPushButton::clicked, this, [this] { OnOK(); });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

CDlgEleSource::~CDlgEleSource() = default;

void CDlgEleSource::OnInitDialog() {
    // The typing limits are fitted to kFields first; the fixed LimitText calls below are made
    // after it for the two combos and the X/R edit.
    typednum::FitTypingLimits(*this, std::begin(kFields), std::end(kFields));
    SetText(m_edName, m_eleSource.m_strName);
    {
        fw::CQtCombo box(m_cbVoltage);
        int32_t voltage = 0;
        if (m_pListDb) {
            CRSList_VoltHigh rs(m_pListDb);
            rs.DoReadSetDefaultLV(&box, &voltage, 1);
        }
    }
    LimitText(m_cbVoltage, 5);
    // The text is set after the list is filled, so the combo ends on the element's own voltage
    // rather than a list default.
    SetText(m_cbVoltage, m_eleSource.DoGetTextVoltage(0));
    m_cbCapacity->addItem(QStringLiteral("500"));
    m_cbCapacity->addItem(QStringLiteral("1000"));
    LimitText(m_cbCapacity, 4);
    SetText(m_cbCapacity, m_eleSource.DoGetTextCapacity(0));
    LimitText(m_edXR, 2);
    SetText(m_edXR, m_eleSource.DoGetTextXR());
    // A stored frequency other than 50 or 60 leaves both radios unchecked until the user picks
    // one.
    m_rb50->setChecked(m_infoSkeleton.m_nFrequency == 50);
    m_rb60->setChecked(m_infoSkeleton.m_nFrequency == 60);
    DoUpdateTexts();

    // In modes 3 to 8 the voltage, capacity, frequency and X/R controls are locked, while the name
    // edit is left as it was; the derived texts were already filled above.
    if (m_nMode >= 3 && m_nMode <= 8) {
        m_cbVoltage->setEnabled(false);
        m_cbCapacity->setEnabled(false);
        m_rb50->setEnabled(false);
        m_rb60->setEnabled(false);
        m_edXR->setReadOnly(true);
    }
}

// All six derived texts come from m_eleSource's current values, with m_infoSkeleton's capacity,
// not the source's own capacity, passed as the base. They are rewritten after every accepted
// change.
void CDlgEleSource::DoUpdateTexts() {
    double p = m_infoSkeleton.m_dCapacity;
    SetText(m_edPercentR, m_eleSource.DoGetTextPercentR(p, 0));
    SetText(m_edPercentX, m_eleSource.DoGetTextPercentX(p, 0));
    SetText(m_edPercentZ, m_eleSource.DoGetTextPercentZ(p, 0));
    SetText(m_edResistance, m_eleSource.DoGetTextResistance(p, 0));
    SetText(m_edReactance, m_eleSource.DoGetTextReactance(p, 0));
    SetText(m_edImpedance, m_eleSource.DoGetTextImpedance(p, 0));
}

void CDlgEleSource::OnChangeName() {
    m_eleSource.m_strName = GetText(m_edName);
    // An empty name disables OK; any other text enables it, even if another field's text was
    // refused earlier.
    m_btnOK->setEnabled(!m_eleSource.m_strName.empty());
}

void CDlgEleSource::OnSelchangeVoltage() {
    int sel = m_cbVoltage->currentIndex();
    // A negative index stores nothing, but OK is still enabled and the texts refreshed.
    if (sel >= 0)
        typednum::Take(kFields[0], m_cbVoltage->itemText(sel).toStdString(),
                       m_eleSource.m_nVoltage);
    // A chosen list entry counts as valid, so OK is enabled without testing the stored value.
    m_btnOK->setEnabled(true);
    DoUpdateTexts();
}

void CDlgEleSource::OnEditchangeVoltage() {
    // A text the voltage field refuses returns at once, and the previous voltage, OK's state and
    // the derived texts all stay as they were.
    if (!typednum::Take(kFields[0], GetText(m_cbVoltage), m_eleSource.m_nVoltage))
        return;
    // A taken voltage below 1 is stored but disables OK.
    m_btnOK->setEnabled(m_eleSource.m_nVoltage >= 1);
    DoUpdateTexts();
}

void CDlgEleSource::OnSelchangeCapacity() {
    int sel = m_cbCapacity->currentIndex();
    if (sel >= 0)
        typednum::Take(kFields[1], m_cbCapacity->itemText(sel).toStdString(),
                       m_eleSource.m_nCapacity);
    m_btnOK->setEnabled(true);
    DoUpdateTexts();
}

void CDlgEleSource::OnEditchangeCapacity() {
    if (!typednum::Take(kFields[1], GetText(m_cbCapacity), m_eleSource.m_nCapacity))
        return;
    m_btnOK->setEnabled(m_eleSource.m_nCapacity >= 1);
    DoUpdateTexts();
}

void CDlgEleSource::OnChangeXR() {
    if (!typednum::Take(kFields[2], GetText(m_edXR), m_eleSource.m_dXR))
        return;
    // X/R must be strictly positive for OK; a taken 0.0 is stored but disables it.
    m_btnOK->setEnabled(m_eleSource.m_dXR > 0.0);
    DoUpdateTexts();
}

// A frequency choice only sets m_infoSkeleton; the derived texts are not recomputed.
void CDlgEleSource::OnFrequency50() {
    m_infoSkeleton.m_nFrequency = 50;
}

void CDlgEleSource::OnFrequency60() {
    m_infoSkeleton.m_nFrequency = 60;
}

void CDlgEleSource::OnOK() {
    // A nonzero result means some field in kFields refused its text, and the dialog stays open.
    if (typednum::DoCheckFields(*this, std::begin(kFields), std::end(kFields)) != 0)
        return;
    // DoCheckData returns the id of a control to focus, or 0; any id from 1 up keeps the dialog
    // open with the focus on that control.
    if (uint32_t id = m_eleSource.DoCheckData(); id >= 1) {
        FocusControl(this, id);
        return;
    }
    accept();
}
