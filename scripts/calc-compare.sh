#!/bin/sh
# The calculation benchmark beside an independent sparse nodal solve of the
# same generated networks (python3 with scipy): builds calc_bench in the
# release build folder, writes its networks with the calculation's answers,
# solves them, compares the fault currents at every calculation point (the
# script fails when a three-phase or single-phase one differs by more than
# 1e-9), runs the benchmark.
# Besides the benchmark's radial and meshed networks it compares "fed" ones:
# meshed, with generators and further supplies on the buses of the rings,
# and "boards": fed ones with transformers (three- and single-phase) hung on
# buses with a load below, whose primaries close no earth-fault loop.
#   scripts/calc-compare.sh [build-folder]   (default build-release)
set -e
cd "$(dirname "$0")/.."
build=${1:-build-release}
[ -f "$build/CMakeCache.txt" ] || cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release
cmake --build "$build" -j3 --target calc_bench
bench="$build/bin/calc_bench"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
args=""
for shape in "radial 2000 500" "meshed 2000 500" "fed 2000 500" "boards 2000 500" \
             "radial 20000 5000" "meshed 20000 5000" "fed 20000 5000" "boards 20000 5000"; do
    set -- $shape
    "$bench" --dump "$1" "$2" "$3" "$work/$1-$2.txt"
    args="$args $1/$2/$3=$work/$1-$2.txt"
done
status=0
"${PYTHON:-/usr/bin/python3}" scripts/calc_compare.py $args || status=$?
"$bench" --benchmark_filter='BM_Calculation(Meshed)?/(2000/500|20000/5000)$'
exit $status
