/*
 * Builds the page that edits one conductor group of a wire element (core size, core count, and the
 * computed impedance and ampacity values) and its three variants for the phases, the neutral and
 * the protective conductor. User actions go through virtual hooks: OnSizeChanged, OnCoresChosen
 * and OnValueTyped. These write into the sheet's working element and ask the sheet to recalculate.
 * DoUpdate then rewrites every edit and star from that element. The 3Phases page copies its
 * changes onto the N and PE groups, the N page limits its core list by the phases' section, and
 * the PE page ignores core choices.
 */
#include "CDlgEleWireGroup.h"

#include "app/elements/conductors/dialogs/CDlgEleWireSheet.h"
#include "app/records/ModelDatabases.h"
#include "equipdata/CRSEquip_WireZ.h"
#include "framework/QtCombo.h"
#include "tools/Filvaron.h"

#include <QComboBox>
#include <QLineEdit>

#include <cmath>

using conddlg::SetText;

namespace {

// Control ids of the page's edits and combos; each IDC_STAR_ id names the "*" label that AddEdit
// places beside the matching override edit.
constexpr unsigned IDC_SIZE = 1177;
constexpr unsigned IDC_CORES = 1123;
constexpr unsigned IDC_R_PER_M = 1081;
constexpr unsigned IDC_R = 1079;
constexpr unsigned IDC_DIAMETER = 1139;
constexpr unsigned IDC_INSULATION = 1124;
constexpr unsigned IDC_DISTANCE = 1169;
constexpr unsigned IDC_X_PER_M = 1082;
constexpr unsigned IDC_X = 1080;
constexpr unsigned IDC_BASIC_CURRENT = 1132;
constexpr unsigned IDC_AMBIENT_FACTOR = 1138;
constexpr unsigned IDC_GROUP_FACTOR = 1140;
constexpr unsigned IDC_IZ = 1110;
constexpr unsigned IDC_STAR_R = 1202;
constexpr unsigned IDC_STAR_X = 1203;
constexpr unsigned IDC_STAR_BASIC_CURRENT = 1204;
constexpr unsigned IDC_STAR_AMBIENT_FACTOR = 1205;
constexpr unsigned IDC_STAR_DIAMETER = 1209;
constexpr unsigned IDC_STAR_INSULATION = 1210;
constexpr unsigned IDC_STAR_DISTANCE = 1211;
constexpr unsigned IDC_STAR_GROUP_FACTOR = 1215;

// The values the user may type over, in the order of the page.
constexpr unsigned kOverrides[] = {IDC_R_PER_M,        IDC_DIAMETER,    IDC_INSULATION,
                                   IDC_DISTANCE,       IDC_X_PER_M,     IDC_BASIC_CURRENT,
                                   IDC_AMBIENT_FACTOR, IDC_GROUP_FACTOR};

} // namespace

