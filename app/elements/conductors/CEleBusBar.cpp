/*
 * Models a bus-bar conductor as basic data (m_basic: temperatures, load current, length, material,
 * surface, installation) plus three groups of bars (three phases, N and PE), each a
 * CEleBusBarPhase, and hands most shared conductor work to the condmodel helpers. A new element
 * gets its defaults in DoInitNewElement, Serialize stores and loads it, DoCheckData runs
 * CheckBasic and CheckGroup page by page, and DoCalcPercentZ feeds the short-circuit reduction.
 * The report texts format group values, values scaled by the length, and results held in the
 * calculation point m_calcPoint. GetGroup maps a group number to its group or null, and the
 * group-reading methods here answer a null group with an empty text, 0 A or "changed".
 */
#include "CEleBusBar.h"

#include "app/calc/Impedance.h"
#include "app/elements/conductors/BusBarFormulas.h"
#include "app/elements/conductors/ConductorCalc.h"
#include "app/elements/conductors/ConductorEdit.h"
#include "app/elements/conductors/ConductorModel.h"
#include "app/elements/conductors/ConductorTexts.h"
#include "framework/StringTable.h"
#include "listdata/Quenlor.h"
#include "tools/Filvaron.h"

#include <cmath>

using namespace condtext;

namespace {

constexpr unsigned IDS_SYMBOL_BUSBAR = 25095;
constexpr unsigned IDS_BARE = 26503;
constexpr unsigned IDS_VERTICAL = 26505;

// Control ids of the sheet's pages, which the data check names.
constexpr int32_t IDC_MAX_TEMP = 1107;
constexpr int32_t IDC_AMBIENT = 1130;
constexpr int32_t IDC_LOAD_CURRENT = 1192;
constexpr int32_t IDC_LENGTH = 1105;
constexpr int32_t IDC_DISTANCE = 1169;
constexpr int32_t IDC_SKIN_EFFECT = 1090;
constexpr int32_t IDC_R_PER_M = 1081;
constexpr int32_t IDC_X_PER_M = 1082;
constexpr int32_t IDC_BASIC_CURRENT = 1132;
constexpr int32_t IDC_TEMP_FACTOR = 1138;
constexpr int32_t IDC_INSTALL_FACTOR = 1136;
constexpr int32_t IDC_PROXIMITY_FACTOR = 1134;

// True for 0, for negatives and for NaN, because NaN > 0 is false; a field without a value
// therefore fails the check like a zero.
bool NotPositive(double value) {
    return !(value > 0.0);
}

// Returns the control id of the first field that fails, 0 when the group passes: the distance
// first, then the values in the listed order. For example, a group with skin effect 0 and R per
// metre 0 reports IDC_SKIN_EFFECT.
int32_t CheckGroup(const CEleBusBarPhase& g) {
    if (g.m_nDistance <= 0)
        return IDC_DISTANCE;
    // Pairing each value with its control id lets the array's order decide which failing field is
    // reported first.
    const struct {
        double value;
        int32_t id;
    } values[] = {{g.m_dSkinEffect, IDC_SKIN_EFFECT},
                  {g.m_dRPerMetre, IDC_R_PER_M},
                  {g.m_dXPerMetre, IDC_X_PER_M},
                  {g.m_dBasicCurrent, IDC_BASIC_CURRENT},
                  {g.m_dTemperatureFactor, IDC_TEMP_FACTOR},
                  {g.m_dInstallationFactor, IDC_INSTALL_FACTOR},
                  {g.m_dProximityFactor, IDC_PROXIMITY_FACTOR}};
    for (const auto& v : values)
        if (NotPositive(v.value))
            return v.id;
    return 0;
}

// Different unless equal: a value without a number differs from itself.
int32_t Changed(double inUse, double calculated) {
    return inUse == calculated ? 0 : 1;
}

// The three whole-millimetre sizes joined by the IDS_TIMES text, in the order width, thickness,
// number.
std::string SizeText(const CEleBusBarPhase& g) {
    return DLLGetTextByBeams(g.m_nWidth, 0) + Str(IDS_TIMES) +
           DLLGetTextByBeams(g.m_nThickness, 0) + Str(IDS_TIMES) +
           DLLGetTextByBeams(g.m_nNumber, 0);
}

// Ranges are inclusive: 50 to 125 for the permitted temperature, 0 to 65 for the ambient; a load
// current or length of 0 is accepted. For example, max 60 and ambient 65 pass both range tests and
// fail the headroom test, which reports IDC_AMBIENT.
int32_t CheckBasic(const CEleBusBarBasic& b) {
    if (b.m_dMaxTemp < 50.0 || b.m_dMaxTemp > 125.0)
        return IDC_MAX_TEMP;
    if (b.m_dAmbientTemp < 0.0 || b.m_dAmbientTemp > 65.0)
        return IDC_AMBIENT;
    // Written as a negated comparison so that a NaN in either temperature also fails here and
    // reports the ambient field. This keeps bars checked as good away from the zero factor that
    // DoCalcTemperatureFactor gives without headroom.
    if (!(b.m_dMaxTemp > b.m_dAmbientTemp))
        return IDC_AMBIENT;
    if (b.m_dLoadCurrent < 0.0)
        return IDC_LOAD_CURRENT;
    if (b.m_dLength < 0.0)
        return IDC_LENGTH;
    return 0;
}

} // namespace

