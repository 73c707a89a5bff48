// The samples' co-ordination graphs written as DXF drawings, as the README's
// walk makes them, with each of the two font sets on the screen: read back
// strictly, every label stands beside its own curve or line, meets no other
// label and crosses no edge of the plot's frame; the axis titles and the
// shock graphs' earthing text are those the screen shows, and no scale
// number runs past the frame.

#include "OpenedSample.h"
#include "ShellTestSupport.h"

#include "DxfReadBack.h"

#include "app/protection/CObjGraph.h"
#include "app/records/TovarineIds.h"
#include "app/shell/CChildFrame2.h"
#include "app/shell/CTovarineDoc.h"
#include "app/shell/CTovarineView2.h"
#include "app/shell/model/CObjElement.h"
#include "app/shell/model/CObjElementList.h"
#include "resources/StringTables.h"
#include "tests/common/FixtureDb.h"

#include "framework/DeviceContext.h"
#include "framework/StringTable.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

extern const char* const kTovarineStringTable;

namespace {

// Every face of the program's fonts replaced for as long as it lives.
class FontFaces {
public:
    explicit FontFaces(const std::string& face) {
        m_table = kTovarineStringTable;
        for (size_t at = m_table.find("\tArial\n"); at != std::string::npos;
             at = m_table.find("\tArial\n", at + 1))
            m_table.replace(at + 1, 5, face);
        fw::RegisterStringTable(m_table.c_str());
    }
    ~FontFaces() { RegisterTovarineStrings(); }
    FontFaces(const FontFaces&) = delete;
    FontFaces& operator=(const FontFaces&) = delete;

private:
    std::string m_table; // the registered table must outlive its use
};

struct Sample : shelltest::OpenedSample {
    using OpenedSample::OpenedSample;

    void Select(const std::vector<std::string>& names) {
        doc->m_listGroups.DoClearSelection(*doc);
        CObjElementList list;
        doc->CollectElements(list);
        for (CObjElement* e : list) {
            e->SetSelect(0);
            for (const std::string& name : names)
                if (e->GetName() == name)
                    e->SetSelect(1);
        }
    }
    void Run(const std::vector<std::string>& names, unsigned id) {
        Select(names);
        doc->DoSubModeCommand(id);
    }

    CTovarineView2* Coordination() {
        if (!p.Main()->CoordinationFrame)
            p.Main()->ExecuteCommand(tvid::ID_VIEW_COORDINATION);
        QApplication::processEvents();
        auto* frame = p.Main()->CoordinationFrame;
        return frame ? dynamic_cast<CTovarineView2*>(frame->GetActiveView()) : nullptr;
    }

