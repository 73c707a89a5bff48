// The closed form of the pruning on a skeleton that is a tree: the trees of
// each set of needs (Variant), worked out once, and each fault's pruned list
// read off them, in list order.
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

void CCalcSkeleton::BuildVariant(Variant& v, bool loop, int32_t keepMotorEffects) const {
    const size_t n = m_elements.size();
    v.alive.assign(n, 0);
    v.anchor.assign(n, 0);
    v.parent.assign(n, -1);
    v.part.assign(n, -1);
    v.onPaths.assign(n, 0);
    v.anchors.clear();
    v.paths.clear();
    v.pathsFed.clear();
    v.pathsKept.clear();
    v.fedBelow.assign(n, 0);
    for (size_t i = 0; i < n; ++i) {
        const Need need = m_needs[VariantOf(loop, keepMotorEffects)][i];
        v.alive[i] = need != Need::Always;
        v.anchor[i] = need == Need::Below || need == Need::Above || need == Need::Either;
    }
    // Each part of the alive elements, rooted at an anchor when it has one,
    // so that an element lies on the paths between the anchors exactly when
    // an anchor lies below it.
    std::vector<int32_t> order;
    std::vector<int32_t> count(n, 0);
    for (size_t start = 0; start < n; ++start) {
        if (!v.alive[start] || v.part[start] >= 0)
            continue;
        const auto part = static_cast<int32_t>(v.anchors.size());
        // Gather the part, then root it.
        std::vector<int32_t> members{static_cast<int32_t>(start)};
        v.part[start] = part;
        for (size_t k = 0; k < members.size(); ++k) {
            const auto x = static_cast<size_t>(members[k]);
            for (int32_t d = 0; d < kDirections; ++d) {
                for (int32_t c : m_next[d][x]) {
                    const auto cu = static_cast<size_t>(c);
                    if (v.alive[cu] && v.part[cu] < 0) {
                        v.part[cu] = part;
                        members.push_back(c);
                    }
                }
            }
        }
        int32_t root = members.front();
        int32_t anchors = 0;
        for (int32_t x : members) {
            if (v.anchor[static_cast<size_t>(x)]) {
                if (anchors == 0)
                    root = x;
                ++anchors;
            }
        }
        v.anchors.push_back(anchors);
        order.assign(1, root);
        v.parent[static_cast<size_t>(root)] = -1;
        for (size_t k = 0; k < order.size(); ++k) {
            const auto x = static_cast<size_t>(order[k]);
            for (int32_t d = 0; d < kDirections; ++d) {
                for (int32_t c : m_next[d][x]) {
                    const auto cu = static_cast<size_t>(c);
                    if (v.part[cu] == part && c != root && v.parent[cu] < 0 && c != v.parent[x]) {
                        v.parent[cu] = static_cast<int32_t>(x);
                        order.push_back(c);
                    }
                }
            }
        }
        for (size_t k = order.size(); k-- > 0;) {
            const auto x = static_cast<size_t>(order[k]);
            count[x] += v.anchor[x];
            if (v.parent[x] >= 0)
                count[static_cast<size_t>(v.parent[x])] += count[x];
        }
        std::vector<int32_t> paths;
        if (anchors > 0) {
            for (int32_t x : members) {
                if (count[static_cast<size_t>(x)] >= 1) {
                    v.onPaths[static_cast<size_t>(x)] = 1;
                    paths.push_back(x);
                }
            }
        }
        std::sort(paths.begin(), paths.end());
        AddPaths(v, loop, std::move(paths));
    }
}

void CCalcSkeleton::AddPaths(Variant& v, bool loop, std::vector<int32_t> paths) const {
    // What the supply pass keeps of the paths alone.
    std::vector<int32_t> pathsKept;
    bool fed = false;
    for (int32_t x : paths)
        fed = fed ||
              (loop ? IsKindOf(x, {kKindGenerator}) : IsKindOf(x, {kKindSource, kKindGenerator}));
    if (loop && !fed && !paths.empty()) {
        std::vector<uint8_t> fedBelow;
        FedInLoop(paths, fedBelow);
        for (size_t p = 0; p < paths.size(); ++p) {
            const auto x = static_cast<size_t>(paths[p]);
            v.fedBelow[x] = fedBelow[p];
            if (fedBelow[p] || IsKindOf(paths[p], {kKindTrans3, kKindTrans1}))
                pathsKept.push_back(paths[p]);
        }
    }
    v.pathsFed.push_back(fed ? 1 : 0);
    v.pathsKept.push_back(std::move(pathsKept));
    v.paths.push_back(std::move(paths));
}

