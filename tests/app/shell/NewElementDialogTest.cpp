// Every kind of element as the element bar inserts it, alone on a new
// diagram and under a feeder: its own dialog, confirmed at once, takes the
// element's own values. OK closes the dialog without a word and the element's
// record is as it was.

#include "app/elements/frame/dialogs/TypedNumber.h"
#include "app/elements/supply/CEleMotorEff.h"
#include "app/records/DialogSeam.h"
#include "app/records/ElementKinds.h"
#include "app/shell/RegisterDialogs.h"
#include "app/shell/model/CObjElement.h"
#include "app/shell/model/CObjElementList.h"
#include "app/shell/model/CTovarineDocData.h"
#include "framework/Archive.h"
#include "framework/MessageBox.h"
#include "framework/PropertySheet.h"
#include "framework/Resources.h"

#include "tests/app/TestNetwork.h"
#include "tests/app/elements/protection/ProtectionTestSupport.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace {

std::vector<uint8_t> RecordOf(CObjElement* e) {
    fw::CArchive ar = fw::CArchive::ForStoring();
    e->Serialize(ar);
    return ar.Bytes();
}

struct KindCase {
    int32_t kind;
    const char* name;
};

// Every kind the element bar inserts.
constexpr KindCase kKinds[] = {
    {kKindSource, "source"},
    {kKindHVCB, "high-voltage breaker"},
    {kKindTrans3, "three-phase transformer"},
    {kKindTrans1, "single-phase transformer"},
    {kKindGenerator, "generator"},
    {kKindMotorEff, "motor effect"},
    {kKindZeroCond, "zero conductor"},
    {kKindBusBar, "bus-bar"},
    {kKindBusDuct, "bus-duct"},
    {kKindWire, "wire"},
    {kKindLVCB, "low-voltage breaker"},
    {kKindContactor, "contactor"},
    {kKindThermal, "thermal relay"},
    {kKindMotor, "motor"},
    {kKindLoad, "general load"},
    {kKindCapacitor, "capacitor"},
    {kKindText, "text box"},
};

class NewElementDialog : public protecttest::WithAllDatabases {
protected:
    void SetUp() override {
        WithAllDatabases::SetUp();
        m_previousSink = fw::SetMessageSink([this](const fw::MessageRequest& r) {
            messages.push_back(r.text);
            return fw::mb::IdOk;
        });
        RegisterDialogs();
    }
    void TearDown() override { fw::SetMessageSink(m_previousSink); }

    // The element's edit as a double click runs it; the user works the
    // dialog with act once it is up. Whether the dialog opened.
    static bool Edit(CTovarineDocData& doc, CObjElement* e,
                     const std::function<void(QDialog&)>& act) {
        bool opened = false;
        QTimer timer;
        timer.setSingleShot(true);
        QObject::connect(&timer, &QTimer::timeout, [&] {
            auto* dlg = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            if (!dlg)
                return;
            opened = true;
            act(*dlg);
            if (dlg->isVisible())
                dlg->reject(); // refused: the test must not hang on it
        });
        timer.start(0);
        int32_t oldVolts[2] = {0, 0};
        int32_t newVolts[2] = {0, 0};
        e->DoEditElement(doc, nullptr, {}, oldVolts, newVolts);
        return opened;
    }

    // OK pressed as soon as the dialog is up; whether the dialog closed with
    // OK.
    static bool ConfirmAtOnce(CTovarineDocData& doc, CObjElement* e, bool* opened) {
        bool closedByOk = false;
        *opened = Edit(doc, e, [&](QDialog& dlg) {
            auto* ok = fw::FindControlAs<QPushButton>(&dlg, 1);
            if (ok && ok->isEnabled())
                ok->click();
            closedByOk = !dlg.isVisible() && dlg.result() == QDialog::Accepted;
        });
        return closedByOk;
    }

    // A feeder (source, high-voltage breaker, transformer, zero conductor)
    // and the element of the kind where it is drawn: on the zero conductor
    // below the transformer.
    static CObjElement* OnFeeder(CTovarineDocData& doc, int32_t kind) {
        tvtest::Place(doc, kKindSource, 0, 0)->DoInitNewElement(doc);
        tvtest::Place(doc, kKindHVCB, 0, 2)->DoInitNewElement(doc);
        tvtest::Place(doc, kKindTrans3, 0, 4)->DoInitNewElement(doc);
        tvtest::Place(doc, kKindZeroCond, 0, 7, 0, 6)->DoInitNewElement(doc);
        CObjElement* e = tvtest::Place(doc, kind, 1, 8);
        e->DoInitNewElement(doc);
        return e;
    }

