#!/usr/bin/env python3
"""The calculation benchmark's networks solved as sparse nodal systems.

Reads the networks that `calc_bench --dump` writes with the calculation's
answers (one line an item, impedances in percent on the base capacity):
  "B a b R X RN XN RPE XPE F"  an element between two nodes, in the phases'
                               network (F & 1) and in the loops' (F & 2);
  "S a R X"                    a three-phase in-feed to the reference;
  "L a RN XN RPE XPE"          an earth-fault loop in-feed to the reference;
  "P a R X RN XN RPE XPE"      a calculation point and the calculation's
                               totals there;
  "Q k a R X", "QB a b R X"    for the point just read, which lies on a
                               machine's chain: the k-th "S" in-feed in its
                               place for that fault, and the chain's
                               elements beyond the fault as branches.
For each network it factorises the nodal admittance matrices of the phases,
of the N loop and of the PE loop, and solves for the driving-point impedance
at every calculation point (a point on a machine's chain with the network of
its own fault): the work an independent short-circuit program does for the
same answers. It prints the CPU time of that, best of a few runs, and
compares the fault currents at every point (three-phase, and single-phase
with the N and with the PE loop, each inversely proportional to the
magnitude of its impedance) with the calculation's, and fails when any
differs by more than the tolerance.

    calc_compare.py [--tolerance T] NAME=FILE [NAME=FILE ...]
"""
import sys
import time

import numpy as np
import scipy.sparse as sp
import scipy.sparse.csgraph as csgraph
import scipy.sparse.linalg as spla


def read(path):
    series, feeds, loops, points = [], [], [], []
    with open(path) as f:
        for line in f:
            part = line.split()
            if not part or part[0] == "#":
                continue
            if part[0] == "B":
                series.append((int(part[1]), int(part[2]), *map(float, part[3:9]), int(part[9])))
            elif part[0] == "S":
                feeds.append((int(part[1]), float(part[2]), float(part[3])))
            elif part[0] == "L":
                loops.append((int(part[1]), *map(float, part[2:6])))
            elif part[0] == "P":
                points.append([int(part[1]), *map(float, part[2:8]), {}, []])
            elif part[0] == "Q":
                points[-1][7][int(part[1])] = (int(part[2]), float(part[3]), float(part[4]))
            elif part[0] == "QB":
                points[-1][8].append((int(part[1]), int(part[2]), complex(float(part[3]), float(part[4]))))
    return series, feeds, loops, points


def driving_points(branches, shunts, faults):
    """Impedances seen at the fault nodes: branches (a, b, z) between two
    nodes, shunts (a, z) to the reference. A branch without impedance joins
    its nodes; a node that reaches no shunt gives infinity, one shorted to the
    reference zero."""
    parent = {}

    def find(x):
        parent.setdefault(x, x)
        while parent[x] != x:
            parent[x] = parent[parent[x]]
            x = parent[x]
        return x

    earth = "earth"
    for a, b, z in branches:
        if z == 0:
            parent[find(a)] = find(b)
    for a, z in shunts:
        if z == 0:
            parent[find(a)] = find(earth)
    index = {}

    def node(x):
        return index.setdefault(find(x), len(index))

    ground = node(earth)
    rows, cols, vals = [], [], []
    for a, b, z in branches:
        if z == 0:
            continue
        i, j = node(a), node(b)
        if i == j:
            continue
        y = 1.0 / z
        rows += [i, j, i, j]
        cols += [i, j, j, i]
        vals += [y, y, -y, -y]
    for a, z in shunts:
        if z == 0:
            continue
        i = node(a)
        rows += [i, i, ground, ground]
        cols += [i, ground, i, ground]
        y = 1.0 / z
        vals += [y, -y, -y, y]
    want = [node(f) for f in faults]
    n = len(index)
    y = sp.csc_matrix((np.array(vals, dtype=complex), (rows, cols)), shape=(n, n))
    # Only the part connected to the reference can carry a fault current;
    # the reference itself is the datum, dropped from the system.
    _, part = csgraph.connected_components(abs(y) > 0, directed=False)
    keep = np.flatnonzero((part == part[ground]) & (np.arange(n) != ground))
    place = -np.ones(n, dtype=int)
    place[keep] = np.arange(len(keep))
    out = np.full(len(want), complex(np.inf, 0.0))
    if len(keep):
        lu = spla.splu(y[keep][:, keep].tocsc())
        unit = np.zeros(len(keep), dtype=complex)
        for k, f in enumerate(want):
            if f == ground:
                out[k] = 0.0
            elif place[f] >= 0:
                unit[place[f]] = 1.0
                out[k] = lu.solve(unit)[place[f]]
                unit[place[f]] = 0.0
    return out