bool CCalcSkeleton::Prune(const Variant& v, int32_t fault, bool loop,
                          const std::vector<int32_t>*& kept) const {
    Scratch& s = m_scratch;
    std::vector<int32_t>& out = s.kept;
    out.clear();
    kept = &out;
    // A fault switched off goes with the dead ends, and then nothing
    // reaches it.
    if (m_elements[static_cast<size_t>(fault)]->IsOff() != 0)
        return true;
    int32_t part = -1;
    int32_t attach = -1;
    std::vector<int32_t>& path = s.path;
    if (!KeepReachingFault(v, fault, part, attach, path))
        return false;
    if (part < 0) {
        out = path;
        if (loop)
            KeepFedInLoop(out);
        else
            KeepFedThreePhase(out);
        return true;
    }
    // The paths of the part and the fault's way to them: what the supply
    // pass keeps of the paths alone was worked out with them. The feeds
    // (and in the loop the transformers) need one neighbour only, so they
    // lie on the paths and the way holds none but the fault itself may be
    // one: without one, the way is fed as the element it joins feeds it,
    // and adds nothing to what the paths keep.
    const auto pu = static_cast<size_t>(part);
    const std::vector<int32_t>& paths = v.paths[pu];
    auto feedKind = [&](int32_t x) {
        return loop ? IsKindOf(x, {kKindTrans3, kKindTrans1, kKindGenerator})
                    : IsKindOf(x, {kKindSource, kKindGenerator});
    };
    auto withWay = [&](const std::vector<int32_t>& onPaths, std::vector<int32_t>& way) {
        if (way.empty()) {
            kept = &onPaths;
            return;
        }
        std::sort(way.begin(), way.end());
        MergeInto(onPaths, way, out);
    };
    if (std::any_of(path.begin(), path.end(), feedKind)) {
        // A feed on the way (the fault can be one): the pass itself on the
        // tree.
        withWay(paths, path); // into out, the way not empty
        if (loop)
            KeepFedInLoop(out);
        else
            KeepFedThreePhase(out);
        return true;
    }
    // Three-phase, a feed anywhere feeds all of the tree, none nothing; in
    // the loop, a generator all of it.
    if (v.pathsFed[pu]) {
        withWay(paths, path);
        return true;
    }
    if (!loop)
        return true;
    // The loop: the element the way joins passes a feed on to it when it is
    // fed from below by a transformer of the paths, or is a transformer
    // whose lower side is the way.
    bool fed = v.fedBelow[static_cast<size_t>(attach)] != 0;
    if (!fed && !path.empty() && IsKindOf(attach, {kKindTrans3, kKindTrans1})) {
        const auto& below = m_next[kDown][static_cast<size_t>(attach)];
        fed = std::find(below.begin(), below.end(), path.back()) != below.end();
    }
    if (!fed)
        path.clear();
    withWay(v.pathsKept[pu], path);
    return true;
}

bool CCalcSkeleton::KeepReachingFault(const Variant& v, int32_t fault, int32_t& part,
                                      int32_t& attach, std::vector<int32_t>& path) const {
    const auto f = static_cast<size_t>(fault);
    // The dead-end pass keeps the paths between the anchors of the fault's
    // part and the fault (which is never a dead end itself); the second
    // pass keeps that tree alone.
    int32_t entry = fault; // where the fault's path joins its part
    if (!v.alive[f]) {
        // A kind that is dead wherever it stands hangs on one alive
        // neighbour at most (a consumer, a machine, a source).
        entry = -1;
        for (int32_t d = 0; d < kDirections; ++d) {
            for (int32_t c : m_next[d][f]) {
                if (!v.alive[static_cast<size_t>(c)])
                    continue;
                if (entry >= 0)
                    return false;
                entry = c;
            }
        }
    }
    path.assign(1, fault);
    part = -1;
    attach = -1;
    if (entry >= 0) {
        const int32_t entryPart = v.part[static_cast<size_t>(entry)];
        if (v.anchors[static_cast<size_t>(entryPart)] > 0) {
            part = entryPart;
            path.clear();
            if (entry != fault)
                path.push_back(fault);
            int32_t x = entry;
            for (; !v.onPaths[static_cast<size_t>(x)]; x = v.parent[static_cast<size_t>(x)])
                path.push_back(x);
            attach = x;
        }
    }
    return true;
}

// Three-phase: a source or a generator anywhere in the tree feeds all of it.
void CCalcSkeleton::KeepFedThreePhase(std::vector<int32_t>& kept) const {
    const bool fed = std::any_of(kept.begin(), kept.end(), [&](int32_t x) {
        return IsKindOf(x, {kKindSource, kKindGenerator});
    });
    if (!fed)
        kept.clear();
}

void CCalcSkeleton::KeepFedInLoop(std::vector<int32_t>& kept) const {
    // Earth-fault loop: an element is fed when its way to a transformer
    // enters the transformer from below (a walk upward meets it; a walk
    // downward goes through it and on), whatever other transformers the
    // way crosses; a generator feeds all of the tree.
    if (std::any_of(kept.begin(), kept.end(),
                    [&](int32_t x) { return IsKindOf(x, {kKindGenerator}); }))
        return;
    Scratch& s = m_scratch;
    std::vector<uint8_t>& fed = s.fedByPlace;
    FedInLoop(kept, fed);
    std::vector<int32_t>& all = s.all;
    all.swap(kept);
    kept.clear();
    for (size_t p = 0; p < all.size(); ++p) {
        if (fed[p] || IsKindOf(all[p], {kKindTrans3, kKindTrans1}))
            kept.push_back(all[p]);
    }
}

