#!/usr/bin/env bash
# Runs scripts/bootstrap against stand-ins for dpkg-query, apt-get, sudo and id that record
# their calls, so every path (nothing missing, some missing, apt failing, not root) is seen
# as a fresh or partly set-up machine would meet it, without installing anything.
#   bootstrap_test.sh [BOOTSTRAP]   (default: scripts/bootstrap beside this repo's tests)
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
bootstrap=${1:-$here/../../scripts/bootstrap}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The stand-ins. STUB_INSTALLED lists the packages dpkg knows as installed ("all" for every
# one); like the real dpkg-query, it exits 1 when any package asked about is unknown to it.
mkdir -p "$work/bin"
cat >"$work/bin/dpkg-query" <<'STUB'
#!/usr/bin/env bash
echo "dpkg-query $*" >>"$STUB_LOG"
shift 2  # -W -f=FORMAT
status=0
for p in "$@"; do
  if [ "$STUB_INSTALLED" = all ] || [[ " $STUB_INSTALLED " == *" $p "* ]]; then
    echo "$p install ok installed"
  else
    echo "dpkg-query: no packages found matching $p" >&2
    status=1
  fi
done
exit $status
STUB
cat >"$work/bin/apt-get" <<'STUB'
#!/usr/bin/env bash
echo "apt-get $*" >>"$STUB_LOG"
[ "${STUB_APT_FAILS:-}" = "$1" ] && { echo "E: stand-in failure" >&2; exit 100; }
exit 0
STUB
cat >"$work/bin/sudo" <<'STUB'
#!/usr/bin/env bash
echo "sudo $*" >>"$STUB_LOG"
exec "$@"
STUB
cat >"$work/bin/id" <<'STUB'
#!/usr/bin/env bash
echo "${STUB_UID:-0}"
STUB
chmod +x "$work/bin/"*

# Every package the bootstrap names, but two, counts as installed in the partial cases.
mapfile -t all < <(sed -n '/^packages=(/,/^)/p' "$bootstrap" | grep -v '^ *#' |
  tr ' ' '\n' | grep -E '^[a-z0-9][a-z0-9.+-]+$')
some="${all[*]:2}"
first_two="${all[0]} ${all[1]}"

failures=0
# name | installed | uid | apt step that fails | expected status | expected log lines (;-separated) | expected in stderr
cases=(
  "all installed|all|0||0|dpkg-query -W*|"
  "none installed|none|0||0|dpkg-query -W*;apt-get update -qq;apt-get install -y -qq --no-install-recommends ${all[*]}|"
  "two missing|$some|0||0|dpkg-query -W*;apt-get update -qq;apt-get install -y -qq --no-install-recommends $first_two|"
  "install fails|$some|0|install|1|dpkg-query -W*;apt-get update -qq;apt-get install *|failed*$first_two"
  "update fails|$some|0|update|1|dpkg-query -W*;apt-get update -qq|failed*$first_two"
  "not root|$some|1000||0|dpkg-query -W*;sudo apt-get update -qq;apt-get update -qq;sudo apt-get install *$first_two;apt-get install *$first_two|"
)
for row in "${cases[@]}"; do
  IFS='|' read -r name installed uid fails want_status want_log want_err <<<"$row"
  log="$work/log" err="$work/err"
  : >"$log"
  STUB_LOG=$log STUB_INSTALLED=$installed STUB_UID=$uid STUB_APT_FAILS=$fails \
    PATH="$work/bin:$PATH" bash "$bootstrap" >"$work/out" 2>"$err"
  status=$?
  problems=()
  [ "$status" -eq "$want_status" ] || problems+=("exit $status, expected $want_status")
  mapfile -t got <"$log"
  IFS=';' read -r -a want <<<"$want_log"
  if [ ${#got[@]} -ne ${#want[@]} ]; then
    problems+=("${#got[@]} calls, expected ${#want[@]}")
  else
    for i in "${!want[@]}"; do
      # shellcheck disable=SC2053  # the expectation is a glob pattern
      [[ "${got[$i]}" == ${want[$i]} ]] || problems+=("call $((i + 1)) was '${got[$i]}', expected '${want[$i]}'")
    done
  fi
  if [ -n "$want_err" ]; then
    # shellcheck disable=SC2053
    [[ "$(cat "$err")" == *$want_err* ]] || problems+=("stderr lacks '$want_err'")
  fi
  if [ "$status" -ne 0 ] && [ ! -s "$err" ]; then
    problems+=("failed without a word on stderr")
  fi
  if [ ${#problems[@]} -eq 0 ]; then
    echo "ok: $name"
  else
    failures=$((failures + 1))
    echo "FAILED: $name: ${problems[*]}"
    sed 's/^/  log: /' "$log"
    sed 's/^/  stderr: /' "$err"
  fi
done
echo "$(( ${#cases[@]} - failures )) passed, $failures failed"
[ "$failures" -eq 0 ]
