/*
 * Lays out, measures and draws formatted text in a rectangle. LayoutTextLines breaks the text into
 * lines: one joined line, the paragraphs as typed, or the paragraphs wrapped by measured width.
 * PlaceTextLines gives each line its top-left corner, using a Frame that turns the rectangle to
 * match the directions of the device's axes. GetDrawTextBlackBox and DrawText both start from
 * PlaceTextLines, so what is measured is what is drawn. DrawText clips through the painter when it
 * has one, draws each line aligned top-left, then restores the alignment and the clip.
 */
#include "DrawText.h"

#include "DeviceContext.h"

#include <QPainter>

#include <algorithm>
#include <cstdlib>

namespace fw {

namespace {

// The paragraphs of a text: its pieces between line breaks.
std::vector<std::string> SplitParagraphs(const std::string& text) {
    // The last piece is always pushed, so an empty text gives one empty paragraph and "a\nb\n"
    // gives "a", "b" and "". A '\r' that is not followed by '\n' stays in the text.
    std::vector<std::string> paragraphs;
    std::string piece;
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        // Skipping the '\r' here makes "\r\n" count as a single break.
        if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
            continue; // the "\n" ends the line
        if (c == '\n') {
            paragraphs.push_back(piece);
            piece.clear();
        } else {
            piece += c;
        }
    }
    paragraphs.push_back(piece);
    return paragraphs;
}

} // namespace

std::vector<std::string> LayoutTextLines(const CDC* dc, const std::string& text, int width,
                                         unsigned format) {
    // Line breaks are removed, not turned into blanks: "a\r\nb" becomes the one line "ab".
    if (format & DT_SINGLELINE) {
        std::string line;
        for (char c : text) {
            if (c != '\r' && c != '\n')
                line += c;
        }
        return {line};
    }
    std::vector<std::string> paragraphs = SplitParagraphs(text);
    // Without word breaking, no width is checked, and a paragraph wider than the rectangle stays
    // on one line.
    if (!(format & DT_WORDBREAK))
        return paragraphs;
    std::vector<std::string> lines;
    for (const std::string& paragraph : paragraphs) {
        // Words with the blanks before them: blanks inside a line stay as
        // typed, those at a break are dropped.
        std::string line;
        size_t pos = 0;
        bool lineStarted = false;
        // The !lineStarted test makes an empty paragraph run once, so it still yields one empty
        // line.
        while (pos < paragraph.size() || !lineStarted) {
            size_t wordStart = paragraph.find_first_not_of(' ', pos);
            if (wordStart == std::string::npos)
                wordStart = paragraph.size();
            size_t wordEnd = paragraph.find(' ', wordStart);
            if (wordEnd == std::string::npos)
                wordEnd = paragraph.size();
            // The blanks before the word are kept only if the word fits on the current line.
            std::string blanks = paragraph.substr(pos, wordStart - pos);
            std::string word = paragraph.substr(wordStart, wordEnd - wordStart);
            std::string candidate = line + blanks + word;
            // The first word of a paragraph is always taken, even when it is wider than the width,
            // so a long word overflows the line. For example, if each character measures 10 and
            // the width is 50, "aa bb" fits as 50, but "aa bbb" breaks into "aa" and "bbb".
            if (!lineStarted || dc->GetTextExtent(candidate).cx <= width) {
                line = candidate;
                lineStarted = true;
            } else {
                lines.push_back(line);
                // The new line starts with the word alone, which drops the blanks at the break.
                line = word;
            }
            pos = wordEnd;
            // The whole paragraph has been consumed, so the loop stops.
            if (pos >= paragraph.size())
                break;
        }
        lines.push_back(line);
    }
    return lines;
}

namespace {

// The rectangle's edges as the device sees them: "top" and "left" are the
// edges nearer the device's top and left, with the ways down and across.
struct Frame {
    int top, bottom, left, right, down, across;
    int Width() const { return std::abs(right - left); }
    int Height() const { return std::abs(bottom - top); }
};

// A negative scale means the axis runs the other way. For example, with a negative y scale, a rect
// with top 0 and bottom -100 gives top 0, bottom -100 and down -1, so lines step towards -100.
Frame FrameOf(const CDC* dc, const CRect& rect) {
    const bool yUp = dc->ScaleY() < 0;
    const bool xLeft = dc->ScaleX() < 0;
    Frame f{};
    f.top = yUp ? std::max(rect.top, rect.bottom) : std::min(rect.top, rect.bottom);
    f.bottom = yUp ? std::min(rect.top, rect.bottom) : std::max(rect.top, rect.bottom);
    f.left = xLeft ? std::max(rect.left, rect.right) : std::min(rect.left, rect.right);
    f.right = xLeft ? std::min(rect.left, rect.right) : std::max(rect.left, rect.right);
    f.down = yUp ? -1 : 1;
    f.across = xLeft ? -1 : 1;
    return f;
}

} // namespace

