// The dialogs of the generator (163), motor effect (182), motor (181),
// general load (183), capacitor (179) and text box (186) on the build's
// reference databases, driven control by control as a user would: each
// table row types into or clicks a control by its id and checks the OK
// button, the model and the texts of the other controls. Also the symbols
// and the text box as they draw, which needs fonts and so the widget tests.

#include "app/elements/supply/CEleCapacitor.h"
#include "app/elements/supply/CEleGenerator.h"
#include "app/elements/supply/CEleLoad.h"
#include "app/elements/supply/CEleMotor.h"
#include "app/elements/supply/CEleMotorEff.h"
#include "app/elements/supply/CEleText.h"
#include "app/elements/supply/dialogs/CDlgEleCapacitor.h"
#include "app/elements/supply/dialogs/CDlgEleGenerator.h"
#include "app/elements/supply/dialogs/CDlgEleLoad.h"
#include "app/elements/supply/dialogs/CDlgEleMotor.h"
#include "app/elements/supply/dialogs/CDlgEleMotorEff.h"
#include "app/elements/supply/dialogs/CDlgEleText.h"
#include "app/elements/supply/dialogs/MachineDialogKit.h"
#include "app/records/DialogSeam.h"
#include "app/records/ElementKinds.h"
#include "app/shell/model/CObjElement.h"
#include "framework/DeviceContext.h"
#include "framework/Resources.h"
#include "tools/Filvaron.h"

#include "tests/app/elements/supply/MachineTestSupport.h"
#include "tests/common/MessageCapture.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <utility>
#include <vector>

using machinetest::DatabasesScope;

namespace {

// A zero as the texts with four significant digits show it.
const std::string kZero4 = DLLGetTextByBeamsEx(0.0, 4, 0);

// --- driving a dialog by control ids ----------------------------------------

QWidget* Control(QWidget* dlg, unsigned id) {
    // A missing id is recorded as a non-fatal failure naming the id, and the test goes on with the
    // null pointer that the lookup returned.
    auto* w = fw::FindControlAs<QWidget>(dlg, id);
    EXPECT_NE(nullptr, w) << "no control " << id;
    return w;
}

// Reads a control's text by its widget kind: a line edit's text, a combo box's current text, or a
// plain-text edit's whole text. Any other kind gives "?", which matches no expected text, so a
// check aimed at a button or radio fails visibly instead of passing.
std::string TextOf(QWidget* dlg, unsigned id) {
    QWidget* w = Control(dlg, id);
    if (auto* edit = qobject_cast<QLineEdit*>(w))
        return edit->text().toStdString();
    if (auto* box = qobject_cast<QComboBox*>(w))
        return box->currentText().toStdString();
    if (auto* text = qobject_cast<QPlainTextEdit*>(w))
        return text->toPlainText().toStdString();
    return "?";
}

// What a user's typing leaves in a field.
void Type(QWidget* dlg, unsigned id, const std::string& text) {
    // QLineEdit::setText emits textChanged but not textEdited, so a step sees only what the dialog
    // does on textChanged. A combo box gets its edit text, and any other widget kind is left
    // untouched without a failure.
    QWidget* w = Control(dlg, id);
    if (auto* edit = qobject_cast<QLineEdit*>(w))
        edit->setText(QString::fromStdString(text));
    else if (auto* box = qobject_cast<QComboBox*>(w))
        box->setEditText(QString::fromStdString(text));
}

// Picks the entry with the text from a combo box's list.
void Choose(QWidget* dlg, unsigned id, const std::string& entry) {
    // findText matches exactly and case-sensitively by default, so "13" in the reactor list does
    // not pick "130". A failed ASSERT here only leaves this helper, not the calling test.
    auto* box = qobject_cast<QComboBox*>(Control(dlg, id));
    ASSERT_NE(nullptr, box);
    int index = box->findText(QString::fromStdString(entry));
    ASSERT_GE(index, 0) << entry;
    // setCurrentIndex alone never emits activated, which Qt sends only for a user's pick, so it is
    // emitted by hand to run the same handlers a real choice would.
    box->setCurrentIndex(index);
    emit box->activated(index);
}

// QAbstractButton::click emits the usual press, release and click signals, toggles a checkable
// button, and does nothing on a disabled button.
void Click(QWidget* dlg, unsigned id) {
    auto* button = qobject_cast<QAbstractButton*>(Control(dlg, id));
    ASSERT_NE(nullptr, button);
    button->click();
}

// Control id 1 is the OK button in every dialog here; clicking it is how the tests ask the dialog
// to accept.
bool OkEnabled(QWidget* dlg) {
    return Control(dlg, 1)->isEnabled();
}

// Only a line edit can be read-only, so a combo box or a radio button counts as editable whenever
// it is enabled.
bool Editable(QWidget* dlg, unsigned id) {
    QWidget* w = Control(dlg, id);
    if (!w->isEnabled())
        return false;
    if (auto* edit = qobject_cast<QLineEdit*>(w))
        return !edit->isReadOnly();
    return true;
}

// One step of a rule table: an action, then what the controls show.
struct Step {
    // texts pairs a control id with the text that control must show after the action; model
    // defaults to an empty function, which RunSteps skips.
    Step(const char* what_, std::function<void(QWidget*)> act_, bool okEnabled_,
         std::vector<std::pair<unsigned, std::string>> texts_, std::function<void()> model_ = {})
        : what(what_), act(std::move(act_)), okEnabled(okEnabled_), texts(std::move(texts_)),
          model(std::move(model_)) {}
    // Label for SCOPED_TRACE, so a failure names the step it came from.
    const char* what;
    // May be null, as in each "opening" step, where only the state the dialog opened with is
    // checked.
    std::function<void(QWidget*)> act;
    bool okEnabled;
    std::vector<std::pair<unsigned, std::string>> texts;
    std::function<void()> model; // checks of the model, when any
};

// Steps run in table order on one dialog and one model, each acting on what the earlier ones left,
// so moving or removing a row changes what the later rows see. After each action OK's state is
// checked first, then the listed texts, then the model.
void RunSteps(QWidget* dlg, const std::vector<Step>& steps) {
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        if (s.act)
            s.act(dlg);
        EXPECT_EQ(s.okEnabled, OkEnabled(dlg));
        for (const auto& [id, text] : s.texts)
            EXPECT_EQ(text, TextOf(dlg, id)) << "control " << id;
        if (s.model)
            s.model();
    }
}

