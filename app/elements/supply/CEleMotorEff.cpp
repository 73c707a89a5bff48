/*
 * Models a group of motors as a short-circuit source. From the capacity (kVA), the voltage and the
 * sub-transient reactance, rotor resistance and stator resistance (percent on the motor's own
 * capacity), it derives the rated current, the sub-transient impedance, two time constants, and
 * the decaying AC and peak currents. It also scales the impedances to the document's reference
 * capacity for the network reduction. The three percent values come from the equipment database by
 * capacity, which DoInitNewElement reads after sizing the group from the supply. The settings
 * overloads pass the document's frequency and base capacity to the numeric methods; drawing, label
 * texts and the edit dialog build on the same getters.
 */
#include "CEleMotorEff.h"

#include "app/elements/frame/FieldRanges.h"
#include "app/elements/supply/MachineTexts.h"
#include "app/records/CTVFont.h"
#include "app/records/ModelDatabases.h"
#include "equipdata/CRSEquip_MotorEff.h"
#include "framework/StringTable.h"

#include <algorithm>
#include <cmath>

using namespace machinetext;

namespace {

constexpr double kTwoPi = 6.28318530717958;
const double kSqrt2 = std::sqrt(2.0);
const double kSqrt3 = std::sqrt(3.0);

constexpr unsigned IDS_PREFIX = 25093; // "ME"
constexpr int kSymbolFont = 7;

} // namespace

CEleMotorEff::CEleMotorEff() : CEleFrame(fw::CRect(0, 0, 39, 79)) {}

// Three-phase rated current S·1000 / (V·√3), with S in kVA. For example, 80 kVA at 400 V gives
// 80000 / 400 / 1.732 ≈ 115.5 A. Below 1 V the result is 0, so callers never divide by a zero
// voltage.
double CEleMotorEff::GetRatedCurrent() const {
    if (m_nVoltage < 1)
        return 0.0;
    return Finite(m_dCapacity * 1000.0 / m_nVoltage / kSqrt3);
}

// The rotor and stator resistances are in series with the sub-transient reactance, all in percent
// on the motor's capacity. For example, Rr 2, Rs 1 and X 20 give √(9 + 400) ≈ 20.22 %.
double CEleMotorEff::GetSubtransientImpedance() const {
    double r = m_dRotorResistance + m_dStatorResistance;
    return Finite(std::sqrt(r * r + m_dSubReactance * m_dSubReactance));
}

// T = X / (2πf·Rr) in seconds, and 0 instead of a division by zero when the frequency or the rotor
// resistance is 0. For example, X 20, Rr 2 and 50 Hz give 20 / 628.3 ≈ 0.0318 s.
double CEleMotorEff::GetSubtransientTimeConstant(double f) const {
    if (f == 0.0 || m_dRotorResistance == 0.0)
        return 0.0;
    return Finite(m_dSubReactance / (kTwoPi * f * m_dRotorResistance));
}

// Same form as the sub-transient constant, but with the stator resistance; GetIacPeak uses it to
// decay the DC part.
double CEleMotorEff::GetDcTimeConstant(double f) const {
    if (f == 0.0 || m_dStatorResistance == 0.0)
        return 0.0;
    return Finite(m_dSubReactance / (kTwoPi * f * m_dStatorResistance));
}

// The rated current divided by Z/100. For example, 115.5 A at 20.22 % gives ≈ 571 A. A zero
// impedance yields 0.
double CEleMotorEff::GetInitialCurrent() const {
    double z = GetSubtransientImpedance();
    if (z == 0.0)
        return 0.0;
    return Finite(GetRatedCurrent() / z * 100.0);
}

// Decays the initial current over half a cycle, since 1/(2f) is half a period. With 50 Hz and T
// 0.0318 s, e^(−0.314) ≈ 0.73, so 571 A becomes ≈ 417 A.
double CEleMotorEff::GetIacm(double f) const {
    double t = GetSubtransientTimeConstant(f);
    if (f == 0.0 || t == 0.0)
        return 0.0;
    return Finite(std::exp(-1.0 / (2.0 * f * t)) * GetInitialCurrent());
}

