// The co-ordination table: its rows, drawing, pagination and printing.

#include "catalogue/model/CDrawDataY.h"

#include "catalogue/model/CInfoPrint.h"
#include "catalogue/model/CPrintInfo.h"
#include "catalogue/model/TableDrawing.h"

#include "breakerdata/model/CReadCoordination.h"

#include "framework/DeviceContext.h"
#include "framework/Format.h"

#include <algorithm>
#include <iterator>

namespace {

using namespace table_drawing;

// The table's top lies 20 below the origin because y grows upward. Text lines start at x 13 and
// cell and text rows at x 26, both shifted by the row's own m_nOffsetX.
constexpr int kTop = -20;
constexpr int kLineLeft = 13;
constexpr int kLeft = 26;
// Lometric units taken off the printable height in DoPrint, leaving a strip below the rows for the
// page number.
constexpr int kPageNumberSpace = 65;

// A preset header cell: its width is units times kWidthUnit, and format is stored in the cell's
// m_nFormats.
struct HeaderCell {
    const char* text;
    int units;
    unsigned format;
};

// The upper header cells in order. Their units (16+24+8+20+8+8 = 84) equal the lower header's, so
// each upper cell spans whole lower columns, as kUnder in DoFitColumns records.
const HeaderCell kUpperHeader[] = {
    {"MOTORS", 16, kFormatCentredLine},    {"MCCBS", 24, kFormatCentredLine},
    {"CONTACTORS", 8, kFormatCentredLine}, {"THERMALRELAYS", 20, kFormatCentredLine},
    {"CABLES", 8, kFormatCentredLine},     {"MAX.Ie", 8, kFormatCentredLine},
};

// The ten lower header columns. Data rows take these widths too, so data cell i always stands
// under lower header cell i; the two-line texts match the lower row's two line heights.
const HeaderCell kLowerHeader[] = {
    {"P(kW)", 8, kFormatCentredLine},
    {"I(A)\r\n400V", 8, kFormatCentredWrapped},
    {"Type", 8, kFormatCentredLine},
    {"Rated current(A)", 8, kFormatCentredLine},
    {"Trip current(A)", 8, kFormatCentredLine},
    {"Type", 8, kFormatCentredLine},
    {"Type", 10, kFormatCentredLine},
    {"Setting range(A)\r\n(Ordering designation)", 10, kFormatCentredWrapped},
    {"Cu(m\u2021u)\r\n(min.)", 8, kFormatCentredWrapped},
    {"(A)", 8, kFormatCentredLine},
};

// Indexed by mode - 1 in DoMakeConditions; a mode outside 1 to 4 gives an empty line instead.
const char* const kModeLines[] = {
    "Search the breaker, the contactor, and the thermal relay by the motor output.",
    "Search the motor output, the contactor, and the thermal relay by the breaker.",
    "Search the motor output, the breaker, and the thermal relay by the contactor.",
    "Search the motor output, the breaker, and the contactor by the thermal relay.",
};

// The vertical step from a row's top to the next row's top: its height plus the space below it.
int Span(const CDrawDataY& row) {
    return row.m_nHeight + row.m_nGap;
}

// Draws one row with its top at y and its left at x.
void DrawRow(fw::CDC* dc, const CDrawDataY& row, int x, int y) {
    switch (row.m_nKind) {
    case CDrawDataY::kindTextLine:
        dc->TextOut(x + kLineLeft, y, row.m_strTexts[0]);
        break;
    // Each text is drawn at the running sum of the earlier cells' widths.
    case CDrawDataY::kindTexts: {
        int tx = x + kLeft;
        for (int i = 0; i < row.m_nCellCount && i < CDrawDataY::kMaxCells; ++i) {
            dc->TextOut(tx, y, row.m_strTexts[i]);
            tx += row.m_nWidths[i];
        }
        break;
    }
    case CDrawDataY::kindHeader:
    case CDrawDataY::kindData: {
        int cx = x + kLeft;
        for (int i = 0; i < row.m_nCellCount && i < CDrawDataY::kMaxCells; ++i) {
            // A cell of zero or negative width is skipped without moving cx, so later cells close
            // up leftwards.
            if (row.m_nWidths[i] <= 0)
                continue;
            fw::CRect cell = CellRect(cx, y, row.m_nWidths[i], row.m_nHeight);
            cx += row.m_nWidths[i];
            DrawCellBox(dc, cell);
            auto format = static_cast<unsigned>(row.m_nFormats[i]);
            // Header rows pass kFormatCentredLine as the second format; data rows pass their own
            // format for both.
            DrawCellText(dc, row.m_strTexts[i], cell, format,
                         row.m_nKind == CDrawDataY::kindHeader ? kFormatCentredLine : format);
        }
        break;
    }
    default:
        break;
    }
}

} // namespace