// id and text are captured by value, so the action stays valid after the temporaries in the step
// table are gone.
auto TypeAct(unsigned id, std::string text) {
    return [id, text](QWidget* dlg) { Type(dlg, id, text); };
}

class MachineDialogs : public ::testing::Test {
protected:
    // A fatal failure in SetUp skips the test body, so no dialog is built on databases that did
    // not open.
    void SetUp() override { ASSERT_TRUE(m_dbs.IsOpen()); }
    // Opened when the fixture is built and held for the whole test, so every dialog in a test
    // reads the same reference data.
    DatabasesScope m_dbs;
    // What OK says of a text it refuses is read where a test asks.
    tvtest::MessageCapture m_unasked;
};

// The 500 kVA, 400 V generator whose derived texts GeneratorRules checks at opening; earthing 4
// shows as "TT", and frequency 50 leaves button 1150 checked.
CGeneratorEdit DefaultGenerator() {
    CGeneratorEdit e;
    e.generator.m_strName = "G1";
    e.generator.m_nVoltage = 400;
    e.generator.m_nEarthing = 4;
    e.generator.m_dCapacity = 500.0;
    e.generator.m_dTransientReactance = 22.0;
    e.generator.m_dSubReactance = 13.0;
    e.generator.m_dDcConstant = 0.025;
    e.generator.m_dSubConstant = 0.014;
    e.nFrequency = 50;
    return e;
}

} // namespace

// The derived texts at opening are the hand values of the 500 kVA
// generator (see MachineValuesTest): In 721.6878 A, Ra 1.655 %, I"kd 5.507,
// I'kd 3.271, Iac0 4.366, IacL 4.802 and Ip 11.39 kA; at 60 Hz Ra is
// 1.379 %. The rated current shows four significant digits as the others
// do ("721.7"), not the fifteen of a bare double that filled its field.
TEST_F(MachineDialogs, GeneratorRules) {
    CGeneratorEdit edit = DefaultGenerator();
    CEleGenerator& g = edit.generator;
    // Mode 1 leaves every control editable (see GeneratorLocksByMode), so each row of the table
    // can act.
    CDlgEleGenerator dlg(edit, 1);
    auto* voltages = qobject_cast<QComboBox*>(Control(&dlg, 1089));
    auto* capacities = qobject_cast<QComboBox*>(Control(&dlg, 1110));
    // The control counts come from the reference databases; the capacity list holds only the
    // table's sized rows.
    EXPECT_EQ(7, voltages->count());
    EXPECT_EQ(12, capacities->count()) << "the catch-all row is not listed";
    EXPECT_EQ("TT", TextOf(&dlg, 1115));
    EXPECT_TRUE(qobject_cast<QAbstractButton*>(Control(&dlg, 1150))->isChecked());
    // From the second row on, each step acts on the model the earlier ones changed: the capacity
    // rows refill X'd, X"d and the time constants, and the later frequency and voltage rows start
    // from whatever the capacity rows left.
    RunSteps(
        &dlg,
        {{"opening",
          nullptr,
          true,
          {{1060, "G1"},
           {1089, "400"},
           {1110, "500"},
           {1100, "721.7"},
           {1087, "22.00"},
           {1118, "13.00"},
           {1187, "0.02500"},
           {1126, "0.01400"},
           {1122, "1.655"},
           {1128, "5.507"},
           {1129, "3.271"},
           {1135, "4.366"},
           {1137, "4.802"},
           {1120, "11.39"}}},
         {"a capacity typed takes the next row of the table (750 kVA)",
          TypeAct(1110, "600"),
          true,
          {{1110, "600"}, {1087, "22.00"}, {1187, "0.03000"}, {1126, "0.01600"}},
          [&] { EXPECT_EQ(600.0, g.m_dCapacity); }},
         {"a capacity chosen from the list",
          [](QWidget* d) { Choose(d, 1110, "1000"); },
          true,
          {{1087, "21.00"}, {1118, "12.50"}},
          [&] { EXPECT_EQ(1000.0, g.m_dCapacity); }},
         {"capacity 0 is no capacity: not taken, the machine values stay (OK names it)",
          TypeAct(1110, "0"),
          true,
          {{1087, "21.00"}, {1118, "12.50"}},
          [&] {
              // The field shows 0, yet the element keeps the 1000 kVA row's capacity and X'd 21
              // from the step before.
              EXPECT_EQ(1000.0, g.m_dCapacity);
              EXPECT_EQ(21.0, g.m_dTransientReactance);
          }},
         {"a capacity above every row takes the catch-all row",
          TypeAct(1110, "9999"),
          true,
          {{1087, "20.00"}, {1126, "0.02800"}}},
         {"X'd typed: the field keeps what was typed",
          TypeAct(1087, "18."),
          true,
          {{1087, "18."}},
          [&] { EXPECT_EQ(18.0, g.m_dTransientReactance); }},
         {"X'd that is no number is not taken",
          TypeAct(1087, "abc"),
          true,
          {{1087, "abc"}},
          [&] { EXPECT_EQ(18.0, g.m_dTransientReactance); }},
         {"X'd back", TypeAct(1087, "20"), true, {}},
         {"60 Hz",
          [](QWidget* d) { Click(d, 1152); },
          true,
          {},
          [&] { EXPECT_EQ(60, edit.nFrequency); }},
         {"voltage 0 is not taken",
          TypeAct(1089, "0"),
          true,
          {},
          [&] { EXPECT_EQ(400, g.m_nVoltage); }},
         {"a voltage chosen from the list",
          [](QWidget* d) { Choose(d, 1089, "690"); },
          true,
          {},
          [&] { EXPECT_EQ(690, g.m_nVoltage); }},
         {"the earthing chosen by name",
          [](QWidget* d) { Choose(d, 1115, "TN-S"); },
          true,
          {},
          [&] { EXPECT_EQ(1u, g.m_nEarthing); }},
         {"an empty name disables OK", TypeAct(1060, ""), false, {}},
         {"a name", TypeAct(1060, "GEN-A"), true, {}, [&] { EXPECT_EQ("GEN-A", g.m_strName); }},
         {"the calculation point",
          [](QWidget* d) { Click(d, 1181); },
          true,
          {},
          [&] { EXPECT_EQ(1u, g.m_nCalcPoint); }}});
}

