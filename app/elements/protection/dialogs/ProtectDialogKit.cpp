/*
 * Shared helpers for the protective element dialogs. Each DoFill function empties a product box,
 * fills it from the breaker database for the stored selection and selects the stored name, warning
 * when the database lacks it. ConnectProductBoxes hooks the three boxes so that a new choice
 * writes its id and name into the caller's CInfoBase, marks the CReadBase unread, and hands the
 * next step to the dialog's chain callback. ItemId reads the id each filled entry carries as item
 * data; GetRatedRange and DetailCaption serve ratings and the detail sheet's title.
 */
#include "ProtectDialogKit.h"

#include "app/elements/supply/dialogs/MachineDialogKit.h"
#include "app/records/ModelDatabases.h"
#include "breakerdata/model/CInfoBase.h"
#include "breakerdata/model/CReadBase.h"
#include "breakerdata/recordsets/CRSBreak_Group.h"
#include "breakerdata/recordsets/CRSBreak_RatedRange.h"
#include "breakerdata/recordsets/CRSBreak_Type.h"
#include "breakerdata/recordsets/CRSManufacture.h"
#include "framework/Format.h"
#include "framework/MessageBox.h"
#include "framework/QtCombo.h"
#include "framework/Resources.h"
#include "framework/StringTable.h"
#include "tools/Filvaron.h"
#include "tools/FixedText.h"

#include <QComboBox>
#include <QLineEdit>
#include <QVariant>

#include <cctype>
#include <cmath>
#include <cstdlib>