CDlgEleWireGroup::CDlgEleWireGroup(CDlgEleWireSheet& sheet, uint32_t group, unsigned templateId,
                                   const char* caption, const char* sizeLabel,
                                   const char* coresLabel)
    : conddlg::CRowPage(templateId, caption), m_sheet(sheet), m_nGroup(group) {
    // The size combo is editable and is given a typing limit of 3 through AddCombo; the cores
    // combo only offers its listed entries.
    m_pSize = AddCombo(IDC_SIZE, sizeLabel, true, 3);
    m_pCores = AddCombo(IDC_CORES, coresLabel, false);
    // Edits given a star id are the overridable values. The R, X and Iz edits are read-only and
    // starless, since they are only shown from the element.
    AddEdit(IDC_R_PER_M, "Resistance/m(mohms/m/1core):", 0, false, IDC_STAR_R);
    AddEdit(IDC_R, "Resistance(mohms):", 0, true);
    AddEdit(IDC_DIAMETER, "Diameter of conductor(mm):", 0, false, IDC_STAR_DIAMETER);
    AddEdit(IDC_INSULATION, "Thickness of insulator(mm):", 0, false, IDC_STAR_INSULATION);
    AddEdit(IDC_DISTANCE, "Centre-line distance between phases(mm):", 0, false, IDC_STAR_DISTANCE);
    AddEdit(IDC_X_PER_M, "Reactance/m(mohms/m/1core):", 0, false, IDC_STAR_X);
    AddEdit(IDC_X, "Reactance(mohms):", 0, true);
    AddEdit(IDC_BASIC_CURRENT, "Basic current-carrying capacity(A):", 0, false,
            IDC_STAR_BASIC_CURRENT);
    AddEdit(IDC_AMBIENT_FACTOR, "Ambient temperature factor:", 0, false, IDC_STAR_AMBIENT_FACTOR);
    AddEdit(IDC_GROUP_FACTOR, "Group reduction factor:", 0, false, IDC_STAR_GROUP_FACTOR);
    AddEdit(IDC_IZ, "Current-carrying capacity(A):", 0, true);

    // Values typed over the calculated ones; a size from 0.01 to 10000 mm2
    // (the sizes of the group's range are checked apart).
    typednum::Field size = fieldrange::kWireCoreSize;
    // The size field takes this page's label so that refusal messages name the right conductor;
    // only the size field differs between the three pages.
    size.label = sizeLabel;
    SetFields({size, fieldrange::kWireRPerMetre, fieldrange::kWireDiameter,
               fieldrange::kWireInsulation, fieldrange::kWireDistance, fieldrange::kWireXPerMetre,
               fieldrange::kWireBasicCurrent, fieldrange::kWireAmbientFactor,
               fieldrange::kWireGroupFactor});
    // Typed sizes go through the field check and the range test in OnSizeText; sizes chosen from
    // the list are only parsed.
    OnEdited(m_pSize, [this](const std::string& text) { OnSizeText(text, true); });
    OnChosen(m_pSize,
             [this](int index) { OnSizeText(m_pSize->itemText(index).toStdString(), false); });
    // Choosing a core count parses the item text and always refreshes the page afterwards, so a
    // page whose hook ignores the choice snaps the list back to the group's stored count.
    OnChosen(m_pCores, [this](int index) {
        OnCoresChosen(conddlg::ListedCount(m_pCores->itemText(index).toStdString()));
        DoUpdate();
    });
    // One handler per override edit. A text the field refuses changes nothing. An accepted value
    // is stored through OnValueTyped, and every other edit is refreshed while the one being typed
    // in is left untouched.
    for (unsigned id : kOverrides) {
        OnEdited(fw::FindControlAs<QLineEdit>(this, id), [this, id](const std::string& text) {
            double value = 0.0;
            if (!Take(id, text, value))
                return;
            // A value that passes the field check but is zero or negative still disables OK.
            EnableOk(value > 0.0);
            OnValueTyped(id, value);
            DoUpdate(id);
        });
    }
}

// Looks the group up afresh on each call through the sheet's working element; it assumes m_nGroup
// names an existing group, which the three page constructors set to 1, 2 or 3.
CEleWirePhase& CDlgEleWireGroup::Group() {
    return *m_sheet.GetElement().GetGroup(m_nGroup);
}

void CDlgEleWireGroup::OnInitDialog() {
    DoFillCombos();
    DoUpdate();
    DoUpdateReadOnly();
}

bool CDlgEleWireGroup::OnSetActive() {
    // Other pages may have changed the phases that this group's range and
    // cores depend on.
    DoFillCombos();
    DoUpdate();
    DoUpdateReadOnly();
    // Runs on each activation after the refresh, so the element holds the index of the last page
    // shown.
    m_sheet.GetElement().m_nActivePage = static_cast<uint32_t>(m_sheet.GetActiveIndex());
    return true;
}

bool CDlgEleWireGroup::OnKillActive() {
    // Leaving the page needs every typed text to pass its field first. Only then is the whole
    // element checked; a non-zero result is the id of the control to refuse, which DoRefuse
    // reports and focuses while the page stays active.
    if (!DoCheckFields())
        return false;
    uint32_t group = m_nGroup;
    const int32_t id = m_sheet.GetElement().DoCheckData(&group);
    if (id == 0)
        return true;
    DoRefuse(static_cast<unsigned>(id));
    return false;
}