    // Shows the graph in the co-ordination view and paints it, which lays
    // its labels out on the screen.
    void Show(CTovarineView2* view, CObjGraph* graph) {
        for (const auto& g : doc->m_listGraphs)
            g->m_nCurrent = g.get() == graph ? 1 : 0;
        doc->UpdateAllViews(10, nullptr);
        QApplication::processEvents();
        QImage image(2000, 1500, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        fw::CDC dc(&painter);
        view->OnPrepareDC(&dc);
        view->OnDraw(&dc);
    }
};

// The plot's frame in mm.
constexpr double kLeft = 40.0, kBottom = 120.0, kRight = 221.4, kTop = 380.6;
// How far a label may stand from its own curve or line, in mm.
constexpr double kBeside = 5.0;

// A label: its lines (consecutive texts of the curves' layer at one x, one
// alignment, each below the one before) and the polylines written after it,
// its curve or line.
struct Label {
    std::vector<const dxftest::Entity*> lines;
    std::vector<const dxftest::Entity*> own;
    std::string Text() const {
        std::string text;
        for (const auto* l : lines)
            text += (text.empty() ? "" : " / ") + l->text;
        return text;
    }
};

std::vector<Label> Labels(const dxftest::Drawing& d) {
    std::vector<Label> labels;
    const dxftest::Entity* last = nullptr;
    for (const dxftest::Entity& e : d.entities) {
        if (e.layer == "0")
            continue; // the form's grid, numbers and titles
        if (e.type == "TEXT") {
            const bool sameLabel = last && !labels.empty() && labels.back().own.empty() &&
                                   e.halign == last->halign && e.alignX == last->alignX &&
                                   e.points[0].first == last->points[0].first &&
                                   e.points[0].second < last->points[0].second &&
                                   e.points[0].second >= last->points[0].second - 10.5;
            if (!sameLabel)
                labels.push_back({});
            labels.back().lines.push_back(&e);
            last = &e;
        } else if (e.type == "POLYLINE" && !labels.empty()) {
            labels.back().own.push_back(&e);
        }
    }
    return labels;
}

// Whether the box crosses one of the frame's edges.
bool CrossesFrame(const dxftest::Box& b) {
    const bool acrossX = b.left < kRight && b.right > kLeft;
    const bool acrossY = b.bottom < kTop && b.top > kBottom;
    auto straddles = [](double low, double high, double at) { return low < at && high > at; };
    return (acrossY && (straddles(b.left, b.right, kLeft) || straddles(b.left, b.right, kRight))) ||
           (acrossX && (straddles(b.bottom, b.top, kBottom) || straddles(b.bottom, b.top, kTop)));
}

void ExpectLabelsBesideAndApart(const dxftest::Drawing& d, const std::string& where) {
    const std::vector<Label> labels = Labels(d);
    EXPECT_GE(labels.size(), 2u) << where;
    for (size_t i = 0; i < labels.size(); ++i) {
        const Label& label = labels[i];
        for (const auto* line : label.lines) {
            EXPECT_EQ(line->height, 3.0) << where << ": " << line->text;
            EXPECT_FALSE(CrossesFrame(dxftest::TextBox(*line)))
                << where << ": \"" << line->text << "\" crosses the frame";
        }
        // Beside its own curve or line: some line of the label within a few
        // mm of some segment of it, in letters as wide as they are high and
        // in letters half as wide (a label laid left of its line must end
        // beside it whatever the font).
        for (double widthFactor : {1.0, 0.5}) {
            if (label.own.empty())
                break;
            double nearest = 1e300;
            for (const auto* line : label.lines)
                for (const auto* polyline : label.own)
                    for (size_t k = 0; k + 1 < polyline->points.size(); ++k)
                        nearest = std::min(
                            nearest,
                            dxftest::FromSegmentToBox(polyline->points[k], polyline->points[k + 1],
                                                      dxftest::TextBox(*line, widthFactor)));
            EXPECT_LE(nearest, kBeside)
                << where << ": \"" << label.Text() << "\" stands " << nearest
                << " mm from its own curve or line, letters " << widthFactor << " as wide as high";
        }
        for (size_t j = i + 1; j < labels.size(); ++j)
            for (const auto* a : label.lines)
                for (const auto* b : labels[j].lines)
                    EXPECT_FALSE(dxftest::Meet(dxftest::TextBox(*a), dxftest::TextBox(*b)))
                        << where << ": \"" << a->text << "\" at (" << a->points[0].first << ", "
                        << a->points[0].second << ") meets \"" << b->text << "\" at ("
                        << b->points[0].first << ", " << b->points[0].second << ")";
    }
}

// The texts of the form's layer: the scale numbers along the current axis
// stay within the frame across; the titles are the screen's.
void ExpectFormTexts(const dxftest::Drawing& d, const CObjGraph& graph, const std::string& where) {
    bool currentTitle = false, timeTitle = false;
    for (const dxftest::Entity& e : d.entities) {
        if (e.type != "TEXT" || e.layer != "0")
            continue;
        currentTitle = currentTitle || e.text == graph.GetCurrentAxisTitle();
        timeTitle = timeTitle || e.text == graph.GetTimeAxisTitle();
        if (e.rotation == 0.0 && e.points[0].second < kBottom - 3.0 && e.height == 2.5) {
            const dxftest::Box b = dxftest::TextBox(e);
            EXPECT_GE(b.left, kLeft - 1e-6) << where << ": scale number " << e.text;
            EXPECT_LE(b.right, kRight + 1e-6) << where << ": scale number " << e.text;
        }
    }
    EXPECT_TRUE(currentTitle) << where << ": no \"" << graph.GetCurrentAxisTitle() << "\"";
    EXPECT_TRUE(timeTitle) << where << ": no \"" << graph.GetTimeAxisTitle() << "\"";
}

bool HasText(const dxftest::Drawing& d, const std::string& text) {
    for (const dxftest::Entity& e : d.entities)
        if (e.type == "TEXT" && e.text == text)
            return true;
    return false;
}

// Writes every graph of the sample as DXF and checks each.
void CheckGraphs(Sample& s, const std::string& sample, const QString& python,
                 const std::string& folder, const std::string& face, int expected) {
    CTovarineView2* view = s.Coordination();
    ASSERT_NE(view, nullptr);
    std::vector<CObjGraph*> graphs;
    for (const auto& g : s.doc->m_listGraphs)
        graphs.push_back(g.get());
    EXPECT_EQ(static_cast<int>(graphs.size()), expected) << sample;
    // Where the drawings are kept to be looked at, when asked.
    const char* keep = std::getenv("TV_KEEP_DXF");
    for (CObjGraph* graph : graphs) {
        s.Show(view, graph);
        const std::string where = sample + ", " + graph->m_strName + ", " + face;
        std::string text, error, note;
        ASSERT_TRUE(s.doc->DoMakeDXFDrawing(
            *graph, CTovarineDocData::GetDXFFormPath(graph->m_dCurrentMin), &text, &error, &note))
            << where << ": " << error;
        std::string name = sample.substr(0, sample.find('.')) + "-" + graph->m_strName + "-" + face;
        std::replace(name.begin(), name.end(), ' ', '_');
        const std::string path = folder + name + ".dxf";
        std::ofstream(path, std::ios::binary) << text;
        if (keep && *keep)
            QFile::copy(QString::fromStdString(path),
                        QString::fromStdString(std::string(keep) + "/" + name + ".dxf"));
        const dxftest::Drawing d = dxftest::Read(python, path);
        EXPECT_EQ(d.auditErrors, 0) << where;
        ExpectLabelsBesideAndApart(d, where);
        ExpectFormTexts(d, *graph, where);
        if (graph->m_nKind == CObjGraph::kDisconnect) {
            EXPECT_TRUE(HasText(d, "TN-S")) << where;
        }
    }
}

class SampleGraphDxf : public ::testing::TestWithParam<const char*> {};

} // namespace

TEST_P(SampleGraphDxf, EveryLabelBesideItsOwnCurveAndApart) {
    const QString python = dxftest::EzdxfPython();
    if (python.isEmpty())
        GTEST_SKIP() << "python3 with ezdxf is not available";
    FontFaces faces(GetParam());
    tvtest::TempFolder folder;
    const std::string face = GetParam();
    {
        Sample s("small-installation.tv2");
        ASSERT_TRUE(s.Ready());
        ASSERT_TRUE(s.doc->DoModeCheck().bPassed);
        ASSERT_TRUE(s.doc->DoModeCalculation().bPassed);
        s.doc->DoModeSelect(2);
        s.doc->DoModeWork(5);
        s.Run({"CB1", "CB2"}, tvid::ID_SELECT_CASCADE);
        s.doc->DoModeWork(6);
        s.Run({"CB1", "CB3"}, tvid::ID_SELECT_BY_INST);
        s.Run({"CB1", "CB3"}, tvid::ID_SELECT_BY_INST_DC);
        s.Run({"CB1", "CB3"}, tvid::ID_SELECT_BY_INST_LIMITING);
        CheckGraphs(s, "small-installation", python, folder.Path(), face, 2);
    }
    Sample s("groups-and-settings.tv2");
    ASSERT_TRUE(s.Ready());
    ASSERT_TRUE(s.doc->DoModeCheck().bPassed);
    ASSERT_TRUE(s.doc->DoModeCalculation().bPassed);
    s.doc->DoModeSelect(2);
    s.doc->DoModeWork(7);
    s.Run({"CB4", "W3"}, tvid::ID_PROTECT_ENERGY_END);
    s.doc->DoModeWork(6);
    s.Run({"CB1", "CB2"}, tvid::ID_SELECT_BY_TABLE);
    s.Run({"CB1", "CB4"}, tvid::ID_SELECT_BY_INST_LIMITING);
    s.doc->DoModeWork(8);
    s.Run({"CB4"}, tvid::ID_SHOCK_CHECK);
    s.Run({"CB2"}, tvid::ID_SHOCK_CHECK);
    CheckGraphs(s, "groups-and-settings", python, folder.Path(), face, 4);
}

INSTANTIATE_TEST_SUITE_P(Fonts, SampleGraphDxf, ::testing::Values("Liberation Sans", "DejaVu Sans"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             std::string name = info.param;
                             name.erase(std::remove(name.begin(), name.end(), ' '), name.end());
                             return name;
                         });
