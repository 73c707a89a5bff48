// The walks' states among the base of a set of needs, made once when a
// reach pass first finds the base among its members: the steps between the
// base's states, their groups (strongly connected) and the groups that lead
// to each, each group's ancestors, and the first steps of the members' own
// walks.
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

void CCalcSkeleton::BuildReachBase(ReachBase& g, const std::vector<int32_t>& base,
                                   const std::vector<uint8_t>& inBase) const {
    PlaceBase(g, base);
    // The steps between members of the base, as Reaching gathers the
    // connections, by the state arrived in: the state each comes from.
    StepLists steps;
    BaseSteps(g, base, inBase, steps);
    const size_t count = FindGroups(steps, g.group);
    GroupsLeadingTo(g, steps, count);
    // One more group, never marked: where a walk goes nowhere.
    g.marked.assign(count + 1, 0);
    g.stamp = 0;
    GroupAncestors(g, count);
    FirstSteps(g, base, inBase, static_cast<int32_t>(count));
}

void CCalcSkeleton::PlaceBase(ReachBase& g, const std::vector<int32_t>& base) const {
    const size_t nb = base.size();
    g.built = true;
    g.place.assign(m_elements.size(), -1);
    g.kinds.resize(nb);
    g.horizontal.resize(nb);
    for (size_t p = 0; p < nb; ++p) {
        const auto x = static_cast<size_t>(base[p]);
        g.place[x] = static_cast<int32_t>(p);
        g.kinds[p] = m_kinds[x];
        g.horizontal[p] = m_horizontal[x];
    }
}

void CCalcSkeleton::BaseSteps(const ReachBase& g, const std::vector<int32_t>& base,
                              const std::vector<uint8_t>& inBase, StepLists& lists) const {
    constexpr size_t kStates = 5;
    constexpr size_t kBranches = kDirections;
    auto isJunction = [&](int32_t x) { return m_kinds[static_cast<size_t>(x)] == kKindZeroCond; };
    std::vector<std::pair<uint32_t, int32_t>> steps;
    auto step = [&](int32_t from, int32_t to, int32_t d) {
        const auto fromPlace = static_cast<size_t>(g.place[static_cast<size_t>(from)]);
        size_t source = fromPlace * kStates + static_cast<size_t>(d);
        if (isJunction(from))
            source = fromPlace * kStates + kBranches;
        else if (StopsWalk(static_cast<size_t>(from), d))
            return;
        const auto target = static_cast<size_t>(g.place[static_cast<size_t>(to)]) * kStates +
                            static_cast<size_t>(d);
        steps.emplace_back(static_cast<uint32_t>(target), static_cast<int32_t>(source));
    };
    for (int32_t x : base) {
        const auto i = static_cast<size_t>(x);
        const bool junction = isJunction(x);
        for (int32_t d = 0; d < kDirections; ++d) {
            for (int32_t c : StepsOf(i, d, junction)) {
                if (!inBase[static_cast<size_t>(c)])
                    continue;
                step(x, c, d);
                if (!junction && isJunction(c))
                    step(c, x, Opposite(d));
            }
        }
        // A zero conductor's walk is where every walk arriving at it goes.
        if (junction) {
            const size_t p = static_cast<size_t>(g.place[i]);
            for (size_t e = 0; e < kDirections; ++e)
                steps.emplace_back(static_cast<uint32_t>(p * kStates + kBranches),
                                   static_cast<int32_t>(p * kStates + e));
        }
    }
    // By state arrived in, in one table.
    const size_t states = base.size() * kStates;
    lists.start.assign(states + 1, 0);
    for (const auto& e : steps)
        ++lists.start[e.first + 1];
    for (size_t q = 1; q < lists.start.size(); ++q)
        lists.start[q] += lists.start[q - 1];
    lists.from.resize(steps.size());
    std::vector<uint32_t> next(lists.start.begin(), lists.start.end() - 1);
    for (const auto& e : steps)
        lists.from[next[e.first]++] = e.second;
}

size_t CCalcSkeleton::FindGroups(const StepLists& steps, std::vector<int32_t>& group) {
    // The strongly connected parts of the states by the steps (the same
    // whichever way the steps are followed), by Tarjan's search without
    // recursion; a group is numbered after all those it reaches.
    const std::vector<uint32_t>& start = steps.start;
    const std::vector<int32_t>& from = steps.from;
    const size_t states = start.size() - 1;
    group.assign(states, -1);
    std::vector<int32_t> index(states, -1);
    std::vector<int32_t> low(states, 0);
    std::vector<uint8_t> onStack(states, 0);
    std::vector<int32_t> stack;
    std::vector<std::pair<int32_t, uint32_t>> calls; // a state and its next step
    int32_t counter = 0;
    int32_t groups = 0;
    auto enter = [&](size_t v) {
        index[v] = low[v] = counter++;
        stack.push_back(static_cast<int32_t>(v));
        onStack[v] = 1;
        calls.emplace_back(static_cast<int32_t>(v), start[v]);
    };
    for (size_t root = 0; root < states; ++root) {
        if (index[root] >= 0)
            continue;
        enter(root);
        while (!calls.empty()) {
            const auto v = static_cast<size_t>(calls.back().first);
            const uint32_t q = calls.back().second;
            if (q < start[v + 1]) {
                ++calls.back().second;
                const auto w = static_cast<size_t>(from[q]);
                if (index[w] < 0)
                    enter(w);
                else if (onStack[w])
                    low[v] = std::min(low[v], index[w]);
                continue;
            }
            if (low[v] == index[v]) {
                for (;;) {
                    const auto w = static_cast<size_t>(stack.back());
                    stack.pop_back();
                    onStack[w] = 0;
                    group[w] = groups;
                    if (w == v)
                        break;
                }
                ++groups;
            }
            calls.pop_back();
            if (!calls.empty()) {
                const auto u = static_cast<size_t>(calls.back().first);
                low[u] = std::min(low[u], low[v]);
            }
        }
    }
    return static_cast<size_t>(groups);
}

