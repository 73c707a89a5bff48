// A graph made current by a command reaches the co-ordination view: the
// graph list on its bar names every graph of the project and selects the new
// one, and the graph is referred to its breakers' voltage, so its current
// axis reads "Current(A) at 400V" and the curves stand at their currents.
// The small installation of the examples, walked as its README walks it:
// the cascade of CB1 and CB2 brings the view up on "Cascade1"; the
// discrimination of CB1 and CB3 then makes "Discrimination2" while the view
// is open.

#include "ShellTestSupport.h"

#include "app/protection/CObjGraph.h"
#include "app/records/TovarineIds.h"
#include "app/shell/CChildFrame2.h"
#include "app/shell/CTovarineDoc.h"
#include "app/shell/CTovarineView2.h"
#include "app/shell/model/CObjElement.h"
#include "app/shell/model/CObjElementList.h"
#include "app/shell/model/CObjGroup.h"
#include "tests/app/elements/ModelDatabasesTestSupport.h"
#include "tests/app/elements/protection/ProtectionTestSupport.h"
#include "tests/common/MessageCapture.h"

#include "framework/DeviceContext.h"
#include "framework/Resources.h"

#include <QApplication>
#include <QComboBox>
#include <QToolBar>

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

using shelltest::StartedProgram;

struct SmallInstallation {
    SmallInstallation() {
        p.Main()->resize(1200, 900);
        p.Main()->show();
        QApplication::processEvents();
        doc = dynamic_cast<CTovarineDoc*>(p.app->GetActiveDocument());
        if (!doc || !dbs.IsOpen() || !breakers.IsOpen() ||
            !doc->OnOpenDocument(std::string(TV_SOURCE_DIR) + "/examples/small-installation.tv2"))
            return;
        for (unsigned id : {tvid::ID_MODE_CHECK, tvid::ID_MODE_CALCULATION, tvid::ID_MODE_ICU,
                            tvid::ID_MODE_CASCADE})
            Command(id);
        Select({"CB1", "CB2"});
        Command(tvid::ID_SELECT_CASCADE);
        auto* frame = p.Main()->CoordinationFrame;
        view = frame ? dynamic_cast<CTovarineView2*>(frame->GetActiveView()) : nullptr;
        if (view)
            view->resize(1000, 700);
        Command(tvid::ID_MODE_DISCRIMINATION);
        Select({"CB1", "CB3"});
    }
    bool Ready() const { return view && doc->m_nMode == 6 && doc->m_listGraphs.GetCount() == 1; }

    CObjElement* Named(const std::string& name) const {
        CObjElementList list;
        doc->CollectElements(list);
        for (CObjElement* e : list)
            if (e->GetName() == name)
                return e;
        return nullptr;
    }
    // Selects the elements alone, as clicking them with Shift does.
    void Select(const std::vector<std::string>& names) {
        for (auto& group : doc->m_listGroups) {
            CObjElement* e = group->GetElement();
            bool chosen = false;
            for (const std::string& name : names)
                chosen = chosen || (e && e->GetName() == name);
            group->DoSelect(0, chosen ? 1 : 0, doc->m_nMode);
        }
    }
    void Command(unsigned id) {
        p.Main()->ExecuteCommand(id);
        QApplication::processEvents();
    }
    QComboBox* Box(unsigned id) const {
        auto* frame = p.Main()->CoordinationFrame;
        return frame && frame->m_wndDlgBar ? fw::FindControlAs<QComboBox>(frame->m_wndDlgBar, id)
                                           : nullptr;
    }
    static std::vector<std::string> Texts(const QComboBox& box) {
        std::vector<std::string> texts;
        for (int i = 0; i < box.count(); ++i)
            texts.push_back(box.itemText(i).toStdString());
        return texts;
    }

    elementtest::ModelDatabasesScope dbs;
    StartedProgram p;
    protecttest::BreakerDatabasesScope breakers;
    tvtest::MessageCapture messages;
    CTovarineDoc* doc = nullptr;
    CTovarineView2* view = nullptr;
};

#define REQUIRE_READY(s) ASSERT_TRUE((s).Ready()) << "sample, databases or view missing"

// The x of the vertical pieces of the curves drawn (polylines of more than
// two points: a marker line has two), in logical units.
std::vector<int> VerticalCurveXs(const fw::CRecordingDC& dc) {
    std::vector<int> xs;
    for (const fw::CDrawRecord& r : dc.Records()) {
        if (r.kind != fw::CDrawRecord::Polyline || r.points.size() < 3)
            continue;
        for (size_t i = 1; i < r.points.size(); ++i)
            if (r.points[i].x == r.points[i - 1].x && r.points[i].y != r.points[i - 1].y)
                xs.push_back(r.points[i].x);
    }
    return xs;
}