// √2 times the initial current decayed with the DC time constant, plus √2 times the decayed AC
// current. Without a DC time constant, only the AC part counts.
double CEleMotorEff::GetIacPeak(double f) const {
    double ac = GetIacm(f);
    double t = GetDcTimeConstant(f);
    if (f == 0.0 || t == 0.0)
        return Finite(kSqrt2 * ac);
    return Finite(kSqrt2 * GetInitialCurrent() * std::exp(-1.0 / (2.0 * f * t)) + kSqrt2 * ac);
}

// Own-base percent values times base / capacity. For example, base 1000 kVA and motor 80 kVA give
// a factor of 12.5. m_dR holds rotor plus stator resistance; m_dRMotor holds the stator part
// alone. A zero capacity returns a default CPercentZ.
CPercentZ CEleMotorEff::DoCalcPercentZ(double baseCapacity) const {
    CPercentZ z;
    if (m_dCapacity == 0.0)
        return z;
    double k = baseCapacity / m_dCapacity;
    z.m_dR = Finite(k * (m_dRotorResistance + m_dStatorResistance));
    z.m_dX = Finite(k * m_dSubReactance);
    z.m_dRMotor = Finite(k * m_dStatorResistance);
    return z;
}

// r and x are an external impedance in percent on the reference capacity. They are converted to
// the motor's base by capacity / base and added in series. The time constant then uses the total
// reactance, and the initial current uses the total impedance. A negative r or a zero base leaves
// the external part out.
double CEleMotorEff::DoCalcDecayCurrent(double f, double baseCapacity, double r, double x) const {
    double rExt = 0.0;
    double xExt = 0.0;
    if (r >= 0.0 && baseCapacity != 0.0) {
        double k = m_dCapacity / baseCapacity;
        rExt = r * k;
        xExt = x * k;
    }
    double xt = m_dSubReactance + xExt;
    double t = 0.0;
    // Without a frequency or a rotor resistance, t stays 0 and the method returns 0.
    if (f != 0.0 && m_dRotorResistance != 0.0)
        t = xt / (kTwoPi * f * m_dRotorResistance);
    if (f == 0.0 || t == 0.0)
        return 0.0;
    double rt = m_dRotorResistance + m_dStatorResistance + rExt;
    double zt = std::sqrt(rt * rt + xt * xt);
    double initial = zt == 0.0 ? 0.0 : GetRatedCurrent() * 100.0 / zt;
    return Finite(initial * std::exp(-1.0 / (2.0 * f * t)));
}

void CEleMotorEff::DoCalcPercentZ(CPercentZ& result, const CEleDocSettings& settings) const {
    result = DoCalcPercentZ(settings.dBaseCapacity);
}

double CEleMotorEff::DoCalcDecayCurrent(const CEleDocSettings& settings, double r, double x) const {
    return DoCalcDecayCurrent(settings.nFrequency, settings.dBaseCapacity, r, x);
}

// Percent impedance on the reference base that would draw the decayed current at the given
// voltage: base·1000·100 / (√3·V·I). The negated tests also turn a NaN current or voltage into 0.
double CEleMotorEff::DoCalcPercentZFromCurrent(double f, double baseCapacity,
                                               double voltage) const {
    double current = DoCalcDecayCurrent(f, baseCapacity, 0.0, 0.0);
    if (!(current > 0.0) || !(voltage > 0.0))
        return 0.0;
    return Finite(baseCapacity * 1000.0 * 100.0 / (kSqrt3 * voltage * current));
}

