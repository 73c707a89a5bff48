// The pass that keeps what reaches the fault: the walks' states searched back
// from the fault's, among the members of one list (ReachSearch), or with the
// base's groups kept from list to list (BaseReachSearch); on a skeleton that
// is not of the path form, by the connections themselves (Connected).
#include "CCalcSkeleton.h"

#include "CObjElement.h"
#include "CObjElementList.h"
#include "CalcSkeletonIds.h"

#include "app/records/ElementKinds.h"

#include <algorithm>
#include <climits>
#include <cstddef>
#include <initializer_list>
#include <utility>
#include <vector>

using namespace calcskeleton;

// --- the passes after the dead ends, by reachability -------------------------------------

bool CCalcSkeleton::MembersOf(const CObjElementList& list, uint32_t stamp,
                              std::vector<int32_t>& ids) const {
    ids.clear();
    int32_t last = -1;
    if (list.GetSkeleton() == this) {
        // A list filled from here carries its indexes: no look-ups.
        for (int32_t id : list.GetIndexes()) {
            if (id <= last)
                return false;
            m_scratch.in[static_cast<size_t>(id)] = stamp;
            ids.push_back(id);
            last = id;
        }
        return true;
    }
    for (CObjElement* e : list) {
        const int32_t id = IndexOf(e);
        if (id <= last)
            return false;
        m_scratch.in[static_cast<size_t>(id)] = stamp;
        ids.push_back(id);
        last = id;
    }
    return true;
}

void CCalcSkeleton::Connected(const Members& in, int32_t fault, std::vector<int32_t>& keep) const {
    // The pass's walks for each element, with what they used up marked
    // instead of taken out of a copy of the list.
    std::vector<uint32_t>& used = m_scratch.used;
    uint32_t walk = 0;
    auto kind = [&](int32_t i) { return m_kinds[static_cast<size_t>(i)]; };
    auto take = [&](int32_t from, int32_t d) -> int32_t {
        used[static_cast<size_t>(from)] = walk;
        for (int32_t c : m_next[d][static_cast<size_t>(from)]) {
            const auto k = static_cast<size_t>(c);
            if (in.Has(k) && used[k] != walk) {
                used[k] = walk;
                return c;
            }
        }
        return -1;
    };
    auto stops = [&](int32_t c, int32_t d) {
        const int32_t k = kind(c);
        if (d == kUp)
            return k == kKindSource || k == kKindGenerator;
        if (d == kDown)
            return k == kKindMotorEff || k == kKindMotor || k == kKindLoad || k == kKindCapacitor;
        return false;
    };
    auto connected = [&](auto&& self, int32_t j) -> bool {
        for (int32_t d : {kUp, kDown}) {
            for (int32_t x = take(j, d); x >= 0; x = take(j, d)) {
                for (int32_t c = x; c >= 0; c = take(c, d)) {
                    if (c == fault)
                        return true;
                    if (stops(c, d))
                        break;
                    if (kind(c) == kKindZeroCond) {
                        if (self(self, c))
                            return true;
                        break;
                    }
                }
            }
        }
        for (int32_t d : {kLeft, kRight}) {
            for (int32_t c = take(j, d); c >= 0; c = take(c, d)) {
                if (c == fault)
                    return true;
                if (kind(c) == kKindZeroCond) {
                    if (self(self, c))
                        return true;
                    break;
                }
            }
        }
        return false;
    };
    auto walks = [&](int32_t x, int32_t d) {
        for (int32_t c = take(x, d); c >= 0; c = take(c, d)) {
            if (c == fault)
                return true;
            if (kind(c) == kKindZeroCond)
                return connected(connected, c);
            if (stops(c, d))
                return false;
        }
        return false;
    };
    keep.clear();
    for (int32_t x : *in.ids) {
        const auto i = static_cast<size_t>(x);
        walk = NextWalk();
        bool reaches = false;
        if (x == fault)
            reaches = true;
        else if (kind(x) == kKindZeroCond)
            reaches = connected(connected, x);
        else if (m_horizontal[i])
            reaches = walks(x, kLeft) || walks(x, kRight);
        else
            reaches = walks(x, kUp) || walks(x, kDown);
        if (reaches)
            keep.push_back(x);
    }
}

