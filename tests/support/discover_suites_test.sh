#!/usr/bin/env bash
# The lists of grouped cases that tests/support/discover_suites.cmake makes for CTest, against a
# stand-in test executable: the groups it forms, and that runs of CTest that make the same list
# at the same moment (scripts/test starts two) each include every case.
#
#   discover_suites_test.sh DISCOVER_SUITES_CMAKE
set -euo pipefail
script=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# A stand-in for a GoogleTest executable: --gtest_list_tests prints the listing in $work/listing.
exe=$work/fake_tests
printf '#!/bin/sh\ncat "%s"\n' "$work/listing" >"$exe"
chmod +x "$exe"

# CTest's include, with add_test and set_tests_properties recording what they are given.
cat >"$work/record.cmake" <<EOF
function(add_test name)
  file(APPEND "\${KZ_OUT}" "\${name} \${ARGV2}\n")
endfunction()
function(set_tests_properties)
endfunction()
include("$script")
EOF
# discover CASES ACROSS OUT: the tests the list gives, one line each, into OUT.
discover() {
    rm -f "$3"
    cmake -DKZ_EXE="$exe" -DKZ_CASES="$1" -DKZ_ACROSS_SUITES="$2" -DKZ_TIMEOUT=60 \
        -DKZ_FIXTURE= -DKZ_OUT="$3" -P "$work/record.cmake" || return
    touch "$3"
}

# Groups: by suite, a parameterised suite's cases with their parameter comments; across suites.
cat >"$work/listing" <<'EOF'
Running main() from a test main
Alpha.
  One
  Two
  Three
Beta.
  Only
Values/Table.
  Case/0  # GetParam() = 1
  Case/1  # GetParam() = 2
EOF
discover 2 OFF "$work/by_suite"
cat >"$work/expected" <<'EOF'
Alpha:1 --gtest_filter=Alpha.One:Alpha.Two
Alpha:2 --gtest_filter=Alpha.Three
Beta:1 --gtest_filter=Beta.Only
Values/Table:1 --gtest_filter=Values/Table.Case/0:Values/Table.Case/1
EOF
diff -u "$work/expected" "$work/by_suite" || fail "groups of one suite"
rm -f "$exe".groups-*
discover 4 ON "$work/across"
cat >"$work/expected" <<'EOF'
fake_tests:1 --gtest_filter=Alpha.One:Alpha.Two:Alpha.Three:Beta.Only
fake_tests:2 --gtest_filter=Values/Table.Case/0:Values/Table.Case/1
EOF
diff -u "$work/expected" "$work/across" || fail "groups across suites"

# An executable that lists no case is an error, not a test that passes by running nothing.
rm -f "$exe".groups-*
echo "Running main() from a test main" >"$work/listing"
if discover 4 ON "$work/none" 2>"$work/none.err"; then
    fail "a listing without cases was taken"
fi
grep -q "lists no test cases" "$work/none.err" || fail "no reason given: $(cat "$work/none.err")"

# Several runs make the same list at once, as when the executable was just built: each must see
# every case. A large listing keeps the list long enough to be caught while it is written.
{
    echo "Running main() from a test main"
    for suite in $(seq 1 40); do
        echo "Suite$suite."
        for case in $(seq 1 50); do
            echo "  CaseNumber$case"
        done
    done
} >"$work/listing"
for round in $(seq 1 10); do
    rm -f "$exe".groups-*
    pids=()
    for run in 1 2 3 4; do
        discover 64 ON "$work/run$run" &
        pids+=($!)
    done
    for pid in "${pids[@]}"; do
        wait "$pid" || fail "round $round: a run failed"
    done
    for run in 1 2 3 4; do
        groups=$(wc -l <"$work/run$run")
        [ "$groups" -eq 32 ] || fail "round $round, run $run: $groups groups of 32"
    done
done
if compgen -G "$exe.groups-*.cmake.*" >/dev/null; then
    fail "files of their own left behind: $(ls "$exe".groups-*.cmake.*)"
fi
echo "discover_suites: groups, an empty listing and runs at once checked"
