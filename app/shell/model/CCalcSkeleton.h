#pragma once

#include "CObjElementList.h"

#include "app/records/ElementKinds.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

class CObjElement;

// The connections of a whole skeleton as the short-circuit calculation
// prunes its working lists, worked out once for all the faults of one
// Calculation command.
//
// The calculation gives every fault a fresh copy of all the elements and
// prunes it in three passes (dead ends, elements that do not reach the
// fault, elements no supply feeds) before it reduces the rest. Done as the
// passes say, that costs the square of the skeleton or more for every
// fault. On a skeleton whose connections form a tree, in which no element
// but a zero conductor meets two others on one side and every connection
// is seen alike from both ends, the passes have a closed form: the dead-end
// pass keeps the elements on the paths between the elements that need one
// neighbour only (supplies, machines, and the fault), the second pass the
// tree of the fault among them, the third what a supply reaches from below.
// This class keeps those trees and gives each fault its pruned list in the
// list's order, exactly as the passes leave it; on any other skeleton it
// says so and the calculation runs the passes themselves.
class CCalcSkeleton {
public:
    // Worked out from the list of all the elements, in the order the
    // working lists of the calculation are copied from.
    explicit CCalcSkeleton(const CObjElementList& all);

    // The list of all the elements this was made from, as it was given.
    const CObjElementList& GetAll() const { return m_all; }
    // Whether the list holds exactly the elements, in the order, this was
    // made from: only such a list can be pruned here.
    bool Matches(const CObjElementList& list) const;
    // Whether the skeleton is a tree the closed form holds for.
    bool IsTree() const { return m_bTree; }

    // The element's index in the list this was made from, -1 for another.
    // The list building asks this at every step of its walks: an open
    // table by address answers in about one probe.
    int32_t IndexOf(const CObjElement* element) const {
        if (m_slots.empty())
            return -1;
        const size_t mask = m_slots.size() - 1;
        for (size_t s = SlotOf(element);; s = (s + 1) & mask) {
            const Slot& slot = m_slots[s];
            if (slot.element == element)
                return slot.id;
            if (!slot.element)
                return -1;
        }
    }
    size_t GetCount() const { return m_elements.size(); }
    CObjElement* ElementAt(int32_t index) const { return m_elements[static_cast<size_t>(index)]; }
    // The indexes of the elements the neighbour search finds in the
    // direction (16, 64, 128, 32), in list order; null for another
    // direction. Empty where the element has no terminal that way. Asked
    // at every step of the list building's walks, so inline.
    const std::vector<int32_t>* Neighbours(int32_t index, int32_t direction) const {
        const auto i = static_cast<size_t>(index);
        switch (direction) {
        case kDirUp:
            return &m_next[kUp][i];
        case kDirDown:
            return &m_next[kDown][i];
        case kDirLeft:
            return &m_next[kLeft][i];
        case kDirRight:
            return &m_next[kRight][i];
        default:
            return nullptr;
        }
    }

