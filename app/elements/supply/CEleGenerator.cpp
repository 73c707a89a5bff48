/*
 * Models a synchronous generator as a short-circuit source. From its kVA, voltage, transient and
 * sub-transient reactances (% on its own rating) and two time constants, it derives the rated
 * current, the stator resistance and the symmetrical, decaying AC and peak fault currents.
 * DoCalcPercentZ rescales the machine's impedance to the calculation's base capacity, and
 * DoCalcDecayCurrent folds in an external impedance given on that base; the equivalent-percent
 * getters turn the decayed current back into a percent impedance. DoInitNewElement picks a default
 * capacity and fills the reactances and constants from the equipment database through
 * DoReadByCapacity. DoCheckData rejects any non-positive value before calculation.
 */
#include "CEleGenerator.h"

#include "app/elements/supply/MachineTexts.h"
#include "app/records/CTVFont.h"
#include "app/records/ModelDatabases.h"
#include "equipdata/CRSEquip_Generator.h"
#include "framework/StringTable.h"
#include "listdata/CRSList_Earthing.h"
#include "listdata/CRSList_VoltLow.h"
#include "listdata/Quenlor.h"

#include <cmath>

using namespace machinetext;

namespace {

constexpr double kTwoPi = 6.28318530717958;
const double kSqrt2 = std::sqrt(2.0);
const double kSqrt3 = std::sqrt(3.0);

constexpr unsigned IDS_PREFIX = 25092; // "G"
constexpr int kSymbolFont = 6;

} // namespace

// The frame is 40 by 80 units, twice as tall as the load and motor frames.
CEleGenerator::CEleGenerator() : CEleFrame(fw::CRect(0, 0, 39, 79)) {}

// Three-phase rated current in A from kVA and line voltage: 100 kVA at 400 V gives 100000 / 400 /
// 1.732 = 144.3 A. Returns 0 when the voltage is not positive.
double CEleGenerator::GetRatedCurrent() const {
    if (!(m_nVoltage > 0))
        return 0.0;
    return Finite(m_dCapacity * 1000.0 / m_nVoltage / kSqrt3);
}

// Stator resistance in % as Xd'' / (2πf·Ta): Xd'' = 15 %, 50 Hz and Ta = 0.1 s give 15 / 31.4 =
// 0.48 %. Returns 0 when f or Ta is zero, which leaves a purely reactive machine in the callers
// below.
double CEleGenerator::GetStatorResistance(double f) const {
    if (f == 0.0 || m_dDcConstant == 0.0)
        return 0.0;
    return Finite(m_dSubReactance / (kTwoPi * f * m_dDcConstant));
}

// Rated current × 100 / |ra + jXd''|: with 144.3 A and the values above, 14430 / 15.01 ≈ 961 A.
// The early return covers the only case where that modulus is zero.
double CEleGenerator::GetIkdSubtransient(double f) const {
    double ra = GetStatorResistance(f);
    if (ra == 0.0 && m_dSubReactance == 0.0)
        return 0.0;
    return Finite(GetRatedCurrent() * 100.0 /
                  std::sqrt(ra * ra + m_dSubReactance * m_dSubReactance));
}

// The same form as the sub-transient current, with the transient reactance Xd' in place of Xd''.
double CEleGenerator::GetIkdTransient(double f) const {
    double ra = GetStatorResistance(f);
    if (ra == 0.0 && m_dTransientReactance == 0.0)
        return 0.0;
    return Finite(GetRatedCurrent() /
                  std::sqrt(ra * ra + m_dTransientReactance * m_dTransientReactance) * 100.0);
}

double CEleGenerator::GetIacNoLoad(double f) const {
    double transient = GetIkdTransient(f);
    // Without a frequency or a sub-transient time constant the decay cannot be evaluated, so the
    // transient value stands alone.
    if (f == 0.0 || m_dSubConstant == 0.0)
        return transient;
    // The AC component half a period after the fault.
    double decay = std::exp(-1.0 / (2.0 * f * m_dSubConstant));
    // The sub-transient excess over the transient current decays with Td''. At 50 Hz and Td'' =
    // 0.02 s the factor is exp(-0.5) ≈ 0.61.
    return Finite(transient + (GetIkdSubtransient(f) - transient) * decay);
}

double CEleGenerator::GetIacLoad(double f) const {
    // The loaded value is the no-load AC current raised by a fixed factor of 1.1.
    return Finite(1.1 * GetIacNoLoad(f));
}