// The base ratio cancels, so this is X / (Rr + Rs). It is 0 when the scaled R is not positive.
double CEleMotorEff::GetRatioXR(double baseCapacity) const {
    CPercentZ z = DoCalcPercentZ(baseCapacity);
    return z.m_dR > 0.0 ? Finite(z.m_dX / z.m_dR) : 0.0;
}

double CEleMotorEff::GetEquivalentPercentZ(double f, double baseCapacity) const {
    return DoCalcPercentZFromCurrent(f, baseCapacity, m_nVoltage);
}

// Splits the equivalent Z by the motor's X/R k into R = Z / √(k² + 1) and X = R·k. For example, Z
// 10 and k 10 give R ≈ 0.995 and X ≈ 9.95.
double CEleMotorEff::GetEquivalentPercentR(double f, double baseCapacity) const {
    double r = GetRatioXR(baseCapacity);
    return Finite(GetEquivalentPercentZ(f, baseCapacity) / std::sqrt(r * r + 1.0));
}

double CEleMotorEff::GetEquivalentPercentX(double f, double baseCapacity) const {
    double r = GetRatioXR(baseCapacity);
    return Finite(GetEquivalentPercentZ(f, baseCapacity) / std::sqrt(r * r + 1.0) * r);
}

// Moves the equivalent Z from the reference capacity back onto the motor's own capacity,
// multiplying by capacity / base.
double CEleMotorEff::GetEquivalentPercentZRated(double f, double baseCapacity) const {
    if (baseCapacity == 0.0)
        return 0.0;
    return Finite(GetEquivalentPercentZ(f, baseCapacity) * m_dCapacity / baseCapacity);
}

void CEleMotorEff::DoReadByCapacity(double capacity) {
    // A zero, negative or NaN capacity clears the three percent values without touching the
    // database.
    if (!(capacity > 0.0)) {
        m_dSubReactance = 0.0;
        m_dRotorResistance = 0.0;
        m_dStatorResistance = 0.0;
        return;
    }
    fw::CDatabase* db = GetModelDatabases().pEquip;
    // Without an equipment database, the fields keep their values.
    if (!db)
        return;
    // A capacity with no row keeps the values the fields hold.
    CRSEquip_MotorEff rs(db);
    rs.DoReadByCapacity(capacity, &m_dSubReactance, &m_dRotorResistance, &m_dStatorResistance);
}

// Returns the code of the first field that is not positive, checked in a fixed order: capacity,
// reactance, rotor resistance, stator resistance. The negated tests also reject NaN.
uint32_t CEleMotorEff::DoCheckData() const {
    if (!(m_dCapacity > 0.0))
        return 1110;
    if (!(m_dSubReactance > 0.0))
        return 1118;
    if (!(m_dRotorResistance > 0.0))
        return 1127;
    if (!(m_dStatorResistance > 0.0))
        return 1122;
    return 0;
}

void CEleMotorEff::DoInitNewElement(const CEleInitArgs& args) {
    if (!DoInitCircuit(fw::LoadString(IDS_PREFIX), args))
        return;
    // The motors are taken at 80 % of the supplies that feed them, up to the
    // largest group its dialog takes (80 % of the largest supply): the
    // supplies of a board fed by several sum to more.
    m_dCapacity = std::min(Finite(fieldrange::kMotorShareOfSupply * args.dSupplyCapacity),
                           fieldrange::kMotorEffCapacity.maximum);
    // Fills the percent values for the capacity just chosen; the calculation point starts switched
    // off.
    DoReadByCapacity(m_dCapacity);
    m_nCalcPoint = 0;
}

