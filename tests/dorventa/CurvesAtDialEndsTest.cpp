// Every device of the reference breaker database, held at the ends of each
// of its dials as a loaded project holds a setting (the stored values read
// again through the database), draws curves whose every current and time is
// a finite number above 0; and the database keeps each end as it was
// written, since both ends lie on the dial.

#include "CurveDevices.h"

#include "breakerdata/recordsets/CRSBreak_Element.h"
#include "breakerdata/recordsets/CRSBreak_Group.h"
#include "breakerdata/recordsets/CRSBreak_Magni.h"
#include "breakerdata/recordsets/CRSBreak_OpeKind.h"
#include "breakerdata/recordsets/CRSBreak_Rated.h"
#include "breakerdata/recordsets/CRSBreak_Type.h"
#include "breakerdata/recordsets/CRSDial_Character.h"
#include "breakerdata/recordsets/CRSDial_Current.h"
#include "breakerdata/recordsets/CRSDial_MagniCurrent.h"
#include "breakerdata/recordsets/CRSDial_MagniTime.h"
#include "breakerdata/recordsets/CRSDial_Time.h"
#include "tests/common/MessageCapture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

using dvtest::CurveDevice;
using dvtest::DeviceCurves;

// The lowest and highest value a dial of the kind gives: the ends of its
// fixed values, or of its range as the rows write it.
struct Ends {
    double low = 0.0;
    double high = 0.0;
};

// Reads every row of the dial owned by id and widens [low, high] over them. Kind 2 takes each
// row's fixed value for both ends; any other kind takes the row's range minimum and maximum. Fixed
// rows 0.1, 0.2 and 0.3 give {0.1, 0.3}. With no rows, the ends stay at +infinity and -infinity.
template <class RS> Ends EndsOf(fw::CDatabase* db, const std::string& owner, int32_t id, int kind) {
    RS rs(db);
    rs.AddFilterCondition(owner + " = " + std::to_string(id));
    // Starting from the two infinities lets the first row set both ends, whatever its values.
    Ends e{INFINITY, -INFINITY};
    rs.Open();
    for (; !rs.IsEOF(); rs.MoveNext()) {
        const double low = kind == 2 ? rs.m_dFixedValue : rs.m_dContiMiniValue;
        const double high = kind == 2 ? rs.m_dFixedValue : rs.m_dContiMaxValue;
        e.low = std::min(e.low, low);
        e.high = std::max(e.high, high);
    }
    rs.Close();
    return e;
}

// Only kinds 2 and 3 have their ends read from the dial tables. A dial of any other kind keeps the
// value its default setting gave.
bool OnDial(int kind) {
    return kind == 2 || kind == 3;
}

// Where a curve has a current or a time that is not a finite number above
// 0, or an instantaneous current below 0 or not finite; empty when none.
std::string BadPoint(const DeviceCurves& c) {
    // The three lists are walked in the order typical, upper, lower, and only the first bad value
    // found is reported. n numbers the curves within one list and starts again at 0 for the next
    // list.
    const char* names[] = {"typical", "upper", "lower"};
    const COneCurveList* lists[] = {&c.typical, &c.upper, &c.lower};
    for (int k = 0; k < 3; ++k) {
        int n = 0;
        for (const auto& curve : *lists[k]) {
            for (const auto& p : curve->m_listPoint) {
                // A point passes only when both its current and its time are finite and strictly
                // above 0; a NaN fails isfinite, so it is reported too.
                if (!(std::isfinite(p->m_dX) && p->m_dX > 0 && std::isfinite(p->m_dY) &&
                      p->m_dY > 0)) {
                    std::ostringstream s;
                    s << names[k] << " curve " << n << " point (" << p->m_dX << ", " << p->m_dY
                      << ")";
                    return s.str();
                }
            }
            // Unlike the points, the instantaneous current may be exactly 0, but it must still be
            // finite.
            if (!(std::isfinite(curve->m_dInstValue) && curve->m_dInstValue >= 0))
                return std::string(names[k]) + " curve " + std::to_string(n) +
                       " instantaneous current " + std::to_string(curve->m_dInstValue);
            ++n;
        }
    }
    return "";
}

