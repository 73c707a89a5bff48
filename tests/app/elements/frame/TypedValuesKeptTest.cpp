// A typed value stays as the engineer left it, typed with keys into the real
// dialogs on the build's reference databases: an editable combo box never
// completes a typed number into one of its entries; a number equal to the
// one held (written another way) changes nothing; a time is a whole number
// of half cycles only when it is one; a number too near 0 for a double is
// refused rather than read as another; "-0" is 0.

#include "app/elements/conductors/CEleWire.h"
#include "app/elements/conductors/dialogs/CDlgEleWire.h"
#include "app/elements/conductors/dialogs/CDlgEleWireSheet.h"
#include "app/elements/frame/dialogs/TypedNumber.h"
#include "app/elements/protection/CEleLVCB.h"
#include "app/elements/protection/ProtectCycles.h"
#include "app/elements/protection/dialogs/CDlgEleLVCB.h"
#include "app/elements/protection/dialogs/CDlgProtect.h"
#include "app/elements/supply/CEleGenerator.h"
#include "app/elements/supply/dialogs/CDlgEleGenerator.h"
#include "app/records/ElementKinds.h"
#include "app/shell/model/CObjElement.h"
#include "framework/Resources.h"
#include "tests/app/elements/conductors/ConductorTestSupport.h"
#include "tests/app/elements/protection/ProtectionTestSupport.h"
#include "tests/common/KeyInput.h"
#include "tests/common/MessageCapture.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <optional>
#include <string>