// Clicking 60 Hz recomputes Ra from 1.655 to 1.379 % and IacL to 4.964 kA; clicking 50 Hz brings
// back 1.655, so the texts follow the chosen button each time and are not converted once.
TEST_F(MachineDialogs, GeneratorFrequencyChangesTheValues) {
    CGeneratorEdit edit = DefaultGenerator();
    CDlgEleGenerator dlg(edit, 1);
    Click(&dlg, 1152);
    EXPECT_EQ("1.379", TextOf(&dlg, 1122));
    EXPECT_EQ("4.964", TextOf(&dlg, 1137));
    Click(&dlg, 1150);
    EXPECT_EQ("1.655", TextOf(&dlg, 1122));
}

// OK checks the data and keeps the dialog open with the focus on the first
// bad value.
TEST_F(MachineDialogs, GeneratorOkMovesTheFocusToTheFirstBadValue) {
    CGeneratorEdit edit = DefaultGenerator();
    CDlgEleGenerator dlg(edit, 1);
    tvtest::MessageCapture messages;
    // T"d (1126) is typed first and Tdc (1187) second, but the message and the focus below go to
    // Tdc, so OK checks in its own field order and not in the order of typing.
    Type(&dlg, 1126, "0");
    Type(&dlg, 1187, "0");
    // Neither is taken: the element keeps its time constants, and OK names
    // the first of them.
    EXPECT_EQ(0.025, edit.generator.m_dDcConstant);
    EXPECT_EQ(0.014, edit.generator.m_dSubConstant);
    // Refused time constants leave OK enabled; they are caught only when OK is clicked.
    EXPECT_TRUE(OkEnabled(&dlg));
    Click(&dlg, 1);
    EXPECT_NE(QDialog::Accepted, dlg.result());
    // Two values are bad but exactly one message comes, for the first one checked.
    ASSERT_EQ(messages.Count(), 1u);
    EXPECT_EQ(messages.Last().text, "\"DC Time constant(s)\" must lie between 0.0001 and 100.");
    EXPECT_EQ(Control(&dlg, 1187), dlg.focusWidget());
    // With both constants back in range the same click accepts, so nothing from the refused click
    // lingers.
    Type(&dlg, 1126, "0.014");
    Type(&dlg, 1187, "0.025");
    Click(&dlg, 1);
    EXPECT_EQ(QDialog::Accepted, dlg.result());
}

TEST_F(MachineDialogs, GeneratorLocksByMode) {
    // Each flag says whether that group of controls can be edited in the dialog's mode; machine
    // covers X'd, X"d and both time constants.
    struct Case {
        int32_t mode;
        bool voltage, earthing, capacity, frequency, machine;
    };
    // Mode 1 frees everything, mode 2 locks only the earthing, and modes 3 and 8 lock all of the
    // listed groups.
    for (Case c :
         {Case{1, true, true, true, true, true}, Case{2, true, false, true, true, true},
          Case{3, false, false, false, false, false}, Case{8, false, false, false, false, false}}) {
        SCOPED_TRACE(c.mode);
        CGeneratorEdit edit = DefaultGenerator();
        CDlgEleGenerator dlg(edit, c.mode);
        EXPECT_EQ(c.voltage, Editable(&dlg, 1089));
        EXPECT_EQ(c.earthing, Editable(&dlg, 1115));
        EXPECT_EQ(c.capacity, Editable(&dlg, 1110));
        // Both frequency buttons, 50 Hz (1150) and 60 Hz (1152), are checked against the same
        // flag.
        EXPECT_EQ(c.frequency, Editable(&dlg, 1150));
        EXPECT_EQ(c.frequency, Editable(&dlg, 1152));
        for (unsigned id : {1087u, 1118u, 1187u, 1126u})
            EXPECT_EQ(c.machine, Editable(&dlg, id)) << id;
        // The name and the calculation-point check stay editable in every mode listed.
        EXPECT_TRUE(Editable(&dlg, 1060));
        EXPECT_TRUE(Editable(&dlg, 1181));
    }
}

// The issue's motor effect at opening: In 1155 A, Z"m 20.21 %, Tdcm
// 0.04897 s, T"m 0.03979 s, I"m 5.714, Iacm 4.444, Ipm 12.87 kA.
TEST_F(MachineDialogs, MotorEffectRules) {
    CEleMotorEff m;
    m.m_strName = "ME1";
    m.m_nVoltage = 400;
    m.m_dCapacity = 800.0;
    m.m_dSubReactance = 20.0;
    m.m_dRotorResistance = 1.6;
    m.m_dStatorResistance = 1.3;
    // The third argument is the document's frequency, from which the dialog works out T"m and the
    // other derived values.
    CDlgEleMotorEff dlg(m, 1, 50);
    // Each later row starts from the model the row before left, so the capacity rows reload X"m,
    // Rr and Rs from the table before the resistance rows act on them.
    RunSteps(&dlg, {{"opening",
                     nullptr,
                     true,
                     {{1089, "400"},
                      {1110, "800"},
                      {1118, "20"},
                      {1127, "1.6"},
                      {1122, "1.3"},
                      {1100, "1155"},
                      {1141, "20.21"},
                      {1187, "0.04897"},
                      {1126, "0.03979"},
                      {1143, "5.714"},
                      {1088, "4.444"},
                      {1120, "12.87"}}},
                    {"a capacity typed reads the table (300 kVA row)",
                     TypeAct(1110, "300"),
                     true,
                     {{1110, "300"}, {1118, "18.5"}, {1127, "2.6"}, {1122, "2.2"}},
                     [&] { EXPECT_EQ(300.0, m.m_dCapacity); }},
                    {"Rr 0 is not taken: the decay stays",
                     TypeAct(1127, "0"),
                     true,
                     {{1127, "0"}, {1126, "0.02265"}, {1088, "1.457"}},
                     [&] { EXPECT_EQ(2.6, m.m_dRotorResistance); }},
                    {"Rr again", TypeAct(1127, "2"), true, {}},
                    {"capacity 0 is not taken: the machine values stay",
                     TypeAct(1110, "0"),
                     true,
                     {{1118, "18.5"}, {1122, "2.2"}},
                     [&] { EXPECT_EQ(300.0, m.m_dCapacity); }},
                    {"calculation point",
                     [](QWidget* d) { Click(d, 1181); },
                     true,
                     {},
                     [&] { EXPECT_EQ(1u, m.m_nCalcPoint); }},
                    {"capacity 800 again reads the 1000 kVA row",
                     TypeAct(1110, "800"),
                     true,
                     {{1118, "20"}, {1127, "1.6"}, {1122, "1.3"}}},
                    {"Rs 0 is not taken", TypeAct(1122, "0"), true, {}, [&] {
                         // Rs keeps 1.3 from the 1000 kVA row that capacity 800 read in the step
                         // before.
                         EXPECT_EQ(1.3, m.m_dStatorResistance);
                     }}});
    // OK names the field whose text was not taken.
    tvtest::MessageCapture messages;
    // By now the capacity is 800 and Rr is 2 again, so the only bad text left is the refused Rs,
    // and OK names it and moves the focus there.
    Click(&dlg, 1);
    EXPECT_NE(QDialog::Accepted, dlg.result());
    ASSERT_EQ(messages.Count(), 1u);
    EXPECT_EQ(messages.Last().text, "\"Stator resistance Rs(%)\" must lie between 0.01 and 1000.");
    EXPECT_EQ(Control(&dlg, 1122), dlg.focusWidget());
}

