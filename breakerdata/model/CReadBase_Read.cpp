// Rebuilding the type reference of a stored selection.

#include "breakerdata/model/CReadBase.h"

#include "breakerdata/model/CInfoBase.h"
#include "breakerdata/recordsets/CRSBreak_Group.h"
#include "breakerdata/recordsets/CRSBreak_Magni.h"
#include "breakerdata/recordsets/CRSBreak_OpeKind.h"
#include "breakerdata/recordsets/CRSBreak_Rated.h"
#include "breakerdata/recordsets/CRSBreak_Type.h"
#include "breakerdata/recordsets/CRSManufacture.h"

#include "tools/Filvaron.h"

namespace {
constexpr unsigned IDS_TABLE_MANUFACTURER = 4224;
constexpr unsigned IDS_TABLE_BREAK_GROUP = 4225;
constexpr unsigned IDS_TABLE_BREAK_TYPE = 4226;
constexpr unsigned IDS_TABLE_BREAK_OPEKIND = 4227;
constexpr unsigned IDS_TABLE_BREAK_RATED = 4228;
} // namespace

bool CReadBase::HoldsNamedType(fw::CDatabase* database, const CInfoBase& selection) {
    CInfoBase work = selection;
    CReadBase scratch;
    CRSBreak_Type type(database);
    return (selection.m_lTypeID > 0 &&
            type.DoReadByTypeID(selection.m_lTypeID, &work, &scratch, 1) != 0) ||
           (!selection.m_strTypeName.empty() &&
            type.DoReadByTypeName(selection.m_strTypeName, &work, &scratch, 1) > 0);
}

