// Numbers typed into the search dialogs' conditions, through the document's
// commands: each text is read whole, as the main program reads a typed
// number, and held to its field's range; a text that is taken is what the
// search looked for, what the conditions line shows, what the document
// stores and what the dialog shows again after save and reopen. A refused
// text leaves Search disabled and the document as it was. Keys stop at a
// field's characters; a longer text pasted stays whole and is judged whole.

#include "tests/catalogue/AppTestSupport.h"
#include "tests/catalogue/CatalogueTestSupport.h"
#include "tests/catalogue/DialogTestSupport.h"
#include "tests/common/KeyInput.h"

#include "catalogue/dialogs/CDlgCatalogue.h"
#include "catalogue/dialogs/CDlgPairSearch.h"
#include "catalogue/model/TypedCondition.h"
#include "catalogue/model/ZedezuziIds.h"

#include "framework/CommandIds.h"
#include "framework/DeviceContext.h"

#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QPushButton>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace {

using namespace cattest;

std::vector<std::string> ViewTexts(CStartedCatalogue& p) {
    fw::CRecordingDC dc(96);
    p.View()->OnPrepareDC(&dc);
    p.View()->OnDraw(&dc);
    std::vector<std::string> texts;
    for (const fw::CDrawRecord& r : dc.Records())
        if (r.kind == fw::CDrawRecord::Text)
            texts.push_back(r.text);
    return texts;
}

bool Has(const std::vector<std::string>& texts, const std::string& text) {
    return std::find(texts.begin(), texts.end(), text) != texts.end();
}

unsigned CommandOf(int kind) {
    return kind == kSearchOptional  ? zzid::ID_SEARCH_OPTIONAL
           : kind == kSearchCascade ? zzid::ID_SEARCH_CASCADE
                                    : zzid::ID_SEARCH_SELECTIVE;
}

// The text a field of a dialog shows.
std::string FieldText(const QDialog& dialog, unsigned field) {
    if (auto* box = fw::FindControlAs<QComboBox>(&dialog, field))
        return box->currentText().toStdString();
    if (auto* edit = fw::FindControlAs<QLineEdit>(&dialog, field))
        return edit->text().toStdString();
    return "(no field)";
}

// The text of a field of the search dialog that opens next; the dialog is
// cancelled.
std::string FieldTextOfNextDialog(CStartedCatalogue& p, int kind, unsigned field) {
    std::string text = "(no dialog)";
    CZedezuziDoc::SetDialogRunner([&](QDialog& dialog) {
        text = FieldText(dialog, field);
        return static_cast<int>(QDialog::Rejected);
    });
    p.Command(CommandOf(kind));
    CZedezuziDoc::SetDialogRunner({});
    return text;
}

void TypeInto(QDialog& dialog, unsigned field, const std::string& text) {
    if (auto* box = fw::FindControlAs<QComboBox>(&dialog, field); box && box->isEditable())
        Type(box, text);
    else
        Type(Edit(&dialog, field), text);
}

// How a text enters its field: set whole as the user's edit, or over the
// field's whole text either pasted from the clipboard by Ctrl+V or typed key
// by key, both sent where the keyboard sends them (to the widget with the
// focus: the combo box, not its edit).
enum class Entry { Set, Pasted, Keys };

void EnterInto(QDialog& dialog, unsigned field, const std::string& text, Entry entry) {
    if (entry == Entry::Set) {
        TypeInto(dialog, field, text);
        return;
    }
    keyinput::Activate(&dialog);
    auto* control = fw::FindControlAs<QWidget>(&dialog, field);
    ASSERT_NE(control, nullptr);
    control->setFocus(Qt::OtherFocusReason);
    QWidget* keys = QApplication::focusWidget();
    ASSERT_EQ(keys, control);
    keyinput::SelectAll(keys);
    if (entry == Entry::Keys) {
        keyinput::Type(keys, QString::fromStdString(text));
        return;
    }
    QGuiApplication::clipboard()->setText(QString::fromStdString(text));
    keyinput::Paste(keys);
    QGuiApplication::clipboard()->clear();
}