def solve(series, feeds, loops, points):
    phase_branches = [(a, b, complex(r, x)) for a, b, r, x, _, _, _, _, f in series if f & 1]
    phase_feeds = [(a, complex(r, x)) for a, r, x in feeds]
    plain = [p[0] for p in points if not p[7]]
    phase = dict(zip(plain, driving_points(phase_branches, phase_feeds, plain)))
    phase_at = []
    for p in points:
        if not p[7]:
            phase_at.append(phase[p[0]])
            continue
        # A fault on a machine's chain: the machine decays over its chain up
        # to the fault; the network is that fault's own.
        own = [(a, complex(r, x)) if k not in p[7] else (p[7][k][0], complex(p[7][k][1], p[7][k][2]))
               for k, (a, r, x) in enumerate(feeds)]
        phase_at.append(driving_points(phase_branches + p[8], own, [p[0]])[0])
    faults = [p[0] for p in points]
    loop_n = driving_points([(a, b, complex(rn, xn)) for a, b, _, _, rn, xn, _, _, f in series if f & 2],
                            [(a, complex(rn, xn)) for a, rn, xn, _, _ in loops], faults)
    loop_pe = driving_points([(a, b, complex(rp, xp)) for a, b, _, _, _, _, rp, xp, f in series if f & 2],
                             [(a, complex(rp, xp)) for a, _, _, rp, xp in loops], faults)
    return phase_at, loop_n, loop_pe


def compare(points, phase, loop_n, loop_pe):
    """The largest relative differences of the three-phase currents and of
    the single-phase ones, and how many of each were compared. A current is
    inversely proportional to its impedance's magnitude; a single-phase
    current adds the loop to the phases; a loop nothing closes adds nothing
    (the calculation writes zero there); a point nothing feeds has no
    current (the calculation writes zero impedance there)."""
    worst3, count3, worst1, count1 = 0.0, 0, 0.0, 0
    for (_, r, x, rn, xn, rpe, xpe, _, _), z3, zn, zpe in zip(points, phase, loop_n, loop_pe):
        mine = complex(r, x)
        if not np.isfinite(z3):
            worst3 = max(worst3, 0.0 if mine == 0 else 1.0)
            count3 += 1
            continue
        worst3 = max(worst3, abs(abs(mine) / abs(z3) - 1.0))
        count3 += 1
        for calc, nodal in ((complex(rn, xn), zn), (complex(rpe, xpe), zpe)):
            nodal = 0.0 if not np.isfinite(nodal) else nodal
            worst1 = max(worst1, abs(abs(mine + calc) / abs(z3 + nodal) - 1.0))
            count1 += 1
    return worst3, count3, worst1, count1


def main(argv):
    tolerance = 1e-9
    args = argv[1:]
    if len(args) >= 2 and args[0] == "--tolerance":
        tolerance = float(args[1])
        args = args[2:]
    failed = False
    for arg in args:
        name, path = arg.split("=", 1)
        network = read(path)
        best = None
        for _ in range(3):
            start = time.process_time()
            solved = solve(*network)
            spent = time.process_time() - start
            best = spent if best is None else min(best, spent)
        worst3, count3, worst1, count1 = compare(network[3], *solved)
        ok3 = worst3 <= tolerance
        ok1 = worst1 <= tolerance
        failed = failed or not ok3 or not ok1
        elements = len(network[0]) + len(network[1]) + len(network[2])
        print(f"{'nodal solve ' + name:<44}{best * 1000:10.1f} ms CPU  "
              f"({elements} impedances, {len(network[3])} points, phases and loops)")
        print(f"{'  three-phase currents':<44}{count3:10d} compared, largest difference "
              f"{worst3:.1e} {'ok' if ok3 else 'OVER ' + format(tolerance, '.0e')}")
        print(f"{'  single-phase currents (N and PE)':<44}{count1:10d} compared, largest "
              f"difference {worst1:.1e} {'ok' if ok1 else 'OVER ' + format(tolerance, '.0e')}")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
