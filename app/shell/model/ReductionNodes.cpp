// The build stage of the network reductions: the node list is made of the
// chains of elements, so it is built here, above the calculation, where the
// element list and its walks are.

#include "ReductionNodes.h"

#include "CObjElement.h"
#include "CObjElementList.h"

#include "CCalcSkeleton.h"
#include "CCalcTerms.h"
#include "CElementMachine.h"
#include "app/elements/frame/CEleFrame.h"
#include "app/records/ElementKinds.h"

#include <algorithm>
#include <array>
#include <initializer_list>
#include <iterator>
#include <memory>
#include <new>
#include <utility>
#include <vector>

namespace {

constexpr int32_t kUp = 16;
constexpr int32_t kRight = 32;
constexpr int32_t kDown = 64;
constexpr int32_t kLeft = 128;

// A node standing for the element alone, with zero values: a machine that
// is itself the fault point, or a junction.
void SetAlone(CPercentZ* node, CObjElement* element, uint32_t kind, bool fault,
              const fw::CRect* rect = nullptr) {
    node->m_nKind = kind;
    if (rect)
        node->m_rect = *rect;
    else
        element->GetSymbolRect(&node->m_rect);
    node->m_pElement = element;
    node->m_nFaultPoint = fault ? 1 : 0;
}

// The elements of the kinds a build starts its nodes from, sorted by kind
// in one pass over the list, in list order, each with its index in the
// command's skeleton where the command's terms serve the list (else -1):
// their kinds are taken from the terms then.
struct Start {
    CObjElement* element;
    int32_t id;
};
struct Starts {
    static constexpr uint32_t kSmallKinds = 32;
    static constexpr size_t kKinds = 4;
    Starts(const CObjElementList& elements, const int32_t (&kinds)[kKinds], CCalcTerms* terms) {
        std::copy(std::begin(kinds), std::end(kinds), m_kinds.begin());
        // Each kind's list straight away, in room the builds before left.
        std::vector<Room>& pool = Pool();
        for (Room& of : m_of) {
            if (!pool.empty()) {
                of = std::move(pool.back());
                pool.pop_back();
                of.size = 0;
            }
        }
        if (terms && terms->IsOf(elements.GetSkeleton())) {
            // Each element's kind's place by its index in one look; the
            // element by its index too (the list's own are not read). With
            // room for every element in each kind's list, each start is
            // written without a check.
            const CCalcSkeleton* skeleton = elements.GetSkeleton();
            const int8_t* placeOf = terms->KindSlots(kinds);
            m_indexed = true;
            const std::vector<int32_t>& ids = elements.GetIndexes();
            Start* to[kKinds];
            for (size_t k = 0; k < kKinds; ++k) {
                m_of[k].Reserve(ids.size());
                to[k] = m_of[k].data.get();
            }
            for (const int32_t *id = ids.data(), *last = id + ids.size(); id != last; ++id) {
                const int k = placeOf[*id];
                if (k >= 0)
                    *to[k]++ = {skeleton->ElementAt(*id), *id};
            }
            for (size_t k = 0; k < kKinds; ++k)
                m_of[k].size = static_cast<size_t>(to[k] - m_of[k].data.get());
        } else {
            // Each element's kind's place in one look (the kinds are small).
            int8_t placeOf[kSmallKinds];
            std::fill(std::begin(placeOf), std::end(placeOf), int8_t{-1});
            for (size_t k = kKinds; k-- > 0;) {
                if (static_cast<uint32_t>(m_kinds[k]) < kSmallKinds)
                    placeOf[m_kinds[k]] = static_cast<int8_t>(k);
            }
            auto placeOfKind = [&](int32_t kind) -> int {
                if (static_cast<uint32_t>(kind) < kSmallKinds)
                    return placeOf[kind];
                const auto it = std::find(m_kinds.begin(), m_kinds.end(), kind);
                return it == m_kinds.end() ? -1 : static_cast<int>(it - m_kinds.begin());
            };
            for (size_t k = 0; k < kKinds; ++k)
                m_of[k].Reserve(elements.GetCount());
            for (CObjElement* e : elements) {
                const int k = placeOfKind(e->GetKind());
                if (k >= 0) {
                    Room& of = m_of[static_cast<size_t>(k)];
                    of.data[of.size++] = {e, -1};
                }
            }
        }
    }
    Starts(const Starts&) = delete;
    Starts& operator=(const Starts&) = delete;
    // The room goes back for the next build; short of memory for the
    // pool's own slot, it is freed instead (a destructor must not throw).
    ~Starts() {
        try {
            std::vector<Room>& pool = Pool();
            for (Room& of : m_of)
                pool.push_back(std::move(of));
        } catch (const std::bad_alloc&) {
        }
    }
    // Nodes to make room for: a node a start, and about as many branches.
    size_t Nodes() const {
        size_t count = 0;
        for (const Room& of : m_of)
            count += of.size;
        return 2 * count;
    }
    // Those of the kind still in the list now, as a collection by kind from
    // the list would give them: the list only loses elements.
    struct Span {
        const Start* first;
        const Start* last;
        const Start* begin() const { return first; }
        const Start* end() const { return last; }
    };
    Span Of(int32_t kind, const CObjElementList& elements) {
        Room& of = m_of[static_cast<size_t>(std::find(m_kinds.begin(), m_kinds.end(), kind) -
                                            m_kinds.begin())];
        Start* const first = of.data.get();
        Start* last = first + of.size;
        // On a list indexed in order each start has its index (the terms
        // served the list): the list's flag by index answers alone.
        if (elements.IsIndexedInOrder() && m_indexed)
            last = std::remove_if(first, last,
                                  [&](const Start& s) { return !elements.HoldsIndex(s.id); });
        else
            last = std::remove_if(first, last,
                                  [&](const Start& s) { return !elements.Holds(s.element, s.id); });
        of.size = static_cast<size_t>(last - first);
        return {first, last};
    }

private:
    // A kind's list in room of its own, which comes and goes with the
    // builds: made at once for as many starts as there are elements.
    struct Room {
        std::unique_ptr<Start[]> data;
        size_t room = 0;
        size_t size = 0;
        void Reserve(size_t count) {
            if (count > room) {
                data.reset(new Start[count]);
                room = count;
            }
        }
    };
    static std::vector<Room>& Pool() {
        thread_local std::vector<Room> pool;
        return pool;
    }
    std::array<int32_t, kKinds> m_kinds;
    std::array<Room, kKinds> m_of;
    bool m_indexed = false; // each start with its index in the list's skeleton
};

// A node the junction preparation would merge into a junction beside it:
// a branch without impedance (a junction beside one is known apart).
bool IsZeroBranch(const CPercentZ& n) {
    return n.m_nKind != 8 && CPercentZList::HasNoSideImpedance(n);
}

// The fault's index in the list's skeleton, -1 where there is none.
int32_t IndexOfFault(const CObjElementList& elements, const CObjElement* fault) {
    const CCalcSkeleton* skeleton = elements.GetSkeleton();
    return skeleton && fault ? skeleton->IndexOf(fault) : -1;
}

using Walk = void (CObjElementList::*)(CPercentZ&, const CEleDocSettings&, CObjElement*, int32_t,
                                       CObjElement*, int32_t, int32_t*, CCalcTerms*);

// A start's nodes (a junction's, or a supply's or machine's chain) as the
// command's terms keep them from one fault to the next. Most faults leave a
// start's surroundings as the last one did: a build is a function of what
// it finds in the list, so one that finds the same makes the same nodes and
// takes out the same elements, as long as it meets no fault (the walks stop
// at the fault, and only there do they ask which element is the fault).
class KeptBuild {
public:
    // The terms that keep the builds of the list's starts: the command's
    // where they serve the list, which its indexes answer; else none.
    static CCalcTerms* Keeper(CCalcTerms* terms, const CEleDocSettings& settings,
                              const CObjElementList& elements) {
        return terms && elements.IsIndexedInOrder() &&
                       terms->Serves(elements.GetSkeleton(), settings.dBaseCapacity)
                   ? terms
                   : nullptr;
    }
    // The start's kept build with the keeper's terms (else none), for the
    // three-phase or the loop walks.
    static CCalcTerms::KeptBuild* Of(CCalcTerms* keeper, const Start& start, bool loop) {
        return start.id >= 0 && keeper ? &keeper->KeptBuildOf(start.id, loop) : nullptr;
    }
    // Makes the nodes of the start's kept build (if any) when this build
    // would find the list as that one did: every index it looked at in the
    // list or not as then, and none of those in it the fault (nor the start
    // itself). Else nothing: false. Apart from the recording, which most
    // starts (replayed) do not need.
    // A branch without impedance among them is told in zeroBranch.
    static bool Replayed(const CCalcTerms::KeptBuild* built, CObjElementList& elements,
                         CPercentZList& nodes, int32_t startId, int32_t faultId, bool& zeroBranch) {
        if (!built || !built->have || !FindsAsBefore(*built, elements, startId, faultId))
            return false;
        zeroBranch |= built->zeroBranch;
        nodes.DoAddNew(built->nodes);
        const int32_t* ids = built->ids.data();
        elements.TakeOutIndexes(ids + built->in + built->out, ids + built->ids.size());
        return true;
    }
    // The build of a start whose kept build (built, else none) was not
    // replayed: it is recorded where there is one. A branch without
    // impedance among its nodes is told in zeroBranch when it ends.
    KeptBuild(CCalcTerms* keeper, CCalcTerms::KeptBuild* built, CObjElementList& elements,
              CPercentZList& nodes, const Start& start, int32_t faultId, bool& zeroBranch)
        : m_elements(elements), m_nodes(nodes), m_startId(start.id), m_faultId(faultId),
          m_keeper(keeper), m_built(built), m_zeroBranch(zeroBranch) {
        m_first = m_nodes.GetCount();
        if (!m_built)
            return;
        m_new = &m_keeper->NewBuild();
        m_new->gone.clear();
        m_elements.SetGoneTrail(&m_new->gone);
    }
    KeptBuild(const KeptBuild&) = delete;
    KeptBuild& operator=(const KeptBuild&) = delete;
    ~KeptBuild() {
        if (m_new)
            m_elements.SetGoneTrail(nullptr);
    }