    // The working list as the three-phase passes (dead ends with the
    // motor-effect flag, unconnected, unfed by a supply) leave it, and as
    // the earth-fault loop passes (dead ends, unconnected, unfed by a
    // transformer or generator) leave it. False, and the list untouched,
    // where the closed form does not hold (the list does not match, the
    // skeleton is no such tree): the caller runs the passes.
    bool DoPrunePhase(CObjElementList& list, CObjElement* fault, int32_t keepMotorEffects) const;
    bool DoPruneLoop(CObjElementList& list, CObjElement* fault) const;
    // The dead-end pass alone, on any skeleton (loop: the earth-fault
    // loop's dead ends, else the three-phase ones with the flag): removing
    // a dead end never brings another to life, so the pass ends with the
    // same list whichever dead end goes first, and here each goes once
    // instead of a new pass over the list after each. False, the list
    // untouched, when it does not match.
    bool DoPruneDeadEnds(CObjElementList& list, CObjElement* fault, bool loop,
                         int32_t keepMotorEffects) const;
    // The same three for the list of all the elements this was made from,
    // which the caller need not copy (nor this compare): the list given is
    // filled with the pruned elements, and left as it was on false.
    bool DoPrunePhaseOfAll(CObjElementList& list, CObjElement* fault,
                           int32_t keepMotorEffects) const;
    bool DoPruneLoopOfAll(CObjElementList& list, CObjElement* fault) const;
    bool DoPruneDeadEndsOfAll(CObjElementList& list, CObjElement* fault, bool loop,
                              int32_t keepMotorEffects) const;
    // The two passes after the dead ends (elements that do not reach the
    // fault, elements that no supply feeds: loop, by a transformer or
    // generator), on the list as the dead ends left it. The passes walk a
    // consumed copy of the list for each element; here the walks mark what
    // they use up instead, without copies or searches through the list.
    // Whether an element reaches the fault is, on a skeleton of the path
    // form, one traversal for all of them: where no element but a zero
    // conductor has two neighbours on one side or neighbours both on its
    // axis and across it, and every connection is seen alike from both
    // ends, a walk enters an element from one neighbour and leaves by the
    // other, so what an earlier walk used up only leads back to where the
    // walks have been, and a walk reaches what the connections reach. Which
    // feed a walk meets first does depend on what was used up (a
    // transformer passed going down no longer feeds the bus below it), so
    // the supply pass always walks. False, the list untouched, where an
    // element is twice in the skeleton or the list is not taken from it in
    // its order.
    bool DoPruneReach(CObjElementList& list, CObjElement* fault, bool loop) const;
    // The dead ends and the two passes after them on the list of all the
    // elements, as DoPruneDeadEndsOfAll and DoPruneReach leave it: the
    // dead ends' members are the base and what the fault keeps alive of
    // what died without it, so the reach and supply passes take them as such instead of
    // from a list filled in between and searched for the base again. False,
    // the list untouched, where they would not start from a base (the
    // caller runs those two).
    bool DoPruneAllOfAll(CObjElementList& list, CObjElement* fault, bool loop,
                         int32_t keepMotorEffects) const;
    // Whether the skeleton is one DoPruneReach answers for.
    bool IsPathForm() const { return m_bPathForm; }

    // The two terms a reduction of the whole skeleton gave for a fault
    // (three-phase with flag 1, or the earth-fault loop), kept for the
    // command: the same fault reduced again gives the same terms. found is
    // false where no node held the fault.
    struct Reduction {
        bool found = false;
        CPercentZ first;
        CPercentZ second;
    };
    const Reduction* FindReduction(const CObjElement* fault, bool loop) const;
    void KeepReduction(const CObjElement* fault, bool loop, const Reduction& reduction) const;
    // A working list for a reduction, its room kept for the command instead
    // of made for every fault; one for each reduction under way, as a
    // reduction may ask for another's. Given back in the reverse order.
    CObjElementList& TakeWorkList() const;
    void GiveBackWorkList() const;

private:
    enum Direction { kUp, kDown, kLeft, kRight, kDirections };
    enum class Need { Never, Always, Below, Above, Either, BothAxis, TwoAny };

    // The trees of one set of pruning rules.
    struct Variant {
        std::vector<uint8_t> alive;              // not dead whatever the others
        std::vector<uint8_t> anchor;             // needs one neighbour only
        std::vector<int32_t> parent;             // in the tree of its part, -1 at the root
        std::vector<int32_t> part;               // the connected part, -1 when not alive
        std::vector<uint8_t> onPaths;            // on the paths between the anchors of its part
        std::vector<int32_t> anchors;            // by part: how many anchors
        std::vector<std::vector<int32_t>> paths; // by part: the elements on the paths, in order
        // By part, what the supply pass keeps of its paths alone: whether a
        // feed that feeds the whole tree is on them (three-phase: a source
        // or generator; loop: a generator), and in the loop the paths'
        // elements kept (none where a generator is on them), with by
        // element whether a transformer of the paths feeds it from below.
        std::vector<uint8_t> pathsFed;
        std::vector<std::vector<int32_t>> pathsKept;
        std::vector<uint8_t> fedBelow;
    };

