#!/usr/bin/env bash
# Plays one demo script at 640 x 960 into a folder, once for every check that reads the play
# (the golden references and the walk-throughs), and marks a finished play with "played".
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

rm -rf "$out"
status=0
"$runner" "$script" --out "$out" --size 640x960 --assets "$assets" "${options[@]}" >/dev/null ||
  status=$?
if ((status != 0)); then
  echo "play_demo: $script failed (exit $status)" >&2
  exit "$status"
fi
touch "$out/played"