CEleBusBar::CEleBusBar() : CEleFrame(fw::CRect(0, 0, 39, 159)) {}

uint32_t CEleBusBar::SetWireSystem(uint32_t code) {
    return condmodel::SetWireSystem(*this, code);
}

uint32_t CEleBusBar::SetEarthingSystem(uint32_t code) {
    return condmodel::SetEarthingSystem(*this, code);
}

// The order of the steps is the file layout: loading reads in exactly the order storing writes, so
// a field moved or inserted here shifts every field after it.
void CEleBusBar::Serialize(fw::CArchive& ar) {
    SerializeHead(ar);
    if (ar.IsStoring())
        ar << m_nHorizontal << m_nVoltage << m_nCalcPoint << m_nErrorMark << m_nActivePage;
    else
        ar >> m_nHorizontal >> m_nVoltage >> m_nCalcPoint >> m_nErrorMark >> m_nActivePage;
    m_calcPoint.Serialize(ar);
    m_basic.Serialize(ar);
    // The groups name their fields as the dialog's pages do.
    {
        // Each group's part is scoped by its braces so that one part ends before the next begins.
        fw::NamedPart part(ar, "3Phases");
        m_phase3.Serialize(ar);
    }
    {
        fw::NamedPart part(ar, "N");
        m_phaseN.Serialize(ar);
    }
    {
        fw::NamedPart part(ar, "PE");
        m_phasePE.Serialize(ar);
    }
    SerializeRefLists(ar);
    SerializeFrom<uint32_t>(ar, 1.1, m_nEarthing, 0);
    SerializeFrom<uint32_t>(ar, 1.2, m_nSinglePhase, 0);
}

// When DoInitCircuit fails, the element keeps its constructed state and no defaults are set.
// Otherwise the wire system is copied into m_basic before the groups take their defaults, because
// DoSetDefault reads m_basic. The default temperatures 65 and 35 pass CheckBasic and give a
// headroom of 30, which DoCalcTemperatureFactor divides by 30.
void CEleBusBar::DoInitNewElement(const CEleInitArgs& args) {
    if (!DoInitCircuit(fw::LoadString(IDS_SYMBOL_BUSBAR), args))
        return;
    m_basic.m_nWireSystem = m_nWireSystem;
    m_basic.m_dMaxTemp = 65.0;
    m_basic.m_dAmbientTemp = 35.0;
    m_basic.m_dLoadCurrent = 0.0;
    m_basic.m_nMaterial = 1;
    m_basic.m_dLength = 0.0;
    m_basic.m_nSurface = 1;
    m_basic.m_nInstallation = 1;
    const double frequency = args.nFrequency;
    m_phase3.DoSetDefault(frequency, m_basic);
    m_phaseN.DoSetDefault(frequency, m_basic);
    m_phasePE.DoSetDefault(frequency, m_basic);
    m_nCalcPoint = 0;
}

int32_t CEleBusBar::DoEditElement(const CEleEditContext& ctx) {
    return DoEditConductor(*this, ctx);
}

fw::CRect CEleBusBar::DoRotate(fw::CDC* pDC, int32_t mode) {
    return condmodel::DoRotate(*this, pDC, mode);
}

