/*
 * Builds the bus-duct sheet's "Basic" page: name, wire system, material, insulation, the shown
 * temperatures, load, length and the resulting voltage drop. Radio and edit handlers write
 * straight into the sheet's element or its basic data. The changes that touch the groups rewrite
 * only the voltage-drop text. DoUpdate fills every field from the element once, in OnInitDialog,
 * and activation refreshes only the voltage drop. Wire-system changes, load and length edits, and
 * locking by mode are handed to shared conddlg helpers.
 */
#include "CDlgEleBusDuct.h"

#include "app/elements/conductors/dialogs/CDlgEleBusDuctGroup.h"
#include "app/elements/conductors/dialogs/CDlgEleBusDuctSheet.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QRadioButton>

using conddlg::SetText;

namespace {

// Control ids. The arrays are indexed by choice minus 1, because the model stores each choice
// starting at 1.
constexpr unsigned IDD_BUSDUCT_BASIC = 171;
constexpr unsigned IDC_NAME = 1060;
constexpr unsigned IDC_VOLTAGE = 1089;
constexpr unsigned IDC_WIRE_SYSTEM[3] = {1160, 1161, 1163};
constexpr unsigned IDC_MATERIAL[2] = {1183, 1184};
constexpr unsigned IDC_INSULATION[2] = {1175, 1221}; // bare, with insulation
constexpr unsigned IDC_MAX_TEMP = 1222;
constexpr unsigned IDC_AMBIENT = 1130;
constexpr unsigned IDC_LOAD_CURRENT = 1192;
constexpr unsigned IDC_LENGTH = 1105;
constexpr unsigned IDC_VOLTAGE_DROP = 1111;
constexpr unsigned IDC_CALC_POINT = 1181;

} // namespace

CDlgEleBusDuct::CDlgEleBusDuct(CDlgEleBusDuctSheet& sheet)
    : conddlg::CRowPage(IDD_BUSDUCT_BASIC, "Basic"), m_sheet(sheet) {
    m_pName = AddEdit(IDC_NAME, "Reference No.:");
    m_pVoltage = AddEdit(IDC_VOLTAGE, "Voltage(V):", 0, true);
    QGroupBox* wire = AddGroup("Wire system");
    const char* wireTexts[3] = {"3Phases", "3Phases+N", "3Phases+N+PE"};
    for (int i = 0; i < 3; ++i)
        m_pWire[i] = AddRadio(wire, IDC_WIRE_SYSTEM[i], wireTexts[i]);
    QGroupBox* material = AddGroup("Material");
    m_pMaterial[0] = AddRadio(material, IDC_MATERIAL[0], "Cu");
    m_pMaterial[1] = AddRadio(material, IDC_MATERIAL[1], "Al");
    QGroupBox* insulation = AddGroup("Insulation of bus-duct");
    m_pInsulation[0] = AddRadio(insulation, IDC_INSULATION[0], "Bare");
    m_pInsulation[1] = AddRadio(insulation, IDC_INSULATION[1], "with insulation");
    // The table's data hold for these temperatures only: shown, not edited.
    m_pMaxTemp =
        AddEdit(IDC_MAX_TEMP, "Maximum temperature of bus-duct(degrees centigrade):", 3, true);
    m_pAmbient = AddEdit(IDC_AMBIENT, "Ambient temperature(degrees centigrade):", 3, true);
    m_pLoadCurrent = AddEdit(IDC_LOAD_CURRENT, "Load current for design IB(A):", 4);
    m_pLength = AddEdit(IDC_LENGTH, "Length(m):", 3);
    m_pVoltageDrop =
        AddEdit(IDC_VOLTAGE_DROP, "Voltage drop of this bus-duct(%) at Power factor = 1:", 0, true);
    m_pCalcPoint = AddCheck(IDC_CALC_POINT, "Calculation point");

    // A load up to the bounds of any current; a run of up to 1 km.
    SetFields({fieldrange::kConductorLoadCurrent, fieldrange::kBusLength});
    // The shared helper ties the name edit and the calculation-point box to the element's
    // m_strName and m_nCalcPoint.
    conddlg::OnEditedNameAndCalcPoint(*this, m_pName, m_sheet.GetElement().m_strName, m_pCalcPoint,
                                      m_sheet.GetElement().m_nCalcPoint);
    // Button i stores i + 1, so wire systems run 1 to 3 and materials and insulations 1 or 2.
    // These match the checks in OnInitDialog.
    for (uint32_t i = 0; i < 3; ++i)
        OnClicked(m_pWire[i], [this, i] { OnWireSystem(i + 1); });
    for (uint32_t i = 0; i < 2; ++i) {
        OnClicked(m_pMaterial[i], [this, i] { OnMaterial(i + 1); });
        // The insulation chosen is the bus-duct's: its report shows it.
        OnClicked(m_pInsulation[i], [this, i] { m_sheet.GetBasic().m_nInsulation = i + 1; });
    }
    // The load and length edits go through the shared helper, which calls back here so the voltage
    // drop is rewritten after each accepted value.
    conddlg::OnEditedLoadAndLength(*this, m_sheet, m_pLoadCurrent, m_pLength,
                                   [this] { DoUpdateVoltageDrop(); });
}

