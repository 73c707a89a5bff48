/*
 * Exercises text drawing and measuring on a recording context and on a real image. The text is
 * split at each CRLF and drawn from the rectangle's top-left corner, with each line one font
 * height below the last. An empty line is not drawn but still takes its place. Measuring gives the
 * widest line and the line count times the height. Both calls leave the context's colour, font and
 * background mode as they found them, and both keep every extent within 2^30 of the corner.
 */
#include "framework/DeviceContext.h"
#include "tools/Filvaron.h"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

#include <limits>

namespace {

// Only the height varies, and every other field is fixed, so fonts built at one height compare
// equal.
fw::LOGFONT ArialFont(int height) {
    fw::LOGFONT lf;
    lf.lfHeight = height;
    lf.lfWeight = 400;
    lf.lfOutPrecision = 4;
    lf.lfQuality = 2;
    lf.lfPitchAndFamily = 2;
    lf.SetFaceName("Arial");
    return lf;
}

// The pointers point into the context's records, so they stay valid only while that context lives
// and records nothing more.
std::vector<const fw::CDrawRecord*> Texts(const fw::CRecordingDC& dc) {
    std::vector<const fw::CDrawRecord*> out;
    for (const fw::CDrawRecord& r : dc.Records())
        if (r.kind == fw::CDrawRecord::Text)
            out.push_back(&r);
    return out;
}

} // namespace

TEST(TextDrawingTest, EmptyLineAdvancesByTheHeightOfASpace) {
    fw::CRecordingDC dc;
    fw::LOGFONT lf = ArialFont(20);
    dc.SetTextColor(0x111111);
    fw::LOGFONT before = ArialFont(7);
    dc.SelectObject(fw::CFont(before));
    // The text splits into "abc", an empty line and "def". The empty line still moves the next one
    // down 20, so "def" starts at 81 + 40 = 121, below the rectangle's bottom of 119, and is
    // recorded anyway.
    DLLDrawTextSkeleton(&dc, "abc\r\n\r\ndef", fw::CRect(41, 81, 119, 119), &lf, 0x0000FF);
    auto texts = Texts(dc);
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0]->text, "abc");
    EXPECT_EQ(texts[0]->points[0], fw::CPoint(41, 81));
    EXPECT_EQ(texts[1]->text, "def");
    EXPECT_EQ(texts[1]->points[0], fw::CPoint(41, 81 + 2 * 20));
    for (const fw::CDrawRecord* t : texts) {
        EXPECT_EQ(t->textColor, 0x0000FFu);
        EXPECT_EQ(t->font, lf);
    }
    // The context gets its colour and font back.
    EXPECT_EQ(dc.GetTextColor(), 0x111111u);
    EXPECT_EQ(dc.GetCurrentFont().lf, before);
}

TEST(TextDrawingTest, DrawingKeepsTheBackgroundModeOfTheCaller) {
    fw::CRecordingDC dc;
    fw::LOGFONT lf = ArialFont(20);
    dc.SetBkMode(fw::TRANSPARENT);
    DLLDrawTextSkeleton(&dc, "x", fw::CRect(0, 0, 10, 10), &lf, 0);
    ASSERT_EQ(Texts(dc).size(), 1u);
    // The recorded text keeps the TRANSPARENT mode that the caller set before the call.
    EXPECT_EQ(Texts(dc)[0]->bkMode, fw::TRANSPARENT);
}

