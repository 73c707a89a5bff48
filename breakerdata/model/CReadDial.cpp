/*
 * Dial lookups by index, value, name or id share one linear search. IsHeldByDial checks whether a
 * stored setting lies on the dial. CReadDialList adds, copies and clears owned dials.
 */
#include "breakerdata/model/CReadDial.h"

#include <cmath>

CReadValue* CReadDial::DoGetValueByIndex(int index) const {
    return m_listValue.GetAt(index);
}

// Only an empty dial gives -1. With three values and no match, the loop ends with index 3 and
// returns 2, the last value.
template <class Match> int CReadDial::IndexOf(Match match) const {
    if (m_listValue.IsEmpty())
        return -1;
    int index = 0;
    for (const auto& value : m_listValue) {
        if (match(*value))
            return index;
        ++index;
    }
    // No match: the last value stands in for it.
    return index - 1;
}

int CReadDial::DoGetIndexByValue(double value) const {
    return IndexOf([value](const CReadValue& v) { return v.m_dValue == value; });
}

int CReadDial::DoGetIndexByName(const std::string& name) const {
    return IndexOf([&name](const CReadValue& v) { return v.m_strName == name; });
}

int CReadDial::DoGetIndexByDialID(int32_t id) const {
    return IndexOf([id](const CReadValue& v) { return v.m_lID == id; });
}

// Example: with range 100 to 400, a value of 400 is held and 401 is not. NaN fails isfinite, so it
// is never held by a range.
bool CReadDial::IsHeldByDial(double value) const {
    if (m_nKind == 3 || m_nKind == 4)
        return std::isfinite(value) && value >= m_dRangeMin && value <= m_dRangeMax;
    if (m_nKind == 2) {
        for (const auto& v : m_listValue)
            if (v->m_dValue == value)
                return true;
        return false;
    }
    return true;
}

CReadDial* CReadDialList::DoAddNewReadDial() {
    return AddNew();
}

void CReadDialList::DoCopyAllReadDials(const CReadDialList& other) {
    CopyFrom(other);
}

void CReadDialList::DoDeleteAllReadDials() {
    DeleteAll();
}