// The loading order must match the storing order field by field. The calculation point, reference
// lists and tail follow in the same order both ways.
void CEleMotorEff::Serialize(fw::CArchive& ar) {
    SerializeHead(ar);
    if (ar.IsStoring()) {
        ar << m_nVoltage;
        ar << m_dCapacity << m_dSubReactance << m_dRotorResistance << m_dStatorResistance;
        ar << m_nCalcPoint;
    } else {
        ar >> m_nVoltage;
        ar >> fw::Named(m_dCapacity, "Capacity(kVA)") >>
            fw::Named(m_dSubReactance, "Sub-transient reactance X\"m(%)") >>
            fw::Named(m_dRotorResistance, "Rotor resistance Rr(%)") >>
            fw::Named(m_dStatorResistance, "Stator resistance Rs(%)");
        ar >> m_nCalcPoint;
    }
    m_calcPoint.Serialize(ar);
    SerializeRefLists(ar);
    SerializeTail(ar, kTailEarthing | kTailWireSystem | kTailErrorMark);
}

void CEleMotorEff::DoDrawSymbol(fw::CDC* pDC, int32_t mode) {
    // The lambda draws the outer and inner circles, the lead from above, and the calculation-point
    // arrow when it is on.
    DoDrawSymbolFrame(pDC, mode, [this](fw::CDC* dc, fw::CPoint c) {
        const int y0 = c.y + 5;
        fw::CBrush oldBrush = dc->SelectObject(fw::CBrush::Null());
        dc->Ellipse(c.x - 13, y0 + 6, c.x + 13, y0 + 33);
        dc->MoveTo(c.x, y0 - 45);
        dc->LineTo(c.x, y0 + 6);
        dc->Ellipse(c.x - 10, y0 + 9, c.x + 10, y0 + 30);
        dc->SelectObject(oldBrush);
        if (m_nCalcPoint == 1)
            CCalcPoint::DoDrawArrow(dc, c.x, y0 - 14);
    });
    if (!pDC)
        return;
    // The prefix text is drawn in the same rectangle as the inner circle, so it sits inside the
    // ring. It is skipped when there is no device context.
    const int cx = (m_rectSymbol.left + m_rectSymbol.right) / 2;
    const int y0 = (m_rectSymbol.top + m_rectSymbol.bottom) / 2 + 5;
    CTVFont font(pDC, kSymbolFont, 0);
    font.DoDrawTextRect(fw::LoadString(IDS_PREFIX), cx - 10, y0 + 9, cx + 10, y0 + 30, m_crPen);
}

// The direct Ik3 line appears only with the calculation point on and a document mode of 3 or
// above.
std::string CEleMotorEff::DoGetTextLabelV1(const CEleDocSettings& settings) const {
    const double f = settings.nFrequency;
    const double base = settings.dBaseCapacity;
    std::string text = DoGetTextCapacity(1);
    text += "\r\n" + DoGetTextPercentZRated(f, base, 1);
    text += "\r\n" + fw::LoadString(IDS_XR) + "=" + DoGetTextXR(base);
    if (m_nCalcPoint == 1 && settings.nMode >= 3) {
        text += "\r\n" + fw::LoadString(IDS_IK3) + fw::LoadString(IDS_DIRECT) + "=" +
                DoGetTextDirectIk3Sym(1);
    }
    return text;
}

fw::CRect CEleMotorEff::DoLayoutRefV1List(fw::CDC* pDC, const CEleDocSettings& settings) {
    return DoLayoutLabelsV1(pDC, DoGetTextLabelV1(settings));
}

fw::CRect CEleMotorEff::DoLayoutRefV4List(fw::CDC* pDC, const CEleDocSettings& settings) {
    return DoLayoutLabelsV4(pDC, DoGetTextLabelV4(settings));
}

void CEleMotorEff::DoDrawRefV1List(fw::CDC* pDC, const CEleDocSettings& settings) {
    DoDrawLabelsV1(pDC, DoGetTextLabelV1(settings));
}

void CEleMotorEff::DoDrawRefV4List(fw::CDC* pDC, const CEleDocSettings& settings) {
    DoDrawLabelsV4(pDC, DoGetTextLabelV4(settings));
}