void CCalcSkeleton::FedInLoop(const std::vector<int32_t>& kept,
                              std::vector<uint8_t>& fedOut) const {
    // The tree rooted at its first element; its elements by place in kept,
    // marked with their place for the neighbour steps.
    constexpr size_t kNone = static_cast<size_t>(-1);
    Scratch& s = m_scratch;
    const size_t k = kept.size();
    const uint32_t stamp = s.Next();
    for (size_t p = 0; p < k; ++p) {
        const auto x = static_cast<size_t>(kept[p]);
        s.mark[x] = stamp;
        s.place[x] = static_cast<int32_t>(p);
    }
    auto place = [&s, stamp](int32_t x) {
        const auto i = static_cast<size_t>(x);
        return s.mark[i] == stamp ? static_cast<size_t>(s.place[i]) : kNone;
    };
    std::vector<size_t>& parent = s.parent;
    std::vector<size_t>& order = s.order;
    std::vector<uint8_t>& seen = s.seen;
    parent.assign(k, kNone);
    order.clear();
    seen.assign(k, 0);
    if (k > 0) {
        order.push_back(0);
        seen[0] = 1;
    }
    for (size_t q = 0; q < order.size(); ++q) {
        const auto x = static_cast<size_t>(kept[order[q]]);
        for (int32_t d = 0; d < kDirections; ++d) {
            for (int32_t c : m_next[d][x]) {
                const size_t p = place(c);
                if (p != kNone && !seen[p]) {
                    seen[p] = 1;
                    parent[p] = order[q];
                    order.push_back(p);
                }
            }
        }
    }
    // A transformer whose lower side is its child feeds the child's
    // subtree; one whose lower side is its parent feeds all but its own
    // subtree, so only what lies in the subtrees of all of those is left
    // unfed by them.
    std::vector<uint8_t>& feedsSubtree = s.feedsSubtree;
    std::vector<int32_t>& feedsOutside = s.feedsOutside;
    feedsSubtree.assign(k, 0);
    feedsOutside.assign(k, 0);
    int32_t outside = 0;
    for (size_t p = 0; p < k; ++p) {
        if (!IsKindOf(kept[p], {kKindTrans3, kKindTrans1}))
            continue;
        for (int32_t below : m_next[kDown][static_cast<size_t>(kept[p])]) {
            const size_t b = place(below);
            if (b == kNone)
                continue;
            if (parent[b] == p) {
                feedsSubtree[b] = 1;
            } else if (feedsOutside[p] == 0) {
                feedsOutside[p] = 1;
                ++outside;
            }
        }
    }
    std::vector<uint8_t>& fed = s.fed;
    std::vector<int32_t>& within = s.within; // the subtrees of those it lies in
    fed.assign(k, 0);
    within.assign(k, 0);
    for (size_t p : order) {
        const size_t up = parent[p];
        fed[p] = feedsSubtree[p] || (up != kNone && fed[up]);
        within[p] = feedsOutside[p] + (up != kNone ? within[up] : 0);
    }
    fedOut.assign(k, 0);
    for (size_t p = 0; p < k; ++p)
        fedOut[p] = fed[p] || within[p] < outside ? 1 : 0;
}

bool CCalcSkeleton::DoPrunePhase(CObjElementList& list, CObjElement* fault,
                                 int32_t keepMotorEffects) const {
    return Matches(list) && DoPrunePhaseOfAll(list, fault, keepMotorEffects);
}

bool CCalcSkeleton::DoPrunePhaseOfAll(CObjElementList& list, CObjElement* fault,
                                      int32_t keepMotorEffects) const {
    const int32_t f = IndexOf(fault);
    if (!m_bTree || f < 0)
        return false;
    const std::vector<int32_t>* kept = nullptr;
    if (keepMotorEffects != 1 && !m_bPhaseBareBuilt) {
        BuildVariant(m_phaseBare, false, 0);
        m_bPhaseBareBuilt = true;
    }
    if (!Prune(keepMotorEffects == 1 ? m_phase : m_phaseBare, f, false, kept))
        return false;
    Fill(list, *kept);
    return true;
}

bool CCalcSkeleton::DoPruneLoop(CObjElementList& list, CObjElement* fault) const {
    return Matches(list) && DoPruneLoopOfAll(list, fault);
}

bool CCalcSkeleton::DoPruneLoopOfAll(CObjElementList& list, CObjElement* fault) const {
    const int32_t f = IndexOf(fault);
    if (!m_bTree || f < 0)
        return false;
    const std::vector<int32_t>* kept = nullptr;
    if (!Prune(m_loop, f, true, kept))
        return false;
    Fill(list, *kept);
    return true;
}
