#!/usr/bin/env bash
# The README's commands, read from the Makefile without running them: `make run`
# builds the program alone (its Ghostscript helper and the core library come
# with it as its dependencies), so the first window does not wait for every
# test and benchmark; `make test` builds everything.
set -euo pipefail
source_dir=$1
build_dir=/nonexistent/fiddlecrest-build   # make -n only prints the commands

# The commands a make target would run; an outer make's flags (ctest under
# `make test`) stay out.
commands() {
    env -u MAKEFLAGS -u MFLAGS -u MAKELEVEL \
        make --no-print-directory -n -C "$source_dir" "$1" BUILD_DIR="$build_dir"
}

builds() {
    commands "$1" | grep -E '^cmake --build' || true
}

fail() {
    echo "FAIL: $1" >&2
    exit 1
}

run_builds=$(builds run)
[ -n "$run_builds" ] || fail "make run builds nothing"
while read -r line; do
    targets=$(sed -n 's/.*--target \(.*\)$/\1/p' <<<"$line")
    [ "$targets" = fiddlecrest ] || fail "make run builds more than the program: $line"
done <<<"$run_builds"
commands run | grep -qx "scripts/run-program $build_dir/fiddlecrest" || fail "make run does not start the program it built"

test_builds=$(builds test)
grep -q -- "--target" <<<"$test_builds" && fail "make test builds only some targets: $test_builds"
[ -n "$test_builds" ] || fail "make test builds nothing"
echo "make run builds the program alone; make test builds everything"
