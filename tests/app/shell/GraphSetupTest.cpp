// "Co-ordination Setup" driven by control id (its buttons, their limits, the
// labels by graph kind, OK's checks), and the document's graph commands as
// the user gives them: their enabling, set-up, delete, page and print
// set-up, create with the skeleton scrolled to the new graph's elements, and
// the menus that offer them.

#include "ShellTestSupport.h"

#include "app/elements/protection/CEleLVCB.h"
#include "app/protection/CObjAdjust.h"
#include "app/protection/CObjGraph.h"
#include "app/protection/dialogs/CDlgSetupGraph.h"
#include "app/records/ElementKinds.h"
#include "app/records/TovarineIds.h"
#include "app/shell/CChildFrame1.h"
#include "app/shell/CChildFrame2.h"
#include "app/shell/CTovarineDoc.h"
#include "app/shell/CTovarineView1.h"
#include "app/shell/CTovarineView2.h"
#include "app/shell/model/CObjElement.h"
#include "app/shell/model/CObjGroup.h"
#include "shellcommon/CDlgSetupPage.h"
#include "tests/app/TestNetwork.h"
#include "tests/app/elements/ModelDatabasesTestSupport.h"
#include "tests/app/protection/AdjustTestSupport.h"
#include "tests/common/MessageCapture.h"
#include "tools/Filvaron.h"

#include "framework/Resources.h"
#include "framework/StringTable.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPrinter>
#include <QPushButton>

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

using shelltest::StartedProgram;
using D = CDlgSetupGraph;

// Tests the co-ordination set-up dialog through its control ids, then the document's graph
// commands, then the menu resources that offer them. The dialog tests build `CDlgSetupGraph`
// directly and drive it with the Text, Enabled and Click helpers, which find controls by id
// through `fw::FindControlAs`. The command tests build a Project, a shown main window holding two
// breakers, and run commands through `ExecuteCommand`. `DialogAnswer` swaps
// `CTovarineDoc::s_execDialog` so that a lambda answers any settings dialog a command opens. The
// menu tests read the menu resources by id, recursing into popups, and compare each entry's text
// with what the user should see.
std::string Text(QWidget* dlg, unsigned id) {
    auto* edit = fw::FindControlAs<QLineEdit>(dlg, id);
    // A missing line edit gives "(no field)" rather than an empty string, so an absent control
    // fails a comparison instead of matching an expected empty text.
    return edit ? edit->text().toStdString() : std::string("(no field)");
}

bool Enabled(QWidget* dlg, unsigned id) {
    auto* button = fw::FindControlAs<QPushButton>(dlg, id);
    // A missing button counts as disabled, so States never dereferences a null pointer.
    return button && button->isEnabled();
}

void Click(QWidget* dlg, unsigned id) {
    auto* button = fw::FindControlAs<QPushButton>(dlg, id);
    // ASSERT_* in a void helper returns from Click only; the failure is recorded with the id, but
    // the calling test goes on.
    ASSERT_NE(button, nullptr) << id;
    // Checked first because `QPushButton::click` on a disabled button does nothing, which would
    // hide a wrong enabling.
    ASSERT_TRUE(button->isEnabled()) << id;
    button->click();
}

// The four buttons of an axis, in the order "-" min, "+" min, "-" max, "+" max.
struct Axis {
    // The first four are buttons in the order States reports them; the last two are the read-only
    // fields the buttons change.
    unsigned minDown, minUp, maxDown, maxUp, minField, maxField;
};
// Both Axis constants are compared by address in DialogWith and the tests, so a copy of one would
// be taken as the time axis.
const Axis kCurrent{D::IDC_CURRENT_MIN_DOWN, D::IDC_CURRENT_MIN_UP, D::IDC_CURRENT_MAX_DOWN,
                    D::IDC_CURRENT_MAX_UP,   D::IDC_CURRENT_MIN,    D::IDC_CURRENT_MAX};
const Axis kTime{D::IDC_TIME_MIN_DOWN, D::IDC_TIME_MIN_UP, D::IDC_TIME_MAX_DOWN,
                 D::IDC_TIME_MAX_UP,   D::IDC_TIME_MIN,    D::IDC_TIME_MAX};

// For example, {true, false, false, true} means the minimum can only fall and the maximum can only
// rise.
std::vector<bool> States(QWidget* dlg, const Axis& a) {
    return {Enabled(dlg, a.minDown), Enabled(dlg, a.minUp), Enabled(dlg, a.maxDown),
            Enabled(dlg, a.maxUp)};
}

// The same dialog with the axis's range given, the other axis at 0.01-100.
std::unique_ptr<D> DialogWith(const Axis& a, double minimum, double maximum) {
    // Only the address of kCurrent selects the current axis; any other Axis builds a dialog whose
    // time range is the one given.
    if (&a == &kCurrent)
        return std::make_unique<D>("G", minimum, maximum, 0.01, 100.0, "c", "t");
    return std::make_unique<D>("G", 0.01, 100.0, minimum, maximum, "c", "t");
}