// The dialog reads the document's frequency: at 60 Hz T"m = 20 / (2 pi 60
// x 1.6) = 0.03316 s. After a calculation the machine values are locked;
// the check mode locks nothing.
TEST_F(MachineDialogs, MotorEffectFrequencyAndLocks) {
    CEleMotorEff m;
    m.m_nVoltage = 400;
    m.m_dCapacity = 800.0;
    m.m_dSubReactance = 20.0;
    m.m_dRotorResistance = 1.6;
    m.m_dStatorResistance = 1.3;
    CDlgEleMotorEff at60(m, 1, 60);
    EXPECT_EQ("0.03316", TextOf(&at60, 1126));
    // Mode 2 leaves capacity, X"m, Rr and Rs editable, while modes 3 and 8 lock them.
    for (auto [mode, editable] : {std::pair{2, true}, std::pair{3, false}, std::pair{8, false}}) {
        CDlgEleMotorEff dlg(m, mode, 50);
        for (unsigned id : {1110u, 1118u, 1127u, 1122u})
            EXPECT_EQ(editable, Editable(&dlg, id)) << mode << " " << id;
        // The voltage is locked in all three modes listed here.
        EXPECT_FALSE(Editable(&dlg, 1089));
    }
}

TEST_F(MachineDialogs, MotorRules) {
    CEleMotor m;
    m.m_strName = "M1";
    m.m_nVoltage = 400;
    m.m_dCapacity = 7.5;
    m.m_dPowerFactor = 0.84;
    m.m_dStartingCurrent = 7;
    m.m_dStartingTime = 5;
    m.m_dInrushCurrent = 11.9;
    // Mode 1 leaves capacity and power factor editable (see the loop at the end of this test).
    CDlgEleMotor dlg(m, 1);
    // A typed capacity reloads its row's power factor, starting values and inrush, so any value
    // typed before it is lost; the phase angle text follows the power factor even when the model
    // refuses it.
    RunSteps(&dlg, {{"opening",
                     nullptr,
                     true,
                     {{1089, "400"},
                      {1110, "7.5"},
                      {1188, "12.89"},
                      {1190, "0.84"},
                      {1191, "-32.86"},
                      {1108, "7"},
                      {1194, "5"},
                      {1113, "11.9"}}},
                    {"a power factor typed earlier is overwritten by a new capacity",
                     TypeAct(1190, "0.5"),
                     true,
                     {{1190, "0.5"}, {1191, "-60.00"}}},
                    {"capacity 45 kW reads its row",
                     TypeAct(1110, "45"),
                     true,
                     {{1190, "0.86"}, {1108, "7"}, {1194, "9"}, {1113, "11.9"}},
                     [&] { EXPECT_EQ(0.86, m.m_dPowerFactor); }},
                    {"a power factor outside 0 to 1 is not taken (OK names it)",
                     TypeAct(1190, "1.5"),
                     true,
                     {{1190, "1.5"}, {1191, "-30.68"}},
                     [&] { EXPECT_EQ(0.86, m.m_dPowerFactor); }},
                    {"nor a power factor of 0, at which the motor gives no power",
                     TypeAct(1190, "0"),
                     true,
                     {{1191, "-30.68"}},
                     [&] { EXPECT_EQ(0.86, m.m_dPowerFactor); }},
                    {"power factor 1: 0 degrees", TypeAct(1190, "1"), true, {{1191, "-" + kZero4}}},
                    {"starting current 0 is not taken",
                     TypeAct(1108, "0"),
                     true,
                     {{1108, "0"}},
                     [&] { EXPECT_EQ(7.0, m.m_dStartingCurrent); }},
                    {"starting current again",
                     TypeAct(1108, "6.5"),
                     true,
                     {},
                     [&] { EXPECT_EQ(6.5, m.m_dStartingCurrent); }},
                    {"capacity 0 is not taken", TypeAct(1110, "0"), true, {}, [&] {
                         EXPECT_EQ(45.0, m.m_dCapacity);
                     }}});
    // The capacity goes first because typing it reloads the row and would overwrite a bad inrush
    // typed earlier; after it only the inrush is bad, so OK sends the focus to 1113.
    Type(&dlg, 1110, "7.5");
    Type(&dlg, 1113, "0");
    Type(&dlg, 1108, "7.0");
    Click(&dlg, 1);
    EXPECT_NE(QDialog::Accepted, dlg.result());
    EXPECT_EQ(Control(&dlg, 1113), dlg.focusWidget());

    // Mode 1 leaves capacity and power factor editable, modes 2 and 8 lock both, and the starting
    // current stays editable in all three.
    for (auto [mode, editable] : {std::pair{1, true}, std::pair{2, false}, std::pair{8, false}}) {
        CDlgEleMotor locked(m, mode);
        EXPECT_EQ(editable, Editable(&locked, 1110)) << mode;
        EXPECT_EQ(editable, Editable(&locked, 1190)) << mode;
        EXPECT_TRUE(Editable(&locked, 1108));
    }
}

