// The "Optional" dialog's event table on the real databases: each row of the
// table from a start state, with what the conditions, the lists and Search
// show afterwards.

#include "catalogue/dialogs/CDlgCatalogue.h"
#include "catalogue/model/CZedezuziDocData.h"
#include "catalogue/model/ZedezuziIds.h"

#include "tests/catalogue/CatalogueTestSupport.h"
#include "tests/catalogue/DialogTestSupport.h"
#include "tests/common/MessageCapture.h"

#include "breakerdata/recordsets/CRSBreak_Group.h"

#include <QPushButton>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>

namespace {

using namespace cattest;

// The kind that maker 1's group 2 shows under, since Open(…, 2) reads that group. Rows expect it
// as the selected kind, and one row picks it again to show that nothing changes.
const char* const kMCCB = "Moulded-case circuit breakers";

// Each test builds its dialogs through Open, so every start state comes from the same defaulted
// document and databases. Only the rated current, kind and type vary.
class OptionalDialogTest : public ::testing::Test {
public:
    // The Optional conditions of a new document at 400 V and 100 A, 3 poles;
    // with a kind and type when asked.
    std::unique_ptr<CDlgCatalogue> Open(double rated, int32_t group = 0, int32_t type = 0,
                                        const char* typeName = "") {
        // A fresh document per dialog, so no row of the event table sees the conditions another
        // row changed.
        CZedezuziDocData d;
        d.DoSetDefaults(m_db.m_pBreaker, m_db.m_pList, ProgramVersion());
        auto dlg = std::make_unique<CDlgCatalogue>(m_db.m_pBreaker, m_db.m_pList);
        // The dialog works on its own copy of the Optional conditions. The document `d` is only
        // the source of the defaults, such as the 400 V that the first test expects in the Voltage
        // box.
        dlg->m_InfoBase = d.m_InfoBaseOptional;
        dlg->m_InfoBase.m_dRatedValue = rated;
        // The kind is read from the database for maker 1 and the given group. With group 0 nothing
        // is read and the Kind box opens unselected, as the first test checks with index -1.
        if (group > 0)
            CRSBreak_Group(m_db.m_pBreaker).DoReadByManuGroupID(1, group, &dlg->m_InfoBase);
        // The type is set by ID and name without a database read, so callers must pass a matching
        // pair, such as 124 with "KVC-125S".
        dlg->m_InfoBase.m_lTypeID = type;
        dlg->m_InfoBase.m_strTypeName = typeName;
        // Capacity and poles are fields of the dialog, not of its InfoBase. Like the InfoBase,
        // they are set before OnInitDialog fills the controls from them.
        dlg->m_dCapacity = 0;
        dlg->m_nPoles = 3;
        dlg->OnInitDialog();
        return dlg;
    }
    // Shorthand for the support library's Combo lookup by control ID.
    QComboBox* Box(CDlgCatalogue& d, unsigned id) { return Combo(&d, id); }

protected:
    // Each test gets its own databases, which Open and the rows read kinds, types and ratings
    // from.
    CDatabases m_db;
    // Catches any message the dialog would show. The event-table test expects none over all its
    // rows.
    tvtest::MessageCapture m_messages;
};

TEST_F(OptionalDialogTest, OpeningWithoutRatedCurrentShowsAnEmptyBoxAndNoSearch) {
    // A rated current of 0 shows as an empty box, not "0", and leaves Search off.
    auto d = Open(0);
    EXPECT_EQ(Edit(d.get(), zzid::IDC_RATED_CURRENT)->text().toStdString(), "");
    EXPECT_FALSE(d->IsSearchEnabled());
    EXPECT_EQ(searchdlg::Text(Box(*d, zzid::IDC_VOLTAGE)), "400");
    EXPECT_EQ(Selected(Box(*d, zzid::IDC_POLES)), "3");
    EXPECT_EQ(Selected(Box(*d, zzid::IDC_MANUFACTURER)), "KESTRAVAL");
    // No group was read, so no kind is selected and the Type box has nothing to list.
    EXPECT_EQ(Box(*d, zzid::IDC_KIND)->currentIndex(), -1);
    EXPECT_EQ(Box(*d, zzid::IDC_TYPE)->count(), 0);
    // The capacities of the whole table in kA, rising.
    std::vector<std::string> capacities = Items(Box(*d, zzid::IDC_CAPACITY));
    // Asserted first, so that is_sorted cannot pass on an empty list.
    ASSERT_FALSE(capacities.empty());
    // The comparison is numeric through stod. As strings, "5" would sort after "25".
    EXPECT_TRUE(std::is_sorted(
        capacities.begin(), capacities.end(),
        [](const std::string& a, const std::string& b) { return std::stod(a) < std::stod(b); }));
    // The voltage list holds the same seven values in this fixed rising order.
    EXPECT_EQ(Items(Box(*d, zzid::IDC_VOLTAGE)),
              (std::vector<std::string>{"100", "200", "230", "400", "415", "440", "690"}));
}

TEST_F(OptionalDialogTest, OpeningWithStoredMakerKindAndTypeShowsAllThreeAndKeepsTheType) {
    auto d = Open(100, 2, 124, "KVC-125S");
    EXPECT_EQ(Edit(d.get(), zzid::IDC_RATED_CURRENT)->text().toStdString(), "100");
    EXPECT_EQ(Selected(Box(*d, zzid::IDC_MANUFACTURER)), "KESTRAVAL");
    EXPECT_EQ(Selected(Box(*d, zzid::IDC_KIND)), kMCCB);
    EXPECT_EQ(Selected(Box(*d, zzid::IDC_TYPE)), "KVC-125S");
    // Opening keeps the stored type ID rather than clearing it.
    EXPECT_EQ(d->m_InfoBase.m_lTypeID, 124);
    EXPECT_TRUE(d->IsSearchEnabled());
}

// One row of the event table: a start, the user's action, what follows.
struct EventCase {
    const char* name;
    // Each row builds its own dialog, so actions never stack across rows.
    std::function<std::unique_ptr<CDlgCatalogue>(OptionalDialogTest&)> start;
    std::function<void(CDlgCatalogue&)> action;
    std::function<void(CDlgCatalogue&)> check;
};

TEST_F(OptionalDialogTest, EveryRowOfTheEventTable) {
    // Three start states: a full selection with a type, a kind with no type, and a kind with no
    // rated current.
    auto withType = [](OptionalDialogTest& t) { return t.Open(100, 2, 124, "KVC-125S"); };
    auto withKind = [](OptionalDialogTest& t) { return t.Open(100, 2); };
    auto noRated = [](OptionalDialogTest& t) { return t.Open(0, 2); };
    const std::vector<EventCase> cases = {
        {"voltage picked refills the types and enables Search", withType,
         [](CDlgCatalogue& d) { Pick(Combo(&d, zzid::IDC_VOLTAGE), "230"); },
         [](CDlgCatalogue& d) {
             // The types are refilled for 230 V, yet type 124 is still among them and stays
             // selected.
             EXPECT_EQ(d.m_InfoBase.m_nVoltage, 230);
             EXPECT_EQ(d.m_InfoBase.m_lTypeID, 124);
             EXPECT_EQ(Selected(Combo(&d, zzid::IDC_TYPE)), "KVC-125S");
             EXPECT_TRUE(d.IsSearchEnabled());
         }},
        {"a voltage without the chosen type keeps it unselected, Search off", withType,
         [](CDlgCatalogue& d) { Type(Combo(&d, zzid::IDC_VOLTAGE), "900"); },
         [](CDlgCatalogue& d) {
             // A typed voltage is taken even when no type matches it. The stored type survives in
             // the InfoBase while the Type box shows no selection.
             EXPECT_EQ(d.m_InfoBase.m_nVoltage, 900);
             EXPECT_EQ(d.m_InfoBase.m_lTypeID, 124);
             EXPECT_EQ(d.m_InfoBase.m_strTypeName, "KVC-125S");
             EXPECT_EQ(Selected(Combo(&d, zzid::IDC_TYPE)), "");
             EXPECT_FALSE(d.IsSearchEnabled());
         }},
        {"voltage typed as 0 disables Search", withType,
         [](CDlgCatalogue& d) { Type(Combo(&d, zzid::IDC_VOLTAGE), "0"); },
         [](CDlgCatalogue& d) {
             EXPECT_EQ(d.m_InfoBase.m_nVoltage, 0);
             EXPECT_FALSE(d.IsSearchEnabled());
         }},
        {"voltage typed with a unit behind it is refused and disables Search", withKind,
         [](CDlgCatalogue& d) { Type(Combo(&d, zzid::IDC_VOLTAGE), "23V"); },
         [](CDlgCatalogue& d) {
             // "23V" is not taken, so the voltage stays at the 400 that Open defaulted.
             EXPECT_EQ(d.m_InfoBase.m_nVoltage, 400);
             EXPECT_FALSE(d.IsSearchEnabled());
         }},
        {"rated current typed drops the type and lists the types of the new value", withType,
         [](CDlgCatalogue& d) { Type(Edit(&d, zzid::IDC_RATED_CURRENT), "125"); },
         [](CDlgCatalogue& d) {
             // A new rated current clears both the type ID and its name.
             EXPECT_EQ(d.m_InfoBase.m_dRatedValue, 125.0);
             EXPECT_EQ(d.m_InfoBase.m_lTypeID, 0);
             EXPECT_EQ(d.m_InfoBase.m_strTypeName, "");
             std::vector<std::string> types = Items(Combo(&d, zzid::IDC_TYPE));
             std::set<std::string> got(types.begin(), types.end());
             // 3-pole moulded-case types with a 125 A rating.
             EXPECT_EQ(got, (std::set<std::string>{"KVC-125S", "KVC-125H", "KVC-225S", "KVC-250S",
                                                   "KVC-250H"}));
             // The rated current is also kept as the text the user typed.
             EXPECT_EQ(d.m_strRatedCurrent, "125");
             EXPECT_TRUE(d.IsSearchEnabled());
         }},
        {"rated current typed as text without a number disables Search", withType,
         [](CDlgCatalogue& d) { Type(Edit(&d, zzid::IDC_RATED_CURRENT), "x"); },
         [](CDlgCatalogue& d) {
             // Text that holds no number gives a rated current of 0, and with it Search goes off.
             EXPECT_EQ(d.m_InfoBase.m_dRatedValue, 0.0);
             EXPECT_FALSE(d.IsSearchEnabled());
         }},
        {"capacity picked narrows the types", withKind,
         [](CDlgCatalogue& d) { Pick(Combo(&d, zzid::IDC_CAPACITY), "50"); },
         [](CDlgCatalogue& d) {
             // The list shows kA and the dialog stores A: picking "50" gives 50 × 1000 = 50000.
             EXPECT_EQ(d.m_dCapacity, 50000.0);
             // Of the 100 A types only KVC-125H breaks 50 kA at 400 V.
             EXPECT_EQ(Items(Combo(&d, zzid::IDC_TYPE)), (std::vector<std::string>{"KVC-125H"}));
             EXPECT_TRUE(d.IsSearchEnabled());
         }},
        {"capacity typed as 0 disables Search", withKind,
         [](CDlgCatalogue& d) { Type(Combo(&d, zzid::IDC_CAPACITY), "0"); },
         [](CDlgCatalogue& d) {
             EXPECT_EQ(d.m_dCapacity, 0.0);
             EXPECT_FALSE(d.IsSearchEnabled());
         }},
        {"capacity picked without a rated current leaves Search off", noRated,
         [](CDlgCatalogue& d) { Pick(Combo(&d, zzid::IDC_CAPACITY), "25"); },
         [](CDlgCatalogue& d) {
             // "25" kA is stored as 25000 A, but Search stays off while the rated current is 0.
             EXPECT_EQ(d.m_dCapacity, 25000.0);
             EXPECT_FALSE(d.IsSearchEnabled());
         }},
        {"a type picked after a capacity, without a rated current, leaves Search off", noRated,
         [](CDlgCatalogue& d) {
             // The capacity comes first so that the type is picked from the list as that capacity
             // leaves it.
             Pick(Combo(&d, zzid::IDC_CAPACITY), "25");
             Pick(Combo(&d, zzid::IDC_TYPE), "KVC-400S");
         },
         [](CDlgCatalogue& d) {
             // KVC-400S is type 129. Even with a type chosen, Search needs a rated current.
             EXPECT_EQ(d.m_InfoBase.m_lTypeID, 129);
             EXPECT_FALSE(d.IsSearchEnabled());
         }},
        {"poles picked drops the type", withType,
         [](CDlgCatalogue& d) { Pick(Combo(&d, zzid::IDC_POLES), "4"); },
         [](CDlgCatalogue& d) {
             EXPECT_EQ(d.m_nPoles, 4);
             // Changing the poles clears the type, as a new rated current does.
             EXPECT_EQ(d.m_InfoBase.m_lTypeID, 0);
         }},
        {"another maker empties kind and type; the type list stays empty", withType,
         [](CDlgCatalogue& d) { Pick(Combo(&d, zzid::IDC_MANUFACTURER), "Orvinda Electric"); },
         [](CDlgCatalogue& d) {
             // Orvinda Electric is maker 2. Its kind list holds one kind, shown unselected, and
             // the group fields are cleared.
             EXPECT_EQ(d.m_InfoBase.m_lManufactureID, 2);
             EXPECT_EQ(d.m_InfoBase.m_strManufactureName, "Orvinda Electric");
             EXPECT_EQ(d.m_InfoBase.m_lGroupID, 0);
             EXPECT_EQ(d.m_InfoBase.m_strGroupName, "");
             EXPECT_EQ(d.m_InfoBase.m_lTypeID, 0);
             EXPECT_EQ(Items(Combo(&d, zzid::IDC_KIND)),
                       (std::vector<std::string>{"Miniature circuit breakers"}));
             EXPECT_EQ(Combo(&d, zzid::IDC_KIND)->currentIndex(), -1);
             EXPECT_EQ(Combo(&d, zzid::IDC_TYPE)->count(), 0);
         }},
        {"the kind already chosen does nothing", withType,
         [](CDlgCatalogue& d) { Pick(Combo(&d, zzid::IDC_KIND), kMCCB); },
         [](CDlgCatalogue& d) {
             // Picking the current kind again leaves both the type ID and the Type box's selection
             // untouched.
             EXPECT_EQ(d.m_InfoBase.m_lTypeID, 124);
             EXPECT_EQ(Selected(Combo(&d, zzid::IDC_TYPE)), "KVC-125S");
         }},
        {"another kind drops the type and lists its types", withType,
         [](CDlgCatalogue& d) {
             Pick(Combo(&d, zzid::IDC_KIND), "Electronic moulded-case circuit breakers");
         },
         [](CDlgCatalogue& d) {
             // The electronic kind is group 3, and picking it carries over its LVCB code of 12.
             EXPECT_EQ(d.m_InfoBase.m_lGroupID, 3);
             EXPECT_EQ(d.m_InfoBase.m_nLVCBCode, 12);
             EXPECT_EQ(d.m_InfoBase.m_lTypeID, 0);
             EXPECT_EQ(Combo(&d, zzid::IDC_TYPE)->currentIndex(), -1);
             EXPECT_GT(Combo(&d, zzid::IDC_TYPE)->count(), 0);
         }},
        {"type picked reads its rating for the rated current", withKind,
         [](CDlgCatalogue& d) { Pick(Combo(&d, zzid::IDC_TYPE), "KVC-125H"); },
         [](CDlgCatalogue& d) {
             // KVC-125H is type 125. Picking it also reads a rating record, whose ID must be
             // positive.
             EXPECT_EQ(d.m_InfoBase.m_lTypeID, 125);
             EXPECT_EQ(d.m_InfoBase.m_strTypeName, "KVC-125H");
             EXPECT_GT(d.m_InfoBase.m_lBreakRatedID, 0);
             EXPECT_TRUE(d.IsSearchEnabled());
         }},
        {"Clear keeps the maker and the search conditions", withType,
         [](CDlgCatalogue& d) {
             Pick(Combo(&d, zzid::IDC_CAPACITY), "25");
             fw::FindControlAs<QPushButton>(&d, zzid::IDC_CLEAR)->click();
         },
         [](CDlgCatalogue& d) {
             // Clear resets kind, type and LVCB code only. Maker 1, voltage, rated current, the 25
             // kA picked before the click, and the poles all stay.
             EXPECT_EQ(d.m_InfoBase.m_lManufactureID, 1);
             EXPECT_EQ(d.m_InfoBase.m_lGroupID, 0);
             EXPECT_EQ(d.m_InfoBase.m_strGroupName, "");
             EXPECT_EQ(d.m_InfoBase.m_nLVCBCode, 0);
             EXPECT_EQ(d.m_InfoBase.m_lTypeID, 0);
             EXPECT_EQ(d.m_InfoBase.m_nVoltage, 400);
             EXPECT_EQ(d.m_InfoBase.m_dRatedValue, 100.0);
             EXPECT_EQ(d.m_dCapacity, 25000.0);
             EXPECT_EQ(d.m_nPoles, 3);
             EXPECT_EQ(Combo(&d, zzid::IDC_KIND)->currentIndex(), -1);
             EXPECT_GT(Combo(&d, zzid::IDC_KIND)->count(), 0);
             EXPECT_EQ(Combo(&d, zzid::IDC_TYPE)->count(), 0);
         }},
    };
    for (const EventCase& c : cases) {
        // Labels any failure inside this row with the row's name.
        SCOPED_TRACE(c.name);
        std::unique_ptr<CDlgCatalogue> d = c.start(*this);
        // Action then check, on the dialog that start built. The dialog is destroyed at the end of
        // each pass.
        c.action(*d);
        c.check(*d);
    }
    // Counted once after every row, so a message from any row fails the test.
    EXPECT_EQ(m_messages.Count(), 0u);
}

TEST_F(OptionalDialogTest, SearchClosesWithOkAndTheConditions) {
    auto d = Open(100, 2);
    Pick(Combo(d.get(), zzid::IDC_CAPACITY), "25");
    // Asserted so that the click below never lands on a disabled button.
    ASSERT_TRUE(d->IsSearchEnabled());
    d->SearchButton()->click();
    // Search closes the dialog as accepted, with the conditions left in its fields for the caller
    // to read.
    EXPECT_EQ(d->result(), QDialog::Accepted);
    EXPECT_EQ(d->m_dCapacity, 25000.0);
    EXPECT_EQ(d->m_InfoBase.m_dRatedValue, 100.0);
}

} // namespace