    void ExpectTakenAsIs(CTovarineDocData& doc, CObjElement* e, const std::string& where) {
        messages.clear();
        const std::vector<uint8_t> before = RecordOf(e);
        bool opened = false;
        EXPECT_TRUE(ConfirmAtOnce(doc, e, &opened)) << where;
        EXPECT_TRUE(opened) << where;
        EXPECT_TRUE(messages.empty()) << where << ": " << (messages.empty() ? "" : messages[0]);
        EXPECT_EQ(before, RecordOf(e)) << where << ": OK changed the element";
    }

    std::vector<std::string> messages;

private:
    fw::MessageSink m_previousSink;
};

// Alone on a new diagram: no neighbour gives it a voltage. A transformer
// takes its primary voltage from what feeds it and a motor effect is sized
// at 80 % of it: alone, nothing does, and their own checks refuse the 0 V
// and 0 kVA (as the skeleton check's data test does).
TEST_F(NewElementDialog, OkTakesTheDefaultsOfAnElementInsertedAlone) {
    for (const KindCase& c : kKinds) {
        if (c.kind == kKindMotorEff || c.kind == kKindTrans3 || c.kind == kKindTrans1)
            continue;
        CTovarineDocData doc;
        CObjElement* e = tvtest::Place(doc, c.kind, 2, 2);
        e->DoInitNewElement(doc);
        ExpectTakenAsIs(doc, e, std::string(c.name) + " alone");
    }
}

// Under a feeder (source, high-voltage breaker, transformer, zero
// conductor), each kind where it is drawn: on the 6600 V side above the
// transformer or on the 400 V zero conductor below it.
TEST_F(NewElementDialog, OkTakesTheDefaultsOfAnElementInsertedOnAFeeder) {
    for (const KindCase& c : kKinds) {
        if (c.kind == kKindSource || c.kind == kKindZeroCond || c.kind == kKindText)
            continue;
        CTovarineDocData doc;
        CObjElement* e = OnFeeder(doc, c.kind);
        ExpectTakenAsIs(doc, e, std::string(c.name) + " on the feeder");
    }
}

// A motor effect drawn below the source (500 MVA as inserted) takes 80 %
// of it, 400,000 kVA, within what its dialog takes (up to 80 % of the
// largest source): OK takes it as it is, and the project saved opens again
// with it.
TEST_F(NewElementDialog, OkTakesAMotorEffectDrawnBelowTheSource) {
    CTovarineDocData doc;
    tvtest::Place(doc, kKindSource, 0, 0)->DoInitNewElement(doc);
    tvtest::Place(doc, kKindHVCB, 0, 2)->DoInitNewElement(doc);
    CObjElement* e = tvtest::Place(doc, kKindMotorEff, 0, 4);
    e->DoInitNewElement(doc);
    EXPECT_EQ(tvtest::ModelOf<CEleMotorEff>(e).m_dCapacity, 4e5);
    ExpectTakenAsIs(doc, e, "motor effect below the source");
    fw::CArchive out = fw::CArchive::ForStoring();
    doc.Serialize(out);
    CTovarineDocData again;
    fw::CArchive in = fw::CArchive::ForLoading(out.Bytes());
    ASSERT_NO_THROW(again.Serialize(in));
    CObjElementList all;
    again.CollectElements(all);
    int found = 0;
    for (CObjElement* x : all) {
        if (x->GetKind() != kKindMotorEff)
            continue;
        ++found;
        EXPECT_EQ(tvtest::ModelOf<CEleMotorEff>(x).m_dCapacity, 4e5);
    }
    EXPECT_EQ(found, 1);
}

// The defaults that cannot stand are the skeleton check's: a new low-voltage
// breaker has no rating ("Please select rated current of circuit
// breakers.", 25365), while a new load's 0 A, a new capacitor's up-stream
// values (the calculation's) and its own OK pass it.
TEST_F(NewElementDialog, TheSkeletonCheckAsksForWhatANewElementCannotKeep) {
    {
        CTovarineDocData doc;
        CObjElement* cb = OnFeeder(doc, kKindLVCB);
        bool opened = false;
        ASSERT_TRUE(ConfirmAtOnce(doc, cb, &opened));
        const CTovarineDocData::CModeResult check = doc.DoModeCheck();
        EXPECT_FALSE(check.bPassed);
        EXPECT_EQ(check.nMessage, 25365u);
    }
    for (int32_t kind : {kKindLoad, kKindCapacitor}) {
        CTovarineDocData doc;
        CObjElement* e = OnFeeder(doc, kind);
        bool opened = false;
        ASSERT_TRUE(ConfirmAtOnce(doc, e, &opened)) << kind;
        const CTovarineDocData::CModeResult check = doc.DoModeCheck();
        EXPECT_TRUE(check.bPassed) << kind << ": " << check.nMessage;
    }
}