// Each radio group is checked from the stored value. A value outside its range leaves the whole
// group unchecked.
void CDlgEleBusDuct::OnInitDialog() {
    const CEleBusDuct& d = m_sheet.GetElement();
    for (uint32_t i = 0; i < 3; ++i)
        m_pWire[i]->setChecked(d.m_basic.m_nWireSystem == i + 1);
    for (uint32_t i = 0; i < 2; ++i) {
        m_pMaterial[i]->setChecked(d.m_basic.m_nMaterial == i + 1);
        m_pInsulation[i]->setChecked(d.m_basic.m_nInsulation == i + 1);
    }
    // The wire buttons are then locked by the element's earthing, after their checked states are
    // set.
    conddlg::DoLockWireSystems(m_pWire, d.m_nEarthing);
    DoUpdate();
    DoUpdateReadOnly();
}

bool CDlgEleBusDuct::OnSetActive() {
    // Only the voltage drop is rewritten on activation. The other fields keep what OnInitDialog or
    // the user's typing put there.
    DoUpdateVoltageDrop();
    m_sheet.GetElement().m_nActivePage = static_cast<uint32_t>(m_sheet.GetActiveIndex());
    return true;
}

bool CDlgEleBusDuct::OnKillActive() {
    // Group 0 tells DoCheckPage that this is the basic page; the group pages pass 1 to 3.
    return conddlg::DoCheckPage(*this, m_sheet.GetElement(), 0);
}

void CDlgEleBusDuct::DoUpdate() {
    const CEleBusDuct& d = m_sheet.GetElement();
    conddlg::DoShowNameVoltageAndDrop(m_pName, d.m_strName, m_pVoltage, d.GetTextVoltage(0),
                                      m_pCalcPoint, d.m_nCalcPoint, m_pVoltageDrop,
                                      d.GetTextVoltageDrop(0));
    SetText(m_pMaxTemp, d.GetTextMaxTemp(0));
    SetText(m_pAmbient, d.GetTextAmbientTemp(0));
    SetText(m_pLoadCurrent, d.GetTextLoadCurrent(0));
    SetText(m_pLength, d.GetTextLength(0));
}

void CDlgEleBusDuct::DoUpdateVoltageDrop() {
    SetText(m_pVoltageDrop, m_sheet.GetElement().GetTextVoltageDrop(0));
}

void CDlgEleBusDuct::DoUpdateReadOnly() {
    // The mode decides what is locked. The load and length edits are passed apart from the list of
    // choice controls.
    conddlg::DoLockBasicByMode(m_sheet.GetMode(),
                               {m_pMaxTemp, m_pAmbient, m_pWire[0], m_pWire[1], m_pWire[2],
                                m_pMaterial[0], m_pMaterial[1], m_pInsulation[0], m_pInsulation[1]},
                               m_pLoadCurrent, m_pLength);
}

void CDlgEleBusDuct::OnWireSystem(uint32_t wireSystem) {
    conddlg::DoChangeWireSystem(m_sheet, wireSystem);
}

// A new material rereads all three groups by their rated currents, so their data follow the
// material. An insulation choice has no such step.
void CDlgEleBusDuct::OnMaterial(uint32_t material) {
    CEleBusDuct& d = m_sheet.GetElement();
    d.m_basic.m_nMaterial = material;
    for (uint32_t g = 1; g <= 3; ++g)
        d.GetGroup(g)->DoReadByRatedCurrent(m_sheet.GetFrequency(), d.m_basic);
    DoUpdateVoltageDrop();
}
