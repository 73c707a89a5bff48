/*
 * Draws and measures the cells of the result tables. CTableStyle puts the tables' font, pen,
 * hollow brush and transparent background on a device context for as long as it lives, and
 * restores the previous ones when destroyed. The measuring functions build a device context
 * without a device and measure under that style. CellRect builds a box with y pointing upward, and
 * DrawCellText centres a block of several lines within it.
 */
#include "catalogue/model/TableDrawing.h"

#include "catalogue/model/ZedezuziIds.h"

#include "framework/DrawText.h"
#include "framework/StringTable.h"

#include <algorithm>

namespace table_drawing {

namespace {

constexpr int kFontHeight = 35;
constexpr int kPenWidth = 2;

// Each search starts just past the last pair found, so "a\r\nb\r\n" gives 2; a lone "\n" is not
// counted.
int CountLineBreaks(const std::string& text) {
    int count = 0;
    for (size_t at = text.find("\r\n"); at != std::string::npos; at = text.find("\r\n", at + 2))
        ++count;
    return count;
}

} // namespace

fw::LOGFONT CTableStyle::MakeFont() {
    fw::LOGFONT lf;
    lf.lfHeight = kFontHeight;
    lf.lfWeight = 400;
    lf.lfCharSet = 0;        // ANSI
    lf.lfOutPrecision = 4;   // TrueType
    lf.lfQuality = 2;        // proof
    lf.lfPitchAndFamily = 2; // variable pitch
    std::string face;
    if (!fw::TryLoadString(zzid::IDS_TABLE_FACE, face))
        face = "Arial";
    lf.SetFaceName(face);
    return lf;
}

CTableStyle::CTableStyle(fw::CDC* dc) : m_pDC(dc) {
    m_fontOld = dc->SelectObject(fw::CFont(MakeFont()));
    m_penOld = dc->SelectObject(fw::CPen(fw::PS_SOLID, kPenWidth, fw::RGB(0, 0, 0)));
    m_brushOld = dc->SelectObject(fw::CBrush::Null());
    m_bkModeOld = dc->SetBkMode(fw::TRANSPARENT);
}

// Puts back what the constructor replaced, so the context leaves in the state it came in; copying
// is deleted so this happens only once.
CTableStyle::~CTableStyle() {
    m_pDC->SelectObject(m_fontOld);
    m_pDC->SelectObject(m_penOld);
    m_pDC->SelectObject(m_brushOld);
    m_pDC->SetBkMode(m_bkModeOld);
}

// Lines are split on "\r\n" and empty ones are skipped, so a text with no characters between its
// breaks needs 0, not just the margins. A widest line of 300 needs 320.
int GetNeededWidth(const std::string& text) {
    fw::CDC measure(nullptr);
    CTableStyle style(&measure);
    int widest = 0;
    size_t start = 0;
    for (;;) {
        const size_t at = text.find("\r\n", start);
        const std::string line = text.substr(start, at == std::string::npos ? at : at - start);
        if (!line.empty())
            widest = std::max(widest, measure.GetTextExtent(line).cx);
        if (at == std::string::npos)
            break;
        start = at + 2;
    }
    return widest > 0 ? widest + 2 * kCellMargin : 0;
}

int TextLineHeight() {
    fw::CDC measure(nullptr);
    CTableStyle style(&measure);
    return measure.GetTextExtent(std::string()).cy;
}

// With width 100 and needed 120: (120 + 25) / 26 = 5, times 26 gives 130.
int WidenTo(int width, int needed) {
    if (needed <= width)
        return width;
    return (needed + kWidthUnit - 1) / kWidthUnit * kWidthUnit;
}

fw::CRect CellRect(int left, int top, int width, int height) {
    return fw::CRect(left, top, left + width, top - height);
}

void DrawCellBox(fw::CDC* dc, const fw::CRect& cell) {
    dc->Rectangle(cell);
}

void DrawCellText(fw::CDC* dc, const std::string& text, const fw::CRect& cell, unsigned cellFormat,
                  unsigned plainFormat) {
    if (text.empty())
        return;
    int breaks = CountLineBreaks(text);
    if (breaks == 0) {
        fw::DrawText(dc, text, cell, plainFormat);
        return;
    }
    int lines = breaks + 1;
    int lineHeight = dc->GetTextExtent(text).cy;
    int height = cell.top - cell.bottom;
    int margin = (height - lines * lineHeight) / 2;
    fw::CRect inner(cell.left, cell.top - margin, cell.right, cell.bottom + margin);
    fw::DrawText(dc, text, inner, cellFormat);
}

} // namespace table_drawing