// The stored condition the field holds, in the document's unit (V, A).
double Stored(const CZedezuziDoc& doc, int kind, unsigned field) {
    switch (kind) {
    case kSearchOptional:
        if (field == zzid::IDC_VOLTAGE)
            return doc.m_InfoBaseOptional.m_nVoltage;
        if (field == zzid::IDC_RATED_CURRENT)
            return doc.m_InfoBaseOptional.m_dRatedValue;
        return doc.m_dOptionalCapacity;
    case kSearchCascade:
        if (field == zzid::IDC_VOLTAGE)
            return doc.m_InfoBaseCascadeUp.m_nVoltage;
        return doc.m_dIcuBack;
    default:
        if (field == zzid::IDC_VOLTAGE)
            return doc.m_InfoBaseSelectiveUp.m_nVoltage;
        return doc.m_dIs;
    }
}

// The conditions a user has left in the document before the case: the
// Optional search at 400 V and 100 A; the pair searches in mode 1 below
// KVM-6 (type 101) at 400 V.
void Prepare(CStartedCatalogue& p) {
    fw::CDatabase* db = p.app->m_pDBDorventa;
    CZedezuziDoc& doc = *p.Doc();
    doc.m_InfoBaseOptional.m_nVoltage = 400;
    doc.m_InfoBaseOptional.m_dRatedValue = 100.0;
    doc.m_dOptionalCapacity = 0.0;
    doc.m_nOptionalPoles = 3;
    doc.m_InfoBaseCascadeUp = GroupSelection(db, 1, 2, 400);
    doc.m_InfoBaseCascadeDown = TypeSelection(db, 101, 400);
    doc.m_dIcuBack = 0.0;
    doc.m_nCascadeMode = 1;
    doc.m_nCascadePoles = 3;
    doc.m_InfoBaseSelectiveUp = GroupSelection(db, 1, 2, 400);
    doc.m_InfoBaseSelectiveDown = TypeSelection(db, 101, 400);
    doc.m_dIs = 0.0;
    doc.m_nSelectiveMode = 1;
    doc.m_nSelectivePoles = 3;
}

struct TypedCase {
    int kind;
    unsigned field;
    const char* typed;
    // Taken: Search is enabled, pressed, and the document holds the value
    // (in V or A), its conditions line the text, and the dialog opened
    // again after save and reopen shows `shown`. Not taken: Search stays
    // disabled.
    bool taken;
    double stored = 0.0;
    const char* line = "";
    const char* shown = "";
    // How the text enters, and what the field then holds when that is not
    // the text (keys stop at the field's characters).
    Entry entry = Entry::Set;
    const char* left = nullptr;
};