std::string CDlgEleWireGroup::WhyRefused(unsigned id) const {
    // Any size up to the field's end is a number the size takes; the group
    // holds only those of its range: N and PE from half the phases' section.
    if (id != IDC_SIZE)
        return {};
    double minSize = 0.0;
    double maxSize = 0.0;
    const CEleWire& wire = m_sheet.GetElement();
    // The range is read from the element at call time, since another page may have changed the
    // phases it depends on.
    wire.GetGroupSizeRange(m_nGroup, minSize, maxSize);
    const double size = wire.GetGroup(m_nGroup)->m_dCoreSize;
    // An empty text lets DoRefuse fall back to the field's own message.
    if (size >= minSize && size <= maxSize)
        return {};
    // The size field is copied with the group's bounds, so the message quotes that range instead
    // of the field's wider one.
    typednum::Field range = FieldOf(IDC_SIZE);
    range.minimum = minSize;
    range.maximum = maxSize;
    return typednum::RefusalText(range, typednum::Verdict::OutOfRange);
}

void CDlgEleWireGroup::DoFillCombos() {
    double minSize = 0.0;
    double maxSize = 0.0;
    m_sheet.GetElement().GetGroupSizeRange(m_nGroup, minSize, maxSize);
    // The list is rebuilt on each fill; without an equipment database it stays empty.
    m_pSize->clear();
    if (fw::CDatabase* db = GetModelDatabases().pEquip) {
        fw::CQtCombo box(m_pSize);
        CRSEquip_WireZ rs(db);
        // The equipment reader is handed the group's bounds and fills the combo through the
        // adapter.
        rs.DoReadSetDefaultWZ(&box, minSize, maxSize, nullptr, nullptr, nullptr);
    }
    // Only the N and PE pages get a fallback entry when the reader adds nothing; the 3Phases list
    // may stay empty.
    if (m_nGroup != 1 && m_pSize->count() == 0)
        m_pSize->addItem(QString::fromStdString(DLLGetTextByBeams(-1.0, 1)));
    // The editable combo's text then shows the group's stored size, whether or not the list holds
    // it.
    SetText(m_pSize, DLLGetTextByBeams(Group().m_dCoreSize, 0));
    DoFillCores();
}

void CDlgEleWireGroup::DoFillCores() {
    m_pCores->clear();
    // The default list is 1 to 4 whatever the group; the N page overrides it.
    for (int n = 1; n <= 4; ++n)
        m_pCores->addItem(QString::number(n));
}