TEST_F(MachineDialogs, GeneralLoadRules) {
    CEleLoad l;
    l.m_strName = "L1";
    l.m_nVoltage = 400;
    l.m_dPowerFactor = 0.7;
    CDlgEleLoad dlg(l, 1);
    // m_nLeading starts at 0, so the lag button (1147) is checked and angles show with a minus
    // sign: arccos 0.7 = 45.57 degrees reads "-45.57".
    EXPECT_TRUE(qobject_cast<QAbstractButton*>(Control(&dlg, 1147))->isChecked());
    // A typed load current reads its current class: 45 A falls in the 50 A class, giving power
    // factor 0.8, starting current 2.5, starting time 1 and arccos 0.8 = 36.87 degrees.
    RunSteps(
        &dlg,
        {{"opening", nullptr, true, {{1089, "400"}, {1192, "0"}, {1190, "0.7"}, {1191, "-45.57"}}},
         {"a load current reads its class (50 A)",
          TypeAct(1192, "45"),
          true,
          {{1190, "0.8"}, {1108, "2.5"}, {1194, "1"}, {1191, "-36.87"}}},
         {"lead",
          [](QWidget* d) { Click(d, 1144); },
          true,
          {{1191, "+36.87"}},
          [&] { EXPECT_EQ(1u, l.m_nLeading); }},
         {"a load current of 0 is taken, as a new load has it",
          TypeAct(1192, "0"),
          true,
          {},
          [&] { EXPECT_EQ(0.0, l.m_dLoadCurrent); }},
         {"load current again", TypeAct(1192, "200"), true, {{1190, "0.84"}}},
         {"power factor outside 0 to 1 is not taken",
          TypeAct(1190, "-0.01"),
          true,
          {{1190, "-0.01"}, {1191, "+32.86"}},
          [&] { EXPECT_EQ(0.84, l.m_dPowerFactor); }},
         {"power factor 1", TypeAct(1190, "1"), true, {{1191, "+" + kZero4}}},
         {"starting time 0 is taken, as the load table gives it where it has no row",
          TypeAct(1194, "0"),
          true,
          {},
          [&] { EXPECT_EQ(0.0, l.m_dStartingTime); }},
         {"lag",
          [](QWidget* d) { Click(d, 1147); },
          true,
          {{1191, "-" + kZero4}},
          [&] { EXPECT_EQ(0u, l.m_nLeading); }}});
    // OK names the power factor that was not taken.
    Type(&dlg, 1190, "2");
    // The starting time is set back to 1 so that the refused power factor is the one value OK can
    // name.
    Type(&dlg, 1194, "1");
    Click(&dlg, 1);
    // The fixture's capture spans the whole test, so earlier messages may be counted too; Last()
    // is the one from this click.
    ASSERT_GE(m_unasked.Count(), 1u);
    EXPECT_EQ(m_unasked.Last().text, "\"Power factor\" must lie between 0 and 1.");
    EXPECT_NE(QDialog::Accepted, dlg.result());
    EXPECT_EQ(Control(&dlg, 1190), dlg.focusWidget());
    // A power factor in range is taken and the next OK accepts.
    Type(&dlg, 1190, "0.9");
    Click(&dlg, 1);
    EXPECT_EQ(QDialog::Accepted, dlg.result());

    // Mode 2 locks the load current but leaves the power factor editable.
    CDlgEleLoad locked(l, 2);
    EXPECT_FALSE(Editable(&locked, 1192));
    EXPECT_TRUE(Editable(&locked, 1190));
}

// The capacitor at opening: the hand values of 100 kvar, 6 %, 2 + j10 mohm
// (see ConsumerValuesTest): C 0.001989 F, Ic 144.3 A, peak 558.6 A, t0
// 1.285 ms, phase +90 degrees.
TEST_F(MachineDialogs, CapacitorRules) {
    CEleCapacitor c;
    c.m_strName = "C1";
    c.m_nVoltage = 400;
    c.m_dCapacity = 100.0;
    c.m_dReactor = 6.0;
    c.m_dUpstreamResistance = 2.0;
    c.m_dUpstreamReactance = 10.0;
    c.m_nLeading = 1;
    // The third argument is the frequency from which the capacitance, the inrush peak and its time
    // are worked out.
    CDlgEleCapacitor dlg(c, 1, 50);
    auto* reactors = qobject_cast<QComboBox*>(Control(&dlg, 1200));
    // The reactor list holds the three entries of the reference data; other values can still be
    // typed.
    EXPECT_EQ(3, reactors->count());
    // Resistance 0 is taken and 2 again gives the same 558.6 A peak; a chosen reactor 13 is kept
    // in the model, and a typed -1 is refused.
    RunSteps(&dlg, {{"opening",
                     nullptr,
                     true,
                     {{1110, "100"},
                      {1114, "0.001989"},
                      {1100, "144.3"},
                      {1193, "2.000"},
                      {1195, "10.00"},
                      {1200, "6"},
                      {1190, "0"},
                      {1191, "+90.00"},
                      {1109, "558.6"},
                      {1116, "1.285"}}},
                    {"up-stream resistance 0 is taken, as a new capacitor has it",
                     TypeAct(1193, "0"),
                     true,
                     {{1193, "0"}},
                     [&] { EXPECT_EQ(0.0, c.m_dUpstreamResistance); }},
                    {"up-stream resistance again", TypeAct(1193, "2"), true, {{1109, "558.6"}}},
                    {"a reactor chosen from the list",
                     [](QWidget* d) { Choose(d, 1200, "13"); },
                     true,
                     {},
                     [&] { EXPECT_EQ(13.0, c.m_dReactor); }},
                    {"a negative reactor typed is not taken",
                     TypeAct(1200, "-1"),
                     true,
                     {},
                     [&] { EXPECT_EQ(13.0, c.m_dReactor); }},
                    {"reactor 0 typed", TypeAct(1200, "0"), true, {}},
                    {"a power factor outside 0 to 1 is not taken",
                     TypeAct(1190, "2"),
                     true,
                     {{1191, "+90.00"}},
                     [&] { EXPECT_EQ(0.0, c.m_dPowerFactor); }},
                    {"power factor back", TypeAct(1190, "0"), true, {{1191, "+90.00"}}},
                    {"capacity 0 is not taken", TypeAct(1110, "0"), true, {{1100, "144.3"}}, [&] {
                         // The capacity stays at 100 kvar, so the rated current still reads 100
                         // 000 / 400 / sqrt 3 = 144.3 A.
                         EXPECT_EQ(100.0, c.m_dCapacity);
                     }}});
    // OK names the capacity that was not taken.
    Type(&dlg, 1110, "0");
    Click(&dlg, 1);
    EXPECT_NE(QDialog::Accepted, dlg.result());
    EXPECT_EQ(Control(&dlg, 1110), dlg.focusWidget());
    ASSERT_GE(m_unasked.Count(), 1u);
    EXPECT_EQ(m_unasked.Last().text, "\"Capacity(kvar)\" must lie between 0.01 and 100000.");

    // Mode 3 locks the capacity but leaves the up-stream resistance editable, since that comes
    // from the network and not from the machine.
    CDlgEleCapacitor locked(c, 3, 50);
    EXPECT_FALSE(Editable(&locked, 1110));
    EXPECT_TRUE(Editable(&locked, 1193));
}

