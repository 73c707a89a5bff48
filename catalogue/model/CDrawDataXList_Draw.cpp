// Extent, screen drawing and page printing of the transposed result table.

#include "catalogue/model/CDrawDataX.h"

#include "catalogue/model/CInfoPrint.h"
#include "catalogue/model/CPrintInfo.h"
#include "catalogue/model/TableDrawing.h"

#include "framework/DeviceContext.h"
#include "framework/Format.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace {

using namespace table_drawing;

// Where the table starts, and where its text lines and columns stand.
constexpr int kTop = -20;
constexpr int kLineLeft = 13;
constexpr int kLeft = 26;
// Taken off the printable height for the page number.
constexpr int kPageNumberSpace = 65;

// The cells of a column from its top downwards, each outlined.
void DrawColumn(fw::CDC* dc, const CDrawDataX& entry, int x, int top, bool header) {
    int y = top;
    for (int i = 0; i < entry.m_nCellCount && i < CDrawDataX::kMaxCells; ++i) {
        fw::CRect cell = CellRect(x, y, entry.m_nWidths[i], entry.m_nHeights[i]);
        y -= entry.m_nHeights[i];
        if (entry.m_nWidths[i] <= 0 && entry.m_nHeights[i] <= 0)
            continue;
        DrawCellBox(dc, cell);
        const std::string& text = entry.m_strTexts[i];
        auto format = static_cast<unsigned>(entry.m_nFormats[i]);
        unsigned plain = format;
        if (!header && dc->GetTextExtent(text).cx < entry.m_nWidths[i])
            plain = kFormatCentredLine;
        DrawCellText(dc, text, cell, format, plain);
    }
}

// A list of values (two blanks apart, four a line) with more lines than
// its cell's height holds (a type of many fixed ratings) is laid again on
// as many lines as the cell holds, the values shared out evenly: the column
// widens for the longer lines instead of the cell cutting the last ones.
std::string FitLines(const std::string& text, int height) {
    const int lineHeight = TextLineHeight();
    const int room = lineHeight > 0 ? height / lineHeight : 0;
    if (room < 1 || text.find("\r\n") == std::string::npos)
        return text;
    std::vector<std::string> values;
    size_t start = 0;
    for (;;) {
        const size_t line = text.find("\r\n", start);
        const size_t gap = text.find("  ", start);
        const size_t at = std::min(line, gap);
        if (at > start)
            values.push_back(text.substr(start, at == std::string::npos ? at : at - start));
        if (at == std::string::npos)
            break;
        start = at + 2;
    }
    if (values.empty())
        return text;
    const size_t lines = 1 + std::count(text.begin(), text.end(), '\n');
    if (lines <= static_cast<size_t>(room))
        return text;
    const size_t perLine = (values.size() + room - 1) / room;
    std::string fitted;
    for (size_t i = 0; i < values.size(); ++i) {
        if (i > 0)
            fitted += i % perLine == 0 ? "\r\n" : "  ";
        fitted += values[i];
    }
    return fitted;
}

} // namespace

int CDrawDataXList::GetHeaderWidth() const {
    // The header block's columns stand side by side: the block ends where
    // the last of them does (the main column's advance is its narrow
    // cells', the earth-leakage column's reaches the voltage column).
    int width = 0;
    for (const auto& entry : *this)
        if (entry->m_nKind == CDrawDataX::kindHeader)
            width += entry->m_nAdvance;
    return width > 0 ? width : kHeaderWidth;
}

int CDrawDataXList::GetColumnWidth() const {
    for (const auto& entry : *this)
        if (entry->m_nKind == CDrawDataX::kindData && entry->m_nAdvance > 0)
            return entry->m_nAdvance;
    return kColumnWidth;
}

