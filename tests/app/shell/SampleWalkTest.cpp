// The sample projects as a new user walks them up the mode ladder: in every
// mode the ladder reaches, on the skeleton and on the impedance map, no
// label of either sample meets another label or a symbol, and on the
// skeleton every label stands nearer its own symbol than any other. The
// labels are laid out by painting with the program's own fonts, so the
// rectangles compared are those of whatever font this machine has.

#include "OpenedSample.h"
#include "ShellTestSupport.h"

#include "app/elements/frame/CEleFrame.h"
#include "app/elements/protection/CEleLVCB.h"
#include "app/protection/CObjAdjust.h"
#include "app/protection/CObjGraph.h"
#include "app/records/ElementKinds.h"
#include "app/records/TovarineIds.h"
#include "app/shell/CChildFrame1.h"
#include "app/shell/CChildFrame2.h"
#include "app/shell/CChildFrame4.h"
#include "app/shell/CTovarineDoc.h"
#include "app/shell/CTovarineView1.h"
#include "app/shell/CTovarineView2.h"
#include "app/shell/CTovarineView4.h"
#include "app/shell/model/CObjElement.h"
#include "app/shell/model/CObjElementList.h"
#include "tests/app/elements/ModelDatabasesTestSupport.h"
#include "tests/app/elements/protection/ProtectionTestSupport.h"
#include "tests/common/MessageCapture.h"

#include "framework/DeviceContext.h"

#include <QAction>
#include <QApplication>
#include <QImage>
#include <QMenu>
#include <QPainter>
#include <QTimer>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

namespace {

// A sample opened in a started program, with what the walk asks of it.
struct Sample : shelltest::OpenedSample {
    using OpenedSample::OpenedSample;

    CObjElement* Named(const std::string& name) const {
        CObjElementList list;
        doc->CollectElements(list);
        for (CObjElement* e : list)
            if (e->GetName() == name)
                return e;
        return nullptr;
    }
    std::vector<CObjElement*> Elements() const {
        CObjElementList list;
        doc->CollectElements(list);
        return {list.begin(), list.end()};
    }
    // Selects the elements alone, as clicking them with Shift does.
    void Select(const std::vector<std::string>& names) {
        doc->m_listGroups.DoClearSelection(*doc);
        for (CObjElement* e : Elements())
            e->SetSelect(0);
        for (const std::string& name : names)
            if (CObjElement* e = Named(name))
                e->SetSelect(1);
    }

