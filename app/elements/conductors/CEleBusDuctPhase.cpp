/*
 * Holds one conductor group of a bus-duct, whose size, resistance and reactance all come from the
 * equipment table by rated current and material. Table R and X are kept apart from the in-use
 * ones, so a typed value can be told from the table's. DoSetDefault fills a new group once,
 * DoReadByRatedCurrent refills it after the rating changes, and DoReadXForFrequency updates only
 * an untyped reactance.
 */
#include "CEleBusDuctPhase.h"

#include "app/elements/conductors/CEleBusDuctBasic.h"
#include "app/records/FileVersion.h"
#include "app/records/ModelDatabases.h"
#include "equipdata/CRSEquip_BusDuct.h"

FW_IMPLEMENT_SERIAL(CEleBusDuctPhase, 0)

void CEleBusDuctPhase::DoSetDefault(double frequency, const CEleBusDuctBasic& basic) {
    // A group already looked up, including one loaded from a file, keeps its values.
    if (m_nLookedUp == 1)
        return;
    m_nLookedUp = 1;
    int number = static_cast<int>(m_nNumber);
    if (fw::CDatabase* db = GetModelDatabases().pEquip) {
        CRSEquip_BusDuct rs(db);
        rs.DoReadSetDefaultBD(nullptr, frequency, basic.m_nMaterial, 0.0, &m_dRatedCurrent,
                              &m_dWidth, &m_dThickness, &number, &m_dRPerMetreTable,
                              &m_dXPerMetreTable);
    }
    m_nNumber = static_cast<uint32_t>(number);
    // A new default drops any typed R or X in favour of the table's.
    m_dRPerMetre = m_dRPerMetreTable;
    m_dXPerMetre = m_dXPerMetreTable;
}

void CEleBusDuctPhase::DoReadByRatedCurrent(double frequency, const CEleBusDuctBasic& basic) {
    int number = static_cast<int>(m_nNumber);
    fw::CDatabase* db = GetModelDatabases().pEquip;
    CRSEquip_BusDuct rs(db);
    // Without a database, or on a result of 0 or less, the core number and the in-use R and X stay
    // as they were.
    if (!db ||
        rs.DoReadByValuesBD(frequency, basic.m_nMaterial, m_dRatedCurrent, &m_dWidth, &m_dThickness,
                            &number, &m_dRPerMetreTable, &m_dXPerMetreTable) <= 0)
        return;
    m_nNumber = static_cast<uint32_t>(number);
    m_dRPerMetre = m_dRPerMetreTable;
    m_dXPerMetre = m_dXPerMetreTable;
}

void CEleBusDuctPhase::DoReadXForFrequency(double frequency, const CEleBusDuctBasic& basic) {
    // A reactance that differs from the table's was typed and is kept.
    if (m_dXPerMetre != m_dXPerMetreTable)
        return;
    double width = 0.0;
    double thickness = 0.0;
    int number = 0;
    double r = 0.0;
    // x starts as the present table value, so without a database the reactance is unchanged; the
    // size and resistance read beside it are discarded.
    double x = m_dXPerMetreTable;
    if (fw::CDatabase* db = GetModelDatabases().pEquip) {
        CRSEquip_BusDuct rs(db);
        rs.DoReadByValuesBD(frequency, basic.m_nMaterial, m_dRatedCurrent, &width, &thickness,
                            &number, &r, &x);
    }
    m_dXPerMetreTable = x;
    m_dXPerMetre = m_dXPerMetreTable;
}

void CEleBusDuctPhase::Serialize(fw::CArchive& ar) {
    if (ar.IsStoring()) {
        ar << m_nLookedUp << m_dRatedCurrent << m_nNumber << m_dRPerMetreTable << m_dRPerMetre
           << m_dXPerMetreTable << m_dXPerMetre << m_dWidth << m_dThickness;
        return;
    }
    ar >> m_nLookedUp >> fw::Named(m_dRatedCurrent, "Rated current(A)");
    // Files before 1.2 held width and thickness as integers ahead of the number; later files put
    // the number first and the sizes last as doubles. Storing always writes the later layout.
    if (GetFileVersionNumber(ar) < 1.2) {
        int32_t width = 0;
        int32_t thickness = 0;
        ar >> width >> thickness >> m_nNumber;
        m_dWidth = width;
        m_dThickness = thickness;
        ar >> fw::Named(m_dRPerMetreTable, "Resistance/m of the table(mohms/m)") >>
            fw::Named(m_dRPerMetre, "Resistance/m(mohms/m)") >>
            fw::Named(m_dXPerMetreTable, "Reactance/m of the table(mohms/m)") >>
            fw::Named(m_dXPerMetre, "Reactance/m(mohms/m)");
        return;
    }
    ar >> m_nNumber >> fw::Named(m_dRPerMetreTable, "Resistance/m of the table(mohms/m)") >>
        fw::Named(m_dRPerMetre, "Resistance/m(mohms/m)") >>
        fw::Named(m_dXPerMetreTable, "Reactance/m of the table(mohms/m)") >>
        fw::Named(m_dXPerMetre, "Reactance/m(mohms/m)") >> fw::Named(m_dWidth, "Width(mm)") >>
        fw::Named(m_dThickness, "Thickness(mm)");
}
