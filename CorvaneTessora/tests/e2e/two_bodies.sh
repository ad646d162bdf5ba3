#!/usr/bin/env bash
# The folder of two cameras the camera-clocks run reads, made with MAKE_TWO_BODIES (slow) unless
# its truth.json is there already. ctest runs it as a test of its own before that run, so that the
# making goes on beside the other tests rather than inside the user-level runs, which go one at a
# time; the run calls it too, when started by hand.
#   two_bodies.sh MAKE_TWO_BODIES FOLDER
# Exits 77 (skipped) when the tool is missing.
set -euo pipefail
make_two=$1 shoot=$2
[ -f "$shoot/truth.json" ] && exit 0
[ -x "$make_two" ] || { echo "skipped: make-two-bodies missing"; exit 77; }
rm -rf "$shoot"
# 24 moments (about 40 files) fill the 16 positions the run reads and give the analysis pairs
# enough, in half the time of every source picture.
"$make_two" "$shoot" --moments 24 >/dev/null