void CDrawDataXList::DoFitColumns() {
    std::vector<CDrawDataX*> headers;
    int column = kColumnWidth;
    for (const auto& entry : *this) {
        if (entry->m_nKind == CDrawDataX::kindHeader) {
            headers.push_back(entry.get());
        } else if (entry->m_nKind == CDrawDataX::kindData) {
            for (int i = 0; i < entry->m_nCellCount && i < CDrawDataX::kMaxCells; ++i)
                entry->m_strTexts[i] = FitLines(entry->m_strTexts[i], entry->m_nHeights[i]);
            column = std::max(column, entry->m_nAdvance);
            for (int i = 0; i < entry->m_nCellCount && i < CDrawDataX::kMaxCells; ++i)
                column = WidenTo(column, GetNeededWidth(entry->m_strTexts[i]));
        }
    }
    for (const auto& entry : *this) {
        if (entry->m_nKind != CDrawDataX::kindData)
            continue;
        entry->m_nAdvance = column;
        for (int i = 0; i < entry->m_nCellCount && i < CDrawDataX::kMaxCells; ++i)
            if (entry->m_nWidths[i] > 0)
                entry->m_nWidths[i] = column;
    }
    if (headers.size() != 3)
        return;
    // The block: the main column's cells span the whole block (full), but
    // for its two narrow type cells (narrow), beside which the earth-leakage
    // cells fill the rest, and its breaking-capacity cell (breaking), beside
    // which the voltage cells (volts) close the block.
    CDrawDataX& main = *headers[0];
    CDrawDataX& earth = *headers[1];
    CDrawDataX& voltage = *headers[2];
    constexpr int kNarrow[] = {8, 9};
    constexpr int kBreaking = 10;
    if (main.m_nCellCount <= kBreaking)
        return;
    int narrow = main.m_nWidths[kNarrow[0]];
    for (int i : kNarrow)
        narrow = WidenTo(narrow, GetNeededWidth(main.m_strTexts[i]));
    int breaking = WidenTo(main.m_nWidths[kBreaking], GetNeededWidth(main.m_strTexts[kBreaking]));
    int volts = voltage.m_nCellCount > 0 ? voltage.m_nWidths[0] : 0;
    for (int i = 0; i < voltage.m_nCellCount && i < CDrawDataX::kMaxCells; ++i)
        volts = WidenTo(volts, GetNeededWidth(voltage.m_strTexts[i]));
    int leakage = earth.m_nCellCount > 0 ? earth.m_nWidths[0] : 0;
    for (int i = 0; i < earth.m_nCellCount && i < CDrawDataX::kMaxCells; ++i)
        leakage = WidenTo(leakage, GetNeededWidth(earth.m_strTexts[i]));
    int full = 0;
    for (int i = 0; i < main.m_nCellCount && i < CDrawDataX::kMaxCells; ++i)
        if (i != kNarrow[0] && i != kNarrow[1] && i != kBreaking)
            full = WidenTo(std::max(full, main.m_nWidths[i]), GetNeededWidth(main.m_strTexts[i]));
    full = std::max({full, narrow + leakage, breaking + volts});
    for (int i = 0; i < main.m_nCellCount && i < CDrawDataX::kMaxCells; ++i)
        if (i != kNarrow[0] && i != kNarrow[1] && i != kBreaking)
            main.m_nWidths[i] = full;
    for (int i : kNarrow)
        main.m_nWidths[i] = narrow;
    main.m_nWidths[kBreaking] = full - volts;
    main.m_nAdvance = narrow;
    for (int i = 0; i < earth.m_nCellCount && i < CDrawDataX::kMaxCells; ++i)
        earth.m_nWidths[i] = full - narrow;
    earth.m_nAdvance = full - volts - narrow;
    for (int i = 0; i < voltage.m_nCellCount && i < CDrawDataX::kMaxCells; ++i)
        voltage.m_nWidths[i] = volts;
    voltage.m_nAdvance = volts;
}

fw::CSize CDrawDataXList::GetExtent(int candidateCount) const {
    int64_t height = 20;
    for (const auto& entry : *this) {
        if (entry->m_nKind == CDrawDataX::kindTextLine || entry->m_nKind == CDrawDataX::kindTexts)
            height += entry->m_nOffset;
    }
    int64_t width = GetHeaderWidth() + int64_t{GetColumnWidth()} * std::max(candidateCount, 0);
    // A damaged file's thousands of candidates must not overflow the sizes
    // made from the extent (zoomed, in device units).
    return fw::CSize(static_cast<int32_t>(std::min(width, kMaxExtent)),
                     static_cast<int32_t>(std::min(height + kHeaderHeight, kMaxExtent)));
}

