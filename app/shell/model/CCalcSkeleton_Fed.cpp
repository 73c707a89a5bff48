// The pass that keeps what a supply feeds (three-phase) or a transformer or
// generator feeds (the earth-fault loop): each element's walks as the pass
// does them (FeedWalker), with the base's answers kept where the walks never
// looked outside it, and the passes after the dead ends put together
// (DoPruneReach, DoPruneAllOfAll).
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

void CCalcSkeleton::Fed(const Members& in, bool loop, std::vector<int32_t>& keep) const {
    std::vector<uint8_t>& fed = m_scratch.fedByWalk;
    FedWalks(in, loop, *in.ids, fed, nullptr, nullptr);
    keep.clear();
    for (size_t k = 0; k < in.ids->size(); ++k) {
        if (fed[k])
            keep.push_back((*in.ids)[k]);
    }
}

// The walks of Fed, one element's after another. Which feed a walk meets
// first depends on the order of the walks: a transformer passed going down
// is used up and no longer feeds the bus below it when that bus's search
// looks up. So each element's walks are done as the pass does them, with the
// elements they used up marked instead of taken out of a copy of the list.
// They end at the first feed, which on most networks is a few junctions up.
//
// What a walk does while it has only gone up depends only on the elements
// above where it stands, which none of it has used up yet (each step up
// lands strictly higher): so a junction's search, or an element's walk up
// the chain it stands in, that found a feed going only up finds it again for
// any later walk that comes up to it, and is marked (by the members' stamp in
// upFed) instead of walked again (the memo).
class CCalcSkeleton::FeedWalker {
public:
    FeedWalker(const CCalcSkeleton& skeleton, const Members& in, bool loop,
               const std::vector<uint8_t>* base, const std::vector<uint8_t>* held,
               std::vector<uint8_t>* upHeld)
        : m_sk(skeleton), m_in(in), m_loop(loop), m_used(skeleton.m_scratch.used),
          m_upFed(skeleton.m_scratch.upFed), m_chain(skeleton.m_scratch.chain), m_stamp(in.stamp),
          // Without the memo where the walks are watched for what they look
          // at: a walk that finds a mark would not look at what the marking
          // one did.
          m_memo(skeleton.m_bRisesUp && !base),
          // A search that looked only at the held base does the same for
          // every list that holds it, so its find is kept beyond this list;
          // one that met this list's mark counts as having looked outside.
          m_upHeld(m_memo ? upHeld : nullptr), m_watched(base       ? base
                                                         : m_upHeld ? held
                                                                    : nullptr) {}