    // The constructor's steps: the elements' symbols as the neighbour search
    // sees them (and their kinds); the index by address (false where an
    // element is twice in the list); each element's neighbours by the rows
    // of touching edges; the zero conductors' steps to zero conductors; the
    // finders of each element (and which elements lie across); whether
    // every neighbour above an element lies higher.
    struct Shape;
    struct Rows;
    void ReadShapes(std::vector<Shape>& shapes);
    bool IndexByAddress();
    static Rows RowsOf(const std::vector<Shape>& shapes, bool bottom);
    void FindNeighbours(const std::vector<Shape>& shapes);
    void TakeRow(const std::vector<Shape>& shapes, size_t i, int32_t d, const Rows& rows,
                 int32_t edge, std::vector<int32_t>& found);
    void TakeSide(size_t i, int32_t d, const std::vector<int32_t>* bucket);
    void IndexJunctionSteps(const std::vector<Shape>& shapes);
    void IndexFinders();
    bool RisesUp(const std::vector<Shape>& shapes) const;

    static Need NeedOf(const CObjElement* e, bool loop, int32_t keepMotorEffects);
    // Whether the passes' walk going d stops at the element: upward at a
    // supply or generator, downward at a consumer or motor effect.
    bool StopsWalk(size_t i, int32_t d) const {
        const int32_t kind = m_kinds[i];
        if (d == kUp)
            return kind == kKindSource || kind == kKindGenerator;
        if (d == kDown)
            return kind == kKindMotorEff || kind == kKindMotor || kind == kKindLoad ||
                   kind == kKindCapacitor;
        return false;
    }
    // One neighbour a side (a zero conductor, a junction, many above and
    // below it), every connection seen alike from both ends.
    bool HasPathLinks(size_t i, bool junction) const;
    // The skeleton's forms, by the neighbours found (junction: by element).
    bool FindsPathForm(const std::vector<uint8_t>& junction) const;
    bool FindsTree(const std::vector<uint8_t>& junction) const;
    void BuildVariant(Variant& v, bool loop, int32_t keepMotorEffects) const;
    // A part's paths (in list order) added to the variant, with what the
    // supply pass keeps of them alone.
    void AddPaths(Variant& v, bool loop, std::vector<int32_t> paths) const;
    // The pruned elements' indexes for the fault, in list order; false when
    // the fault is beyond the closed form (the caller runs the passes).
    // The list is the scratch's, or one kept by the variant.
    bool Prune(const Variant& v, int32_t fault, bool loop, const std::vector<int32_t>*& kept) const;
    // Its first pass: the dead ends gone and only what reaches the fault
    // left (false beyond the closed form): the paths of the fault's part
    // (part, -1 where it has no anchors) and the fault's way to them, from
    // the fault (path), which joins them at attach. The second: only what a
    // supply feeds, three-phase (a source or generator anywhere feeds the
    // tree) or in the earth-fault loop (by a transformer entered from
    // below, or a generator).
    bool KeepReachingFault(const Variant& v, int32_t fault, int32_t& part, int32_t& attach,
                           std::vector<int32_t>& path) const;
    void KeepFedThreePhase(std::vector<int32_t>& kept) const;
    void KeepFedInLoop(std::vector<int32_t>& kept) const;
    // By place in a tree (kept, a connected part of the skeleton): whether
    // a transformer of it feeds the element from below, the element itself
    // aside.
    void FedInLoop(const std::vector<int32_t>& kept, std::vector<uint8_t>& fedOut) const;
    bool IsKindOf(int32_t x, std::initializer_list<int32_t> kinds) const {
        const int32_t kind = m_kinds[static_cast<size_t>(x)];
        for (const int32_t k : kinds) {
            if (k == kind)
                return true;
        }
        return false;
    }
    void Fill(CObjElementList& list, const std::vector<int32_t>& kept) const {
        list.AssignFromSkeleton(this, kept);
    }
    // The dead-end pass over the members (in), from the elements of the
    // work list: each that is dead goes, and those that found it are asked
    // again; those that go are added to killed, in order, where given.
    void KillDeadEnds(const std::vector<Need>& needs, const CObjElement* fault,
                      std::vector<uint8_t>& in, std::vector<int32_t>& work,
                      std::vector<int32_t>* killed = nullptr) const;
    // Whether the element is dead among the members (alive, by element).
    template <class Alive>
    bool IsDeadEnd(const std::vector<Need>& needs, const CObjElement* fault, size_t i,
                   const Alive& alive) const;
    // A set of elements marked by a stamp in an array by element, with its
    // members' indexes in list order (null for a pass given them apart):
    // the passes after the dead ends see the few elements a fault keeps,
    // never all of the skeleton.
    struct Members {
        const std::vector<uint32_t>* mark = nullptr;
        uint32_t stamp = 0;
        const std::vector<int32_t>* ids = nullptr;
        // A mark that every list holds (a base's) counts too; a later
        // stamp does not.
        bool Has(size_t i) const {
            const uint32_t m = (*mark)[i];
            return m == stamp || m == Scratch::kAlways;
        }
    };
    // The list's members, marked by the stamp in in, or false where the
    // list is not a part of this skeleton's list in its order.
    bool MembersOf(const CObjElementList& list, uint32_t stamp, std::vector<int32_t>& ids) const;
    // The elements from whose walks the passes reach their goal: the fault
    // (unconnected) or a feed (unfed), among the members; in list order,
    // and marked by the members' stamp in the scratch's reached.
    void Reaching(const Members& in, int32_t fault, std::vector<int32_t>& keep) const;
    // The same, on members that hold all of what a dead-end pass leaves
    // without a fault (the base): the connections among the base are
    // gathered once, and each list adds only those of its other members.
    // False where no base is held by the members, or it is the lesser part.
    bool ReachingFromBase(const Members& in, int32_t fault, std::vector<int32_t>& keep) const;
    // Its work on the members that hold the base of the needs (variant),
    // with the others (in list order): the base members kept (the last
    // fault's list where it serves) and the others kept, in list order.
    void ReachFromBase(const Members& in, int32_t fault, size_t variant,
                       const std::vector<int32_t>& others, const std::vector<int32_t>*& baseKept,
                       std::vector<int32_t>& othersKept) const;
    struct ReachBase;
    // The walks' states among the base, and their groups (see ReachBase):
    // the members' places; the steps between their states, by the state
    // arrived in; the groups (strongly connected) and the groups that lead
    // to each; each group's ancestors where they take little room; the
    // first steps of the members' own walks.
    void BuildReachBase(ReachBase& g, const std::vector<int32_t>& base,
                        const std::vector<uint8_t>& inBase) const;
    struct StepLists {
        std::vector<uint32_t> start; // by state, and one past the last
        std::vector<int32_t> from;   // the states each is reached from
    };
    void PlaceBase(ReachBase& g, const std::vector<int32_t>& base) const;
    void BaseSteps(const ReachBase& g, const std::vector<int32_t>& base,
                   const std::vector<uint8_t>& inBase, StepLists& steps) const;
    static size_t FindGroups(const StepLists& steps, std::vector<int32_t>& group);
    static void GroupsLeadingTo(ReachBase& g, const StepLists& steps, size_t count);
    static void GroupAncestors(ReachBase& g, size_t count);
    void FirstSteps(ReachBase& g, const std::vector<int32_t>& base,
                    const std::vector<uint8_t>& inBase, int32_t nowhere) const;
    // The searches of Reaching, ReachFromBase and FedWalks.
    class ReachSearch;
    class BaseReachSearch;
    class FeedWalker;
    void Connected(const Members& in, int32_t fault, std::vector<int32_t>& keep) const;
    void Fed(const Members& in, bool loop, std::vector<int32_t>& keep) const;
    // The walks of Fed from the walkers, members in list order: whether each
    // is fed; with a base (by element), also whether each walk looked at an
    // element outside it (touched). With a base the members hold (held), the
    // zero conductors whose search found a feed going up among it alone are
    // marked in upHeld, and found so by the walks of any list that holds it.
    void FedWalks(const Members& in, bool loop, const std::vector<int32_t>& walkers,
                  std::vector<uint8_t>& fedOut, const std::vector<uint8_t>* base,
                  std::vector<uint8_t>* touched, const std::vector<uint8_t>* held = nullptr,
                  std::vector<uint8_t>* upHeld = nullptr) const;
    // Fed on members that hold a base, with the base's walks that never
    // looked outside it kept; false where no base is held by the members,
    // or it is the lesser part.
    bool FedFromBase(const Members& in, bool loop, std::vector<int32_t>& keep) const;
    // Its work on members that hold the base of the needs (variant), with
    // the others (in list order).
    void FedWithBase(const Members& in, bool loop, size_t variant,
                     const std::vector<int32_t>& others, std::vector<int32_t>& keep) const;
    // What the dead-end pass leaves without a fault, worked out once by
    // needs; and with a fault outside it, what the fault keeps alive of
    // what died without it (in list order).
    void EnsureDeadEndsBase(size_t variant) const;
    void RegionSurvivors(size_t variant, int32_t fault, std::vector<int32_t>& survivors) const;
    // The needs whose base the members (in list order) hold all of, and the
    // members beyond it; -1 where none, or it is the lesser part.
    int BaseWithin(const std::vector<int32_t>& ids, std::vector<int32_t>& others) const;
    // A stamp for one walk of the passes' walks, no element's used mark yet.
    uint32_t NextWalk() const {
        Scratch& s = m_scratch;
        if (++s.walk == 0) {
            std::fill(s.used.begin(), s.used.end(), 0);
            s.walk = 1;
        }
        return s.walk;
    }

