// Both sample projects walked as their README walks them, with the mouse:
// each mode by its toolbar command, each breaker clicked, Shift-clicked and
// right-clicked at its symbol on the skeleton view through the window (as
// the platform delivers a click), each pair command chosen from the context
// menu by its text. After every step the test reads what the user sees: the
// selection, the commands the menu offers enabled, the fill colours and
// labels the view paints, the messages and the graph that opened.

#include "OpenedSample.h"
#include "SkeletonMouse.h"

#include "app/elements/protection/CEleLVCB.h"
#include "app/protection/CObjGraph.h"
#include "app/records/TovarineIds.h"
#include "app/shell/CChildFrame1.h"
#include "app/shell/CTovarineDoc.h"
#include "app/shell/CTovarineView1.h"
#include "app/shell/model/CObjElement.h"
#include "app/shell/model/CObjElementList.h"
#include "app/shell/model/CObjGroup.h"

#include "framework/DeviceContext.h"

#include <QApplication>
#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

namespace {

// COLORREF values (0xBBGGRR) of the fills the README names.
constexpr uint32_t kCyan = 0xFFFF00;
constexpr uint32_t kYellow = 0x00FFFF;
constexpr uint32_t kGreen = 0x00FF00;
constexpr uint32_t kMagenta = 0xFF00FF;

using Names = std::set<std::string>;

using shelltest::MenuSeen;

struct MouseWalk : shelltest::OpenedSample {
    using OpenedSample::OpenedSample;

    CObjElement* Named(const std::string& name) const {
        CObjElementList list;
        doc->CollectElements(list);
        for (CObjElement* e : list)
            if (e->GetName() == name)
                return e;
        return nullptr;
    }
    // The elements whose groups are selected.
    Names Selected() const {
        Names names;
        CObjElementList list;
        doc->CollectElements(list);
        for (CObjElement* e : list)
            if (e->IsSelected(0) == 1)
                names.insert(e->GetName());
        return names;
    }
    // The selected groups of the top level, by name (an element's own group
    // by the element's name).
    Names SelectedGroups() const {
        Names names;
        for (const auto& group : doc->m_listGroups)
            if (group->GetSelected() == 1)
                names.insert(group->GetElement() ? group->GetElement()->GetName()
                                                 : group->m_strName);
        return names;
    }
    Names Groups() const {
        Names names;
        for (const auto& group : doc->m_listGroups)
            if (!group->GetElement())
                names.insert(group->m_strName);
        return names;
    }

    // The toolbar's mode button.
    void Press(unsigned mode) {
        p.Main()->ExecuteCommand(mode);
        QApplication::processEvents();
    }
    // The skeleton's window brought to the front, as the user does after a
    // command opened the co-ordination view.
    void Front() {
        p.Main()->MDIActivate(p.Main()->SkeletonFrame);
        QApplication::processEvents();
    }
    // The window point over a point inside the symbol, clear of its outline
    // and its calculation-point arrow.
    QPoint At(const std::string& name) {
        CObjElement* e = Named(name);
        if (!e)
            return QPoint(-1, -1);
        fw::CRect r;
        e->GetSymbolRect(&r);
        r.NormalizeRect();
        fw::CPoint point(r.left + r.Width() / 4 + 2, r.top + r.Height() / 3);
        skeleton->GetClientDC()->LPtoDP(&point);
        return QPoint(point.x, point.y);
    }
    void Mouse(Qt::MouseButton button, Qt::KeyboardModifiers keys, const std::string& name) {
        Front();
        const QPoint at = At(name);
        ASSERT_TRUE(skeleton->rect().contains(at)) << name << " is not in the window";
        shelltest::ClickView(skeleton, at, button, keys);
    }
    void Click(const std::string& name) { Mouse(Qt::LeftButton, Qt::NoModifier, name); }
    void ShiftClick(const std::string& name) { Mouse(Qt::LeftButton, Qt::ShiftModifier, name); }
    // Right-clicks the symbol and, when the menu offers the command enabled,
    // chooses it; what the menu offered.
    MenuSeen RightClick(const std::string& name, const std::string& choose = {}) {
        Front();
        const QPoint at = At(name);
        EXPECT_TRUE(skeleton->rect().contains(at)) << name << " is not in the window";
        return shelltest::RightClickView(skeleton, at, choose);
    }

