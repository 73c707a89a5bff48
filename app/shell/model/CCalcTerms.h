#pragma once

#include "app/calc/CPercentZ.h"
#include "framework/Geometry.h"

#include <cstddef>
#include <cstdint>
#include <vector>

class CCalcSkeleton;
class CObjElement;
struct CEleDocSettings;

// What the list building of every fault asks of the same elements again and
// again during one Calculation command: each element's impedance terms
// (phases, and the N and PE pairs of a conductor) and its symbol rectangle.
// Nothing of an element changes while the command runs, so each is worked
// out the first time it is asked for and kept by the element's index in the
// command's skeleton, all of one element side by side. The command drops
// them when it ends: an edit before the next command is seen there. The
// kinds, which the walks ask of every element they pass, are taken at the
// start.
class CCalcTerms {
public:
    // The terms of an element's CPercentZ the walks add up.
    struct Phase {
        double r, x, rMotor, rHalf, xHalf;
    };
    struct ReturnPairs {
        double rn, xn, rpe, xpe;
    };

    // For the skeleton's elements, on the base capacity given.
    CCalcTerms(const CCalcSkeleton& skeleton, double baseCapacity);

    // The element at the skeleton's index; settings must be the command's
    // (their base capacity the one given here).
    // Inline where already worked out: a run asks them at every step.
    const Phase& PhaseOf(int32_t id, const CObjElement* e, const CEleDocSettings& settings) {
        const Entry& entry = m_entries[static_cast<size_t>(id)];
        return (entry.have & kPhase) ? entry.phase : WorkOutPhase(id, e, settings);
    }
    const ReturnPairs& ReturnPairsOf(int32_t id, const CObjElement* e,
                                     const CEleDocSettings& settings) {
        const Entry& entry = m_entries[static_cast<size_t>(id)];
        return (entry.have & kReturnPairs) ? entry.returnPairs
                                           : WorkOutReturnPairs(id, e, settings);
    }
    const fw::CRect& RectOf(int32_t id, const CObjElement* e) {
        const Entry& entry = m_entries[static_cast<size_t>(id)];
        return (entry.have & kRect) ? entry.rect : WorkOutRect(id, e);
    }

    int32_t KindOf(int32_t id) const { return m_kinds[static_cast<size_t>(id)]; }
    // By index, the place of the element's kind among the four given, -1
    // where it is none of them: a build sorts its starts by these.
    const int8_t* KindSlots(const int32_t (&kinds)[4]);

    // A generator or motor-effect node of the element at the index becomes
    // the machine's decayed contribution (CPercentZ::DoSetByElement). What
    // that makes of the node depends on the node's kind, %R, %X and motor
    // share only, and most faults give a machine the same chain: the last
    // answer is kept with what it was asked for, bit for bit.
    void SetByMachine(int32_t id, const CObjElement& element, const CEleDocSettings& settings,
                      CPercentZ& node);

    // A start's nodes (a junction's, a supply's, a machine's chain) as the
    // last build made them (three-phase or loop walks), with what that
    // build found in the list: the indexes it looked at, in the list and
    // not, and those its walks took out. A build is a function of what it finds, so one that finds
    // the same makes the same nodes, bit for bit, as long as it meets no fault (the walks stop at
    // the fault, and only there do they ask which element is the fault).
    // The indexes side by side, read in one run when the build is replayed.
    struct KeptBuild {
        bool have = false;
        bool zeroBranch = false;  // a branch node of it without impedance
        uint32_t in = 0;          // the first of the indexes: looked at and in the list
        uint32_t out = 0;         // the next: looked at and not in it
        std::vector<int32_t> ids; // after them, those its walks took out
        std::vector<CPercentZ> nodes;
    };
    KeptBuild& KeptBuildOf(int32_t id, bool loop) {
        std::vector<KeptBuild>& builds = m_keptBuilds[loop ? 1 : 0];
        if (builds.empty())
            MakeKeptBuilds(builds);
        return builds[static_cast<size_t>(id)];
    }

    // Room for a build being recorded, until it is kept (in the start's).
    struct Recording {
        std::vector<int32_t> in;
        std::vector<int32_t> out;
        std::vector<int32_t> gone;
        std::vector<CPercentZ> nodes;
    };
    Recording& NewBuild() { return m_newBuild; }

    // Whether the rectangles of two of the skeleton's junctions meet side by
    // side (one's left edge just beyond the other's right end, on the same
    // top): only such junctions, or a branch without impedance, give the
    // junction preparation something to merge. Worked out at the first ask.
    bool JunctionsMeet();

    bool IsOf(const CCalcSkeleton* skeleton) const { return skeleton && skeleton == m_pSkeleton; }
    // Whether these are the terms of the skeleton on the base capacity.
    bool Serves(const CCalcSkeleton* skeleton, double baseCapacity) const {
        return skeleton == m_pSkeleton && baseCapacity == m_dBaseCapacity;
    }

private:
    enum : uint8_t { kPhase = 1, kReturnPairs = 2, kRect = 4 };
    // On two cache lines of their own: a step of a three-phase run reads
    // the first only, a loop run's both.
    struct alignas(64) Entry {
        uint8_t have = 0; // which of the three have been worked out
        fw::CRect rect;
        Phase phase;
        ReturnPairs returnPairs;
    };
    const Phase& WorkOutPhase(int32_t id, const CObjElement* e, const CEleDocSettings& settings);
    const ReturnPairs& WorkOutReturnPairs(int32_t id, const CObjElement* e,
                                          const CEleDocSettings& settings);
    const fw::CRect& WorkOutRect(int32_t id, const CObjElement* e);
    void MakeKeptBuilds(std::vector<KeptBuild>& builds) const;

    const CCalcSkeleton* m_pSkeleton;
    double m_dBaseCapacity;
    std::vector<Entry> m_entries;
    // Apart from the entries: a pass over a long list reads only these.
    std::vector<int32_t> m_kinds;
    // By index, made at the first machine node.
    struct Machine {
        bool have = false;
        uint32_t kind = 0;
        double in[3] = {};  // %R, %X and the motor share asked with
        double out[2] = {}; // %R and %X answered
    };
    std::vector<Machine> m_machines;
    // The tables of KindSlots, by the kinds asked for.
    struct KindTable {
        int32_t kinds[4];
        std::vector<int8_t> of;
    };
    std::vector<KindTable> m_kindTables;
    // By index, made at the first start of each kind of walk.
    std::vector<KeptBuild> m_keptBuilds[2];
    int8_t m_nJunctionsMeet = -1; // JunctionsMeet's answer, -1 until asked
    Recording m_newBuild;
};