    // A walk from the start's index, or from the index given, begins.
    void Walks(int32_t direction, int32_t from) {
        if (!m_built)
            return;
        if (m_walks < std::size(m_walked))
            m_walked[m_walks++] = {direction, from, m_new->gone.size()};
        else
            m_recordable = false;
    }
    // The build asked something the list alone does not answer.
    void Unkept() { m_recordable = false; }
    // The build has ended: what it made and found is kept in place of the
    // last, unless it met the fault (a build of no use to another fault,
    // which leaves the last as it was). The searches of a junction's
    // branches read a first part of its neighbours on each side, and a walk
    // those of each element it passes in its direction: all of them are
    // what it looked at. Those taken out were in the list before.
    void Keep(bool junction) {
        const auto first = m_nodes.begin() + static_cast<std::ptrdiff_t>(m_first);
        const bool zero =
            std::any_of(first, m_nodes.end(), [](const CPercentZ* n) { return IsZeroBranch(*n); });
        m_zeroBranch |= zero;
        if (!m_built)
            return;
        m_elements.SetGoneTrail(nullptr);
        if (!m_recordable || m_startId == m_faultId)
            return;
        const CCalcSkeleton* skeleton = m_elements.GetSkeleton();
        const std::vector<int32_t>& gone = m_new->gone;
        // A build that took the fault out met it (each element a walk took
        // after its start was looked at): nothing need be looked at again.
        if (std::find(gone.begin(), gone.end(), m_faultId) != gone.end())
            return;
        m_new->in.clear();
        m_new->out.clear();
        auto look = [&](int32_t id, int32_t direction) {
            const std::vector<int32_t>* next = skeleton->Neighbours(id, direction);
            if (!next)
                return true;
            for (int32_t c : *next) {
                const bool was = m_elements.HoldsIndex(c) ||
                                 std::find(gone.begin(), gone.end(), c) != gone.end();
                if (was && c == m_faultId)
                    return false;
                (was ? m_new->in : m_new->out).push_back(c);
            }
            return true;
        };
        if (junction) {
            for (int32_t direction : {kUp, kDown, kLeft, kRight}) {
                if (!look(m_startId, direction))
                    return;
            }
        }
        for (size_t w = 0; w < m_walks; ++w) {
            const Walked& walk = m_walked[w];
            if (!look(walk.from, walk.direction))
                return;
            const size_t to = w + 1 < m_walks ? m_walked[w + 1].trail : gone.size();
            for (size_t k = walk.trail; k < to; ++k) {
                if (gone[k] != walk.from && !look(gone[k], walk.direction))
                    return;
            }
        }
        m_new->nodes.clear();
        for (auto it = m_nodes.begin() + static_cast<std::ptrdiff_t>(m_first); it != m_nodes.end();
             ++it)
            m_new->nodes.push_back(**it);
        CCalcTerms::KeptBuild& built = *m_built;
        built.ids.clear();
        built.ids.insert(built.ids.end(), m_new->in.begin(), m_new->in.end());
        built.ids.insert(built.ids.end(), m_new->out.begin(), m_new->out.end());
        built.ids.insert(built.ids.end(), gone.begin(), gone.end());
        built.in = static_cast<uint32_t>(m_new->in.size());
        built.out = static_cast<uint32_t>(m_new->out.size());
        built.nodes.swap(m_new->nodes);
        built.zeroBranch = zero;
        built.have = true;
    }

private:
    static bool FindsAsBefore(const CCalcTerms::KeptBuild& built, const CObjElementList& elements,
                              int32_t startId, int32_t faultId) {
        if (startId == faultId)
            return false;
        // Most builds find the list as before: the indexes that were not in
        // it (most of them) are read four at a time, with one test for all.
        const int32_t* id = built.ids.data();
        const int32_t* const in = id + built.in;
        for (; id != in; ++id) {
            if (!elements.HoldsIndex(*id) | (*id == faultId))
                return false;
        }
        const int32_t* const out = in + built.out;
        for (; out - id >= 4; id += 4) {
            if (elements.HoldsIndex(id[0]) | elements.HoldsIndex(id[1]) |
                elements.HoldsIndex(id[2]) | elements.HoldsIndex(id[3]))
                return false;
        }
        for (; id != out; ++id) {
            if (elements.HoldsIndex(*id))
                return false;
        }
        return true;
    }