// The frequency passes through uint32_t before becoming a double, so a negative int reads as a
// large positive number (-1 gives 4294967295). Each of the three groups then reads its reactance
// for that frequency.
void CEleBusBar::DoReadZFromDB(int32_t frequency) {
    const double f = static_cast<double>(static_cast<uint32_t>(frequency));
    m_phase3.DoReadXForFrequency(f);
    m_phaseN.DoReadXForFrequency(f);
    m_phasePE.DoReadXForFrequency(f);
}

CEleBusBarPhase* CEleBusBar::GetGroup(uint32_t group) {
    return condmodel::Group(*this, group);
}

const CEleBusBarPhase* CEleBusBar::GetGroup(uint32_t group) const {
    return condmodel::Group(*this, group);
}

void CEleBusBar::DoCalcPercentZ(CPercentZ& out, double baseCapacity, uint32_t group,
                                uint32_t mode) const {
    condmodel::DoCalcGroupPercentZ(*this, out, baseCapacity, group, mode, 1.0);
}

// The element's own impedance for the document is that of group 1, the three phases, in mode 2.
void CEleBusBar::DoCalcPercentZ(CPercentZ& out, const CEleDocSettings& settings) const {
    DoCalcPercentZ(out, settings.dBaseCapacity, 1, 2);
}

void CEleBusBar::DoCalcPercentZNPE(CPercentZ& out, const CEleDocSettings& settings) const {
    condmodel::DoCalcPercentZNPE(*this, out, settings.dBaseCapacity);
}

// Only the three-phase group's resistance enters: milliohms per metre times the length in metres,
// e.g. 0.05 mOhm/m over 20 m gives 1 mOhm, together with the load current.
double CEleBusBar::DoCalcVoltageDrop() const {
    return condmodel::DoCalcVoltageDrop(m_nVoltage, m_nSinglePhase,
                                        m_phase3.m_dRPerMetre * m_basic.m_dLength,
                                        m_basic.m_dLoadCurrent);
}

// CheckBasic and CheckGroup each return 0 when their page passes, or the control id to report.
int32_t CEleBusBar::DoCheckData(uint32_t* page) const {
    return condmodel::DoCheckPages(*this, page, CheckBasic, CheckGroup);
}

int32_t CEleBusBar::DoCheckCurrentCapacity(double current, uint32_t group) {
    const CEleBusBarPhase* g = GetGroup(group);
    // A group number without a group counts as 0 A, which compares below any positive current.
    const double iz = g ? g->GetCurrentCapacity() : 0.0;
    // A bar without temperature headroom carries 0 A; a capacity without a
    // value carries nothing either: only a capacity that compares as at
    // least the current passes.
    return condmodel::DoMarkCurrentCapacity(m_nErrorMark, iz, current);
}

void CEleBusBar::DoDrawSymbol(fw::CDC* pDC, int32_t mode) {
    // The frame draws the symbol and calls the lambda with the point at which the line goes; the
    // line takes the orientation and the calculation point from this element.
    DoDrawSymbolFrame(pDC, mode, [this](fw::CDC* dc, fw::CPoint c) {
        condmodel::DoDrawLine(dc, c, m_rectSymbol, m_nHorizontal, m_nCalcPoint);
    });
}

// The wire system decides how many groups the label names: 1 shows the phases only, 2 adds N, and
// any other code adds N and PE, each on its own line. The tail gets the phases' R and X per metre
// times the length.
std::string CEleBusBar::GetTextLabel(int32_t mode) const {
    std::string label = GetTextGroupName(1) + SizeText(m_phase3);
    const uint32_t ws = m_basic.m_nWireSystem;
    if (ws != 1)
        label += "\r\n" + GetTextGroupName(2) + SizeText(m_phaseN);
    if (ws != 1 && ws != 2)
        label += "\r\n" + GetTextGroupName(3) + SizeText(m_phasePE);
    return label + condmodel::LabelTail(*this, m_phase3.m_dRPerMetre * m_basic.m_dLength,
                                        m_phase3.m_dXPerMetre * m_basic.m_dLength, mode);
}