TEST(TextDrawingTest, SizeOfLines) {
    fw::CRecordingDC dc;
    fw::LOGFONT lf = ArialFont(20);
    dc.SelectObject(fw::CFont(lf));
    // Widths are measured beforehand with the same font and the default font is then selected
    // again, so the measuring call must choose its own font and restore the default.
    const int ab = dc.GetTextExtent("ab").cx;
    const int abcd = dc.GetTextExtent("abcd").cx;
    const int space = dc.GetTextExtent(" ").cx;
    const int abcOrDef = std::max(dc.GetTextExtent("abc").cx, dc.GetTextExtent("def").cx);
    dc.SelectObject(fw::CFont());
    struct Case {
        const char* text;
        fw::CSize size;
    };
    // Height is the number of lines times 20. An empty line is measured as a space, so "\r\n"
    // gives the width of a space and two lines.
    const Case cases[] = {
        {"", {0, 0}},
        {"ab", {ab, 20}},
        {"ab\r\nabcd", {abcd, 40}},
        {"abcd\r\nab", {abcd, 40}},
        {"ab\r\n", {ab, 40}}, // drawn as one line, measured as two
        {"abc\r\n\r\ndef", {abcOrDef, 60}},
        {"\r\n", {space, 40}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DLLGetSizeText(&dc, c.text, &lf), c.size) << c.text;
    EXPECT_EQ(dc.GetCurrentFont(), fw::CFont());
    // Measuring leaves no drawing records.
    EXPECT_TRUE(dc.Records().empty());
}

TEST(TextDrawingTest, DrawsOnAnImageAtTheRectangleCorner) {
    QImage img(200, 100, QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter painter(&img);
    fw::CDC dc(&painter);
    fw::LOGFONT lf = ArialFont(20);
    DLLDrawTextSkeleton(&dc, "HH\r\nHH", fw::CRect(50, 10, 150, 90), &lf, 0);
    painter.end();
    // The bounds start outside the image, so any dark pixel moves them.
    int top = 100, bottom = -1, left = 200;
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 200; ++x)
            if (qGray(img.pixel(x, y)) < 128) {
                top = std::min(top, y);
                bottom = std::max(bottom, y);
                left = std::min(left, x);
            }
    EXPECT_GE(top, 10);
    EXPECT_LT(bottom, 10 + 40);
    // A bottom past 30 shows a second line was drawn 20 below the first, and a bottom under 50
    // keeps it within two lines.
    EXPECT_GT(bottom, 10 + 20); // the second line
    EXPECT_GE(left, 50);
    // The left edge of the ink lies within a few pixels of the rectangle's left side at 50.
    EXPECT_LT(left, 55);
}

// However tall its font or however many its lines, a text is drawn and
// measured no farther than 2^30 units from its corner, so that its corner
// plus the extent stays within 32 bits (beyond it, the sum overflowed).
TEST(TextDrawingTest, ATextIsDrawnAndMeasuredNoFartherThanTwoToTheThirty) {
    const int32_t far = 1 << 30;
    fw::CRecordingDC dc;
    const fw::LOGFONT tallest = ArialFont(std::numeric_limits<int32_t>::max());
    // With a height of INT32_MAX, the second line would start more than 2^30 below the corner at
    // 1201. So only "a" is drawn, and the measured height is held to 2^30.
    DLLDrawTextSkeleton(&dc, "a\r\nb", fw::CRect(0, 1201, 10, 1300), &tallest, 0);
    ASSERT_EQ(Texts(dc).size(), 1u);
    EXPECT_EQ(Texts(dc)[0]->points[0], fw::CPoint(0, 1201));
    EXPECT_EQ(DLLGetSizeText(&dc, "a\r\nb", &tallest).cy, far);

    fw::CRecordingDC lines;
    const fw::LOGFONT half = ArialFont(far / 2);
    // At 2^29 per line, "a" sits at 0, "b" at 2^29 and "c" at 2^30. "d" would start at 3 × 2^29,
    // past the limit, so only three lines are drawn.
    DLLDrawTextSkeleton(&lines, "a\r\nb\r\nc\r\nd", fw::CRect(0, 0, 10, 10), &half, 0);
    const auto drawn = Texts(lines);
    ASSERT_EQ(drawn.size(), 3u);
    EXPECT_EQ(drawn[2]->points[0], fw::CPoint(0, far));
    // Four lines would measure 2^31 and are held to 2^30, while two lines reach exactly 2^30.
    EXPECT_EQ(DLLGetSizeText(&lines, "a\r\nb\r\nc\r\nd", &half).cy, far);
    EXPECT_EQ(DLLGetSizeText(&lines, "a\r\nb", &half).cy, far);
}