    CObjElementList& m_elements;
    CPercentZList& m_nodes;
    const int32_t m_startId;
    const int32_t m_faultId;
    CCalcTerms* const m_keeper;
    CCalcTerms::KeptBuild* const m_built;
    bool& m_zeroBranch;
    // Where a build is recorded until it is kept, null unless it is.
    CCalcTerms::Recording* m_new = nullptr;
    size_t m_first = 0;
    // Each walk's direction, the index it starts from and where its indexes
    // start in the trail.
    struct Walked {
        int32_t direction;
        int32_t from;
        size_t trail;
    };
    Walked m_walked[16];
    size_t m_walks = 0;
    bool m_recordable = true;
};

// A junction node and every branch leaving it, where the junction's kept
// build was not replayed.
void BuildJunction(KeptBuild& kept, CPercentZList& nodes, const CEleDocSettings& settings,
                   CObjElementList& elements, const Start& junction, CObjElement* fault, Walk walk,
                   CCalcTerms* terms) {
    CObjElement* zc = junction.element;
    SetAlone(nodes.DoAddNew(), zc, 8, zc == fault,
             junction.id >= 0 ? &terms->RectOf(junction.id, zc) : nullptr);
    auto branch = [&](CObjElement* from, int32_t fromId, int32_t direction, int32_t* reached) {
        kept.Walks(direction, fromId);
        CPercentZ* node = nodes.DoAddNew();
        (elements.*walk)(*node, settings, from, fromId, fault, direction, reached, terms);
        node->m_nKind = CPercentZ::kindBranch;
        node->m_bUpright = direction == kUp || direction == kDown;
    };
    // Each walk takes its branch's elements out of the list, so the next
    // search finds the next branch.
    // The junction's index, where known, is the list's skeleton's.
    CObjElementList::NeighbourScan above;
    if (junction.id >= 0)
        above.id = junction.id;
    while (CObjElement* x = elements.FindNeighbourAgain(zc, kUp, above))
        branch(x, above.found, kUp, nullptr);
    CObjElementList::NeighbourScan below;
    below.id = above.id;
    while (CObjElement* x = elements.FindNeighbourAgain(zc, kDown, below))
        branch(x, below.found, kDown, nullptr);
    // A first search of a new scan is the plain search.
    CObjElementList::NeighbourScan left;
    left.id = above.id;
    if (CObjElement* x = elements.FindNeighbourAgain(zc, kLeft, left)) {
        int32_t reached = 0;
        branch(x, left.found, kLeft, &reached);
        // A leftward walk stops before the fault: the fault and what lies
        // beyond it make a branch of their own.
        if (reached == 1) {
            kept.Unkept();
            branch(fault, -1, kLeft, nullptr);
        }
    }
    CObjElementList::NeighbourScan right;
    right.id = above.id;
    if (CObjElement* x = elements.FindNeighbourAgain(zc, kRight, right))
        branch(x, right.found, kRight, nullptr);
    kept.Keep(true);
}

// A transformer's chain above it, up to its bus, as the loop of a fault
// below it returns through it: the whole chain whatever lies beyond the
// bus, so that what the pruning left out above (a bus with nothing else to
// feed) does not change a fault below. walked is what the walk in the
// working list summed; the skeleton, where there is one, gives the chain
// the pruning cut short.
CPercentZ ChainAbove(const CObjElementList& elements, const CObjElementList* whole,
                     const CCalcSkeleton* before, const CEleDocSettings& settings, CObjElement* t,
                     const CObjElement* fault, const CPercentZ& walked) {
    const CCalcSkeleton* skeleton = elements.GetSkeleton() ? elements.GetSkeleton() : before;
    const int32_t start = skeleton ? skeleton->IndexOf(t) : -1;
    if (start < 0 && !whole)
        return walked;
    // The next element up: by the skeleton's neighbours, else by a search
    // of the whole list (which takes nothing out of it).
    CObjElementList search;
    if (start < 0)
        search = *whole;
    CObjElement* at = t;
    int32_t id = start;
    auto next = [&]() -> CObjElement* {
        if (start >= 0) {
            const std::vector<int32_t>* up = skeleton->Neighbours(id, kUp);
            if (!up || up->empty())
                return nullptr;
            id = up->front();
            return skeleton->ElementAt(id);
        }
        return search.FindNeighbour(at, kUp, 0);
    };
    CPercentZ sum;
    for (;;) {
        CObjElement* e = next();
        if (!e)
            break;
        at = e;
        const int32_t kind = e->GetKind();
        if (kind == kKindZeroCond || kind == kKindGenerator || e == fault || e->IsOff() != 0)
            break;
        const CPercentZ z = e->DoCalcPercentZNPE(settings);
        sum.DoAddN(z);
        sum.DoAddPE(z);
    }
    CPercentZ out = walked;
    out.m_dRN = sum.m_dRN;
    out.m_dXN = sum.m_dXN;
    out.m_dRPE = sum.m_dRPE;
    out.m_dXPE = sum.m_dXPE;
    return out;
}

// An upward walk stops before the fault. Where nothing above took the fault
// (no junction above it, one the pruning left out as a dead end, or a
// transformer's walk up in the loop), the fault and what lies above it make
// a branch of their own, as the fault's own leftward branch does: its point
// is fed from below.
void BuildFaultLeftOver(CPercentZList& nodes, const CEleDocSettings& settings,
                        CObjElementList& elements, CObjElement* fault, Walk walk,
                        CCalcTerms* terms) {
    if (!fault || fault->GetKind() == kKindZeroCond || !elements.Holds(fault))
        return;
    CPercentZ* node = nodes.DoAddNew();
    (elements.*walk)(*node, settings, fault, -1, fault, kUp, nullptr, terms);
    node->m_nKind = CPercentZ::kindBranch;
    node->m_bUpright = true;
}

// A build's starts of the kinds given, each replayed from its kept build
// where that finds the list as before, else made and recorded.
class StartBuilds {
public:
    StartBuilds(CPercentZList& nodes, const CEleDocSettings& settings, CObjElementList& elements,
                CObjElement* fault, CCalcTerms* terms, const int32_t (&kinds)[Starts::kKinds],
                bool loop)
        : m_nodes(nodes), m_elements(elements), m_starts(elements, kinds, terms),
          m_faultId(IndexOfFault(elements, fault)),
          m_keeper(KeptBuild::Keeper(terms, settings, elements)), m_loop(loop) {
        nodes.DoReserve(m_starts.Nodes());
    }
    // make(start, kept) makes the nodes of each start of the kind still in
    // the list whose kept build was not replayed.
    template <class Make> void Each(int32_t kind, Make&& make) {
        for (const Start& start : m_starts.Of(kind, m_elements)) {
            CCalcTerms::KeptBuild* built = KeptBuild::Of(m_keeper, start, m_loop);
            if (KeptBuild::Replayed(built, m_elements, m_nodes, start.id, m_faultId, m_zeroBranch))
                continue;
            KeptBuild kept(m_keeper, built, m_elements, m_nodes, start, m_faultId, m_zeroBranch);
            make(start, kept);
        }
    }
    // Only a junction beside a junction or a branch without impedance gives
    // the preparation a merge: on the command's terms, the skeleton's
    // junctions that meet are known, and so are the builds' branches.
    bool MayMerge() const { return !m_keeper || m_zeroBranch || m_keeper->JunctionsMeet(); }

private:
    CPercentZList& m_nodes;
    CObjElementList& m_elements;
    Starts m_starts;
    const int32_t m_faultId;
    CCalcTerms* const m_keeper;
    const bool m_loop;
    bool m_zeroBranch = false;
};

} // namespace

