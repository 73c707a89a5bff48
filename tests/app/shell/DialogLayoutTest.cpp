// Every dialog and property sheet of the main program, opened as the user
// opens it and laid out in the application's font: no label, check box,
// radio button, push button or group title may show less than its whole
// text, and a sheet stays on the screen with OK and Cancel below its pages.

#include "app/elements/conductors/CEleBusBar.h"
#include "app/elements/conductors/CEleBusDuct.h"
#include "app/elements/conductors/CEleWire.h"
#include "app/elements/conductors/dialogs/CDlgEleBusBarSheet.h"
#include "app/elements/conductors/dialogs/CDlgEleBusDuctSheet.h"
#include "app/elements/conductors/dialogs/CDlgEleWireSheet.h"
#include "app/elements/protection/CEleLVCB.h"
#include "app/elements/supply/CEleCapacitor.h"
#include "app/elements/supply/CEleGenerator.h"
#include "app/elements/supply/CEleLoad.h"
#include "app/elements/supply/CEleMotor.h"
#include "app/elements/supply/CEleMotorEff.h"
#include "app/elements/supply/CEleText.h"
#include "app/elements/supply/CEleTrans1.h"
#include "app/elements/supply/CEleTrans3.h"
#include "app/elements/supply/dialogs/CDlgEleCapacitor.h"
#include "app/elements/supply/dialogs/CDlgEleGenerator.h"
#include "app/elements/supply/dialogs/CDlgEleLoad.h"
#include "app/elements/supply/dialogs/CDlgEleMotor.h"
#include "app/elements/supply/dialogs/CDlgEleMotorEff.h"
#include "app/elements/supply/dialogs/CDlgEleSource.h"
#include "app/elements/supply/dialogs/CDlgEleText.h"
#include "app/elements/supply/dialogs/CDlgEleTrans1.h"
#include "app/elements/supply/dialogs/CDlgEleTrans3.h"
#include "app/elements/supply/dialogs/CDlgEleZeroCond.h"
#include "app/protection/CObjAdjust.h"
#include "app/protection/CObjGraph.h"
#include "app/protection/dialogs/CAdjustSheet.h"
#include "app/protection/dialogs/CDlgGapLineSheet.h"
#include "app/protection/dialogs/CDlgPrintSpecial.h"
#include "app/protection/dialogs/CDlgSetupGraph.h"
#include "app/records/DocSettings.h"
#include "app/records/ElementKinds.h"
#include "app/shell/dialogs/CDlgSetup.h"
#include "app/shell/model/CObjElement.h"
#include "app/shell/model/CTovarineDocData.h"
#include "framework/Resources.h"
#include "shellcommon/CAboutDlg.h"
#include "shellcommon/CDlgSetupPage.h"
#include "tests/app/TestNetwork.h"
#include "tests/app/elements/ModelDatabasesTestSupport.h"
#include "tests/app/elements/conductors/ConductorTestSupport.h"
#include "tests/app/protection/AdjustTestSupport.h"
#include "tests/common/DialogFit.h"

#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTabWidget>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using elementtest::WithDatabases;

std::string Join(const std::vector<std::string>& texts) {
    std::string all;
    for (const std::string& t : texts)
        all += "\n  " + t;
    return all;
}

// Shown and laid out in the application's font: every text whole, every
// control inside the dialog (none on its edge), and the dialog no larger than
// the screen it opens on.
void ExpectWholeTexts(QDialog& dialog, const std::string& name) {
    dialog.show();
    EXPECT_EQ("", Join(dialogfit::CutTexts(&dialog))) << name;
    EXPECT_EQ("", Join(dialogfit::CutTabTitles(&dialog))) << name;
    EXPECT_EQ("", Join(dialogfit::ControlsOutside(&dialog))) << name;
    const QRect screen = dialog.screen()->availableGeometry();
    EXPECT_LE(dialog.width(), screen.width()) << name;
    EXPECT_LE(dialog.height(), screen.height()) << name;
}

