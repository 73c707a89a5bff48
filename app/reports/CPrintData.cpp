/*
 * Builds and draws the rows of a printed report. Each maker fills the six leading fields, then the
 * widths, texts and formats of up to 20 cells. Every header maker goes through MakeHeader, which
 * calls DoSetRow with a section of the preset widths, sets one title per column and returns the
 * table width; DoMakeHeader picks the maker from the report kind and element kind. When drawing,
 * DoDrawCells outlines each cell and places its text with GetCellTextRect and GetCellTextFormat,
 * and ReportDown turns depths into the device's direction. GetFittedHeight uses the same
 * rectangles to find the least height at which no cell's ink crowds its rules.
 */
#include "app/reports/CPrintData.h"

#include "app/records/DocSettings.h"
#include "app/records/ElementKinds.h"
#include "app/reports/ReportTables.h"
#include "framework/DrawText.h"
#include "framework/StringTable.h"
#include "tools/Filvaron.h"

#include <algorithm>
#include <cstring>

namespace {

// Fills a header row from its table: titles with a line break are drawn
// centred from the top, one-line titles centred in the cell.
int32_t MakeHeader(CPrintData& row, const reporttable::CHeaderSpec& header) {
    // DoSetRow clamps the count to 20, but the loop below still runs to header.count; SetCell
    // drops any index of 20 or more, so such titles are lost.
    row.DoSetRow(header.kind, kRowHeader, header.height, header.indent, header.count, header.start);
    for (int i = 0; i < header.count; ++i)
        row.SetCell(i, header.titles[i]);
    return row.GetTotalWidth();
}

// Counts non-overlapping "\r\n" pairs, searching again two characters past each one; "a\r\nb\r\nc"
// gives 2, and a text without breaks gives 0.
int CountBreaks(const std::string& text) {
    int breaks = 0;
    for (size_t at = text.find("\r\n"); at != std::string::npos; at = text.find("\r\n", at + 2))
        ++breaks;
    return breaks;
}

} // namespace

int ReportDown(const fw::CDC* pDC, int depth) {
    // A negative y scale means the mapping's y axis points up, so moving down the page takes a
    // negative depth.
    return pDC->ScaleY() < 0 ? -depth : depth;
}

CPrintData::CPrintData() {
    // Each row keeps its own full copy of the preset table, which DoSetRow indexes by a table's
    // start.
    std::copy(std::begin(reporttable::kPresetWidth), std::end(reporttable::kPresetWidth),
              m_nPresetWidth.begin());
}

void CPrintData::DoSetRow(int32_t kind, int32_t type, int32_t height, int32_t indent, int32_t count,
                          int start) {
    m_nKind = kind;
    m_nType = type;
    m_nHeight = height;
    m_nSpace = 0;
    m_nIndent = indent;
    // A column gets a preset width only when it is in use and start + i lies inside the table;
    // anything else gets 0. For example, start 252 with count 18 reaches index 269, which is past
    // the table, so the last column's width is 0.
    m_nCount = std::clamp(count, 0, kPrintCells);
    for (int i = 0; i < kPrintCells; ++i) {
        const int at = start + i;
        m_nWidth[i] = i < m_nCount && at >= 0 && at < kPresetWidthCount ? m_nPresetWidth[at] : 0;
        m_strText[i].clear();
        // Every cell is cleared and set back to the one-line format, so a reused row keeps nothing
        // from what it held before.
        m_nFormat[i] = kCellSingle;
    }
}

void CPrintData::SetCell(int index, const std::string& text) {
    // The format depends only on whether the text holds a line break.
    SetCell(index, text, text.find("\r\n") != std::string::npos ? kCellMulti : kCellSingle);
}

void CPrintData::SetCell(int index, const std::string& text, uint32_t format) {
    // An index out of range is ignored and the row is left unchanged.
    if (index < 0 || index >= kPrintCells)
        return;
    m_strText[index] = text;
    m_nFormat[index] = format;
}

int32_t CPrintData::GetTotalWidth() const {
    int32_t total = 0;
    // Only the first m_nCount widths are summed, so cells cleared beyond the count add nothing.
    for (int i = 0; i < m_nCount; ++i)
        total += m_nWidth[i];
    return total;
}

// --- standard rows ----------------------------------------------------------