void CCalcSkeleton::GroupsLeadingTo(ReachBase& g, const StepLists& steps, size_t count) {
    // By group, the groups its states are reached from, each once.
    const std::vector<uint32_t>& start = steps.start;
    const std::vector<int32_t>& from = steps.from;
    const size_t states = start.size() - 1;
    g.groupFromStart.assign(count + 1, 0);
    for (size_t t = 0; t < states; ++t) {
        for (uint32_t q = start[t]; q < start[t + 1]; ++q) {
            if (g.group[static_cast<size_t>(from[q])] != g.group[t])
                ++g.groupFromStart[static_cast<size_t>(g.group[t]) + 1];
        }
    }
    for (size_t q = 1; q < g.groupFromStart.size(); ++q)
        g.groupFromStart[q] += g.groupFromStart[q - 1];
    g.groupFrom.resize(g.groupFromStart.back());
    {
        std::vector<uint32_t> next(g.groupFromStart.begin(), g.groupFromStart.end() - 1);
        for (size_t t = 0; t < states; ++t) {
            const auto to = static_cast<size_t>(g.group[t]);
            for (uint32_t q = start[t]; q < start[t + 1]; ++q) {
                const int32_t source = g.group[static_cast<size_t>(from[q])];
                if (static_cast<size_t>(source) != to)
                    g.groupFrom[next[to]++] = source;
            }
        }
    }
    uint32_t kept = 0;
    uint32_t begin = 0;
    for (size_t group = 0; group < count; ++group) {
        const uint32_t end = g.groupFromStart[group + 1];
        auto first = g.groupFrom.begin() + begin;
        auto last = g.groupFrom.begin() + end;
        std::sort(first, last);
        last = std::unique(first, last);
        g.groupFromStart[group] = kept;
        for (auto it = first; it != last; ++it)
            g.groupFrom[kept++] = *it;
        begin = end;
    }
    g.groupFromStart[count] = kept;
    g.groupFrom.resize(kept);
}

void CCalcSkeleton::GroupAncestors(ReachBase& g, size_t count) {
    // Each group's ancestors (itself and the groups that lead to it), as
    // bits, where they take little room: the search numbers a group after
    // all those it reaches, the ancestors, so they are worked out in order.
    g.words = (count + 1 + 63) / 64;
    g.ancestors.clear();
    g.lastValid = false;
    bool ordered = true;
    for (size_t group = 0; group < count; ++group) {
        for (uint32_t q = g.groupFromStart[group]; q < g.groupFromStart[group + 1]; ++q)
            ordered = ordered && static_cast<size_t>(g.groupFrom[q]) < group;
    }
    constexpr size_t kMaxAncestorWords = size_t{1} << 19; // 4 MB
    if (!ordered || (count + 1) * g.words > kMaxAncestorWords)
        return;
    g.ancestors.assign((count + 1) * g.words, 0);
    for (size_t group = 0; group < count; ++group) {
        uint64_t* bits = &g.ancestors[group * g.words];
        bits[group >> 6] |= uint64_t{1} << (group & 63);
        for (uint32_t q = g.groupFromStart[group]; q < g.groupFromStart[group + 1]; ++q) {
            const uint64_t* from = &g.ancestors[static_cast<size_t>(g.groupFrom[q]) * g.words];
            for (size_t w = 0; w < g.words; ++w)
                bits[w] |= from[w];
        }
    }
}

void CCalcSkeleton::FirstSteps(ReachBase& g, const std::vector<int32_t>& base,
                               const std::vector<uint8_t>& inBase, int32_t nowhere) const {
    // The first steps of the members' own walks, and the groups of the
    // states they lead to.
    constexpr size_t kStates = 5;
    constexpr size_t kBranches = kDirections;
    const size_t nb = base.size();
    g.step.assign(2 * nb, -1);
    g.decide.assign(2 * nb, nowhere);
    g.outer.assign(nb, 0);
    g.outerPlaces.clear();
    for (size_t p = 0; p < nb; ++p) {
        const int32_t x = base[p];
        if (m_kinds[static_cast<size_t>(x)] == kKindZeroCond) {
            g.decide[2 * p] = g.group[p * kStates + kBranches];
            continue;
        }
        const int32_t axis[2] = {g.horizontal[p] ? kLeft : kUp, g.horizontal[p] ? kRight : kDown};
        for (size_t j = 0; j < 2; ++j) {
            const auto& next = m_next[axis[j]][static_cast<size_t>(x)];
            if (next.empty())
                continue;
            const auto c = static_cast<size_t>(next.front());
            g.step[2 * p + j] = inBase[c] ? g.place[c] : -2 - next.front();
            if (inBase[c]) {
                g.decide[2 * p + j] = g.group[static_cast<size_t>(g.place[c]) * kStates +
                                              static_cast<size_t>(axis[j])];
            } else {
                g.outer[p] = 1;
            }
        }
        if (g.outer[p])
            g.outerPlaces.push_back(static_cast<int32_t>(p));
    }
}