    // The skeleton window as it is on the screen.
    QImage Screen() {
        Front();
        return shelltest::OnScreen(skeleton);
    }
    // The COLORREF the window shows inside the symbol.
    uint32_t Fill(const std::string& name) {
        const QImage image = Screen();
        const QPoint at = At(name);
        if (!image.rect().contains(at))
            return 0xFFFFFFFFu;
        const QRgb pixel = image.pixel(at);
        return static_cast<uint32_t>(qBlue(pixel)) << 16 |
               static_cast<uint32_t>(qGreen(pixel)) << 8 | static_cast<uint32_t>(qRed(pixel));
    }
    // Every text the skeleton paints, one line each.
    std::string Texts() {
        QImage image(4000, 3000, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        fw::CRecordingDC dc(96, false, &painter);
        skeleton->OnPrepareDC(&dc);
        skeleton->OnDraw(&dc);
        std::string all;
        for (const fw::CDrawRecord& r : dc.Records())
            if (r.kind == fw::CDrawRecord::Text)
                all += r.text + "\n";
        return all;
    }
    std::string GraphName() const {
        const CObjGraph* graph = doc->m_listGraphs.GetCurrentGraph();
        return graph ? graph->m_strName : std::string();
    }
    bool SaidLast(const std::string& text) const {
        return messages.Count() > 0 && messages.Last().text.find(text) != std::string::npos;
    }
    const CEleLVCB& Breaker(const std::string& name) const {
        return dynamic_cast<const CEleLVCB&>(*Named(name)->GetElement());
    }
};

#define REQUIRE_READY(s) ASSERT_TRUE((s).Ready()) << "program, views, sample or databases missing"

const char* const kSelectiveBy[] = {"Selective by Table", "Selective by Inst.",
                                    "Selective by Inst.DC",
                                    "Selective by Inst. with current-limiting"};

} // namespace

TEST(SampleMouseWalk, TheSmallInstallationAsItsReadmeWalksIt) {
    MouseWalk s("small-installation.tv2");
    REQUIRE_READY(s);
    s.skeleton->ScrollToPosition(fw::CPoint(0, 0));

    // 1. Check skeleton.
    s.Press(tvid::ID_MODE_CHECK);
    EXPECT_TRUE(s.SaidLast("The check of the skeleton was completed."));
    // 2. Calculation: the fault currents on the labels.
    s.Press(tvid::ID_MODE_CALCULATION);
    ASSERT_EQ(s.doc->m_nMode, 3);
    const std::string texts = s.Texts();
    for (const char* text : {"I\"k3direct=5.7309kA", "I\"k3=5.6108kA", "I\"k3direct=5.6108kA",
                             "I\"k3=2.6279kA", "I\"k3=2.7978kA", "I\"k3=3.5747kA"})
        EXPECT_NE(texts.find(text), std::string::npos) << text << " not painted in\n" << texts;
    // 3. Selection by Icu: every breaker keeps its type and turns cyan.
    s.Press(tvid::ID_MODE_ICU);
    ASSERT_EQ(s.doc->m_nMode, 4);
    for (const char* name : {"CB1", "CB2", "CB3", "CB4"})
        EXPECT_EQ(s.Fill(name), kCyan) << name;

    // 4. Cascade: click CB1, Shift-click CB2, Cascade from the menu.
    s.Press(tvid::ID_MODE_CASCADE);
    s.Click("CB1");
    EXPECT_EQ(s.Selected(), Names({"CB1"}));
    s.ShiftClick("CB2");
    EXPECT_EQ(s.Selected(), Names({"CB1", "CB2"}));
    MenuSeen menu = s.RightClick("CB2", "Cascade");
    EXPECT_TRUE(menu["Cascade"]);
    EXPECT_EQ(s.Breaker("CB2").m_currentSelect.m_dIcuBack, 25000.0);
    EXPECT_EQ(s.Fill("CB2"), kYellow);
    EXPECT_EQ(s.GraphName(), "Cascade1");
    EXPECT_NE(s.p.Main()->CoordinationFrame, nullptr);

    // 5. Discrimination: with CB1 and CB2 still selected from the cascade,
    // a click on CB1 selects it alone and a Shift-click adds CB3.
    s.Press(tvid::ID_MODE_DISCRIMINATION);
    ASSERT_EQ(s.doc->m_nMode, 6);
    s.Click("CB1");
    EXPECT_EQ(s.Selected(), Names({"CB1"}));
    s.ShiftClick("CB3");
    EXPECT_EQ(s.Selected(), Names({"CB1", "CB3"}));
    menu = s.RightClick("CB3", "Selective by Inst.");
    for (const char* command : kSelectiveBy)
        EXPECT_TRUE(menu[command]) << command;
    EXPECT_EQ(s.Selected(), Names({"CB1", "CB3"}));
    EXPECT_EQ(s.Breaker("CB3").m_currentSelect.m_dIs, 2000.0);
    EXPECT_EQ(s.GraphName(), "Discrimination2");
    EXPECT_EQ(s.Fill("CB3"), kGreen);
    s.RightClick("CB3", "Selective by Inst.DC");
    EXPECT_NEAR(s.Breaker("CB3").m_currentSelect.m_dIs, 1991.85, 0.005);
    s.RightClick("CB3", "Selective by Inst. with current-limiting");
    EXPECT_NEAR(s.Breaker("CB3").m_currentSelect.m_dIs, 4928.19, 0.005);
    EXPECT_EQ(s.GraphName(), "Discrimination2");
    s.messages.Clear();
    s.RightClick("CB3", "Selective by Table");
    EXPECT_TRUE(s.SaidLast("This combination is not found in the authorized table."));
    EXPECT_EQ(s.GraphName(), "Discrimination2");
    EXPECT_EQ(s.Fill("CB3"), kGreen);

    // 6. Electric shock on TT: nothing to check, the command disabled.
    s.Press(tvid::ID_MODE_SHOCK);
    if (s.doc->m_nMode == 8) {
        s.Click("CB4");
        EXPECT_EQ(s.Selected(), Names({"CB4"}));
        menu = s.RightClick("CB4");
        EXPECT_FALSE(menu["Electric shock"]);
    }
}

TEST(SampleMouseWalk, ThePumpStationAsItsReadmeWalksIt) {
    MouseWalk s("groups-and-settings.tv2");
    REQUIRE_READY(s);
    s.skeleton->ScrollToPosition(fw::CPoint(0, 0));

    // 1. Check and calculation: the earth-fault currents under I"k3.
    s.Press(tvid::ID_MODE_CHECK);
    s.Press(tvid::ID_MODE_CALCULATION);
    ASSERT_EQ(s.doc->m_nMode, 3);
    const std::string texts = s.Texts();
    EXPECT_NE(texts.find("I\"k1"), std::string::npos) << texts;
    EXPECT_NE(texts.find("I\"k1(PE)"), std::string::npos) << texts;
    // 2. Selection by Icu: the types, W3 magenta.
    s.Press(tvid::ID_MODE_ICU);
    ASSERT_EQ(s.doc->m_nMode, 4);
    EXPECT_EQ(s.Breaker("CB1").DoGetTextTypeName(), "KVC-800S");
    EXPECT_EQ(s.Breaker("CB2").DoGetTextTypeName(), "KVC-250S");
    EXPECT_EQ(s.Breaker("CB4").DoGetTextTypeName(), "KVC-63H");
    EXPECT_EQ(s.Fill("W3"), kMagenta);

    // 3. Wire protection: a click on CB4 selects its group.
    s.Press(tvid::ID_MODE_WIRE_PROTECTION);
    s.Click("CB4");
    EXPECT_EQ(s.SelectedGroups(), Names({"Auxiliaries"}));
    EXPECT_EQ(s.Selected().count("W3"), 1u);
    MenuSeen menu = s.RightClick("CB4", "By let-through energy at wire-end");
    EXPECT_TRUE(menu["By let-through energy at wire-end"]);
    EXPECT_NE(s.Fill("W3"), kMagenta);
    EXPECT_EQ(s.Texts().find("NG by short-circuit"), std::string::npos);

    // 4. Discrimination: release the pumps' group, then the two pairs.
    s.Press(tvid::ID_MODE_DISCRIMINATION);
    ASSERT_EQ(s.doc->m_nMode, 6);
    s.Click("CB2");
    EXPECT_EQ(s.SelectedGroups(), Names({"Pumps"}));
    s.RightClick("CB2", "Group release");
    EXPECT_EQ(s.Groups().count("Pumps"), 0u);
    EXPECT_EQ(s.Groups().count("Pump 1"), 1u);
    EXPECT_EQ(s.Groups().count("Pump 2"), 1u);
    s.Click("CB1");
    EXPECT_EQ(s.SelectedGroups(), Names({"CB1"}));
    s.ShiftClick("CB2");
    EXPECT_EQ(s.SelectedGroups(), Names({"CB1", "Pump 1"}));
    menu = s.RightClick("CB2", "Selective by Table");
    EXPECT_TRUE(menu["Selective by Table"]);
    EXPECT_EQ(s.Breaker("CB2").m_currentSelect.m_dIs, 6400.0);
    EXPECT_EQ(s.Fill("CB2"), kGreen);
    EXPECT_EQ(s.GraphName(), "Discrimination1");
    // The pair of the table is still selected: a click on CB1 selects it
    // alone, the Shift-click adds only the auxiliaries.
    s.Click("CB1");
    EXPECT_EQ(s.SelectedGroups(), Names({"CB1"}));
    s.ShiftClick("CB4");
    EXPECT_EQ(s.SelectedGroups(), Names({"CB1", "Auxiliaries"}));
    menu = s.RightClick("CB4", "Selective by Inst. with current-limiting");
    for (const char* command : kSelectiveBy)
        EXPECT_TRUE(menu[command]) << command;
    EXPECT_NEAR(s.Breaker("CB4").m_currentSelect.m_dIs, 25760.0, 5.0);
    EXPECT_EQ(s.Fill("CB4"), kGreen);
    EXPECT_EQ(s.GraphName(), "Discrimination2");

    // 5. Electric shock of CB4, then of CB2, each one clicked alone.
    s.Press(tvid::ID_MODE_SHOCK);
    ASSERT_EQ(s.doc->m_nMode, 8);
    s.Click("CB4");
    EXPECT_EQ(s.SelectedGroups(), Names({"Auxiliaries"}));
    menu = s.RightClick("CB4", "Electric shock");
    EXPECT_TRUE(menu["Electric shock"]);
    EXPECT_EQ(s.GraphName(), "Disconnect3");
    s.Click("CB2");
    EXPECT_EQ(s.SelectedGroups(), Names({"Pump 1"}));
    menu = s.RightClick("CB2", "Electric shock");
    EXPECT_TRUE(menu["Electric shock"]);
    EXPECT_EQ(s.GraphName(), "Disconnect4");
}
