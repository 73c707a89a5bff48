/*
 * Builds the bus-bar sheet's group pages: CDlgEleBusBarGroup does the work, and CDlgEleBusBar1,
 * CDlgEleBusBar2 and CDlgEleBusBar3 fix it to group 1, 2 or 3 with its own template and captions.
 * Each page reads and writes its group of the sheet's element through Group(). It fills the width,
 * thickness and number lists from the equipment database and shows the impedance and current texts
 * that the element formats. A list choice or a typed value first changes the group, then asks the
 * sheet to recalculate it where geometry or distance moved, and only then rewrites the texts. The
 * phases page also passes its geometry and typed values on to groups 2 and 3.
 */
#include "CDlgEleBusBarGroup.h"

#include "app/elements/conductors/dialogs/CDlgEleBusBarSheet.h"
#include "app/records/ModelDatabases.h"
#include "equipdata/CRSEquip_BusBar.h"
#include "framework/QtCombo.h"
#include "tools/Filvaron.h"

#include <QComboBox>
#include <QLineEdit>

#include <cmath>

using conddlg::SetText;

namespace {

// Control ids of the page's fields. Each IDC_STAR id is a marker that SetStar lights when the
// element reports the matching value as changed.
constexpr unsigned IDC_WIDTH = 1168;
constexpr unsigned IDC_THICKNESS = 1124;
constexpr unsigned IDC_NUMBER = 1123;
constexpr unsigned IDC_DISTANCE = 1169;
constexpr unsigned IDC_SKIN_EFFECT = 1090;
constexpr unsigned IDC_R_PER_M = 1081;
constexpr unsigned IDC_X_PER_M = 1082;
constexpr unsigned IDC_R = 1079;
constexpr unsigned IDC_X = 1080;
constexpr unsigned IDC_BASIC_CURRENT = 1132;
constexpr unsigned IDC_TEMP_FACTOR = 1138;
constexpr unsigned IDC_INSTALL_FACTOR = 1136;
constexpr unsigned IDC_PROXIMITY_FACTOR = 1134;
constexpr unsigned IDC_IZ = 1110;
constexpr unsigned IDC_STAR_SKIN = 1201;
constexpr unsigned IDC_STAR_R = 1202;
constexpr unsigned IDC_STAR_X = 1203;
constexpr unsigned IDC_STAR_BASIC = 1204;
constexpr unsigned IDC_STAR_TEMP = 1205;
constexpr unsigned IDC_STAR_INSTALL = 1206;
constexpr unsigned IDC_STAR_PROXIMITY = 1207;

// A limit of the lists; one that cannot be computed sets none.
double Limit(double value) {
    // Zero, negative, infinite and NaN all give 0. A division by a zero size or count in
    // GetMinimum therefore sets no limit instead of an infinite one.
    return std::isfinite(value) && value > 0.0 ? value : 0.0;
}

} // namespace

