// Every typed number of every element dialog, on the build's reference
// databases, offscreen: a text is taken only when the whole of it is a number
// in the form the field shows its values, inside the field's range; any other
// text leaves the element as it was and is refused on OK with the field named
// and the focus on it (or, in the protective devices' dialogs, keeps OK off).
// The ranges below are the ones the equipment and list databases and the
// devices allow, written out here on their own. Typed with keys, a value
// stays as the engineer left it: an editable combo box never completes a
// typed number into one of its entries; a number equal to the one held
// (written another way) changes nothing; a time is a whole number of half
// cycles only when it is one; "-0" is stored as 0.

#include "app/elements/conductors/CEleBusBar.h"
#include "app/elements/conductors/CEleBusDuct.h"
#include "app/elements/conductors/CEleWire.h"
#include "app/elements/conductors/dialogs/CDlgEleBusBar.h"
#include "app/elements/conductors/dialogs/CDlgEleBusBarSheet.h"
#include "app/elements/conductors/dialogs/CDlgEleBusDuct.h"
#include "app/elements/conductors/dialogs/CDlgEleBusDuctSheet.h"
#include "app/elements/conductors/dialogs/CDlgEleWire.h"
#include "app/elements/conductors/dialogs/CDlgEleWireSheet.h"
#include "app/elements/frame/dialogs/TypedNumber.h"
#include "app/elements/protection/CEleHVCB.h"
#include "app/elements/protection/CEleLVCB.h"
#include "app/elements/protection/CEleThermal.h"
#include "app/elements/protection/ProtectCycles.h"
#include "app/elements/protection/dialogs/CDlgEleHVCB.h"
#include "app/elements/protection/dialogs/CDlgEleLVCB.h"
#include "app/elements/protection/dialogs/CDlgEleThermal.h"
#include "app/elements/protection/dialogs/CDlgProtect.h"
#include "app/elements/supply/CEleCapacitor.h"
#include "app/elements/supply/CEleGenerator.h"
#include "app/elements/supply/CEleLoad.h"
#include "app/elements/supply/CEleMotor.h"
#include "app/elements/supply/CEleMotorEff.h"
#include "app/elements/supply/dialogs/CDlgEleCapacitor.h"
#include "app/elements/supply/dialogs/CDlgEleGenerator.h"
#include "app/elements/supply/dialogs/CDlgEleLoad.h"
#include "app/elements/supply/dialogs/CDlgEleMotor.h"
#include "app/elements/supply/dialogs/CDlgEleMotorEff.h"
#include "app/elements/supply/dialogs/CDlgEleSource.h"
#include "app/elements/supply/dialogs/CDlgEleTrans1.h"
#include "app/elements/supply/dialogs/CDlgEleTrans3.h"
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

#include <clocale>
#include <cmath>
#include <cstdio>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

// ---- the reading itself ----------------------------------------------------

// The texts of the fault report and what each holds as a whole number and
// as a decimal, worked out by hand. A whole number is an optional minus and
// digits. 1e-400 and 1e-325 lie below the smallest double (about
// 4.9e-324): no number, rather than 0; 4e-320 is a double (a subnormal
// one); 1e400 lies above the largest (about 1.8e308) and reads as an
// infinity that no field takes. "-0" in any form is 0, without its minus.
struct Reading {
    // The text exactly as typed, spaces included, handed unchanged to typednum::Read; the entries
    // for " 6600 " and "" depend on nothing trimming or filling it first.
    const char* text;
    // What Read gives in Form::Whole: nullopt wherever the whole-number form refuses the text, so
    // "6.6e3" and "0.5" are refused here although they are numbers.
    std::optional<double> whole;
    // What Read gives in Form::Decimal; a HUGE_VAL entry means Read yields an infinity instead of
    // nullopt, and it is left to the field's range and verdict to refuse it.
    std::optional<double> decimal;
};
// TextsFor looks ten of these up by their text, so an entry renamed here without changing that
// list simply drops the text from the dialog test: its inner loop finds no match and adds nothing.
const Reading kReadings[] = {
    {"6600", 6600.0, 6600.0},
    {" 6600 ", 6600.0, 6600.0},
    {"6,600", {}, {}},
    {"6.6e3", {}, 6600.0},
    {"6.6E+3", {}, 6600.0},
    {"0.5", {}, 0.5},
    {".5", {}, 0.5},
    {"5.", {}, 5.0},
    {"1e-05", {}, 1e-5},
    {"12abc", {}, {}},
    {"0x20", {}, {}},
    {"abc", {}, {}},
    {"", {}, {}},
    {"nan", {}, {}},
    {"inf", {}, {}},
    {"-inf", {}, {}},
    {"+5", {}, {}},
    {"-", {}, {}},
    {".", {}, {}},
    {"1e", {}, {}},
    {"1e300", {}, 1e300},
    {"-5", -5.0, -5.0},
    {"1e-400", {}, {}},
    {"-1e-400", {}, {}},
    {".00001e-320", {}, {}},
    {"100000e-330", {}, {}},
    {"4e-320", {}, 4e-320},
    {"1e400", {}, HUGE_VAL},
    {"0.5e309", {}, HUGE_VAL},
    {"-1e400", {}, -HUGE_VAL},
    {"-0", 0.0, 0.0},
    {"-0.000", {}, 0.0},
    {"-0e5", {}, 0.0},
    {"0e-999", {}, 0.0},
};

// A nullopt or nonzero value passes untouched; only a zero is checked, because EXPECT_EQ holds
// -0.0 equal to 0.0 and would never see the sign.
void ExpectNoMinusZero(const std::optional<double>& value) {
    if (value && *value == 0.0) {
        EXPECT_FALSE(std::signbit(*value)) << "a zero that keeps its minus";
    }
}

// Every entry is read in both forms, so each row checks two expectations plus the sign of any zero
// either form returns.
TEST(TypedNumber, TheWholeTextIsANumberInTheFieldsForm) {
    for (const Reading& r : kReadings) {
        // The text is traced in quotes so that a failure on "" or on " 6600 " shows where the text
        // begins and ends.
        SCOPED_TRACE(std::string("\"") + r.text + "\"");
        const std::optional<double> whole = typednum::Read(r.text, typednum::Form::Whole);
        const std::optional<double> decimal = typednum::Read(r.text, typednum::Form::Decimal);
        // Comparing the optionals checks presence and value together; for "6.6e3" the whole form
        // must give nullopt while the decimal form gives 6600.
        EXPECT_EQ(whole, r.whole);
        EXPECT_EQ(decimal, r.decimal);
        ExpectNoMinusZero(whole);
        ExpectNoMinusZero(decimal);
    }
}

