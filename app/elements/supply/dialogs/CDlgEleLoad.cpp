/*
 * Edits a general load element and writes accepted values straight into the model. The power
 * factor box sits in one group with the lead and lag radio buttons. Typing a new load current
 * reloads the load's values. Changes to the power factor, the current or the radio buttons go
 * through DoShowValues, which recomputes the phase and starting values from the model. In modes 2
 * to 8 the load current is read-only.
 */
#include "CDlgEleLoad.h"

#include "framework/Resources.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QRadioButton>

#include <utility>

using namespace machinedlg;

namespace {

std::vector<typednum::Field> LoadFields() {
    return {fieldrange::kLoadCurrent, fieldrange::kLoadPowerFactor,
            fieldrange::kLoadStartingCurrent, fieldrange::kLoadStartingTime};
}

} // namespace

CDlgEleLoad::CDlgEleLoad(CEleLoad& model, int32_t mode, QWidget* parent)
    : CRowDialog(183, "General load", parent), m_model(model), m_nMode(mode) {
    m_wndName = AddEdit(1060, "Reference No.:");
    m_wndVoltage = AddEdit(1089, "Voltage(V):", true);
    m_wndLoadCurrent = AddEdit(1192, "Load current(A):", false, 4);
    auto* group = new QGroupBox(QStringLiteral("Power factor"), this);
    auto* row = new QHBoxLayout(group);
    m_wndPowerFactor = new QLineEdit(group);
    // The id is set by hand because this edit is built inside the group instead of through
    // AddEdit.
    fw::SetControlId(m_wndPowerFactor, 1190);
    m_wndLead = AddRadio(1144, "Lead", group);
    m_wndLag = AddRadio(1147, "Lag", group);
    row->addWidget(m_wndPowerFactor);
    row->addWidget(m_wndLead);
    row->addWidget(m_wndLag);
    Rows()->addRow(group);
    m_wndPhase = AddEdit(1191, "Phase of current(deg):", true);
    m_wndStartingCurrent = AddEdit(1108, "Starting current(xIL):", false, 4);
    m_wndStartingTime = AddEdit(1194, "Starting time(s):", false, 3);

    SetFields(LoadFields());
    OnEdited(m_wndName, [this](const std::string& text) {
        m_model.m_strName = text;
        EnableOk(!text.empty());
    });
    OnEdited(m_wndLoadCurrent, [this](const std::string& text) {
        // 0 A is the current of a new load, not known yet: taken as any
        // current of the range.
        const double before = m_model.m_dLoadCurrent;
        if (!Take(1192, text, m_model.m_dLoadCurrent))
            return;
        EnableOk(true);
        // The same current written another way keeps the load's values.
        if (m_model.m_dLoadCurrent != before)
            m_model.DoReadByLoadCurrent();
        // The load current row is not among those DoShowValues writes, so the typed text stays.
        DoShowValues(false);
    });
    OnEdited(m_wndPowerFactor, [this](const std::string& text) {
        if (!Take(1190, text, m_model.m_dPowerFactor))
            return;
        EnableOk(m_model.m_dPowerFactor >= 0.0 && m_model.m_dPowerFactor <= 1.0);
        // True keeps the power factor text as typed; an out-of-range value switches OK off and
        // blanks the phase.
        DoShowValues(true);
    });
    for (auto [id, field] : {std::pair{1108u, &CEleLoad::m_dStartingCurrent},
                             std::pair{1194u, &CEleLoad::m_dStartingTime}}) {
        // The edits are found again by the ids given to AddEdit above; these values are stored
        // without refreshing any other row.
        OnEdited(fw::FindControlAs<QLineEdit>(this, id),
                 [this, id, field](const std::string& text) {
                     // 0 is what the load table gives where it has no row.
                     if (!Take(id, text, m_model.*field))
                         return;
                     EnableOk(true);
                 });
    }
    connect(m_wndLead, &QRadioButton::clicked, this, [this] {
        // Lead is stored as 1 and lag as 0, and the shown values are refreshed.
        m_model.m_nLeading = 1;
        DoShowValues(false);
    });
    connect(m_wndLag, &QRadioButton::clicked, this, [this] {
        m_model.m_nLeading = 0;
        DoShowValues(false);
    });
    SetCheck([this] { return m_model.DoCheckData(); });

    Quietly([this] {
        SetText(m_wndName, m_model.m_strName);
        SetText(m_wndVoltage, m_model.GetTextVoltage(0));
        SetText(m_wndLoadCurrent, m_model.GetTextLoadCurrent(0));
        m_wndLead->setChecked(m_model.m_nLeading == 1);
        // Any code other than 1 shows as lag.
        m_wndLag->setChecked(m_model.m_nLeading != 1);
        DoShowValues(false);
    });
    if (m_nMode >= 2 && m_nMode <= 8)
        m_wndLoadCurrent->setReadOnly(true);
}

void CDlgEleLoad::DoShowValues(bool powerFactorTyped) {
    Quietly([this, powerFactorTyped] {
        if (!powerFactorTyped)
            SetText(m_wndPowerFactor, m_model.GetTextPowerFactor());
        const double pf = m_model.m_dPowerFactor;
        SetText(m_wndPhase, pf >= 0.0 && pf <= 1.0 ? m_model.GetTextPhaseAngle(0) : "");
        SetText(m_wndStartingCurrent, m_model.GetTextStartingTimes(0));
        SetText(m_wndStartingTime, m_model.GetTextStartingTime(0));
    });
}