bool DoBuildPhase(CPercentZList& nodes, const CEleDocSettings& settings, CObjElementList& elements,
                  CObjElement* fault, CCalcTerms* terms) {
    StartBuilds builds(nodes, settings, elements, fault, terms, {4, 6, 7, 8}, false);
    builds.Each(4, [&](const Start& start, KeptBuild& kept) {
        CObjElement* s = start.element;
        CPercentZ* node = nodes.DoAddNew();
        kept.Walks(kDown, start.id);
        elements.CollectPercentZ1Into(*node, settings, s, start.id, fault, kDown, nullptr, terms);
        node->m_nKind = 4;
        kept.Keep(false);
    });
    for (int32_t kind : {6, 7}) {
        builds.Each(kind, [&](const Start& start, KeptBuild& kept) {
            CObjElement* m = start.element;
            CPercentZ* node = nodes.DoAddNew();
            if (m == fault) {
                SetAlone(node, m, static_cast<uint32_t>(kind), true);
                elements.Remove(m);
                kept.Unkept();
            } else {
                const int32_t direction = kind == 6 ? kDown : kUp;
                kept.Walks(direction, start.id);
                elements.CollectPercentZ1Into(*node, settings, m, start.id, fault, direction,
                                              nullptr, terms);
                node->m_nKind = static_cast<uint32_t>(kind);
            }
            // The chain's sum becomes the machine's decayed contribution.
            if (start.id >= 0 && terms->Serves(elements.GetSkeleton(), settings.dBaseCapacity)) {
                terms->SetByMachine(start.id, *m, settings, *node);
            } else {
                CElementMachine machine(*m, settings);
                node->DoSetByElement(settings.dBaseCapacity, &machine);
            }
            kept.Keep(false);
        });
    }
    // Most junctions' builds are replayed: only the others are called for.
    builds.Each(8, [&](const Start& zc, KeptBuild& kept) {
        BuildJunction(kept, nodes, settings, elements, zc, fault,
                      &CObjElementList::CollectPercentZ1Into, terms);
    });
    BuildFaultLeftOver(nodes, settings, elements, fault, &CObjElementList::CollectPercentZ1Into,
                       terms);
    return builds.MayMerge();
}

