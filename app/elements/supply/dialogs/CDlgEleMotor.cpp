/*
 * Edits a motor element and writes accepted values straight into the model. A new capacity reloads
 * the motor's equipment values. The capacity and power factor handlers then call DoRefresh to
 * recompute the full-load current, phase and starting values. The starting and inrush factors are
 * stored as typed, each needing a value above 0, with no refresh. In modes 2 to 8 the capacity and
 * power factor are read-only.
 */
#include "CDlgEleMotor.h"

#include "framework/Resources.h"

#include <QLineEdit>

#include <utility>

using namespace machinedlg;

namespace {

std::vector<typednum::Field> MotorFields() {
    return {fieldrange::kMotorCapacity, fieldrange::kMotorPowerFactor,
            fieldrange::kMotorStartingCurrent, fieldrange::kMotorStartingTime,
            fieldrange::kMotorInrushCurrent};
}

} // namespace

CDlgEleMotor::CDlgEleMotor(CEleMotor& model, int32_t mode, QWidget* parent)
    : CRowDialog(181, "Motor", parent), m_model(model), m_nMode(mode) {
    m_wndName = AddEdit(1060, "Reference No.:");
    m_wndVoltage = AddEdit(1089, "Voltage(V):", true);
    m_wndCapacity = AddEdit(1110, "Capacity(kW):");
    m_wndFullLoadCurrent = AddEdit(1188, "Full-load current Im(A):", true);
    m_wndPowerFactor = AddEdit(1190, "Power factor:");
    m_wndPhase = AddEdit(1191, "Phase of current(deg):", true);
    m_wndStartingCurrent = AddEdit(1108, "Starting current(x Im):");
    m_wndStartingTime = AddEdit(1194, "Starting time at 600%(s):");
    m_wndInrushCurrent = AddEdit(1113, "Starting inrush current(x Im):");

    SetFields(MotorFields());
    OnEdited(m_wndName, [this](const std::string& text) {
        m_model.m_strName = text;
        EnableOk(!text.empty());
    });
    OnEdited(m_wndCapacity, [this](const std::string& text) {
        const double before = m_model.m_dCapacity;
        if (!Take(1110, text, m_model.m_dCapacity))
            return;
        EnableOk(m_model.m_dCapacity > 0.0);
        // The same capacity written another way keeps the motor's values.
        if (m_model.m_dCapacity != before)
            m_model.DoReadEquipByCapacity(m_model.m_dCapacity);
        // False rewrites the power factor too, so a value loaded for the new capacity shows;
        // DoRefresh never rewrites the capacity row itself.
        DoRefresh(false);
    });
    OnEdited(m_wndPowerFactor, [this](const std::string& text) {
        if (!Take(1190, text, m_model.m_dPowerFactor))
            return;
        EnableOk(m_model.m_dPowerFactor >= 0.0 && m_model.m_dPowerFactor <= 1.0);
        // True keeps the typed power factor text while the phase and full-load current are
        // recomputed.
        DoRefresh(true);
    });
    for (auto [id, field] : {std::pair{1108u, &CEleMotor::m_dStartingCurrent},
                             std::pair{1194u, &CEleMotor::m_dStartingTime},
                             std::pair{1113u, &CEleMotor::m_dInrushCurrent}}) {
        // Found by the ids they were added with; a pointer to member picks each one's field.
        OnEdited(fw::FindControlAs<QLineEdit>(this, id),
                 [this, id, field](const std::string& text) {
                     if (!Take(id, text, m_model.*field))
                         return;
                     EnableOk(m_model.*field > 0.0);
                 });
    }
    SetCheck([this] { return m_model.DoCheckData(); });

    Quietly([this] {
        SetText(m_wndName, m_model.m_strName);
        SetText(m_wndVoltage, m_model.DoGetTextVoltage(0));
        SetText(m_wndCapacity, m_model.DoGetTextCapacity(0));
        // Writes the power factor, starting values and derived rows once the name, voltage and
        // capacity are in place.
        DoRefresh(false);
    });
    if (m_nMode >= 2 && m_nMode <= 8) {
        m_wndCapacity->setReadOnly(true);
        m_wndPowerFactor->setReadOnly(true);
    }
}

void CDlgEleMotor::DoRefresh(bool powerFactorTyped) {
    Quietly([this, powerFactorTyped] {
        SetText(m_wndFullLoadCurrent, m_model.DoGetTextFullLoadCurrent(0));
        if (!powerFactorTyped)
            SetText(m_wndPowerFactor, m_model.DoGetTextPowerFactor());
        const double pf = m_model.m_dPowerFactor;
        SetText(m_wndPhase, pf >= 0.0 && pf <= 1.0 ? m_model.DoGetTextPhaseAngle(0) : "");
        SetText(m_wndStartingCurrent, m_model.DoGetTextStartingTimes(0));
        SetText(m_wndStartingTime, m_model.DoGetTextStartingTime(0));
        SetText(m_wndInrushCurrent, m_model.DoGetTextInrushTimes(0));
    });
}