// Peak is √2 × the AC value plus a DC offset of √2 × the sub-transient current, decayed by Ta over
// half a period. Without f or Ta the DC term is dropped rather than divided by zero.
double CEleGenerator::GetIacPeak(double f) const {
    double ac = GetIacNoLoad(f);
    if (f == 0.0 || m_dDcConstant == 0.0)
        return Finite(kSqrt2 * ac);
    double decay = std::exp(-1.0 / (2.0 * f * m_dDcConstant));
    return Finite(kSqrt2 * GetIkdSubtransient(f) * decay + kSqrt2 * ac);
}

CPercentZ CEleGenerator::DoCalcPercentZ(double f, double baseCapacity) const {
    CPercentZ z;
    // A zero capacity returns the default-constructed term.
    if (m_dCapacity == 0.0)
        return z;
    // Percent values on the machine's own kVA scale by base / capacity: 15 % on 100 kVA becomes
    // 1500 % on a 10000 kVA base.
    z.m_dR = Finite(baseCapacity / m_dCapacity * GetStatorResistance(f));
    z.m_dX = Finite(baseCapacity / m_dCapacity * m_dSubReactance);
    return z;
}

double CEleGenerator::DoCalcDecayCurrent(double f, double baseCapacity, double r, double x) const {
    // No voltage, or a frequency below 1 Hz or not a number, gives no current; this also keeps
    // 1/(2ft) bounded.
    if (m_nVoltage < 1 || !(f >= 1.0))
        return 0.0;
    // The external impedance on the generator's own capacity; with no
    // reference capacity there is no percent value to convert, and the
    // machine is taken alone.
    double rExt = 0.0;
    double xExt = 0.0;
    if (baseCapacity != 0.0) {
        // k is the inverse of the base scaling in DoCalcPercentZ, so r and x come back onto the
        // machine's own rating.
        double k = m_dCapacity / baseCapacity;
        rExt = r * k;
        xExt = x * k;
    }
    // The external resistance adds to the stator resistance in both the sub-transient and the
    // transient loop.
    double rt = GetStatorResistance(f) + rExt;
    double xs = xExt + m_dSubReactance;
    double xt = m_dTransientReactance + xExt;
    double zs = std::sqrt(rt * rt + xs * xs);
    double zt = std::sqrt(rt * rt + xt * xt);
    // capacity × 10^5 / (√3·V·z) equals rated current × 100 / z, the same form as
    // GetIkdSubtransient.
    double numerator = m_dCapacity * 1000.0 * 100.0;
    double denominator = kSqrt3 * m_nVoltage;
    // A zero impedance gives zero current rather than a division by zero.
    double is = zs == 0.0 ? 0.0 : numerator / (denominator * zs);
    double it = zt == 0.0 ? 0.0 : numerator / (denominator * zt);
    double t = m_dSubConstant;
    // An external reactance scales Td'' by (1 + xExt/xs) / (1 + xExt/xt), which is above 1
    // whenever xt exceeds xs. With no external impedance the factor is 1.
    if (xs > 0.0 && xt > 0.0)
        t = m_dSubConstant * (1.0 + xExt / xs) / (1.0 + xExt / xt);
    // A time constant that is zero, negative or not a number ends with no current instead of an
    // unbounded exponent.
    if (!(t > 0.0))
        return 0.0;
    // Same decay as GetIacNoLoad with the adjusted time constant, then the 1.1 factor of
    // GetIacLoad.
    return Finite(1.1 * (it + (is - it) * std::exp(-1.0 / (2.0 * f * t))));
}

// The settings forms take the frequency and base capacity from the document settings.
void CEleGenerator::DoCalcPercentZ(CPercentZ& result, const CEleDocSettings& settings) const {
    result = DoCalcPercentZ(settings.nFrequency, settings.dBaseCapacity);
}

double CEleGenerator::DoCalcDecayCurrent(const CEleDocSettings& settings, double r,
                                         double x) const {
    return DoCalcDecayCurrent(settings.nFrequency, settings.dBaseCapacity, r, x);
}

double CEleGenerator::DoCalcPercentZFromCurrent(double f, double baseCapacity,
                                                double voltage) const {
    // The machine alone, with no external impedance.
    double current = DoCalcDecayCurrent(f, baseCapacity, 0.0, 0.0);
    if (!(current > 0.0) || !(voltage > 0.0))
        return 0.0;
    // Percent impedance on the base that would drive the same current at this voltage: Z% = base
    // kVA × 10^5 / (√3·V·I).
    return Finite(baseCapacity * 1000.0 * 100.0 / (kSqrt3 * voltage * current));
}

