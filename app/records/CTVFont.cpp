/*
 * Turns a font kind into a LOGFONT from a fixed table and keeps that font selected in a device
 * context for the object's lifetime; the destructor restores the earlier font. Every text helper
 * cuts its text with SplitLines, so "\r\n" is the only line break any of them knows. The drawing
 * and measuring methods dereference m_pDC, so they need a non-null context from the constructor.
 * The static DXF helpers write TEXT entities to a stream in tenths of the drawing's unit, turned
 * into decimal text by GetDXFUnits.
 */
#include "CTVFont.h"

#include <algorithm>

#include "breakerdata/model/CdPointList.h"
#include "framework/StringTable.h"

#include <ostream>

namespace {

struct FontKind {
    int kinds[2];   // one kind, or two sharing a row (second 0 when none)
    unsigned face;  // string-table entry of the face name
    int screen;     // height on the screen
    int printSmall; // printing with size code 1 or 2
    int printOther; // printing with another size code
    int angle;      // escapement in tenths of a degree
};

// MakeLogFont searches this table in order, and the first row naming the kind in either slot wins.
// Example: kind 215 shares the row of 211, so both get height 300 on the screen and 150 when
// printing with any size code.
const FontKind kFonts[] = {
    {{1, 0}, 27021, 15, 15, 15, 0},           {{6, 0}, 27020, 20, 20, 20, 0},
    {{7, 0}, 27023, 12, 12, 12, 0},           {{12, 0}, 27022, 20, 20, 20, 0},
    {{13, 0}, 27024, 20, 20, 20, 0},          {{100, 0}, 27008, 20, 20, 20, 0},
    {{200, 0}, 27009, 200, 25, 100, 0},       {{201, 0}, 27010, 200, 25, 100, 0},
    {{202, 0}, 27011, 200, 25, 100, 0},       {{203, 0}, 27012, 300, 35, 150, 0},
    {{204, 0}, 27013, 300, 35, 150, 0},       {{205, 0}, 27026, 200, 25, 100, 0},
    {{206, 0}, 27027, 300, 35, 150, 0},       {{207, 0}, 27028, 300, 35, 150, 0},
    {{208, 0}, 27014, 180, 20, 90, 0},        {{209, 0}, 27015, 200, 25, 100, 0},
    {{210, 0}, 27016, 200, 25, 100, -900},    {{211, 215}, 27029, 300, 150, 150, 0},
    {{212, 216}, 27032, 200, 130, 130, 0},    {{213, 217}, 27030, 200, 150, 150, 0},
    {{214, 218}, 27031, 200, 150, 150, -900}, {{219, 0}, 27033, 30, 30, 30, 0},
    {{220, 0}, 27034, 30, 30, 30, 0},         {{221, 0}, 27035, 300, 200, 200, 0},
    {{300, 0}, 27017, 50, 50, 50, 0},         {{301, 0}, 27018, 30, 30, 30, 0},
    {{302, 0}, 27019, 35, 35, 35, 0},
};

constexpr uint8_t kAnsiCharset = 0;
constexpr uint8_t kOutTrueTypePrecision = 4;
constexpr uint8_t kClipDefault = 0;
constexpr uint8_t kProofQuality = 2;
constexpr uint8_t kVariablePitch = 2;
constexpr int32_t kNormalWeight = 400;

} // namespace

bool CTVFont::MakeLogFont(int kind, int sizeCode, bool printing, fw::LOGFONT* lf) {
    for (const FontKind& f : kFonts) {
        if (f.kinds[0] != kind && f.kinds[1] != kind)
            continue;
        int height = f.screen;
        // Example: kind 203 gets 300 on the screen. Printing with size code 2 it gets 35, and with
        // size code 3 it gets 150. Kind 208 ignores printOther: size code 3 gives 150, and any
        // other code besides 1 and 2 gives 90.
        if (printing) {
            if (sizeCode == 1 || sizeCode == 2)
                height = f.printSmall;
            else if (kind == 208)
                height = sizeCode == 3 ? 150 : 90;
            else
                height = f.printOther;
        }
        *lf = fw::LOGFONT();
        lf->lfHeight = height;
        lf->lfWidth = 0;
        lf->lfEscapement = f.angle;
        lf->lfOrientation = 0;
        lf->lfWeight = kNormalWeight;
        lf->lfCharSet = kAnsiCharset;
        lf->lfOutPrecision = kOutTrueTypePrecision;
        lf->lfClipPrecision = kClipDefault;
        lf->lfQuality = kProofQuality;
        lf->lfPitchAndFamily = kVariablePitch;
        // Entries the table lacks give an empty face name.
        std::string face;
        fw::TryLoadString(f.face, face);
        lf->SetFaceName(face);
        return true;
    }
    return false;
}

