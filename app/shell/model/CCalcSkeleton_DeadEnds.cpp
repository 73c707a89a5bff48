// The dead-end pass on any skeleton: the stamps of the working space, the
// pass over the members (each dead end goes once, those that found it are
// asked again), and what it leaves without a fault (the base, kept by needs)
// with what a fault outside it keeps alive.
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

uint32_t CCalcSkeleton::Scratch::Next() {
    if (++stamp == kAlways) {
        // Every array marked by the stamps, so that none carries one again.
        for (auto* marks : {&mark, &in, &reached, &upFed})
            std::fill(marks->begin(), marks->end(), 0);
        for (auto* byNeeds : {&baseIn, &baseReached}) {
            for (std::vector<uint32_t>& marks : *byNeeds) {
                for (uint32_t& m : marks)
                    m = m == kAlways ? kAlways : 0;
            }
        }
        stamp = 1;
    }
    return stamp;
}

void CCalcSkeleton::Scratch::SizeFor(size_t n) {
    if (in.size() == n)
        return;
    in.assign(n, 0);
    reached.assign(n, 0);
    used.assign(n, 0);
    upFed.assign(n, 0);
    memberPlace.assign(n, 0);
}

template <class Alive>
bool CCalcSkeleton::IsDeadEnd(const std::vector<Need>& needs, const CObjElement* fault, size_t i,
                              const Alive& alive) const {
    auto has = [&](int32_t d) {
        for (int32_t c : m_next[d][i]) {
            if (alive(static_cast<size_t>(c)))
                return true;
        }
        return false;
    };
    CObjElement* e = m_elements[i];
    if (e == fault)
        return e->IsOff() != 0;
    switch (needs[i]) {
    case Need::Never:
        return false;
    case Need::Always:
        return true;
    case Need::Below:
        return !has(kDown);
    case Need::Above:
        return !has(kUp);
    case Need::Either:
        return !has(kUp) && !has(kDown);
    case Need::BothAxis:
        return m_horizontal[i] ? !(has(kLeft) && has(kRight)) : !(has(kUp) && has(kDown));
    case Need::TwoAny: {
        // Every neighbour on every side, each counted once.
        int32_t first = -1;
        for (int32_t d = 0; d < kDirections; ++d) {
            for (int32_t c : m_next[d][i]) {
                if (!alive(static_cast<size_t>(c)) || c == first)
                    continue;
                if (first >= 0)
                    return false;
                first = c;
            }
        }
        return true;
    }
    }
    return false;
}

void CCalcSkeleton::KillDeadEnds(const std::vector<Need>& needs, const CObjElement* fault,
                                 std::vector<uint8_t>& in, std::vector<int32_t>& work,
                                 std::vector<int32_t>* killed) const {
    while (!work.empty()) {
        const auto i = static_cast<size_t>(work.back());
        work.pop_back();
        if (!in[i] || !IsDeadEnd(needs, fault, i, [&in](size_t c) { return in[c] != 0; }))
            continue;
        in[i] = 0;
        if (killed)
            killed->push_back(static_cast<int32_t>(i));
        // Only those that found it may have lost a neighbour.
        for (int32_t x : Found(i)) {
            if (in[static_cast<size_t>(x)])
                work.push_back(x);
        }
    }
}

bool CCalcSkeleton::DoPruneDeadEnds(CObjElementList& list, CObjElement* fault, bool loop,
                                    int32_t keepMotorEffects) const {
    return Matches(list) && DoPruneDeadEndsOfAll(list, fault, loop, keepMotorEffects);
}

void CCalcSkeleton::EnsureDeadEndsBase(size_t variant) const {
    std::vector<uint8_t>& base = m_deadEndsBase[variant];
    if (!base.empty())
        return;
    const size_t n = m_elements.size();
    const std::vector<Need>& needs = m_needs[variant];
    std::vector<int32_t>& baseIds = m_deadEndsBaseIds[variant];
    base.assign(n, 1);
    std::vector<int32_t> work(n);
    for (size_t i = 0; i < n; ++i)
        work[i] = static_cast<int32_t>(i);
    std::vector<int32_t> killed;
    KillDeadEnds(needs, nullptr, base, work, &killed);
    // The order they died in, which a fault's survivors are found in.
    std::vector<int32_t>& rank = m_deadEndsRank[variant];
    rank.assign(n, INT32_MAX);
    for (size_t k = 0; k < killed.size(); ++k)
        rank[static_cast<size_t>(killed[k])] = static_cast<int32_t>(k);
    baseIds.clear();
    for (size_t i = 0; i < n; ++i) {
        if (base[i])
            baseIds.push_back(static_cast<int32_t>(i));
    }
    m_deadEndsIn[variant] = base;
}