// The group is kept as a number, not as a reference, and Group() looks it up through the sheet
// each time. The trailing star id passed to AddEdit ties an edit to its override marker.
CDlgEleBusBarGroup::CDlgEleBusBarGroup(CDlgEleBusBarSheet& sheet, uint32_t group,
                                       unsigned templateId, const char* caption,
                                       const char* widthLabel)
    : conddlg::CRowPage(templateId, caption), m_sheet(sheet), m_nGroup(group) {
    m_pWidth = AddCombo(IDC_WIDTH, widthLabel, false);
    m_pThickness = AddCombo(IDC_THICKNESS, "Thickness of a bus-bar(mm):", false);
    m_pNumber = AddCombo(IDC_NUMBER, "Number of bus-bars for a phase:", false);
    AddEdit(IDC_DISTANCE, "Centre-line distance\nbetween phases a(mm):", 3);
    AddEdit(IDC_SKIN_EFFECT, "Skin effect ks:", 0, false, IDC_STAR_SKIN);
    AddEdit(IDC_R_PER_M, "Resistance/m(mohms/m):", 0, false, IDC_STAR_R);
    AddEdit(IDC_X_PER_M, "Reactance/m(mohms/m):", 0, false, IDC_STAR_X);
    AddEdit(IDC_R, "Resistance(mohms):", 0, true);
    AddEdit(IDC_X, "Reactance(mohms):", 0, true);
    AddEdit(IDC_BASIC_CURRENT, "Basic current carrying capacity(A):", 4, false, IDC_STAR_BASIC);
    AddEdit(IDC_TEMP_FACTOR, "Temperature factor:", 0, false, IDC_STAR_TEMP);
    AddEdit(IDC_INSTALL_FACTOR, "Horizontal installation factor:", 0, false, IDC_STAR_INSTALL);
    AddEdit(IDC_PROXIMITY_FACTOR, "Proximity effect factor\nat dm x b / a / a = 0.2:", 0, false,
            IDC_STAR_PROXIMITY);
    AddEdit(IDC_IZ, "Current-carrying capacity Iz(A):", 0, true);

    // Values typed over the calculated ones.
    SetFields({fieldrange::kBusBarDistance, fieldrange::kBusBarSkinEffect,
               fieldrange::kGroupRPerMetre, fieldrange::kGroupXPerMetre,
               fieldrange::kBusBarBasicCurrent, fieldrange::kBusBarTemperatureFactor,
               fieldrange::kBusBarInstallationFactor, fieldrange::kBusBarProximityFactor});
    // The handlers pass the group's field by reference, so OnListChosen can compare the chosen
    // count with it and write it back. Group() is evaluated at each choice, not at construction.
    OnChosen(m_pWidth, [this](int index) { OnListChosen(m_pWidth, Group().m_nWidth, index); });
    OnChosen(m_pThickness,
             [this](int index) { OnListChosen(m_pThickness, Group().m_nThickness, index); });
    OnChosen(m_pNumber, [this](int index) { OnListChosen(m_pNumber, Group().m_nNumber, index); });
    // Take parses the text into distance and returns false on text it cannot read, which leaves
    // the model untouched. A distance below 1 is still stored, but it disables OK.
    OnEdited(fw::FindControlAs<QLineEdit>(this, IDC_DISTANCE), [this](const std::string& text) {
        int32_t distance = 0;
        if (!Take(IDC_DISTANCE, text, distance))
            return;
        EnableOk(distance >= 1);
        OnValueTyped(IDC_DISTANCE, distance);
        // Passing IDC_DISTANCE as the exception keeps the text being typed in place while the
        // other impedance texts are rewritten from the recalculated group.
        DoUpdateZTexts(IDC_DISTANCE);
    });
    // The seven factor and impedance edits share one handler. A value must be above 0 to enable
    // OK, and both text sets are rewritten, each skipping the field being edited.
    for (unsigned id : {IDC_SKIN_EFFECT, IDC_R_PER_M, IDC_X_PER_M, IDC_BASIC_CURRENT,
                        IDC_TEMP_FACTOR, IDC_INSTALL_FACTOR, IDC_PROXIMITY_FACTOR}) {
        OnEdited(fw::FindControlAs<QLineEdit>(this, id), [this, id](const std::string& text) {
            double value = 0.0;
            if (!Take(id, text, value))
                return;
            EnableOk(value > 0.0);
            OnValueTyped(id, value);
            DoUpdateZTexts(id);
            DoUpdateITexts(id);
        });
    }
}

// The group pointer is dereferenced without a check, so m_nGroup must name one of the element's
// groups, which is 1 to 3 on these pages.
CEleBusBarPhase& CDlgEleBusBarGroup::Group() {
    return *m_sheet.GetElement().GetGroup(m_nGroup);
}

// The lists are filled in the order width, thickness, number. The thickness list is read for the
// group's width, and the number list for its width and thickness.
void CDlgEleBusBarGroup::OnInitDialog() {
    DoFillWidthCombo();
    DoFillThicknessCombo();
    DoFillNumberCombo();
    DoUpdateZTexts();
    DoUpdateITexts();
    DoUpdateReadOnly();
}

bool CDlgEleBusBarGroup::OnSetActive() {
    // The phases may have changed: the N and PE lists follow them.
    if (m_nGroup != 1) {
        DoFillWidthCombo();
        DoFillThicknessCombo();
        DoFillNumberCombo();
    }
    DoUpdateZTexts();
    DoUpdateITexts();
    DoUpdateReadOnly();
    // Each page writes its own index here on activation, so the element holds the last page shown.
    m_sheet.GetElement().m_nActivePage = static_cast<uint32_t>(m_sheet.GetActiveIndex());
    return true;
}