CTVFont::CTVFont(fw::CDC* pDC, int kind, int sizeCode) : m_pDC(pDC) {
    // With no context or an unknown kind, nothing is selected and m_bCreated stays false, so the
    // destructor restores nothing. MakeLogFont fills this object's own lf, which is what the next
    // line selects.
    if (!m_pDC || !MakeLogFont(kind, sizeCode, m_pDC->IsPrinting(), &lf))
        return;
    m_fontOld = m_pDC->SelectObject(static_cast<const fw::CFont&>(*this));
    m_bCreated = true;
}

CTVFont::~CTVFont() {
    if (m_bCreated)
        m_pDC->SelectObject(m_fontOld);
}

// Empty pieces are kept: "" gives one empty line, and "A\r\n" gives "A" and "". A lone "\n" stays
// inside its line.
std::vector<std::string> CTVFont::SplitLines(const std::string& text) {
    std::vector<std::string> lines;
    size_t start = 0;
    for (;;) {
        size_t at = text.find("\r\n", start);
        if (at == std::string::npos) {
            lines.push_back(text.substr(start));
            return lines;
        }
        lines.push_back(text.substr(start, at - start));
        start = at + 2;
    }
}

// Characters are counted, not measured: 30 tenths per character of the widest line, 50 per line.
// Example: "AB\r\nCDE" gives 3 × 30 = 90 wide and 2 × 50 = 100 high.
fw::CSize CTVFont::GetDXFTextExtent(const std::string& text) {
    const std::vector<std::string> lines = SplitLines(text);
    size_t widest = 0;
    for (const std::string& line : lines)
        widest = std::max(widest, line.size());
    return fw::CSize(static_cast<int32_t>(widest) * 30, static_cast<int32_t>(lines.size()) * 50);
}

void CTVFont::DoDXFOutTextLines(std::ostream& file, int32_t layer, int32_t x, int32_t y,
                                const std::string& text, const CDxfClip* clip) {
    for (const std::string& line : SplitLines(text)) {
        if (line.empty())
            continue;
        // The drawing is in mm, the clip in the layout's 0.1 mm.
        if (clip && !clip->Contains(x * 10.0, y * 10.0)) {
            y -= 5;
            continue;
        }
        // The 64-bit product keeps the tenths from overflowing for any int32_t co-ordinate. The
        // layer number goes out as its decimal text.
        DoDXFOutText(file, std::to_string(layer), int64_t{x} * 10, int64_t{y} * 10, line);
        y -= 5;
    }
}

// The magnitude is taken in unsigned arithmetic, which holds even the most negative int64_t
// without overflow. Example: -125 gives size 125 and the text "-" + "12" + ".5" = "-12.5".
std::string CTVFont::GetDXFUnits(int64_t tenths) {
    // The sign comes from the whole value: -5 has no whole unit to carry it.
    const uint64_t size =
        tenths < 0 ? 0 - static_cast<uint64_t>(tenths) : static_cast<uint64_t>(tenths);
    std::string text = (tenths < 0 ? "-" : "") + std::to_string(size / 10);
    if (size % 10 != 0)
        text += "." + std::to_string(size % 10);
    return text;
}

void CTVFont::DoDXFOutText(std::ostream& file, const std::string& layer, int64_t x, int64_t y,
                           const std::string& text, DXFAlign align, bool upright) {
    const std::string xText = GetDXFUnits(x);
    const std::string yText = GetDXFUnits(y);
    // DXF group codes: 8 is the layer, 10 and 20 the first point, 40 the height (3), 1 the text,
    // and 50 below the rotation in degrees.
    file << "0\nTEXT\n8\n"
         << layer << "\n10\n"
         << xText << "\n20\n"
         << yText << "\n40\n3\n1\n"
         << text << "\n";
    if (upright)
        file << "50\n90\n";
    // An aligned text stands by its second point; the first is kept beside
    // it for readers that take only the first.
    if (align != DXFAlign::Left)
        file << "72\n"
             << (align == DXFAlign::Centre ? 1 : 2) << "\n11\n"
             << xText << "\n21\n"
             << yText << "\n";
}