CDrawDataY* CDrawDataYList::DoAddNewRow() {
    return AddNew();
}

void CDrawDataYList::DoDeleteAllRows() {
    DeleteAll();
}

void CDrawDataYList::DoCopy(const CDrawDataYList& other) {
    CopyFrom(other);
}

// Text rows have a single cell, one line tall, with width 0.
void CDrawDataYList::DoAddTextRow(int kind, const std::string& text) {
    CDrawDataY* row = DoAddNewRow();
    row->m_nKind = kind;
    row->m_nHeight = kLineHeight;
    row->m_nCellCount = 1;
    row->m_strTexts[0] = text;
}

void CDrawDataYList::DoMakeConditions(int coordType, int mode) {
    DoAddTextRow(CDrawDataY::kindTextLine, "[Search conditions]");
    // A co-ordination type other than 1 or 2 still adds the label line, with nothing after it.
    std::string type = coordType == 1 ? "Type1" : coordType == 2 ? "Type2" : "";
    DoAddTextRow(CDrawDataY::kindTexts, "Type of co-ordination : " + type);
    DoAddTextRow(CDrawDataY::kindTexts, mode >= 1 && mode <= 4 ? kModeLines[mode - 1] : "");
}

void CDrawDataYList::DoMakeTable(fw::CDatabase* database, const CReadCoordinationList& list) {
    DoAddTextRow(CDrawDataY::kindTextLine, "[Search results]");

    // Upper header, one line tall. DoFitColumns rewrites its widths as sums of the lower columns
    // beneath.
    CDrawDataY* upper = DoAddNewRow();
    upper->m_nKind = CDrawDataY::kindHeader;
    upper->m_nHeight = kLineHeight;
    for (const HeaderCell& cell : kUpperHeader) {
        int i = upper->m_nCellCount++;
        upper->m_strTexts[i] = cell.text;
        upper->m_nWidths[i] = cell.units * kWidthUnit;
        upper->m_nFormats[i] = static_cast<int32_t>(cell.format);
    }

    CDrawDataY* lower = DoAddNewRow();
    lower->m_nKind = CDrawDataY::kindHeader;
    // Lower header: two line heights for its two-line headings, and a gap of 3 before the first
    // data row.
    lower->m_nHeight = 2 * kLineHeight;
    lower->m_nGap = 3;
    for (const HeaderCell& cell : kLowerHeader) {
        int i = lower->m_nCellCount++;
        lower->m_strTexts[i] = cell.text;
        lower->m_nWidths[i] = cell.units * kWidthUnit;
        lower->m_nFormats[i] = static_cast<int32_t>(cell.format);
    }

    for (const auto& entry : list) {
        CDrawDataY* row = DoAddNewRow();
        row->m_nKind = CDrawDataY::kindData;
        row->m_nHeight = kLineHeight;
        // Every data row has all ten cells, in the lower header's order and widths, each centred
        // on one line.
        row->m_nCellCount = CDrawDataY::kMaxCells;
        for (int i = 0; i < CDrawDataY::kMaxCells; ++i) {
            row->m_nWidths[i] = kLowerHeader[i].units * kWidthUnit;
            row->m_nFormats[i] = kFormatCentredLine;
        }
        row->m_strTexts[0] = entry->DoGetTextMotorCapacity(0);
        row->m_strTexts[1] = entry->DoGetTextMotorCurrent(0);
        row->m_strTexts[2] = entry->DoGetTextLVCBTypeName(database);
        row->m_strTexts[3] = entry->DoGetTextLVCBRatedCurrent(0);
        row->m_strTexts[4] = entry->DoGetTextLVCBTripCurrent(0);
        row->m_strTexts[5] = entry->DoGetTextContactorTypeName(database);
        row->m_strTexts[6] = entry->DoGetTextThermalTypeName(database);
        row->m_strTexts[7] = entry->DoGetTextThermalRated();
        row->m_strTexts[8] = entry->DoGetTextWireSize(0);
        row->m_strTexts[9] = entry->DoGetTextWireCurrent(0);
    }
    // Fitting runs after all rows exist, since a column's width depends on every text in it.
    DoFitColumns();
}

