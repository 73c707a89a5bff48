/*
 * Builds the wire element's property sheet on the shared conductor-sheet template, with one basic
 * page and three group pages. It recalculates groups in the working element and runs the final
 * check when OK is pressed, sending the user to the page that holds the refused control.
 */
#include "CDlgEleWireSheet.h"

#include "app/elements/conductors/dialogs/CDlgEleWire.h"
#include "app/elements/conductors/dialogs/CDlgEleWireGroup.h"
#include "app/elements/conductors/dialogs/ConductorSheet_Pages.h"

template class conddlg::CConductorSheet<CEleWire, CDlgEleWire, CDlgEleWireGroup>;

CDlgEleWireSheet::CDlgEleWireSheet(const std::string& title, QWidget* parent, int firstPage)
    : CConductorSheet(title, parent, firstPage) {}

CDlgEleWireSheet::~CDlgEleWireSheet() {
    DoDeletePages();
}

std::unique_ptr<CDlgEleWire> CDlgEleWireSheet::NewBasicPage() {
    return std::make_unique<CDlgEleWire>(*this);
}

// Any group number other than 1 or 2 gets the PE page.
std::unique_ptr<CDlgEleWireGroup> CDlgEleWireSheet::NewGroupPage(uint32_t group) {
    switch (group) {
    case 1:
        return std::make_unique<CDlgEleWire1>(*this);
    case 2:
        return std::make_unique<CDlgEleWire2>(*this);
    default:
        return std::make_unique<CDlgEleWire3>(*this);
    }
}

void CDlgEleWireSheet::DoRecalcGroup(uint32_t group) {
    CEleWirePhase* g = m_element.GetGroup(group);
    if (!g)
        return;
    // Impedance is computed before ampacity, with zero for all three geometry arguments.
    g->CalcPhaseImpedance(m_nFrequency, m_element.m_basic, 0.0, 0.0, 0.0);
    g->CalcPhaseAmpacity(m_element.m_basic, g->m_dCoreSize, g->m_nCores);
}

void CDlgEleWireSheet::DoRecalcAmpacity(uint32_t group) {
    CEleWirePhase* g = m_element.GetGroup(group);
    if (g)
        g->CalcPhaseAmpacity(m_element.m_basic, g->m_dCoreSize, g->m_nCores);
}

// Group 0 from DoCheckData means the basic page. A refusal activates that page and reports there,
// and returning false keeps the sheet open.
bool CDlgEleWireSheet::OnOK() {
    uint32_t group = 0;
    const int32_t id = m_element.DoCheckData(&group);
    if (id == 0)
        return true;
    fw::CPropertyPage* page =
        group == 0 ? static_cast<fw::CPropertyPage*>(GetBasicPage()) : GetGroupPage(group);
    if (page && SetActivePage(page))
        static_cast<conddlg::CRowPage*>(page)->DoRefuse(static_cast<unsigned>(id));
    return false;
}

bool CDlgEleWireSheet::DoEdit(CEleWire& wire, int32_t frequency, int32_t mode, QWidget* parent) {
    constexpr unsigned IDS_TITLE_WIRE = 25223;
    return DoEditWith<CDlgEleWireSheet>(wire, IDS_TITLE_WIRE, frequency, mode, parent);
}
