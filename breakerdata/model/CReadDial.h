#pragma once

#include "breakerdata/model/CReadValue.h"
#include "framework/COwnedList.h"

#include <cstdint>
#include <string>

// One dial of a device (a setting) with its selectable values. The dial owns
// its values; copying a dial copies them.
class CReadDial {
public:
    // The value at a 0-based index in list order, or null.
    CReadValue* DoGetValueByIndex(int index) const;
    // The three lookups give -1 for an empty dial, the index of the first
    // matching value, and the index of the last value when none matches.
    int DoGetIndexByValue(double value) const;           // exact comparison
    int DoGetIndexByName(const std::string& name) const; // case-sensitive
    int DoGetIndexByDialID(int32_t id) const;
    // Whether a stored setting stands on the dial: a continuous or mixed dial
    // holds a finite value between the ends of the range it was read with
    // (both included); a fixed dial holds one of its values exactly. A dial
    // of another kind takes no setting and holds any.
    bool IsHeldByDial(double value) const;

    int32_t m_nKind = 0; // 2 fixed values, 3 continuous range, 4 mixed; 0 absent
    std::string m_strTitle;
    std::string m_strUnit;
    std::string m_strNotes;
    CReadValueList m_listValue;
    // The ends of the range a continuous or mixed dial was last read with
    // (of its last row, where several were read), as the database gives
    // them ([dContiMiniValue], [dContiMaxValue]).
    double m_dRangeMin = 0.0;
    double m_dRangeMax = 0.0;

private:
    template <class Match> int IndexOf(Match match) const;
};

class CReadDialList : public COwnedList<CReadDial> {
public:
    CReadDial* DoAddNewReadDial();
    void DoCopyAllReadDials(const CReadDialList& other);
    void DoDeleteAllReadDials();
};