TEST(TypedConditions, ATypedNumberIsReadWholeAndWhatIsSearchedIsStoredAndShown) {
    const unsigned volt = zzid::IDC_VOLTAGE;
    const unsigned rated = zzid::IDC_RATED_CURRENT;
    const unsigned capacity = zzid::IDC_CAPACITY;
    const unsigned icuBack = zzid::IDC_ICU_BACK;
    const unsigned is = zzid::IDC_IS;
    const int opt = kSearchOptional;
    const int cas = kSearchCascade;
    const int sel = kSearchSelective;
    const Entry pasted = Entry::Pasted;
    const Entry keys = Entry::Keys;
    const std::vector<TypedCase> cases = {
        // Rated current(A), five characters, 0.001 to 99999 A.
        {opt, rated, "125", true, 125.0, "Rated current : 125A", "125"},
        {opt, rated, "1e2", true, 100.0, "Rated current : 100A", "100"},
        {opt, rated, "2.5e2", true, 250.0, "Rated current : 250A", "250"},
        {opt, rated, " 63", true, 63.0, "Rated current : 63A", "63"},
        {opt, rated, "0.001", true, 0.001, "Rated current : 0.001A", "0.001"},
        {opt, rated, "99999", true, 99999.0, "Rated current : 99999A", "99999"},
        {opt, rated, "1e300", false},
        {opt, rated, "1e5", false},
        {opt, rated, "1e-4", false},
        // 0.0015 A would show as six characters, cut to 0.001 A.
        {opt, rated, "15e-4", false},
        {opt, rated, "12A", false},
        {opt, rated, "0x10", false},
        {opt, rated, "inf", false},
        {opt, rated, "-5", false},
        // No number at all counts as 0, which leaves Search disabled.
        {opt, rated, "x", false},
        {opt, rated, "", false},
        // Voltage(V), three characters, whole volts from 1 to 999.
        {opt, volt, "230", true, 230.0, "Voltage : 230V", "230"},
        {opt, volt, "2e2", false},
        {opt, volt, "23V", false},
        {opt, volt, "2.3", false},
        {opt, volt, "-40", false},
        {opt, volt, "0", false},
        // Breaking capacity(kA), three characters, 0.1 to 999 kA.
        {opt, capacity, "1e1", true, 10000.0, "Breaking capacity : 10kA", "10"},
        {opt, capacity, "4.5", true, 4500.0, "Breaking capacity : 4.5kA", "4.5"},
        {opt, capacity, ".5", true, 500.0, "Breaking capacity : 0.5kA", "0.5"},
        {opt, capacity, "999", true, 999000.0, "Breaking capacity : 999kA", "999"},
        {opt, capacity, "1e3", false},
        {opt, capacity, "1e9", false},
        {opt, capacity, ".05", false},
        {opt, capacity, "-25", false},
        {opt, capacity, "25k", false},
        // Icu-back(kA) and Is(kA), 0.001 to 999 kA.
        {cas, icuBack, "1.5e1", true, 15000.0, "Icu-back : 15kA above", "15"},
        {cas, icuBack, "20", true, 20000.0, "Icu-back : 20kA above", "20"},
        {cas, icuBack, "1e300", false},
        {cas, icuBack, "1e3", false},
        {cas, icuBack, "15kA", false},
        {cas, icuBack, "-5", false},
        {cas, icuBack, "0.0000001", false},
        {cas, volt, "415", true, 415.0, "Voltage : 415V", "415"},
        {cas, volt, "4e2", false},
        {sel, is, "0.19", true, 190.0, "Is : 0.19kA above", "0.19"},
        {sel, is, "1e300", false},
        {sel, is, "-0.19", false},
        {sel, is, "2e-4", false},
        // Pasted into every ranged field, a number above the range and
        // longer than the characters a user can type stays whole and is
        // refused, not cut to a number Search would take.
        {opt, volt, "1000", false, 0.0, "", "", pasted},
        {opt, rated, "100000", false, 0.0, "", "", pasted},
        {opt, capacity, "1000", false, 0.0, "", "", pasted},
        {cas, volt, "1000", false, 0.0, "", "", pasted},
        {cas, icuBack, "1000", false, 0.0, "", "", pasted},
        {sel, volt, "1000", false, 0.0, "", "", pasted},
        {sel, is, "1000", false, 0.0, "", "", pasted},
        // A longer text of a number the field takes is taken whole.
        {opt, rated, "250.00", true, 250.0, "Rated current : 250A", "250", pasted},
        // Typed key by key, the text stops at the field's characters and
        // what is left is the condition; Icu-back and Is have no such limit.
        {opt, volt, "1000", true, 100.0, "Voltage : 100V", "100", keys, "100"},
        {opt, rated, "100000", true, 10000.0, "Rated current : 10000A", "10000", keys, "10000"},
        {opt, capacity, "1000", true, 100000.0, "Breaking capacity : 100kA", "100", keys, "100"},
        {cas, volt, "4150", true, 415.0, "Voltage : 415V", "415", keys, "415"},
        {cas, icuBack, "1000", false, 0.0, "", "", keys},
        {sel, volt, "4150", true, 415.0, "Voltage : 415V", "415", keys, "415"},
        {sel, is, "1000", false, 0.0, "", "", keys},
    };
    CStartedCatalogue p;
    ASSERT_TRUE(p.started);
    for (const TypedCase& c : cases) {
        SCOPED_TRACE(std::string("kind ") + std::to_string(c.kind) + ", field " +
                     std::to_string(c.field) + ", typed \"" + c.typed + "\"" +
                     (c.entry == pasted ? " pasted"
                      : c.entry == keys ? " by keys"
                                        : ""));
        p.Command(fw::id::FILE_NEW);
        Prepare(p);
        const double before = Stored(*p.Doc(), c.kind, c.field);
        bool enabled = false;
        std::string left = "(no dialog)";
        CZedezuziDoc::SetDialogRunner([&](QDialog& dialog) {
            auto& search = dynamic_cast<searchdlg::CSearchDialog&>(dialog);
            EnterInto(dialog, c.field, c.typed, c.entry);
            left = FieldText(dialog, c.field);
            enabled = search.IsSearchEnabled();
            if (!enabled)
                return static_cast<int>(QDialog::Rejected);
            search.SearchButton()->click();
            return search.result();
        });
        p.Command(CommandOf(c.kind));
        CZedezuziDoc::SetDialogRunner({});
        EXPECT_EQ(left, c.left ? c.left : c.typed);
        EXPECT_EQ(enabled, c.taken);
        if (!c.taken) {
            EXPECT_EQ(p.Doc()->m_nSearchKind, kSearchNone);
            EXPECT_EQ(Stored(*p.Doc(), c.kind, c.field), before);
            continue;
        }
        ASSERT_EQ(p.Doc()->m_nSearchKind, c.kind);
        EXPECT_EQ(Stored(*p.Doc(), c.kind, c.field), c.stored);
        EXPECT_TRUE(Has(ViewTexts(p), c.line)) << "no line \"" << c.line << "\"";

        const std::string path = p.Path("typed.rv2");
        p.ChooseFile(path);
        p.Command(fw::id::FILE_SAVE);
        p.Command(fw::id::FILE_NEW);
        ASSERT_NE(p.app->OpenDocumentFile(path), nullptr);
        EXPECT_EQ(Stored(*p.Doc(), c.kind, c.field), c.stored);
        EXPECT_TRUE(Has(ViewTexts(p), c.line));
        EXPECT_EQ(FieldTextOfNextDialog(p, c.kind, c.field), c.shown);
        p.Doc()->SetModifiedFlag(false);
    }
}