bool CCalcSkeleton::ReachingFromBase(const Members& in, int32_t fault,
                                     std::vector<int32_t>& keep) const {
    // The walks as Reaching has them (see there), on the same states and
    // steps, searched back from the fault's states: the steps between two
    // members of the base are the same for every list that holds the
    // base, and the states they join into groups are marked a group at a
    // time; the steps to or from another member are gathered here. In the
    // path form a walk's next element is the one neighbour that way (a
    // zero conductor's every branch above and below), so each connection
    // Reaching gathers is a step; and a step from the fault's own state
    // leads only to where the search starts.
    Scratch& s = m_scratch;
    std::vector<int32_t>& others = s.others;
    const int found = BaseWithin(*in.ids, others);
    if (found < 0)
        return false;
    const std::vector<int32_t>* baseKept = nullptr;
    std::vector<int32_t>& othersKept = s.othersKept;
    ReachFromBase(in, fault, static_cast<size_t>(found), others, baseKept, othersKept);
    // In list order: the base and the others merged.
    MergeInto(*baseKept, othersKept, keep);
    return true;
}

// The search of ReachingFromBase for one list: the walks' states of the
// base are its groups (ReachBase), those of the list's other members single
// states after them; the steps the others add are gathered for the list,
// and the search goes back from the fault's states, a whole group at a time
// within the base.
class CCalcSkeleton::BaseReachSearch {
public:
    BaseReachSearch(const CCalcSkeleton& skeleton, const Members& in, int32_t fault, size_t variant,
                    const std::vector<int32_t>& others)
        : m_sk(skeleton), m_s(skeleton.m_scratch), m_in(in), m_fault(fault),
          m_base(skeleton.m_deadEndsBaseIds[variant]), m_inBase(skeleton.m_deadEndsBase[variant]),
          m_g(skeleton.m_reachBase[variant]), m_others(others), m_nb(m_base.size()),
          m_baseStates(m_nb * kStates), m_head(m_s.addedHead), m_addedFrom(m_s.addedFrom),
          m_addedNext(m_s.addedNext), m_intoBase(m_s.intoBase), m_closed(m_s.closedGroups),
          m_good(m_s.goodByPlace), m_pending(m_s.pending) {}

    void Run(const std::vector<int32_t>*& baseKept, std::vector<int32_t>& othersKept) {
        if (!m_g.built)
            m_sk.BuildReachBase(m_g, m_base, m_inBase);
        PlaceOthers();
        GatherOthersSteps();
        SearchBackFromFault();
        KeepOthers(othersKept);
        baseKept = m_bits ? KeepBaseByGroups() : KeepBase();
    }

private:
    static constexpr size_t kStates = 5;
    static constexpr size_t kBranches = kDirections;