// One pair of opened databases and one message capture serve the whole test. m_checked counts the
// selections whose curves were actually computed.
class CurvesAtDialEnds : public ::testing::Test {
protected:
    fw::CDatabase* Db() { return &m_db.breaker; }

    // The stored selection and settings read again as a loaded project's
    // are, its curves computed: what is wrong with them, or empty. The
    // stored values must come back as they were written.
    std::string ReadAgainAndCheck(const CInfoBase& info, const CInfoPartList& settings,
                                  const std::string& what) {
        // Builds the device from the given selection and settings as a loaded project would hold
        // them, with band flag 1 on its line.
        CurveDevice d;
        d.info = info;
        d.settings.DoCopyAllInfoParts(settings);
        d.line.m_nBandFlag = 1;
        // DoReadReadBase looks the stored rating up again and returns its row id, or 0 when none
        // matches. The id found replaces the one in the copy before the elements are read for it.
        const int32_t rated = d.base.DoReadReadBase(Db(), &d.info);
        if (rated == 0)
            return what + ": the rating was not found";
        d.info.m_lBreakRatedID = rated;
        // The elements are read for that rating against the stored settings. A count of 0 ends the
        // check before any curve is computed.
        if (d.parts.DoReadAllReadParts(Db(), rated, &d.settings) == 0)
            return what + ": the trip elements were not found";
        d.parts.DoReadAllCurveInfos(Db(), &m_db.curves, &d.settings);
        // These are exact comparisons: the re-read rating and multiplier must compare equal to the
        // stored ones, with no tolerance.
        if (d.info.m_dRatedValue != info.m_dRatedValue ||
            d.info.m_dMagniValue != info.m_dMagniValue)
            return what + ": the rating or multiplier was replaced";
        // The read settings and the stored ones are walked side by side in list order. The walk
        // stops when the stored list runs out, so any read elements beyond it go unchecked.
        auto before = settings.begin();
        for (const auto& s : d.settings) {
            if (before == settings.end())
                break;
            const CInfoPart& b = **before;
            if (s->m_dCurrent != b.m_dCurrent || s->m_dTime != b.m_dTime ||
                s->m_dMagniCurrent != b.m_dMagniCurrent || s->m_dMagniTime != b.m_dMagniTime)
                return what + ": the settings of \"" + b.m_strCharacterName + "\" were replaced";
            ++before;
        }
        DeviceCurves c;
        dvtest::ComputeCurves(d, c);
        // m_checked grows only here, after every read has succeeded, so a selection that fails
        // earlier is not counted.
        ++m_checked;
        const std::string bad = BadPoint(c);
        return bad.empty() ? "" : what + ": " + bad;
    }

    // Both databases the curve code reads: the breaker tables through Db(), and the curve tables
    // passed to DoReadAllCurveInfos.
    dvtest::OpenDatabases m_db;
    // Collects any message the code under test shows; the test expects none.
    tvtest::MessageCapture m_messages;
    int m_checked = 0;
};