TEST(GraphSetupDialog, TheButtonsKeepEachMinimumBelowItsMaximum) {
    for (const Axis* a : {&kCurrent, &kTime}) {
        SCOPED_TRACE(a == &kCurrent ? "current axis" : "vertical axis");
        // 1 to 10: 1 x 10 is not below 10, so neither the minimum may rise
        // nor the maximum fall.
        auto dlg = DialogWith(*a, 1.0, 10.0);
        EXPECT_EQ(Text(dlg.get(), a->minField), "1");
        EXPECT_EQ(Text(dlg.get(), a->maxField), "10");
        // At 1 to 10 only "-" on the minimum and "+" on the maximum widen the range, so only those
        // two are enabled.
        EXPECT_EQ(States(dlg.get(), *a), (std::vector<bool>{true, false, false, true}));
        // "+" on the maximum goes from 10 to 100, a factor of ten.
        Click(dlg.get(), a->maxUp);
        EXPECT_EQ(Text(dlg.get(), a->maxField), "100");
        // At 1 to 100 each step leaves a decade between the ends, so all four buttons are enabled.
        EXPECT_EQ(States(dlg.get(), *a), (std::vector<bool>{true, true, true, true}));
        Click(dlg.get(), a->minUp);
        EXPECT_EQ(Text(dlg.get(), a->minField), "10");
        // At 10 to 100 the ends are one decade apart again, giving the same states as at 1 to 10.
        EXPECT_EQ(States(dlg.get(), *a), (std::vector<bool>{true, false, false, true}));
        // Down again a decade at a time: 10, 1, 0.1.
        Click(dlg.get(), a->minDown);
        Click(dlg.get(), a->minDown);
        EXPECT_EQ(Text(dlg.get(), a->minField), "0.1");
        // With the minimum at 0.1, the maximum can fall from 100 to 10 and stay above it.
        Click(dlg.get(), a->maxDown);
        EXPECT_EQ(Text(dlg.get(), a->maxField), "10");
    }
}

TEST(GraphSetupDialog, AMinimumStopsAt1e5AndAMaximumAt1e8) {
    for (const Axis* a : {&kCurrent, &kTime}) {
        SCOPED_TRACE(a == &kCurrent ? "current axis" : "vertical axis");
        // Two decade steps take the minimum from 0.001 to 1e-5, and one step takes the maximum
        // from 1e7 to 1e8, so each reaches its bound.
        auto dlg = DialogWith(*a, 0.001, 10000000.0);
        Click(dlg.get(), a->minDown);
        EXPECT_EQ(Text(dlg.get(), a->minField), "0.0001");
        EXPECT_TRUE(Enabled(dlg.get(), a->minDown));
        Click(dlg.get(), a->minDown);
        EXPECT_EQ(Text(dlg.get(), a->minField), "0.00001");
        // Once the minimum shows 1e-5, a further decade down would pass the bound, so its "-"
        // button is disabled.
        EXPECT_FALSE(Enabled(dlg.get(), a->minDown));
        EXPECT_TRUE(Enabled(dlg.get(), a->maxUp));
        Click(dlg.get(), a->maxUp);
        EXPECT_EQ(Text(dlg.get(), a->maxField), "100000000");
        EXPECT_FALSE(Enabled(dlg.get(), a->maxUp));
        // OK gives the values the fields show.
        dlg->accept();
        EXPECT_EQ(dlg->result(), QDialog::Accepted);
        const double minimum = a == &kCurrent ? dlg->m_dCurrentMin : dlg->m_dTimeMin;
        const double maximum = a == &kCurrent ? dlg->m_dCurrentMax : dlg->m_dTimeMax;
        // Exact comparison of doubles: the value OK stores must equal the literal 0.00001 bit for
        // bit.
        EXPECT_EQ(minimum, 0.00001);
        EXPECT_EQ(maximum, 100000000.0);
    }
}

TEST(GraphSetupDialog, LabelsOfTheRowsByGraphKind) {
    struct Case {
        // Graph kinds 0 and 2 share the plain labels; 10 and 11 change only the time row's label.
        uint32_t kind;
        const char* current;
        const char* time;
    } cases[] = {{0, "Current scale(A):", "Time scale(s):"},
                 {2, "Current scale(A):", "Time scale(s):"},
                 {10, "Current scale(A):", "Max. let-through current(A):"},
                 {11, "Current scale(A):", "Max. I2t (A^2s) (x10^6):"}};
    StartedProgram p({"-Embedding"}); // the program's string table
    for (const Case& c : cases) {
        std::string current;
        std::string time;
        // GetLabels fills both strings through the pointers and needs the string table of the
        // started program.
        D::GetLabels(c.kind, &current, &time);
        EXPECT_EQ(current, c.current) << c.kind;
        EXPECT_EQ(time, c.time) << c.kind;
        // The labels from GetLabels are passed into a dialog, to check that they reach the label
        // controls unchanged.
        D dlg("G", 10.0, 1000.0, 0.01, 100.0, current, time);
        EXPECT_EQ(fw::FindControlAs<QLabel>(&dlg, D::IDC_CURRENT_LABEL)->text().toStdString(),
                  c.current);
        EXPECT_EQ(fw::FindControlAs<QLabel>(&dlg, D::IDC_TIME_LABEL)->text().toStdString(), c.time);
    }
}