    bool IsJunction(int32_t x) const {
        return m_sk.m_kinds[static_cast<size_t>(x)] == kKindZeroCond;
    }
    size_t PlaceOf(int32_t x) const {
        return static_cast<size_t>(m_g.place[static_cast<size_t>(x)]);
    }
    // The other members take the places after the base.
    void PlaceOthers() {
        for (size_t j = 0; j < m_others.size(); ++j)
            m_g.place[static_cast<size_t>(m_others[j])] = static_cast<int32_t>(m_nb + j);
    }
    // The steps the other members add: a walk at from steps to to going d,
    // so the state it arrives in is reached from from's state.
    void Step(int32_t from, int32_t to, int32_t d) {
        const size_t fromPlace = PlaceOf(from);
        size_t source = 0;
        if (IsJunction(from))
            source = fromPlace * kStates + kBranches;
        else if (m_sk.StopsWalk(static_cast<size_t>(from), d))
            return;
        else
            source = fromPlace * kStates + static_cast<size_t>(d);
        const size_t target = PlaceOf(to) * kStates + static_cast<size_t>(d);
        if (target < m_baseStates) {
            m_intoBase.emplace_back(m_g.group[target], static_cast<int32_t>(source));
            return;
        }
        // Written in place: the room only grows, and only its first nAdded
        // count.
        if (m_nAdded == m_addedFrom.size()) {
            m_addedFrom.resize(2 * m_nAdded + 64);
            m_addedNext.resize(2 * m_nAdded + 64);
        }
        m_addedFrom[m_nAdded] = static_cast<int32_t>(source);
        m_addedNext[m_nAdded] = m_head[target - m_baseStates];
        m_head[target - m_baseStates] = static_cast<int32_t>(m_nAdded);
        ++m_nAdded;
    }
    // As Reaching gathers the connections: those the other members find,
    // and those that find them from the base.
    void GatherOthersSteps() {
        m_head.assign(m_others.size() * kStates, -1);
        m_nAdded = 0;
        m_intoBase.clear();
        for (int32_t x : m_others) {
            const bool junction = IsJunction(x);
            for (int32_t d = 0; d < kDirections; ++d) {
                for (int32_t c : m_sk.StepsOf(static_cast<size_t>(x), d, junction)) {
                    if (!m_in.Has(static_cast<size_t>(c)))
                        continue;
                    Step(x, c, d);
                    if (!junction && IsJunction(c))
                        Step(c, x, Opposite(d));
                }
            }
        }
        for (int32_t c : m_others) {
            int32_t last = -1;
            for (int32_t x : m_sk.Found(static_cast<size_t>(c))) {
                // Each finder once (its entries come together).
                if (x == last || !m_inBase[static_cast<size_t>(x)])
                    continue;
                last = x;
                const bool junction = IsJunction(x);
                for (int32_t d = 0; d < kDirections; ++d) {
                    for (int32_t y : m_sk.StepsOf(static_cast<size_t>(x), d, junction)) {
                        if (y != c)
                            continue;
                        Step(x, c, d);
                        if (!junction && IsJunction(c))
                            Step(c, x, Opposite(d));
                    }
                }
            }
        }
        std::sort(m_intoBase.begin(), m_intoBase.end());
    }