// A sheet shown with every page visited: every page's texts whole, the
// sheet on the screen, OK and Cancel below the pages at the right.
void ExpectSheetLaidOut(fw::CPropertySheet& sheet, const std::string& name) {
    sheet.DoStart();
    sheet.show();
    const QRect screen = sheet.screen()->availableGeometry();
    EXPECT_LE(sheet.width(), screen.width()) << name;
    EXPECT_LE(sheet.height(), screen.height()) << name;
    for (int i = 0; i < sheet.GetPageCount(); ++i) {
        ASSERT_TRUE(sheet.SetActivePage(i)) << name << " page " << i;
        EXPECT_EQ("", Join(dialogfit::CutTexts(sheet.GetPage(i))))
            << name << " page " << sheet.GetPage(i)->GetCaption();
    }
    const QRect tab = sheet.GetTabWidget()->geometry();
    for (unsigned id : {1u, 2u}) {
        auto* button = fw::FindControlAs<QPushButton>(&sheet, id);
        ASSERT_NE(nullptr, button) << name;
        const QRect r(button->mapTo(&sheet, QPoint(0, 0)), button->size());
        EXPECT_GE(r.top(), tab.bottom()) << name << " button " << id;
        EXPECT_GT(r.left(), tab.center().x()) << name << " button " << id;
    }
    EXPECT_EQ("", Join(dialogfit::CutTexts(&sheet))) << name;
    EXPECT_EQ("", Join(dialogfit::CutTabTitles(&sheet))) << name;
    EXPECT_EQ("", Join(dialogfit::ControlsOutside(&sheet))) << name;
}

// An element of the kind set up as placed on a new diagram.
template <class Model> Model NewElement(int32_t kind) {
    condtest::TestDocument doc;
    CObjElement element(kind);
    element.DoInitNewElement(doc);
    return *static_cast<Model*>(element.GetElement());
}

class DialogLayout : public WithDatabases {};

TEST_F(DialogLayout, SupplyDialogsShowTheirTextsWhole) {
    {
        CDlgEleSource dlg;
        dlg.OnInitDialog();
        ExpectWholeTexts(dlg, "source");
    }
    {
        CDlgEleTrans3 dlg;
        dlg.m_eleTrans3 = NewElement<CEleTrans3>(kKindTrans3);
        dlg.OnInitDialog();
        ExpectWholeTexts(dlg, "three-phase transformer");
    }
    {
        CDlgEleTrans1 dlg;
        dlg.m_eleTrans1 = NewElement<CEleTrans1>(kKindTrans1);
        dlg.OnInitDialog();
        ExpectWholeTexts(dlg, "single-phase transformer");
    }
    {
        CDlgEleZeroCond dlg;
        dlg.OnInitDialog();
        ExpectWholeTexts(dlg, "zero conductor");
    }
}

TEST_F(DialogLayout, MachineAndConsumerDialogsShowTheirTextsWhole) {
    CGeneratorEdit generator;
    generator.generator = NewElement<CEleGenerator>(kKindGenerator);
    generator.nFrequency = 50;
    {
        CDlgEleGenerator dlg(generator, 1);
        ExpectWholeTexts(dlg, "generator");
    }
    CEleMotorEff effect = NewElement<CEleMotorEff>(kKindMotorEff);
    {
        CDlgEleMotorEff dlg(effect, 1, 50);
        ExpectWholeTexts(dlg, "motor effect");
    }
    CEleMotor motor = NewElement<CEleMotor>(kKindMotor);
    {
        CDlgEleMotor dlg(motor, 1);
        ExpectWholeTexts(dlg, "motor");
    }
    CEleLoad load = NewElement<CEleLoad>(kKindLoad);
    {
        CDlgEleLoad dlg(load, 1);
        ExpectWholeTexts(dlg, "general load");
    }
    CEleCapacitor capacitor = NewElement<CEleCapacitor>(kKindCapacitor);
    {
        CDlgEleCapacitor dlg(capacitor, 1, 50);
        ExpectWholeTexts(dlg, "capacitor");
    }
    CEleText text;
    {
        CDlgEleText dlg(text);
        ExpectWholeTexts(dlg, "text box");
    }
}