int32_t CReadBase::DoReadReadBase(fw::CDatabase* database, CInfoBase* selection) {
    if (!selection)
        return 0;
    if (m_bIsRead == 1)
        return selection->m_lBreakRatedID;

    // The type: by its id; else by its name (a database that numbered its
    // types anew still holds the type the project names, and its group's
    // default may not even hold the rating); else the default type of the
    // stored maker and group (a type withdrawn from the database gives way
    // to its group's default).
    {
        CInfoBase work = *selection;
        CRSBreak_Type type(database);
        // An id of 0 filters nothing, and would read every type: it names
        // none.
        if ((selection->m_lTypeID < 1 ||
             type.DoReadByTypeID(selection->m_lTypeID, &work, this, 1) == 0) &&
            (selection->m_strTypeName.empty() ||
             type.DoReadByTypeName(selection->m_strTypeName, &work, this, 1) <= 0) &&
            type.DoReadSetDefaultET(nullptr, selection->m_lManufactureID, selection->m_lGroupID,
                                    &work, this, 1) == 0) {
            selection->m_lTypeID = 0;
            DLLDispDatabaseWarning(IDS_TABLE_BREAK_TYPE, selection->m_strTypeName);
            return 0;
        }
        *selection = work;
    }

    // Maker and group are read on a copy, so that a row the database no
    // longer has does not wipe what the document stored.
    {
        CInfoBase work = *selection;
        if (CRSManufacture(database).DoReadByManufactureID(selection->m_lManufactureID, &work) ==
            0) {
            DLLDispDatabaseWarning(IDS_TABLE_MANUFACTURER, selection->m_strManufactureName);
            return 0;
        }
        if (CRSBreak_Group(database).DoReadByManuGroupID(selection->m_lManufactureID,
                                                         selection->m_lGroupID, &work) == 0) {
            DLLDispDatabaseWarning(IDS_TABLE_BREAK_GROUP, selection->m_strGroupName);
            return 0;
        }
        *selection = work;
    }

    if (selection->m_nKindFlag == 4)
        return 0;

    // The operating kind: by its name for the type, else by its stored id.
    // Whether it exists is judged by the row read, not by the id handed back
    // (which is the id asked for even when no row has it), so that a kind
    // withdrawn from the database is reported rather than passed over.
    {
        CInfoBase stored = *selection;
        CRSBreak_OpeKind opeKind(database);
        const int32_t previousID = selection->m_lOpeKindID;
        selection->m_lOpeKindID =
            opeKind.DoReadByOpeKindName(selection->m_lTypeID, selection->m_strOpeKindName, this);
        if (selection->m_lOpeKindID < 1) {
            opeKind.DoReadByOpeKindID(previousID, selection, this);
            if (selection->m_lOpeKindID < 1) {
                selection->m_lOpeKindID = stored.m_lOpeKindID;
                selection->m_strOpeKindName = stored.m_strOpeKindName;
                DLLDispDatabaseWarning(IDS_TABLE_BREAK_OPEKIND, stored.m_strOpeKindName);
                return 0;
            }
        }
    }

    CRSBreak_Rated rated(database);
    // A continuous or mixed rating is read by its row, as the type is: by
    // its id among the operating kind's rows; else, as a database that
    // numbered its rows anew still holds the row, by its name or the value
    // the project holds; else the operating kind's default row. Only an
    // operating kind without rows leaves the rating as the project holds it.
    int32_t rangeRow = 0;
    if (m_dialRated.m_nKind == 3 || m_dialRated.m_nKind == 4)
        rangeRow =
            rated.DoFindRangeRowOfOpeKind(selection->m_lOpeKindID, selection->m_lBreakRatedID,
                                          selection->m_strRatedName, selection->m_dRatedValue);
    int32_t ratedRow = 0;
    switch (m_dialRated.m_nKind) {
    case 2:
        ratedRow = rated.DoReadRangeFixedByID(selection->m_lOpeKindID, selection->m_dRatedValue,
                                              this, &m_dialRated);
        // A fixed rating the dial does not hold gives way to the dial's
        // default, as a range's does below; only a dial without values
        // leaves it as the project holds it.
        if (ratedRow == 0 && !m_dialRated.m_listValue.IsEmpty()) {
            CInfoBase work = *selection;
            ratedRow = rated.DoReadSetDefaultFixed(nullptr, selection->m_lOpeKindID, &work, this,
                                                   &m_dialRated, 1);
            if (ratedRow > 0)
                *selection = work;
        }
        break;
    case 3:
        if (rangeRow > 0)
            ratedRow = rated.DoReadRangeContinueByID(rangeRow, this, &m_dialRated);
        break;
    case 4:
        if (rangeRow > 0)
            ratedRow = rated.DoReadRangeMixByID(rangeRow, this, &m_dialRated);
        break;
    default:
        return 0;
    }
    if (ratedRow != 0 && rangeRow > 0)
        selection->m_lBreakRatedID = rangeRow;
    // A continuous or mixed rating is found by its row, whatever value the
    // project holds on it: a value outside the row's range gives way to the
    // row's default, as a dial setting does (a fixed rating is found by its
    // value, so that it is held already).
    if (ratedRow != 0 && (m_dialRated.m_nKind == 3 || m_dialRated.m_nKind == 4) &&
        !m_dialRated.IsHeldByDial(selection->m_dRatedValue)) {
        CInfoBase work = *selection;
        const int32_t row = m_dialRated.m_nKind == 3
                                ? rated.DoReadSetDefaultContinue(nullptr, selection->m_lOpeKindID,
                                                                 &work, this, &m_dialRated, 1)
                                : rated.DoReadSetDefaultMix(nullptr, selection->m_lBreakRatedID,
                                                            &work, this, &m_dialRated, 1);
        if (row > 0)
            *selection = work;
        ratedRow = row;
    }
    if (ratedRow == 0) {
        DLLDispDatabaseWarning(IDS_TABLE_BREAK_RATED, selection->m_dRatedValue);
        return 0;
    }

    // The multiplier is held to its dial as the rating is: a value the dial
    // does not hold is replaced by the dial's default. A dial the database
    // gives no values for leaves it as the project holds it.
    CRSBreak_Magni magni(database);
    if (m_dialMagni.m_nKind == 2) {
        if (magni.DoReadRangeFixedByID(selection->m_lOpeKindID, selection->m_dMagniValue,
                                       &m_dialMagni) == 0 &&
            !m_dialMagni.m_listValue.IsEmpty())
            magni.DoReadSetDefaultFixed(nullptr, selection->m_lOpeKindID, &m_dialMagni, selection,
                                        1);
    } else if (m_dialMagni.m_nKind == 3) {
        if (magni.DoReadRangeContinueByID(selection->m_lOpeKindID, &m_dialMagni) != 0 &&
            !m_dialMagni.IsHeldByDial(selection->m_dMagniValue))
            magni.DoReadSetDefaultContinue(nullptr, selection->m_lOpeKindID, &m_dialMagni,
                                           selection, 1);
    }
    m_bIsRead = 1;
    return ratedRow;
}