    bool GroupLeads(size_t group) const {
        return m_bits ? ((m_closed[group >> 6] >> (group & 63)) & 1) != 0
                      : m_g.marked[group] == m_stamp;
    }
    // A state found to lead to the fault: a group of the base (with the
    // ancestors at hand, all those that lead to it at once), or one of the
    // others'.
    void Mark(size_t state) {
        if (state < m_baseStates) {
            const auto group = static_cast<size_t>(m_g.group[state]);
            if (m_bits) {
                if (!GroupLeads(group)) {
                    const uint64_t* from = &m_g.ancestors[group * m_g.words];
                    for (size_t w = 0; w < m_g.words; ++w)
                        m_closed[w] |= from[w];
                    m_grew = true;
                }
            } else if (m_g.marked[group] != m_stamp) {
                m_g.marked[group] = m_stamp;
                m_pending.push_back(static_cast<int64_t>(group));
            }
        } else if (!m_good[state - m_baseStates]) {
            m_good[state - m_baseStates] = 1;
            m_pending.push_back(-1 - static_cast<int64_t>(state - m_baseStates));
        }
    }
    // The search back from the fault's states: whole groups of the base,
    // single states of the others. With the groups' ancestors at hand, a
    // group entered brings all of them at once (the groups that lead to
    // it); else each group is marked as the search comes to it.
    void SearchBackFromFault() {
        m_bits = !m_g.ancestors.empty();
        if (m_bits) {
            m_closed.assign(m_g.words, 0);
        } else {
            if (++m_g.stamp == 0) {
                std::fill(m_g.marked.begin(), m_g.marked.end(), 0);
                m_g.stamp = 1;
            }
            m_stamp = m_g.stamp;
        }
        m_good.assign(m_others.size() * kStates, 0);
        m_pending.clear();
        m_grew = false;
        if (m_in.Has(static_cast<size_t>(m_fault))) {
            for (size_t d = 0; d < kDirections; ++d)
                Mark(PlaceOf(m_fault) * kStates + d);
        }
        for (;;) {
            while (!m_pending.empty()) {
                const int64_t item = m_pending.back();
                m_pending.pop_back();
                if (item >= 0)
                    MarkFromGroup(static_cast<size_t>(item));
                else
                    MarkFromOther(static_cast<size_t>(-1 - item));
            }
            if (!m_grew)
                break;
            // The steps from the others into groups that came in.
            m_grew = false;
            for (const auto& step : m_intoBase) {
                if (GroupLeads(static_cast<size_t>(step.first)))
                    Mark(static_cast<size_t>(step.second));
            }
        }
    }
    // What leads to a group marked one at a time: the groups that lead to
    // it, and the others' steps into it.
    void MarkFromGroup(size_t group) {
        for (uint32_t q = m_g.groupFromStart[group]; q < m_g.groupFromStart[group + 1]; ++q) {
            const auto from = static_cast<size_t>(m_g.groupFrom[q]);
            if (m_g.marked[from] != m_stamp) {
                m_g.marked[from] = m_stamp;
                m_pending.push_back(static_cast<int64_t>(from));
            }
        }
        auto at = std::lower_bound(m_intoBase.begin(), m_intoBase.end(),
                                   std::make_pair(static_cast<int32_t>(group), INT32_MIN));
        for (; at != m_intoBase.end() && static_cast<size_t>(at->first) == group; ++at)
            Mark(static_cast<size_t>(at->second));
    }
    // What leads to a state of the others.
    void MarkFromOther(size_t state) {
        if (state % kStates == kBranches) {
            // A zero conductor's walk is where every walk arriving at it
            // goes.
            for (size_t e = 0; e < kDirections; ++e)
                Mark(m_baseStates + state - kBranches + e);
            return;
        }
        for (int32_t q = m_head[state]; q >= 0; q = m_addedNext[static_cast<size_t>(q)])
            Mark(static_cast<size_t>(m_addedFrom[static_cast<size_t>(q)]));
    }

    bool Leads(size_t place, int32_t d) const {
        const size_t state = place * kStates + static_cast<size_t>(d);
        return state < m_baseStates ? GroupLeads(static_cast<size_t>(m_g.group[state]))
                                    : m_good[state - m_baseStates] != 0;
    }
    // Whether the walks of the base member at the place lead to the fault,
    // asked in full.
    bool ReachesBase(size_t p) const {
        if (m_base[p] == m_fault)
            return true;
        if (m_g.kinds[p] == kKindZeroCond)
            return Leads(p, kBranches);
        const bool horizontal = m_g.horizontal[p] != 0;
        for (size_t j = 0; j < 2; ++j) {
            const int32_t d = horizontal ? (j == 0 ? kLeft : kRight) : (j == 0 ? kUp : kDown);
            int32_t to = m_g.step[2 * p + j];
            if (to <= -2) {
                const int32_t c = -2 - to;
                to = m_in.Has(static_cast<size_t>(c)) ? m_g.place[static_cast<size_t>(c)] : -1;
            }
            if (to >= 0 && Leads(static_cast<size_t>(to), d))
                return true;
        }
        return false;
    }
    bool ReachesOther(int32_t x) const {
        const auto i = static_cast<size_t>(x);
        if (x == m_fault)
            return true;
        if (IsJunction(x))
            return Leads(PlaceOf(x), kBranches);
        // Its walk each way along its axis: the first member that way.
        const int32_t axis[2] = {m_sk.m_horizontal[i] ? kLeft : kUp,
                                 m_sk.m_horizontal[i] ? kRight : kDown};
        for (int32_t d : axis) {
            for (int32_t c : m_sk.m_next[d][i]) {
                if (!m_in.Has(static_cast<size_t>(c)))
                    continue;
                if (Leads(PlaceOf(c), d))
                    return true;
                break;
            }
        }
        return false;
    }
    // Whether the groups the base member's own walks step into within the
    // base lead to the fault.
    bool LeadsWithin(size_t p) const {
        return GroupLeads(static_cast<size_t>(m_g.decide[2 * p])) ||
               GroupLeads(static_cast<size_t>(m_g.decide[2 * p + 1]));
    }