// A refused text keeps Search disabled through the events that otherwise
// enable it, until the user types a number the field takes or picks an
// entry in its place.
TEST(TypedConditions, ARefusedTextHoldsSearchOffUntilItIsReplaced) {
    CStartedCatalogue p;
    ASSERT_TRUE(p.started);
    Prepare(p);
    CZedezuziDoc::SetDialogRunner([](QDialog& dialog) {
        auto& d = dynamic_cast<CDlgCatalogue&>(dialog);
        EXPECT_TRUE(d.IsSearchEnabled());
        Type(Edit(&d, zzid::IDC_RATED_CURRENT), "1e300");
        EXPECT_FALSE(d.IsSearchEnabled());
        EXPECT_EQ(d.m_InfoBase.m_dRatedValue, 100.0);
        // A pick that enables Search "whatever else holds" does not.
        Pick(Combo(&d, zzid::IDC_VOLTAGE), "230");
        Pick(Combo(&d, zzid::IDC_CAPACITY), "25");
        EXPECT_FALSE(d.IsSearchEnabled());
        Type(Edit(&d, zzid::IDC_RATED_CURRENT), "1e2");
        EXPECT_TRUE(d.IsSearchEnabled());
        // A voltage typed wrongly, then picked.
        Type(Combo(&d, zzid::IDC_VOLTAGE), "2e2");
        EXPECT_FALSE(d.IsSearchEnabled());
        EXPECT_EQ(d.m_InfoBase.m_nVoltage, 230);
        Pick(Combo(&d, zzid::IDC_VOLTAGE), "230");
        EXPECT_TRUE(d.IsSearchEnabled());
        return static_cast<int>(QDialog::Rejected);
    });
    p.Command(zzid::ID_SEARCH_OPTIONAL);

    p.Doc()->m_nCascadeMode = 3;
    p.Doc()->m_InfoBaseCascadeUp = TypeSelection(p.app->m_pDBDorventa, 124, 400);
    CZedezuziDoc::SetDialogRunner([](QDialog& dialog) {
        auto& d = dynamic_cast<CDlgPairSearch&>(dialog);
        EXPECT_TRUE(d.IsSearchEnabled());
        Type(Combo(&d, zzid::IDC_ICU_BACK), "1e300");
        EXPECT_FALSE(d.IsSearchEnabled());
        // Another type looks the pair's value up and shows it in the
        // refused text's place.
        Pick(Combo(&d, zzid::IDC_TYPE_UP), "KVC-125H");
        EXPECT_EQ(searchdlg::Text(Combo(&d, zzid::IDC_ICU_BACK)), "25");
        EXPECT_TRUE(d.IsSearchEnabled());
        Type(Combo(&d, zzid::IDC_ICU_BACK), "-1");
        EXPECT_FALSE(d.IsSearchEnabled());
        Pick(Combo(&d, zzid::IDC_ICU_BACK), "15");
        EXPECT_TRUE(d.IsSearchEnabled());
        return static_cast<int>(QDialog::Rejected);
    });
    p.Command(zzid::ID_SEARCH_CASCADE);
    CZedezuziDoc::SetDialogRunner({});
}