namespace {

// The X/R of a term, 0 without resistance.
double RatioXR(const CPercentZ& z) {
    return z.m_dR > 0.0 ? Finite(z.m_dX / z.m_dR) : 0.0;
}

} // namespace

double CEleGenerator::GetEquivalentPercentZ(double f, double baseCapacity) const {
    return DoCalcPercentZFromCurrent(f, baseCapacity, m_nVoltage);
}

// Splits the equivalent Z using the X/R of the machine's own term, r. R = Z / √(r² + 1), so X/R =
// 31.4 gives R ≈ Z / 31.4. When the term has no resistance, r is 0 and R takes all of Z.
double CEleGenerator::GetEquivalentPercentR(double f, double baseCapacity) const {
    double r = RatioXR(DoCalcPercentZ(f, baseCapacity));
    return Finite(GetEquivalentPercentZ(f, baseCapacity) / std::sqrt(r * r + 1.0));
}

// X = R × r, so R² + X² = Z².
double CEleGenerator::GetEquivalentPercentX(double f, double baseCapacity) const {
    double r = RatioXR(DoCalcPercentZ(f, baseCapacity));
    return Finite(GetEquivalentPercentZ(f, baseCapacity) / std::sqrt(r * r + 1.0) * r);
}

// Converts back from the base to the machine's own kVA, the inverse of the base scaling; returns 0
// on a zero base.
double CEleGenerator::GetEquivalentPercentZRated(double f, double baseCapacity) const {
    if (baseCapacity == 0.0)
        return 0.0;
    return Finite(GetEquivalentPercentZ(f, baseCapacity) * m_dCapacity / baseCapacity);
}

void CEleGenerator::DoReadByCapacity(double capacity) {
    double reactance = 0.0;
    double subReactance = 0.0;
    double constant = 0.0;
    double subConstant = 0.0;
    // All four constants end at 0 when the capacity is not positive, there is no equipment
    // database, or the read returns 0.
    if (capacity > 0.0) {
        fw::CDatabase* db = GetModelDatabases().pEquip;
        if (db) {
            CRSEquip_Generator rs(db);
            if (rs.DoReadByCapacityG(capacity, &reactance, &subReactance, &constant,
                                     &subConstant) == 0)
                reactance = subReactance = constant = subConstant = 0.0;
        }
    }
    m_dTransientReactance = reactance;
    m_dSubReactance = subReactance;
    m_dDcConstant = constant;
    m_dSubConstant = subConstant;
}

uint32_t CEleGenerator::DoCheckData() const {
    // Returns the code of the first field that fails, checked in this order, or 0 when all pass.
    // The !(x > 0) form also rejects NaN.
    if (m_nVoltage < 1)
        return 1089;
    if (!(m_dCapacity > 0.0))
        return 1110;
    if (!(m_dTransientReactance > 0.0))
        return 1087;
    if (!(m_dSubReactance > 0.0))
        return 1118;
    if (!(m_dDcConstant > 0.0))
        return 1187;
    if (!(m_dSubConstant > 0.0))
        return 1126;
    return 0;
}

void CEleGenerator::DoInitNewElement(const CEleInitArgs& args) {
    // DoInitCircuit names the element; if it reports failure nothing else is set.
    if (!DoInitCircuit(fw::LoadString(IDS_PREFIX), args))
        return;
    fw::CDatabase* list = GetModelDatabases().pList;
    // A voltage already set is kept. Otherwise the low-voltage default is read, and it stays 0
    // without a list database.
    if (m_nVoltage < 1) {
        int32_t voltage = 0;
        if (list) {
            CRSList_VoltLow volts(list);
            volts.DoReadSetDefaultLV(nullptr, &voltage);
        }
        m_nVoltage = voltage;
    }
    // The capacity is reset on every call, to the equipment default or to 0 without a database,
    // and the reactances and time constants are re-read to follow it.
    double capacity = 0.0;
    if (fw::CDatabase* equip = GetModelDatabases().pEquip) {
        CRSEquip_Generator generators(equip);
        generators.DoReadSetDefaultG(nullptr, &capacity, nullptr, nullptr, nullptr, nullptr);
    }
    m_dCapacity = capacity;
    DoReadByCapacity(m_dCapacity);
    m_nCalcPoint = 0;
}

