// Reading the rated values of an operating kind: fixed values, one
// continuous range, or the mixed rating of several rated rows; and the text
// that lists them all.

#include "breakerdata/recordsets/CRSBreak_Rated.h"

#include "breakerdata/model/CInfoBase.h"
#include "breakerdata/model/CReadBase.h"
#include "breakerdata/recordsets/RecordsetFrame.h"
#include "breakerdata/recordsets/RowReading.h"

#include "tools/Filvaron.h"

#include <cmath>

namespace {
// Value order used by the reading operations: the rows of an operating kind come back with the
// smallest fixed value first.
constexpr const char* kOrderByValue = "[dFixedValue]";
// Order of the listing text: rows by their lower end, ties by row id, so fixed values (equal ends)
// and ranges come out ascending together.
constexpr const char* kOrderForText = "[dContiMiniValue], [lBreakRatedID]";
} // namespace

void CRSBreak_Rated::DoInitToInfoBase(CInfoBase* selection) {
    // A null selection is skipped, so callers may pass none.
    if (!selection)
        return;
    selection->m_lBreakRatedID = 0;
    selection->m_strRatedName.clear();
    selection->m_dRatedValue = 0.0;
}

void CRSBreak_Rated::DoCopyToInfoBase(CInfoBase* selection, int kind) const {
    // Kind 2 (fixed) copies the fixed value; kinds 3 and 4 copy the continuous default; any other
    // kind leaves the selection unchanged.
    if (!selection || kind < 2 || kind > 4)
        return;
    selection->m_lBreakRatedID = m_lBreakRatedID;
    selection->m_strRatedName = m_sFixedName;
    selection->m_dRatedValue = kind == 2 ? m_dFixedValue : m_dContiDefValue;
}

void CRSBreak_Rated::DoInitToReadBase(CReadBase* reference) {
    if (!reference)
        return;
    reference->m_dRatedValue = 0.0;
    reference->m_dMaxRatedValue = 0.0;
}

void CRSBreak_Rated::DoCopyToReadBase(CReadBase* reference, int kind) const {
    // For kinds 2 to 4 the reference takes the fixed value; for any other kind nothing changes.
    if (!reference || kind < 2 || kind > 4)
        return;
    reference->m_dRatedValue = m_dFixedValue;
}

void CRSBreak_Rated::DoKeepMaxFixedValue(CReadBase* reference) const {
    // Keeps a running maximum over the fixed rows read: after a reset to 0, rows 10, 16 and 20
    // leave 20.
    if (reference && m_dFixedValue > reference->m_dMaxRatedValue)
        reference->m_dMaxRatedValue = m_dFixedValue;
}

void CRSBreak_Rated::DoSetMaxContiValue(CReadBase* reference) const {
    // Overwrites rather than keeps the larger, so the last range expanded sets the maximum.
    if (reference)
        reference->m_dMaxRatedValue = m_dContiMaxValue;
}

int32_t CRSBreak_Rated::DoReadSetDefaultFixed(fw::IComboBox* box, int32_t opeKindID,
                                              CInfoBase* selection, CReadBase* reference,
                                              CReadDial* dial, int init) {
    // Filters on the operating kind only; a rated row id of 0 adds no condition.
    DoSetFilterRated(opeKindID, 0);
    m_strSort = kOrderByValue;
    dorventa::CValueDest dest;
    // These callbacks tie the shared reading helper to this recordset's fields: reset clears both
    // destinations, copy fills them from the current row, and afterFixedRow updates the running
    // maximum.
    dest.reset = [&] {
        DoInitToInfoBase(selection);
        DoInitToReadBase(reference);
    };
    dest.copy = [&](int kind) {
        DoCopyToInfoBase(selection, kind);
        DoCopyToReadBase(reference, kind);
    };
    dest.afterFixedRow = [&] { DoKeepMaxFixedValue(reference); };
    return dorventa::DoReadValuesSetDefaultFixed(*this, m_lBreakRatedID, box, dial, init, false,
                                                 dest);
}

int32_t CRSBreak_Rated::DoReadRangeFixedByID(int32_t opeKindID, double value, CReadBase* reference,
                                             CReadDial* dial) {
    // Same filter and order as DoReadSetDefaultFixed, but only the reference is filled; the
    // selection is left untouched.
    DoSetFilterRated(opeKindID, 0);
    m_strSort = kOrderByValue;
    dorventa::CValueDest dest;
    dest.reset = [&] { DoInitToReadBase(reference); };
    dest.copy = [&](int kind) { DoCopyToReadBase(reference, kind); };
    dest.afterFixedRow = [&] { DoKeepMaxFixedValue(reference); };
    return dorventa::DoReadValuesRangeFixed(*this, m_lBreakRatedID, value, dial, dest);
}