// Each sheet with all its pages (the wire system with neutral and PE).
TEST_F(DialogLayout, ConductorSheetsFitTheScreenWithTheirTextsWhole) {
    {
        CEleWire wire = NewElement<CEleWire>(kKindWire);
        CDlgEleWireSheet sheet("Wire", nullptr, 0);
        sheet.GetElement() = wire;
        sheet.SetDocument(50, 1);
        sheet.DoAddPages(3);
        ExpectSheetLaidOut(sheet, "wire");
    }
    {
        CEleBusBar bar = NewElement<CEleBusBar>(kKindBusBar);
        CDlgEleBusBarSheet sheet("Bus-bar", nullptr, 0);
        sheet.GetElement() = bar;
        sheet.SetDocument(50, 1);
        sheet.DoAddPages(3);
        ExpectSheetLaidOut(sheet, "bus-bar");
    }
    {
        CEleBusDuct duct = NewElement<CEleBusDuct>(kKindBusDuct);
        CDlgEleBusDuctSheet sheet("Bus-duct", nullptr, 0);
        sheet.GetElement() = duct;
        sheet.SetDocument(50, 1);
        sheet.DoAddPages(3);
        ExpectSheetLaidOut(sheet, "bus-duct");
    }
}

TEST_F(DialogLayout, SetUpAndAboutDialogsShowTheirTextsWhole) {
    CInfoProject project;
    {
        CDlgSetupProject dlg(project);
        ExpectWholeTexts(dlg, "project information");
    }
    CInfoSkeleton skeleton;
    {
        CDlgSetupSkeleton dlg(skeleton, 1);
        ExpectWholeTexts(dlg, "skeleton set-up");
    }
    {
        CDlgSetupPage dlg(fw::CRect(10, 10, 10, 10));
        ExpectWholeTexts(dlg, "page set-up");
    }
    for (uint32_t kind : {0u, 10u, 11u}) {
        std::string current;
        std::string time;
        CDlgSetupGraph::GetLabels(kind, &current, &time);
        CDlgSetupGraph dlg("Co-ordination12", 0.00001, 100000000.0, 0.00001, 100000000.0, current,
                           time);
        ExpectWholeTexts(dlg, "graph set-up of kind " + std::to_string(kind));
    }
    {
        CVersion version;
        version.m_strLocation = "International";
        CAboutDlg dlg(version);
        dlg.OnInitDialog();
        ExpectWholeTexts(dlg, "about");
    }
}

// The modeless sheets of the co-ordination view, each as the view opens it
// (pages started, then shown): every tab title, text and control whole and
// inside, every list named by a label beside it, and a button the user sees
// that closes the sheet (and tells its owner).
class CoordinationSheetLayout : public DialogLayout {
protected:
    static constexpr unsigned kRatedPage = 189;
    struct Owner : CAdjustSheetHost {
        void OnElementChanging(CObjElement*, int32_t) override {}
        void OnElementChanged(CObjElement*, int32_t) override {}
        void OnAdjustSheetClosed() override { ++closed; }
        int closed = 0;
    };
    // A breaker or relay on a document of its own, its characteristic as a
    // loaded document holds it.
    CObjElement* Breaker(const std::function<void(CObjAdjust&)>& product) {
        CObjElement* element = tvtest::Place(doc, kKindLVCB, 0, 2 + 4 * placed++);
        auto& breaker = tvtest::ModelOf<CEleLVCB>(element);
        CObjAdjust* adjust =
            breaker.GetAdjust() ? breaker.GetAdjust() : breaker.DoAddNewObjAdjust();
        product(*adjust);
        element->DoCalcCurve(50);
        return element;
    }
    // Every page visited, each checked as it shows.
    void ExpectPagesWhole(fw::CPropertySheet& sheet, const std::string& name) {
        for (int i = 0; i < sheet.GetPageCount(); ++i) {
            ASSERT_TRUE(sheet.SetActivePage(i)) << name;
            QApplication::processEvents();
            const std::string page =
                name + " page " + sheet.GetTabWidget()->tabText(i).toStdString();
            EXPECT_EQ("", Join(dialogfit::CutTexts(&sheet))) << page;
            EXPECT_EQ("", Join(dialogfit::CutTabTitles(&sheet))) << page;
            EXPECT_EQ("", Join(dialogfit::ControlsOutside(&sheet))) << page;
            // A list says what it lists: a label beside it names it (the
            // other pages' lists are named by their page or check box).
            if (sheet.GetPage(i)->GetTemplateId() != kRatedPage)
                continue;
            for (QComboBox* box : sheet.GetPage(i)->findChildren<QComboBox*>()) {
                if (!box->isVisibleTo(&sheet))
                    continue;
                QLabel* named = nullptr;
                for (QLabel* label : sheet.GetPage(i)->findChildren<QLabel*>())
                    if (label->buddy() == box && label->isVisibleTo(&sheet) &&
                        !label->text().isEmpty())
                        named = label;
                EXPECT_NE(named, nullptr) << page << " list " << fw::GetControlId(box);
            }
        }
    }
    // The one button below the pages closes the sheet.
    static QPushButton* CloseButton(fw::CPropertySheet& sheet) {
        QPushButton* close = nullptr;
        for (QPushButton* button : sheet.findChildren<QPushButton*>())
            if (button->isVisibleTo(&sheet) && button->text() == QStringLiteral("Close"))
                close = button;
        return close;
    }

