/*
 * Writes and reads a version record as six strings in a fixed order and compares records. A
 * document's record is matched field by field against a list of accepted records. A database's
 * record is checked against an expected one by country, maker, product, and optionally language,
 * with the database version cut to four characters. The list operations pass straight to the
 * owned-list base, and the printable copy strips control characters before a record reaches a
 * message.
 */
#include "breakerdata/recordsets/CVersion.h"

FW_IMPLEMENT_SERIAL(CVersion, 0)

namespace {

// Database versions match on their first four characters ("1.00a" and
// "1.00b" are one version; "1.0" and "1.00" are not).
bool SameMdbVersion(const std::string& a, const std::string& b) {
    return a.substr(0, 4) == b.substr(0, 4);
}

} // namespace

void CVersion::Serialize(fw::CArchive& ar) {
    if (ar.IsStoring()) {
        ar << m_strCountry << m_strMaker << m_strProduct << m_strVersion << m_strLanguage
           << m_strMdbVersion;
    } else {
        // The load order must match the store order exactly, or every field after the first
        // mismatch is read into the wrong member.
        ar >> m_strCountry >> m_strMaker >> m_strProduct >> m_strVersion >> m_strLanguage >>
            m_strMdbVersion;
    }
}

bool CVersion::IsOkDocVersion(const CVersionList& list) const {
    for (const auto& v : list) {
        if (v->m_strCountry == m_strCountry && v->m_strMaker == m_strMaker &&
            v->m_strProduct == m_strProduct && v->m_strVersion == m_strVersion &&
            v->m_strLanguage == m_strLanguage)
            return true;
    }
    return false;
}

bool CVersion::IsOkDocVersion(const CVersionList* list) const {
    // A null list gives false without being dereferenced.
    return list && IsOkDocVersion(*list);
}

bool CVersion::IsOkDorventaVersions(const CVersion& expected) const {
    // The breaker check is the curve check plus an exact language match.
    return m_strLanguage == expected.m_strLanguage && IsOkOrbeluneVersions(expected);
}

bool CVersion::IsOkOrbeluneVersions(const CVersion& expected) const {
    return m_strCountry == expected.m_strCountry && m_strMaker == expected.m_strMaker &&
           m_strProduct == expected.m_strProduct &&
           SameMdbVersion(m_strMdbVersion, expected.m_strMdbVersion);
}

CVersion* CVersionList::DoAddNewVersion() {
    return AddNew();
}

void CVersionList::DoCopyAllVersions(const CVersionList& other) {
    CopyFrom(other);
}

void CVersionList::DoDeleteAllVersions() {
    DeleteAll();
}

CVersion CVersion::GetPrintable() const {
    CVersion v = *this;
    // The location is cleaned too, although Serialize never writes it.
    for (std::string* text : {&v.m_strCountry, &v.m_strMaker, &v.m_strProduct, &v.m_strVersion,
                              &v.m_strLanguage, &v.m_strMdbVersion, &v.m_strLocation})
        std::erase_if(*text, [](char c) {
            const auto u = static_cast<unsigned char>(c);
            // Bytes 0x00 to 0x1F and 0x7F are removed; bytes from 0x80 up are kept, so multibyte
            // characters survive.
            return u < 0x20 || u == 0x7F;
        });
    return v;
}