namespace protectdlg {

namespace {

// String table ids: the first three name the table in the database warning, and the last is the
// detail caption's text.
constexpr unsigned IDS_TABLE_MANUFACTURER = 4224;
constexpr unsigned IDS_TABLE_BREAK_GROUP = 4225;
constexpr unsigned IDS_TABLE_BREAK_TYPE = 4226;
constexpr unsigned IDS_DETAIL = 25218;

// Selects the entry of the text (case ignored, as the platform's box
// does); -1 when there is none, and then the box has no selection.
int SelectByName(fw::CQtCombo& combo, const std::string& name) {
    // An empty name selects nothing without a search; a start of -1 makes the search cover the
    // whole list.
    const int index = name.empty() ? -1 : combo.FindStringExact(-1, name);
    combo.SetCurSel(index);
    return index;
}

} // namespace

// A failed range read, like a missing database, falls back to the low-voltage breaker current
// field's bounds.
RatedRange GetRatedRange(int32_t kindFlag) {
    RatedRange range{0.0, 0.0};
    if (fw::CDatabase* db = GetModelDatabases().pBreaker)
        if (CRSBreak_RatedRange(db).DoReadRange(kindFlag, &range.minimum, &range.maximum))
            return range;
    return {fieldrange::kLVCBRatedCurrent.minimum, fieldrange::kLVCBRatedCurrent.maximum};
}

bool DoFillMakers(QComboBox* box, const CInfoBase& selection) {
    fw::CQtCombo combo(box);
    // The box is emptied first, so a missing database leaves it empty and returns false.
    combo.ResetContent();
    fw::CDatabase* db = GetModelDatabases().pBreaker;
    if (!db)
        return false;
    // The read gets a copy, so filling never changes the caller's selection.
    CInfoBase scratch = selection;
    CRSManufacture(db).DoReadSetDefaultM(&combo, static_cast<unsigned>(selection.m_nKindFlag),
                                         &scratch, 0);
    if (SelectByName(combo, selection.m_strManufactureName) < 0) {
        DLLDispDatabaseWarning(IDS_TABLE_MANUFACTURER, selection.m_strManufactureName);
        return false;
    }
    return true;
}

bool DoFillGroups(QComboBox* box, const CInfoBase& selection) {
    fw::CQtCombo combo(box);
    combo.ResetContent();
    fw::CDatabase* db = GetModelDatabases().pBreaker;
    // Without a chosen maker there are no groups to read, and the box stays empty.
    if (!db || selection.m_lManufactureID <= 0)
        return false;
    CInfoBase scratch = selection;
    CRSBreak_Group(db).DoReadSetDefaultEG(&combo, selection.m_lManufactureID, selection.m_nKindFlag,
                                          &scratch, 0);
    if (SelectByName(combo, selection.m_strGroupName) < 0) {
        DLLDispDatabaseWarning(IDS_TABLE_BREAK_GROUP, selection.m_strGroupName);
        return false;
    }
    return true;
}

bool DoFillTypes(QComboBox* box, const CInfoBase& selection) {
    fw::CQtCombo combo(box);
    combo.ResetContent();
    fw::CDatabase* db = GetModelDatabases().pBreaker;
    // Without a chosen group there are no types to read, and the box stays empty.
    if (!db || selection.m_lGroupID <= 0)
        return false;
    CInfoBase scratch = selection;
    CReadBase reference;
    CRSBreak_Type(db).DoReadSetDefaultET(&combo, selection.m_lManufactureID, selection.m_lGroupID,
                                         &scratch, &reference, 0);
    if (SelectByName(combo, selection.m_strTypeName) < 0) {
        DLLDispDatabaseWarning(IDS_TABLE_BREAK_TYPE, selection.m_strTypeName);
        // The stored name stays on show (an entry without an id, which no
        // choice takes), rather than no type or another type's row.
        if (!selection.m_strTypeName.empty())
            combo.SetCurSel(combo.AddString(selection.m_strTypeName));
        return false;
    }
    return true;
}

void ConnectProductBoxes(machinedlg::CRowDialog& dialog, const ProductBoxes& boxes,
                         CInfoBase& selection, CReadBase& read,
                         const std::function<void(int step)>& chain) {
    // The handlers keep these pointers and the dialog reference, so selection, read and dialog
    // must outlive any choice the boxes can report.
    CInfoBase* sel = &selection;
    CReadBase* readBase = &read;
    dialog.OnChosen(boxes.maker, [&dialog, boxes, sel, readBase, chain](int index) {
        const int32_t id = ItemId(boxes.maker, index);
        // Ids of 0 or below are entries without a database id; choosing the current maker again
        // returns before anything is cleared.
        if (id <= 0 || id == sel->m_lManufactureID)
            return;
        sel->m_lManufactureID = id;
        sel->m_strManufactureName = boxes.maker->itemText(index).toStdString();
        // Marks the type data unread, since what was read for the old maker no longer applies.
        readBase->m_bIsRead = 0;
        dialog.Quietly([boxes] {
            boxes.group->clear();
            boxes.type->clear();
        });
        chain(0);
    });
    dialog.OnChosen(boxes.group, [&dialog, boxes, sel, readBase, chain](int index) {
        const int32_t id = ItemId(boxes.group, index);
        // A group choice counts only once a maker is chosen.
        if (sel->m_lManufactureID <= 0 || id <= 0 || id == sel->m_lGroupID)
            return;
        sel->m_lGroupID = id;
        sel->m_strGroupName = boxes.group->itemText(index).toStdString();
        readBase->m_bIsRead = 0;
        dialog.Quietly([boxes] { boxes.type->clear(); });
        chain(1);
    });
    dialog.OnChosen(boxes.type, [boxes, sel, readBase, chain](int index) {
        const int32_t id = ItemId(boxes.type, index);
        // Only 0 is refused here. The entry DoFillTypes adds for a missing stored type has no item
        // data and reads as 0, so choosing it does nothing.
        if (id == 0 || id == sel->m_lTypeID)
            return;
        sel->m_lTypeID = id;
        sel->m_strTypeName = boxes.type->itemText(index).toStdString();
        readBase->m_bIsRead = 0;
        chain(2);
    });
}

// Out-of-range indices, such as -1 for no selection, give 0. An entry without item data also gives
// 0, because an empty QVariant converts to 0.
int32_t ItemId(const QComboBox* box, int index) {
    if (index < 0 || index >= box->count())
        return 0;
    return static_cast<int32_t>(box->itemData(index).toLongLong());
}

// For type name "X10" the result is the loaded text followed by "[X10]".
std::string DetailCaption(const std::string& typeName) {
    return fw::LoadString(IDS_DETAIL) + "[" + typeName + "]";
}

} // namespace protectdlg