int CDrawDataXList::DoDrawHead(fw::CDC* dc) const {
    int y = kTop;
    int x = kLeft;
    const int blanks = dc->GetTextExtent("    ").cx;
    for (const auto& entry : *this) {
        switch (entry->m_nKind) {
        case CDrawDataX::kindTextLine:
            dc->TextOut(kLineLeft, y, entry->m_strTexts[0]);
            y -= entry->m_nOffset;
            break;
        case CDrawDataX::kindTexts: {
            int tx = kLeft;
            for (int i = 0; i < entry->m_nCellCount && i < CDrawDataX::kMaxCells; ++i) {
                dc->TextOut(tx, y, entry->m_strTexts[i]);
                tx += dc->GetTextExtent(entry->m_strTexts[i]).cx + blanks;
            }
            y -= entry->m_nOffset;
            break;
        }
        case CDrawDataX::kindHeader:
            DrawColumn(dc, *entry, x, y - entry->m_nOffset, true);
            x += entry->m_nAdvance;
            break;
        case CDrawDataX::kindData:
            return y;
        default:
            break;
        }
    }
    return y;
}

bool CDrawDataXList::DoDrawColumns(fw::CDC* dc, int top, int first, int last) const {
    int x = kLeft;
    int index = 0;
    for (const auto& entry : *this) {
        if (entry->m_nKind != CDrawDataX::kindData) {
            x += entry->m_nAdvance + entry->m_nExtraStep;
            continue;
        }
        if (index < first) {
            ++index;
            continue;
        }
        if (last >= 0 && index > last)
            return true;
        DrawColumn(dc, *entry, x, top, false);
        x += entry->m_nAdvance + entry->m_nExtraStep;
        ++index;
    }
    return false;
}

void CDrawDataXList::DoDraw(fw::CDC* dc) const {
    CTableStyle style(dc);
    int top = DoDrawHead(dc);
    DoDrawColumns(dc, top, 0, -1);
}

int CDrawDataXList::ColumnsPerPage(int printableWidth, int headerWidth, int columnWidth) {
    // A page narrower than the header block and one column still takes one
    // column: otherwise no page would ever show the columns and the job
    // would never end.
    return std::max(1, (printableWidth - headerWidth) / std::max(1, columnWidth));
}

int CDrawDataXList::DoPrint(fw::CDC* dc, const CPrintInfo& info, const CInfoPrint& print) const {
    CTableStyle style(dc);
    using namespace print_units;
    int widthLM = DeviceToLometricX(dc, info.m_sizePage.cx) -
                  10 * (print.m_nMarginLeft + print.m_nMarginRight);
    int heightLM = DeviceToLometricY(dc, info.m_sizePage.cy) -
                   10 * (print.m_nMarginTop + print.m_nMarginBottom) - kPageNumberSpace;
    int width = DeviceToLogicalX(dc, LometricToDeviceX(dc, widthLM));
    int height = DeviceToLogicalY(dc, LometricToDeviceY(dc, heightLM));

    int perPage = ColumnsPerPage(width, GetHeaderWidth(), GetColumnWidth());
    int page = static_cast<int>(std::max(info.m_nCurPage, 1u));
    int first = (page - 1) * perPage;
    int last = page * perPage - 1;

    int top = DoDrawHead(dc);
    bool more = DoDrawColumns(dc, top, first, last);

    std::string number = fw::Format("%d", page);
    fw::CSize size = dc->GetTextExtent(number);
    unsigned oldAlign = dc->SetTextAlign(fw::TA_TOP | fw::TA_LEFT);
    dc->TextOut(width / 2, -(height + size.cy), number);
    dc->SetTextAlign(oldAlign);
    return more ? 1 : 0;
}