bool CDlgEleBusBarGroup::OnKillActive() {
    // DoCheckPage gets this page's group number, so it checks this group's fields; its result is
    // returned as is.
    return conddlg::DoCheckPage(*this, m_sheet.GetElement(), m_nGroup);
}

// Each limit is the size that, together with the group's other two dimensions, reaches half of the
// phases' width × thickness × number. For example, phases of 100 mm × 10 mm × 2 bars give half =
// 1000. With thickness 10 and 1 bar, the width limit is 1000 / (1 × 10) = 100 mm.
void CDlgEleBusBarGroup::GetMinimum(double& width, double& thickness, double& number) {
    // At least half of the phases' cross-section.
    double w = 0.0;
    double t = 0.0;
    double n = 0.0;
    m_sheet.GetPhaseSize(w, t, n);
    const double half = w * t * n * 0.5;
    const CEleBusBarPhase& g = Group();
    // The cast makes each product a double before it is used, so the int32 members are not
    // multiplied as integers.
    width = Limit(half / (g.m_nNumber * static_cast<double>(g.m_nThickness)));
    thickness = Limit(half / (g.m_nNumber * static_cast<double>(g.m_nWidth)));
    number = Limit(half / (g.m_nThickness * static_cast<double>(g.m_nWidth)));
}

// Returns true only when the stored value is missing from a non-empty list; then the first entry
// is selected and its item data replaces value. When the value is found, the selection follows it
// and the function returns false. When the list is empty, value is kept and, if noDataWhenEmpty is
// set, a single entry from DLLGetTextByBeams(-1.0, 1) is added.
bool CDlgEleBusBarGroup::SelectValue(QComboBox* box, int32_t& value, bool noDataWhenEmpty) {
    // Matching is by text, so an entry is found only if it reads exactly as QString::number prints
    // the integer.
    const int index = box->findText(QString::number(value));
    if (index >= 0) {
        box->setCurrentIndex(index);
        return false;
    }
    if (box->count() == 0) {
        if (noDataWhenEmpty)
            box->addItem(QString::fromStdString(DLLGetTextByBeams(-1.0, 1)));
        return false;
    }
    box->setCurrentIndex(0);
    value = static_cast<int32_t>(box->itemData(0).toLongLong());
    return true;
}

// GetMinimum runs before the list is cleared, so the limits come from the group's current
// geometry. The read callback does the table reading with those limits, and with no equipment
// database the list stays empty.
void CDlgEleBusBarGroup::DoFillCombo(QComboBox* box, int32_t& value, bool noDataWhenEmpty,
                                     const ReadList& read) {
    double width = 0.0;
    double thickness = 0.0;
    double number = 0.0;
    GetMinimum(width, thickness, number);
    box->clear();
    if (fw::CDatabase* db = GetModelDatabases().pEquip) {
        fw::CQtCombo combo(box);
        CRSEquip_BusBar rs(db);
        read(combo, rs, width, thickness, number);
    }
    // A geometry that the list moved to another row is computed again, so
    // that the group's values belong to its bars.
    if (SelectValue(box, value, noDataWhenEmpty))
        m_sheet.DoRecalcGroup(m_nGroup);
}

void CDlgEleBusBarGroup::DoFillWidthCombo() {
    // The width list depends on no other choice and gets no placeholder entry when it is empty.
    DoFillCombo(m_pWidth, Group().m_nWidth, false,
                [](fw::CQtCombo& box, CRSEquip_BusBar& rs, double width, double, double) {
                    rs.DoReadSetDefaultWidth(&box, width);
                });
}

void CDlgEleBusBarGroup::DoFillThicknessCombo() {
    // The thickness list is read for the width the group holds at fill time, which is why
    // OnListChosen refills it after a new width.
    DoFillCombo(m_pThickness, Group().m_nThickness, true,
                [this](fw::CQtCombo& box, CRSEquip_BusBar& rs, double, double thickness, double) {
                    rs.DoReadSetDefaultThickness(&box, Group().m_nWidth, thickness);
                });
}

void CDlgEleBusBarGroup::DoFillNumberCombo() {
    DoFillCombo(m_pNumber, Group().m_nNumber, true,
                [this](fw::CQtCombo& box, CRSEquip_BusBar& rs, double, double, double number) {
                    rs.DoReadSetDefaultNumber(&box, Group().m_nWidth, Group().m_nThickness, number);
                });
}