void CPrintData::DoSetBlankLine() {
    m_nKind = 0;
    m_nType = kRowFrame;
    m_nHeight = kReportLine;
    m_nSpace = 0;
    m_nIndent = 0;
    m_nCount = 1;
    // A single cell of the same fixed width 182 that DoSetTextLine uses.
    m_nWidth[0] = 182;
    m_strText[0].clear();
    m_nFormat[0] = kCellPlain;
}

void CPrintData::DoSetTitle(int32_t kind, const std::string& title) {
    m_nKind = kind;
    m_nType = kRowTitle;
    m_nHeight = kReportLine;
    m_nSpace = 10;
    m_nIndent = 0;
    m_nCount = 1;
    // A title has width 0, so its GetTotalWidth is 0.
    m_nWidth[0] = 0;
    m_strText[0] = title;
    m_nFormat[0] = kCellPlain;
}

void CPrintData::DoSetTextLine(const std::string& text, int32_t space, int32_t indent) {
    m_nKind = 0;
    m_nType = kRowText;
    m_nHeight = kReportLine;
    m_nSpace = space;
    m_nIndent = indent;
    m_nCount = 1;
    m_nWidth[0] = 182;
    m_strText[0] = text;
    m_nFormat[0] = kCellPlain;
}

void CPrintData::DoSetNoData(int32_t kind) {
    DoSetTextLine(DLLGetTextByBeams(-1.0, 1), 10, kind > 0 ? 26 : 0);
    // This is set after DoSetTextLine because DoSetTextLine resets the kind to 0.
    m_nKind = kind;
}

void CPrintData::DoSetGateLine() {
    DoSetTextLine(DLLGetTextByBeams(-1.0, 1), 0, 0);
}

void CPrintData::DoSetReferenceTitle() {
    DoSetTextLine("[Reference capacity and Frequency]", 10, 0);
    // The type is changed after the call, so the title keeps the text line's width of 182, its
    // space of 10 and its plain format.
    m_nType = kRowTitle;
}

void CPrintData::DoSetReferenceLine(const CInfoSkeleton& skeleton) {
    // The capacity's text is followed by string 26374 from the string table.
    const std::string capacity = DLLGetTextByBeams(skeleton.m_dCapacity, 0) + fw::LoadString(26374);
    DoSetTextLine("Reference capacity : " + capacity +
                      ",   Frequency : " + skeleton.DoGetTextFrequency(1),
                  20, 26);
}

// --- headers ----------------------------------------------------------------

int32_t CPrintData::DoMakeHeaderElementDataSource() {
    return MakeHeader(*this, reporttable::kSource);
}
int32_t CPrintData::DoMakeHeaderElementDataHVCB() {
    return MakeHeader(*this, reporttable::kHVCB);
}
int32_t CPrintData::DoMakeHeaderElementDataTrans3() {
    return MakeHeader(*this, reporttable::kTrans3);
}
int32_t CPrintData::DoMakeHeaderElementDataTrans1() {
    return MakeHeader(*this, reporttable::kTrans1);
}
int32_t CPrintData::DoMakeHeaderElementDataGenerator() {
    return MakeHeader(*this, reporttable::kGenerator);
}
int32_t CPrintData::DoMakeHeaderElementDataMotorEff() {
    return MakeHeader(*this, reporttable::kMotorEff);
}
int32_t CPrintData::DoMakeHeaderElementDataZeroCond() {
    return MakeHeader(*this, reporttable::kZeroCond);
}
int32_t CPrintData::DoMakeHeaderElementDataBusDuct() {
    return MakeHeader(*this, reporttable::kBusDuct);
}
int32_t CPrintData::DoMakeHeaderElementDataBusBar() {
    return MakeHeader(*this, reporttable::kBusBar);
}
int32_t CPrintData::DoMakeHeaderElementDataWire() {
    return MakeHeader(*this, reporttable::kWire);
}
int32_t CPrintData::DoMakeHeaderElementDataLVCB() {
    return MakeHeader(*this, reporttable::kLVCB);
}
int32_t CPrintData::DoMakeHeaderElementDataContactorThermal() {
    return MakeHeader(*this, reporttable::kContactorThermal);
}
int32_t CPrintData::DoMakeHeaderElementDataMotor() {
    return MakeHeader(*this, reporttable::kMotor);
}
int32_t CPrintData::DoMakeHeaderElementDataLoad() {
    return MakeHeader(*this, reporttable::kLoad);
}
int32_t CPrintData::DoMakeHeaderElementDataCapacitor() {
    return MakeHeader(*this, reporttable::kCapacitor);
}
int32_t CPrintData::DoMakeHeaderCalcResults() {
    return MakeHeader(*this, reporttable::kCalcResults);
}

