#!/bin/sh
# The whole sweep over the stored numbers of the projects: every real number
# written over with all seven values (1e308, -1, 0, 1e-300, NaN, infinity and
# the stored value times 1000; with TV_SWEEP_VARIANTS=quick only the first,
# second and fifth) and every integer with all four (-1, 0, the largest and
# the smallest value of its width; with TV_SWEEP_VARIANTS=quick -1 and the
# largest, and 0 as well for the settings records' integers).
# Builds the test program as scripts/test.sh does (the sanitizers on), runs
# its slices side by side, one log each in build-test/sweep/, and prints each
# slice's counts and examples, then the counts of the whole sweep. Exits
# non-zero when a file ended outside the two good ways or a slice failed.
# The first argument, when given, is how many slices run at once (else one
# for each processor).
set -e
cd "$(dirname "$0")/.."
jobs="${1:-$(nproc)}"
cmake -S . -B build-test -DTV_SANITIZE=ON -DTV_WERROR=ON -DCMAKE_BUILD_TYPE=Debug
cmake --build build-test -j"$(nproc)" --target document_sweep_tests
program=build-test/bin/document_sweep_tests
logs=build-test/sweep
rm -rf "$logs"
mkdir -p "$logs"
# The parameterised cases, one a line: Projects/DocumentSweep.<test>/<slice>.
"$program" --gtest_list_tests --gtest_filter='Projects/DocumentSweep.*' | awk '
    /^[^ ]/ { suite = $1; next }
    { print suite $1 }' >"$logs/cases"
set +e
TV_SWEEP_VARIANTS="${TV_SWEEP_VARIANTS:-all}" QT_QPA_PLATFORM=offscreen ASAN_OPTIONS=detect_leaks=1 \
    UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    xargs -P "$jobs" -I{} sh -c \
    '"$1" --gtest_filter="$2" >"$3/$(echo "$2" | tr / _).log" 2>&1' sh "$program" {} "$logs" \
    <"$logs/cases"
set -e
failed=0
while read -r case; do
    log="$logs/$(echo "$case" | tr / _).log"
    if grep -q '^\[  FAILED  \]' "$log" || ! grep -q '^\[  PASSED  \]' "$log"; then failed=1; fi
    sed -n '/^[^[].*, slice /,/^\[/p' "$log" | grep -v '^\['
    grep -E 'ERROR: (Address|Undefined|Leak)Sanitizer|runtime error' "$log" || true
done <"$logs/cases"
echo "The whole sweep:"
cat "$logs"/*.log | awk -F': ' '
    /^  sweep count: / { split($0, part, ": "); n[part[2]] += part[3]; total += part[3] }
    END { for (k in n) printf "  %s: %d\n", k, n[k]; printf "  files: %d\n", total }'
exit "$failed"
