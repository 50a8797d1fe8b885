#!/usr/bin/env bash
# Plays one demo script at 640 x 960 into a folder, once for every check that reads the play
# (the golden references and the walk-throughs), and marks a finished play with "played".
#
# A sanitizer build's leak check stops every thread at exit through a tracer process, and that
# tracer itself sometimes dies (it prints "LeakSanitizer has encountered a fatal error"): a
# fault of the checker, not a finding. Only then is the play run once more, and it says so.
set -euo pipefail
# Options after ASSETS go to the runner as they are (e.g. --threads 0).
if (($# < 4)); then
  echo "usage: play_demo.sh RUNNER SCRIPT OUT ASSETS [RUNNER OPTION...]" >&2
  exit 2
fi
runner=$1 script=$2 out=$3 assets=$4
shift 4
options=("$@")

mkdir -p "$(dirname "$out")"

play() {
  rm -rf "$out"
  local status=0
  "$runner" "$script" --out "$out" --size 640x960 --assets "$assets" "${options[@]}" >/dev/null \
    2>"$out.stderr" || status=$?
  cat "$out.stderr" >&2
  return "$status"
}

status=0
play || status=$?
if ((status != 0)) && grep -q "LeakSanitizer has encountered a fatal error" "$out.stderr"; then
  echo "play_demo: the leak checker's tracer failed, not the play; playing once more" >&2
  status=0
  play || status=$?
fi
rm -f "$out.stderr"
if ((status != 0)); then
  echo "play_demo: $script failed (exit $status)" >&2
  exit "$status"
fi
touch "$out/played"