void CEleGenerator::Serialize(fw::CArchive& ar) {
    SerializeHead(ar);
    // The order of fields here is the file layout, so storing and loading must change together.
    if (ar.IsStoring()) {
        ar << m_nVoltage << m_nEarthing;
        ar << m_dCapacity << m_dTransientReactance << m_dSubReactance << m_dDcConstant
           << m_dSubConstant;
        ar << m_nCalcPoint;
    } else {
        ar >> m_nVoltage >> m_nEarthing;
        ar >> fw::Named(m_dCapacity, "Capacity(kVA)") >>
            fw::Named(m_dTransientReactance, "Transient reactance(%)") >>
            fw::Named(m_dSubReactance, "Sub-transient reactance(%)") >>
            fw::Named(m_dDcConstant, "DC Time constant(s)") >>
            fw::Named(m_dSubConstant, "Sub-transient time constant(s)");
        ar >> m_nCalcPoint;
    }
    // The calculation point data follow the body in both directions.
    m_calcPoint.Serialize(ar);
    SerializeRefLists(ar);
    // The earthing code lies in the body in every version; only the wire
    // system and the error mark came later.
    SerializeTail(ar, kTailWireSystem | kTailErrorMark);
}

void CEleGenerator::DoDrawSymbol(fw::CDC* pDC, int32_t mode) {
    // A circle above the centre with a lead rising from below into it; the arrow part-way down
    // marks a calculation point.
    DoDrawSymbolFrame(pDC, mode, [this](fw::CDC* dc, fw::CPoint c) {
        fw::CBrush oldBrush = dc->SelectObject(fw::CBrush::Null());
        dc->Ellipse(c.x - 13, c.y - 32, c.x + 13, c.y - 5);
        dc->MoveTo(c.x, c.y + 40);
        dc->LineTo(c.x, c.y - 6);
        dc->SelectObject(oldBrush);
        if (m_nCalcPoint == 1)
            CCalcPoint::DoDrawArrow(dc, c.x, c.y + 19);
    });
    if (!pDC)
        return;
    // The prefix letter is drawn in the same box as the circle.
    const int cx = (m_rectSymbol.left + m_rectSymbol.right) / 2;
    const int cy = (m_rectSymbol.top + m_rectSymbol.bottom) / 2;
    CTVFont font(pDC, kSymbolFont, 0);
    font.DoDrawTextRect(fw::LoadString(IDS_PREFIX), cx - 13, cy - 32, cx + 13, cy - 5, m_crPen);
}

std::string CEleGenerator::DoGetTextLabelV1(const CEleDocSettings& settings) const {
    const double f = settings.nFrequency;
    const double base = settings.dBaseCapacity;
    // Lines are separated by CR LF: voltage and frequency, earthing, capacity and rated current,
    // then percent impedance on the machine's rating.
    std::string text =
        DoGetTextVoltage(1) + "," + Beams(settings.nFrequency) + fw::LoadString(IDS_HERTZ);
    text += "\r\n" + DLLGetTextEarthCode(m_nEarthing);
    text += "\r\n" + DoGetTextCapacity(1) + "," + DoGetTextRatedCurrent(1);
    text += "\r\n" + DoGetTextPercentZRated(f, base, 1);
    // The direct Ik3 is shown only on a calculation point, and only in mode 3 or above.
    if (m_nCalcPoint == 1 && settings.nMode >= 3) {
        text += "\r\n" + fw::LoadString(IDS_IK3) + fw::LoadString(IDS_DIRECT) + "=" +
                DoGetTextDirectIk3Sym(1);
    }
    return text;
}

fw::CRect CEleGenerator::DoLayoutRefV1List(fw::CDC* pDC, const CEleDocSettings& settings) {
    return DoLayoutLabelsV1(pDC, DoGetTextLabelV1(settings));
}

fw::CRect CEleGenerator::DoLayoutRefV4List(fw::CDC* pDC, const CEleDocSettings& settings) {
    return DoLayoutLabelsV4(pDC, DoGetTextLabelV4(settings));
}

void CEleGenerator::DoDrawRefV1List(fw::CDC* pDC, const CEleDocSettings& settings) {
    DoDrawLabelsV1(pDC, DoGetTextLabelV1(settings));
}

void CEleGenerator::DoDrawRefV4List(fw::CDC* pDC, const CEleDocSettings& settings) {
    DoDrawLabelsV4(pDC, DoGetTextLabelV4(settings));
}

// --- report texts ---------------------------------------------------------

std::string CEleGenerator::DoGetTextVoltage(int unit) const {
    return Beams(m_nVoltage) + Unit(IDS_VOLT, unit);
}