namespace {

using typednum::Form;

// ---- the reading -------------------------------------------------------------

struct Reading {
    const char* text;
    Form form;
    std::optional<double> value;
};

// Worked out by hand: 1e-400 and 1e-325 lie below the smallest double
// (about 4.9e-324); 4e-320 is a double (a subnormal one); 1e400 lies above
// the largest (about 1.8e308) and reads as an infinity that no field takes.
const Reading kReadings[] = {
    {"1e-400", Form::Decimal, std::nullopt},
    {"-1e-400", Form::Decimal, std::nullopt},
    {".00001e-320", Form::Decimal, std::nullopt},
    {"100000e-330", Form::Decimal, std::nullopt},
    {"4e-320", Form::Decimal, 4e-320},
    {"1e400", Form::Decimal, HUGE_VAL},
    {"0.5e309", Form::Decimal, HUGE_VAL},
    {"-1e400", Form::Decimal, -HUGE_VAL},
    {"-0", Form::Decimal, 0.0},
    {"-0", Form::Whole, 0.0},
    {"-0.000", Form::Decimal, 0.0},
    {"-0e5", Form::Decimal, 0.0},
    {"0e-999", Form::Decimal, 0.0},
};

TEST(TypedValueReading, TooNearZeroIsNoNumberAndMinusZeroIsZero) {
    for (const Reading& r : kReadings) {
        SCOPED_TRACE(std::string("\"") + r.text + "\"");
        const std::optional<double> value = typednum::Read(r.text, r.form);
        ASSERT_EQ(value.has_value(), r.value.has_value());
        if (value) {
            EXPECT_EQ(*value, *r.value);
            EXPECT_FALSE(*value == 0.0 && std::signbit(*value)) << "a zero that keeps its minus";
        }
    }
}

// A field open upwards (the interception times) refuses both ends of the
// double: neither becomes an infinity that the range lets through; "-0" is
// taken as 0.
TEST(TypedValueReading, NoFieldTakesANumberBeyondADouble) {
    const typednum::Field open{1172, "3Phases(cycles):", Form::Decimal, 0.0, HUGE_VAL};
    for (const char* text : {"1e-400", "1e400", "-1e-400"}) {
        SCOPED_TRACE(text);
        double value = 7.0;
        EXPECT_NE(typednum::Judge(open, text, nullptr), typednum::Verdict::Taken);
        EXPECT_FALSE(typednum::Take(open, text, value));
        EXPECT_EQ(value, 7.0);
    }
    // The message cannot name a range that holds them: they are no number
    // the field can take. Where a range says why, it does.
    EXPECT_EQ(typednum::RefusalText(open, typednum::Judge(open, "1e-400")),
              "\"3Phases(cycles)\" must be a number.");
    EXPECT_EQ(typednum::RefusalText(open, typednum::Judge(open, "1e400")),
              "\"3Phases(cycles)\" must be a number.");
    const typednum::Field offset{1, "Offset:", Form::Decimal, -1000.0, HUGE_VAL, true};
    EXPECT_EQ(typednum::Judge(offset, "-1e400"), typednum::Verdict::OutOfRange);
    EXPECT_EQ(typednum::Judge(offset, "1e400"), typednum::Verdict::NotNumber);
    const typednum::Field time{1090, "Disconnecting time:", Form::Decimal, 0.001, 100.0};
    EXPECT_EQ(typednum::RefusalText(time, typednum::Judge(time, "1e-400")),
              "\"Disconnecting time\" must lie between 0.001 and 100.");
    double value = 7.0;
    EXPECT_TRUE(typednum::Take(open, "-0", value));
    EXPECT_EQ(value, 0.0);
    EXPECT_FALSE(std::signbit(value));
}

// ---- the dialogs, with keys ----------------------------------------------------

template <class T> T* Control(QWidget* dialog, unsigned id) {
    T* control = fw::FindControlAs<T>(dialog, id);
    EXPECT_NE(control, nullptr) << "no control " << id;
    return control;
}

// The user clicks into the field and selects its text, as a double click does.
QWidget* FocusAndSelect(QWidget* dialog, unsigned id) {
    QWidget* field = Control<QWidget>(dialog, id);
    keyinput::Activate(dialog->window());
    field->setFocus(Qt::MouseFocusReason);
    EXPECT_TRUE(field->hasFocus()) << "field " << id;
    if (auto* box = qobject_cast<QComboBox*>(field))
        box->lineEdit()->selectAll();
    else if (auto* edit = qobject_cast<QLineEdit*>(field))
        edit->selectAll();
    return field;
}

std::string TextOf(QWidget* dialog, unsigned id) {
    return typednum::FieldText(*dialog, id);
}

void Choose(QWidget* dialog, unsigned id, const char* entry) {
    auto* box = Control<QComboBox>(dialog, id);
    const int index = box->findText(QString::fromUtf8(entry));
    ASSERT_GE(index, 0) << entry;
    box->setCurrentIndex(index);
    emit box->activated(index);
}

class TypedValuesKept : public protecttest::WithAllDatabases {
protected:
    // A 3-pole... 4-pole breaker at 400 V with KVC-125S of 100 A chosen
    // through the boxes, as the user chooses it.
    std::unique_ptr<CDlgEleLVCB> OpenBreaker() {
        m_lvcb = CEleLVCB();
        m_lvcb.DoAddNewObjAdjust();
        m_lvcb.DoSetDefault(1, 400, 1, 3, 0);
        m_lvcb.m_nPoles = 4;
        auto dlg = std::make_unique<CDlgEleLVCB>(m_lvcb, 0, 1);
        keyinput::Activate(dlg.get());
        QWidget* rated = FocusAndSelect(dlg.get(), 1015);
        keyinput::Type(rated, QStringLiteral("100"));
        Choose(dlg.get(), 1009, "KESTRAVAL");
        Choose(dlg.get(), 1010, "Moulded-case circuit breakers");
        Choose(dlg.get(), 1011, "KVC-125S");
        return dlg;
    }
    const CInfoBase& Selection() { return m_lvcb.GetAdjust()->m_infoBase; }

    CEleLVCB m_lvcb;
    tvtest::MessageCapture m_messages;
};

} // namespace

