#pragma once

#include "app/records/CObjRefV2List.h"
#include "app/records/EleDocSettings.h"
#include "framework/DeviceContext.h"

#include <cstdint>
#include <iosfwd>
#include <string>

class CGraphNoList;
class CObjGraph;

// A curve label on a co-ordination graph: a placement of the owner's
// CObjRefV2List, which keeps the current and time it stands at (the value
// point, the current referred to the graph's voltage) so that it stays where
// the user left it when the graph is zoomed or its ranges change. These need
// the graph's mapping, so they live here beside the graph rather than with
// the placement record. An index without a placement does nothing.
namespace curvelabel {

// Places the label beside the curve point (x, y) in logical units for a text
// of the size given: a label never placed goes 50 units right of the point,
// kept inside the graph; one placed before follows the point once the point
// moved by 5 % or more.
void DoMove(CObjRefV2List& list, int index, int32_t x, int32_t y, int32_t width, int32_t height,
            const CObjGraph& graph);
// Draws the text at the value point in the font selected into the context,
// red when highlight is 1, otherwise in the colour given (kept as the
// label's colour); a selected label on screen gets its dotted frame.
void DoDraw(CObjRefV2List& list, int index, fw::CDC* pDC, const std::string& text, uint32_t colour,
            int32_t highlight, const CObjGraph& graph);
// A label dropped on a new rectangle (logical units): it stands there, its
// value point taken from the rectangle's corner and its offset from the
// curve point moved by as much as the label moved.
void DoPlaceAt(CObjRefV2& ref, const fw::CRect& rect, const CObjGraph& graph);
// The value point taken from where the label's rectangle stands (its
// top-left corner), for a label its owner laid itself.
void DoTakeValue(CObjRefV2& ref, const CObjGraph& graph);
// Writes the text as DXF TEXT entities, one a line, beside the curve point
// (x, y) of the drawing's layout: the label stands from that point where the
// screen put it from the screen's, measured in lines of text, so that it
// keeps its place beside its own curve on the drawing's axes and letters
// (a label never placed stands where the screen lays a new one). It is kept
// inside the plot and clear of the drawing's earlier texts (DoDXFOutLaid).
void DoGetText(const CObjRefV2List& list, int index, std::ostream& file, int32_t layer,
               const CObjGraph& graph, const std::string& text, fw::CPoint anchor);

// A current mark's label on the screen: laid afresh at each drawing,
// standing on the mark's start (x, y) and clear of the graph's earlier
// texts, until the user puts it elsewhere; from then on it stands where it
// was put and follows its mark when the mark's current changes. The
// rectangle drawn.
fw::CRect DoMoveMark(CObjRefV2List& list, int index, int32_t x, int32_t y, int32_t width,
                     int32_t height, const CObjGraph& graph);
// The corner of a mark's label in the drawing: (x, top) is its corner when
// never put anywhere by the user, the user's move from there carried over
// in lines of text.
fw::CPoint GetDXFMarkCorner(const CObjRefV2& ref, int32_t x, int32_t top);

// How many of the drawing's units stand for one unit of the screen's labels:
// the drawing's line of text (5 mm) over the screen's label font height.
double GetDXFScreenRatio();

// Writes a label's text into the drawing: rect (0.1 mm, y up, sized by
// CTVFont::GetDXFTextExtent) is where it would stand, anchorX the x of the
// curve point or line it belongs to. A label crossing the plot's right edge
// is laid left of the anchor, gap away, with its lines aligned right so
// that in any letters they end there; a label is kept inside the plot
// (a mark standing beyond it is cut away with its label) and moved up or
// down to the nearest place clear of the drawing's earlier texts, between
// the heights low and high (y up: beside its own line) where it can, else
// anywhere in the plot. The rectangle it was laid at.
fw::CRect DoDXFOutLaid(std::ostream& file, int32_t layer, const CObjGraph& graph, fw::CRect rect,
                       int32_t anchorX, int32_t gap, const std::string& text,
                       int64_t low = INT64_MIN, int64_t high = INT64_MAX);
// The text's lines as TEXT entities of height 3 from the rectangle's top,
// 5 apart, aligned left at its left edge or right at its right edge;
// co-ordinates in mm to the layout's 0.1 mm.
void DoDXFOutLines(std::ostream& file, int32_t layer, const fw::CRect& rect, bool alignRight,
                   const std::string& text);
// Erases the label's rectangle.
void DoInvalidate(const CObjRefV2List& list, int index, const CEleInvalidate& invalidate);

// Files before 1.1 keep only where each label stands on the graph: the
// current and time of its place (and of the curve point it was placed from)
// are worked out again from its rectangle on the graph of the list's entry
// for this graph, laid out as it was then.
void DoConvertLabels(CGraphNoList& list, const CObjGraph& graph);

} // namespace curvelabel
