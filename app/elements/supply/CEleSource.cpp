/*
 * Models the supply network by its voltage, short-circuit capacity (MVA) and X/R ratio. The
 * percent impedance on the reference capacity is base / short-circuit capacity in percent; X/R
 * splits it into R and X, and the ohm values convert the percent back at the voltage. Labels and
 * report texts are built from these getters. Editing works on a copy held by CEleSourceEdit
 * together with the document frequency. A changed frequency goes to the document through the
 * context callback before the copy replaces this element.
 */
#include "CEleSource.h"

#include "app/calc/Impedance.h"
#include "app/elements/supply/SupplyTexts.h"
#include "app/records/DialogSeam.h"
#include "app/records/DocSettings.h"
#include "app/records/ModelDatabases.h"
#include "framework/StringTable.h"
#include "listdata/CRSList_VoltHigh.h"
#include "tools/Filvaron.h"

#include <cmath>

using namespace supplytexts;

namespace {
constexpr unsigned IDS_PREFIX_SOURCE = 25089;
}

CEleSource::CEleSource() : CEleFrame(fw::CRect(0, 0, 39, 79)) {}

CEleSource::~CEleSource() = default;

// Z% = base (kVA)·1000·100 / (capacity (MVA)·10⁶). For example, base 1000 kVA against 500 MVA
// gives 0.2 %. A non-positive capacity yields 0.
double CEleSource::GetPercentZ(double baseCapacity) const {
    if (m_nCapacity <= 0)
        return 0.0;
    return baseCapacity * 1000.0 * 100.0 / (m_nCapacity * 1.0e6);
}

double CEleSource::GetPercentR(double baseCapacity) const {
    // R = Z / √(k² + 1), and GetPercentX gives X = R·k. With k 25 and 0.2 %: R ≈ 0.0080 % and X ≈
    // 0.1998 %.
    return GetPercentZ(baseCapacity) / std::sqrt(m_dXR * m_dXR + 1.0);
}

double CEleSource::GetPercentX(double baseCapacity) const {
    return GetPercentR(baseCapacity) * m_dXR;
}

void CEleSource::DoCalcPercentZ(CPercentZ& result, double baseCapacity) const {
    result = CPercentZ();
    result.m_dR = GetPercentR(baseCapacity);
    result.m_dX = GetPercentX(baseCapacity);
}

// The network's impedance does not depend on the reference capacity: it is
// the percent value converted back at that same capacity, V² / (1000 S)
// milliohms (equal to P V² / (S 10⁶) at the usual 1000 kVA).
double CEleSource::GetOhmZ(double baseCapacity) const {
    // A missing capacity or a non-positive base gives 0 rather than a value converted from
    // nothing.
    if (m_nCapacity <= 0 || baseCapacity <= 0.0)
        return 0.0;
    return DoCalcOhmsFromPercent(m_nVoltage, baseCapacity, GetPercentZ(baseCapacity));
}

// The ohm pair splits the ohm Z by X/R, just as the percent pair does.
double CEleSource::GetOhmR(double baseCapacity) const {
    return GetOhmZ(baseCapacity) / std::sqrt(m_dXR * m_dXR + 1.0);
}

double CEleSource::GetOhmX(double baseCapacity) const {
    return GetOhmR(baseCapacity) * m_dXR;
}

// Returns the first failing code in a fixed order: voltage, capacity, ratio. It returns 0 when all
// are valid.
int32_t CEleSource::DoCheckData() const {
    if (m_nVoltage < 1)
        return 1089;
    if (m_nCapacity < 1)
        return 1110;
    // A ratio read from a damaged file may be no number at all.
    if (!(m_dXR > 0.0) || !std::isfinite(m_dXR))
        return 1086;
    return 0;
}

std::string CEleSource::DoGetTextVoltage(int unit) const {
    return Beams(m_nVoltage, unit, IDS_UNIT_VOLT);
}

std::string CEleSource::DoGetTextCapacity(int unit) const {
    return Beams(m_nCapacity, unit, IDS_UNIT_MVA);
}

std::string CEleSource::DoGetTextXR() const {
    return DLLGetTextByBeams(m_dXR, 0);
}

std::string CEleSource::DoGetTextResistance(double baseCapacity, int unit) const {
    return BeamsEx(GetOhmR(baseCapacity), 4, unit, IDS_UNIT_MOHMS);
}

std::string CEleSource::DoGetTextReactance(double baseCapacity, int unit) const {
    return BeamsEx(GetOhmX(baseCapacity), 4, unit, IDS_UNIT_MOHMS);
}

std::string CEleSource::DoGetTextImpedance(double baseCapacity, int unit) const {
    return BeamsEx(GetOhmZ(baseCapacity), 4, unit, IDS_UNIT_MOHMS);
}

std::string CEleSource::DoGetTextPercentR(double baseCapacity, int unit) const {
    return BeamsEx(GetPercentR(baseCapacity), 4, unit, IDS_UNIT_PERCENT_REF);
}

std::string CEleSource::DoGetTextPercentX(double baseCapacity, int unit) const {
    return BeamsEx(GetPercentX(baseCapacity), 4, unit, IDS_UNIT_PERCENT_REF);
}

std::string CEleSource::DoGetTextPercentZ(double baseCapacity, int unit) const {
    return BeamsEx(GetPercentZ(baseCapacity), 4, unit, IDS_UNIT_PERCENT_REF);
}