void CDrawDataYList::DoFitColumns() {
    constexpr int kColumns = static_cast<int>(std::size(kLowerHeader));
    // The lower header's columns under each upper header cell.
    constexpr int kUnder[] = {2, 3, 1, 2, 1, 1};
    // MOTORS covers lower columns 0-1, MCCBS 2-4, CONTACTORS 5, THERMALRELAYS 6-7, CABLES 8 and
    // MAX.Ie 9.
    static_assert(std::size(kUnder) == std::size(kUpperHeader));
    int widths[kColumns] = {};
    const CDrawDataY* upper = nullptr;
    for (const auto& row : *this) {
        // The upper header is told apart by having other than ten cells, since the lower header
        // and data rows have ten. If several rows match, the last one found is used.
        if (row->m_nKind == CDrawDataY::kindHeader && row->m_nCellCount != kColumns) {
            upper = row.get();
            continue;
        }
        if (row->m_nKind != CDrawDataY::kindHeader && row->m_nKind != CDrawDataY::kindData)
            continue;
        // widths[i] ends as the widest of column i's preset widths and the widths its texts need,
        // over the lower header and all data rows.
        for (int i = 0; i < kColumns && i < row->m_nCellCount; ++i)
            widths[i] =
                WidenTo(std::max(widths[i], row->m_nWidths[i]), GetNeededWidth(row->m_strTexts[i]));
    }
    if (upper) {
        int first = 0;
        for (size_t u = 0; u < std::size(kUnder) && static_cast<int>(u) < upper->m_nCellCount;
             ++u) {
            int spanned = 0;
            for (int i = first; i < first + kUnder[u]; ++i)
                spanned += widths[i];
            const int needed = std::max(upper->m_nWidths[u], GetNeededWidth(upper->m_strTexts[u]));
            // Extra room for an upper heading goes wholly to the last column beneath it. For
            // example, if MCCBS needs more than columns 2-4 sum to, column 4 takes the difference
            // and widens in every row.
            if (needed > spanned)
                widths[first + kUnder[u] - 1] += WidenTo(0, needed - spanned);
            first += kUnder[u];
        }
    }
    for (const auto& row : *this) {
        if (row->m_nKind != CDrawDataY::kindHeader && row->m_nKind != CDrawDataY::kindData)
            continue;
        // The upper header gets the sum of its columns, so its rules line up with the lower
        // header's after any widening.
        if (row.get() == upper) {
            int first = 0;
            for (size_t u = 0; u < std::size(kUnder) && static_cast<int>(u) < row->m_nCellCount;
                 ++u) {
                row->m_nWidths[u] = 0;
                for (int i = first; i < first + kUnder[u]; ++i)
                    row->m_nWidths[u] += widths[i];
                first += kUnder[u];
            }
            continue;
        }
        for (int i = 0; i < kColumns && i < row->m_nCellCount; ++i)
            row->m_nWidths[i] = widths[i];
    }
}

// Only the two title lines. With no header row, GetExtent falls back to kTableWidth.
void CDrawDataYList::DoMakeTableEmpty() {
    DoAddTextRow(CDrawDataY::kindTextLine, "[Search conditions]");
    DoAddTextRow(CDrawDataY::kindTextLine, "[Search results]");
}

fw::CSize CDrawDataYList::GetExtent() const {
    // Starts at 27 and adds the height of each row of a drawable kind.
    int height = 27;
    for (const auto& row : *this) {
        if (row->m_nKind >= CDrawDataY::kindTextLine && row->m_nKind <= CDrawDataY::kindData)
            height += row->m_nHeight;
    }
    int width = 0;
    // Width is the widest header row's cell sum; after DoFitColumns both header rows give the same
    // sum.
    for (const auto& row : *this) {
        if (row->m_nKind != CDrawDataY::kindHeader)
            continue;
        int sum = 0;
        for (int i = 0; i < row->m_nCellCount && i < CDrawDataY::kMaxCells; ++i)
            sum += row->m_nWidths[i];
        width = std::max(width, sum);
    }
    return fw::CSize(width > 0 ? width : kTableWidth, height);
}

void CDrawDataYList::DoDraw(fw::CDC* dc) const {
    CTableStyle style(dc);
    int y = kTop;
    // Rows go downward from kTop, each at its own x offset, with y falling by each row's span.
    for (const auto& row : *this) {
        DrawRow(dc, *row, row->m_nOffsetX, y);
        y -= Span(*row);
    }
}

