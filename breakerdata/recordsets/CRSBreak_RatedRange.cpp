/*
 * Finds the smallest and largest positive rated value stored for one device kind flag. The query
 * joins each rated row through its operating kind and type to the group, and aggregates to a
 * single row of minimum and maximum columns. DoReadRange filters on the group's kind flag, opens
 * the query, reads that row and closes it. It then merges the two minimums, ignoring zeros, and
 * takes the larger of the two maximums.
 */
#include "breakerdata/recordsets/CRSBreak_RatedRange.h"

#include "breakerdata/recordsets/RecordsetFrame.h"

#include "framework/DbException.h"

#include <algorithm>

CRSBreak_RatedRange::CRSBreak_RatedRange(fw::CDatabase* database) : fw::CRecordset(database) {}

std::string CRSBreak_RatedRange::GetDefaultDBName() const {
    return dorventa::GetPathMDBDorventa();
}

std::string CRSBreak_RatedRange::GetDefaultSQL() const {
    return "[Break_Rated]"
           " JOIN [Break_OpeKind] ON [Break_OpeKind].[lOpeKindID] = [Break_Rated].[lOpeKindID]"
           " JOIN [Break_Type] ON [Break_Type].[lTypeID] = [Break_OpeKind].[lTypeID]"
           " JOIN [Break_Group] ON [Break_Group].[lGroupID] = [Break_Type].[lGroupID]";
}

void CRSBreak_RatedRange::DoFieldExchange(fw::CFieldExchange& fx) {
    // A value of 0 is no rating: it stands for "none" in these columns.
    fx.Double("MIN(NULLIF([Break_Rated].[dFixedValue], 0))", m_dFixedMin);
    fx.Double("MAX([Break_Rated].[dFixedValue])", m_dFixedMax);
    fx.Double("MIN(NULLIF([Break_Rated].[dContiMiniValue], 0))", m_dContiMin);
    fx.Double("MAX([Break_Rated].[dContiMaxValue])", m_dContiMax);
}

bool CRSBreak_RatedRange::DoReadRange(int32_t kindFlag, double* minimum, double* maximum) {
    // Cleared first, so a recordset used again for another kind keeps only this flag's condition.
    ClearFilter();
    AddFilterCondition("[Break_Group].[nKindFlag] = ?", {static_cast<int64_t>(kindFlag)});
    try {
        Open();
    } catch (const fw::CDbException&) {
        // A failing query reports no range instead of passing the exception on.
        return false;
    }
    const bool row = !IsEOF();
    Close();
    if (!row)
        return false;
    // Smallest positive of the two minimums: fixed 0 and continuous 0.5 give 0.5; fixed 10 and
    // continuous 0.5 also give 0.5.
    double low = 0.0;
    for (double v : {m_dFixedMin, m_dContiMin})
        if (v > 0.0 && (low == 0.0 || v < low))
            low = v;
    const double high = std::max(m_dFixedMax, m_dContiMax);
    // Fails when neither minimum is positive, or when the larger maximum lies below the minimum,
    // e.g. a minimum of 0.5 with both maximums 0.
    if (!(low > 0.0) || !(high >= low))
        return false;
    *minimum = low;
    *maximum = high;
    return true;
}
