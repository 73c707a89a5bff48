/*
 * Edits a motor-effect element and writes accepted values straight into the model. A new capacity
 * reloads the machine values for it. The capacity and each machine value then go through
 * DoUpdateTexts, which rewrites every row except the one being typed in. It also recomputes the
 * impedance, time constants and short-circuit currents from the model and the frequency given to
 * the constructor. In modes 3 to 8 the capacity and the three machine values are read-only; mode 2
 * leaves them open.
 */
#include "CDlgEleMotorEff.h"

#include <QCheckBox>
#include <QLineEdit>

using namespace machinedlg;

namespace {

std::vector<typednum::Field> MotorEffFields() {
    return {fieldrange::kMotorEffCapacity, fieldrange::kMotorEffSubReactance,
            fieldrange::kMotorEffRotorResistance, fieldrange::kMotorEffStatorResistance};
}

} // namespace

CDlgEleMotorEff::CDlgEleMotorEff(CEleMotorEff& model, int32_t mode, int32_t frequency,
                                 QWidget* parent)
    : CRowDialog(182, "Motor effect", parent), m_model(model), m_nMode(mode),
      m_nFrequency(frequency) {
    m_wndName = AddEdit(1060, "Reference No.:");
    m_wndVoltage = AddEdit(1089, "Voltage(V):", true);
    m_wndCapacity = AddEdit(1110, "Capacity(kVA):");
    m_wndRatedCurrent = AddEdit(1100, "Rated current(A):", true);
    m_wndSubReactance = AddEdit(1118, "Sub-transient reactance X\"m(%):");
    m_wndRotorResistance = AddEdit(1127, "Rotor resistance Rr(%):");
    m_wndStatorResistance = AddEdit(1122, "Stator resistance Rs(%):");
    m_wndSubImpedance = AddEdit(1141, "Sub-transient impedance Z\"m(%):", true);
    m_wndDcConstant = AddEdit(1187, "DC Time constant Tdcm(s):", true);
    m_wndSubConstant = AddEdit(1126, "Sub-transient time constant T\"m(s):", true);
    m_wndInitialCurrent =
        AddEdit(1143, "Initial symmetrical short-circuit current I\"m(kA):", true);
    m_wndIacm = AddEdit(1088, "Symmetrical short-circuit current Iacm(kA):", true);
    m_wndPeak = AddEdit(1120, "Peak value of short-circuit current Ipm(kA):", true);
    m_wndCalcPoint = AddCheck(1181, "Calculation point");

    SetFields(MotorEffFields());
    OnEdited(m_wndName, [this](const std::string& text) {
        m_model.m_strName = text;
        EnableOk(!text.empty());
    });
    OnEdited(m_wndCapacity, [this](const std::string& text) {
        const double before = m_model.m_dCapacity;
        if (!Take(1110, text, m_model.m_dCapacity))
            return;
        // A capacity of 0 or below switches OK off, yet it stays in the model and is still passed
        // to DoReadByCapacity when it differs.
        EnableOk(m_model.m_dCapacity > 0.0);
        // The same capacity written another way keeps the machine values.
        if (m_model.m_dCapacity != before)
            m_model.DoReadByCapacity(m_model.m_dCapacity);
        // 1110 keeps the typed capacity while the loaded reactance and resistances replace the
        // shown ones.
        DoUpdateTexts(1110);
    });
    struct MachineValue {
        QLineEdit* edit;
        unsigned id;
        double CEleMotorEff::*field;
    };
    for (MachineValue v :
         {MachineValue{m_wndSubReactance, 1118, &CEleMotorEff::m_dSubReactance},
          MachineValue{m_wndRotorResistance, 1127, &CEleMotorEff::m_dRotorResistance},
          MachineValue{m_wndStatorResistance, 1122, &CEleMotorEff::m_dStatorResistance}}) {
        // Each handler writes through its pointer to member and skips its own row on refresh.
        OnEdited(v.edit, [this, v](const std::string& text) {
            if (!Take(v.id, text, m_model.*v.field))
                return;
            EnableOk(m_model.*v.field > 0.0);
            DoUpdateTexts(v.id);
        });
    }
    connect(m_wndCalcPoint, &QCheckBox::clicked, this,
            [this](bool checked) { m_model.m_nCalcPoint = checked ? 1 : 0; });
    SetCheck([this] { return m_model.DoCheckData(); });

    Quietly([this] {
        SetText(m_wndName, m_model.m_strName);
        SetText(m_wndVoltage, m_model.DoGetTextVoltage(0));
        // Passing 0 writes every row, the capacity included.
        DoUpdateTexts(0);
        // Only a code of exactly 1 shows as checked; clicking stores 1 or 0.
        m_wndCalcPoint->setChecked(m_model.m_nCalcPoint == 1);
    });
    if (m_nMode >= 3 && m_nMode <= 8) {
        for (QLineEdit* edit :
             {m_wndCapacity, m_wndSubReactance, m_wndRotorResistance, m_wndStatorResistance})
            edit->setReadOnly(true);
    }
}

void CDlgEleMotorEff::DoUpdateTexts(unsigned controlId) {
    Quietly([this, controlId] {
        // The frequency is fixed for the dialog's life, taken from the constructor.
        const double f = m_nFrequency;
        if (controlId != 1110)
            SetText(m_wndCapacity, m_model.DoGetTextCapacity(0));
        if (controlId != 1118)
            SetText(m_wndSubReactance, m_model.DoGetTextSubtransientReactance(0));
        if (controlId != 1127)
            SetText(m_wndRotorResistance, m_model.DoGetTextRotorResistance(0));
        if (controlId != 1122)
            SetText(m_wndStatorResistance, m_model.DoGetTextStatorResistance(0));
        SetText(m_wndRatedCurrent, m_model.DoGetTextRatedCurrent(0));
        SetText(m_wndSubImpedance, m_model.DoGetTextSubtransientImpedance(0));
        SetText(m_wndDcConstant, m_model.DoGetTextDcTimeConstant(f, 0));
        SetText(m_wndSubConstant, m_model.DoGetTextSubtransientTimeConstant(f, 0));
        SetText(m_wndInitialCurrent, m_model.DoGetTextInitialCurrent(0));
        SetText(m_wndIacm, m_model.DoGetTextIacm(f, 0));
        SetText(m_wndPeak, m_model.DoGetTextIacPeak(f, 0));
    });
}