void CDlgEleWireGroup::DoUpdate(unsigned exceptId) {
    const CEleWire& w = m_sheet.GetElement();
    const CEleWirePhase& g = *w.GetGroup(m_nGroup);
    // If the list lacks the stored count, findText yields -1 and the selection is cleared.
    m_pCores->setCurrentIndex(m_pCores->findText(QString::number(g.m_nCores)));
    const struct {
        unsigned id;
        std::string text;
    } texts[] = {
        {IDC_R_PER_M, w.GetTextRPerMetre(m_nGroup, 0)},
        {IDC_DIAMETER, w.GetTextDiameter(m_nGroup, 0)},
        {IDC_INSULATION, w.GetTextInsulationThickness(m_nGroup, 0)},
        {IDC_DISTANCE, w.GetTextCentreDistance(m_nGroup, 0)},
        {IDC_X_PER_M, w.GetTextXPerMetre(m_nGroup, 0)},
        {IDC_BASIC_CURRENT, w.GetTextBasicCurrent(m_nGroup, 0)},
        {IDC_AMBIENT_FACTOR, w.GetTextAmbientFactor(m_nGroup)},
        {IDC_GROUP_FACTOR, w.GetTextGroupFactor(m_nGroup)},
        {IDC_R, w.GetTextR(m_nGroup, 0)},
        {IDC_X, w.GetTextX(m_nGroup, 0)},
        {IDC_IZ, w.GetTextIz(m_nGroup, 0)},
    };
    // Rewriting the edit being typed in would replace the user's partly typed text with the
    // element's formatted one, so that edit is skipped.
    for (const auto& t : texts)
        if (t.id != exceptId)
            SetText(fw::FindControlAs<QLineEdit>(this, t.id), t.text);
    // A star is enabled when the element reports the value as changed (result 1) and greyed
    // otherwise; R, X and Iz have none.
    SetStar(IDC_STAR_R, w.IsChangedRPerMetre(m_nGroup) == 1);
    SetStar(IDC_STAR_DIAMETER, w.IsChangedDiameter(m_nGroup) == 1);
    SetStar(IDC_STAR_INSULATION, w.IsChangedInsulation(m_nGroup) == 1);
    SetStar(IDC_STAR_DISTANCE, w.IsChangedCentreDistance(m_nGroup) == 1);
    SetStar(IDC_STAR_X, w.IsChangedXPerMetre(m_nGroup) == 1);
    SetStar(IDC_STAR_BASIC_CURRENT, w.IsChangedBasicCurrent(m_nGroup) == 1);
    SetStar(IDC_STAR_AMBIENT_FACTOR, w.IsChangedAmbientFactor(m_nGroup) == 1);
    SetStar(IDC_STAR_GROUP_FACTOR, w.IsChangedGroupFactor(m_nGroup) == 1);
}

void CDlgEleWireGroup::DoUpdateReadOnly() {
    const int32_t mode = m_sheet.GetMode();
    // A multi-core cable has one core per conductor.
    const bool multiCore = m_sheet.GetBasic().m_nCoreKind == 2;
    // Modes 2 to 8 lock both combos and make the three current-capacity inputs read-only; from
    // mode 3 on the impedance and geometry inputs are read-only too. Outside that band only the
    // combos are enabled and the edits keep their state.
    const bool locked = mode >= 2 && mode <= 8;
    m_pSize->setEnabled(!locked);
    // The cores combo is also disabled, even when unlocked, while the basic page's core kind is 2.
    m_pCores->setEnabled(!locked && !multiCore);
    if (!locked)
        return;
    for (unsigned id : {IDC_BASIC_CURRENT, IDC_AMBIENT_FACTOR, IDC_GROUP_FACTOR})
        SetReadOnly(id, true);
    if (mode >= 3)
        for (unsigned id : {IDC_R_PER_M, IDC_DIAMETER, IDC_INSULATION, IDC_DISTANCE, IDC_X_PER_M})
            SetReadOnly(id, true);
}

void CDlgEleWireGroup::OnSizeText(const std::string& text, bool typed) {
    double size = 0.0;
    // Typed text must pass the size field. Listed text is parsed, and an entry that reads as zero,
    // negative or not a number is ignored.
    if (typed ? !Take(IDC_SIZE, text, size) : (size = conddlg::ListedValue(text)) <= 0.0)
        return;
    if (typed) {
        double minSize = 0.0;
        double maxSize = 0.0;
        m_sheet.GetElement().GetGroupSizeRange(m_nGroup, minSize, maxSize);
        // OK follows the group's range, not just the field. With a range of 10 to 95, typing 120
        // passes the field yet disables OK, and the size is still stored and recalculated.
        EnableOk(size >= minSize && size <= maxSize);
        // The same size written another way keeps the group's values.
        if (size == Group().m_dCoreSize)
            return;
    }
    // The virtual hook stores and recalculates; the refresh after it shows the new values on this
    // page.
    OnSizeChanged(size);
    DoUpdate();
}

void CDlgEleWireGroup::OnSizeChanged(double size) {
    Group().m_dCoreSize = size;
    // DoRecalcGroup recomputes impedance and then ampacity from the stored size and cores.
    m_sheet.DoRecalcGroup(m_nGroup);
}

void CDlgEleWireGroup::OnCoresChosen(uint32_t cores) {
    Group().m_nCores = cores;
    m_sheet.DoRecalcGroup(m_nGroup);
}