// A desktop whose numbers use a decimal comma reads the field's own form all
// the same, and still refuses "6,600".
TEST(TypedNumber, TheDesktopsLocaleChangesNothing) {
    // The locale's name is copied into a std::string because the pointer setlocale returns may be
    // overwritten by the next setlocale call.
    const std::string before = std::setlocale(LC_NUMERIC, nullptr);
    // Systems spell the German locale in two ways; only when neither exists is the test skipped,
    // and then nothing has been changed.
    if (!std::setlocale(LC_NUMERIC, "de_DE.UTF-8") && !std::setlocale(LC_NUMERIC, "de_DE.utf8"))
        GTEST_SKIP() << "no German locale on this machine";
    // Both reads run under the German numeric locale, where the C library's own conversion takes a
    // comma as the decimal separator; Read must still take the point and refuse the comma.
    const std::optional<double> point = typednum::Read("6.6", typednum::Form::Decimal);
    const std::optional<double> comma = typednum::Read("6,600", typednum::Form::Decimal);
    // The locale is restored before any check runs, so the rest of the suite sees the locale it
    // started with whatever the checks report.
    std::setlocale(LC_NUMERIC, before.c_str());
    EXPECT_EQ(point, 6.6);
    EXPECT_EQ(comma, std::nullopt);
}

// A whole number is converted only inside the range: 1e12 A typed into a
// 32-bit field leaves it as it was.
TEST(TypedNumber, AWholeNumberBeyondTheRangeIsNotConverted) {
    // A 32-bit whole field with range 1 to 1e6: the first text, 1e12, lies outside both that range
    // and what an int32_t can hold (at most 2147483647).
    const typednum::Field ct{1101, "CT primary current(A):", typednum::Form::Whole, 1.0, 1e6};
    // The int32_t overload of Take writes into the target only on success, so value must still
    // read 100 after each refusal.
    int32_t value = 100;
    EXPECT_FALSE(typednum::Take(ct, "1000000000000", value));
    EXPECT_EQ(value, 100);
    // -3000000000 lies below INT32_MIN (-2147483648), so a conversion made before the range check
    // would not fit the target at all.
    EXPECT_FALSE(typednum::Take(ct, "-3000000000", value));
    EXPECT_EQ(value, 100);
    // The range is inclusive: 1000000, the maximum itself, is taken and written.
    EXPECT_TRUE(typednum::Take(ct, "1000000", value));
    EXPECT_EQ(value, 1000000);
}