    void KeepOthers(std::vector<int32_t>& othersKept) const {
        // Written in place: kept ones stay, the next overwrites the others.
        othersKept.resize(m_others.size());
        size_t nOthersKept = 0;
        for (int32_t x : m_others) {
            othersKept[nOthersKept] = x;
            nOthersKept += ReachesOther(x) ? 1 : 0;
        }
        othersKept.resize(nOthersKept);
    }
    // With the groups' ancestors: the base members whose own walks lead to
    // the fault's states within the base depend on the groups that do
    // alone, so the last fault's answer serves while they are the same; the
    // fault, and the members whose walks step beyond the base, are asked in
    // full.
    const std::vector<int32_t>* KeepBaseByGroups() const {
        if (!m_g.lastValid || m_g.lastClosed != m_closed) {
            m_g.lastKeep.resize(m_nb);
            size_t nKeep = 0;
            for (size_t p = 0; p < m_nb; ++p) {
                m_g.lastKeep[nKeep] = m_base[p];
                nKeep += LeadsWithin(p) ? 1 : 0;
            }
            m_g.lastKeep.resize(nKeep);
            m_g.lastClosed = m_closed;
            m_g.lastValid = true;
        }
        std::vector<int32_t>& extra = m_s.extraKept;
        extra.clear();
        for (int32_t p : m_g.outerPlaces) {
            if (!LeadsWithin(static_cast<size_t>(p)) && ReachesBase(static_cast<size_t>(p)))
                extra.push_back(m_base[static_cast<size_t>(p)]);
        }
        if (m_inBase[static_cast<size_t>(m_fault)] && !LeadsWithin(PlaceOf(m_fault)) &&
            std::find(extra.begin(), extra.end(), m_fault) == extra.end())
            extra.insert(std::lower_bound(extra.begin(), extra.end(), m_fault), m_fault);
        if (extra.empty())
            return &m_g.lastKeep;
        std::vector<int32_t>& merged = m_s.baseKept;
        MergeIds(m_g.lastKeep.data(), m_g.lastKeep.size(), extra.data(), extra.size(), merged);
        return &merged;
    }
    // Without them: where the member's own walks step within the base, the
    // groups they step into answer; the fault, and a step beyond the base,
    // are asked in full.
    const std::vector<int32_t>* KeepBase() const {
        std::vector<int32_t>& kept = m_s.baseKept;
        kept.clear();
        for (size_t p = 0; p < m_nb; ++p) {
            if (LeadsWithin(p) || ((m_g.outer[p] || m_base[p] == m_fault) && ReachesBase(p)))
                kept.push_back(m_base[p]);
        }
        return &kept;
    }

    const CCalcSkeleton& m_sk;
    Scratch& m_s;
    const Members& m_in;
    const int32_t m_fault;
    const std::vector<int32_t>& m_base;
    const std::vector<uint8_t>& m_inBase;
    ReachBase& m_g;
    const std::vector<int32_t>& m_others;
    const size_t m_nb;
    const size_t m_baseStates;
    std::vector<int32_t>& m_head;
    std::vector<int32_t>& m_addedFrom;
    std::vector<int32_t>& m_addedNext;
    std::vector<std::pair<int32_t, int32_t>>& m_intoBase;
    std::vector<uint64_t>& m_closed;
    std::vector<uint8_t>& m_good;    // the others' states
    std::vector<int64_t>& m_pending; // a group, or -1 - another's state
    size_t m_nAdded = 0;
    bool m_bits = false;
    uint32_t m_stamp = 0;
    bool m_grew = false; // with the ancestors: groups came in since the last look
};