    // Whether the element's walks find a feed; touched: whether they looked
    // at an element outside the watched base.
    bool Walk(int32_t x, bool& touched) {
        const auto i = static_cast<size_t>(x);
        m_walk = m_sk.NextWalk();
        m_upward = true;
        m_outside = false;
        bool fed = false;
        if (Feeds(x)) {
            fed = true;
        } else if (IsJunction(x)) {
            fed = Search(x);
        } else if (m_sk.m_horizontal[i]) {
            fed = WalksOn(x, kLeft) || WalksOn(x, kRight);
        } else {
            fed = WalksOn(x, kUp);
            if (fed && m_memo && m_upward) {
                // A walk that comes up to one of these goes on as this one
                // did; to the element itself too, unless it stops there.
                for (int32_t c : m_chain)
                    m_upFed[static_cast<size_t>(c)] = m_stamp;
                if (!m_sk.IsKindOf(x, {kKindSource, kKindGenerator}))
                    m_upFed[i] = m_stamp;
            }
            fed = fed || WalksOn(x, kDown);
        }
        touched = m_outside;
        return fed;
    }

private:
    bool Feeds(int32_t i) const {
        const int32_t k = m_sk.m_kinds[static_cast<size_t>(i)];
        return m_loop ? k == kKindTrans3 || k == kKindTrans1 || k == kKindGenerator
                      : k == kKindSource || k == kKindGenerator;
    }
    bool IsJunction(int32_t i) const {
        return m_sk.m_kinds[static_cast<size_t>(i)] == kKindZeroCond;
    }
    // Where a walk down ends: at a consumer or a motor effect.
    bool IsBelowEnd(int32_t i) const {
        return m_sk.IsKindOf(i, {kKindMotorEff, kKindMotor, kKindLoad, kKindCapacitor});
    }
    // The memo: a walk that has only gone up and comes to a mark finds a
    // feed there.
    bool UpFound(int32_t i) {
        if (!m_memo || !m_upward)
            return false;
        const auto k = static_cast<size_t>(i);
        if (m_upHeld && (*m_upHeld)[k])
            return true;
        if (m_upFed[k] != m_stamp)
            return false;
        m_outside = true;
        return true;
    }
    // The consuming neighbour search: the element leaves the list, and the
    // first neighbour still in it leaves with it.
    int32_t Take(int32_t from, int32_t d) {
        if (d != kUp)
            m_upward = false;
        m_used[static_cast<size_t>(from)] = m_walk;
        for (int32_t c : m_sk.m_next[d][static_cast<size_t>(from)]) {
            const auto k = static_cast<size_t>(c);
            if (m_watched && !(*m_watched)[k])
                m_outside = true;
            if (m_in.Has(k) && m_used[k] != m_walk) {
                m_used[k] = m_walk;
                return c;
            }
        }
        return -1;
    }
    // The search at a zero conductor for a feed above any of its branches.
    bool Search(int32_t j) {
        if (UpFound(j))
            return true;
        const bool before = m_outside;
        m_outside = false;
        const bool found = SearchBranches(j);
        if (found && m_memo && m_upward) {
            m_upFed[static_cast<size_t>(j)] = m_stamp;
            if (m_upHeld && !m_outside)
                (*m_upHeld)[static_cast<size_t>(j)] = 1;
        }
        m_outside = m_outside || before;
        return found;
    }
    bool SearchBranches(int32_t j) {
        for (int32_t x = Take(j, kUp); x >= 0; x = Take(j, kUp)) {
            for (int32_t c = x; c >= 0; c = Take(c, kUp)) {
                if (Feeds(c))
                    return true;
                if (IsJunction(c)) {
                    if (Search(c))
                        return true;
                    break;
                }
            }
        }
        for (int32_t x = Take(j, kDown); x >= 0; x = Take(j, kDown)) {
            if (m_sk.m_kinds[static_cast<size_t>(x)] == kKindMotor)
                continue; // a motor hanging below feeds nothing
            for (int32_t c = x; c >= 0; c = Take(c, kDown)) {
                if (IsBelowEnd(c))
                    break;
                if (IsJunction(c)) {
                    if (Search(c))
                        return true;
                    break;
                }
            }
        }
        for (int32_t d : {kLeft, kRight}) {
            for (int32_t c = Take(j, d); c >= 0; c = Take(c, d)) {
                if (IsJunction(c)) {
                    if (Search(c))
                        return true;
                    break;
                }
            }
        }
        return false;
    }
    // The element's own walk one way; going up, the elements it passed
    // (those after which it would have gone on the same way) are kept in
    // the chain.
    bool WalksOn(int32_t x, int32_t d) {
        m_chain.clear();
        for (int32_t c = Take(x, d); c >= 0; c = Take(c, d)) {
            if (d == kUp && (Feeds(c) || UpFound(c)))
                return true;
            if (IsJunction(c))
                return Search(c);
            if (d == kUp && m_sk.IsKindOf(c, {kKindSource, kKindGenerator}))
                return false;
            if (d == kDown && IsBelowEnd(c))
                return false;
            if (d == kUp)
                m_chain.push_back(c);
        }
        return false;
    }

    const CCalcSkeleton& m_sk;
    const Members& m_in;
    const bool m_loop;
    std::vector<uint32_t>& m_used;
    std::vector<uint32_t>& m_upFed;
    std::vector<int32_t>& m_chain;
    const uint32_t m_stamp;
    const bool m_memo;
    std::vector<uint8_t>* const m_upHeld;
    const std::vector<uint8_t>* const m_watched;
    uint32_t m_walk = 0;
    bool m_upward = true;   // the walk has only gone up so far
    bool m_outside = false; // the walk looked at an element outside the base
};