std::string CEleSource::DoGetTextLabelV1(int32_t frequency) const {
    // The frequency line is formatted by a CInfoSkeleton set to the given frequency.
    CInfoSkeleton skeleton;
    skeleton.m_nFrequency = frequency;
    return DoGetTextVoltage(1) + "\r\n" + DoGetTextCapacity(1) + "\r\n" + fw::LoadString(IDS_XR) +
           "=" + DoGetTextXR() + "\r\n" + skeleton.DoGetTextFrequency(1);
}

std::string CEleSource::DoGetTextLabelV4(double baseCapacity) const {
    // Z carries its unit; the R and X parts follow as "=R" and "+jX" without units.
    return DoGetTextPercentZ(baseCapacity, 1) + "\r\n=" + DoGetTextPercentR(baseCapacity, 0) +
           "\r\n+j" + DoGetTextPercentX(baseCapacity, 0);
}

void CEleSource::DoInitNewElement(const CEleInitArgs& args) {
    if (!DoInitCircuit(fw::LoadString(IDS_PREFIX_SOURCE), args))
        return;
    // The default low voltage is read only when DoInitCircuit left the voltage below 1. Without a
    // list database it stays 0.
    if (m_nVoltage < 1) {
        int32_t voltage = 0;
        if (fw::CDatabase* db = GetModelDatabases().pList) {
            CRSList_VoltHigh rs(db);
            rs.DoReadSetDefaultLV(nullptr, &voltage, 1);
        }
        m_nVoltage = voltage;
    }
    // Every new source starts at X/R 25 and 500 MVA.
    m_dXR = 25.0;
    m_nCapacity = 500;
}

void CEleSource::DoDrawSymbol(fw::CDC* pDC, int32_t mode) {
    // The source is marked on the skeleton only.
    DoDrawSymbolFrame(pDC, mode == 0 ? 0 : 1, [](fw::CDC* dc, fw::CPoint c) {
        fw::CBrush oldBrush = dc->SelectObject(fw::CBrush::Null());
        dc->Ellipse(c.x - 13, c.y - 32, c.x + 13, c.y - 5);
        dc->Arc(fw::CRect(c.x - 9, c.y - 22, c.x, c.y - 13), fw::CPoint(c.x, c.y - 17),
                fw::CPoint(c.x - 9, c.y - 17));
        dc->Arc(fw::CRect(c.x, c.y - 22, c.x + 9, c.y - 13), fw::CPoint(c.x, c.y - 17),
                fw::CPoint(c.x + 9, c.y - 17));
        dc->MoveTo(c.x, c.y + 40);
        dc->LineTo(c.x, c.y - 6);
        dc->SelectObject(oldBrush);
    });
}

fw::CRect CEleSource::DoLayoutRefV1List(fw::CDC* pDC, const CEleDocSettings& settings) {
    return DoLayoutLabelsV1(pDC, DoGetTextLabelV1(settings.nFrequency));
}

fw::CRect CEleSource::DoLayoutRefV4List(fw::CDC* pDC, const CEleDocSettings& settings) {
    return DoLayoutLabelsV4(pDC, DoGetTextLabelV4(settings.dBaseCapacity));
}

void CEleSource::DoDrawRefV1List(fw::CDC* pDC, const CEleDocSettings& settings) {
    DoDrawLabelsV1(pDC, DoGetTextLabelV1(settings.nFrequency));
}

void CEleSource::DoDrawRefV4List(fw::CDC* pDC, const CEleDocSettings& settings) {
    DoDrawLabelsV4(pDC, DoGetTextLabelV4(settings.dBaseCapacity));
}

int32_t CEleSource::DoEditElement(const CEleEditContext& ctx) {
    const fw::CRect oldArea = m_listRefV1.GetRect(0);
    CEleEditContext::Scope scope(ctx);
    CEleSourceEdit edit{*this, ctx.settings.nFrequency};
    // Cancelling returns before anything is copied, so the element and the document frequency stay
    // unchanged.
    if (!DialogSeam<CEleSourceEdit>::Edit(edit, [&ctx] {
            if (ctx.saveUndo)
                ctx.saveUndo();
        }))
        return kEditCancelled;
    CEleDocSettings settings = ctx.settings;
    if (edit.nFrequency != ctx.settings.nFrequency) {
        // Every element of the document takes the new frequency (the
        // conductors read their reactances again) and the document keeps it.
        if (ctx.setFrequency)
            ctx.setFrequency(edit.nFrequency);
        settings.nFrequency = edit.nFrequency;
    }
    *this = edit.source;
    const fw::CRect newArea = DoLayoutRefV1List(ctx.pDC, settings);
    // The old label area, the symbol and the new label area are all repainted.
    if (ctx.invalidate) {
        ctx.invalidate(oldArea);
        ctx.invalidate(m_rectSymbol);
        ctx.invalidate(newArea);
    }
    return 1;
}

void CEleSource::Serialize(fw::CArchive& ar) {
    SerializeHead(ar);
    // The loading order must mirror the storing order: voltage, capacity, then X/R.
    if (ar.IsStoring())
        ar << m_nVoltage << m_nCapacity << m_dXR;
    else
        ar >> m_nVoltage >> m_nCapacity >> fw::Named(m_dXR, "X/R");
    SerializeRefLists(ar);
    SerializeTail(ar, kTailEarthing | kTailWireSystem | kTailErrorMark);
}
