/*
 * Edits a generator element held in a CGeneratorEdit. Its generator is the model the rows write
 * into, and its nFrequency is set by the two radio buttons. The constructor builds the rows and
 * connects each one's handler, then calls OnInitDialog, which fills the voltage, earthing and
 * capacity combos from whichever model databases are present and shows the model's values.
 * Changing the capacity reloads the machine values for it. Every change then goes through
 * DoUpdateTexts, which recomputes the derived currents and resistance from the model and the
 * chosen frequency. The mode decides which rows can be changed.
 */
#include "CDlgEleGenerator.h"

#include "app/elements/supply/MachineTexts.h"
#include "app/records/ModelDatabases.h"
#include "equipdata/CRSEquip_Generator.h"
#include "framework/QtCombo.h"
#include "listdata/CRSList_Earthing.h"
#include "listdata/CRSList_VoltLow.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QRadioButton>

using namespace machinedlg;

namespace {

std::vector<typednum::Field> GeneratorFields() {
    return {fieldrange::kGeneratorVoltage,
            fieldrange::kGeneratorCapacity,
            fieldrange::kGeneratorTransientReactance,
            fieldrange::kGeneratorSubReactance,
            fieldrange::kGeneratorDcConstant,
            fieldrange::kGeneratorSubConstant};
}

} // namespace

CDlgEleGenerator::CDlgEleGenerator(CGeneratorEdit& edit, int32_t mode, QWidget* parent)
    : CRowDialog(163, "Generator", parent), m_edit(edit), m_model(edit.generator), m_nMode(mode) {
    m_wndName = AddEdit(1060, "Reference No.:");
    m_wndVoltage = AddCombo(1089, "Voltage(V):", true, 3);
    m_wndEarthing = AddCombo(1115, "Earthing system:", false);
    m_wndCapacity = AddCombo(1110, "Capacity(kVA):", true, 4);
    m_wndRatedCurrent = AddEdit(1100, "Rated current(A):", true);
    m_wndTransientReactance = AddEdit(1087, "Transient reactance(%):");
    m_wndSubReactance = AddEdit(1118, "Sub-transient reactance(%):");
    m_wndDcConstant = AddEdit(1187, "DC Time constant(s):");
    m_wndSubConstant = AddEdit(1126, "Sub-transient time constant(s):");
    m_wndStatorResistance = AddEdit(1122, "Stator resistance(%):", true);
    m_wndIkdSub = AddEdit(1128, "Subtransient short-circuit current I\"kd(kA):", true);
    m_wndIkdTransient = AddEdit(1129, "Transient short-circuit current I'kd(kA):", true);
    m_wndIacNoLoad = AddEdit(1135, "AC component of short-circuit current Iac no-load(kA):", true);
    m_wndIacLoad = AddEdit(1137, "AC component of short-circuit current Iac load(kA):", true);
    m_wndPeak = AddEdit(1120, "Peak value of short-circuit current Iac(kA):", true);
    auto* frequency = new QGroupBox(QStringLiteral("Frequency"), this);
    auto* row = new QHBoxLayout(frequency);
    m_wnd50Hz = AddRadio(1150, "50Hz", frequency);
    m_wnd60Hz = AddRadio(1152, "60Hz", frequency);
    row->addWidget(m_wnd50Hz);
    row->addWidget(m_wnd60Hz);
    Rows()->addRow(frequency);
    m_wndCalcPoint = AddCheck(1181, "Calculation point");

    SetFields(GeneratorFields());
    OnEdited(m_wndName, [this](const std::string& text) {
        m_model.m_strName = text;
        EnableOk(!text.empty());
    });
    OnEdited(m_wndVoltage, [this](const std::string& text) {
        if (!Take(1089, text, m_model.m_nVoltage))
            return;
        // The voltage is an integer; below 1 V the OK button is switched off.
        EnableOk(m_model.m_nVoltage >= 1);
        DoUpdateTexts(0);
    });
    // Choosing an entry always enables OK; the result of Take is not used.
    OnChosen(m_wndVoltage, [this](int index) {
        EnableOk(true);
        Take(1089, m_wndVoltage->itemText(index).toStdString(), m_model.m_nVoltage);
        DoUpdateTexts(0);
    });
    OnChosen(m_wndEarthing, [this](int index) {
        EnableOk(true);
        // The earthing code is the item data stored with the entry, not its text.
        m_model.m_nEarthing = static_cast<uint32_t>(m_wndEarthing->itemData(index).toLongLong());
    });
    OnEdited(m_wndCapacity, [this](const std::string& text) {
        const double before = m_model.m_dCapacity;
        if (!Take(1110, text, m_model.m_dCapacity))
            return;
        EnableOk(m_model.m_dCapacity > 0.0);
        // The same capacity written another way keeps the machine values.
        if (m_model.m_dCapacity != before)
            m_model.DoReadByCapacity(m_model.m_dCapacity);
        // Passing 0 rewrites every row, so the reactances and time constants loaded for the new
        // capacity replace what was shown.
        DoUpdateTexts(0);
    });
    OnChosen(m_wndCapacity, [this](int index) {
        EnableOk(true);
        Take(1110, m_wndCapacity->itemText(index).toStdString(), m_model.m_dCapacity);
        // Unlike typing, choosing an entry reloads the machine values even when the capacity is
        // the same.
        m_model.DoReadByCapacity(m_model.m_dCapacity);
        DoUpdateTexts(0);
    });
    struct MachineValue {
        QLineEdit* edit;
        unsigned id;
        double CEleGenerator::*field;
    };
    for (MachineValue v :
         {MachineValue{m_wndTransientReactance, 1087, &CEleGenerator::m_dTransientReactance},
          MachineValue{m_wndSubReactance, 1118, &CEleGenerator::m_dSubReactance},
          MachineValue{m_wndDcConstant, 1187, &CEleGenerator::m_dDcConstant},
          MachineValue{m_wndSubConstant, 1126, &CEleGenerator::m_dSubConstant}}) {
        OnEdited(v.edit, [this, v](const std::string& text) {
            if (!Take(v.id, text, m_model.*v.field))
                return;
            EnableOk(m_model.*v.field > 0.0);
            // The id keeps the row being typed in as written while the others are recomputed.
            DoUpdateTexts(v.id);
        });
    }
    connect(m_wnd50Hz, &QRadioButton::clicked, this, [this] {
        // The frequency is stored in the edit record, and the derived rows take it as an argument
        // on the refresh that follows.
        m_edit.nFrequency = 50;
        DoUpdateTexts(0);
    });
    connect(m_wnd60Hz, &QRadioButton::clicked, this, [this] {
        m_edit.nFrequency = 60;
        DoUpdateTexts(0);
    });
    connect(m_wndCalcPoint, &QCheckBox::clicked, this,
            [this](bool checked) { m_model.m_nCalcPoint = checked ? 1 : 0; });
    SetCheck([this] { return m_model.DoCheckData(); });

    OnInitDialog();
}