int32_t CEleMotorEff::DoEditElement(const CEleEditContext& ctx) {
    // The old label rectangle and calculation point are taken before the dialog can change them.
    const fw::CRect oldArea = m_listRefV1.GetRect(0);
    const uint32_t oldCalcPoint = m_nCalcPoint;
    CEleEditContext::Scope scope(ctx);
    bool ok = DialogSeam<CEleMotorEff>::Edit(*this, [&ctx] {
        if (ctx.saveUndo)
            ctx.saveUndo();
    });
    if (!ok)
        return kEditCancelled;
    if (ctx.invalidate) {
        ctx.invalidate(oldArea);
        ctx.invalidate(m_rectSymbol);
    }
    CEleDocSettings settings = ctx.settings;
    // When the edit newly switches the calculation point on in mode 3 or above, the document
    // returns to check mode. The label is laid out for mode 2, so it leaves out the Ik3 line.
    if (settings.nMode >= 3 && oldCalcPoint != 1 && m_nCalcPoint == 1) {
        if (ctx.returnToCheckMode)
            ctx.returnToCheckMode();
        settings.nMode = 2;
    }
    const fw::CRect newArea = DoLayoutRefV1List(ctx.pDC, settings);
    if (ctx.invalidate)
        ctx.invalidate(newArea);
    return 1;
}

// --- report texts ---------------------------------------------------------

std::string CEleMotorEff::DoGetTextVoltage(int unit) const {
    // Unit appends the unit text only when unit is 1.
    return Beams(m_nVoltage) + Unit(IDS_VOLT, unit);
}

std::string CEleMotorEff::DoGetTextCapacity(int unit) const {
    return Beams(m_dCapacity) + Unit(IDS_KVA, unit);
}

std::string CEleMotorEff::DoGetTextSubtransientReactance(int unit) const {
    return Beams(m_dSubReactance) + Unit(IDS_PERCENT_E, unit);
}

std::string CEleMotorEff::DoGetTextRotorResistance(int unit) const {
    return Beams(m_dRotorResistance) + Unit(IDS_PERCENT_E, unit);
}

std::string CEleMotorEff::DoGetTextStatorResistance(int unit) const {
    return Beams(m_dStatorResistance) + Unit(IDS_PERCENT_E, unit);
}

std::string CEleMotorEff::DoGetTextRatedCurrent(int unit) const {
    return BeamsEx(GetRatedCurrent(), 4) + Unit(IDS_AMPERE, unit);
}

std::string CEleMotorEff::DoGetTextSubtransientImpedance(int unit) const {
    return BeamsEx(GetSubtransientImpedance(), 4) + Unit(IDS_PERCENT_E, unit);
}

std::string CEleMotorEff::DoGetTextDcTimeConstant(double f, int unit) const {
    return BeamsEx(GetDcTimeConstant(f), 4) + Unit(IDS_SECOND, unit);
}

std::string CEleMotorEff::DoGetTextSubtransientTimeConstant(double f, int unit) const {
    return BeamsEx(GetSubtransientTimeConstant(f), 4) + Unit(IDS_SECOND, unit);
}

std::string CEleMotorEff::DoGetTextInitialCurrent(int unit) const {
    // Amperes are divided by 1000 to be shown in kA.
    return BeamsEx(GetInitialCurrent() / 1000.0, 4) + Unit(IDS_KILOAMPERE, unit);
}

std::string CEleMotorEff::DoGetTextIacm(double f, int unit) const {
    return BeamsEx(GetIacm(f) / 1000.0, 4) + Unit(IDS_KILOAMPERE, unit);
}

std::string CEleMotorEff::DoGetTextIacPeak(double f, int unit) const {
    return BeamsEx(GetIacPeak(f) / 1000.0, 4) + Unit(IDS_KILOAMPERE, unit);
}

std::string CEleMotorEff::DoGetTextXR(double baseCapacity) const {
    return BeamsEx(GetRatioXR(baseCapacity), 4);
}

TV_MACHINE_IMPEDANCE_TEXTS(CEleMotorEff, m_zMotor, motor)