    adjusttest::BreakerDatabasesScope breakers;
    CTovarineDocData doc;
    int placed = 0;
};

TEST_F(CoordinationSheetLayout, DialAdjustmentSheetsShowTheirPagesWholeAndCloseByTheirButton) {
    struct Case {
        const char* name;
        std::function<void(CObjAdjust&)> product;
    } cases[] = {
        // KVA-16N: "Rated", "Long time", "Short time", "Instantaneous",
        // "Line setting".
        {"breaker", [](CObjAdjust& a) { adjusttest::ReadLoaded(a, 2, 172, 400); }},
        // The high-voltage relay on its CT: the CT list and a delay page.
        {"relay", [](CObjAdjust& a) { a.DoSetDefaultAdjustHV(50, 6600); }},
        // A mixed rating chosen from its list (KVE-400S).
        {"mixed rating", [](CObjAdjust& a) { adjusttest::ReadLoaded(a, 2, 152, 400); }},
    };
    for (const Case& c : cases) {
        CObjElement* element = Breaker(c.product);
        Owner owner;
        QPointer<CAdjustSheet> sheet = new CAdjustSheet(doc, element, &owner, nullptr);
        sheet->DoCreate();
        QApplication::processEvents();
        ExpectPagesWhole(*sheet, c.name);
        QPushButton* close = CloseButton(*sheet);
        ASSERT_NE(close, nullptr) << c.name;
        close->click();
        EXPECT_FALSE(sheet->isVisible()) << c.name;
        EXPECT_EQ(owner.closed, 1) << c.name;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(sheet.isNull()) << c.name;
    }
}

TEST_F(CoordinationSheetLayout, GapLineSheetShowsItsPageWholeAndClosesByItsButton) {
    struct Owner : CGapLineSheetHost {
        void DoToggleMeasureTime(int32_t) override {}
        void DoToggleMeasureCurrent(int32_t) override {}
        void DoRedrawMeasureTime(int32_t) override {}
        void DoRedrawMeasureCurrent(int32_t) override {}
        void OnGapSheetClosed() override { ++closed; }
        int closed = 0;
    } owner;
    CObjGraph graph;
    graph.m_dCurrentMin = 10.0;
    graph.m_dCurrentMax = 100000.0;
    graph.m_dTimeMin = 0.01;
    graph.m_dTimeMax = 100000.0;
    QPointer<CDlgGapLineSheet> sheet = new CDlgGapLineSheet(doc, graph, &owner, nullptr);
    sheet->DoCreate();
    QApplication::processEvents();
    ExpectPagesWhole(*sheet, "gap line");
    QPushButton* close = CloseButton(*sheet);
    ASSERT_NE(close, nullptr);
    close->click();
    EXPECT_FALSE(sheet->isVisible());
    EXPECT_EQ(owner.closed, 1);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(sheet.isNull());
}

TEST_F(DialogLayout, CoordinationDialogsShowTheirTextsWhole) {
    CDlgPrintSpecial special(1, 60.0, 25.0);
    ExpectWholeTexts(special, "print in any size");
}

} // namespace