int32_t CRSBreak_Rated::DoReadFixedByMaxValue(double value, CInfoBase* selection,
                                              CReadBase* reference, CReadDial* dial) {
    // Filters on the selection's operating kind (0, so no condition, without a selection) and on
    // the fixed value; every matching row goes into the dial.
    DoSetFilterRatedValue(selection ? selection->m_lOpeKindID : 0, value);
    m_strSort = kOrderByValue;
    return dorventa::DoGuardedRead<int32_t>(*this, [&]() -> int32_t {
        Open();
        // Dial and destinations are emptied only after Open has returned, so an Open that throws
        // leaves them as they were.
        dorventa::DoEmptyDial(dial);
        DoInitToInfoBase(selection);
        DoInitToReadBase(reference);
        int32_t result = 0;
        while (!IsEOF()) {
            dorventa::DoAppendDialValue(dial, m_lBreakRatedID, m_sFixedName, m_dFixedValue);
            // Each row overwrites the result, so with rows in value order the id of the last
            // matching row is returned.
            result = m_lBreakRatedID;
            if (dial) {
                DoCopyToInfoBase(selection, 2);
                DoCopyToReadBase(reference, 2);
            }
            MoveNext();
        }
        Close();
        return result;
    });
}

int32_t CRSBreak_Rated::DoReadSetDefaultContinue(fw::IComboBox* box, int32_t opeKindID,
                                                 CInfoBase* selection, CReadBase* reference,
                                                 CReadDial* dial, int init) {
    // Continuous rating: filters on the operating kind and reads its rows as kind 3.
    DoSetFilterRated(opeKindID, 0);
    return DoReadSetDefaultRangeRows(box, selection, reference, dial, init, 3);
}

int32_t CRSBreak_Rated::DoReadSetDefaultMix(fw::IComboBox* box, int32_t breakRatedID,
                                            CInfoBase* selection, CReadBase* reference,
                                            CReadDial* dial, int init) {
    // Mixed rating: filters on one rated row and reads it as kind 4.
    DoSetFilterRated(0, breakRatedID);
    return DoReadSetDefaultRangeRows(box, selection, reference, dial, init, 4);
}

// Shared body of the continuous and mixed readings. The caller has already set the filter; kind (3
// or 4) is passed to the copy step and to the helper.
int32_t CRSBreak_Rated::DoReadSetDefaultRangeRows(fw::IComboBox* box, CInfoBase* selection,
                                                  CReadBase* reference, CReadDial* dial, int init,
                                                  int kind) {
    m_strSort = kOrderByValue;
    dorventa::CValueDest dest;
    dest.reset = [&] {
        DoInitToInfoBase(selection);
        DoInitToReadBase(reference);
    };
    dest.copy = [&](int k) {
        DoCopyToInfoBase(selection, k);
        DoCopyToReadBase(reference, k);
    };
    // Before a range is expanded, the reference's maximum is set to the row's continuous upper
    // end.
    dest.beforeExpand = [&] { DoSetMaxContiValue(reference); };
    return dorventa::DoReadValuesSetDefaultContinue(*this, m_lBreakRatedID, box, dial, init, false,
                                                    false, kind, dest);
}

int32_t CRSBreak_Rated::DoReadRangeContinueByID(int32_t breakRatedID, CReadBase* reference,
                                                CReadDial* dial) {
    return DoReadRangeRowByID(breakRatedID, reference, dial, 3);
}

int32_t CRSBreak_Rated::DoReadRangeMixByID(int32_t breakRatedID, CReadBase* reference,
                                           CReadDial* dial) {
    return DoReadRangeRowByID(breakRatedID, reference, dial, 4);
}

// Reads one rated row by id into the dial, filling only the reference.
int32_t CRSBreak_Rated::DoReadRangeRowByID(int32_t breakRatedID, CReadBase* reference,
                                           CReadDial* dial, int kind) {
    DoSetFilterRated(0, breakRatedID);
    m_strSort = kOrderByValue;
    dorventa::CValueDest dest;
    dest.reset = [&] { DoInitToReadBase(reference); };
    dest.beforeExpand = [&] { DoSetMaxContiValue(reference); };
    dest.copy = [&](int k) { DoCopyToReadBase(reference, k); };
    return dorventa::DoReadValuesRangeContinue(*this, m_lBreakRatedID, dial, kind, dest);
}

int32_t CRSBreak_Rated::DoFindRangeRowOfOpeKind(int32_t opeKindID, int32_t breakRatedID,
                                                const std::string& name, double value) {
    // An operating kind of 0 or below gives 0 without a query.
    if (opeKindID < 1)
        return 0;
    DoSetFilterRated(opeKindID, 0);
    m_strSort = kOrderByValue;
    return dorventa::DoGuardedRead<int32_t>(*this, [&]() -> int32_t {
        Open();
        // Each way of finding the row, best first.
        int32_t byID = 0, byName = 0, byValue = 0, byDefault = 0, first = 0;
        // One pass over every row in value order. byID has no first-hit guard; the other
        // candidates each keep the first row that matches.
        for (; !IsEOF(); MoveNext()) {
            const int32_t row = m_lBreakRatedID;
            if (first == 0)
                first = row;
            if (breakRatedID > 0 && row == breakRatedID)
                byID = row;
            if (byName == 0 && !name.empty() && m_sFixedName == name)
                byName = row;
            // A NaN or infinite value never matches. The range holds both of its ends, so 40
            // matches a row running from 25 to 40.
            if (byValue == 0 && std::isfinite(value) && value >= m_dContiMiniValue &&
                value <= m_dContiMaxValue)
                byValue = row;
            if (byDefault == 0 && m_bIsDefault == 1)
                byDefault = row;
        }
        Close();
        // Takes the first non-zero candidate by priority: id, name, value, default, then the first
        // row. With no id or name match and 40 inside some row's range, that row wins even when
        // another row is the default.
        for (int32_t row : {byID, byName, byValue, byDefault, first})
            if (row > 0)
                return row;
        return 0;
    });
}

