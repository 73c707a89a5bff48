// The drawing's TEXT records, which every text of a DXF drawing goes
// through (curve and mark labels, axis titles, shock-check texts): a
// co-ordinate kept in tenths of a millimetre is written in mm with its
// sign, also where no whole millimetre carries it, and an aligned text gets
// its alignment point.

#include "app/records/CTVFont.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <sstream>
#include <string>

namespace {

struct Units {
    int64_t tenths;
    const char* text;
};

// Worked by hand: the whole millimetres, then the tenth where it is not 0.
const Units kUnits[] = {
    {0, "0"},
    {5, "0.5"},
    {-5, "-0.5"},
    {-1, "-0.1"},
    {-9, "-0.9"},
    {-10, "-1"},
    {-15, "-1.5"},
    {10, "1"},
    {123, "12.3"},
    {-1234, "-123.4"},
    {std::numeric_limits<int64_t>::max(), "922337203685477580.7"},
    {std::numeric_limits<int64_t>::min(), "-922337203685477580.8"},
};

TEST(DxfText, ACoordinateIsWrittenInMillimetresWithItsSign) {
    for (const Units& u : kUnits) {
        SCOPED_TRACE(u.tenths);
        EXPECT_EQ(CTVFont::GetDXFUnits(u.tenths), u.text);
    }
}

// A label laid left of the plot's origin and below it, right aligned, and a
// title centred and turned upright: the records as a reader takes them.
TEST(DxfText, TheRecordHoldsTheLayerPointTextAndAlignment) {
    std::ostringstream left;
    CTVFont::DoDXFOutText(left, "4", -5, 7, "In");
    EXPECT_EQ(left.str(), "0\nTEXT\n8\n4\n10\n-0.5\n20\n0.7\n40\n3\n1\nIn\n");

    std::ostringstream right;
    CTVFont::DoDXFOutText(right, "4", -5, -12, "In", CTVFont::DXFAlign::Right);
    EXPECT_EQ(right.str(), "0\nTEXT\n8\n4\n10\n-0.5\n20\n-1.2\n40\n3\n1\nIn\n"
                           "72\n2\n11\n-0.5\n21\n-1.2\n");

    std::ostringstream upright;
    CTVFont::DoDXFOutText(upright, "0", 1800, -3, "Time(s)", CTVFont::DXFAlign::Centre, true);
    EXPECT_EQ(upright.str(), "0\nTEXT\n8\n0\n10\n180\n20\n-0.3\n40\n3\n1\nTime(s)\n"
                             "50\n90\n72\n1\n11\n180\n21\n-0.3\n");
}

// The font's lines in whole millimetres go through the same record: each
// next line 5 lower, an empty line left out and taking no room (1 - 5 = -4).
TEST(DxfText, TextLinesInWholeMillimetresStepDownByALine) {
    std::ostringstream out;
    CTVFont::DoDXFOutTextLines(out, 4, -2, 1, "a\r\n\r\nb", nullptr);
    EXPECT_EQ(out.str(), "0\nTEXT\n8\n4\n10\n-2\n20\n1\n40\n3\n1\na\n"
                         "0\nTEXT\n8\n4\n10\n-2\n20\n-4\n40\n3\n1\nb\n");
}

} // namespace