void CCalcSkeleton::ReachFromBase(const Members& in, int32_t fault, size_t variant,
                                  const std::vector<int32_t>& others,
                                  const std::vector<int32_t>*& baseKept,
                                  std::vector<int32_t>& othersKept) const {
    BaseReachSearch(*this, in, fault, variant, others).Run(baseKept, othersKept);
}

// The states of a walk: arriving at an element going one way (0 to 3), and
// the walk of all the branches of a zero conductor (4). A walk goes from an
// element to the first neighbour still in the list that way, and a zero
// conductor's walk to every one above and below and the first one on each
// side; it stops at the fault, upward at a supply or generator, downward at
// a consumer or motor effect. The states that lead to the fault are found by
// going back from it: the connections are seen alike from both ends, so the
// elements a state is reached from are the element's neighbours the other
// way.
//
// A zero conductor may have hundreds of neighbours of which a fault keeps a
// few: the members' connections are gathered once from the members' own
// short lists (a zero conductor's other neighbours find it from their side,
// and it looks only at the zero conductors beside it), and the states by the
// members' places.
class CCalcSkeleton::ReachSearch {
public:
    ReachSearch(const CCalcSkeleton& skeleton, const Members& in, int32_t fault)
        : m_sk(skeleton), m_in(in), m_ids(*in.ids), m_fault(fault),
          m_place(skeleton.m_scratch.memberPlace), m_edges(skeleton.m_scratch.edges),
          m_start(skeleton.m_scratch.edgeStart), m_from(skeleton.m_scratch.edgeFrom),
          m_good(skeleton.m_scratch.goodByPlace), m_work(skeleton.m_scratch.states) {}

    void Keep(std::vector<int32_t>& keep) {
        PlaceMembers();
        GatherConnections();
        SearchBackFromFault();
        keep.clear();
        for (size_t p = 0; p < m_ids.size(); ++p) {
            if (Reaches(p))
                keep.push_back(m_ids[p]);
        }
    }

private:
    static constexpr size_t kStates = 5;
    static constexpr size_t kBranches = kDirections;