// Typing "0" into the disconnecting time (whose list holds 0.1 to 5.0) gives
// "0", not its first entry "0.1": OK refuses the 0 s with the field named,
// and the breaker keeps its time. A time typed that no entry holds stays.
TEST_F(TypedValuesKept, ANumericComboNeverCompletesATypedNumber) {
    std::unique_ptr<CDlgEleLVCB> dlg = OpenBreaker();
    const double before = m_lvcb.m_dDisconnectTime;
    ASSERT_GT(before, 0.0);
    QWidget* time = FocusAndSelect(dlg.get(), 1090);
    keyinput::Type(time, QStringLiteral("0"));
    EXPECT_EQ(TextOf(dlg.get(), 1090), "0");
    EXPECT_EQ(m_lvcb.m_dDisconnectTime, before);
    auto* ok = Control<QPushButton>(dlg.get(), 1);
    EXPECT_FALSE(ok->isEnabled());
    ok->setEnabled(true); // even pressed, OK does not take it
    ok->click();
    EXPECT_NE(dlg->result(), QDialog::Accepted);
    ASSERT_GE(m_messages.Count(), 1u);
    EXPECT_NE(m_messages.Last().text.find("\"Disconnecting time against electric shock(s)\""),
              std::string::npos)
        << m_messages.Last().text;
    EXPECT_EQ(m_lvcb.m_dDisconnectTime, before);

    FocusAndSelect(dlg.get(), 1090);
    keyinput::Type(time, QStringLiteral("0.3"));
    EXPECT_EQ(TextOf(dlg.get(), 1090), "0.3");
    EXPECT_EQ(m_lvcb.m_dDisconnectTime, 0.3);
    // The voltage's list holds 230 and 400: a typed "2" stays "2".
    QWidget* voltage = FocusAndSelect(dlg.get(), 1089);
    keyinput::Type(voltage, QStringLiteral("2"));
    EXPECT_EQ(TextOf(dlg.get(), 1089), "2");
    // No editable box of the breaker's dialog has a completer left to do it.
    for (QComboBox* box : dlg->findChildren<QComboBox*>()) {
        if (box->isEditable()) {
            SCOPED_TRACE(fw::GetControlId(box));
            EXPECT_EQ(box->completer(), nullptr);
            EXPECT_EQ(box->insertPolicy(), QComboBox::NoInsert);
        }
    }
}

// The rated current of 100 A retyped as "100.", "100.0" and, pasted, "1e2"
// is the same rating: the type, its Icu and Ics stay, and OK keeps them.
TEST_F(TypedValuesKept, TheSameRatedCurrentWrittenAnotherWayKeepsTheType) {
    std::unique_ptr<CDlgEleLVCB> dlg = OpenBreaker();
    const int32_t type = Selection().m_lTypeID;
    ASSERT_GT(type, 0);
    ASSERT_EQ(Selection().m_strTypeName, "KVC-125S");
    const std::string ics = TextOf(dlg.get(), 1112);
    const std::string icu = TextOf(dlg.get(), 1162);
    ASSERT_FALSE(ics.empty());
    ASSERT_FALSE(icu.empty());

    auto* rated = Control<QLineEdit>(dlg.get(), 1015);
    FocusAndSelect(dlg.get(), 1015);
    rated->end(false);
    keyinput::Type(rated, QStringLiteral(".0"));
    EXPECT_EQ(rated->text().toStdString(), "100.0");
    EXPECT_EQ(Selection().m_lTypeID, type);
    rated->selectAll();
    QGuiApplication::clipboard()->setText(QStringLiteral("1e2"));
    keyinput::Paste(rated);
    QGuiApplication::clipboard()->clear();
    EXPECT_EQ(rated->text().toStdString(), "1e2");
    EXPECT_EQ(Selection().m_lTypeID, type);
    EXPECT_EQ(Selection().m_strTypeName, "KVC-125S");
    EXPECT_EQ(TextOf(dlg.get(), 1011), "KVC-125S");
    EXPECT_EQ(TextOf(dlg.get(), 1112), ics);
    EXPECT_EQ(TextOf(dlg.get(), 1162), icu);
    Control<QPushButton>(dlg.get(), 1)->click();
    EXPECT_EQ(dlg->result(), QDialog::Accepted);
    EXPECT_EQ(Selection().m_lTypeID, type);
    EXPECT_EQ(Selection().m_dRatedValue, 100.0);

    // Another rating still drops the type, as it must.
    std::unique_ptr<CDlgEleLVCB> again = OpenBreaker();
    auto* rated2 = Control<QLineEdit>(again.get(), 1015);
    FocusAndSelect(again.get(), 1015);
    rated2->end(false);
    keyinput::Type(rated2, QStringLiteral("1"));
    EXPECT_EQ(Selection().m_dRatedValue, 1001.0);
    EXPECT_EQ(Selection().m_lTypeID, 0);
}