// Walks group, type, operating kind, rating, multiplier, element and dial character in nested
// order. Failures are collected as text rather than stopping, so one run lists every bad
// selection; setup faults use ASSERT and stop the test.
TEST_F(CurvesAtDialEnds, EveryDeviceAtTheEndsOfEachDialDrawsFiniteCurvesAbove0) {
    // The types with the kind of their group; contactors draw no curve.
    std::map<int32_t, int> kindOfGroup;
    {
        // Maps each group id to its kind flag, read once so each type row can look up its kind.
        CRSBreak_Group rs(Db());
        rs.Open();
        for (; !rs.IsEOF(); rs.MoveNext())
            kindOfGroup[rs.m_lGroupID] = rs.m_nKindFlag;
        rs.Close();
    }
    std::vector<std::pair<int32_t, int>> types;
    {
        CRSBreak_Type rs(Db());
        rs.Open();
        // operator[] inserts 0 for a group id missing from the map, so a type whose group is
        // unknown is kept with kind 0; only kind 4 is skipped.
        for (; !rs.IsEOF(); rs.MoveNext())
            if (kindOfGroup[rs.m_lGroupID] != 4)
                types.emplace_back(rs.m_lTypeID, kindOfGroup[rs.m_lGroupID]);
        rs.Close();
    }
    ASSERT_FALSE(types.empty());
    std::vector<std::string> failures;
    for (const auto& [typeID, kindFlag] : types) {
        struct OpeKind {
            int32_t id;
            int rated, magni;
        };
        std::vector<OpeKind> opeKinds;
        {
            CRSBreak_OpeKind rs(Db());
            rs.AddFilterCondition("[lTypeID] = " + std::to_string(typeID));
            rs.Open();
            for (; !rs.IsEOF(); rs.MoveNext())
                opeKinds.push_back({rs.m_lOpeKindID, rs.m_nRatedFlag, rs.m_nMagniFlag});
            rs.Close();
        }
        for (size_t index = 0; index < opeKinds.size(); ++index) {
            const OpeKind& ope = opeKinds[index];
            CurveDevice def;
            // Kind-1 types are read with 6600, and every other kind with 400.
            dvtest::ReadDevice(m_db, def, kindFlag, typeID, kindFlag == 1 ? 6600 : 400,
                               static_cast<int>(index));
            // This holds only when ReadDevice's index-th operating kind is the index-th row the
            // recordset returned, so both must list the kinds in the same order.
            ASSERT_EQ(def.info.m_lOpeKindID, ope.id) << "type " << typeID;
            // The multiplier at each end of its dial.
            std::vector<double> magnis{def.info.m_dMagniValue};
            if (OnDial(ope.magni)) {
                const Ends m = EndsOf<CRSBreak_Magni>(Db(), "[lOpeKindID]", ope.id, ope.magni);
                magnis = {m.low, m.high};
            }
            // The ends of the rating dial: a fixed one's lowest and highest
            // value, each rated row of a continuous or mixed one at both
            // ends of its range.
            struct Rating {
                int32_t id;
                double value;
            };
            std::vector<Rating> ratings;
            {
                CRSBreak_Rated rs(Db());
                rs.AddFilterCondition("[lOpeKindID] = " + std::to_string(ope.id));
                rs.Open();
                // The strict comparisons keep the first of equal fixed values. A lowest id still
                // at 0 after the loop means the kind has no rated row at all, and the assertion
                // stops the test.
                Rating lowest{0, INFINITY}, highest{0, -INFINITY};
                for (; !rs.IsEOF(); rs.MoveNext()) {
                    if (ope.rated == 2) {
                        if (rs.m_dFixedValue < lowest.value)
                            lowest = {rs.m_lBreakRatedID, rs.m_dFixedValue};
                        if (rs.m_dFixedValue > highest.value)
                            highest = {rs.m_lBreakRatedID, rs.m_dFixedValue};
                    } else {
                        // Each range row is tried twice under the same row id, once at its minimum
                        // and once at its maximum, so two range rows give four ratings.
                        ratings.push_back({rs.m_lBreakRatedID, rs.m_dContiMiniValue});
                        ratings.push_back({rs.m_lBreakRatedID, rs.m_dContiMaxValue});
                    }
                }
                rs.Close();
                if (ope.rated == 2) {
                    ASSERT_GT(lowest.id, 0) << "operating kind " << ope.id;
                    ratings = {lowest, highest};
                }
            }
            // Every rating meets every multiplier: two ratings and two multiplier ends give four
            // selections. Each is checked once at the defaults, and then twice more for each dial
            // character of each element.
            for (const Rating& rating : ratings) {
                for (double magni : magnis) {
                    CInfoBase info = def.info;
                    info.m_lBreakRatedID = rating.id;
                    info.m_dRatedValue = rating.value;
                    info.m_dMagniValue = magni;
                    // The default settings of the rating's elements.
                    CInfoPartList defaults;
                    CReadPartList parts;
                    // Fills parts with the rating's elements and defaults with their settings, in
                    // the same order. A count of 0 means the rating has no elements and stops the
                    // test.
                    ASSERT_GT(defaults.DoReadDefaultAllInfoPart(Db(), rating.id, &parts), 0);
                    std::ostringstream what;
                    what << "type " << typeID << ", operating kind " << ope.id << ", rating "
                         << rating.value << ", multiplier " << magni;
                    if (std::string bad = ReadAgainAndCheck(info, defaults, what.str());
                        !bad.empty())
                        failures.push_back(bad);
                    // Each dial character of each element with all its dials at
                    // their lowest, then at their highest; the other elements
                    // at their defaults.
                    size_t at = 0;
                    for (const auto& part : parts) {
                        CRSDial_Character chars(Db());
                        chars.AddFilterCondition("[lElementID] = " +
                                                 std::to_string(part->m_lElementID));
                        struct Char {
                            int32_t id;
                            std::string name;
                            int kinds[4];
                        };
                        std::vector<Char> list;
                        // The characters are gathered and the recordset is closed before EndsOf
                        // opens its own, so only one recordset of this loop is open at a time.
                        chars.Open();
                        for (; !chars.IsEOF(); chars.MoveNext())
                            list.push_back({chars.m_lDialCharID,
                                            chars.m_sCharacterName,
                                            {chars.m_nCurrentFlag, chars.m_nTimeFlag,
                                             chars.m_nMagniCurrentFlag, chars.m_nMagniTimeFlag}});
                        chars.Close();
                        for (const Char& ch : list) {
                            const std::string owner = "[lDialCharID]";
                            // Ends of a kind not on a dial stay {0, 0} and are never used, because
                            // the same OnDial test guards the writes below.
                            Ends ends[4];
                            if (OnDial(ch.kinds[0]))
                                ends[0] = EndsOf<CRSDial_Current>(Db(), owner, ch.id, ch.kinds[0]);
                            if (OnDial(ch.kinds[1]))
                                ends[1] = EndsOf<CRSDial_Time>(Db(), owner, ch.id, ch.kinds[1]);
                            if (OnDial(ch.kinds[2]))
                                ends[2] =
                                    EndsOf<CRSDial_MagniCurrent>(Db(), owner, ch.id, ch.kinds[2]);
                            if (OnDial(ch.kinds[3]))
                                ends[3] =
                                    EndsOf<CRSDial_MagniTime>(Db(), owner, ch.id, ch.kinds[3]);
                            for (bool high : {false, true}) {
                                CInfoPartList settings;
                                // Each pass starts from a fresh copy of the defaults, so only
                                // element at differs from them and the low pass leaves nothing
                                // behind for the high one.
                                settings.DoCopyAllInfoParts(defaults);
                                CInfoPart* s = settings.GetAt(static_cast<int>(at));
                                ASSERT_NE(s, nullptr);
                                // The character is switched before its dials are set, so the end
                                // values belong to the character being tried and not to the
                                // default one.
                                s->m_lDialCharID = ch.id;
                                s->m_strCharacterName = ch.name;
                                // The order current, time, multiplier current, multiplier time
                                // matches kinds and ends, so index k names the same dial in all
                                // three arrays.
                                double* values[4] = {&s->m_dCurrent, &s->m_dTime,
                                                     &s->m_dMagniCurrent, &s->m_dMagniTime};
                                for (int k = 0; k < 4; ++k)
                                    if (OnDial(ch.kinds[k]))
                                        *values[k] = high ? ends[k].high : ends[k].low;
                                const std::string label =
                                    what.str() + ", element " + std::to_string(at) + " \"" +
                                    ch.name + (high ? "\" at its highest" : "\" at its lowest");
                                if (std::string bad = ReadAgainAndCheck(info, settings, label);
                                    !bad.empty())
                                    failures.push_back(bad);
                            }
                        }
                        // at advances once per element, after all of that element's characters
                        // have been tried.
                        ++at;
                    }
                }
            }
        }
    }
    // Every type was walked.
    EXPECT_GT(m_checked, static_cast<int>(types.size()));
    // Only the first 40 failures are reported one by one; the count check below still fails for
    // any number of them.
    for (size_t i = 0; i < failures.size() && i < 40; ++i)
        ADD_FAILURE() << failures[i];
    EXPECT_EQ(failures.size(), 0u);
    // The streamed text is evaluated only when the check fails, so Last() is read only after at
    // least one message was captured.
    EXPECT_EQ(m_messages.Count(), 0u) << m_messages.Last().text;
}

} // namespace