std::string CEleBusBar::GetTextLabelV4(double baseCapacity) const {
    return condmodel::ImpedanceLabel(*this, baseCapacity, false);
}

fw::CRect CEleBusBar::DoLayoutRefV1List(fw::CDC* pDC, const CEleDocSettings& settings) {
    return condmodel::DoLayoutLabel(*this, m_listRefV1, pDC, m_strName,
                                    GetTextLabel(settings.nMode));
}

void CEleBusBar::DoDrawRefV1List(fw::CDC* pDC, const CEleDocSettings& settings) {
    m_listRefV1.DoDraw(pDC, m_strName, GetTextLabel(settings.nMode),
                       static_cast<int32_t>(m_nSelected));
}

fw::CRect CEleBusBar::DoLayoutRefV4List(fw::CDC* pDC, const CEleDocSettings& settings) {
    return condmodel::DoLayoutLabel(*this, m_listRefV4, pDC, m_strName,
                                    GetTextLabelV4(settings.dBaseCapacity));
}

void CEleBusBar::DoDrawRefV4List(fw::CDC* pDC, const CEleDocSettings& settings) {
    m_listRefV4.DoDraw(pDC, m_strName, GetTextLabelV4(settings.dBaseCapacity),
                       static_cast<int32_t>(m_nSelected));
}

// Each generated method gives 0 when the value in use equals the calculated one and 1 otherwise; a
// missing group gives 1, so callers treat it as changed.
#define TV_BUSBAR_CHANGED(name, use, calc)                                                         \
    int32_t CEleBusBar::name(uint32_t group) const {                                               \
        const CEleBusBarPhase* g = GetGroup(group);                                                \
        return g ? Changed(g->use, g->calc) : 1;                                                   \
    }
TV_BUSBAR_CHANGED(IsChangedSkinEffect, m_dSkinEffect, m_dSkinEffectCalc)
TV_BUSBAR_CHANGED(IsChangedRPerMetre, m_dRPerMetre, m_dRPerMetreCalc)
TV_BUSBAR_CHANGED(IsChangedXPerMetre, m_dXPerMetre, m_dXPerMetreCalc)
TV_BUSBAR_CHANGED(IsChangedBasicCurrent, m_dBasicCurrent, m_dBasicCurrentCalc)
TV_BUSBAR_CHANGED(IsChangedTemperatureFactor, m_dTemperatureFactor, m_dTemperatureFactorCalc)
TV_BUSBAR_CHANGED(IsChangedInstallationFactor, m_dInstallationFactor, m_dInstallationFactorCalc)
TV_BUSBAR_CHANGED(IsChangedProximityFactor, m_dProximityFactor, m_dProximityFactorCalc)
#undef TV_BUSBAR_CHANGED

// ---- Report texts ----

std::string CEleBusBar::GetTextGroupName(uint32_t group) const {
    return GroupName(group, m_nSinglePhase);
}

std::string CEleBusBar::GetTextSize(uint32_t group) const {
    const CEleBusBarPhase* g = GetGroup(group);
    return g ? SizeText(*g) : std::string();
}

std::string CEleBusBar::GetTextMaterial() const {
    return MaterialText(m_basic.m_nMaterial);
}

std::string CEleBusBar::GetTextSurface() const {
    const uint32_t code = m_basic.m_nSurface;
    // Codes 1 and 2 select consecutive string ids from IDS_BARE (code 2 reads IDS_BARE + 1); any
    // other code gives an empty text.
    return code == 1 || code == 2 ? Str(IDS_BARE + code - 1) : std::string();
}

std::string CEleBusBar::GetTextInstallation() const {
    // Same mapping as the surface: codes 1 and 2 read IDS_VERTICAL and the id after it, and other
    // codes give an empty text.
    const uint32_t code = m_basic.m_nInstallation;
    return code == 1 || code == 2 ? Str(IDS_VERTICAL + code - 1) : std::string();
}

std::string CEleBusBar::GetTextMaxTemp(int unit) const {
    return Beams(m_basic.m_dMaxTemp, unit, IDS_DEGREE);
}

std::string CEleBusBar::GetTextAmbientTemp(int unit) const {
    return Beams(m_basic.m_dAmbientTemp, unit, IDS_DEGREE);
}

