#pragma once

#include "framework/DeviceContext.h"

#include <cstdint>
#include <iosfwd>
#include <string>
#include <vector>

struct CDxfClip;

// One of the program's fonts, selected into a device context for as long as
// the object lives (the context's previous font comes back at the end). The
// kind numbers the font: its face comes from the string table, its height
// (in logical units) from whether the context prints and from the size code.
// Texts may hold several lines separated by "\r\n".
class CTVFont : public fw::CFont {
public:
    CTVFont(fw::CDC* pDC, int kind, int sizeCode);
    ~CTVFont();
    CTVFont(const CTVFont&) = delete;
    CTVFont& operator=(const CTVFont&) = delete;

    // False for a kind the program does not know: nothing was selected.
    bool IsCreated() const { return m_bCreated; }

    // The widest line and the line height times the number of lines.
    fw::CSize DoGetTextExtent(const std::string& text) const;
    // Each line with its top-left at (left, top), each next one a line
    // height further down the page (to smaller y where y grows upward), in
    // the colour.
    void DoDrawTextLines(const std::string& text, int left, int top, int right, int bottom,
                         fw::COLORREF color);
    // One line centred in the rectangle, on a transparent background.
    void DoDrawTextRect(const std::string& text, int left, int top, int right, int bottom,
                        fw::COLORREF color);
    // Lines for mappings whose y axis points up, from (left - 5, bottom)
    // downwards; the "2" of "I2t" is drawn smaller and raised.
    void DoDrawTextSuper(const std::string& text, int left, int top, int right, int bottom,
                         fw::COLORREF color);

    // The lines of a text cut at each "\r\n".
    static std::vector<std::string> SplitLines(const std::string& text);
    // Where a DXF TEXT entity stands against its point: its start there, its
    // middle or its end.
    enum class DXFAlign { Left, Centre, Right };
    // One DXF TEXT entity of height 3 on the layer named, at (x, y) given in
    // tenths of the drawing's unit (the layout's 0.1 mm); centred or right
    // aligned on that point, and turned upright (90 degrees) when asked.
    // Every TEXT record of the drawing is written here.
    static void DoDXFOutText(std::ostream& file, const std::string& layer, int64_t x, int64_t y,
                             const std::string& text, DXFAlign align = DXFAlign::Left,
                             bool upright = false);
    // A co-ordinate in tenths of the drawing's unit written in its unit, to
    // a tenth where there is one: -5 is "-0.5", 120 is "12".
    static std::string GetDXFUnits(int64_t tenths);
    // The text's lines as DXF TEXT entities of height 3, the first at (x, y),
    // each next 5 lower; empty lines are left out and take no room. With a
    // clip (in tenths of the drawing's unit), a line standing outside its
    // plot rectangle is left out and keeps its room.
    static void DoDXFOutTextLines(std::ostream& file, int32_t layer, int32_t x, int32_t y,
                                  const std::string& text, const CDxfClip* clip);
    // The room the text takes as DXF TEXT lines, in tenths of the drawing's
    // unit: 5 units a line, and at most a character height (3) a character,
    // as a reader's font may be wider than ours.
    static fw::CSize GetDXFTextExtent(const std::string& text);
    // The description of a font kind, or false for an unknown kind.
    static bool MakeLogFont(int kind, int sizeCode, bool printing, fw::LOGFONT* lf);

private:
    fw::CDC* m_pDC;
    fw::CFont m_fontOld;
    bool m_bCreated = false;
};