    struct Slot {
        const CObjElement* element = nullptr;
        int32_t id = -1;
    };
    size_t SlotOf(const CObjElement* element) const {
        const auto key = static_cast<uint64_t>(reinterpret_cast<uintptr_t>(element));
        return static_cast<size_t>((key * 0x9E3779B97F4A7C15ull) >> m_slotShift);
    }

    CObjElementList m_all;
    std::vector<CObjElement*> m_elements;
    // The index by address: a power of two of slots, at most half used;
    // empty where an element is twice in the list (no index then).
    std::vector<Slot> m_slots;
    int m_slotShift = 63;
    std::vector<int32_t> m_kinds;
    // The neighbours of each element in each direction, in list order.
    std::vector<std::vector<int32_t>> m_next[kDirections];
    // A zero conductor's neighbours that are zero conductors, in list order
    // (none for other elements): by direction, those of element i are its
    // ids from its start at i to the start at i + 1.
    std::vector<uint32_t> m_nextJunctionStart[kDirections];
    std::vector<int32_t> m_nextJunctionIds[kDirections];
    // The elements that find each element as their neighbour, whatever the
    // direction: those of element i are m_foundIds from m_foundStart[i] to
    // m_foundStart[i + 1], in list order.
    std::vector<uint32_t> m_foundStart;
    std::vector<int32_t> m_foundIds;
    struct IdRange {
        const int32_t* first;
        const int32_t* last;
        const int32_t* begin() const { return first; }
        const int32_t* end() const { return last; }
    };
    IdRange Found(size_t i) const {
        const int32_t* ids = m_foundIds.data();
        return {ids + m_foundStart[i], ids + m_foundStart[i + 1]};
    }
    // The neighbours a walk steps to from the element: a zero conductor's
    // that are zero conductors, another's all.
    IdRange StepsOf(size_t i, int32_t d, bool junction) const {
        const auto dir = static_cast<size_t>(d);
        if (junction) {
            const int32_t* ids = m_nextJunctionIds[dir].data();
            const std::vector<uint32_t>& start = m_nextJunctionStart[dir];
            return {ids + start[i], ids + start[i + 1]};
        }
        const std::vector<int32_t>& next = m_next[dir][i];
        return {next.data(), next.data() + next.size()};
    }
    std::vector<uint8_t> m_horizontal;
    // By element: three-phase with motor effects kept, without, the loop.
    std::vector<Need> m_needs[3];
    // Working space of the faults, kept between them so that a calculation
    // neither allocates it again nor clears all of it for each: an element
    // is marked by the current stamp, and a new stamp unmarks all at once.
    struct Scratch {
        std::vector<uint32_t> mark; // by element: the stamp that marked it
        std::vector<int32_t> place; // by element marked: its place in a list
        uint32_t stamp = 0;
        // The passes after the dead ends, by the same stamp: the members,
        // those that reach the fault, and the states of the walks that do
        // (five by element).
        std::vector<uint32_t> in;
        std::vector<uint32_t> reached;
        std::vector<int32_t> members;
        // The walks' states by the members' places (five a member), and the
        // connections between members: by state, the members it is reached
        // from.
        std::vector<int32_t> memberPlace;
        std::vector<uint8_t> goodByPlace;
        std::vector<std::pair<uint32_t, int32_t>> edges;
        std::vector<uint32_t> edgeStart;
        std::vector<uint32_t> edgeNext;
        std::vector<int32_t> edgeFrom;
        std::vector<int32_t> connected;
        // The members beyond the base, and the steps of the walks they
        // add: into their own states, by state, a list threaded through
        // the steps (from which state), and into the base's groups, as
        // (group, from which state).
        std::vector<int32_t> others;
        std::vector<int32_t> addedHead;
        std::vector<int32_t> addedFrom;
        std::vector<int32_t> addedNext;
        std::vector<std::pair<int32_t, int32_t>> intoBase;
        std::vector<int64_t> pending;
        std::vector<uint64_t> closedGroups;
        std::vector<int32_t> extraKept;
        std::vector<int32_t> othersKept;
        std::vector<int32_t> baseKept;
        std::vector<int32_t> fedIds;
        // Fed's walks: those to do beside the base's kept ones, the
        // members beyond the base, and each walk's answer.
        std::vector<int32_t> fedWalkers;
        std::vector<int32_t> fedOthers;
        std::vector<uint8_t> fedByWalk;
        std::vector<int32_t> fedFound;
        std::vector<size_t> states;
        // By element: the walk that used it up (a stamp of its own, one a
        // walk).
        std::vector<uint32_t> used;
        uint32_t walk = 0;
        // By element, with the members' stamp: a walk that comes up to it
        // finds a feed going up (see Fed), and the elements a walk passed.
        std::vector<uint32_t> upFed;
        std::vector<int32_t> chain;
        // The dead-end pass with a fault outside what it leaves without one.
        std::vector<int32_t> work;
        std::vector<int32_t> survivors;
        std::vector<int32_t> lives;
        std::vector<std::pair<int32_t, int32_t>> turns;
        std::vector<int32_t> kept;
        std::vector<int32_t> path;
        std::vector<int32_t> all;
        std::vector<size_t> parent;
        std::vector<size_t> order;
        std::vector<uint8_t> seen;
        std::vector<uint8_t> feedsSubtree;
        std::vector<int32_t> feedsOutside;
        std::vector<uint8_t> fed;
        std::vector<int32_t> within;
        std::vector<uint8_t> fedByPlace;
        // By needs, the marks of the members and of those that reach the
        // fault where the base is among them: the base's are kept (the
        // greatest mark, which no stamp reaches), only the others' written
        // for each list.
        std::vector<uint32_t> baseIn[3];
        std::vector<uint32_t> baseReached[3];
        static constexpr uint32_t kAlways = UINT32_MAX;
        // A stamp no element carries yet.
        uint32_t Next();
        // Room for the marks of the passes after the dead ends, for n elements.
        void SizeFor(size_t n);
    };
    mutable Scratch m_scratch;
    // By needs: what the dead-end pass leaves without a fault, once asked,
    // by element and as the indexes in list order; and the members of the
    // pass with a fault, which is the same between faults (a fault adds its
    // own elements, and takes them out again when done).
    mutable std::vector<uint8_t> m_deadEndsBase[3];
    mutable std::vector<int32_t> m_deadEndsBaseIds[3];
    mutable std::vector<uint8_t> m_deadEndsIn[3];
    // By needs: by element, its place in the order the pass without a
    // fault killed them (the most for those it leaves).
    mutable std::vector<int32_t> m_deadEndsRank[3];
    // By needs: the walks among the base, made when a reach pass first
    // finds the base among its members. A walk's states (arriving at a
    // member going one way, a zero conductor's walk of all its branches)
    // lead to the next ones; which states lead to the fault's does not
    // depend on the fault (its own states are where the search starts), so
    // the states among the base are kept as the groups that lead to each
    // other (strongly connected), with the groups that lead to each group:
    // a fault marks whole groups instead of walking the base's states. The
    // members beyond the base take the places after it, written into place
    // for each list.
    struct ReachBase {
        bool built = false;
        std::vector<int32_t> place;      // by element: its place (base, or the list's others)
        std::vector<int32_t> kinds;      // by base place
        std::vector<uint8_t> horizontal; // by base place
        // By base place, two a member: where its own walks step first (its
        // axis, up or left first) as a base place, -1 nowhere, -2 - the
        // element beyond the base.
        std::vector<int32_t> step;
        std::vector<int32_t> group;           // by state of the base
        std::vector<uint32_t> groupFromStart; // by group: its first entry in groupFrom
        std::vector<int32_t> groupFrom;       // the groups that lead to it
        std::vector<uint32_t> marked;         // by group: the fault's stamp when it leads there
        // By base place, two a member: the groups of the states its own
        // walks (or a zero conductor's walk) step into within the base, the
        // last group (never marked) for none; and whether a walk of its
        // steps beyond the base.
        std::vector<int32_t> decide;
        std::vector<uint8_t> outer;
        std::vector<int32_t> outerPlaces; // those, in list order
        // By group, where they take little room (else empty): its
        // ancestors as bits, words a group.
        std::vector<uint64_t> ancestors;
        size_t words = 0;
        // The last fault's groups that lead to its states (as bits), and
        // the base members whose walks within the base lead into them.
        bool lastValid = false;
        std::vector<uint64_t> lastClosed;
        std::vector<int32_t> lastKeep;
        uint32_t stamp = 0;
    };
    mutable ReachBase m_reachBase[3];
    // By needs and kind of feed (three-phase, loop): each base member's
    // answer to Fed's walks over the base alone, and whether its walks
    // looked at an element outside the base.
    struct FedBase {
        bool built = false;
        std::vector<uint8_t> fed;     // by base place
        std::vector<uint8_t> touched; // by base place
        // The members whose walks are done for each list, and those kept
        // by their answer over the base, in list order.
        std::vector<int32_t> touchedIds;
        std::vector<int32_t> fedIds;
        // By element: a zero conductor whose search finds a feed going up
        // among the base alone (see FedWalks).
        std::vector<uint8_t> upHeld;
    };
    mutable FedBase m_fedBase[3][2];
    // By fault: the reductions kept, three-phase and loop.
    mutable std::unordered_map<const CObjElement*, Reduction> m_reductions[2];
    // The same for the elements of the index, by element: where its
    // reduction is among those kept (-1 for none yet); the map holds only
    // those of an element outside it.
    mutable std::vector<int32_t> m_reductionAt[2];
    mutable std::vector<Reduction> m_reductionsKept[2];
    mutable std::vector<std::unique_ptr<CObjElementList>> m_workLists;
    mutable size_t m_workDepth = 0; // those taken
    bool m_bTree = false;
    bool m_bPathForm = false;
    // Every neighbour above an element has its top higher than the
    // element's: a walk going only up never comes back to where it was.
    bool m_bRisesUp = false;
    Variant m_phase; // motor effects kept (the flag every caller passes)
    // Motor effects dead: made when first asked, which a Calculation
    // command never does (it keeps them).
    mutable Variant m_phaseBare;
    mutable bool m_bPhaseBareBuilt = false;
    Variant m_loop;
};
