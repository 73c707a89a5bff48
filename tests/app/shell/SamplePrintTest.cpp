// The paper each view of the pump-station sample prints on: the size and
// orientation of the document's own set-up for that view (A3 for all three,
// landscape for the skeleton and the impedance map, portrait for the
// reports), read back from the PDF the job wrote. Before each job the
// printer is left on another paper, so that a view that does not apply its
// set-up prints on that one.

#include "OpenedSample.h"
#include "ShellTestSupport.h"

#include "app/records/TovarineIds.h"
#include "app/shell/CChildFrame1.h"
#include "app/shell/CChildFrame3.h"
#include "app/shell/CChildFrame4.h"
#include "app/shell/CTovarineDoc.h"
#include "app/shell/CTovarineView1.h"
#include "app/shell/CTovarineView3.h"
#include "app/shell/CTovarineView4.h"
#include "tests/app/elements/ModelDatabasesTestSupport.h"
#include "tests/app/elements/protection/ProtectionTestSupport.h"
#include "tests/common/MessageCapture.h"
#include "tests/common/PdfFile.h"

#include <QApplication>
#include <QPrinter>

#include <gtest/gtest.h>

#include <string>

namespace {

// The sample with its report view open too.
struct Sample : shelltest::OpenedSample {
    explicit Sample(const std::string& name) : OpenedSample(name) {
        if (!OpenedSample::Ready())
            return;
        p.Main()->ExecuteCommand(tvid::ID_VIEW_REPORT);
        QApplication::processEvents();
        auto* frame3 = p.Main()->ReportFrame;
        report = frame3 ? dynamic_cast<CTovarineView3*>(frame3->GetActiveView()) : nullptr;
    }
    bool Ready() const { return OpenedSample::Ready() && report; }
    // The printer left on portrait Letter, then the view's File > Print
    // straight into the file; the size of the page written.
    std::pair<double, double> Print(fw::CView* view, const std::string& path) {
        QPrinter* printer = p.app->GetPrinter();
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setPageSize(QPageSize(QPageSize::Letter));
        printer->setPageOrientation(QPageLayout::Portrait);
        printer->setOutputFileName(QString::fromStdString(path));
        view->OnFilePrintDirect();
        return tvtest::PdfPageSize(path);
    }

    CTovarineView3* report = nullptr;
};

// A3 is 297 x 420 mm: 841.89 x 1190.55 points of 1/72 inch.
constexpr double kA3Short = 297.0 / 25.4 * 72.0;
constexpr double kA3Long = 420.0 / 25.4 * 72.0;

TEST(SamplePrinting, EachViewPrintsOnThePaperOfItsOwnSetUp) {
    tvtest::TempFolder folder;
    Sample s("groups-and-settings.tv2");
    ASSERT_TRUE(s.Ready()) << "program, views, sample or databases missing";
    // The sample's set-ups: DEVMODE paper 8 is A3; orientation 1 portrait,
    // 2 landscape.
    ASSERT_EQ(s.doc->m_infoSkeleton.m_nPaperSize, 8);
    ASSERT_EQ(s.doc->m_infoSkeleton.m_nOrientation, 2);
    ASSERT_EQ(s.doc->m_infoReport.m_nPaperSize, 8);
    ASSERT_EQ(s.doc->m_infoReport.m_nOrientation, 1);
    ASSERT_EQ(s.doc->m_infoImpeMap.m_nPaperSize, 8);
    ASSERT_EQ(s.doc->m_infoImpeMap.m_nOrientation, 2);
    struct Case {
        fw::CView* view;
        const char* file;
        double width, height;
    } cases[] = {{s.skeleton, "skeleton.pdf", kA3Long, kA3Short},
                 {s.report, "report.pdf", kA3Short, kA3Long},
                 {s.map, "map.pdf", kA3Long, kA3Short}};
    for (const Case& c : cases) {
        const auto [width, height] = s.Print(c.view, folder.Path() + c.file);
        EXPECT_NEAR(width, c.width, 1.0) << c.file;
        EXPECT_NEAR(height, c.height, 1.0) << c.file;
    }
    EXPECT_EQ(s.messages.Count(), 0u);
}

} // namespace
