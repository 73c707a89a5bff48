/*
 * Trip-element settings: a dial-character id and name, current and time settings with their
 * multipliers, and spares. These are archived in one fixed field order, and CInfoPartList adds,
 * copies and clears owned settings.
 */
#include "breakerdata/model/CInfoPart.h"

FW_IMPLEMENT_SERIAL(CInfoPart, 0)

void CInfoPart::Serialize(fw::CArchive& ar) {
    if (ar.IsStoring()) {
        ar << m_lDialCharID << m_strCharacterName << m_dCurrent << m_dMagniCurrent << m_dTime
           << m_dMagniTime;
        for (int32_t v : m_nExtra)
            ar << v;
        ar << m_dExtra;
    } else {
        // The read order must match the storing branch field for field.
        ar >> m_lDialCharID >> m_strCharacterName >> fw::Named(m_dCurrent, "current setting") >>
            fw::Named(m_dMagniCurrent, "current multiplier") >>
            fw::Named(m_dTime, "time setting") >> fw::Named(m_dMagniTime, "time multiplier");
        for (int32_t& v : m_nExtra)
            ar >> v;
        ar >> fw::Named(m_dExtra, "spare value");
    }
}

CInfoPart* CInfoPartList::DoAddNewInfoPart() {
    return AddNew();
}

void CInfoPartList::DoCopyAllInfoParts(const CInfoPartList& other) {
    CopyFrom(other);
}

void CInfoPartList::DoDeleteAllInfoParts() {
    DeleteAll();
}