void CCalcSkeleton::FedWalks(const Members& in, bool loop, const std::vector<int32_t>& walkers,
                             std::vector<uint8_t>& fedOut, const std::vector<uint8_t>* base,
                             std::vector<uint8_t>* touched, const std::vector<uint8_t>* held,
                             std::vector<uint8_t>* upHeld) const {
    FeedWalker walker(*this, in, loop, base, held, upHeld);
    fedOut.assign(walkers.size(), 0);
    if (touched)
        touched->assign(walkers.size(), 0);
    for (size_t w = 0; w < walkers.size(); ++w) {
        bool outside = false;
        fedOut[w] = walker.Walk(walkers[w], outside) ? 1 : 0;
        if (touched)
            (*touched)[w] = outside ? 1 : 0;
    }
}

bool CCalcSkeleton::FedFromBase(const Members& in, bool loop, std::vector<int32_t>& keep) const {
    std::vector<int32_t>& others = m_scratch.fedOthers;
    const int variant = BaseWithin(*in.ids, others);
    if (variant < 0)
        return false;
    FedWithBase(in, loop, static_cast<size_t>(variant), others, keep);
    return true;
}

void CCalcSkeleton::FedWithBase(const Members& in, bool loop, size_t variant,
                                const std::vector<int32_t>& others,
                                std::vector<int32_t>& keep) const {
    // Each member's walks use up only what they pass themselves, so a
    // member's answer does not depend on the others' walks. A walk over the
    // base alone that never looked at an element outside it does the same
    // among any members that hold the base: its answer is kept, once by
    // needs and kind of feed, and only the other walks are done for each
    // list.
    Scratch& s = m_scratch;
    const std::vector<int32_t>& base = m_deadEndsBaseIds[variant];
    FedBase& fb = m_fedBase[variant][loop ? 1 : 0];
    if (!fb.built) {
        std::vector<uint32_t> mark(m_elements.size(), 0);
        for (int32_t x : base)
            mark[static_cast<size_t>(x)] = 1;
        FedWalks(Members{&mark, 1, &base}, loop, base, fb.fed, &m_deadEndsBase[variant],
                 &fb.touched);
        fb.touchedIds.clear();
        fb.fedIds.clear();
        for (size_t p = 0; p < base.size(); ++p) {
            if (fb.touched[p])
                fb.touchedIds.push_back(base[p]);
            else if (fb.fed[p])
                fb.fedIds.push_back(base[p]);
        }
        fb.built = true;
    }
    // The walks to do: the others' and the base's that looked outside, in
    // list order.
    std::vector<int32_t>& walkers = s.fedWalkers;
    MergeInto(others, fb.touchedIds, walkers);
    std::vector<uint8_t>& fed = s.fedByWalk;
    const std::vector<uint8_t>& held = m_deadEndsBase[variant];
    if (fb.upHeld.size() != held.size())
        fb.upHeld.assign(held.size(), 0);
    FedWalks(in, loop, walkers, fed, nullptr, nullptr, &held, &fb.upHeld);
    // Those fed, among the base's kept answers.
    // Written in place: the room only grows, and only its first nFed count.
    std::vector<int32_t>& fedWalkers = s.fedFound;
    if (fedWalkers.size() < walkers.size())
        fedWalkers.resize(walkers.size());
    size_t nFed = 0;
    for (size_t w = 0; w < walkers.size(); ++w) {
        fedWalkers[nFed] = walkers[w];
        nFed += fed[w] ? 1 : 0;
    }
    MergeIds(fb.fedIds.data(), fb.fedIds.size(), fedWalkers.data(), nFed, keep);
}