TEST(GraphSetupDialog, TheValueFieldsAreReadOnlyAndOkReadsEveryFieldBack) {
    D dlg("Co-ordination3", 10.0, 100000.0, 0.01, 100000.0, "c", "t");
    EXPECT_EQ(Text(&dlg, D::IDC_NAME), "Co-ordination3");
    for (unsigned id : {D::IDC_CURRENT_MIN, D::IDC_CURRENT_MAX, D::IDC_TIME_MIN, D::IDC_TIME_MAX})
        EXPECT_TRUE(fw::FindControlAs<QLineEdit>(&dlg, id)->isReadOnly()) << id;
    EXPECT_EQ(Text(&dlg, D::IDC_TIME_MIN), "0.01");
    fw::FindControlAs<QLineEdit>(&dlg, D::IDC_NAME)->setText("Feeder A");
    // Time maximum falls from 100000 to 10000, and then current minimum rises from 10 to 100.
    Click(&dlg, D::IDC_TIME_MAX_DOWN);
    Click(&dlg, D::IDC_CURRENT_MIN_UP);
    // The click on control 1 must end in acceptance, after which every field, the name included,
    // is read back into the members.
    Click(&dlg, 1);
    ASSERT_EQ(dlg.result(), QDialog::Accepted);
    EXPECT_EQ(dlg.m_strName, "Feeder A");
    EXPECT_EQ(dlg.m_dCurrentMin, 100.0);
    EXPECT_EQ(dlg.m_dCurrentMax, 100000.0);
    EXPECT_EQ(dlg.m_dTimeMin, 0.01);
    EXPECT_EQ(dlg.m_dTimeMax, 10000.0);
}

// what names the case in test output, field is the edited line edit, text is what goes into it,
// focus is the control expected to take focus, and message is the expected message box text.
struct Refusal {
    const char* what;
    unsigned field;
    const char* text;
    unsigned focus;
    const char* message;
};

// Lets gtest print the case name instead of the struct's raw bytes when a parameterized case
// fails.
void PrintTo(const Refusal& r, std::ostream* os) {
    *os << r.what;
}

class GraphSetupRefusal : public ::testing::TestWithParam<Refusal> {};

TEST_P(GraphSetupRefusal, NamesTheFieldKeepsTheDialogOpenAndChangesNothing) {
    // The fields are read-only, but what the graph brought into them is
    // read back as text: what cannot lay a graph out is refused.
    const Refusal& r = GetParam();
    StartedProgram p({"-Embedding"});
    // Captures message boxes so the test can check that exactly one appeared and what it said.
    tvtest::MessageCapture messages;
    D dlg("G", 10.0, 1000.0, 0.01, 100.0, "c", "t");
    // Shown so that focus can move to a control and focusWidget() can report it.
    dlg.show();
    // The name is changed as well, to prove that a refused OK writes back none of the fields, the
    // name included.
    fw::FindControlAs<QLineEdit>(&dlg, D::IDC_NAME)->setText("Changed");
    fw::FindControlAs<QLineEdit>(&dlg, r.field)->setText(QString::fromLatin1(r.text));
    dlg.accept();
    EXPECT_NE(dlg.result(), QDialog::Accepted);
    ASSERT_EQ(messages.Count(), 1u);
    EXPECT_EQ(messages.Last().text, r.message);
    // The focus is not always on the edited field: in the falling time axis case the maximum is
    // set to 0.001, below the minimum 0.01, and the minimum takes focus.
    EXPECT_EQ(dlg.focusWidget(), fw::FindControlAs<QWidget>(&dlg, r.focus));
    EXPECT_EQ(dlg.m_strName, "G");
    EXPECT_EQ(dlg.m_dCurrentMin, 10.0);
    EXPECT_EQ(dlg.m_dCurrentMax, 1000.0);
    EXPECT_EQ(dlg.m_dTimeMin, 0.01);
    EXPECT_EQ(dlg.m_dTimeMax, 100.0);
}

const char* kNotPositive = "Each scale value must be a positive number.";
const char* kNotRising = "The lower end of a scale must be below its upper end.";

// "number and text" shows that the whole text must parse, and "infinite" that a value parsed as
// infinity counts as not positive; "equal current bounds" sets the minimum to the maximum of 1000.
INSTANTIATE_TEST_SUITE_P(
    Cases, GraphSetupRefusal,
    ::testing::Values(
        Refusal{"no number", D::IDC_CURRENT_MAX, "abc", D::IDC_CURRENT_MAX, kNotPositive},
        Refusal{"empty", D::IDC_TIME_MAX, "", D::IDC_TIME_MAX, kNotPositive},
        Refusal{"zero minimum", D::IDC_CURRENT_MIN, "0", D::IDC_CURRENT_MIN, kNotPositive},
        Refusal{"negative", D::IDC_TIME_MIN, "-0.01", D::IDC_TIME_MIN, kNotPositive},
        Refusal{"infinite", D::IDC_CURRENT_MAX, "inf", D::IDC_CURRENT_MAX, kNotPositive},
        Refusal{"number and text", D::IDC_TIME_MIN, "0.01s", D::IDC_TIME_MIN, kNotPositive},
        Refusal{"equal current bounds", D::IDC_CURRENT_MIN, "1000", D::IDC_CURRENT_MIN, kNotRising},
        Refusal{"falling time axis", D::IDC_TIME_MAX, "0.001", D::IDC_TIME_MIN, kNotRising}));

