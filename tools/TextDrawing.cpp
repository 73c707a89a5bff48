#include "tools/Filvaron.h"

#include "framework/DeviceContext.h"

#include <algorithm>
#include <cstdint>

namespace {

// Splits off the first line of a text: the characters before the first CR or
// LF. The line and the two characters after it (its CR LF) leave the text;
// the result tells whether a separator followed the line.
bool TakeLine(std::string& text, std::string& line) {
    size_t end = text.find_first_of("\r\n");
    if (end == std::string::npos) {
        line = text;
        text.clear();
        return false;
    }
    line = text.substr(0, end);
    text.erase(0, std::min(text.size(), end + 2));
    return true;
}

// A text is measured and drawn at most this far from its corner: no view
// reaches so far, and its corner (within a diagram) plus this stays within
// 32 bits however many lines or however tall a font it has.
constexpr int64_t kFarthestText = int64_t{1} << 30;

int32_t Bounded(int64_t extent) {
    return static_cast<int32_t>(std::clamp<int64_t>(extent, 0, kFarthestText));
}

// An empty line is as high as a space.
fw::CSize LineExtent(const fw::CDC& dc, const std::string& line) {
    return dc.GetTextExtent(line.empty() ? std::string(" ") : line);
}

} // namespace

void DLLDrawTextSkeleton(fw::CDC* dc, const std::string& text, const fw::CRect& rect,
                         const fw::LOGFONT* font, uint32_t colour) {
    fw::COLORREF oldColour = dc->SetTextColor(colour);
    fw::CFont oldFont = dc->SelectObject(fw::CFont(*font));
    std::string rest = text;
    std::string line;
    int64_t y = 0;
    while (!rest.empty() && y <= kFarthestText) {
        TakeLine(rest, line);
        if (!line.empty())
            dc->TextOut(rect.left, static_cast<int32_t>(rect.top + y), line);
        y += LineExtent(*dc, line).cy;
    }
    dc->SelectObject(oldFont);
    dc->SetTextColor(oldColour);
}

fw::CSize DLLGetSizeText(fw::CDC* dc, const std::string& text, const fw::LOGFONT* font) {
    fw::CFont oldFont = dc->SelectObject(fw::CFont(*font));
    int64_t cx = 0;
    int64_t cy = 0;
    std::string rest = text;
    std::string line;
    bool first = true;
    while (!rest.empty() && cy <= kFarthestText) {
        bool separated = TakeLine(rest, line);
        fw::CSize ext = LineExtent(*dc, line);
        cx = std::max<int64_t>(cx, ext.cx);
        if (first)
            cy = ext.cy;
        first = false;
        // A line followed by its CR LF adds a line's height, even when
        // nothing comes after the CR LF.
        if (separated)
            cy += ext.cy;
    }
    dc->SelectObject(oldFont);
    return fw::CSize(Bounded(cx), Bounded(cy));
}