std::vector<CDrawDataYList::CPage> CDrawDataYList::DoPaginate(int printableHeight) const {
    std::vector<const CDrawDataY*> rows;
    std::vector<int> index;
    int upperHeader = -1;
    int i = 0;
    // Only drawable kinds take part, and index keeps each one's place in the whole list for GetAt.
    // The first header met is the upper header, since DoMakeTable adds it before the lower one.
    for (const auto& row : *this) {
        if (row->m_nKind >= CDrawDataY::kindTextLine && row->m_nKind <= CDrawDataY::kindData) {
            rows.push_back(row.get());
            index.push_back(i);
            if (upperHeader < 0 && row->m_nKind == CDrawDataY::kindHeader)
                upperHeader = i;
        }
        ++i;
    }
    const CDrawDataY* header = upperHeader >= 0 ? GetAt(upperHeader) : nullptr;

    // Starts with one empty page, so a table with no drawable rows still yields one page.
    std::vector<CPage> pages(1);
    int depth = 0;
    for (size_t r = 0; r < rows.size(); ++r) {
        const CDrawDataY& row = *rows[r];
        const CDrawDataY* next = r + 1 < rows.size() ? rows[r + 1] : nullptr;
        const CDrawDataY* afterNext = r + 2 < rows.size() ? rows[r + 2] : nullptr;
        for (;;) {
            const bool atTop = pages.back().empty();
            // A data row that opens a page gets the upper header above it, and the header's span
            // counts toward the room needed.
            const bool repeatHeader = atTop && header && row.m_nKind == CDrawDataY::kindData;
            // What must fit below the depth for the row to start here.
            int need = (repeatHeader ? Span(*header) : 0) + row.m_nHeight;
            // A title line must fit together with what follows. Before a text row it needs its
            // span plus that row's height; before a header it needs its span, the header's span
            // and the next row's height, so "[Search results]" never ends a page alone.
            if (row.m_nKind == CDrawDataY::kindTextLine && next) {
                if (next->m_nKind == CDrawDataY::kindTexts)
                    need = Span(row) + next->m_nHeight;
                else if (next->m_nKind == CDrawDataY::kindHeader)
                    need = Span(row) + Span(*next) + (afterNext ? afterNext->m_nHeight : 0);
            }
            // Only a page that already holds rows can be left. An empty page takes the row anyway,
            // so a row taller than printableHeight stands alone and the loop ends on its second
            // pass. For example, with height 1000 and depth 990, a data row of 40 needs 1030 and
            // moves to a new page.
            if (!atTop && depth + need > printableHeight) {
                pages.emplace_back();
                depth = 0;
                continue;
            }
            if (repeatHeader) {
                pages.back().push_back(CPlacedRow{upperHeader, depth, true});
                depth += Span(*header);
            }
            // The row's depth is where it starts; depth then grows by its span, gap included.
            pages.back().push_back(CPlacedRow{index[r], depth, false});
            depth += Span(row);
            break;
        }
    }
    return pages;
}

int CDrawDataYList::DoPrint(fw::CDC* dc, const CPrintInfo& info, const CInfoPrint& print) const {
    CTableStyle style(dc);
    using namespace print_units;
    // Page size in lometric units less both margins times 10, then back through device to logical
    // units, matching the drawing's lengths.
    int widthLM = DeviceToLometricX(dc, info.m_sizePage.cx) -
                  10 * (print.m_nMarginLeft + print.m_nMarginRight);
    int heightLM = DeviceToLometricY(dc, info.m_sizePage.cy) -
                   10 * (print.m_nMarginTop + print.m_nMarginBottom) - kPageNumberSpace;
    int width = DeviceToLogicalX(dc, LometricToDeviceX(dc, widthLM));
    int height = DeviceToLogicalY(dc, LometricToDeviceY(dc, heightLM));
    int left = DeviceToLogicalX(dc, LometricToDeviceX(dc, 10 * print.m_nMarginLeft));
    int top = DeviceToLogicalY(dc, LometricToDeviceY(dc, 10 * print.m_nMarginTop));
    // The device offset of the printable area from the paper's top, used to place the page number.
    int physicalTop = DeviceToLogicalY(dc, info.m_ptOffset.y);

    // Every call paginates the whole table again and draws only the current page's rows.
    std::vector<CPage> pages = DoPaginate(height);
    // Pages count from 1, and 0 is treated as 1. A page past the last draws no rows but still
    // prints its number.
    size_t page = std::max(info.m_nCurPage, 1u);
    if (page <= pages.size()) {
        for (const CPlacedRow& placed : pages[page - 1]) {
            const CDrawDataY* row = GetAt(placed.row);
            // Depth counts downward from the top margin, so y is its negative.
            DrawRow(dc, *row, row->m_nOffsetX + left, -(top + placed.depth));
        }
    }

    std::string number = fw::Format("%d", static_cast<int>(page));
    unsigned oldAlign = dc->SetTextAlign(fw::TA_TOP | fw::TA_LEFT);
    // The number's x is half the left margin plus half the printable width; its y is one line
    // height above the bottom of the printable height.
    dc->TextOut(left / 2 + width / 2, -(height + top + physicalTop) + kLineHeight, number);
    dc->SetTextAlign(oldAlign);
    // Returns 1 while pages remain after this one, 0 on the last page.
    return page < pages.size() ? 1 : 0;
}