// A graph from a damaged or foreign file ranging over 1e-300 to 1e300 A
// (600 decades, and a DXF note of 300 digits): OK refuses the range the
// buttons would never give, naming the row, and a press of "+" on the
// minimum and of "-" on the maximum steps each onto its bound, which OK
// takes.
TEST(GraphSetupDialog, ARangeBeyondTheBoundsIsRefusedAndStepsOntoThem) {
    StartedProgram p({"-Embedding"});
    tvtest::MessageCapture messages;
    // The range is given to the constructor, so it arrives without the buttons' limits.
    D dlg("G", 1e-300, 1e300, 0.01, 100.0, "Current scale(A):", "Time scale(s):");
    dlg.show();
    dlg.accept();
    EXPECT_NE(dlg.result(), QDialog::Accepted);
    ASSERT_EQ(messages.Count(), 1u);
    // The message quotes the row's label without its colon and writes the bounds in exponent form.
    EXPECT_EQ(messages.Last().text, "\"Current scale(A)\" must lie between 1e-05 and 1e+08.");
    EXPECT_EQ(dlg.focusWidget(), fw::FindControlAs<QWidget>(&dlg, D::IDC_CURRENT_MIN));
    // The refused OK has left the member at the value the constructor received.
    EXPECT_EQ(dlg.m_dCurrentMin, 1e-300);
    Click(&dlg, D::IDC_CURRENT_MIN_UP);
    Click(&dlg, D::IDC_CURRENT_MAX_DOWN);
    // The expected minimum text is produced by DLLGetTextByBeams(1e-5, 0) rather than written out
    // as a literal.
    EXPECT_EQ(Text(&dlg, D::IDC_CURRENT_MIN), DLLGetTextByBeams(1e-5, 0));
    EXPECT_EQ(Text(&dlg, D::IDC_CURRENT_MAX), "100000000");
    dlg.accept();
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    EXPECT_EQ(dlg.m_dCurrentMin, 1e-5);
    EXPECT_EQ(dlg.m_dCurrentMax, 1e8);
}

// ---------------------------------------------------------------- the commands

// A started program with two breakers of real types (read from the
// reference breaker database) on the skeleton, nothing selected, no graph.
struct Project {
    // The window is sized, shown and its events processed before the document is fetched; the
    // scroll test relies on the skeleton view having a real client size.
    Project() {
        p.Main()->resize(900, 700);
        p.Main()->show();
        QApplication::processEvents();
        doc = dynamic_cast<CTovarineDoc*>(p.app->GetActiveDocument());
        // Without a document the pointers stay null, Ready() is false, and each test stops at
        // REQUIRE_READY.
        if (!doc)
            return;
        // Both breakers are on row 2, four columns apart.
        cb1 = AddBreaker(2, 2, "CB1", 124);
        cb2 = AddBreaker(6, 2, "CB2", 172);
        SelectOnly({});
    }
    CObjElement* AddBreaker(int col, int row, const char* name, int32_t type) {
        // The breaker is named, set to 400 V and given an adjustment loaded from the breaker
        // database, and then its curve is calculated, so it can go on a graph.
        CObjElement* e = tvtest::Place(*doc, kKindLVCB, col, row);
        auto& b = tvtest::ModelOf<CEleLVCB>(e);
        b.m_strName = name;
        b.SetVoltage(400);
        // An existing adjustment is reused; one is added only if the breaker has none.
        CObjAdjust* a = b.GetAdjust() ? b.GetAdjust() : b.DoAddNewObjAdjust();
        adjusttest::ReadLoaded(*a, 2, type, 400);
        e->DoCalcCurve(50);
        return e;
    }
    void SelectOnly(std::initializer_list<const CObjElement*> elements) {
        // Every group is visited, and a group ends up selected only if its element is listed, so
        // an empty list clears the selection.
        for (auto& g : doc->m_listGroups) {
            bool on = false;
            for (const CObjElement* e : elements)
                on |= g->GetElement() == e;
            g->SetSelected(on ? 1 : 0);
        }
    }
    bool IsEnabled(unsigned id) {
        QAction* action = p.Main()->GetAction(id);
        // The command UI is updated after the action is fetched and before its state is read, so
        // the state reflects the current selection and graph.
        p.Main()->UpdateCommandUI();
        return action->isEnabled();
    }
    bool IsChecked(unsigned id) {
        QAction* action = p.Main()->GetAction(id);
        p.Main()->UpdateCommandUI();
        return action->isChecked();
    }
    // Null until the co-ordination frame exists, which the commands that create a graph bring
    // about.
    CTovarineView2* View() const {
        return p.Main()->CoordinationFrame
                   ? dynamic_cast<CTovarineView2*>(p.Main()->CoordinationFrame->GetActiveView())
                   : nullptr;
    }
    bool Ready() const { return doc && cb1 && cb2; }

    // Members are built in order, so the program exists before the database scopes and the
    // capture, and they are destroyed in reverse order.
    StartedProgram p;
    elementtest::ModelDatabasesScope dbs;
    adjusttest::BreakerDatabasesScope breakers;
    tvtest::MessageCapture messages;
    CTovarineDoc* doc = nullptr;
    CObjElement* cb1 = nullptr;
    CObjElement* cb2 = nullptr;
};

// A macro and not a function, so that the ASSERT returns from the test body itself.
#define REQUIRE_READY(c) ASSERT_TRUE((c).Ready()) << "program, document or breakers missing"

// Answers the next settings dialog in the user's place.
struct DialogAnswer {
    // The previous hook is kept and restored by the destructor, so an answer holds only for the
    // scope of its DialogAnswer; the int the lambda returns is taken as the dialog's result.
    explicit DialogAnswer(std::function<int(QDialog&)> answer) {
        previous = CTovarineDoc::s_execDialog;
        CTovarineDoc::s_execDialog = std::move(answer);
    }
    ~DialogAnswer() { CTovarineDoc::s_execDialog = previous; }
    std::function<int(QDialog&)> previous;
};