int32_t CRSBreak_Rated::DoReadSetDefaultRange(fw::IComboBox* box, int32_t opeKindID,
                                              CInfoBase* selection, CReadBase* reference,
                                              int init) {
    DoSetFilterRated(opeKindID, 0);
    m_strSort = kOrderByValue;
    // Fills the box from the operating kind's rows using the name, id and default-flag fields. The
    // copy writes kind 4, so the selection takes the continuous default value.
    return dorventa::DoFillDefaultRows(
        *this, box, init, false,
        [&] {
            DoInitToInfoBase(selection);
            DoInitToReadBase(reference);
        },
        m_sFixedName, m_lBreakRatedID, m_bIsDefault,
        [&] {
            DoCopyToInfoBase(selection, 4);
            DoCopyToReadBase(reference, 4);
        });
}

int32_t CRSBreak_Rated::DoReadMixByMaxValue(double value, CInfoBase* selection,
                                            CReadBase* reference, CReadDial* dial) {
    // Same filter as DoReadFixedByMaxValue, but each matching row is read as a range rather than
    // as one fixed value.
    DoSetFilterRatedValue(selection ? selection->m_lOpeKindID : 0, value);
    m_strSort = kOrderByValue;
    return dorventa::DoGuardedRead<int32_t>(*this, [&]() -> int32_t {
        Open();
        dorventa::DoEmptyDial(dial);
        DoInitToInfoBase(selection);
        DoInitToReadBase(reference);
        int32_t result = 0;
        while (!IsEOF()) {
            dorventa::CRangeGrid grid;
            // A row whose range cannot form a grid ends the whole read: the recordset is closed
            // and 0 is returned.
            if (!dorventa::DoMakeRangeGrid(m_dContiMiniValue, m_dContiWidthValue, m_dContiMaxValue,
                                           grid)) {
                Close();
                return 0;
            }
            // Each row's range is expanded into the dial under that row's id.
            dorventa::DoExpandRange(grid, m_lBreakRatedID, dial, nullptr, false);
            if (dial) {
                DoCopyToInfoBase(selection, 4);
                DoCopyToReadBase(reference, 4);
                result = m_lBreakRatedID;
            }
            MoveNext();
        }
        Close();
        return result;
    });
}

std::string CRSBreak_Rated::DoReadGetTextRange(int32_t opeKindID, const std::string& separator,
                                               const std::string& rangeWord) {
    DoSetFilterRated(opeKindID, 0);
    // Sorted by lower end, so fixed values and ranges are listed in ascending order.
    m_strSort = kOrderForText;
    std::string text;
    try {
        Open();
        bool anyFixed = false;
        // The first pass only picks the layout: one row with equal ends (a fixed value) switches
        // to four per line.
        for (; !IsEOF(); MoveNext()) {
            if (m_dContiMiniValue == m_dContiMaxValue) {
                anyFixed = true;
                break;
            }
        }
        // Rewinds for the writing pass.
        MoveFirst();
        if (anyFixed) {
            // Four fixed values to a line; a range row is named by the range
            // word on a line of its own.
            int onLine = 0;
            for (; !IsEOF(); MoveNext()) {
                if (m_dContiMiniValue == m_dContiMaxValue) {
                    text += DLLGetTextByBeams(m_dContiMiniValue, 0);
                    ++onLine;
                    // With separator ", " the values 1 to 5 give "1, 2, 3, 4" then a line break
                    // then "5, ", so the separator follows every value that does not end a line.
                    text += onLine % 4 == 0 ? std::string("\r\n") : separator;
                } else {
                    text += rangeWord + "\r\n";
                    // A range row restarts the count, so the next four fixed values share a line.
                    onLine = 0;
                }
            }
        } else {
            // Two ranges to a line, nothing after the last.
            int written = 0;
            for (; !IsEOF(); MoveNext()) {
                // Odd counts take the separator and even counts a line break: ranges a, b and c
                // give "a", separator, "b", line break, "c".
                if (written > 0)
                    text += written % 2 == 1 ? separator : std::string("\r\n");
                text += DLLGetTextByBeams(m_dContiMiniValue, 0) + "-" +
                        DLLGetTextByBeams(m_dContiMaxValue, 0);
                ++written;
            }
        }
        Close();
    } catch (const fw::CDbException& e) {
        // On a database error the recordset is closed, the error is shown, and the text built so
        // far is returned.
        Close();
        dorventa::DoDispRecordsetError(*this, e);
    }
    return text;
}