int CCalcSkeleton::BaseWithin(const std::vector<int32_t>& ids, std::vector<int32_t>& others) const {
    const size_t n = m_elements.size();
    for (int variant = 0; variant < 3; ++variant) {
        const std::vector<int32_t>& base = m_deadEndsBaseIds[variant];
        if (m_deadEndsBase[variant].size() != n || base.empty() || 2 * base.size() < ids.size())
            continue;
        // The members beyond the base, when the base is all among them.
        others.resize(ids.size());
        size_t nOthers = 0;
        size_t b = 0;
        for (int32_t x : ids) {
            if (b < base.size() && base[b] == x)
                ++b;
            else if (b < base.size() && base[b] < x)
                break;
            else
                others[nOthers++] = x;
        }
        others.resize(nOthers);
        if (b == base.size())
            return variant;
    }
    return -1;
}

bool CCalcSkeleton::DoPruneReach(CObjElementList& list, CObjElement* fault, bool loop) const {
    const int32_t f = IndexOf(fault);
    if (m_slots.empty() || f < 0)
        return false;
    Scratch& s = m_scratch;
    const size_t n = m_elements.size();
    s.SizeFor(n);
    const uint32_t stamp = s.Next();
    if (!MembersOf(list, stamp, s.members))
        return false;
    Reaching(Members{&s.in, stamp, &s.members}, f, s.connected);
    for (int32_t x : s.connected)
        s.reached[static_cast<size_t>(x)] = stamp;
    const Members connected{&s.reached, stamp, &s.connected};
    if (!FedFromBase(connected, loop, s.fedIds))
        Fed(connected, loop, s.fedIds);
    Fill(list, s.fedIds);
    return true;
}

bool CCalcSkeleton::DoPruneAllOfAll(CObjElementList& list, CObjElement* fault, bool loop,
                                    int32_t keepMotorEffects) const {
    const int32_t f = IndexOf(fault);
    if (m_slots.empty() || !m_bPathForm || f < 0 || fault->IsOff() != 0)
        return false;
    const size_t variant = VariantOf(loop, keepMotorEffects);
    EnsureDeadEndsBase(variant);
    const std::vector<int32_t>& base = m_deadEndsBaseIds[variant];
    Scratch& s = m_scratch;
    std::vector<int32_t>& survivors = s.survivors;
    if (m_deadEndsBase[variant][static_cast<size_t>(f)])
        survivors.clear();
    else
        RegionSurvivors(variant, f, survivors);
    // The reach pass starts from the base where it is the greater part.
    if (base.empty() || survivors.size() > base.size())
        return false;
    const size_t n = m_elements.size();
    s.SizeFor(n);
    const uint32_t stamp = s.Next();
    // The base is marked once, for every fault.
    auto baseMarks = [&](std::vector<uint32_t>& marks) -> std::vector<uint32_t>& {
        if (marks.size() != n) {
            marks.assign(n, 0);
            for (int32_t x : base)
                marks[static_cast<size_t>(x)] = Scratch::kAlways;
        }
        return marks;
    };
    std::vector<uint32_t>& in = baseMarks(s.baseIn[variant]);
    for (int32_t x : survivors)
        in[static_cast<size_t>(x)] = stamp;
    const std::vector<int32_t>* baseKept = nullptr;
    std::vector<int32_t>& othersKept = s.othersKept;
    ReachFromBase(Members{&in, stamp, nullptr}, f, variant, survivors, baseKept, othersKept);
    const bool wholeBase = baseKept->size() == base.size();
    std::vector<uint32_t>& reached = wholeBase ? baseMarks(s.baseReached[variant]) : s.reached;
    if (!wholeBase) {
        for (int32_t x : *baseKept)
            reached[static_cast<size_t>(x)] = stamp;
    }
    for (int32_t x : othersKept)
        reached[static_cast<size_t>(x)] = stamp;
    Members connected{&reached, stamp, nullptr};
    if (wholeBase && othersKept.size() <= base.size()) {
        FedWithBase(connected, loop, variant, othersKept, s.fedIds);
    } else {
        MergeInto(*baseKept, othersKept, s.connected);
        connected.ids = &s.connected;
        if (!FedFromBase(connected, loop, s.fedIds))
            Fed(connected, loop, s.fedIds);
    }
    Fill(list, s.fedIds);
    return true;
}