// Per-metre, basic current and factor values are stored as typed; the R, X and Iz texts come from
// the element when DoUpdate reads them afterwards.
void CDlgEleWireGroup::OnValueTyped(unsigned id, double value) {
    CEleWirePhase& g = Group();
    const double f = m_sheet.GetFrequency();
    const CEleWireBasic& basic = m_sheet.GetBasic();
    switch (id) {
    case IDC_R_PER_M:
        g.m_dRPerMetre = value;
        break;
    case IDC_X_PER_M:
        g.m_dXPerMetre = value;
        break;
    case IDC_BASIC_CURRENT:
        g.m_dBasicCurrent = value;
        break;
    case IDC_AMBIENT_FACTOR:
        g.m_dAmbientFactor = value;
        break;
    case IDC_GROUP_FACTOR:
        g.m_dGroupFactor = value;
        break;
    // A geometry value is an override: the distance and the reactance
    // that depend on it follow.
    case IDC_DIAMETER:
        // CalcPhaseImpedance takes insulation, diameter and distance in its last three arguments.
        // The typed value goes in its own slot and the other two get zero, the same zeros
        // DoRecalcGroup passes for all three.
        g.CalcPhaseImpedance(f, basic, 0.0, value, 0.0);
        break;
    case IDC_INSULATION:
        g.CalcPhaseImpedance(f, basic, value, 0.0, 0.0);
        break;
    case IDC_DISTANCE:
        g.CalcPhaseImpedance(f, basic, 0.0, 0.0, value);
        break;
    default:
        break;
    }
}

// ---- 3Phases ----

CDlgEleWire1::CDlgEleWire1(CDlgEleWireSheet& sheet)
    : CDlgEleWireGroup(sheet, 1, 176, "3Phases",
                       "Core size for a phase(mm²):", "Number of cores for a phase:") {}

// Runs the base update for the phases, then gives groups 2 and 3 the same size and recalculates
// each.
void CDlgEleWire1::OnSizeChanged(double size) {
    CDlgEleWireGroup::OnSizeChanged(size);
    for (uint32_t g = 2; g <= 3; ++g) {
        m_sheet.GetElement().GetGroup(g)->m_dCoreSize = size;
        m_sheet.DoRecalcGroup(g);
    }
}

void CDlgEleWire1::OnCoresChosen(uint32_t cores) {
    CDlgEleWireGroup::OnCoresChosen(cores);
    // The neutral runs in each parallel cable; one protective conductor.
    m_sheet.GetPhaseN().m_nCores = cores;
    m_sheet.GetPhasePE().m_nCores = 1;
    m_sheet.DoRecalcGroup(2);
    m_sheet.DoRecalcGroup(3);
}

// The typed value lands on this page's group through the base, then on the N and PE phases by the
// same per-id rules.
void CDlgEleWire1::OnValueTyped(unsigned id, double value) {
    CDlgEleWireGroup::OnValueTyped(id, value);
    const double f = m_sheet.GetFrequency();
    const CEleWireBasic& basic = m_sheet.GetBasic();
    for (CEleWirePhase* g : {&m_sheet.GetPhaseN(), &m_sheet.GetPhasePE()}) {
        switch (id) {
        case IDC_R_PER_M:
            g->m_dRPerMetre = value;
            break;
        case IDC_X_PER_M:
            g->m_dXPerMetre = value;
            break;
        case IDC_BASIC_CURRENT:
            g->m_dBasicCurrent = value;
            break;
        case IDC_AMBIENT_FACTOR:
            g->m_dAmbientFactor = value;
            break;
        case IDC_GROUP_FACTOR:
            g->m_dGroupFactor = value;
            break;
        case IDC_DIAMETER:
            g->CalcPhaseImpedance(f, basic, 0.0, value, 0.0);
            break;
        case IDC_INSULATION:
            g->CalcPhaseImpedance(f, basic, value, 0.0, 0.0);
            break;
        case IDC_DISTANCE:
            g->CalcPhaseImpedance(f, basic, 0.0, 0.0, value);
            break;
        default:
            break;
        }
    }
}