// A field open upwards (the interception times) refuses both ends of the
// double: neither becomes an infinity that the range lets through; "-0" is
// taken as 0.
TEST(TypedNumber, NoFieldTakesANumberBeyondADouble) {
    using typednum::Form;
    // With HUGE_VAL as maximum an infinity would pass the range check by itself, so the field has
    // to refuse it as no number.
    const typednum::Field open{1172, "3Phases(cycles):", Form::Decimal, 0.0, HUGE_VAL};
    // Below the smallest double on both signs, and above the largest: Read gives nullopt for the
    // first and third and an infinity for the second, and the field takes none of them.
    for (const char* text : {"1e-400", "1e400", "-1e-400"}) {
        SCOPED_TRACE(text);
        double value = 7.0;
        // Judge with a null third argument; any verdict other than Taken is enough here, and Take
        // must leave value at 7.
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
    // An offset open upwards but bounded below at -1000: "-1e400" reads as minus infinity, which
    // lies below -1000 and so is OutOfRange; "1e400" reads as plus infinity, which the open top
    // would let through, so it is NotNumber.
    const typednum::Field offset{1, "Offset:", Form::Decimal, -1000.0, HUGE_VAL, true};
    EXPECT_EQ(typednum::Judge(offset, "-1e400"), typednum::Verdict::OutOfRange);
    EXPECT_EQ(typednum::Judge(offset, "1e400"), typednum::Verdict::NotNumber);
    // A field with finite bounds: a text that underflows is refused with the range named, the
    // bounds written shortest (0.001 and 100, not 100.000).
    const typednum::Field time{1090, "Disconnecting time:", Form::Decimal, 0.001, 100.0};
    EXPECT_EQ(typednum::RefusalText(time, typednum::Judge(time, "1e-400")),
              "\"Disconnecting time\" must lie between 0.001 and 100.");
    double value = 7.0;
    // "-0" is taken into a double and must come back as a zero without its sign bit, which
    // EXPECT_EQ alone could not tell.
    EXPECT_TRUE(typednum::Take(open, "-0", value));
    EXPECT_EQ(value, 0.0);
    EXPECT_FALSE(std::signbit(value));
}

// ---- every field of every dialog -------------------------------------------

struct Field {
    // The control id, looked up under Root() as a QLineEdit first and otherwise as a QComboBox
    // whose line edit takes the text.
    unsigned id;
    const char* name; // as the message names it
    // True for a field read in the whole-number form; it also picks which kReadings column
    // TextsFor expects and how Plain prints the bounds.
    bool whole;
    // Inclusive lower bound: the taken rule in the dialog test compares with >=.
    double minimum;
    // Inclusive upper bound: compared with <=.
    double maximum;
    // When set, an empty text is expected to be taken and to leave 0 in the element.
    bool emptyIsZero = false; // a field whose empty text means "not given"
};

// A dialog opened on a sound element, as the user sees it.
class Opened {
public:
    // Virtual, so that a std::unique_ptr<Opened> destroys the whole dialog or sheet it holds.
    virtual ~Opened() = default;
    virtual QWidget* Root() = 0; // where the field's controls are
    // The top-level widget shown, hidden and activated; for a sheet it differs from Root(), which
    // is only its basic page.
    virtual QWidget* Window() = 0;
    virtual QPushButton* Ok() = 0;
    // True when the last click of OK ended in QDialog::Accepted; meaningful only after Rearm has
    // cleared the result.
    virtual bool Accepted() = 0;
    // Resets the result to 0, so that Accepted reports the coming click and nothing earlier.
    virtual void Rearm() = 0;
    // What the element being edited holds for the field.
    virtual double Value(unsigned id) = 0;
};

// A plain dialog: its fields and its window are the same widget, and its OK button is the
// QPushButton with control id 1.
template <class Dialog> class OpenedDialog : public Opened {
public:
    QWidget* Root() override { return m_dialog.get(); }
    QWidget* Window() override { return m_dialog.get(); }
    QPushButton* Ok() override { return fw::FindControlAs<QPushButton>(m_dialog.get(), 1); }
    bool Accepted() override { return m_dialog->result() == QDialog::Accepted; }
    void Rearm() override { m_dialog->setResult(0); }
    // Owned here; m_value captures references into this dialog or into Models, so it must not be
    // called after either is gone.
    std::unique_ptr<Dialog> m_dialog;
    std::function<double(unsigned)> m_value;
    double Value(unsigned id) override { return m_value(id); }
};

// A property sheet: fields are looked up on its basic page, OK comes from the sheet itself, and
// the result is the sheet's.
template <class Sheet> class OpenedSheet : public Opened {
public:
    QWidget* Root() override { return m_sheet->GetBasicPage(); }
    QWidget* Window() override { return m_sheet.get(); }
    QPushButton* Ok() override { return m_sheet->GetOkButton(); }
    bool Accepted() override { return m_sheet->result() == QDialog::Accepted; }
    void Rearm() override { m_sheet->setResult(0); }
    std::unique_ptr<Sheet> m_sheet;
    std::function<double(unsigned)> m_value;
    double Value(unsigned id) override { return m_value(id); }
};

// open builds a fresh dialog on each call; the dialog test calls it once per typed text, so no
// text sees what an earlier one left behind.
struct DialogCase {
    const char* name;
    std::function<std::unique_ptr<Opened>()> open;
    std::vector<Field> fields;
};

// Models the dialogs edit in place live as long as the dialog: kept here.
struct Models {
    CEleMotor motor;
    CEleLoad load;
    CEleCapacitor capacitor;
    CEleMotorEff motorEff;
    CGeneratorEdit generator;
    CEleHVCB hvcb;
    CEleThermal thermal;
    CEleLVCB lvcb;
};

// Returns nullptr when the id names neither a line edit nor an editable combo box;
// QComboBox::lineEdit() is null for a box that cannot be edited.
QLineEdit* EditOf(QWidget* root, unsigned id) {
    if (auto* edit = fw::FindControlAs<QLineEdit>(root, id))
        return edit;
    auto* box = fw::FindControlAs<QComboBox>(root, id);
    return box ? box->lineEdit() : nullptr;
}

// setText does not emit textEdited, which Qt emits only for edits made by the user, so the signal
// is emitted by hand to run the dialog's handlers as though the text had been typed.
void Type(QWidget* root, unsigned id, const std::string& text) {
    QLineEdit* edit = EditOf(root, id);
    // ASSERT_NE in a void function returns from Type only; the calling test goes on, with the
    // failure recorded.
    ASSERT_NE(edit, nullptr) << "no field " << id;
    edit->setText(QString::fromStdString(text));
    emit edit->textEdited(edit->text());
}

// setCurrentIndex emits currentIndexChanged but not activated, which Qt keeps for a choice made by
// the user, so activated is emitted here as well.
void Choose(QWidget* root, unsigned id, const char* entry) {
    auto* box = fw::FindControlAs<QComboBox>(root, id);
    ASSERT_NE(box, nullptr) << "no box " << id;
    const int index = box->findText(QString::fromUtf8(entry));
    // findText gives -1 when the list lacks the entry, for instance when the databases offer no
    // such maker, category or type.
    ASSERT_GE(index, 0) << entry;
    box->setCurrentIndex(index);
    emit box->activated(index);
}

// "%.0f" prints a whole bound with no point or exponent (1e6 as "1000000"); "%.15g" prints a
// decimal bound shortest, for instance half of 0.0001 as "5e-05", a text the decimal form still
// has to read.
std::string Plain(double value, bool whole) {
    char text[64];
    std::snprintf(text, sizeof text, whole ? "%.0f" : "%.15g", value);
    return text;
}

// The dialogs both the table and the typing below open, on sound elements.

// A generator of 500 kVA at 400 V with its reactances and time constants.
std::unique_ptr<CDlgEleGenerator> OpenGenerator(CGeneratorEdit& edit) {
    // A reference into the edit; the reassignment on the next line resets the generator itself, so
    // a caller's reference to it stays valid.
    CEleGenerator& g = edit.generator;
    g = CEleGenerator();
    g.m_strName = "G1";
    g.m_nVoltage = 400;
    g.m_nEarthing = 4;
    g.m_dCapacity = 500.0;
    g.m_dTransientReactance = 22.0;
    g.m_dSubReactance = 13.0;
    g.m_dDcConstant = 0.025;
    g.m_dSubConstant = 0.014;
    // The frequency is carried by the edit, not by the generator, and is set afresh on every
    // opening.
    edit.nFrequency = 50;
    return std::make_unique<CDlgEleGenerator>(edit, 1);
}

// A new wire of 50 m carrying 100 A, on its sheet.
std::unique_ptr<CDlgEleWireSheet> OpenWire() {
    // A test document whose values the new element is initialised from; it is local, so nothing of
    // it may be needed after this function returns.
    condtest::TestDocument doc;
    doc.foundEarthing = 2;
    // The kind decides what element the object holds; the static_cast below is sound only for the
    // wire kind.
    CObjElement element(kKindWire);
    element.DoInitNewElement(doc);
    auto sheet = std::make_unique<CDlgEleWireSheet>("Wire", nullptr, 0);
    CDlgEleWireSheet& s = *sheet;
    // The new wire is assigned into the sheet's own element, so the sheet does not depend on the
    // local object, which ends with this function.
    s.GetElement() = *static_cast<CEleWire*>(element.GetElement());
    s.GetElement().m_basic.m_dLength = 50.0;
    s.GetElement().m_basic.m_dLoadCurrent = 100.0;
    // The same three calls, in the same order, open the bus-bar and bus-duct sheets in Cases.
    s.SetDocument(50, 1);
    s.DoAddPages(s.GetElement().GetWireSystem());
    s.DoStart();
    return sheet;
}

// A 4-pole breaker at 400 V with KVC-125S of 100 A chosen through the boxes,
// as the user chooses it.
std::unique_ptr<CDlgEleLVCB> OpenBreaker(CEleLVCB& b) {
    // The breaker is reset first, and its adjust object added before the defaults are set;
    // Selection() later reads that adjust.
    b = CEleLVCB();
    b.DoAddNewObjAdjust();
    b.DoSetDefault(1, 400, 1, 3, 0);
    b.m_nPoles = 4;
    auto dlg = std::make_unique<CDlgEleLVCB>(b, 0, 1);
    // The rating of 100 A is typed before the maker, category and type are chosen; each Choose
    // then asserts that its entry is in the box at that moment.
    Type(dlg.get(), 1015, "100");
    Choose(dlg.get(), 1009, "KESTRAVAL");
    Choose(dlg.get(), 1010, "Moulded-case circuit breakers");
    Choose(dlg.get(), 1011, "KVC-125S");
    return dlg;
}

// Cases that edit a member of Models capture m by reference; the cases whose element lives inside
// their own dialog or sheet capture nothing.
std::vector<DialogCase> Cases(Models& m) {
    using namespace std::placeholders;
    std::vector<DialogCase> cases;

    cases.push_back(
        {"source",
         [] {
             // The source element is a member of the dialog itself, so the value lambda below
             // captures the dialog.
             auto o = std::make_unique<OpenedDialog<CDlgEleSource>>();
             o->m_dialog = std::make_unique<CDlgEleSource>();
             CDlgEleSource& d = *o->m_dialog;
             d.m_eleSource.m_strName = "SOURCE1";
             d.m_eleSource.m_nVoltage = 6600;
             d.m_eleSource.m_nCapacity = 500;
             d.m_eleSource.m_dXR = 25.0;
             d.m_infoSkeleton.m_nFrequency = 50;
             d.m_infoSkeleton.m_dCapacity = 1000.0;
             d.m_nMode = 1;
             // The fields are filled from the element only here, so every value must be set before
             // this call.
             d.OnInitDialog();
             o->m_value = [&d](unsigned id) {
                 const CEleSource& s = d.m_eleSource;
                 // Any id other than 1089 and 1110 reads X/R; the integer members come back
                 // converted to double.
                 return id == 1089 ? s.m_nVoltage : id == 1110 ? s.m_nCapacity : s.m_dXR;
             };
             return std::unique_ptr<Opened>(std::move(o));
         },
         {{1089, "Voltage(V)", true, 1, 999999},
          {1110, "Capacity(MVA)", true, 1, 9999},
          {1086, "X/R", false, 0.01, 100}}});

    // Shared by both transformers; the single-phase dialog is checked through m_part2, whose
    // impedance fields carry the same ids.
    const std::vector<Field> transformerFields = {
        {1103, "Primary voltage(V)", true, 1, 999999},
        {1104, "Secondary voltage(V)", true, 1, 1000},
        {1110, "Capacity(kVA)", false, 1, 1e5},
        {1083, "%-impedance(%)", false, 0.01, 100},
        {1086, "X/R", false, 0.01, 100},
        {1113, "Peak value of rush current(x It)", false, 0.1, 100},
        {1125, "Damping time constant(msec)", false, 0.1, 1e5}};
    cases.push_back({"three-phase transformer",
                     [] {
                         auto o = std::make_unique<OpenedDialog<CDlgEleTrans3>>();
                         o->m_dialog = std::make_unique<CDlgEleTrans3>();
                         CDlgEleTrans3& d = *o->m_dialog;
                         CEleTrans3& t = d.m_eleTrans3;
                         t.m_strName = "T1";
                         t.m_nVoltage = 6600;
                         t.m_nVoltage2 = 400;
                         t.m_nEarthing = 4;
                         t.m_dCapacity = 1000.0;
                         t.m_dPercentZ = 5.0;
                         t.m_dXR = 5.0;
                         t.m_dRushPeak = 10.0;
                         t.m_dDampingTime = 280.0;
                         d.m_nMode = 1;
                         d.m_nFrequency = 50;
                         d.OnInitDialog();
                         // The default branch answers for 1125, the damping time constant.
                         o->m_value = [&t](unsigned id) -> double {
                             switch (id) {
                             case 1103:
                                 return t.m_nVoltage;
                             case 1104:
                                 return t.m_nVoltage2;
                             case 1110:
                                 return t.m_dCapacity;
                             case 1083:
                                 return t.m_dPercentZ;
                             case 1086:
                                 return t.m_dXR;
                             case 1113:
                                 return t.m_dRushPeak;
                             default:
                                 return t.m_dDampingTime;
                             }
                         };
                         return std::unique_ptr<Opened>(std::move(o));
                     },
                     transformerFields});
    cases.push_back({"single-phase transformer",
                     [] {
                         auto o = std::make_unique<OpenedDialog<CDlgEleTrans1>>();
                         o->m_dialog = std::make_unique<CDlgEleTrans1>();
                         CDlgEleTrans1& d = *o->m_dialog;
                         CEleTrans1& t = d.m_eleTrans1;
                         t.m_strName = "ST1";
                         t.m_nVoltage = 6600;
                         t.m_nVoltage2 = 210;
                         t.m_nEarthing = 5;
                         t.m_dCapacity = 50.0;
                         t.m_part2.m_dPercentZ = 3.0;
                         t.m_part2.m_dXR = 1.75;
                         t.m_part2.m_dRushPeak = 15.0;
                         t.m_part2.m_dDampingTime = 100.0;
                         t.m_part1.m_dPercentZ = 4.5;
                         d.m_nMode = 1;
                         d.m_nFrequency = 50;
                         d.OnInitDialog();
                         // Impedance, X/R, rush peak and damping time are read from m_part2;
                         // m_part1 is given a value only so that the element is complete.
                         o->m_value = [&t](unsigned id) -> double {
                             switch (id) {
                             case 1103:
                                 return t.m_nVoltage;
                             case 1104:
                                 return t.m_nVoltage2;
                             case 1110:
                                 return t.m_dCapacity;
                             case 1083:
                                 return t.m_part2.m_dPercentZ;
                             case 1086:
                                 return t.m_part2.m_dXR;
                             case 1113:
                                 return t.m_part2.m_dRushPeak;
                             default:
                                 return t.m_part2.m_dDampingTime;
                             }
                         };
                         return std::unique_ptr<Opened>(std::move(o));
                     },
                     transformerFields});

    cases.push_back({"generator",
                     [&m] {
                         // The reference is taken before OpenGenerator resets the generator, and
                         // stays valid because the reset assigns to the same object.
                         CEleGenerator& g = m.generator.generator;
                         auto o = std::make_unique<OpenedDialog<CDlgEleGenerator>>();
                         o->m_dialog = OpenGenerator(m.generator);
                         o->m_value = [&g](unsigned id) -> double {
                             switch (id) {
                             case 1089:
                                 return g.m_nVoltage;
                             case 1110:
                                 return g.m_dCapacity;
                             case 1087:
                                 return g.m_dTransientReactance;
                             case 1118:
                                 return g.m_dSubReactance;
                             case 1187:
                                 return g.m_dDcConstant;
                             // The default branch answers for 1126, the sub-transient time
                             // constant.
                             default:
                                 return g.m_dSubConstant;
                             }
                         };
                         return std::unique_ptr<Opened>(std::move(o));
                     },
                     {{1089, "Voltage(V)", true, 1, 1000},
                      {1110, "Capacity(kVA)", false, 1, 1e5},
                      {1087, "Transient reactance(%)", false, 0.1, 1000},
                      {1118, "Sub-transient reactance(%)", false, 0.1, 1000},
                      {1187, "DC Time constant(s)", false, 0.0001, 100},
                      {1126, "Sub-transient time constant(s)", false, 0.0001, 100}}});

    cases.push_back({"motor effect",
                     [&m] {
                         CEleMotorEff& e = m.motorEff;
                         // Reset before the dialog is built on e, so the element holds only the
                         // values below.
                         e = CEleMotorEff();
                         e.m_strName = "ME1";
                         e.m_nVoltage = 400;
                         e.m_dCapacity = 800.0;
                         e.m_dSubReactance = 20.0;
                         e.m_dRotorResistance = 1.6;
                         e.m_dStatorResistance = 1.3;
                         auto o = std::make_unique<OpenedDialog<CDlgEleMotorEff>>();
                         o->m_dialog = std::make_unique<CDlgEleMotorEff>(e, 1, 50);
                         o->m_value = [&e](unsigned id) -> double {
                             switch (id) {
                             case 1110:
                                 return e.m_dCapacity;
                             case 1118:
                                 return e.m_dSubReactance;
                             case 1127:
                                 return e.m_dRotorResistance;
                             default:
                                 return e.m_dStatorResistance;
                             }
                         };
                         return std::unique_ptr<Opened>(std::move(o));
                     },
                     {{1110, "Capacity(kVA)", false, 0.01, 7999200},
                      {1118, "Sub-transient reactance X\"m(%)", false, 0.01, 1000},
                      {1127, "Rotor resistance Rr(%)", false, 0.01, 1000},
                      {1122, "Stator resistance Rs(%)", false, 0.01, 1000}}});

    cases.push_back({"motor",
                     [&m] {
                         CEleMotor& e = m.motor;
                         e = CEleMotor();
                         e.m_strName = "M1";
                         e.m_nVoltage = 400;
                         e.m_dCapacity = 7.5;
                         e.m_dPowerFactor = 0.84;
                         e.m_dStartingCurrent = 7;
                         e.m_dStartingTime = 5;
                         e.m_dInrushCurrent = 11.9;
                         auto o = std::make_unique<OpenedDialog<CDlgEleMotor>>();
                         o->m_dialog = std::make_unique<CDlgEleMotor>(e, 1);
                         o->m_value = [&e](unsigned id) -> double {
                             switch (id) {
                             case 1110:
                                 return e.m_dCapacity;
                             case 1190:
                                 return e.m_dPowerFactor;
                             case 1108:
                                 return e.m_dStartingCurrent;
                             case 1194:
                                 return e.m_dStartingTime;
                             // The default branch answers for 1113, the starting inrush current.
                             default:
                                 return e.m_dInrushCurrent;
                             }
                         };
                         return std::unique_ptr<Opened>(std::move(o));
                     },
                     {{1110, "Capacity(kW)", false, 0.01, 1e5},
                      {1190, "Power factor", false, 0.01, 1},
                      {1108, "Starting current(x Im)", false, 0.1, 100},
                      {1194, "Starting time at 600%(s)", false, 0.01, 1000},
                      {1113, "Starting inrush current(x Im)", false, 0.1, 100}}});

    cases.push_back({"general load",
                     [&m] {
                         CEleLoad& e = m.load;
                         e = CEleLoad();
                         e.m_strName = "L1";
                         e.m_nVoltage = 400;
                         e.m_dLoadCurrent = 50.0;
                         e.m_dPowerFactor = 0.7;
                         e.m_dStartingCurrent = 6.0;
                         e.m_dStartingTime = 3.0;
                         auto o = std::make_unique<OpenedDialog<CDlgEleLoad>>();
                         o->m_dialog = std::make_unique<CDlgEleLoad>(e, 1);
                         o->m_value = [&e](unsigned id) -> double {
                             switch (id) {
                             case 1192:
                                 return e.m_dLoadCurrent;
                             case 1190:
                                 return e.m_dPowerFactor;
                             case 1108:
                                 return e.m_dStartingCurrent;
                             default:
                                 return e.m_dStartingTime;
                             }
                         };
                         return std::unique_ptr<Opened>(std::move(o));
                     },
                     // 0 is a load's current not known yet, and its start where
                     // the load table has no row: a new load holds them.
                     {{1192, "Load current(A)", false, 0, 1e6},
                      {1190, "Power factor", false, 0, 1},
                      {1108, "Starting current(xIL)", false, 0, 100},
                      {1194, "Starting time(s)", false, 0, 1000}}});

    cases.push_back({"capacitor",
                     [&m] {
                         CEleCapacitor& e = m.capacitor;
                         e = CEleCapacitor();
                         e.m_strName = "C1";
                         e.m_nVoltage = 400;
                         e.m_dCapacity = 100.0;
                         e.m_dReactor = 6.0;
                         e.m_dUpstreamResistance = 2.0;
                         e.m_dUpstreamReactance = 10.0;
                         e.m_dPowerFactor = 0.1;
                         e.m_nLeading = 1;
                         auto o = std::make_unique<OpenedDialog<CDlgEleCapacitor>>();
                         o->m_dialog = std::make_unique<CDlgEleCapacitor>(e, 1, 50);
                         o->m_value = [&e](unsigned id) -> double {
                             switch (id) {
                             case 1110:
                                 return e.m_dCapacity;
                             case 1193:
                                 return e.m_dUpstreamResistance;
                             case 1195:
                                 return e.m_dUpstreamReactance;
                             case 1200:
                                 return e.m_dReactor;
                             default:
                                 return e.m_dPowerFactor;
                             }
                         };
                         return std::unique_ptr<Opened>(std::move(o));
                     },
                     {{1110, "Capacity(kvar)", false, 0.01, 1e5},
                      // 0 until the calculation has given them: a new capacitor.
                      {1193, "Total resistance of up-stream(mohms)", false, 0, 1e6},
                      {1195, "Total reactance of up-stream(mohms)", false, 0, 1e6},
                      {1200, "Reactor(%)", false, 0, 100},
                      {1190, "Power factor", false, 0, 1}}});

    cases.push_back(
        {"wire",
         [] {
             auto o = std::make_unique<OpenedSheet<CDlgEleWireSheet>>();
             o->m_sheet = OpenWire();
             CDlgEleWireSheet& s = *o->m_sheet;
             // 1130 reads the ambient temperature, 1192 the load current, and any other id the
             // length.
             o->m_value = [&s](unsigned id) -> double {
                 const auto& b = s.GetElement().m_basic;
                 return id == 1130 ? b.m_dAmbientTemp : id == 1192 ? b.m_dLoadCurrent : b.m_dLength;
             };
             return std::unique_ptr<Opened>(std::move(o));
         },
         {{1130, "Ambient temperature(degrees centigrade)", false, 0, 80},
          {1192, "Load current for design IB(A)", false, 0, 1e6},
          {1105, "Length(m)", false, 0, 1e5}}});

    // Opened as OpenWire opens a wire, with a length of 10 m and no load current set.
    cases.push_back({"bus-bar",
                     [] {
                         condtest::TestDocument doc;
                         doc.foundEarthing = 2;
                         CObjElement element(kKindBusBar);
                         element.DoInitNewElement(doc);
                         auto o = std::make_unique<OpenedSheet<CDlgEleBusBarSheet>>();
                         o->m_sheet = std::make_unique<CDlgEleBusBarSheet>("Bus-bar", nullptr, 0);
                         CDlgEleBusBarSheet& s = *o->m_sheet;
                         s.GetElement() = *static_cast<CEleBusBar*>(element.GetElement());
                         s.GetElement().m_basic.m_dLength = 10.0;
                         s.SetDocument(50, 1);
                         s.DoAddPages(s.GetElement().GetWireSystem());
                         s.DoStart();
                         o->m_value = [&s](unsigned id) -> double {
                             const auto& b = s.GetElement().m_basic;
                             // 1107 reads the maximum temperature, and an id not matched reads the
                             // length.
                             return id == 1107   ? b.m_dMaxTemp
                                    : id == 1130 ? b.m_dAmbientTemp
                                    : id == 1192 ? b.m_dLoadCurrent
                                                 : b.m_dLength;
                         };
                         return std::unique_ptr<Opened>(std::move(o));
                     },
                     {{1107, "Maximum temperature of bus-bar(degrees centigrade)", false, 50, 125},
                      {1130, "Ambient temperature(degrees centigrade)", false, 0, 65},
                      {1192, "Load current for design IB(A)", false, 0, 1e6},
                      {1105, "Length(m)", false, 0, 1000}}});

    cases.push_back({"bus-duct",
                     [] {
                         condtest::TestDocument doc;
                         doc.foundEarthing = 2;
                         CObjElement element(kKindBusDuct);
                         element.DoInitNewElement(doc);
                         auto o = std::make_unique<OpenedSheet<CDlgEleBusDuctSheet>>();
                         o->m_sheet = std::make_unique<CDlgEleBusDuctSheet>("Bus-duct", nullptr, 0);
                         CDlgEleBusDuctSheet& s = *o->m_sheet;
                         s.GetElement() = *static_cast<CEleBusDuct*>(element.GetElement());
                         s.GetElement().m_basic.m_dLength = 20.0;
                         s.SetDocument(50, 1);
                         s.DoAddPages(s.GetElement().GetWireSystem());
                         s.DoStart();
                         o->m_value = [&s](unsigned id) -> double {
                             const auto& b = s.GetElement().m_basic;
                             return id == 1192 ? b.m_dLoadCurrent : b.m_dLength;
                         };
                         return std::unique_ptr<Opened>(std::move(o));
                     },
                     {{1192, "Load current for design IB(A)", false, 0, 1e6},
                      {1105, "Length(m)", false, 0, 1000}}});

    // The CT currents are set on the adjust's base info and read back through GetCT1Current and
    // GetCT2Current.
    cases.push_back({"high-voltage breaker",
                     [&m] {
                         CEleHVCB& h = m.hvcb;
                         h = CEleHVCB();
                         h.DoAddNewObjAdjust();
                         CEleInitArgs args;
                         args.nNumber = 1;
                         args.nVoltage = 6600;
                         args.nFrequency = 50;
                         h.DoInitNewElement(args);
                         h.GetAdjust()->m_infoBase.m_nCT1Current = 100;
                         h.GetAdjust()->m_infoBase.m_nCT2Current = 5;
                         h.m_dRatedCurrent = 400.0;
                         h.m_dBreakingCapacity = 12.5;
                         auto o = std::make_unique<OpenedDialog<CDlgEleHVCB>>();
                         o->m_dialog = std::make_unique<CDlgEleHVCB>(h, 0, 1);
                         o->m_value = [&h](unsigned id) -> double {
                             switch (id) {
                             case 1089:
                                 return h.GetVoltage();
                             case 1101:
                                 return h.GetCT1Current();
                             case 1102:
                                 return h.GetCT2Current();
                             case 1100:
                                 return h.m_dRatedCurrent;
                             default:
                                 return h.m_dBreakingCapacity;
                             }
                         };
                         return std::unique_ptr<Opened>(std::move(o));
                     },
                     {{1089, "Voltage(V)", true, 1, 1e6},
                      {1101, "CT primary current(A)", true, 1, 1e6},
                      {1102, "CT secondary current(A)", true, 1, 1e6},
                      {1100, "Rated current(A)", false, 0, 1e6, true},
                      {1106, "Breaking capacity(kA)", false, 0, 1000, true}}});

    cases.push_back({"thermal relay",
                     [&m] {
                         CEleThermal& t = m.thermal;
                         t = CEleThermal();
                         t.DoAddNewObjAdjust();
                         CEleInitArgs args;
                         args.nNumber = 1;
                         args.nVoltage = 400;
                         t.DoInitNewElement(args);
                         auto o = std::make_unique<OpenedDialog<CDlgEleThermal>>();
                         o->m_dialog = std::make_unique<CDlgEleThermal>(t, 0, 1);
                         // The relay has one field, so the lambda ignores the id it is given.
                         o->m_value = [&t](unsigned) -> double { return t.GetVoltage(); };
                         return std::unique_ptr<Opened>(std::move(o));
                     },
                     {{1089, "Voltage(V)", true, 1, 1e6}}});

    cases.push_back({"low-voltage breaker",
                     [&m] {
                         CEleLVCB& b = m.lvcb;
                         auto o = std::make_unique<OpenedDialog<CDlgEleLVCB>>();
                         o->m_dialog = OpenBreaker(b);
                         o->m_value = [&b](unsigned id) -> double {
                             // Any id other than 1089 reads the disconnecting time.
                             return id == 1089 ? b.GetVoltage() : b.m_dDisconnectTime;
                         };
                         return std::unique_ptr<Opened>(std::move(o));
                     },
                     {{1089, "Voltage(V)", true, 1, 1e6},
                      {1090, "Disconnecting time against electric shock(s)", false, 0.001, 100}}});
    return cases;
}

// The texts typed into a field: the fault report's, then the field's own
// bounds and what lies just beyond them.
std::vector<std::pair<std::string, std::optional<double>>> TextsFor(const Field& f) {
    std::vector<std::pair<std::string, std::optional<double>>> texts;
    for (const char* text :
         {"6,600", "6.6e3", "12abc", "0x20", "abc", "", "nan", "inf", "1e300", "-5"}) {
        for (const Reading& r : kReadings)
            if (std::string(r.text) == text)
                texts.emplace_back(text, f.whole ? r.whole : r.decimal);
    }
    texts.emplace_back(Plain(f.minimum, f.whole), f.minimum);
    texts.emplace_back(Plain(f.maximum, f.whole), f.maximum);
    // For a whole field one below (1 gives 0); for a decimal field half a positive minimum (0.01
    // gives 0.005), or -0.5 when the minimum is 0.
    const double below = f.whole ? f.minimum - 1.0 : (f.minimum > 0.0 ? f.minimum / 2 : -0.5);
    // For a whole field one above (999999 gives 1000000); for a decimal field twice the maximum
    // (100 gives 200).
    const double above = f.whole ? f.maximum + 1.0 : f.maximum * 2;
    // The expected number is the double itself, not the printed text read back, which holds
    // because every value here prints with at most fifteen significant digits.
    texts.emplace_back(Plain(below, f.whole), below);
    texts.emplace_back(Plain(above, f.whole), above);
    return texts;
}

// Every dialog case runs with the databases of this fixture loaded.
class TypedNumbers : public protecttest::WithAllDatabases {};

TEST_F(TypedNumbers, EveryFieldTakesOnlyANumberOfItsFormInItsRange) {
    // What the dialogs say while they are typed into is not asked here.
    tvtest::MessageCapture unasked;
    Models models;
    for (const DialogCase& c : Cases(models)) {
        for (const Field& f : c.fields) {
            for (const auto& [text, number] : TextsFor(f)) {
                SCOPED_TRACE(std::string(c.name) + ", " + f.name + ": \"" + text + "\"");
                // A fresh dialog for every text; the one from the previous text was destroyed at
                // the end of its iteration.
                std::unique_ptr<Opened> o = c.open();
                const double before = o->Value(f.id);
                // Taken means a number of the field's form inside its inclusive range, or empty on
                // an emptyIsZero field: "1e300" reads in the decimal form yet lies above every
                // maximum, and "-5" below every minimum.
                const bool taken = (number && *number >= f.minimum && *number <= f.maximum) ||
                                   (text.empty() && f.emptyIsZero);
                // Matters only when taken: the empty text stands for 0, anything else for the
                // number read.
                const double expected = text.empty() ? 0.0 : number.value_or(0.0);
                Type(o->Root(), f.id, text);
                // Checked straight after typing, before OK: the element follows the text as it is
                // edited, not only on OK.
                if (taken)
                    EXPECT_EQ(o->Value(f.id), expected);
                else
                    EXPECT_EQ(o->Value(f.id), before) << "a text not taken changed the element";
                // Shown and its events processed so that focus and enabled states are real when
                // they are read below.
                o->Window()->show();
                QApplication::processEvents();
                // Created after the typing, so it gathers only what the click of OK brings.
                tvtest::MessageCapture messages;
                // Read before clicking: where OK is already off the click does nothing, and the
                // message and focus checks below are skipped.
                const bool okOn = o->Ok()->isEnabled();
                o->Rearm();
                o->Ok()->click();
                QApplication::processEvents();
                const std::string quoted = std::string("\"") + f.name + "\"";
                // A CT's primary below its secondary is refused by a rule of
                // the pair, tested with the breaker's dialog: a field's own
                // range is asked here.
                const std::string pairRule = "\"CT primary current(A)\" must not be below";
                // A message counts only when it quotes the field and is not the CT pair's message,
                // which can quote the field without being about its own range.
                bool named = false;
                for (const fw::MessageRequest& r : messages.Messages())
                    named = named || (r.text.find(quoted) != std::string::npos &&
                                      r.text.find(pairRule) == std::string::npos);
                if (taken) {
                    // A taken text must bring no message naming the field; the last message is
                    // printed to show what was said.
                    EXPECT_FALSE(named) << messages.Last().text;
                } else if (okOn) {
                    EXPECT_FALSE(o->Accepted());
                    ASSERT_TRUE(named) << "no message names the field";
                    // The focus may rest on the line edit itself or on the widget carrying the
                    // field's id, such as the combo box that owns the line edit.
                    QWidget* focus = QApplication::focusWidget();
                    EXPECT_TRUE(focus && (focus == EditOf(o->Root(), f.id) ||
                                          fw::GetControlId(focus) == f.id))
                        << "the focus is elsewhere";
                    // After a refusal the element still holds what it held when the dialog opened.
                    EXPECT_EQ(o->Value(f.id), before);
                }
                // Hidden before the dialog is destroyed, so the next text starts with no window of
                // this one shown.
                o->Window()->hide();
            }
        }
    }
}

// ---- typed with keys --------------------------------------------------------

template <class T> T* Control(QWidget* dialog, unsigned id) {
    // EXPECT rather than ASSERT, so that a missing control is reported while the test goes on with
    // whatever was found.
    T* control = fw::FindControlAs<T>(dialog, id);
    EXPECT_NE(control, nullptr) << "no control " << id;
    return control;
}

// The user clicks into the field and selects its text, as a double click does.
QWidget* FocusAndSelect(QWidget* dialog, unsigned id) {
    QWidget* field = Control<QWidget>(dialog, id);
    // The window is activated first because hasFocus is true only for the focus widget of the
    // active window.
    keyinput::Activate(dialog->window());
    field->setFocus(Qt::MouseFocusReason);
    EXPECT_TRUE(field->hasFocus()) << "field " << id;
    if (QLineEdit* edit = EditOf(dialog, id))
        edit->selectAll();
    return field;
}

std::string TextOf(QWidget* dialog, unsigned id) {
    // Reads the text through typednum::FieldText, for line edits and combo boxes alike.
    return typednum::FieldText(*dialog, id);
}

class TypedValuesKept : public protecttest::WithAllDatabases {
protected:
    // The adjust's base info, where the chosen type's id, name and rating are held.
    const CInfoBase& Selection() { return m_lvcb.GetAdjust()->m_infoBase; }

    // Outlives every dialog opened on it in a test, since each dialog edits it in place.
    CEleLVCB m_lvcb;
    tvtest::MessageCapture m_messages;
};

// Typing "0" into the disconnecting time (whose list holds 0.1 to 5.0) gives
// "0", not its first entry "0.1": OK refuses the 0 s with the field named,
// and the breaker keeps its time. A time typed that no entry holds stays.
TEST_F(TypedValuesKept, ANumericComboNeverCompletesATypedNumber) {
    // The time held is the one in place once the type is chosen; it must be above 0 for "0" to
    // differ from it.
    std::unique_ptr<CDlgEleLVCB> dlg = OpenBreaker(m_lvcb);
    const double before = m_lvcb.m_dDisconnectTime;
    ASSERT_GT(before, 0.0);
    QWidget* time = FocusAndSelect(dlg.get(), 1090);
    // Keys typed over the selection: a completer would have turned this "0" into "0.1".
    keyinput::Type(time, QStringLiteral("0"));
    EXPECT_EQ(TextOf(dlg.get(), 1090), "0");
    EXPECT_EQ(m_lvcb.m_dDisconnectTime, before);
    auto* ok = Control<QPushButton>(dlg.get(), 1);
    // OK is off while the text is no time the field takes.
    EXPECT_FALSE(ok->isEnabled());
    ok->setEnabled(true); // even pressed, OK does not take it
    ok->click();
    EXPECT_NE(dlg->result(), QDialog::Accepted);
    // At least one message is needed before Last() is read.
    ASSERT_GE(m_messages.Count(), 1u);
    EXPECT_NE(m_messages.Last().text.find("\"Disconnecting time against electric shock(s)\""),
              std::string::npos)
        << m_messages.Last().text;
    EXPECT_EQ(m_lvcb.m_dDisconnectTime, before);

    // The field is selected again, and time still points to the same control, 1090.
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
    std::unique_ptr<CDlgEleLVCB> dlg = OpenBreaker(m_lvcb);
    // The id of the chosen KVC-125S, above 0 when a type has been chosen.
    const int32_t type = Selection().m_lTypeID;
    ASSERT_GT(type, 0);
    ASSERT_EQ(Selection().m_strTypeName, "KVC-125S");
    // The Ics and Icu texts the chosen type gives, compared again after the rating has been
    // retyped.
    const std::string ics = TextOf(dlg.get(), 1112);
    const std::string icu = TextOf(dlg.get(), 1162);
    ASSERT_FALSE(ics.empty());
    ASSERT_FALSE(icu.empty());

    auto* rated = Control<QLineEdit>(dlg.get(), 1015);
    FocusAndSelect(dlg.get(), 1015);
    // end(false) moves the cursor to the end and drops the selection, so ".0" is appended: "100"
    // becomes "100." and then "100.0".
    rated->end(false);
    keyinput::Type(rated, QStringLiteral(".0"));
    EXPECT_EQ(rated->text().toStdString(), "100.0");
    EXPECT_EQ(Selection().m_lTypeID, type);
    rated->selectAll();
    // Pasted, not typed, over the selected text; the clipboard is cleared right after so that no
    // later test finds "1e2" on it.
    QGuiApplication::clipboard()->setText(QStringLiteral("1e2"));
    keyinput::Paste(rated);
    QGuiApplication::clipboard()->clear();
    EXPECT_EQ(rated->text().toStdString(), "1e2");
    EXPECT_EQ(Selection().m_lTypeID, type);
    EXPECT_EQ(Selection().m_strTypeName, "KVC-125S");
    EXPECT_EQ(TextOf(dlg.get(), 1011), "KVC-125S");
    EXPECT_EQ(TextOf(dlg.get(), 1112), ics);
    EXPECT_EQ(TextOf(dlg.get(), 1162), icu);
    // OK accepts, and the stored rating is the number 100, not any of the texts it was written in.
    Control<QPushButton>(dlg.get(), 1)->click();
    EXPECT_EQ(dlg->result(), QDialog::Accepted);
    EXPECT_EQ(Selection().m_lTypeID, type);
    EXPECT_EQ(Selection().m_dRatedValue, 100.0);

    // Another rating still drops the type, as it must.
    std::unique_ptr<CDlgEleLVCB> again = OpenBreaker(m_lvcb);
    auto* rated2 = Control<QLineEdit>(again.get(), 1015);
    FocusAndSelect(again.get(), 1015);
    // The "1" is appended to "100", giving "1001": a different rating, so the type id falls to 0.
    rated2->end(false);
    keyinput::Type(rated2, QStringLiteral("1"));
    EXPECT_EQ(Selection().m_dRatedValue, 1001.0);
    EXPECT_EQ(Selection().m_lTypeID, 0);
}

// The generator's capacity of 500 kVA retyped as "500." keeps the reactances
// the engineer typed; another capacity reads the table's row.
TEST_F(TypedValuesKept, TheSameCapacityWrittenAnotherWayKeepsTheMachineValues) {
    CGeneratorEdit edit;
    // The dialog edits this local edit in place, so g shows each change as soon as it is typed.
    std::unique_ptr<CDlgEleGenerator> dlg = OpenGenerator(edit);
    const CEleGenerator& g = edit.generator;
    QWidget* reactance = FocusAndSelect(dlg.get(), 1087);
    // "30" replaces the 22 that OpenGenerator set.
    keyinput::Type(reactance, QStringLiteral("30"));
    ASSERT_EQ(g.m_dTransientReactance, 30.0);
    auto* capacity = Control<QComboBox>(dlg.get(), 1110);
    FocusAndSelect(dlg.get(), 1110);
    // The cursor goes to the end so that "." turns "500" into "500.", which reads as 500, the
    // capacity already held.
    capacity->lineEdit()->end(false);
    keyinput::Type(capacity, QStringLiteral("."));
    EXPECT_EQ(TextOf(dlg.get(), 1110), "500.");
    EXPECT_EQ(g.m_dCapacity, 500.0);
    EXPECT_EQ(g.m_dTransientReactance, 30.0);
    // The reactance now reads "30.00", not "30" as typed, and still holds 30.
    EXPECT_EQ(TextOf(dlg.get(), 1087), "30.00");
    // Two backspaces turn "500." into "50", and the "1" makes "501", a capacity other than 500.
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
    // A 50 Hz setting with 3 cycles in its first entry, which control 1172 shows and edits.
    CProtectCycles cycles;
    cycles.nFrequency = 50;
    cycles.nWireSystem = 1;
    cycles.dCycles[0] = 3.0;
    // The dialog edits cycles in place; only an accepted dialog leaves 2.5 in it.
    CDlgProtect dlg(cycles);
    keyinput::Activate(&dlg);
    QWidget* phases = FocusAndSelect(&dlg, 1172);
    keyinput::Type(phases, QStringLiteral("1e-40"));
    // The text stays as typed, not rewritten into another form.
    EXPECT_EQ(TextOf(&dlg, 1172), "1e-40");
    auto* ok = Control<QPushButton>(&dlg, 1);
    EXPECT_FALSE(ok->isEnabled());
    ok->setEnabled(true);
    ok->click();
    EXPECT_NE(dlg.result(), QDialog::Accepted);
    // After the refused OK the focus is still on the field that was refused.
    EXPECT_EQ(dlg.focusWidget(), phases);
    // At 60 Hz none of these is a whole number of half cycles: 0.5 + 1e-9 cycles is 1.000000002
    // half cycles, and HUGE_VAL is no count at all.
    for (double tiny : {1e-40, 1e-7, 0.5 + 1e-9, HUGE_VAL})
        EXPECT_FALSE(CDlgProtect::IsGoodCycles(tiny, 60)) << tiny;

    FocusAndSelect(&dlg, 1172);
    // 2.5 cycles is 5 half cycles, so OK comes on and the click accepts.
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
    // The wire of 50 m carrying 100 A, so its voltage drop is above zero before the length is
    // typed.
    std::unique_ptr<CDlgEleWireSheet> sheet = OpenWire();
    // Activated so that FocusAndSelect can give the length the focus.
    keyinput::Activate(sheet.get());
    QWidget* page = sheet->GetBasicPage();
    // Control 1111 shows the voltage drop, read from the basic page where the length is.
    ASSERT_NE(TextOf(page, 1111), "0.000") << "50 m of wire at 100 A drop some voltage";
    QWidget* length = FocusAndSelect(page, 1105);
    keyinput::Type(length, QStringLiteral("-0"));
    const double stored = sheet->GetElement().m_basic.m_dLength;
    // EXPECT_EQ takes -0.0 for 0.0, so the sign bit is checked on the next line as well.
    EXPECT_EQ(stored, 0.0);
    EXPECT_FALSE(std::signbit(stored));
    // The drop is worked out again from the new length at once and shows "0.000".
    EXPECT_EQ(Control<QLineEdit>(page, 1111)->text().toStdString(), "0.000");
}

} // namespace
