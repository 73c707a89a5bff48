/*
 * Holds every element's symbol rectangle, pen, fill, name, number and selection. Only code 0 has a
 * selection or a hit area here. Two serializations differ only in where the pen comes relative to
 * the rectangle; both end in the same trailer, which refuses a loaded rectangle outside the
 * diagram. DoInitHead names and numbers the element and fills its defaults once.
 */
#include "CEleHead.h"

#include "app/records/GeometryRecords.h"

void CEleHead::DoSelect(int32_t code, int32_t value, uint32_t flags) {
    if (code != 0)
        return;
    // Without flag 4 the value is stored as it is; with it, a value of 1 toggles the selection
    // between 0 and 1, and any other value leaves it.
    if (!(flags & 4))
        m_nSelected = static_cast<uint32_t>(value);
    else if (value == 1)
        m_nSelected = m_nSelected ? 0 : 1;
}

int32_t CEleHead::IsSelected(int32_t code) const {
    return code == 0 ? static_cast<int32_t>(m_nSelected) : 0;
}

void CEleHead::GetSymbolRect(fw::CRect* rect, fw::CDC*) const {
    *rect = m_rectSymbol;
}

void CEleHead::SetSymbolRect(const fw::CPoint* topLeft, const fw::CRect* rect) {
    // A full rectangle wins over a corner; a corner moves the rectangle, keeping its size:
    // (10,10,30,20) moved to (0,5) becomes (0,5,20,15).
    if (rect) {
        m_rectSymbol = *rect;
    } else if (topLeft) {
        m_rectSymbol.OffsetRect(topLeft->x - m_rectSymbol.left, topLeft->y - m_rectSymbol.top);
    }
}

int32_t CEleHead::IsHittedSymbol(fw::CPoint point, int32_t code) const {
    if (code != 0)
        return 0;
    const fw::CRect& r = m_rectSymbol;
    return point.x >= r.left && point.x <= r.right && point.y >= r.top && point.y <= r.bottom ? 1
                                                                                              : 0;
}

void CEleHead::SerializeHead(fw::CArchive& ar) {
    DoSerializeRect(ar, m_rectSymbol);
    if (ar.IsStoring())
        ar << m_nPenWidth << m_nPenStyle << m_crFill << m_crPen;
    else
        ar >> m_nPenWidth >> m_nPenStyle >> m_crFill >> m_crPen;
    SerializeTrailer(ar);
}

void CEleHead::SerializeHeadPenFirst(fw::CArchive& ar) {
    // Here the pen colour comes before the fill, the reverse of SerializeHead, so a stream must be
    // read by the same function that wrote it.
    if (ar.IsStoring())
        ar << m_nPenWidth << m_nPenStyle << m_crPen << m_crFill;
    else
        ar >> m_nPenWidth >> m_nPenStyle >> m_crPen >> m_crFill;
    DoSerializeRect(ar, m_rectSymbol);
    SerializeTrailer(ar);
}

void CEleHead::SerializeTrailer(fw::CArchive& ar) {
    if (ar.IsStoring())
        ar << m_strName << m_nNumber << m_nSelected << m_nReserved << m_nDefaultsSet;
    else
        ar >> m_strName >> m_nNumber >> m_nSelected >> m_nReserved >> m_nDefaultsSet;
    // Checked here, where the name that the refusal gives has been read.
    const fw::CRect& r = m_rectSymbol;
    if (ar.IsLoading() && !IsDiagramRect(r))
        ar.Fail(fw::CArchiveException::generic,
                DiagramRefusal(m_strName, "Symbol rectangle", {r.left, r.top, r.right, r.bottom}));
}

bool CEleHead::DoInitHead(const std::string& prefix, uint32_t number) {
    // "%s%d": the number as a signed word.
    m_strName = prefix + std::to_string(static_cast<int32_t>(number));
    // The name and number are set even when the defaults were filled before; the number 4294967295
    // gives the name the prefix followed by -1.
    m_nNumber = number;
    if (m_nDefaultsSet == 1)
        return false;
    m_nDefaultsSet = 1;
    return true;
}