    size_t PlaceOf(int32_t x) const { return static_cast<size_t>(m_place[static_cast<size_t>(x)]); }
    bool IsJunction(int32_t x) const {
        return m_sk.m_kinds[static_cast<size_t>(x)] == kKindZeroCond;
    }
    void PlaceMembers() {
        for (size_t p = 0; p < m_ids.size(); ++p)
            m_place[static_cast<size_t>(m_ids[p])] = static_cast<int32_t>(p);
    }
    // The members a state (place, direction) is reached from: those whose
    // neighbours that way hold the element, by state.
    void GatherConnections() {
        m_edges.clear();
        for (int32_t x : m_ids) {
            const auto xi = static_cast<size_t>(x);
            const bool junction = IsJunction(x);
            for (int32_t d = 0; d < kDirections; ++d) {
                for (int32_t c : m_sk.StepsOf(xi, d, junction)) {
                    if (!m_in.Has(static_cast<size_t>(c)))
                        continue;
                    Link(x, c, d);
                    if (!junction && IsJunction(c))
                        Link(c, x, Opposite(d));
                }
            }
        }
        const size_t k = m_ids.size();
        m_start.assign(k * kDirections + 1, 0);
        for (const auto& e : m_edges)
            ++m_start[e.first + 1];
        for (size_t q = 1; q < m_start.size(); ++q)
            m_start[q] += m_start[q - 1];
        m_from.resize(m_edges.size());
        std::vector<uint32_t>& next = m_sk.m_scratch.edgeNext;
        next.assign(m_start.begin(), m_start.end() - 1);
        for (const auto& e : m_edges)
            m_from[next[e.first]++] = e.second;
    }
    void Link(int32_t from, int32_t to, int32_t d) {
        m_edges.emplace_back(
            static_cast<uint32_t>(PlaceOf(to) * kDirections + static_cast<size_t>(d)), from);
    }
    // The first member that way from the element, -1 for none.
    int32_t First(size_t i, int32_t d) const {
        for (int32_t c : m_sk.m_next[d][i]) {
            if (m_in.Has(static_cast<size_t>(c)))
                return c;
        }
        return -1;
    }
    void Reach(size_t state) {
        if (!m_good[state]) {
            m_good[state] = 1;
            m_work.push_back(state);
        }
    }
    void SearchBackFromFault() {
        m_good.assign(m_ids.size() * kStates, 0);
        m_work.clear();
        const auto f = static_cast<size_t>(m_fault);
        if (m_in.Has(f)) {
            for (size_t d = 0; d < kDirections; ++d)
                Reach(PlaceOf(m_fault) * kStates + d);
        }
        while (!m_work.empty()) {
            const size_t state = m_work.back();
            m_work.pop_back();
            const size_t p = state / kStates;
            const auto d = static_cast<int32_t>(state % kStates);
            if (d == static_cast<int32_t>(kBranches)) {
                // A zero conductor's walk is where every walk arriving at it
                // goes.
                for (size_t e = 0; e < kDirections; ++e)
                    Reach(p * kStates + e);
                continue;
            }
            ReachArrivalsAt(p, d);
        }
    }
    // Arriving at the member going d: from the walk of the element before it
    // (a zero conductor's walk takes every branch above and below, else the
    // first neighbour still in the list).
    void ReachArrivalsAt(size_t p, int32_t d) {
        const auto f = static_cast<size_t>(m_fault);
        const auto i = m_ids[p];
        const bool everyBranch = d == kUp || d == kDown;
        const size_t pd = p * kDirections + static_cast<size_t>(d);
        for (uint32_t q = m_start[pd]; q < m_start[pd + 1]; ++q) {
            const int32_t c = m_from[q];
            const auto ci = static_cast<size_t>(c);
            const bool junction = IsJunction(c);
            if (!(junction && everyBranch) && First(ci, d) != i)
                continue;
            if (junction)
                Reach(PlaceOf(c) * kStates + kBranches);
            else if (ci != f && !m_sk.StopsWalk(ci, d))
                Reach(PlaceOf(c) * kStates + static_cast<size_t>(d));
        }
    }
    bool Walks(size_t i, int32_t d) const {
        const int32_t c = First(i, d);
        return c >= 0 && m_good[PlaceOf(c) * kStates + static_cast<size_t>(d)];
    }
    bool Reaches(size_t p) const {
        const auto i = static_cast<size_t>(m_ids[p]);
        if (i == static_cast<size_t>(m_fault))
            return true;
        if (m_sk.m_kinds[i] == kKindZeroCond)
            return m_good[p * kStates + kBranches] != 0;
        if (m_sk.m_horizontal[i])
            return Walks(i, kLeft) || Walks(i, kRight);
        return Walks(i, kUp) || Walks(i, kDown);
    }

    const CCalcSkeleton& m_sk;
    const Members& m_in;
    const std::vector<int32_t>& m_ids;
    const int32_t m_fault;
    std::vector<int32_t>& m_place;
    std::vector<std::pair<uint32_t, int32_t>>& m_edges;
    std::vector<uint32_t>& m_start;
    std::vector<int32_t>& m_from;
    std::vector<uint8_t>& m_good;
    std::vector<size_t>& m_work;
};

void CCalcSkeleton::Reaching(const Members& in, int32_t fault, std::vector<int32_t>& keep) const {
    if (!m_bPathForm) {
        Connected(in, fault, keep);
        return;
    }
    if (ReachingFromBase(in, fault, keep))
        return;
    ReachSearch(*this, in, fault).Keep(keep);
}