int32_t CPrintData::DoMakeHeaderAutoSelection() {
    return MakeHeader(*this, reporttable::kAutoSelection);
}
int32_t CPrintData::DoMakeHeaderBackUp() {
    return MakeHeader(*this, reporttable::kBackUp);
}
int32_t CPrintData::DoMakeHeaderDiscrimination() {
    return MakeHeader(*this, reporttable::kDiscrimination);
}
int32_t CPrintData::DoMakeHeaderWireProtection() {
    return MakeHeader(*this, reporttable::kWireProtection);
}
int32_t CPrintData::DoMakeHeaderElectricShock() {
    return MakeHeader(*this, reporttable::kElectricShock);
}

int32_t CPrintData::DoMakeHeader(int32_t reportKind, int32_t elementKind) {
    const bool conductor =
        elementKind == kKindBusBar || elementKind == kKindWire || elementKind == kKindBusDuct;
    // Conductors take their element-data header in report kind 5 too. Any other element in kind 5
    // falls to the second switch, which has no case 5 and returns 0. For example, kind 5 with
    // kKindLVCB gives 0 and leaves the row untouched.
    if (reportKind == 0 || (reportKind == 5 && conductor)) {
        switch (elementKind) {
        case kKindHVCB:
            return DoMakeHeaderElementDataHVCB();
        case kKindLVCB:
            return DoMakeHeaderElementDataLVCB();
        case kKindSource:
            return DoMakeHeaderElementDataSource();
        case kKindTrans3:
            return DoMakeHeaderElementDataTrans3();
        case kKindGenerator:
            return DoMakeHeaderElementDataGenerator();
        case kKindMotorEff:
            return DoMakeHeaderElementDataMotorEff();
        case kKindZeroCond:
            return DoMakeHeaderElementDataZeroCond();
        case kKindBusBar:
            return DoMakeHeaderElementDataBusBar();
        case kKindWire:
            return DoMakeHeaderElementDataWire();
        // The contactor kind gets the combined contactor and thermal-relay header.
        case kKindContactor:
            return DoMakeHeaderElementDataContactorThermal();
        case kKindMotor:
            return DoMakeHeaderElementDataMotor();
        case kKindLoad:
            return DoMakeHeaderElementDataLoad();
        case kKindCapacitor:
            return DoMakeHeaderElementDataCapacitor();
        case kKindBusDuct:
            return DoMakeHeaderElementDataBusDuct();
        case kKindTrans1:
            return DoMakeHeaderElementDataTrans1();
        default:
            return 0;
        }
    }
    switch (reportKind) {
    case 1:
        return DoMakeHeaderCalcResults();
    case 2:
        return DoMakeHeaderAutoSelection();
    case 3:
        return DoMakeHeaderBackUp();
    case 4:
        return DoMakeHeaderDiscrimination();
    case 6:
        return DoMakeHeaderWireProtection();
    case 7:
        return DoMakeHeaderElectricShock();
    default:
        return 0;
    }
}

// --- drawing ----------------------------------------------------------------

int32_t CPrintData::GetMultiLinePad(int32_t height, const std::string& text) {
    // Example: height 105 with one break gives 2 lines and (105 - 70) / 2 = 17. When the lines
    // need more than the height the pad goes negative: height 35 with 2 lines gives -17.
    const int lines = CountBreaks(text) + 1;
    return (height - lines * kReportLine) / 2;
}

fw::CRect CPrintData::GetCellTextRect(const fw::CDC* pDC, int index, int x, int y,
                                      int32_t height) const {
    // An index out of range gets a zero-width rectangle at x.
    const int right = x + (index >= 0 && index < kPrintCells ? m_nWidth[index] : 0);
    if (index >= 0 && index < kPrintCells && CountBreaks(m_strText[index]) > 0) {
        const int32_t pad = GetMultiLinePad(height, m_strText[index]);
        // The lines start at the rectangle's top; its bottom only clips.
        // There it is the cell's: a descender of the last line reaches below
        // that line, into the pad.
        const int32_t bottom =
            (m_nFormat[index] & fw::DT_SINGLELINE) != 0 ? height - pad : std::max(height, pad);
        return fw::CRect(x, y + ReportDown(pDC, pad), right, y + ReportDown(pDC, bottom));
    }
    // One-line text uses the whole cell, and its format centres it there.
    return fw::CRect(x, y, right, y + ReportDown(pDC, height));
}