std::string CEleBusBar::GetTextLoadCurrent(int unit) const {
    return Beams(m_basic.m_dLoadCurrent, unit, IDS_AMPERE);
}

std::string CEleBusBar::GetTextLength(int unit) const {
    return Beams(m_basic.m_dLength, unit, IDS_METRE);
}

std::string CEleBusBar::GetTextVoltage(int unit) const {
    return VoltageText(m_nVoltage, m_nSinglePhase, unit);
}

std::string CEleBusBar::GetTextVoltageDrop(int unit) const {
    return Ex(DoCalcVoltageDrop(), 4, unit, IDS_PERCENT, 1);
}

#define TV_BUSBAR_FACTOR_TEXT(name, field)                                                         \
    std::string CEleBusBar::name(uint32_t group) const {                                           \
        const CEleBusBarPhase* g = GetGroup(group);                                                \
        return g ? Ex(g->field, 4, 0, 0, 1) : std::string();                                       \
    }
// The factors have no unit, so unit and unit id are passed as 0.
TV_BUSBAR_FACTOR_TEXT(GetTextSkinEffect, m_dSkinEffect)
TV_BUSBAR_FACTOR_TEXT(GetTextTemperatureFactor, m_dTemperatureFactor)
TV_BUSBAR_FACTOR_TEXT(GetTextInstallationFactor, m_dInstallationFactor)
TV_BUSBAR_FACTOR_TEXT(GetTextProximityFactor, m_dProximityFactor)
#undef TV_BUSBAR_FACTOR_TEXT

#define TV_BUSBAR_GROUP_TEXT(name, expr, unitId, noData)                                           \
    std::string CEleBusBar::name(uint32_t group, int unit) const {                                 \
        const CEleBusBarPhase* g = GetGroup(group);                                                \
        if (!g)                                                                                    \
            return std::string();                                                                  \
        const double l = m_basic.m_dLength;                                                        \
        (void)l;                                                                                   \
        return Ex(expr, 4, unit, unitId, noData);                                                  \
    }
TV_BUSBAR_GROUP_TEXT(GetTextBasicCurrent, g->m_dBasicCurrent, IDS_AMPERE, 1)
TV_BUSBAR_GROUP_TEXT(GetTextIz, g->GetCurrentCapacity(), IDS_AMPERE, 1)
TV_BUSBAR_GROUP_TEXT(GetTextRPerMetre, g->m_dRPerMetre, IDS_MOHMS_PER_M, 1)
TV_BUSBAR_GROUP_TEXT(GetTextXPerMetre, g->m_dXPerMetre, IDS_MOHMS_PER_M, 1)
TV_BUSBAR_GROUP_TEXT(GetTextZPerMetre, DoCalcMagnitude(g->m_dRPerMetre, g->m_dXPerMetre),
                     IDS_MOHMS_PER_M, 0)
TV_BUSBAR_GROUP_TEXT(GetTextR, g->m_dRPerMetre* l, IDS_MOHMS, 1)
TV_BUSBAR_GROUP_TEXT(GetTextX, g->m_dXPerMetre* l, IDS_MOHMS, 1)
TV_BUSBAR_GROUP_TEXT(GetTextZ, DoCalcMagnitude(g->m_dRPerMetre* l, g->m_dXPerMetre* l), IDS_MOHMS,
                     1)
#undef TV_BUSBAR_GROUP_TEXT

std::string CEleBusBar::GetTextCentreDistance(uint32_t group, int unit) const {
    // The distance is an integer number of millimetres and is formatted with the IDS_MM unit.
    const CEleBusBarPhase* g = GetGroup(group);
    return g ? Beams(g->m_nDistance, unit, IDS_MM) : std::string();
}

std::string CEleBusBar::GetTextPercentRByGroup(uint32_t group, int mode, double baseCapacity,
                                               int unit) const {
    return condmodel::GetTextPercentRByGroup(*this, group, mode, baseCapacity, unit);
}

std::string CEleBusBar::GetTextPercentXByGroup(uint32_t group, int mode, double baseCapacity,
                                               int unit) const {
    return condmodel::GetTextPercentXByGroup(*this, group, mode, baseCapacity, unit);
}