// A document of an older version that searched for a condition its field
// cannot show (1e300 A, an Icu-back of 1e300 kA) opens its dialog with that
// field empty: the next search does not look for a value nobody sees.
TEST(TypedConditions, AStoredConditionTheFieldCannotShowOpensEmpty) {
    CStartedCatalogue p;
    ASSERT_TRUE(p.started);
    Prepare(p);
    p.Doc()->m_InfoBaseOptional.m_dRatedValue = 1e300;
    p.Doc()->m_dOptionalCapacity = 1e12;
    p.Doc()->m_dIcuBack = 1e303;
    EXPECT_EQ(FieldTextOfNextDialog(p, kSearchOptional, zzid::IDC_RATED_CURRENT), "");
    EXPECT_EQ(FieldTextOfNextDialog(p, kSearchOptional, zzid::IDC_CAPACITY), "");
    EXPECT_EQ(FieldTextOfNextDialog(p, kSearchCascade, zzid::IDC_ICU_BACK), "");
    bool enabled = true;
    CZedezuziDoc::SetDialogRunner([&](QDialog& dialog) {
        auto& d = dynamic_cast<CDlgCatalogue&>(dialog);
        enabled = d.IsSearchEnabled();
        EXPECT_EQ(d.m_InfoBase.m_dRatedValue, 0.0);
        EXPECT_EQ(d.m_dCapacity, 0.0);
        return static_cast<int>(QDialog::Rejected);
    });
    p.Command(zzid::ID_SEARCH_OPTIONAL);
    CZedezuziDoc::SetDialogRunner({});
    EXPECT_FALSE(enabled);
}

// Every value a field's range allows at its ends is shown in the field's
// characters, and read back as itself.
TEST(TypedConditions, EachFieldShowsTheEndsOfItsRangeWithinItsCharacters) {
    struct FieldCase {
        const char* name;
        const typedcond::Field& field;
    };
    for (const FieldCase& f : {FieldCase{"voltage", typedcond::kVoltage},
                               FieldCase{"rated current", typedcond::kRatedCurrent},
                               FieldCase{"capacity", typedcond::kCapacity},
                               FieldCase{"pair value", typedcond::kPairValue}}) {
        SCOPED_TRACE(f.name);
        for (double end : {f.field.minimum, f.field.maximum}) {
            const std::string text = typedcond::Shown(end);
            if (f.field.maxLength > 0) {
                EXPECT_LE(static_cast<int>(text.size()), f.field.maxLength) << text;
            }
            const typedcond::Typed typed = typedcond::Read(f.field, text);
            EXPECT_EQ(typed.reading, typedcond::Reading::Value) << text;
            EXPECT_EQ(typed.value, end);
        }
    }
}

} // namespace