// The count is parsed from the chosen entry's text. Only a real change refills the dependent
// lists, recalculates the group and lets OnGeometryChanged pass the change on. A new width refills
// thickness and number, a new thickness refills number only, and a new number refills neither. The
// texts are rewritten in every case.
void CDlgEleBusBarGroup::OnListChosen(QComboBox* box, int32_t& field, int index) {
    const int32_t value =
        static_cast<int32_t>(conddlg::ListedCount(box->itemText(index).toStdString()));
    if (value != field) {
        field = value;
        if (box == m_pWidth)
            DoFillThicknessCombo();
        if (box != m_pNumber)
            DoFillNumberCombo();
        m_sheet.DoRecalcGroup(m_nGroup);
        OnGeometryChanged();
    }
    DoUpdateZTexts();
    DoUpdateITexts();
}

void CDlgEleBusBarGroup::OnValueTyped(unsigned id, double value) {
    // By default only this page's group takes the value. CDlgEleBusBar1 also passes it to groups 2
    // and 3.
    DoSetTypedValue(m_nGroup, id, value);
}

// The group is passed explicitly, so the phases page can write the same value into other groups.
// Only distance and skin effect trigger a recalculation; the per-metre impedances and the factors
// are just stored.
void CDlgEleBusBarGroup::DoSetTypedValue(uint32_t group, unsigned id, double value) {
    CEleBusBarPhase& g = *m_sheet.GetElement().GetGroup(group);
    switch (id) {
    case IDC_DISTANCE:
        // A new distance takes the table's skin effect again.
        g.m_nDistance = static_cast<int32_t>(value);
        m_sheet.DoRecalcGroup(group);
        break;
    case IDC_SKIN_EFFECT:
        g.m_dSkinEffect = value;
        // The impedance is recomputed from the typed skin effect and the group's current geometry,
        // distance, frequency and basic data.
        g.DoCalcZByValues(m_sheet.GetFrequency(), m_sheet.GetBasic(), g.m_nWidth, g.m_nThickness,
                          g.m_nNumber, g.m_nDistance, value);
        break;
    case IDC_R_PER_M:
        g.m_dRPerMetre = value;
        break;
    case IDC_X_PER_M:
        g.m_dXPerMetre = value;
        break;
    case IDC_BASIC_CURRENT:
        g.m_dBasicCurrent = value;
        break;
    case IDC_TEMP_FACTOR:
        g.m_dTemperatureFactor = value;
        break;
    case IDC_INSTALL_FACTOR:
        g.m_dInstallationFactor = value;
        break;
    case IDC_PROXIMITY_FACTOR:
        g.m_dProximityFactor = value;
        break;
    default:
        break;
    }
}

// Every text comes from the element, so the fields show what the group holds after the last
// change. The field whose id equals exceptId is skipped. A star lights only when IsChanged returns
// exactly 1.
void CDlgEleBusBarGroup::DoUpdateZTexts(unsigned exceptId) {
    const CEleBusBar& b = m_sheet.GetElement();
    const uint32_t g = m_nGroup;
    const struct {
        unsigned id;
        std::string text;
    } texts[] = {{IDC_DISTANCE, b.GetTextCentreDistance(g, 0)},
                 {IDC_SKIN_EFFECT, b.GetTextSkinEffect(g)},
                 {IDC_R_PER_M, b.GetTextRPerMetre(g, 0)},
                 {IDC_X_PER_M, b.GetTextXPerMetre(g, 0)},
                 {IDC_R, b.GetTextR(g, 0)},
                 {IDC_X, b.GetTextX(g, 0)}};
    for (const auto& t : texts)
        if (t.id != exceptId)
            SetText(fw::FindControlAs<QLineEdit>(this, t.id), t.text);
    SetStar(IDC_STAR_SKIN, b.IsChangedSkinEffect(g) == 1);
    SetStar(IDC_STAR_R, b.IsChangedRPerMetre(g) == 1);
    SetStar(IDC_STAR_X, b.IsChangedXPerMetre(g) == 1);
}