std::string CEleGenerator::DoGetTextCapacity(int unit) const {
    return Beams(m_dCapacity) + Unit(IDS_KVA, unit);
}

std::string CEleGenerator::DoGetTextEarthing() const {
    fw::CDatabase* db = GetModelDatabases().pList;
    if (!db)
        return std::string();
    CRSList_Earthing earthing(db);
    return earthing.DoReadByEarthCode(m_nEarthing);
}

std::string CEleGenerator::DoGetTextRatedCurrent(int unit) const {
    return BeamsEx(GetRatedCurrent(), 4) + Unit(IDS_AMPERE, unit);
}

std::string CEleGenerator::DoGetTextTransientReactance(int unit) const {
    return BeamsEx(m_dTransientReactance, 4) + Unit(IDS_PERCENT_E, unit);
}

std::string CEleGenerator::DoGetTextSubtransientReactance(int unit) const {
    return BeamsEx(m_dSubReactance, 4) + Unit(IDS_PERCENT_E, unit);
}

std::string CEleGenerator::DoGetTextDcTimeConstant(int unit) const {
    return BeamsEx(m_dDcConstant, 4) + Unit(IDS_SECOND, unit);
}

std::string CEleGenerator::DoGetTextSubtransientTimeConstant(int unit) const {
    return BeamsEx(m_dSubConstant, 4) + Unit(IDS_SECOND, unit);
}

std::string CEleGenerator::DoGetTextStatorResistance(double f, int unit) const {
    return BeamsEx(GetStatorResistance(f), 4) + Unit(IDS_PERCENT_E, unit);
}

std::string CEleGenerator::DoGetTextIkdSubtransient(double f) const {
    return BeamsEx(GetIkdSubtransient(f) / 1000.0, 4);
}

std::string CEleGenerator::DoGetTextIkdTransient(double f) const {
    return BeamsEx(GetIkdTransient(f) / 1000.0, 4);
}

std::string CEleGenerator::DoGetTextIacNoLoad(double f) const {
    return BeamsEx(GetIacNoLoad(f) / 1000.0, 4);
}

std::string CEleGenerator::DoGetTextIacLoad(double f, int unit) const {
    return BeamsEx(GetIacLoad(f) / 1000.0, 4) + Unit(IDS_KILOAMPERE, unit);
}

std::string CEleGenerator::DoGetTextIacPeak(double f, int unit) const {
    return BeamsEx(GetIacPeak(f) / 1000.0, 4) + Unit(IDS_KILOAMPERE, unit);
}

TV_MACHINE_IMPEDANCE_TEXTS(CEleGenerator, m_zSource, source)

int32_t CEleGenerator::DoEditElement(const CEleEditContext& ctx) {
    // The old label area and calc-point flag are kept before the dialog runs, for invalidation and
    // for the mode check below.
    const fw::CRect oldArea = m_listRefV1.GetRect(0);
    const uint32_t oldCalcPoint = m_nCalcPoint;
    CEleEditContext::Scope scope(ctx);
    // The dialog edits edit.generator, and *this is replaced from it only after OK. A cancel
    // returns before anything is invalidated or laid out.
    CGeneratorEdit edit{*this, ctx.settings.nFrequency};
    bool ok = DialogSeam<CGeneratorEdit>::Edit(edit, [&ctx] {
        if (ctx.saveUndo)
            ctx.saveUndo();
    });
    if (!ok)
        return kEditCancelled;
    // A local copy carries the new frequency and mode into the layout below; ctx.settings itself
    // is const.
    CEleDocSettings settings = ctx.settings;
    if (edit.nFrequency != ctx.settings.nFrequency) {
        // Every element takes the new frequency (the conductors re-read
        // their reactances) before this one takes its new data.
        if (ctx.setFrequency)
            ctx.setFrequency(edit.nFrequency);
        settings.nFrequency = edit.nFrequency;
    }
    *this = edit.generator;
    if (ctx.invalidate) {
        ctx.invalidate(oldArea);
        ctx.invalidate(m_rectSymbol);
    }
    if (settings.nMode >= 3 && oldCalcPoint != 1 && m_nCalcPoint == 1) {
        // A new calculation point has no result yet: back to the check.
        if (ctx.returnToCheckMode)
            ctx.returnToCheckMode();
        settings.nMode = 2;
    }
    // Laid out with the settings as they now stand, so the label matches the new frequency and
    // mode.
    const fw::CRect newArea = DoLayoutRefV1List(ctx.pDC, settings);
    if (ctx.invalidate)
        ctx.invalidate(newArea);
    return 1;
}
