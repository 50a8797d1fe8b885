#!/usr/bin/env bash
# Decodes the same pictures with the native build and with the WebAssembly build (under node)
# and fails on the first line where they differ: size, pixels, refusal, or an encoding.
#   compare_codec_pixels.sh NATIVE_PROGRAM WASM_JS FOLDER...
set -euo pipefail
native=$1 wasm=$2
shift 2
source "$(dirname "$0")/../../scripts/web-env"
mapfile -t pictures < <(find "$@" -type f \( -name '*.png' -o -name '*.jpg' -o -name '*.jpeg' \) 2>/dev/null | sort)
[ ${#pictures[@]} -gt 0 ] || { echo "no pictures found in $*" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$native" "${pictures[@]}" >"$work/native" 2>/dev/null
"${web_node[@]}" "$wasm" "${pictures[@]}" >"$work/wasm" 2>/dev/null
if ! diff "$work/native" "$work/wasm" >"$work/diff"; then
  echo "the WebAssembly build decodes or encodes differently:" >&2
  head -20 "$work/diff" >&2
  exit 1
fi
echo "same pixels: ${#pictures[@]} pictures, $(grep -c refused "$work/native" || true) refused alike"