// A loop that does not ring shows its peak values as 0 in the dialog.
TEST_F(MachineDialogs, CapacitorWithoutOscillationShowsZeroes) {
    CEleCapacitor c;
    c.m_nVoltage = 400;
    c.m_dCapacity = 5000.0;
    c.m_dUpstreamResistance = 3000.0;
    c.m_dUpstreamReactance = 3000.0;
    // 5000 kvar without a reactor behind 3000 + j3000 milliohms does not ring, as worked by hand
    // in ConsumerValuesTest, so there is no peak and no peak time.
    CDlgEleCapacitor dlg(c, 1, 50);
    EXPECT_FALSE(machinetest::ShowsNonFinite(TextOf(&dlg, 1109)));
    EXPECT_FALSE(machinetest::ShowsNonFinite(TextOf(&dlg, 1116)));
    // The peak field holds the same four-digit zero that the element's own text gives.
    EXPECT_EQ(kZero4, TextOf(&dlg, 1109));
}

// The text dialog: OK only with a text; lines in the edit become CR LF in
// the model; the font dialog's choice (font and colour together) is taken
// on OK and dropped on Cancel.
TEST(MachineTextDialog, TextAndFont) {
    CEleText t;
    t.m_strText = "Text1";
    // A black pen, which the chooser stubs below expect to receive as colour 0.
    t.m_crPen = 0x000000;
    t.m_logFont.lfHeight = 20;
    t.m_logFont.SetFaceName("Arial");
    CDlgEleText dlg(t);
    EXPECT_EQ("Text1", TextOf(&dlg, 1182));
    auto* edit = qobject_cast<QPlainTextEdit*>(Control(&dlg, 1182));
    // An empty text disables OK at once, without any click.
    edit->setPlainText(QString());
    EXPECT_FALSE(OkEnabled(&dlg));
    edit->setPlainText(QStringLiteral("first\nsecond"));
    EXPECT_TRUE(OkEnabled(&dlg));
    // The model already holds the new text with CR LF line ends while the dialog is still open,
    // before OK.
    EXPECT_EQ("first\r\nsecond", t.m_strText);

    // FontDialog() returns a replaceable chooser; it is saved here and put back before the test
    // ends so that later tests get the real one.
    CDlgEleText::FontChooser saved = CDlgEleText::FontDialog();
    // This stub writes new values into its arguments and still returns false; the element keeping
    // height 20 and colour 0 shows that nothing a chooser writes is kept unless it returns true.
    CDlgEleText::FontDialog() = [](fw::LOGFONT& font, fw::COLORREF& colour) {
        // The chooser is handed the element's current face name and colour.
        EXPECT_EQ("Arial", font.GetFaceName());
        EXPECT_EQ(0u, colour);
        font.lfHeight = -16;
        font.lfWeight = 700;
        colour = 0x00FF00;
        return false;
    };
    Click(&dlg, 1183);
    EXPECT_EQ(20, t.m_logFont.lfHeight) << "cancelled";
    EXPECT_EQ(0u, t.m_crPen);
    // Returning true takes the height, weight and colour together.
    CDlgEleText::FontDialog() = [](fw::LOGFONT& font, fw::COLORREF& colour) {
        font.lfHeight = -16;
        font.lfWeight = 700;
        colour = 0x00FF00;
        return true;
    };
    Click(&dlg, 1183);
    EXPECT_EQ(-16, t.m_logFont.lfHeight);
    EXPECT_EQ(700, t.m_logFont.lfWeight);
    EXPECT_EQ(0x00FF00u, t.m_crPen);
    CDlgEleText::FontDialog() = saved;

    // With a text present, OK accepts.
    Click(&dlg, 1);
    EXPECT_EQ(QDialog::Accepted, dlg.result());
}

// The font dialog's conversions keep what Qt has no word for.
TEST(MachineTextDialog, LogFontConversions) {
    // The fields set on base have no counterpart in QFont, so the conversion must take them from
    // base.
    fw::LOGFONT base;
    base.lfCharSet = 0;
    base.lfOutPrecision = 4;
    base.lfQuality = 2;
    base.lfPitchAndFamily = 2;
    QFont font(QStringLiteral("Courier"));
    font.setPointSize(12); // 12 pt on a 96-dpi screen: 16 pixels
    font.setItalic(true);
    font.setUnderline(true);
    // A negative lfHeight is a character height in pixels: 12 pt x 96 / 72 = 16, stored as -16.
    fw::LOGFONT lf = LogFontFromQFont(font, base);
    EXPECT_EQ(-16, lf.lfHeight);
    EXPECT_EQ(1, lf.lfItalic);
    EXPECT_EQ(1, lf.lfUnderline);
    // Strike-out was never set on the QFont, so it converts to 0.
    EXPECT_EQ(0, lf.lfStrikeOut);
    EXPECT_EQ(4, lf.lfOutPrecision);
    EXPECT_EQ(2, lf.lfQuality);
    EXPECT_EQ("Courier", lf.GetFaceName());
    // Converting back turns 16 pixels into 16 x 72 / 96 = 12 points again.
    QFont back = QFontFromLogFont(lf);
    EXPECT_EQ(12.0, back.pointSizeF());
    EXPECT_TRUE(back.italic());
}

// The chooser's largest size is 512 points, 683 pixels at 96 dots an inch:
// a font it was given larger (a pixel size, or the lowest height there is,
// 2^31 pixels = 2^31 x 72 / 96 points) comes back as that, the largest
// height a project holds.
TEST(MachineTextDialog, ASizeBeyondTheChoosersComesBackAsItsLargest) {
    fw::LOGFONT lf;
    // The lowest int32, -2^31, gives 2^31 x 72 / 96 = 1610612736 points, which QFont holds as
    // given.
    lf.lfHeight = std::numeric_limits<int32_t>::min();
    const QFont font = QFontFromLogFont(lf);
    EXPECT_EQ(1610612736.0, font.pointSizeF());
    // Converting that back caps it at 512 pt, 512 x 96 / 72 = 682.7, rounded to 683 pixels.
    EXPECT_EQ(-683, LogFontFromQFont(font, lf).lfHeight);
    QFont pixels(QStringLiteral("Courier"));
    pixels.setPixelSize(5000);
    // A pixel size above the cap is capped the same way.
    EXPECT_EQ(-683, LogFontFromQFont(pixels, lf).lfHeight);
    QFont largest(QStringLiteral("Courier"));
    largest.setPointSize(512);
    // Exactly 512 pt, the cap itself, gives the same -683.
    EXPECT_EQ(-683, LogFontFromQFont(largest, lf).lfHeight);
}