uint32_t CPrintData::GetCellTextFormat(int index) const {
    if (index < 0 || index >= kPrintCells)
        return kCellSingle;
    // A one-line column title is centred in its cell whatever its format.
    if (m_nType == kRowHeader && CountBreaks(m_strText[index]) == 0)
        return kCellSingle;
    return m_nFormat[index];
}

int CPrintData::DoDrawMultiLineCell(fw::CDC* pDC, int index, int x, int y) const {
    if (index < 0 || index >= kPrintCells)
        return -1;
    const std::string& text = m_strText[index];
    const int breaks = CountBreaks(text);
    if (breaks == 0)
        return -1;
    // This draws with the cell's own format, not GetCellTextFormat, and returns the line count so
    // the caller knows the cell is done.
    fw::DrawText(pDC, text, GetCellTextRect(pDC, index, x, y, m_nHeight), m_nFormat[index]);
    return breaks + 1;
}

void CPrintData::DoDrawCells(fw::CDC* pDC, int x, int y) const {
    // Going through ReportDown makes the row grow downward on the page in either mapping.
    const int bottom = y + ReportDown(pDC, m_nHeight);
    int left = x;
    for (int i = 0; i < m_nCount; ++i) {
        const int right = left + m_nWidth[i];
        // Each cell's outline is drawn as a closed loop, so the edge shared by neighbouring cells
        // is drawn twice.
        pDC->MoveTo(left, y);
        pDC->LineTo(right, y);
        pDC->LineTo(right, bottom);
        pDC->LineTo(left, bottom);
        pDC->LineTo(left, y);
        // Only a cell without line breaks reaches this fallback.
        if (DoDrawMultiLineCell(pDC, i, left, y) < 0)
            fw::DrawText(pDC, m_strText[i], GetCellTextRect(pDC, i, left, y, m_nHeight),
                         GetCellTextFormat(i));
        left = right;
    }
}

int32_t CPrintData::GetFittedHeight(const fw::CDC* pDC) const {
    // A null context, and any row that is not a header or data row, keeps its own height.
    if (!pDC || (m_nType != kRowHeader && m_nType != kRowData))
        return m_nHeight;
    // How far the cells' lines fall short of standing clear of the rules in
    // a row of height h. Neither gap shrinks as the row grows: the lines are
    // centred in it or stay at its top.
    auto shortfall = [&](int32_t h) {
        long long total = 0;
        for (int i = 0; i < m_nCount; ++i) {
            if (m_strText[i].empty())
                continue;
            const fw::CRect ink = fw::GetDrawTextBlackBox(
                pDC, m_strText[i], GetCellTextRect(pDC, i, 0, 0, h), GetCellTextFormat(i));
            if (ink.IsRectEmpty())
                continue;
            // The cell's rectangle is normalized so that top is above bottom in either mapping,
            // which lets the gaps be compared with positive numbers.
            fw::CRect cell(0, 0, 1, ReportDown(pDC, h));
            cell.NormalizeRect();
            // Only a missing gap counts. A top gap of 1 adds 2 - 1 = 1, and a gap of 3 adds
            // nothing.
            total += std::max(0, kReportRuleClear - (ink.top - cell.top));
            total += std::max(0, kReportRuleClear - (cell.bottom - ink.bottom));
        }
        return total;
    };
    // A negative height starts the search from 0, while a row that already clears its rules keeps
    // its own value.
    const int32_t own = std::max(m_nHeight, 0);
    if (shortfall(own) == 0)
        return m_nHeight;
    // Two lines more is room enough for any descender; the least height
    // that does as well as that one, found by halving since the shortfall
    // never grows with the height.
    int32_t low = own;
    int32_t high = own + 2 * kReportLine;
    const long long best = shortfall(high);
    while (low < high) {
        const int32_t mid = low + (high - low) / 2;
        if (shortfall(mid) <= best)
            high = mid;
        else
            low = mid + 1;
    }
    // Example: from height 35 the search covers 35 to 105, halving until the least height whose
    // shortfall is no worse than that at 105 remains.
    return high;
}