TEST(GraphCommandsUI, EnablingFollowsTheGraphTheSelectionAndTheMeasuring) {
    Project c;
    REQUIRE_READY(c);
    const unsigned onGraph[] = {tvid::ID_COORD_DELETE_GRAPH, tvid::ID_COORD_SETUP,
                                tvid::ID_PAGE_SETUP_COORD, tvid::ID_PRINT_SETUP_COORD,
                                tvid::ID_COORD_MEASURE};
    EXPECT_FALSE(c.IsEnabled(tvid::ID_COORD_CREATE)); // nothing selected
    for (unsigned id : onGraph)
        EXPECT_FALSE(c.IsEnabled(id)) << id;
    EXPECT_FALSE(c.IsEnabled(tvid::ID_COORD_ADD));
    // A breaker with a complete type can go on a new graph (its curve
    // refuses the number 0, which no graph carries).
    c.SelectOnly({c.cb1});
    EXPECT_TRUE(c.IsEnabled(tvid::ID_COORD_CREATE));
    // Creating the graph also brings up the co-ordination view, which View() finds through the
    // frame.
    c.p.Main()->ExecuteCommand(tvid::ID_COORD_CREATE);
    ASSERT_NE(c.doc->m_listGraphs.GetCurrentGraph(), nullptr);
    ASSERT_NE(c.View(), nullptr) << "the co-ordination view comes up";
    for (unsigned id : onGraph)
        EXPECT_TRUE(c.IsEnabled(id)) << id;
    c.SelectOnly({c.cb1});
    // cb1 is on the graph it created, so adding it again is disabled.
    EXPECT_FALSE(c.IsEnabled(tvid::ID_COORD_ADD)); // on it already
    c.SelectOnly({c.cb1, c.cb2});
    // cb2 is not on the graph yet, so adding the selection is enabled.
    EXPECT_TRUE(c.IsEnabled(tvid::ID_COORD_ADD));

    // Measuring: no set-up while the gap sheet is open; the measure entry
    // is checked.
    EXPECT_FALSE(c.IsChecked(tvid::ID_COORD_MEASURE));
    // OnMeasure toggles the gap sheet: the first call opens it and the second closes it.
    c.View()->OnMeasure();
    ASSERT_TRUE(c.View()->IsGapSheetOpen());
    EXPECT_FALSE(c.IsEnabled(tvid::ID_COORD_SETUP));
    EXPECT_TRUE(c.IsChecked(tvid::ID_COORD_MEASURE));
    c.View()->OnMeasure();
    EXPECT_TRUE(c.IsEnabled(tvid::ID_COORD_SETUP));

    // An I2t graph takes no elements.
    c.SelectOnly({c.cb2});
    // The graph is added directly with kind kLetThrough and ranges 1000 to 1e6 and 1e5 to 1e8;
    // create stays enabled because cb2 is still selected.
    c.doc->m_listGraphs.DoAddNewGraph(static_cast<uint32_t>(c.doc->IncrementCounter(0)),
                                      CObjGraph::kLetThrough, 1000.0, 1e6, 1e5, 1e8);
    EXPECT_FALSE(c.IsEnabled(tvid::ID_COORD_ADD));
    EXPECT_TRUE(c.IsEnabled(tvid::ID_COORD_CREATE));
}

TEST(GraphCommandsUI, ACommandThatNobodyHandlesShowsDisabled) {
    Project c;
    REQUIRE_READY(c);
    c.SelectOnly({c.cb1});
    c.p.Main()->ExecuteCommand(tvid::ID_COORD_CREATE);
    ASSERT_NE(c.View(), nullptr);
    // Whatever the command, without a handler on the route it is disabled:
    // the type 1 and type 2 mode, and the entries of the menus that no
    // target of the co-ordination frame answers yet.
    std::vector<unsigned> ids = {tvid::ID_MODE_TYPE12};
    // Whether a handler exists is checked at run time along the frame's command route, so an entry
    // that gains a handler drops out of the check instead of failing it.
    for (unsigned id : {tvid::ID_COORD_PRINT_SPECIAL, tvid::ID_COORD_DXF}) {
        std::vector<fw::CCmdTarget*> route =
            c.p.Main()->GetCommandRoute(c.p.Main()->CoordinationFrame);
        bool handled = false;
        for (fw::CCmdTarget* t : route)
            handled |= t && t->HasCommandHandler(id);
        if (!handled)
            ids.push_back(id);
    }
    for (unsigned id : ids)
        EXPECT_FALSE(c.IsEnabled(id)) << id;
}