// --- drawing -------------------------------------------------------------------

namespace {

// Keeps the recorded drawing calls of one kind in drawing order, so index 0 is the first call of
// that kind.
std::vector<fw::CDrawRecord> Records(fw::CRecordingDC& dc, fw::CDrawRecord::Kind kind) {
    std::vector<fw::CDrawRecord> out;
    for (const auto& r : dc.Records())
        if (r.kind == kind)
            out.push_back(r);
    return out;
}

} // namespace

// The text box draws its text from the top-left corner of its rectangle
// in its own font: the pen colour on screen, red (255) while selected,
// black when printing whatever its colour.
TEST(MachineDrawing, TextBoxColoursAndFont) {
    CEleText t;
    // The top-left corner (80, 40) is where the first line must start.
    t.m_rectSymbol = fw::CRect(80, 40, 159, 79);
    t.m_strText = "one\r\ntwo";
    t.m_crPen = 0x00FF0000;
    t.m_logFont.lfHeight = 20;
    t.m_logFont.lfWeight = 400;
    t.m_logFont.SetFaceName("Arial");
    struct Case {
        bool printing;
        uint32_t selected;
        fw::COLORREF colour;
    };
    for (Case c :
         {Case{false, 0, 0x00FF0000}, Case{false, 1, 255}, Case{true, 1, 0}, Case{true, 0, 0}}) {
        // The context is built at 96 dots per inch, and the second argument marks it as a printer.
        fw::CRecordingDC dc(96, c.printing);
        t.m_nSelected = c.selected;
        t.DoDrawSymbol(&dc, 0);
        std::vector<fw::CDrawRecord> texts = Records(dc, fw::CDrawRecord::Text);
        // "one\r\ntwo" is drawn as two separate text calls, one for each line.
        ASSERT_EQ(2u, texts.size());
        EXPECT_EQ("one", texts[0].text);
        EXPECT_EQ(c.colour, texts[0].textColor);
        EXPECT_EQ(fw::CPoint(80, 40), texts[0].points[0]);
        EXPECT_EQ("Arial", texts[0].font.GetFaceName());
        EXPECT_EQ(20, texts[0].font.lfHeight);
        // The second line starts one measured line height below the top, so the lines are stacked
        // by the font's real extent.
        EXPECT_EQ(40 + texts[0].extent.cy, texts[1].points[0].y);
        EXPECT_TRUE(Records(dc, fw::CDrawRecord::FillRect).empty()) << "no background";
    }
}

// After editing to two lines the rectangle covers exactly the longer
// line's width and both lines' heights, measured in the text's own font;
// its top-left corner stays.
TEST(MachineDrawing, TextBoxResizesToItsTextAfterEditing) {
    machinetest::TestDocument doc;
    CObjElement element(kKindText);
    // The element gets a new text box's defaults from the document, among them the default
    // rectangle that is invalidated below as the old one.
    element.DoInitNewElement(doc);
    fw::CPoint topLeft(120, 80);
    // Only the top-left corner is set; the null second argument leaves the rest to the element.
    element.SetSymbolRect(&topLeft, nullptr);
    // The seam takes the dialog's place: it writes two lines and a height of 30 into the element
    // and answers true, as OK would.
    DialogSeam<CEleText>::run = [](CEleText& t) {
        t.m_strText = "a short line\r\nand a much longer second line";
        t.m_logFont.lfHeight = 30;
        return true;
    };
    fw::CRecordingDC dc;
    int32_t oldVolts[2] = {0, 0};
    int32_t newVolts[2] = {0, 0};
    std::vector<fw::CRect> invalidated;
    EXPECT_EQ(kEditCancelled, element.DoEditElement(
                                  doc, &dc, [&](const fw::CRect& r) { invalidated.push_back(r); },
                                  oldVolts, newVolts))
        << "the element object answers 2 for a text box";
    // Cleared so that later tests reach the real dialog.
    DialogSeam<CEleText>::run = nullptr;
    // One undo step is recorded for the edit.
    EXPECT_EQ(1, doc.undoCount);

    // The expected size rests on this font matching the element's font after the edit: the seam's
    // height 30 and the other fields as the new element has them.
    fw::LOGFONT lf;
    lf.lfHeight = 30;
    lf.lfWeight = 400;
    lf.lfOutPrecision = 4;
    lf.lfQuality = 2;
    lf.lfPitchAndFamily = 2;
    lf.SetFaceName("Arial");
    // SelectObject hands back the font that was selected, which is put back once both lines are
    // measured, leaving the context as it was.
    fw::CFont old = dc.SelectObject(fw::CFont(lf));
    fw::CSize first = dc.GetTextExtent("a short line");
    fw::CSize second = dc.GetTextExtent("and a much longer second line");
    dc.SelectObject(old);
    fw::CRect rect;
    element.GetSymbolRect(&rect);
    // Width 120 + the wider of the two lines and height 80 + both line heights; the corner stays
    // at (120, 80).
    EXPECT_EQ(fw::CRect(120, 80, 120 + std::max(first.cx, second.cx), 80 + first.cy + second.cy),
              rect);
    ASSERT_EQ(2u, invalidated.size());
    // First the default rectangle, 79 by 39 from the corner, is invalidated, then the new one, so
    // both the old and the new area are redrawn.
    EXPECT_EQ(fw::CRect(120, 80, 199, 119), invalidated[0]) << "the old rectangle";
    EXPECT_EQ(rect, invalidated[1]);
}