// Each line is measured with the selected font. The height uses the tallest line for every row, so
// three lines make three times the tallest. An empty text still counts as one line.
fw::CSize CTVFont::DoGetTextExtent(const std::string& text) const {
    std::vector<std::string> lines = SplitLines(text);
    int width = 0;
    int lineHeight = 0;
    for (const std::string& line : lines) {
        fw::CSize size = m_pDC->GetTextExtent(line);
        width = std::max<int>(width, size.cx);
        lineHeight = std::max<int>(lineHeight, size.cy);
    }
    return fw::CSize(width, lineHeight * static_cast<int>(lines.size()));
}

void CTVFont::DoDrawTextLines(const std::string& text, int left, int top, int, int,
                              fw::COLORREF color) {
    fw::COLORREF oldColor = m_pDC->SetTextColor(color);
    // Each line goes below the one before on the page, whichever way the
    // mapping's y grows: upward on a graph, where lines stepping to larger y
    // would pile up above the first, out of the label's rectangle.
    fw::CPoint probe[2] = {fw::CPoint(0, 0), fw::CPoint(0, 1000)};
    m_pDC->LPtoDP(probe, 2);
    // Example: where y grows upward, logical y 1000 lands higher on the device, so its device y is
    // smaller and down becomes -1. The large probe distance keeps the difference from rounding to
    // zero at small scales.
    const int down = probe[1].y < probe[0].y ? -1 : 1;
    int y = top;
    for (const std::string& line : SplitLines(text)) {
        m_pDC->TextOut(left, y, line);
        y += down * m_pDC->GetTextExtent(line).cy;
    }
    m_pDC->SetTextColor(oldColor);
}

void CTVFont::DoDrawTextRect(const std::string& text, int left, int top, int right, int bottom,
                             fw::COLORREF color) {
    fw::COLORREF oldColor = m_pDC->SetTextColor(color);
    int oldMode = m_pDC->SetBkMode(fw::TRANSPARENT);
    fw::CSize size = m_pDC->GetTextExtent(text);
    // Centring uses integer arithmetic: left 0, right 100 and a width of 40 give x = 30. A text
    // wider than the rectangle starts left of it. The text is measured as one line, with no
    // splitting.
    int x = left + (right - left - size.cx) / 2;
    int y = top + (bottom - size.cy - top) / 2;
    m_pDC->TextOut(x, y, text);
    m_pDC->SetBkMode(oldMode);
    m_pDC->SetTextColor(oldColor);
}

void CTVFont::DoDrawTextSuper(const std::string& text, int left, int, int, int bottom,
                              fw::COLORREF color) {
    fw::COLORREF oldColor = m_pDC->SetTextColor(color);
    fw::CFont normal = m_pDC->GetCurrentFont();
    int y = bottom;
    for (const std::string& line : SplitLines(text)) {
        int x = left - 5;
        int lineHeight = m_pDC->GetTextExtent(line).cy;
        // Only the first "I2t" of a line gets the raised "2"; any later one is drawn as plain
        // text.
        size_t at = line.find("I2t");
        if (at == std::string::npos) {
            m_pDC->TextOut(x, y, line);
        } else {
            std::string head = line.substr(0, at + 1); // up to and including the "I"
            std::string tail = line.substr(at + 2);    // from the "t" on
            m_pDC->TextOut(x, y, head);
            // The "2" starts a quarter of its normal width after the "I". It sits lineHeight / 10
            // higher on an upward y axis, which means a larger y.
            int x2 = x + m_pDC->GetTextExtent(head).cx + m_pDC->GetTextExtent("2").cx / 4;
            int y2 = y + lineHeight / 10;
            fw::CFont small = normal;
            small.lf.lfHeight = static_cast<int32_t>(normal.lf.lfHeight * 2 / 3.0);
            m_pDC->SelectObject(small);
            m_pDC->TextOut(x2, y2, "2");
            // This is measured while the small font is still selected, so the tail starts right
            // after the small "2".
            int x3 = x2 + m_pDC->GetTextExtent("2").cx;
            m_pDC->SelectObject(normal);
            m_pDC->TextOut(x3, y, tail);
        }
        // Lines step to smaller y by their own height. The top and right arguments are not used.
        y -= lineHeight;
    }
    m_pDC->SelectObject(normal);
    m_pDC->SetTextColor(oldColor);
}