    // Paints the whole diagram of a view from its corner, which lays out
    // every label with the fonts in use.
    template <class View> void PaintWhole(View* view) {
        view->ScrollToPosition(fw::CPoint(0, 0));
        QImage image(4000, 3000, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        fw::CDC dc(&painter);
        view->OnPrepareDC(&dc);
        view->OnDraw(&dc);
    }
};

#define REQUIRE_READY(s) ASSERT_TRUE((s).Ready()) << "program, views, sample or databases missing"

bool Meet(fw::CRect a, fw::CRect b) {
    a.NormalizeRect();
    b.NormalizeRect();
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

struct Box {
    std::string what;
    fw::CRect rect;
};

std::ostream& operator<<(std::ostream& out, const Box& box) {
    return out << box.what << " (" << box.rect.left << ", " << box.rect.top << ", "
               << box.rect.right << ", " << box.rect.bottom << ")";
}

// The labels of a view's placements (skeleton: the first list, impedance
// map: the fourth) and every symbol; each pair of labels, and each label
// with each symbol, must not meet.
void ExpectApart(const Sample& s, bool impedanceMap, const std::string& step) {
    std::vector<Box> labels;
    std::vector<Box> symbols;
    for (CObjElement* e : s.Elements()) {
        fw::CRect symbol;
        e->GetSymbolRect(&symbol);
        symbols.push_back({e->GetName() + "'s symbol", symbol});
        auto* model = dynamic_cast<CEleFrame*>(e->GetElement());
        ASSERT_NE(model, nullptr) << e->GetName();
        std::vector<const CObjRefLabels*> placed;
        if (impedanceMap) {
            for (int i = 0; i < static_cast<int>(model->m_listRefV4.GetCount()); ++i)
                placed.push_back(&model->m_listRefV4.GetAtIndex(i)->m_labels);
        } else {
            for (int i = 0; i < static_cast<int>(model->m_listRefV1.GetCount()); ++i)
                placed.push_back(&model->m_listRefV1.GetAtIndex(i)->m_labels);
        }
        for (const CObjRefLabels* l : placed) {
            int n = 0;
            for (const fw::CRect& r : {l->m_rectLabel1, l->m_rectLabel2}) {
                ++n;
                if (r.Width() != 0 && r.Height() != 0)
                    labels.push_back({e->GetName() + "'s " + (n == 1 ? "name" : "label"), r});
            }
        }
    }
    const std::string where = step + (impedanceMap ? " (impedance map)" : " (skeleton)");
    for (size_t i = 0; i < labels.size(); ++i) {
        for (size_t j = i + 1; j < labels.size(); ++j)
            EXPECT_FALSE(Meet(labels[i].rect, labels[j].rect))
                << where << ": " << labels[i] << " and " << labels[j];
        for (const Box& symbol : symbols)
            EXPECT_FALSE(Meet(labels[i].rect, symbol.rect))
                << where << ": " << labels[i] << " and " << symbol;
    }
}

// How far a label stands from a symbol, as a reader judges whose it is. A
// label beside the symbol (apart across) is judged by the gap across and by
// how far its middle is from the symbol's extent along the side; one above
// or below it likewise with the axes swapped. So a label that runs along two
// symbols belongs to the one its middle is beside, and one hung out beside a
// long bar is judged by its gap.
double Apart(fw::CRect label, fw::CRect symbol) {
    label.NormalizeRect();
    symbol.NormalizeRect();
    auto gap = [](int low, int high, int from, int to) {
        return high <= from ? from - high : to <= low ? low - to : -1;
    };
    auto fromMiddle = [](int low, int high, int from, int to) {
        const double middle = (low + high) / 2.0;
        return middle < from ? from - middle : middle > to ? middle - to : 0.0;
    };
    if (const int across = gap(label.left, label.right, symbol.left, symbol.right); across >= 0)
        return std::hypot(across, fromMiddle(label.top, label.bottom, symbol.top, symbol.bottom));
    if (const int across = gap(label.top, label.bottom, symbol.top, symbol.bottom); across >= 0)
        return std::hypot(across, fromMiddle(label.left, label.right, symbol.left, symbol.right));
    return 0.0;
}

// Every label of the skeleton (name and data) stands nearer its own symbol
// than any other: a label beside the next element reads as that one's.
void ExpectBesideOwnSymbol(const Sample& s, const std::string& step) {
    const std::vector<CObjElement*> elements = s.Elements();
    for (CObjElement* e : elements) {
        auto* model = dynamic_cast<CEleFrame*>(e->GetElement());
        ASSERT_NE(model, nullptr) << e->GetName();
        fw::CRect own;
        e->GetSymbolRect(&own);
        for (int i = 0; i < static_cast<int>(model->m_listRefV1.GetCount()); ++i) {
            const CObjRefLabels& l = model->m_listRefV1.GetAtIndex(i)->m_labels;
            int n = 0;
            for (const fw::CRect& r : {l.m_rectLabel1, l.m_rectLabel2}) {
                ++n;
                if (r.Width() == 0 || r.Height() == 0)
                    continue;
                const Box label{e->GetName() + "'s " + (n == 1 ? "name" : "label"), r};
                const double mine = Apart(r, own);
                for (CObjElement* other : elements) {
                    if (other == e)
                        continue;
                    fw::CRect symbol;
                    other->GetSymbolRect(&symbol);
                    EXPECT_LT(mine, Apart(r, symbol))
                        << step << ": " << label << " stands nearer " << other->GetName()
                        << "'s symbol than " << e->GetName() << "'s";
                }
            }
        }
    }
}

// A step of the ladder as the README walks it: a mode command, or a command
// on the breakers (and wire) selected first.
struct Step {
    std::string what;
    std::function<void(Sample&)> run;
};

Step Mode(const std::string& what, std::function<void(CTovarineDoc&)> command) {
    return {what, [command](Sample& s) { command(*s.doc); }};
}

Step OnSelection(const std::string& what, std::vector<std::string> names, unsigned id) {
    return {what, [names, id](Sample& s) {
                s.Select(names);
                s.doc->DoSubModeCommand(id);
            }};
}

void WalkTheLadder(const std::string& sample, const std::vector<Step>& steps) {
    Sample s(sample);
    REQUIRE_READY(s);
    for (const Step& step : steps) {
        step.run(s);
        s.PaintWhole(s.skeleton);
        ExpectApart(s, false, sample + ", " + step.what);
        ExpectBesideOwnSymbol(s, sample + ", " + step.what);
        s.PaintWhole(s.map);
        ExpectApart(s, true, sample + ", " + step.what);
    }
}

std::vector<Step> CommonStart() {
    return {
        {"as opened", [](Sample&) {}},
        Mode("Check skeleton", [](CTovarineDoc& d) { d.DoModeCheck(); }),
        Mode("Calculation", [](CTovarineDoc& d) { d.DoModeCalculation(); }),
        Mode("selection by Icu", [](CTovarineDoc& d) { d.DoModeSelect(2); }),
    };
}

} // namespace

TEST(SampleLayout, TheSmallInstallationsLabelsStayApartUpTheLadder) {
    std::vector<Step> steps = CommonStart();
    const std::vector<Step> rest = {
        Mode("cascade mode", [](CTovarineDoc& d) { d.DoModeWork(5); }),
        OnSelection("cascade of CB1 and CB2", {"CB1", "CB2"}, tvid::ID_SELECT_CASCADE),
        Mode("discrimination mode", [](CTovarineDoc& d) { d.DoModeWork(6); }),
        OnSelection("Inst. of CB1 and CB3", {"CB1", "CB3"}, tvid::ID_SELECT_BY_INST),
        OnSelection("Inst. DC of CB1 and CB3", {"CB1", "CB3"}, tvid::ID_SELECT_BY_INST_DC),
        Mode("wire-protection mode", [](CTovarineDoc& d) { d.DoModeWork(7); }),
        Mode("Drawing", [](CTovarineDoc& d) { d.DoModeDrawing(); }),
    };
    steps.insert(steps.end(), rest.begin(), rest.end());
    WalkTheLadder("small-installation.tv2", steps);
}

TEST(SampleLayout, TheGroupsAndSettingsLabelsStayApartUpTheLadder) {
    std::vector<Step> steps = CommonStart();
    const std::vector<Step> rest = {
        Mode("discrimination mode", [](CTovarineDoc& d) { d.DoModeWork(6); }),
        OnSelection("Table of CB1 and CB2", {"CB1", "CB2"}, tvid::ID_SELECT_BY_TABLE),
        OnSelection("Inst. with current-limiting of CB1 and CB4", {"CB1", "CB4"},
                    tvid::ID_SELECT_BY_INST_LIMITING),
        Mode("wire-protection mode", [](CTovarineDoc& d) { d.DoModeWork(7); }),
        OnSelection("let-through energy at the end of W3", {"CB4", "W3"},
                    tvid::ID_PROTECT_ENERGY_END),
        Mode("electric-shock mode", [](CTovarineDoc& d) { d.DoModeWork(8); }),
        OnSelection("electric shock of CB4", {"CB4"}, tvid::ID_SHOCK_CHECK),
        OnSelection("electric shock of CB2", {"CB2"}, tvid::ID_SHOCK_CHECK),
        Mode("Drawing", [](CTovarineDoc& d) { d.DoModeDrawing(); }),
    };
    steps.insert(steps.end(), rest.begin(), rest.end());
    WalkTheLadder("groups-and-settings.tv2", steps);
}

// The cascade graph of CB1 over CB2 as the README's walk makes it: CB2's
// curve starts near CB1's at the top of the graph, so their labels, laid
// 50 units right of each curve's head, fall on one place; and CB2's Icu
// (15 kA) and Icu-back (25 kA) lines stand 0.22 decade apart, less than a
// label's width, both labels hanging from the top; the I"k3 lines of CB1
// (5.7309 kA) and CB2 (5.6108 kA) nearly coincide. Every text on the graph
// (the curve labels, the two marks' labels, the short-circuit current's)
// must stand clear of the others with the fonts of this machine, measured
// by painting the view, on screen and again after a second paint.
TEST(SampleLayout, TheCascadeGraphsTextsStandApart) {
    Sample s("small-installation.tv2");
    REQUIRE_READY(s);
    ASSERT_TRUE(s.doc->DoModeCheck().bPassed);
    ASSERT_TRUE(s.doc->DoModeCalculation().bPassed);
    s.doc->DoModeSelect(2);
    s.doc->DoModeWork(5);
    s.Select({"CB1", "CB2"});
    s.doc->DoSubModeCommand(tvid::ID_SELECT_CASCADE);
    QApplication::processEvents();
    CObjGraph* graph = s.doc->m_listGraphs.GetCurrentGraph();
    ASSERT_NE(graph, nullptr);
    ASSERT_EQ(graph->m_nKind, CObjGraph::kCascade);
    if (!s.p.Main()->CoordinationFrame)
        s.p.Main()->ExecuteCommand(tvid::ID_VIEW_COORDINATION);
    QApplication::processEvents();
    auto* frame = s.p.Main()->CoordinationFrame;
    auto* view = frame ? dynamic_cast<CTovarineView2*>(frame->GetActiveView()) : nullptr;
    ASSERT_NE(view, nullptr);
    CObjElement* cb1 = s.Named("CB1");
    CObjElement* cb2 = s.Named("CB2");
    ASSERT_TRUE(cb1 && cb2);
    auto& down = dynamic_cast<CEleLVCB&>(*cb2->GetElement());
    ASSERT_EQ(down.m_currentSelect.m_dIcuBack, 25000.0);
    ASSERT_EQ(down.m_currentOwn.m_dIcu, 15000.0);

    const uint32_t graphNo = graph->m_nGraphNo;
    auto placed = [graphNo](const CGraphNoList& list) {
        const CGraphNo* entry = list.DoFindGraphNo(graphNo);
        return entry ? entry->m_listRefV2.GetRect(0) : fw::CRect();
    };
    for (int paint = 1; paint <= 2; ++paint) {
        QImage image(2000, 1500, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        fw::CDC dc(&painter);
        view->OnPrepareDC(&dc);
        view->OnDraw(&dc);

        std::vector<Box> texts;
        for (CObjElement* e : {cb1, cb2}) {
            auto& b = dynamic_cast<CEleLVCB&>(*e->GetElement());
            ASSERT_NE(b.GetAdjust(), nullptr);
            texts.push_back({b.m_strName + "'s curve label", placed(b.GetAdjust()->m_listGraphNo)});
            if (const CCalcPoint* point = b.GetCriterionPoint())
                texts.push_back({b.m_strName + "'s I\"k3 label", placed(point->m_listGraphNo)});
        }
        texts.push_back({"CB2's Icu label", placed(down.m_currentOwn.m_listGraphNo)});
        texts.push_back({"CB2's Icu-back label", placed(down.m_currentSelect.m_listGraphNo)});
        std::vector<Box> shown;
        for (const Box& t : texts)
            if (t.rect.Width() != 0 && t.rect.Height() != 0)
                shown.push_back(t);
        // Both curve labels and both marks' labels are drawn at least.
        ASSERT_GE(shown.size(), 4u) << "paint " << paint;
        for (size_t i = 0; i < shown.size(); ++i)
            for (size_t j = i + 1; j < shown.size(); ++j)
                EXPECT_FALSE(Meet(shown[i].rect, shown[j].rect))
                    << "paint " << paint << ": " << shown[i] << " and " << shown[j];
    }

    // The DXF drawing lays its own texts (3 mm letters, lines 5 mm apart),
    // and there the two lines stand 10 mm apart (0.22 of a 45 mm decade),
    // less than the Icu label's "15.00kA": the Icu-back label starts a line
    // below the Icu label's last line, so its title stands at least 3 lines
    // (15 mm) below the Icu title.
    std::ostringstream out;
    s.doc->DoDXFOutGraph(out, *graph);
    std::istringstream in(out.str());
    std::string code, value;
    double x = 0.0, y = 0.0;
    double icuX = -1.0, icuY = 0.0, backX = -1.0, backY = 0.0;
    while (std::getline(in, code) && std::getline(in, value)) {
        if (code == "10")
            x = std::stod(value);
        else if (code == "20")
            y = std::stod(value);
        else if (code == "1" && value == "Icu")
            icuX = x, icuY = y;
        else if (code == "1" && value == "Icu-back")
            backX = x, backY = y;
    }
    ASSERT_GE(icuX, 0.0);
    ASSERT_GE(backX, 0.0);
    EXPECT_LE(backY, icuY - 15.0) << "Icu at (" << icuX << ", " << icuY << "), Icu-back at ("
                                  << backX << ", " << backY << ")";
}

// Selection at the second point is offered where a user who has selected one
// breaker in the automatic-selection mode looks: the skeleton's context
// menu, beside the selections by Icu and Ics, with its status prompt. Chosen
// there, it selects the breaker again for the current at the end of the wire
// below it.
TEST(SampleMenus, TheSecondPointSelectionIsInTheContextMenuOfModeFour) {
    Sample s("small-installation.tv2");
    REQUIRE_READY(s);
    ASSERT_TRUE(s.doc->DoModeCheck().bPassed);
    ASSERT_TRUE(s.doc->DoModeCalculation().bPassed);
    s.doc->DoModeSelect(2);
    ASSERT_EQ(s.doc->m_nMode, 4);
    CObjElement* breaker = s.Named("CB2");
    ASSERT_NE(breaker, nullptr);
    s.Select({"CB2"});
    QStringList texts;
    bool enabled = false;
    QString prompt;
    QTimer::singleShot(0, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu)
            return;
        QAction* second = nullptr;
        for (QAction* a : menu->actions()) {
            texts << a->text();
            if (a->text() == "Automatic at the second &point")
                second = a;
        }
        if (second) {
            enabled = second->isEnabled();
            prompt = second->statusTip();
            second->trigger();
        }
        menu->close();
    });
    fw::CRect symbol;
    breaker->GetSymbolRect(&symbol);
    fw::CPoint centre = symbol.CenterPoint();
    auto dc = s.skeleton->GetClientDC();
    dc->LPtoDP(&centre);
    s.skeleton->OnRButtonDown(0, centre);
    // Beside the other two selections of one breaker.
    ASSERT_GE(texts.size(), 3);
    EXPECT_EQ(texts[0], QString("Automatic by Ic&u"));
    EXPECT_EQ(texts[1], QString("Automatic by Ic&s"));
    EXPECT_EQ(texts[2], QString("Automatic at the second &point"));
    EXPECT_TRUE(enabled);
    EXPECT_FALSE(prompt.isEmpty());
    EXPECT_TRUE(prompt.contains("second point"));
    // Chosen, the breaker's selection criterion is the second point's.
    EXPECT_EQ(dynamic_cast<CEleLVCB&>(*breaker->GetElement()).m_nCriterion,
              CEleLVCB::kAtSecondPoint);
}

namespace {

// The labels a breaker lays on a graph: its curve's, its two markers' and
// its short-circuit current's, where it placed them on that graph.
std::vector<Box> BreakerLabels(const Sample& s, uint32_t graphNo) {
    auto placed = [graphNo](const CGraphNoList& list) {
        const CGraphNo* entry = list.DoFindGraphNo(graphNo);
        return entry && entry->m_listRefV2.GetAtIndex(0) ? entry->m_listRefV2.GetRect(0)
                                                         : fw::CRect();
    };
    std::vector<Box> labels;
    for (CObjElement* e : s.Elements()) {
        auto* b = dynamic_cast<CEleLVCB*>(e->GetElement());
        if (!b)
            continue;
        if (b->GetAdjust())
            labels.push_back(
                {b->m_strName + "'s curve label", placed(b->GetAdjust()->m_listGraphNo)});
        labels.push_back({b->m_strName + "'s Icu label", placed(b->m_currentOwn.m_listGraphNo)});
        labels.push_back(
            {b->m_strName + "'s selection label", placed(b->m_currentSelect.m_listGraphNo)});
        if (const CCalcPoint* point = b->GetCriterionPoint())
            labels.push_back({b->m_strName + "'s I\"k label", placed(point->m_listGraphNo)});
    }
    std::vector<Box> shown;
    for (const Box& l : labels)
        if (l.rect.Width() != 0 && l.rect.Height() != 0)
            shown.push_back(l);
    return shown;
}

// The graph the pair command made, painted in the co-ordination view with
// the program's fonts: every label stands inside the plot across (its
// rectangle is its text measured in the label font). Then written as a DXF
// drawing and read back: every text there, 3 mm high and so at most 3 mm a
// letter, stands inside the plot's frame (40 to 221.4 mm).
void ExpectLabelsInside(Sample& s, CObjGraph* graph, const std::string& what) {
    QApplication::processEvents();
    ASSERT_NE(graph, nullptr) << what;
    ASSERT_EQ(s.doc->m_listGraphs.GetCurrentGraph(), graph) << what;
    if (!s.p.Main()->CoordinationFrame)
        s.p.Main()->ExecuteCommand(tvid::ID_VIEW_COORDINATION);
    QApplication::processEvents();
    auto* frame = s.p.Main()->CoordinationFrame;
    auto* view = frame ? dynamic_cast<CTovarineView2*>(frame->GetActiveView()) : nullptr;
    ASSERT_NE(view, nullptr) << what;
    QImage image(2000, 1500, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    fw::CDC dc(&painter);
    view->OnPrepareDC(&dc);
    view->OnDraw(&dc);
    fw::CRect plot = graph->m_rectGraph;
    plot.NormalizeRect();
    const std::vector<Box> labels = BreakerLabels(s, graph->m_nGraphNo);
    EXPECT_GE(labels.size(), 4u) << what;
    for (const Box& label : labels) {
        fw::CRect r = label.rect;
        r.NormalizeRect();
        // The mark of a current beyond the graph's range is clipped away
        // with its label.
        if (r.left >= plot.right)
            continue;
        EXPECT_GE(r.left, plot.left) << what << ": " << label;
        EXPECT_LE(r.right, plot.right) << what << ": " << label << " in a plot to " << plot.right;
    }

    std::ostringstream out;
    s.doc->DoDXFOutGraph(out, *graph);
    std::istringstream in(out.str());
    std::string code, value;
    double x = 0.0;
    bool inText = false;
    bool right = false; // aligned right at x
    std::string text;
    int texts = 0;
    // Each text's line (3 mm a letter at most) from x, or up to x when it
    // is aligned right there.
    auto check = [&] {
        if (!inText || text.empty())
            return;
        ++texts;
        const double width = 3.0 * static_cast<double>(text.size());
        const double left = right ? x - width : x;
        EXPECT_GE(left, 40.0) << what << ": \"" << text << "\" at " << x;
        EXPECT_LE(left + width, 221.4) << what << ": \"" << text << "\" at " << x;
    };
    while (std::getline(in, code) && std::getline(in, value)) {
        if (code == "0") {
            check();
            inText = value == "TEXT";
            right = false;
            text.clear();
        } else if (inText && code == "10") {
            x = std::stod(value);
        } else if (inText && code == "1") {
            text = value;
        } else if (inText && code == "72") {
            right = value == "2";
        }
    }
    check();
    EXPECT_GT(texts, 0) << what;
}

} // namespace

TEST(SampleLayout, TheGraphsLabelsStayInsideThePlot) {
    {
        Sample s("small-installation.tv2");
        REQUIRE_READY(s);
        ASSERT_TRUE(s.doc->DoModeCheck().bPassed);
        ASSERT_TRUE(s.doc->DoModeCalculation().bPassed);
        s.doc->DoModeSelect(2);
        s.doc->DoModeWork(5);
        s.Select({"CB1", "CB2"});
        ExpectLabelsInside(s, s.doc->DoSubModeCommand(tvid::ID_SELECT_CASCADE),
                           "cascade of CB1 and CB2");
        ASSERT_TRUE(s.doc->DoModeWork(6).bRan);
        s.Select({"CB1", "CB3"});
        ExpectLabelsInside(s, s.doc->DoSubModeCommand(tvid::ID_SELECT_BY_INST_LIMITING),
                           "Inst. with current-limiting of CB1 and CB3");
    }
    Sample s("groups-and-settings.tv2");
    REQUIRE_READY(s);
    ASSERT_TRUE(s.doc->DoModeCheck().bPassed);
    ASSERT_TRUE(s.doc->DoModeCalculation().bPassed);
    s.doc->DoModeSelect(2);
    s.doc->DoModeWork(6);
    s.Select({"CB1", "CB2"});
    s.doc->DoSubModeCommand(tvid::ID_SELECT_BY_TABLE);
    s.Select({"CB1", "CB4"});
    ExpectLabelsInside(s, s.doc->DoSubModeCommand(tvid::ID_SELECT_BY_INST_LIMITING),
                       "Table of CB1 and CB2, Inst. with current-limiting of CB1 and CB4");
}

// A label laid right of its anchor that would cross the plot's right edge
// is laid left of it, the same gap away; one that fits stays; one too wide
// for either side keeps inside the plot.
TEST(GraphTexts, ALabelCrossingThePlotsRightEdgeIsLaidLeftOfItsAnchor) {
    CObjGraph graph;
    graph.m_rectGraph = fw::CRect(400, 3806, 2214, 1200);
    struct Case {
        int32_t left, width, gap, expectedLeft;
    };
    const Case cases[] = {
        {1000, 300, 5, 1000}, // inside: stays
        {2105, 300, 5, 1795}, // anchor 2100: laid from 1795 to 2095
        {2180, 100, 0, 2080}, // anchor 2180, no gap: ends at the anchor
        {500, 1900, 5, 400},  // wider than the room left of the anchor
        {2210, 100, 5, 2100}, // anchor 2205: ends 5 left of it
        {2300, 100, 5, 2300}, // anchor beyond the plot: cut away with its mark
    };
    for (const Case& c : cases) {
        fw::CRect rect(c.left, 3000, c.left + c.width, 2950);
        graph.DoLayText(rect, c.gap);
        EXPECT_EQ(rect.left, c.expectedLeft) << c.left;
        EXPECT_EQ(rect.Width(), c.width) << c.left;
        EXPECT_EQ(rect.top, 3000) << c.left;
    }
}