void CCalcSkeleton::RegionSurvivors(size_t variant, int32_t fault,
                                    std::vector<int32_t>& survivors) const {
    // The members are what is left without the fault and what of the
    // elements that died without it lives with it kept; none of the former
    // dies (each has what it needs among them already), so only the latter
    // are asked, from the fault outwards, and join the members afterwards.
    //
    // The pass without the fault killed the region in an order (rank) in
    // which each element was dead when it went. Gone through again in that
    // order with the fault kept, everything before the fault goes as it
    // did, and an element after it can differ only where it finds one that
    // lives now and had gone by then (a difference): those are asked at
    // their turn, with what had not gone by then alive, and join the
    // differences when they live. What is left is then asked as the pass
    // asks, for what died after them.
    Scratch& s = m_scratch;
    std::vector<uint8_t>& in = m_deadEndsIn[variant];
    const std::vector<Need>& needs = m_needs[variant];
    const std::vector<int32_t>& rank = m_deadEndsRank[variant];
    const CObjElement* e = m_elements[static_cast<size_t>(fault)];
    std::vector<int32_t>& lives = s.lives;
    // Each element lives once at most: room for all, written in place.
    if (lives.size() != m_elements.size())
        lives.resize(m_elements.size());
    size_t nLives = 0;
    lives[nLives++] = fault;
    in[static_cast<size_t>(fault)] = 1;
    const uint32_t stamp = s.Next();                           // those asked
    std::vector<std::pair<int32_t, int32_t>>& turns = s.turns; // (rank, element), soonest first
    turns.clear();
    auto after = [&](int32_t x) {
        const auto xi = static_cast<size_t>(x);
        for (int32_t y : Found(xi)) {
            const auto yi = static_cast<size_t>(y);
            if (rank[yi] > rank[xi] && rank[yi] != INT32_MAX && s.mark[yi] != stamp) {
                s.mark[yi] = stamp;
                turns.emplace_back(rank[yi], y);
                std::push_heap(turns.begin(), turns.end(), std::greater<>());
            }
        }
    };
    after(fault);
    while (!turns.empty()) {
        std::pop_heap(turns.begin(), turns.end(), std::greater<>());
        const int32_t now = turns.back().first;
        const int32_t x = turns.back().second;
        turns.pop_back();
        const auto xi = static_cast<size_t>(x);
        const bool dead = IsDeadEnd(needs, e, xi, [&](size_t c) {
            return in[c] != 0 || (rank[c] > now && rank[c] != INT32_MAX);
        });
        if (dead)
            continue;
        in[xi] = 1;
        lives[nLives++] = x;
        after(x);
    }
    const auto livesEnd = lives.begin() + static_cast<std::ptrdiff_t>(nLives);
    s.work.assign(lives.begin(), livesEnd);
    KillDeadEnds(needs, e, in, s.work);
    survivors.resize(nLives);
    size_t nSurvivors = 0;
    for (auto it = lives.begin(); it != livesEnd; ++it) {
        const int32_t x = *it;
        const auto i = static_cast<size_t>(x);
        survivors[nSurvivors] = x;
        nSurvivors += in[i] ? 1 : 0;
        in[i] = 0;
    }
    survivors.resize(nSurvivors);
    std::sort(survivors.begin(), survivors.end());
}

bool CCalcSkeleton::DoPruneDeadEndsOfAll(CObjElementList& list, CObjElement* fault, bool loop,
                                         int32_t keepMotorEffects) const {
    if (m_slots.empty())
        return false;
    const size_t n = m_elements.size();
    const size_t variant = VariantOf(loop, keepMotorEffects);
    const std::vector<Need>& needs = m_needs[variant];
    // What the pass leaves without a fault, once for the command: the
    // elements that are not dead whatever else is. With a fault that is
    // among them it leaves the same (the fault kept cannot keep more).
    // With a fault that is not, what the fault keeps alive is connected to
    // it through elements that are not among them (anything else kept
    // would be kept without the fault too): only those are asked again.
    EnsureDeadEndsBase(variant);
    const std::vector<uint8_t>& base = m_deadEndsBase[variant];
    const std::vector<int32_t>& baseIds = m_deadEndsBaseIds[variant];
    const int32_t f = IndexOf(fault);
    if (f >= 0 && fault->IsOff() != 0) {
        // An element switched off dies as the fault: the whole pass.
        std::vector<uint8_t> in(n, 1);
        std::vector<int32_t> work(n);
        for (size_t i = 0; i < n; ++i)
            work[i] = static_cast<int32_t>(i);
        KillDeadEnds(needs, fault, in, work);
        std::vector<int32_t> kept;
        for (size_t i = 0; i < n; ++i) {
            if (in[i])
                kept.push_back(static_cast<int32_t>(i));
        }
        Fill(list, kept);
        return true;
    }
    if (f < 0 || base[static_cast<size_t>(f)]) {
        Fill(list, baseIds);
        return true;
    }
    Scratch& s = m_scratch;
    std::vector<int32_t>& survivors = s.survivors;
    RegionSurvivors(variant, f, survivors);
    std::vector<int32_t>& kept = s.kept;
    MergeInto(baseIds, survivors, kept);
    Fill(list, kept);
    return true;
}