void CDlgEleGenerator::OnInitDialog() {
    Quietly([this] {
        SetText(m_wndName, m_model.m_strName);
        // A frequency other than 50 or 60 leaves both radio buttons clear.
        m_wnd50Hz->setChecked(m_edit.nFrequency == 50);
        m_wnd60Hz->setChecked(m_edit.nFrequency == 60);

        const CModelDatabases& db = GetModelDatabases();
        fw::CQtCombo voltages(m_wndVoltage);
        if (db.pList) {
            CRSList_VoltLow list(db.pList);
            int32_t voltage = 0;
            // The voltage default reported by the list is discarded; the model's voltage is
            // written into the combo's text next.
            list.DoReadSetDefaultLV(&voltages, &voltage);
        }
        SetText(m_wndVoltage, machinetext::Beams(m_model.m_nVoltage));

        fw::CQtCombo earthing(m_wndEarthing);
        std::string earthingName;
        // Without the list database no name is read, so the selection below is cleared.
        if (db.pList) {
            CRSList_Earthing list(db.pList);
            unsigned code = 0;
            list.DoReadSetDefaultLE3(&earthing, &code);
            earthingName = list.DoReadByEarthCode(m_model.m_nEarthing);
        }
        // The entry whose text is the name of the model's code; none when
        // the code has no name.
        m_wndEarthing->setCurrentIndex(
            earthingName.empty() ? -1 : earthing.FindStringExact(-1, earthingName));

        fw::CQtCombo capacities(m_wndCapacity);
        if (db.pEquip) {
            CRSEquip_Generator list(db.pEquip);
            double capacity = 0.0;
            // Only the filled combo is wanted here; the default capacity is discarded and the four
            // other outputs are not asked for.
            list.DoReadSetDefaultG(&capacities, &capacity, nullptr, nullptr, nullptr, nullptr);
        }
        SetText(m_wndCapacity, machinetext::Beams(m_model.m_dCapacity));

        DoUpdateTexts(0);
        // Only a code of exactly 1 shows as checked; clicking stores 1 or 0.
        m_wndCalcPoint->setChecked(m_model.m_nCalcPoint == 1);
    });

    // Mode 2 fixes only the earthing system. Modes 3 to 8 also fix the voltage, capacity and
    // frequency, and make the four machine values read-only. Any other mode leaves every row open.
    if (m_nMode == 2) {
        m_wndEarthing->setEnabled(false);
    } else if (m_nMode >= 3 && m_nMode <= 8) {
        m_wndVoltage->setEnabled(false);
        m_wndEarthing->setEnabled(false);
        m_wndCapacity->setEnabled(false);
        m_wnd50Hz->setEnabled(false);
        m_wnd60Hz->setEnabled(false);
        for (QLineEdit* edit :
             {m_wndTransientReactance, m_wndSubReactance, m_wndDcConstant, m_wndSubConstant})
            edit->setReadOnly(true);
    }
}

void CDlgEleGenerator::DoUpdateTexts(unsigned controlId) {
    using machinetext::BeamsEx;
    Quietly([this, controlId] {
        // The frequency is read afresh on each update, so a radio click shows at once in the
        // currents and the stator resistance.
        const double f = m_edit.nFrequency;
        // With four significant digits, as every other value here: the
        // fifteen of a plain double text fill the field.
        SetText(m_wndRatedCurrent, m_model.DoGetTextRatedCurrent(0));
        // Each of the four machine rows is skipped only when it is the one named by controlId.
        if (controlId != 1087)
            SetText(m_wndTransientReactance, m_model.DoGetTextTransientReactance(0));
        if (controlId != 1118)
            SetText(m_wndSubReactance, m_model.DoGetTextSubtransientReactance(0));
        if (controlId != 1187)
            SetText(m_wndDcConstant, m_model.DoGetTextDcTimeConstant(0));
        if (controlId != 1126)
            SetText(m_wndSubConstant, m_model.DoGetTextSubtransientTimeConstant(0));
        SetText(m_wndStatorResistance, m_model.DoGetTextStatorResistance(f, 0));
        SetText(m_wndIkdSub, m_model.DoGetTextIkdSubtransient(f));
        SetText(m_wndIkdTransient, m_model.DoGetTextIkdTransient(f));
        SetText(m_wndIacNoLoad, m_model.DoGetTextIacNoLoad(f));
        SetText(m_wndIacLoad, m_model.DoGetTextIacLoad(f, 0));
        SetText(m_wndPeak, m_model.DoGetTextIacPeak(f, 0));
    });
}