TEST(GraphCommandsUI, SetupEditsTheCurrentGraphInOneStep) {
    Project c;
    REQUIRE_READY(c);
    c.SelectOnly({c.cb1, c.cb2});
    c.p.Main()->ExecuteCommand(tvid::ID_COORD_CREATE);
    CObjGraph* graph = c.doc->m_listGraphs.GetCurrentGraph();
    ASSERT_NE(graph, nullptr);
    // Cancel: nothing.
    c.doc->SetModifiedFlag(false);
    std::string labels;
    {
        // Cancelling still lets the lambda read the label, which shows that a new graph is given
        // the plain time label.
        DialogAnswer cancel([&labels](QDialog& dialog) {
            labels = fw::FindControlAs<QLabel>(&dialog, D::IDC_TIME_LABEL)->text().toStdString();
            return static_cast<int>(QDialog::Rejected);
        });
        c.p.Main()->ExecuteCommand(tvid::ID_COORD_SETUP);
    }
    EXPECT_EQ(labels, "Time scale(s):");
    EXPECT_FALSE(c.doc->IsModified());
    // A new graph's current minimum is 10, so the decade step below should give 100.
    EXPECT_EQ(graph->m_dCurrentMin, 10.0);
    // OK after a decade up on the current minimum and a new name.
    {
        DialogAnswer ok([](QDialog& dialog) {
            fw::FindControlAs<QLineEdit>(&dialog, D::IDC_NAME)->setText("Main");
            // A decade up on the current minimum: 10 becomes 100.
            fw::FindControlAs<QPushButton>(&dialog, D::IDC_CURRENT_MIN_UP)->click();
            dialog.accept();
            return dialog.result();
        });
        c.p.Main()->ExecuteCommand(tvid::ID_COORD_SETUP);
    }
    // Read again from the list after the command instead of reusing the earlier pointer.
    graph = c.doc->m_listGraphs.GetCurrentGraph();
    EXPECT_EQ(graph->m_strName, "Main");
    EXPECT_EQ(graph->m_dCurrentMin, 100.0);
    // The document's own current start follows the graph's minimum.
    EXPECT_EQ(c.doc->m_dCurrentFrom, 100.0);
    EXPECT_TRUE(c.doc->IsModified());
    // The graph list of the view shows the new name.
    c.p.Main()->ExecuteCommand(fw::id::EDIT_UNDO);
    graph = c.doc->m_listGraphs.GetCurrentGraph();
    EXPECT_EQ(graph->m_strName, "Co-ordination1");
    EXPECT_EQ(graph->m_dCurrentMin, 10.0);
}

TEST(GraphCommandsUI, DeleteAsksFirst) {
    Project c;
    REQUIRE_READY(c);
    c.SelectOnly({c.cb1});
    c.p.Main()->ExecuteCommand(tvid::ID_COORD_CREATE);
    ASSERT_EQ(c.doc->m_listGraphs.GetCount(), 1);
    c.messages.Clear();
    // The captured message box answers "No", so the graph must survive this delete.
    c.messages.Answer(fw::mb::IdNo);
    c.p.Main()->ExecuteCommand(tvid::ID_COORD_DELETE_GRAPH);
    ASSERT_EQ(c.messages.Count(), 1u);
    EXPECT_EQ(c.messages.Last().text, "Is this graph deleted?");
    // Only the button bits of the type are compared, so any icon flags do not matter.
    EXPECT_EQ(c.messages.Last().type & fw::mb::ButtonMask, fw::mb::YesNo);
    EXPECT_EQ(c.doc->m_listGraphs.GetCount(), 1);
    c.messages.Answer(fw::mb::IdYes);
    c.p.Main()->ExecuteCommand(tvid::ID_COORD_DELETE_GRAPH);
    EXPECT_EQ(c.doc->m_listGraphs.GetCount(), 0);
    // After the delete, cb1 no longer reports being on graph number 1.
    EXPECT_EQ(c.cb1->IsOnGraph(1), 0);
    EXPECT_FALSE(c.IsEnabled(tvid::ID_COORD_DELETE_GRAPH));
}

TEST(GraphCommandsUI, PageSetupOfTheGraphMarksModified) {
    Project c;
    REQUIRE_READY(c);
    c.SelectOnly({c.cb1});
    c.p.Main()->ExecuteCommand(tvid::ID_COORD_CREATE);
    CObjGraph* graph = c.doc->m_listGraphs.GetCurrentGraph();
    ASSERT_NE(graph, nullptr);
    c.doc->SetModifiedFlag(false);
    DialogAnswer ok([](QDialog& dialog) {
        // The graph's left margin starts at 20 and is changed to 25.
        EXPECT_EQ(fw::FindControlAs<QLineEdit>(&dialog, CDlgSetupPage::IDC_LEFT)->text(), "20");
        fw::FindControlAs<QLineEdit>(&dialog, CDlgSetupPage::IDC_LEFT)->setText("25");
        dialog.accept();
        return dialog.result();
    });
    c.p.Main()->ExecuteCommand(tvid::ID_PAGE_SETUP_COORD);
    graph = c.doc->m_listGraphs.GetCurrentGraph();
    // Only the left margin changed; the other three keep 10.
    EXPECT_EQ(graph->m_rectMargins, fw::CRect(25, 10, 10, 10));
    EXPECT_TRUE(c.doc->IsModified());
    // The skeleton's margins are its own.
    EXPECT_EQ(c.doc->m_infoSkeleton.m_rectMargins, fw::CRect(10, 20, 10, 10));
}