// The current-side counterpart of DoUpdateZTexts. Iz has no edit handler, so the shown callers
// never pass it as exceptId.
void CDlgEleBusBarGroup::DoUpdateITexts(unsigned exceptId) {
    const CEleBusBar& b = m_sheet.GetElement();
    const uint32_t g = m_nGroup;
    const struct {
        unsigned id;
        std::string text;
    } texts[] = {{IDC_BASIC_CURRENT, b.GetTextBasicCurrent(g, 0)},
                 {IDC_TEMP_FACTOR, b.GetTextTemperatureFactor(g)},
                 {IDC_INSTALL_FACTOR, b.GetTextInstallationFactor(g)},
                 {IDC_PROXIMITY_FACTOR, b.GetTextProximityFactor(g)},
                 {IDC_IZ, b.GetTextIz(g, 0)}};
    for (const auto& t : texts)
        if (t.id != exceptId)
            SetText(fw::FindControlAs<QLineEdit>(this, t.id), t.text);
    SetStar(IDC_STAR_BASIC, b.IsChangedBasicCurrent(g) == 1);
    SetStar(IDC_STAR_TEMP, b.IsChangedTemperatureFactor(g) == 1);
    SetStar(IDC_STAR_INSTALL, b.IsChangedInstallationFactor(g) == 1);
    SetStar(IDC_STAR_PROXIMITY, b.IsChangedProximityFactor(g) == 1);
}

// Only modes 2 to 8 lock anything. All of them disable the three lists and make the current
// factors read-only, and levels 3 and up also lock distance, skin effect and the per-metre
// impedances. Other modes return at once, and nothing is ever unlocked here.
void CDlgEleBusBarGroup::DoUpdateReadOnly() {
    const int32_t level = m_sheet.GetMode();
    if (level < 2 || level > 8)
        return;
    for (QComboBox* box : {m_pWidth, m_pThickness, m_pNumber})
        box->setEnabled(false);
    for (unsigned id :
         {IDC_BASIC_CURRENT, IDC_TEMP_FACTOR, IDC_INSTALL_FACTOR, IDC_PROXIMITY_FACTOR})
        SetReadOnly(id, true);
    if (level >= 3)
        for (unsigned id : {IDC_DISTANCE, IDC_SKIN_EFFECT, IDC_R_PER_M, IDC_X_PER_M})
            SetReadOnly(id, true);
}

// ---- 3Phases ----

CDlgEleBusBar1::CDlgEleBusBar1(CDlgEleBusBarSheet& sheet)
    : CDlgEleBusBarGroup(sheet, 1, 168, "3Phases", "Width of a bus-bar b(mm):") {}

void CDlgEleBusBar1::GetMinimum(double& width, double& thickness, double& number) {
    // The phases page sets no minimum, so its lists are bounded by nothing but the table.
    width = thickness = number = 0.0;
}

// After a phase geometry change, N and PE take the width, thickness and number of GetPhase3 and
// are recalculated one by one.
void CDlgEleBusBar1::OnGeometryChanged() {
    const CEleBusBarPhase& phase = m_sheet.GetPhase3();
    for (uint32_t g = 2; g <= 3; ++g) {
        CEleBusBarPhase& other = *m_sheet.GetElement().GetGroup(g);
        other.m_nWidth = phase.m_nWidth;
        other.m_nThickness = phase.m_nThickness;
        other.m_nNumber = phase.m_nNumber;
        m_sheet.DoRecalcGroup(g);
    }
}

// A value typed on the phases page reaches the phases group through the base and groups 2 and 3
// through DoSetTypedValue. A distance or skin effect therefore also recalculates them.
void CDlgEleBusBar1::OnValueTyped(unsigned id, double value) {
    CDlgEleBusBarGroup::OnValueTyped(id, value);
    for (uint32_t g = 2; g <= 3; ++g)
        DoSetTypedValue(g, id, value);
}

// ---- N and PE ----

CDlgEleBusBar2::CDlgEleBusBar2(CDlgEleBusBarSheet& sheet)
    : CDlgEleBusBarGroup(sheet, 2, 169, "N", "Width of a bus-bar for Neutral b(mm):") {}

CDlgEleBusBar3::CDlgEleBusBar3(CDlgEleBusBarSheet& sheet)
    : CDlgEleBusBarGroup(sheet, 3, 170, "PE", "Width of a bus-bar for PE b(mm):") {}