// The generator's capacity of 500 kVA retyped as "500." keeps the reactances
// the engineer typed; another capacity reads the table's row.
TEST_F(TypedValuesKept, TheSameCapacityWrittenAnotherWayKeepsTheMachineValues) {
    CGeneratorEdit edit;
    CEleGenerator& g = edit.generator;
    g.m_strName = "G1";
    g.m_nVoltage = 400;
    g.m_nEarthing = 4;
    g.m_dCapacity = 500.0;
    g.m_dTransientReactance = 22.0;
    g.m_dSubReactance = 13.0;
    g.m_dDcConstant = 0.025;
    g.m_dSubConstant = 0.014;
    edit.nFrequency = 50;
    CDlgEleGenerator dlg(edit, 1);
    keyinput::Activate(&dlg);
    QWidget* reactance = FocusAndSelect(&dlg, 1087);
    keyinput::Type(reactance, QStringLiteral("30"));
    ASSERT_EQ(g.m_dTransientReactance, 30.0);
    auto* capacity = Control<QComboBox>(&dlg, 1110);
    FocusAndSelect(&dlg, 1110);
    capacity->lineEdit()->end(false);
    keyinput::Type(capacity, QStringLiteral("."));
    EXPECT_EQ(TextOf(&dlg, 1110), "500.");
    EXPECT_EQ(g.m_dCapacity, 500.0);
    EXPECT_EQ(g.m_dTransientReactance, 30.0);
    EXPECT_EQ(TextOf(&dlg, 1087), "30.00");
    keyinput::Press(capacity, Qt::Key_Backspace);
    keyinput::Press(capacity, Qt::Key_Backspace);
    keyinput::Type(capacity, QStringLiteral("1"));
    EXPECT_EQ(g.m_dCapacity, 501.0);
    EXPECT_EQ(g.m_dTransientReactance, 22.0) << "the row of 750 kVA";
}

// "1e-40" cycles is no whole number of half cycles: OK stays off and,
// pressed, keeps the dialog open, so the wire never gets a time of 0.
// "2.5" is one.
TEST(TypedCycles, ATimeIsAWholeNumberOfHalfCyclesOnlyWhenItIsOne) {
    tvtest::MessageCapture messages;
    CProtectCycles cycles;
    cycles.nFrequency = 50;
    cycles.nWireSystem = 1;
    cycles.dCycles[0] = 3.0;
    CDlgProtect dlg(cycles);
    keyinput::Activate(&dlg);
    QWidget* phases = FocusAndSelect(&dlg, 1172);
    keyinput::Type(phases, QStringLiteral("1e-40"));
    EXPECT_EQ(TextOf(&dlg, 1172), "1e-40");
    auto* ok = Control<QPushButton>(&dlg, 1);
    EXPECT_FALSE(ok->isEnabled());
    ok->setEnabled(true);
    ok->click();
    EXPECT_NE(dlg.result(), QDialog::Accepted);
    EXPECT_EQ(dlg.focusWidget(), phases);
    for (double tiny : {1e-40, 1e-7, 0.5 + 1e-9, HUGE_VAL})
        EXPECT_FALSE(CDlgProtect::IsGoodCycles(tiny, 60)) << tiny;

    FocusAndSelect(&dlg, 1172);
    keyinput::Type(phases, QStringLiteral("2.5"));
    EXPECT_TRUE(ok->isEnabled());
    ok->click();
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    EXPECT_EQ(cycles.dCycles[0], 2.5);
}

// A wire's length typed as "-0" is 0 m: its voltage drop (four significant
// digits) reads "0.000", never "-0.00" (the minus sign takes a digit's
// place), and the wire keeps a length of plain 0.
TEST_F(TypedValuesKept, MinusZeroIsStoredAsZero) {
    condtest::TestDocument doc;
    doc.foundEarthing = 2;
    CObjElement element(kKindWire);
    element.DoInitNewElement(doc);
    CDlgEleWireSheet sheet("Wire", nullptr, 0);
    sheet.GetElement() = *static_cast<CEleWire*>(element.GetElement());
    sheet.GetElement().m_basic.m_dLength = 50.0;
    sheet.GetElement().m_basic.m_dLoadCurrent = 100.0;
    sheet.SetDocument(50, 1);
    sheet.DoAddPages(sheet.GetElement().GetWireSystem());
    sheet.DoStart();
    keyinput::Activate(&sheet);
    QWidget* page = sheet.GetBasicPage();
    ASSERT_NE(TextOf(page, 1111), "0.000") << "50 m of wire at 100 A drop some voltage";
    QWidget* length = FocusAndSelect(page, 1105);
    keyinput::Type(length, QStringLiteral("-0"));
    const double stored = sheet.GetElement().m_basic.m_dLength;
    EXPECT_EQ(stored, 0.0);
    EXPECT_FALSE(std::signbit(stored));
    EXPECT_EQ(Control<QLineEdit>(page, 1111)->text().toStdString(), "0.000");
}