TEST(GraphCommandsUI, PrintSetupStoresTheCodesWithoutMarkingModified) {
    struct Case {
        unsigned id;
        // Returns the orientation and paper size codes that the case's command stores.
        std::function<std::pair<uint16_t, uint16_t>(CTovarineDoc&)> stored;
    };
    auto graphCodes = [](CTovarineDoc& d) {
        const CObjGraph* g = d.m_listGraphs.GetCurrentGraph();
        return std::make_pair(g->m_nOrientation, g->m_nPaperSize);
    };
    const Case cases[] = {
        {tvid::ID_PRINT_SETUP_SKELETON,
         [](CTovarineDoc& d) {
             // The impedance map prints with the skeleton's settings.
             EXPECT_EQ(d.m_infoImpeMap.m_nOrientation, d.m_infoSkeleton.m_nOrientation);
             EXPECT_EQ(d.m_infoImpeMap.m_nPaperSize, d.m_infoSkeleton.m_nPaperSize);
             return std::make_pair(d.m_infoSkeleton.m_nOrientation, d.m_infoSkeleton.m_nPaperSize);
         }},
        {tvid::ID_PRINT_SETUP_COORD, graphCodes},
        {tvid::ID_PRINT_SETUP_REPORTS, [](CTovarineDoc& d) {
             return std::make_pair(d.m_infoReport.m_nOrientation, d.m_infoReport.m_nPaperSize);
         }}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.id);
        // A new Project for each case, so that neither the modified flag nor undo carries over
        // from the case before.
        Project c;
        REQUIRE_READY(c);
        c.SelectOnly({c.cb1});
        // Made without the command: no undo snapshot yet.
        ASSERT_NE(c.doc->DoCreateGraph(), nullptr);
        ASSERT_FALSE(c.doc->HasUndo());
        const auto before = k.stored(*c.doc);
        // Cancel keeps everything.
        c.p.app->SetPrintSetupDialog([](QPrinter&) { return false; });
        c.doc->SetModifiedFlag(false);
        c.p.Main()->ExecuteCommand(k.id);
        EXPECT_EQ(k.stored(*c.doc), before);
        // A cancelled print set-up leaves no undo snapshot behind.
        EXPECT_FALSE(c.doc->HasUndo());
        // JIS B4 landscape: codes 2 and 12.
        c.p.app->SetPrintSetupDialog([](QPrinter& printer) {
            printer.setPageSize(QPageSize(QPageSize::JisB4));
            printer.setPageOrientation(QPageLayout::Landscape);
            return true;
        });
        c.p.Main()->ExecuteCommand(k.id);
        EXPECT_EQ(k.stored(*c.doc), std::make_pair(uint16_t{2}, uint16_t{12}));
        // The codes are stored and can be undone, yet the document is not marked modified.
        EXPECT_FALSE(c.doc->IsModified());
        ASSERT_TRUE(c.doc->HasUndo());
        // Restoring the undo brings back the codes read before the set-up.
        c.doc->DoRestoreUndo();
        EXPECT_EQ(k.stored(*c.doc), before);
    }
}

TEST(GraphCommandsUI, CreateScrollsTheSkeletonToTheNewGraphsElements) {
    Project c;
    REQUIRE_READY(c);
    // Two breakers near the frame's right and lower edges (50 x 35 cells),
    // out of sight of a small window.
    CObjElement* far1 = c.AddBreaker(44, 30, "CB3", 124);
    CObjElement* far2 = c.AddBreaker(46, 30, "CB4", 172);
    CTovarineView1* skeleton = c.doc->GetSkeletonView();
    ASSERT_NE(skeleton, nullptr);
    // Scroll sizes are recalculated after the additions; the view and the stored scroll are both
    // set to the origin, so that any scroll afterwards comes from the create command.
    skeleton->DoSetScrollSizes();
    skeleton->ScrollToPosition(fw::CPoint(0, 0));
    c.doc->m_infoSkeleton.m_ptScroll = fw::CPoint(0, 0);
    const fw::CRect client = skeleton->GetClientRect();
    // If the window could already show column 44 and row 30, the check below would prove nothing.
    ASSERT_LT(client.Width(), 44 * 40) << "the window shows the whole frame";
    ASSERT_LT(client.Height(), 30 * 40);
    c.SelectOnly({far1, far2});
    c.p.Main()->ExecuteCommand(tvid::ID_COORD_CREATE);
    // At zoom 100 a cell is 40 units of the scroll position: the centre of
    // the two breakers lies in the window now, on both axes.
    fw::CRect area;
    // far1's rectangle is widened to far2's right edge; since both are on one row, this covers the
    // pair.
    far1->GetUnionRect(&area);
    fw::CRect right;
    far2->GetUnionRect(&right);
    area.right = right.right;
    // Integer division by 40 turns units into cells; for breakers at columns 44 and 46 the centre
    // lies near column 45.
    const int centreX = (area.left + area.right) / 2 / 40;
    const int centreY = (area.top + area.bottom) / 2 / 40;
    const fw::CPoint scroll = skeleton->GetScrollPosition();
    const int originX = scroll.x / 40;
    const int originY = scroll.y / 40;
    EXPECT_GE(centreX, originX);
    // The window shows client width divided by 40 columns from the origin column.
    EXPECT_LT(centreX, originX + client.Width() / 40);
    EXPECT_GE(centreY, originY);
    EXPECT_LT(centreY, originY + client.Height() / 40);
    // The document records the scroll position the view ended at.
    EXPECT_EQ(c.doc->m_infoSkeleton.m_ptScroll, scroll);
}

// ---------------------------------------------------------------- menus

// The entries of a menu resource, by command: its text.
void Collect(const std::vector<fw::CMenuItem>& items, std::map<unsigned, std::string>& into) {
    for (const fw::CMenuItem& item : items) {
        if (item.kind == fw::CMenuItem::popup)
            Collect(item.items, into);
        else if (item.kind != fw::CMenuItem::separator)
            into[item.id] = item.text;
    }
}