// The generator on the skeleton: the circle and the lead of its default
// rectangle (centre 19, 39), the arrow of a calculation point, the letter,
// and the magenta fill of the error mark on screen only.
TEST(MachineDrawing, GeneratorSymbol) {
    CEleGenerator g;
    // The error mark and the calculation point are switched on so that the fill and the arrow are
    // both drawn.
    g.m_nErrorMark = 1;
    g.m_nCalcPoint = 1;
    {
        fw::CRecordingDC dc;
        g.DoDrawSymbol(&dc, 0);
        auto fills = Records(dc, fw::CDrawRecord::FillRect);
        ASSERT_FALSE(fills.empty());
        // Magenta 0xFF00FF marks the error on screen; the first fill drawn is that mark.
        EXPECT_EQ(0xFF00FFu, fills[0].brush.color);
        auto ellipses = Records(dc, fw::CDrawRecord::Ellipse);
        ASSERT_EQ(1u, ellipses.size());
        // The circle's bounding box is (6, 7) to (32, 34) in the default rectangle.
        EXPECT_EQ(fw::CPoint(6, 7), ellipses[0].points[0]);
        EXPECT_EQ(fw::CPoint(32, 34), ellipses[0].points[1]);
        bool lead = false;
        // The lead is one two-point line from (19, 79) at the rectangle's bottom up to (19, 33) at
        // the circle.
        for (const auto& r : Records(dc, fw::CDrawRecord::Polyline))
            lead = lead || (r.points.size() == 2 && r.points[0] == fw::CPoint(19, 79) &&
                            r.points[1] == fw::CPoint(19, 33));
        EXPECT_TRUE(lead);
        auto polygons = Records(dc, fw::CDrawRecord::Polygon);
        // Exactly one polygon, since only the calculation point draws one.
        ASSERT_EQ(1u, polygons.size()) << "the arrow's head";
        EXPECT_EQ(fw::CPoint(19, 58), polygons[0].points[2]) << "tip at (cx, cy + 19)";
        auto texts = Records(dc, fw::CDrawRecord::Text);
        ASSERT_EQ(1u, texts.size());
        EXPECT_EQ("G", texts[0].text);
    }
    {
        // The same error mark drawn on a printer fills white instead of magenta.
        fw::CRecordingDC printer(96, true);
        g.DoDrawSymbol(&printer, 0);
        EXPECT_EQ(0xFFFFFFu, Records(printer, fw::CDrawRecord::FillRect)[0].brush.color);
        fw::CRecordingDC map;
        // Drawn with a second argument of 1, even on a screen context, the fill is white as well.
        g.DoDrawSymbol(&map, 1);
        EXPECT_EQ(0xFFFFFFu, Records(map, fw::CDrawRecord::FillRect)[0].brush.color);
    }
}

// The motor effect's two circles around (19, 44) for its default
// rectangle, the motor's circle, the load's box and the capacitor's plates.
TEST(MachineDrawing, ConsumerSymbols) {
    {
        CEleMotorEff m;
        fw::CRecordingDC dc;
        m.DoDrawSymbol(&dc, 0);
        auto ellipses = Records(dc, fw::CDrawRecord::Ellipse);
        ASSERT_EQ(2u, ellipses.size());
        // The outer circle spans (6, 50) to (32, 77); the inner one is set 3 pixels inside it on
        // every side.
        EXPECT_EQ(fw::CPoint(6, 50), ellipses[0].points[0]);
        EXPECT_EQ(fw::CPoint(32, 77), ellipses[0].points[1]);
        EXPECT_EQ(fw::CPoint(9, 53), ellipses[1].points[0]);
        EXPECT_EQ(fw::CPoint(29, 74), ellipses[1].points[1]);
        EXPECT_EQ("ME", Records(dc, fw::CDrawRecord::Text).at(0).text);
        // A new motor effect has no calculation point, so no arrow head is drawn.
        EXPECT_TRUE(Records(dc, fw::CDrawRecord::Polygon).empty()) << "no calculation point";
    }
    {
        CEleMotor m;
        fw::CRecordingDC dc;
        m.DoDrawSymbol(&dc, 0);
        auto ellipses = Records(dc, fw::CDrawRecord::Ellipse);
        ASSERT_EQ(1u, ellipses.size());
        // The motor's single circle spans (6, 12) to (32, 38) in its default rectangle.
        EXPECT_EQ(fw::CPoint(6, 12), ellipses[0].points[0]);
        EXPECT_EQ(fw::CPoint(32, 38), ellipses[0].points[1]);
        EXPECT_EQ("M", Records(dc, fw::CDrawRecord::Text).at(0).text);
    }
    {
        CEleLoad l;
        fw::CRecordingDC dc;
        l.DoDrawSymbol(&dc, 0);
        bool box = false;
        // The box is a closed five-point polyline whose first point (6, 17) and third point (32,
        // 37) are opposite corners.
        for (const auto& r : Records(dc, fw::CDrawRecord::Polyline))
            box = box || (r.points.size() == 5 && r.points[0] == fw::CPoint(6, 17) &&
                          r.points[2] == fw::CPoint(32, 37));
        EXPECT_TRUE(box);
        EXPECT_EQ("L", Records(dc, fw::CDrawRecord::Text).at(0).text);
    }
    {
        CEleCapacitor c;
        fw::CRecordingDC dc;
        c.DoDrawSymbol(&dc, 0);
        int plates = 0;
        // Each plate is a two-point line from x 13 to x 26; exactly two such lines must be drawn.
        for (const auto& r : Records(dc, fw::CDrawRecord::Polyline))
            if (r.points.size() == 2 && r.points[0].x == 13 && r.points[1].x == 26)
                ++plates;
        EXPECT_EQ(2, plates);
        // The capacitor draws no letter.
        EXPECT_TRUE(Records(dc, fw::CDrawRecord::Text).empty());
    }
}

// Asked for its rectangle on a device context, the text box measures its
// text in the font it is drawn with (not the program's label font), so
// that the rectangle, and the hit test on it, covers what is drawn.
TEST(MachineDrawing, TextBoxRectangleMeasuredInItsOwnFont) {
    CEleText t;
    t.m_rectSymbol = fw::CRect(40, 40, 119, 79);
    t.m_strText = "WIDE TEXT";
    t.m_logFont.lfHeight = 60;
    t.m_logFont.lfWeight = 700;
    t.m_logFont.SetFaceName("Arial");
    fw::CRecordingDC dc;
    // The expected size is measured in the box's own 60-high bold font, and the old font is put
    // back so the context is unchanged for the call under test.
    fw::CFont old = dc.SelectObject(fw::CFont(t.m_logFont));
    fw::CSize size = dc.GetTextExtent("WIDE TEXT");
    dc.SelectObject(old);
    fw::CRect rect;
    // Given a context, the call measures the text and stores the result in m_rectSymbol, keeping
    // the top-left corner.
    t.GetSymbolRect(&rect, &dc);
    EXPECT_EQ(fw::CRect(40, 40, 40 + size.cx, 40 + size.cy), rect);
    EXPECT_EQ(rect, t.m_rectSymbol);
    // Without a context the stored rectangle.
    t.GetSymbolRect(&rect);
    EXPECT_EQ(fw::CRect(40, 40, 40 + size.cx, 40 + size.cy), rect);
}
