// The characteristics read from the breaker database when a project is
// loaded, and what the database made of selections it does not hold.

#include "CTovarineDocData.h"

#include "CObjElement.h"
#include "CObjElementList.h"
#include "ElementKindTable.h"

#include "app/protection/CObjAdjust.h"
#include "tools/Filvaron.h"
#include "tools/FixedText.h"

#include <string>
#include <vector>

namespace {

// The selections of an element's characteristics, or of the contactor's
// device type (none for an element without either), copied.
struct Selection {
    CInfoBase base;
    std::vector<CInfoPart> parts;
};

std::vector<Selection> SelectionsOf(CObjElement* e) {
    std::vector<Selection> out;
    ElementKindTable::VisitVoid(e->GetKind(), e->GetElement(), KindSet::Range(1, 16),
                                [&out](auto& model) {
                                    if constexpr (requires { model.m_listAdjust; }) {
                                        for (const auto& adjust : model.m_listAdjust) {
                                            Selection s{adjust->m_infoBase, {}};
                                            for (const auto& part : adjust->m_listInfoPart)
                                                s.parts.push_back(*part);
                                            out.push_back(std::move(s));
                                        }
                                    } else if constexpr (requires { model.m_infoBase; }) {
                                        out.push_back(Selection{model.m_infoBase, {}});
                                    }
                                });
    return out;
}

// The database's reading of the selections their curves do not read: a
// characteristic that names its type but is incomplete (an id or the
// rating missing), which draws no curve as it stands, and the contactor's
// device type, which draws none at all; so that the dialog meets what the
// database holds.
void ReadSelectionsWithoutCurve(CObjElement* e) {
    ElementKindTable::VisitVoid(
        e->GetKind(), e->GetElement(), KindSet::Range(1, 16), [](auto& model) {
            if constexpr (requires { model.m_listAdjust; }) {
                for (auto& adjust : model.m_listAdjust)
                    adjust->DoReadIncompleteSelection();
            } else if constexpr (requires { model.DoReadSelectionFromDatabase(); }) {
                model.DoReadSelectionFromDatabase();
            }
        });
}

std::string Number(double value) {
    return FormatGeneralDigits(value, 6);
}

std::string Quoted(const std::string& text) {
    return "\"" + text + "\"";
}

// What changed between two reads of one selection, as clauses.
void Compare(const Selection& before, const Selection& after, std::vector<std::string>& out) {
    const CInfoBase& b = before.base;
    const CInfoBase& a = after.base;
    // By name: the ids are the database's own numbering, which the engineer
    // never sees (a type found again by its name under a new id is the same
    // type).
    if (b.m_strManufactureName != a.m_strManufactureName)
        out.push_back("maker " + Quoted(b.m_strManufactureName) + " replaced by " +
                      Quoted(a.m_strManufactureName));
    if (b.m_strGroupName != a.m_strGroupName)
        out.push_back("series " + Quoted(b.m_strGroupName) + " replaced by " +
                      Quoted(a.m_strGroupName));
    if (b.m_strTypeName != a.m_strTypeName)
        out.push_back("type " + Quoted(b.m_strTypeName) + " replaced by " +
                      Quoted(a.m_strTypeName));
    if (b.m_strOpeKindName != a.m_strOpeKindName)
        out.push_back("operating kind " + Quoted(b.m_strOpeKindName) + " replaced by " +
                      Quoted(a.m_strOpeKindName));
    if (b.m_dRatedValue != a.m_dRatedValue)
        out.push_back("rating " + Number(b.m_dRatedValue) + " replaced by " +
                      Number(a.m_dRatedValue));
    if (b.m_dMagniValue != a.m_dMagniValue)
        out.push_back("multiplier " + Number(b.m_dMagniValue) + " replaced by " +
                      Number(a.m_dMagniValue));
    for (size_t i = 0; i < before.parts.size() && i < after.parts.size(); ++i) {
        const CInfoPart& p = before.parts[i];
        const CInfoPart& q = after.parts[i];
        const std::string of = " of " + Quoted(p.m_strCharacterName);
        struct Dial {
            const char* name;
            double was, now;
        };
        const Dial dials[] = {{"current setting", p.m_dCurrent, q.m_dCurrent},
                              {"time setting", p.m_dTime, q.m_dTime},
                              {"current multiplier", p.m_dMagniCurrent, q.m_dMagniCurrent},
                              {"time multiplier", p.m_dMagniTime, q.m_dMagniTime}};
        for (const Dial& d : dials)
            if (d.was != d.now)
                out.push_back(std::string(d.name) + of + " " + Number(d.was) + " replaced by " +
                              Number(d.now));
    }
    if (after.parts.size() > before.parts.size())
        out.push_back("settings the project did not hold given the database's defaults");
}

} // namespace

void CTovarineDocData::DoCalcAllCurves() {
    m_listReplacedOnLoad.clear();
    CObjElementList all;
    CollectElements(all);
    for (CObjElement* e : all) {
        const std::vector<Selection> before = SelectionsOf(e);
        // The database's not-found messages are told once for the project,
        // with the element they concern, not a box for each device while
        // the project is still being read.
        CDatabaseWarningCollector warnings;
        ReadSelectionsWithoutCurve(e);
        e->DoCalcCurve(m_infoSkeleton.m_nFrequency);
        const std::vector<Selection> after = SelectionsOf(e);
        std::vector<std::string> clauses;
        for (size_t i = 0; i < before.size() && i < after.size(); ++i)
            Compare(before[i], after[i], clauses);
        // A value the database lacks is left as the project holds it (the
        // readers replace nothing they do not find); a contactor has no
        // curve to leave undrawn.
        const bool drawsCurve = e->GetKind() != kKindContactor;
        for (std::string w : warnings.Warnings()) {
            if (!w.empty() && w.back() == '.')
                w.pop_back();
            clauses.push_back(
                w + (drawsCurve ? ": kept as the project holds it, and its curve is not drawn"
                                : ": kept as the project holds it"));
        }
        if (clauses.empty())
            continue;
        std::string line = e->GetName() + ": ";
        for (size_t i = 0; i < clauses.size(); ++i)
            line += (i > 0 ? "; " : "") + clauses[i];
        m_listReplacedOnLoad.push_back(std::move(line));
    }
}

std::string CTovarineDocData::GetReplacedOnLoadMessage() const {
    if (m_listReplacedOnLoad.empty())
        return std::string();
    std::string text = "The breaker database does not hold everything this project names for its "
                       "protective devices. What was done, for each element (a value replaced by "
                       "the database's is saved with the project):\n";
    for (const std::string& line : m_listReplacedOnLoad)
        text += "\n" + line;
    return text;
}