std::map<unsigned, std::string> EntriesOf(unsigned menu, const std::string& popup = {}) {
    // An unknown menu id gives an empty map, so callers fail on the missing entry rather than
    // crash.
    std::map<unsigned, std::string> entries;
    const fw::CMenuResource* resource = fw::FindMenuResource(menu);
    if (!resource)
        return entries;
    for (const fw::CMenuItem& item : resource->items) {
        // With no popup name the whole menu is collected; otherwise only top-level popups whose
        // text matches exactly.
        if (popup.empty() || (item.kind == fw::CMenuItem::popup && item.text == popup))
            Collect(popup.empty() ? std::vector<fw::CMenuItem>{item} : item.items, entries);
    }
    return entries;
}

TEST(GraphMenus, EverySettingsGraphAndOutputCommandHasItsEntry) {
    StartedProgram p({"-Embedding"});
    struct Entry {
        unsigned menu;
        unsigned id;
        const char* text;
    } entries[] = {{129, 32811, "Project &information..."},
                   {129, 32819, "P&age Setup..."},
                   {129, 32822, "P&rint Setup..."},
                   {129, 32812, "&Setup this skeleton..."},
                   {129, 32818, "&Re-numbering"},
                   {129, 32795, "&Create a co-ordination"},
                   {129, 32797, "&Add to co-ordination"},
                   {130, 32820, "P&age Setup..."},
                   {130, 32823, "P&rint Setup..."},
                   {130, 32813, "&Setup this graph..."},
                   {130, 32795, "&Create a co-ordination"},
                   {130, 32797, "&Add to co-ordination"},
                   {130, 32796, "&Delete this graph..."},
                   {130, 32838, "measure d&ifference of time and current..."},
                   {130, 32832, "&Print in any size..."},
                   {130, 32839, "&Output of DXF file..."},
                   {131, 32821, "P&age Setup..."},
                   {131, 32824, "P&rint Setup..."}};
    for (const Entry& e : entries) {
        std::map<unsigned, std::string> menu = EntriesOf(e.menu);
        // ASSERT stops the test at the first missing entry, before menu[e.id] would insert an
        // empty text.
        ASSERT_TRUE(menu.count(e.id)) << e.menu << " " << e.id;
        EXPECT_EQ(menu[e.id], e.text) << e.menu << " " << e.id;
    }
    // Each prompt and tooltip is in the string table.
    for (unsigned id : {32818u, 32822u, 32824u, 32820u, 32823u, 32813u, 32795u, 32796u, 32797u,
                        32838u, 32832u, 32839u})
        EXPECT_NE(fw::LoadString(id).find('\n'), std::string::npos) << id;
}

TEST(GraphMenus, EachViewShowsItsOwnMenu) {
    Project c;
    REQUIRE_READY(c);
    // Menu 129 goes with the skeleton and the impedance map, 130 with co-ordination and 131 with
    // the report; events are processed after each switch so the frame change takes effect before
    // the menu is read.
    EXPECT_EQ(c.p.Main()->GetMenuResource(), 129u);
    c.p.Main()->ExecuteCommand(tvid::ID_VIEW_COORDINATION);
    QApplication::processEvents();
    EXPECT_EQ(c.p.Main()->GetMenuResource(), 130u);
    c.p.Main()->ExecuteCommand(tvid::ID_VIEW_REPORT);
    QApplication::processEvents();
    EXPECT_EQ(c.p.Main()->GetMenuResource(), 131u);
    c.p.Main()->ExecuteCommand(tvid::ID_VIEW_IMPEMAP);
    QApplication::processEvents();
    EXPECT_EQ(c.p.Main()->GetMenuResource(), 129u);
}

TEST(GraphMenus, TheCoordinationViewsContextMenus) {
    StartedProgram p({"-Embedding"});
    using Ids = std::set<unsigned>;
    // Reduces a popup's entries to their command ids.
    auto ids = [](unsigned menu, const char* popup) {
        Ids set;
        for (const auto& [id, text] : EntriesOf(menu, popup))
            set.insert(id);
        return set;
    };
    const Ids band{32814};
    const Ids one{32815, 57632};
    const Ids some{57632};
    // All six context menus share the same un-selected and one-selected popups.
    for (unsigned menu : {147u, 148u, 149u, 150u, 151u, 152u}) {
        SCOPED_TRACE(menu);
        EXPECT_EQ(ids(menu, "[Un-Selecting]"), band);
        EXPECT_EQ(ids(menu, "[OneSelecting]"), one);
    }
    EXPECT_EQ(ids(147, "[SomeSelecting]"), some);
    EXPECT_EQ(ids(148, "[SomeSelecting]"), some);
    EXPECT_EQ(ids(149, "[TwoSelecting]"), (Ids{32804, 57632}));
    EXPECT_EQ(ids(150, "[TwoSelecting]"), (Ids{32800, 32801, 32802, 32803, 57632}));
    // Empty whether menu 151 has no "[TwoSelecting]" popup or the popup has no entries.
    EXPECT_TRUE(ids(151, "[TwoSelecting]").empty());
    EXPECT_EQ(EntriesOf(147, "[Un-Selecting]")[32814], "&Change band or typical");
    EXPECT_EQ(EntriesOf(147, "[OneSelecting]")[32815], "&Adjustment...");
    EXPECT_EQ(EntriesOf(147, "[OneSelecting]")[57632], "&Delete...\tDel");
    EXPECT_EQ(EntriesOf(149, "[TwoSelecting]")[32804], "&Cascade");
    EXPECT_EQ(EntriesOf(150, "[TwoSelecting]")[32803], "Selective by Inst. with &current-limiting");
}

} // namespace