// ---- N ----

CDlgEleWire2::CDlgEleWire2(CDlgEleWireSheet& sheet)
    : CDlgEleWireGroup(sheet, 2, 177, "N",
                       "Core size for neutral(mm²):", "Number of cores for neutral:") {}

// Example: 3 cores of 95 give 285 / 2 = 142.5, truncated to 142, and an N of 50 gives 142 / 50 = 2
// remainder 42, so 3 cores. A 1 x 240 phase with a 120 N gives 120 / 120 = 1 remainder 0, so 1
// core.
uint32_t CDlgEleWire2::GetMinNeutralCores(double phaseSize, uint32_t phaseCores,
                                          double neutralSize) {
    // Whole millimetres on both sides, as the list has always counted them.
    const double halfSection = std::trunc(phaseCores * phaseSize / 2.0);
    const double neutral = std::trunc(neutralSize);
    // Sizes no table holds (none, or beyond any cable) ask for the most
    // cores the list has. So does an N below 1 mm2: it has no whole
    // millimetre to divide by.
    if (!(halfSection >= 0.0 && halfSection < 1e12) || !(neutral >= 1.0 && neutral < 1e12))
        return 4;
    const int64_t half = static_cast<int64_t>(halfSection);
    const int64_t divisor = static_cast<int64_t>(neutral);
    const int64_t quotient = half / divisor;
    const int64_t remainder = half % divisor;
    // Capping the quotient before the remainder's extra core keeps the value within uint32_t; the
    // final clamp brings a 5 back to 4.
    uint32_t cores = quotient > 4 ? 4u : static_cast<uint32_t>(quotient);
    if (remainder > 0)
        ++cores;
    // At least one core: a neutral is never left without a conductor. At
    // most four, as the list offers and a project file holds: a size of
    // the N range (half the phase size and up) needs no more than the
    // phases' cores, and only the truncation asks for a fifth (4 x 35 over
    // 17.5: 70 over 17); a size below the range is refused as a size.
    return cores < 1 ? 1u : cores > 4 ? 4u : cores;
}

void CDlgEleWire2::DoFillCores() {
    // The minimum depends on the phases' size and cores and on this group's own size, so the list
    // must be refilled when any of them changes; OnSetActive's DoFillCombos does so when the page
    // is shown.
    const CEleWirePhase& phase = m_sheet.GetPhase3();
    const uint32_t first =
        GetMinNeutralCores(phase.m_dCoreSize, phase.m_nCores, Group().m_dCoreSize);
    m_pCores->clear();
    for (uint32_t n = first; n <= 4; ++n)
        m_pCores->addItem(QString::number(n));
}

void CDlgEleWire2::OnSizeChanged(double size) {
    // Replaces the base hook entirely. It stores the size, moves the core count into the new list,
    // rebuilds the list, and only then recalculates the group with the settled count.
    Group().m_dCoreSize = size;
    const CEleWirePhase& phase = m_sheet.GetPhase3();
    // Example: phases 3 x 95 with a new N of 50 give a first entry of 3, so a stored 1 or 2
    // becomes 3 while 3 or 4 stay.
    const uint32_t first = GetMinNeutralCores(phase.m_dCoreSize, phase.m_nCores, size);
    // The cores stay while the new size still offers them.
    if (Group().m_nCores < first || Group().m_nCores > 4)
        Group().m_nCores = first;
    DoFillCores();
    m_sheet.DoRecalcGroup(m_nGroup);
}

// ---- PE ----

CDlgEleWire3::CDlgEleWire3(CDlgEleWireSheet& sheet)
    : CDlgEleWireGroup(sheet, 3, 178, "PE", "Core size for protective conductor(mm²):",
                       "Number of cores for protective conductor:") {}

// Discards the chosen count; the refresh that the cores handler runs afterwards shows the stored
// count again.
void CDlgEleWire3::OnCoresChosen(uint32_t) {}