bool DoBuildLoop(CPercentZList& nodes, const CEleDocSettings& settings, CObjElementList& elements,
                 CObjElement* fault, CCalcTerms* terms, const CObjElementList* whole,
                 const CCalcSkeleton* skeleton) {
    // The loop closes at the transformers: each node is its chain below and
    // the loop values of its chain above.
    StartBuilds builds(nodes, settings, elements, fault, terms, {5, 16, 6, 8}, true);
    for (int32_t kind : {5, 16}) {
        builds.Each(kind, [&](const Start& start, KeptBuild& kept) {
            CObjElement* t = start.element;
            CPercentZ* node = nodes.DoAddNew();
            kept.Walks(kDown, start.id);
            elements.CollectPercentZLoopInto(*node, settings, t, start.id, fault, kDown, nullptr,
                                             terms);
            node->m_nKind = static_cast<uint32_t>(kind);
            // The walk up starts at the transformer, which the walk down took
            // out: a walk takes its start out first and looks only upward,
            // so it need not be put back in the list.
            kept.Walks(kUp, start.id);
            CPercentZ above = elements.CollectPercentZLoop(settings, t, fault, kUp, nullptr, terms);
            node->m_rect.top = above.m_rect.top;
            above = ChainAbove(elements, whole, skeleton, settings, t, fault, above);
            // The chain above is read beyond what the walks record: a build
            // kept for another fault could hold a chain the fault now cuts.
            kept.Unkept();
            node->DoAddN(above);
            node->DoAddPE(above);
            kept.Keep(false);
        });
    }
    builds.Each(6, [&](const Start& start, KeptBuild& kept) {
        CObjElement* g = start.element;
        CPercentZ* node = nodes.DoAddNew();
        kept.Walks(kDown, start.id);
        elements.CollectPercentZLoopInto(*node, settings, g, start.id, fault, kDown, nullptr,
                                         terms);
        node->m_nKind = 6;
        kept.Keep(false);
    });
    builds.Each(8, [&](const Start& zc, KeptBuild& kept) {
        BuildJunction(kept, nodes, settings, elements, zc, fault,
                      &CObjElementList::CollectPercentZLoopInto, terms);
    });
    BuildFaultLeftOver(nodes, settings, elements, fault, &CObjElementList::CollectPercentZLoopInto,
                       terms);
    return builds.MayMerge();
}