// Plain decimal notation.
std::string Plain(double value) {
    char buffer[64];
    const auto r = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
    return std::string(buffer, r.ptr);
}

// The longest texts of a field's range in the form the field shows
// numbers: the largest whole number; for a decimal field the largest value
// with three decimals below the top and the smallest with three more
// significant digits.
std::vector<std::string> LongestInRange(const typednum::Field& field) {
    std::vector<std::string> texts{Plain(std::trunc(field.maximum))};
    if (field.form == typednum::Form::Whole)
        return texts;
    const double top = std::trunc(field.maximum);
    texts.push_back(top >= 1.0 ? Plain(top - 1.0) + ".999" : "0.999");
    if (field.minimum > 0.0 && field.minimum < 1.0)
        texts.push_back(Plain(field.minimum) + "123");
    return texts;
}

QLineEdit* EditOf(QWidget* widget) {
    if (auto* edit = qobject_cast<QLineEdit*>(widget))
        return edit;
    if (auto* box = qobject_cast<QComboBox*>(widget))
        return box->lineEdit();
    return nullptr;
}

// The dialog, or each page of a sheet, with the fields it checks.
std::vector<QWidget*> FieldHolders(QDialog& dlg) {
    std::vector<QWidget*> holders{&dlg};
    if (auto* sheet = dynamic_cast<fw::CPropertySheet*>(&dlg))
        for (int i = 0; i < sheet->GetPageCount(); ++i)
            holders.push_back(sheet->GetPage(i));
    return holders;
}

// Every field of every dialog, each on the dialog as it opens: typed, its
// longest numbers stay whole; a longer number pasted over it stays whole
// too, and OK refuses it as any text the field does not take (named in a
// message, or OK disabled while the field holds it).
TEST_F(NewElementDialog, EveryNumberOfAFieldsRangeFitsAndALongerPasteIsRefusedWhole) {
    const std::string tooLong = "12345678901234567890";
    int checked = 0;
    for (const KindCase& c : kKinds) {
        if (c.kind == kKindSource || c.kind == kKindZeroCond || c.kind == kKindText)
            continue;
        CTovarineDocData doc;
        CObjElement* e = OnFeeder(doc, c.kind);
        // The fields, by the dialog or page that checks them.
        std::vector<std::pair<size_t, typednum::Field>> fields;
        Edit(doc, e, [&](QDialog& dlg) {
            std::vector<QWidget*> holders = FieldHolders(dlg);
            for (size_t h = 0; h < holders.size(); ++h)
                for (const typednum::Field& field : typednum::FieldsOf(*holders[h]))
                    fields.emplace_back(h, field);
        });
        for (const auto& [h, field] : fields) {
            const std::string where = std::string(c.name) + ": " + field.label;
            Edit(doc, e, [&, h = h, field = field](QDialog& dlg) {
                auto* sheet = dynamic_cast<fw::CPropertySheet*>(&dlg);
                if (sheet && h > 0) {
                    ASSERT_TRUE(sheet->SetActivePage(static_cast<int>(h - 1))) << where;
                }
                QWidget* holder = FieldHolders(dlg)[h];
                QLineEdit* edit = EditOf(fw::FindControlAs<QWidget>(holder, field.id));
                if (!edit || !edit->isEnabled() || edit->isReadOnly() || !edit->isVisibleTo(&dlg))
                    return;
                for (const std::string& text : LongestInRange(field)) {
                    edit->setFocus();
                    edit->selectAll();
                    QTest::keyClicks(edit, QString::fromStdString(text));
                    EXPECT_EQ(edit->text().toStdString(), text) << where;
                }
                QGuiApplication::clipboard()->setText(QString::fromStdString(tooLong));
                edit->selectAll();
                QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
                EXPECT_EQ(edit->text().toStdString(), tooLong) << where;
                messages.clear();
                auto* ok = fw::FindControlAs<QPushButton>(&dlg, 1);
                const bool okEnabled = ok->isEnabled();
                ok->click();
                EXPECT_TRUE(dlg.isVisible()) << where << ": OK took the pasted text";
                if (okEnabled) {
                    ASSERT_FALSE(messages.empty()) << where;
                    EXPECT_NE(messages.back().find(fieldrange::LabelName(field.label)),
                              std::string::npos)
                        << where << ": " << messages.back();
                }
                ++checked;
            });
        }
    }
    EXPECT_GT(checked, 30);
}

} // namespace
