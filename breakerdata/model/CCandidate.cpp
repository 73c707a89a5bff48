/*
 * Holds one breaker candidate: maker, group and type ids, an LVCB code and three currents in
 * amperes. It copies and archives these values, formats Ics and Icu as kiloampere text, and looks
 * up the group and type names through the breaker recordsets. CCandidateList owns its candidates,
 * finds one by type id and rebuilds itself from another list by assigning each candidate into a
 * new entry.
 */
#include "breakerdata/model/CCandidate.h"

#include "breakerdata/model/CInfoBase.h"
#include "breakerdata/recordsets/CRSBreak_Group.h"
#include "breakerdata/recordsets/CRSBreak_Type.h"

#include "tools/Filvaron.h"

#include "framework/StringTable.h"

namespace {

constexpr unsigned IDS_UNIT_KILOAMPERE = 26375;

// Divides by 1000, so 25000 A is formatted as 25. The unit is added only for unitFlag 1 and a
// positive current, so a current of 0 shows no unit.
std::string TextKiloAmperes(double amperes, int unitFlag) {
    std::string text = DLLGetTextByBeamsEx(amperes / 1000.0, 4, 1);
    if (unitFlag == 1 && amperes > 0.0)
        text += fw::LoadString(IDS_UNIT_KILOAMPERE);
    return text;
}

} // namespace

FW_IMPLEMENT_SERIAL(CCandidate, 0)

CCandidate& CCandidate::operator=(const CCandidate& other) {
    m_lManufactureID = other.m_lManufactureID;
    m_lGroupID = other.m_lGroupID;
    m_nLVCBCode = other.m_nLVCBCode;
    m_lTypeID = other.m_lTypeID;
    m_dIcs = other.m_dIcs;
    m_dIcu = other.m_dIcu;
    m_dIq = other.m_dIq;
    return *this;
}

void CCandidate::Serialize(fw::CArchive& ar) {
    if (ar.IsStoring()) {
        ar << m_lManufactureID << m_lGroupID << m_nLVCBCode << m_lTypeID << m_dIcs << m_dIcu
           << m_dIq;
    } else {
        ar >> m_lManufactureID >> m_lGroupID >> m_nLVCBCode >> m_lTypeID >>
            fw::Named(m_dIcs, "Ics of a candidate(A)") >>
            fw::Named(m_dIcu, "Icu of a candidate(A)") >> fw::Named(m_dIq, "Iq of a candidate(A)");
        // The archive carries no spares or JIS flag, so loading zeroes them. The read order must
        // match the storing branch field for field.
        for (double& spare : m_dSpare)
            spare = 0.0;
        m_bJIS = 0;
    }
}

std::string CCandidate::DoGetTextIcs(int unitFlag) const {
    return TextKiloAmperes(m_dIcs, unitFlag);
}

std::string CCandidate::DoGetTextIcu(int unitFlag) const {
    return TextKiloAmperes(m_dIcu, unitFlag);
}

// Without positive maker and group ids the database is not queried. The row is read into a scratch
// selection, and only its group name is taken; a failed read gives empty text.
std::string CCandidate::DoGetTextGroupName(fw::CDatabase* database) const {
    if (m_lManufactureID <= 0 || m_lGroupID <= 0)
        return {};
    CInfoBase scratch;
    CRSBreak_Group rs(database);
    if (rs.DoReadByManuGroupID(m_lManufactureID, m_lGroupID, &scratch) == 0)
        return {};
    return scratch.m_strGroupName;
}

std::string CCandidate::DoGetTextTypeName(fw::CDatabase* database) const {
    if (m_lTypeID <= 0)
        return {};
    CInfoBase scratch;
    CRSBreak_Type rs(database);
    if (rs.DoReadByTypeID(m_lTypeID, &scratch, nullptr, 1) == 0)
        return {};
    return scratch.m_strTypeName;
}

void CCandidateList::DoDeleteAllCandidate() {
    DeleteAll();
}

// A non-positive id gives null without searching. With duplicate type ids the first match wins.
// The pointer stays owned by the list.
CCandidate* CCandidateList::DoFindFromCandidate(int32_t typeID) const {
    if (typeID <= 0)
        return nullptr;
    for (const auto& candidate : *this)
        if (candidate->m_lTypeID == typeID)
            return candidate.get();
    return nullptr;
}

CCandidate* CCandidateList::DoAddNewCandidate() {
    return AddNew();
}

void CCandidateList::DoCopyAllCandidate(const CCandidateList* other) {
    // The self-check must come first, because deleting all entries would empty the source before
    // it is copied. A null source leaves the list empty.
    if (other == this)
        return;
    DoDeleteAllCandidate();
    if (!other)
        return;
    for (const auto& candidate : *other)
        *DoAddNewCandidate() = *candidate;
}