bool Drawn(const fw::CRecordingDC& dc, const std::string& text) {
    for (const fw::CDrawRecord& r : dc.Records())
        if (r.kind == fw::CDrawRecord::Text && r.text == text)
            return true;
    return false;
}

} // namespace

// The discrimination by Inst. of CB1 (KVC-250S, 250 A, instantaneous at
// 10 x 250 = 2500 A with a band of 0.8 to 1.2) over CB3 gives the limit
// 0.8 x 2500 = 2000 A. Run by the document, with the view open on the
// cascade graph, the new graph must reach the view as the menu's command
// brings it: the list holds both graphs and selects the new one, the voltage
// list holds the breakers' 400 V, and the graph is at 400 V. CB1's band then
// rises steeply at 2000 A and 3000 A: on a graph whose current axis starts at
// Imin, x = x0 + D log10(I / Imin), with x0 the plot's origin and D the
// length of a decade. At 0 V the curves, which hold current times 400 V,
// would stand log10(400) = 2.6 decades further right.
TEST(CoordinationGraphList, ADiscriminationGraphReachesTheViewAtItsBreakersVoltage) {
    SmallInstallation s;
    REQUIRE_READY(s);
    QComboBox* graphs = s.Box(tvid::IDC_COORD_GRAPH);
    QComboBox* volts = s.Box(tvid::IDC_COORD_VOLTAGE);
    ASSERT_TRUE(graphs && volts);
    EXPECT_EQ(SmallInstallation::Texts(*graphs), std::vector<std::string>{"Cascade1"});

    CObjGraph* graph = s.doc->DoSubModeCommand(tvid::ID_SELECT_BY_INST);
    QApplication::processEvents();
    ASSERT_NE(graph, nullptr);
    ASSERT_EQ(graph->m_nKind, CObjGraph::kDiscrimination);
    ASSERT_EQ(s.doc->m_listGraphs.GetCurrentGraph(), graph);
    EXPECT_EQ(SmallInstallation::Texts(*graphs),
              (std::vector<std::string>{"Cascade1", "Discrimination2"}));
    EXPECT_EQ(graphs->currentIndex(), 1);
    EXPECT_EQ(graphs->currentText().toStdString(), "Discrimination2");
    EXPECT_EQ(SmallInstallation::Texts(*volts), std::vector<std::string>{"400V"});
    EXPECT_EQ(volts->currentText().toStdString(), "400V");
    EXPECT_EQ(graph->m_nStdVoltage, 400);

    fw::CRecordingDC dc;
    s.view->OnPrepareDC(&dc);
    s.view->OnDraw(&dc);
    EXPECT_TRUE(Drawn(dc, "Current(A) at 400V"));
    EXPECT_FALSE(Drawn(dc, "Current(A) at 0V"));
    const double x0 = graph->m_ptOrigin.x;
    const double decade = graph->GetCurrentDecadeSize();
    ASSERT_GT(decade, 0.0);
    const std::vector<int> xs = VerticalCurveXs(dc);
    for (double amperes : {2000.0, 3000.0}) {
        const double expected = x0 + decade * std::log10(amperes / graph->m_dCurrentMin);
        bool found = false;
        for (int x : xs)
            found = found || std::abs(x - expected) <= 1.0;
        EXPECT_TRUE(found) << amperes << " A expected at x " << expected;
    }
}

// The user's own "Create new co-ordination" on the discrimination pair: a
// third graph, "Co-ordination3", listed after the other two and selected;
// choosing "Cascade1" in the list makes it current again.
TEST(CoordinationGraphList, TheGraphListFollowsEveryNewGraph) {
    SmallInstallation s;
    REQUIRE_READY(s);
    QComboBox* graphs = s.Box(tvid::IDC_COORD_GRAPH);
    ASSERT_NE(graphs, nullptr);
    s.Command(tvid::ID_SELECT_BY_INST);
    EXPECT_EQ(SmallInstallation::Texts(*graphs),
              (std::vector<std::string>{"Cascade1", "Discrimination2"}));
    EXPECT_EQ(graphs->currentIndex(), 1);

    s.Select({"CB1", "CB3"});
    s.Command(tvid::ID_COORD_CREATE);
    CObjGraph* made = s.doc->m_listGraphs.GetCurrentGraph();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->m_strName, "Co-ordination3");
    EXPECT_EQ(made->m_nStdVoltage, 400);
    EXPECT_EQ(SmallInstallation::Texts(*graphs),
              (std::vector<std::string>{"Cascade1", "Discrimination2", "Co-ordination3"}));
    EXPECT_EQ(graphs->currentIndex(), 2);

    graphs->setCurrentIndex(0);
    emit graphs->activated(0);
    QApplication::processEvents();
    ASSERT_NE(s.doc->m_listGraphs.GetCurrentGraph(), nullptr);
    EXPECT_EQ(s.doc->m_listGraphs.GetCurrentGraph()->m_strName, "Cascade1");
    EXPECT_EQ(graphs->currentIndex(), 0);
}