std::vector<CTextLine> PlaceTextLines(const CDC* dc, const std::string& text, const CRect& rect,
                                      unsigned format) {
    std::vector<CTextLine> placed;
    if (!dc)
        return placed;
    const Frame f = FrameOf(dc, rect);
    const int width = f.Width();
    const int height = f.Height();
    // The cy of an empty string's extent serves as the height of every line and as the step
    // between lines.
    const int lineHeight = dc->GetTextExtent(std::string()).cy;
    int y = f.top;
    if (format & DT_SINGLELINE) {
        if (format & DT_VCENTER)
            y = f.top + f.down * ((height - lineHeight) / 2);
        else if (format & DT_BOTTOM)
            y = f.bottom - f.down * lineHeight;
    }
    for (std::string& line : LayoutTextLines(dc, text, width, format)) {
        const int lineWidth = dc->GetTextExtent(line).cx;
        int x = f.left;
        // A line wider than the rectangle gets a negative offset and sticks out past both edges.
        if (format & DT_CENTER)
            x = f.left + f.across * ((width - lineWidth) / 2);
        else if (format & DT_RIGHT)
            x = f.right - f.across * lineWidth;
        placed.push_back({std::move(line), CPoint(x, y)});
        // Each line moves one line height in the device's downward direction.
        y += f.down * lineHeight;
    }
    return placed;
}

CRect GetDrawTextBlackBox(const CDC* dc, const std::string& text, const CRect& rect,
                          unsigned format) {
    if (!dc)
        return CRect();
    const Frame f = FrameOf(dc, rect);
    CRect ink;
    bool any = false;
    for (const CTextLine& line : PlaceTextLines(dc, text, rect, format)) {
        // The black box is relative to the line's corner; its edges are mapped through the frame's
        // signs and then normalised.
        const CRect box = dc->GetTextBlackBox(line.text);
        if (box.IsRectEmpty())
            continue;
        CRect placed(line.at.x + f.across * box.left, line.at.y + f.down * box.top,
                     line.at.x + f.across * box.right, line.at.y + f.down * box.bottom);
        placed.NormalizeRect();
        // The first box that inks anything starts the union. If no box inks anything, the default
        // CRect is returned.
        if (!any) {
            ink = placed;
            any = true;
            continue;
        }
        ink.left = std::min(ink.left, placed.left);
        ink.top = std::min(ink.top, placed.top);
        ink.right = std::max(ink.right, placed.right);
        ink.bottom = std::max(ink.bottom, placed.bottom);
    }
    return ink;
}

int DrawText(CDC* dc, const std::string& text, const CRect& rect, unsigned format) {
    if (!dc)
        return 0;
    const Frame f = FrameOf(dc, rect);
    const std::vector<CTextLine> lines = PlaceTextLines(dc, text, rect, format);
    // The returned height counts every placed line, including empty ones that are not drawn.
    const int lineHeight = dc->GetTextExtent(std::string()).cy;

    QPainter* painter = dc->GetPainter();
    // With no painter, nothing is clipped.
    const bool clip = painter && !(format & DT_NOCLIP);
    if (clip) {
        // The clip is converted to normalised device units because QRect needs a positive size
        // there. IntersectClip keeps any clip the caller already set from being widened.
        CRect device(f.left, f.top, f.right, f.bottom);
        dc->LPtoDP(&device);
        device.NormalizeRect();
        painter->save();
        painter->setClipRect(QRect(device.left, device.top, device.Width(), device.Height()),
                             painter->hasClipping() ? Qt::IntersectClip : Qt::ReplaceClip);
    }
    // Each placed point is a line's top-left corner, so the alignment must be top-left while
    // drawing. The old alignment is restored afterwards.
    unsigned oldAlign = dc->SetTextAlign(TA_TOP | TA_LEFT);
    for (const CTextLine& line : lines) {
        if (!line.text.empty())
            dc->TextOut(line.at.x, line.at.y, line.text);
    }
    dc->SetTextAlign(oldAlign);
    if (clip)
        painter->restore();
    return static_cast<int>(lines.size()) * lineHeight;
}

} // namespace fw