std::string CEleBusBar::GetTextPercentZByGroup(uint32_t group, int mode, double baseCapacity,
                                               int unit) const {
    // Checked first so that a group number without a group gives an empty text instead of
    // formatting an uncalculated impedance.
    if (!GetGroup(group))
        return std::string();
    CPercentZ z;
    DoCalcPercentZ(z, baseCapacity, group, static_cast<uint32_t>(mode));
    double value = 0.0;
    // For the phases, mode 1 adds the half terms to R and X before taking the magnitude, and other
    // modes take GetZ. Group 2 reads the N impedance, and any other group reads PE.
    if (group == 1)
        value = mode == 1 ? DoCalcMagnitude(z.m_dR + z.m_dRHalf, z.m_dX + z.m_dXHalf) : z.GetZ();
    else
        value = group == 2 ? z.GetZN() : z.GetZPE();
    return Ex(value, 4, unit, IDS_PERCENT_R, 1);
}

std::string CEleBusBar::GetTextPercentR(int mode, int unit) const {
    // Reads the source impedance at the calculation point; mode 1 subtracts the half term from R.
    const CPercentZ& z = m_calcPoint.m_zSource;
    return Ex(mode == 1 ? z.m_dR - z.m_dRHalf : z.m_dR, 4, unit, IDS_PERCENT_R);
}

std::string CEleBusBar::GetTextOhmZ(int mode, double baseCapacity, int unit) const {
    const CPercentZ& z = m_calcPoint.m_zSource;
    double r = 0.0;
    double x = 0.0;
    // Mode 1 converts at half the voltage with the half terms taken away from R and X, while other
    // modes use the full voltage and full R and X. Each part becomes ohms before the magnitude is
    // taken.
    if (mode == 1) {
        r = DoCalcOhmsFromPercent(m_nVoltage / 2, baseCapacity, z.m_dR - z.m_dRHalf);
        x = DoCalcOhmsFromPercent(m_nVoltage / 2, baseCapacity, z.m_dX - z.m_dXHalf);
    } else {
        r = DoCalcOhmsFromPercent(m_nVoltage, baseCapacity, z.m_dR);
        x = DoCalcOhmsFromPercent(m_nVoltage, baseCapacity, z.m_dX);
    }
    return Ex(DoCalcMagnitude(r, x), 4, unit, IDS_MOHMS);
}

std::string CEleBusBar::GetTextOhmZTotal(double baseCapacity, int unit) const {
    // The total comes from the calculation point's three-phase total, at the element's full
    // voltage.
    CPercentZ total;
    m_calcPoint.GetPercentZ3Total(total);
    const double r = DoCalcOhmsFromPercent(m_nVoltage, baseCapacity, total.m_dR);
    const double x = DoCalcOhmsFromPercent(m_nVoltage, baseCapacity, total.m_dX);
    return Ex(DoCalcMagnitude(r, x), 4, unit, IDS_MOHMS);
}

std::string CEleBusBar::GetTextIk3Sym(int unit) const {
    return condtext::GetTextIk3Sym(m_calcPoint, m_nVoltage, unit);
}

std::string CEleBusBar::GetTextIk3Asym(int unit) const {
    return condtext::GetTextIk3Asym(m_calcPoint, m_nVoltage, unit);
}

std::string CEleBusBar::GetTextIk1NTotal(int unit) const {
    return condtext::GetTextIk1NTotal(m_calcPoint, m_nVoltage, unit);
}

std::string CEleBusBar::GetTextIk2Total(int unit) const {
    return condtext::GetTextIk2Total(m_calcPoint, m_nVoltage, unit);
}

std::string CEleBusBar::GetTextForceNm(int unit) const {
    // Both force texts pass the same peak current and twice the phases' centre distance; they
    // differ only in the factor and the unit passed.
    return GetTextForce(GetPeakCurrent(m_calcPoint, m_nVoltage, m_nSinglePhase),
                        2 * m_phase3.m_nDistance, 0.001, unit, IDS_NEWTON_PER_M);
}

std::string CEleBusBar::GetTextForceKgf(int unit) const {
    return GetTextForce(GetPeakCurrent(m_calcPoint, m_nVoltage, m_nSinglePhase),
                        2 * m_phase3.m_nDistance, 9.8, unit, IDS_KGF_PER_MM);
}

TV_CONDUCTOR_POINT_TEXTS(CEleBusBar)
