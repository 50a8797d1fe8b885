#!/usr/bin/env bash
# Runs scripts/bootstrap against stand-ins for dpkg-query, apt-get, sudo and id that record
# their calls, so every path (nothing missing, some missing, apt failing, not root, the web
# build's source packages fetched or not) is seen as a fresh or partly set-up machine would
# meet it, without installing or fetching anything.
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
# The verb is the first word that is neither an option nor an option's value. `update` copies
# the source entries it was handed to STUB_ENTRIES; `source` unpacks an empty folder a package.
cat >"$work/bin/apt-get" <<'STUB'
#!/usr/bin/env bash
echo "apt-get $*" >>"$STUB_LOG"
args=("$@") verb="" parts=""
for ((i = 0; i < ${#args[@]}; i++)); do
  case ${args[$i]} in
    -o) i=$((i + 1)); [[ ${args[$i]} == Dir::Etc::SourceParts=* ]] && parts=${args[$i]#*=} ;;
    -*) ;;
    *) verb=${args[$i]}; break ;;
  esac
done
[ "${STUB_APT_FAILS:-}" = "$verb" ] && { echo "E: stand-in failure" >&2; exit 100; }
[ "$verb" = update ] && [ -n "$parts" ] && cat "$parts"/* >"$STUB_ENTRIES"
if [ "$verb" = source ]; then
  for p in "${args[@]:$((i + 1))}"; do mkdir -p "$p-1.0"; done
fi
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

# The machine's apt entries: Debian's in both formats, and two of other vendors that have no
# source packages to give (a suite of no Debian release, a suite merely containing its name).
release=$(sed -n 's/^VERSION_CODENAME="\?\([a-z]*\).*/\1/p' /etc/os-release)
mkdir -p "$work/apt/sources.list.d" "$work/fetched"
cat >"$work/apt/sources.list" <<LIST
deb [signed-by=/keys/main.gpg] http://mirror.invalid/debian $release main # comment
deb http://vendor.invalid/apt cloud-$release main
LIST
cat >"$work/apt/sources.list.d/debian.sources" <<SOURCES
Types: deb
URIs: http://mirror.invalid/debian
Suites: $release $release-updates
Components: main
Signed-By: /keys/main.gpg

Types: deb
URIs: http://vendor.invalid/node
Suites: nodistro
Components: main
SOURCES
want_entries="deb-src [signed-by=/keys/main.gpg] http://mirror.invalid/debian $release main
Types: deb-src
URIs: http://mirror.invalid/debian
Suites: $release $release-updates
Components: main
Signed-By: /keys/main.gpg"  # the .list file, then the .sources file
echo "zlib libpng1.6 libjpeg-turbo pugixml" >"$work/fetched/fetched"
fetch="apt-get -q -o Dir::Etc::SourceList=/dev/null -o *update;apt-get -q -o * source zlib libpng1.6 libjpeg-turbo pugixml"

# Every package the bootstrap names, but two, counts as installed in the partial cases.
mapfile -t all < <(sed -n '/^packages=(/,/^)/p' "$bootstrap" | grep -v '^ *#' |
  tr ' ' '\n' | grep -E '^[a-z0-9][a-z0-9.+-]+$')
some="${all[*]:2}"
first_two="${all[0]} ${all[1]}"

failures=0
# The web sources are fetched already ("fetched") or not yet ("fresh", a new folder each case).
# name | installed | uid | apt step that fails | web sources | expected status | expected log lines (;-separated) | expected in stderr
cases=(
  "all installed|all|0||fetched|0|dpkg-query -W*|"
  "none installed|none|0||fetched|0|dpkg-query -W*;apt-get update -qq;apt-get install -y -qq --no-install-recommends ${all[*]}|"
  "two missing|$some|0||fetched|0|dpkg-query -W*;apt-get update -qq;apt-get install -y -qq --no-install-recommends $first_two|"
  "install fails|$some|0|install|fresh|1|dpkg-query -W*;apt-get update -qq;apt-get install *|failed*$first_two"
  "update fails|$some|0|update|fetched|1|dpkg-query -W*;apt-get update -qq|failed*$first_two"
  "not root|$some|1000||fetched|0|dpkg-query -W*;sudo apt-get update -qq;apt-get update -qq;sudo apt-get install *$first_two;apt-get install *$first_two|"
  "sources to fetch|all|0||fresh|0|dpkg-query -W*;$fetch|"
  "fresh machine|none|1000||fresh|0|dpkg-query -W*;sudo apt-get update -qq;apt-get update -qq;sudo apt-get install *;apt-get install *;$fetch|"
  "source fetch fails|all|0|source|fresh|1|dpkg-query -W*;$fetch|failed*zlib libpng1.6 libjpeg-turbo pugixml are not fetched"
)
for row in "${cases[@]}"; do
  IFS='|' read -r name installed uid fails sources want_status want_log want_err <<<"$row"
  log="$work/log" err="$work/err" entries="$work/entries"
  : >"$log"
  : >"$entries"
  web_sources=$work/fetched
  [ "$sources" = fresh ] && web_sources=$(mktemp -d "$work/fresh.XXXX")/sources
  STUB_LOG=$log STUB_INSTALLED=$installed STUB_UID=$uid STUB_APT_FAILS=$fails \
    STUB_ENTRIES=$entries GLAM_WEB_SOURCES=$web_sources GLAM_APT_ETC=$work/apt \
    PATH="$work/bin:$PATH" bash "$bootstrap" >"$work/out" 2>"$err"
  status=$?
  problems=()
  if [[ "$want_log" == *" source "* ]]; then
    [ "$(cat "$entries")" = "$want_entries" ] ||
      problems+=("apt was handed other source entries: $(tr '\n' '/' <"$entries")")
    fetched=no
    [ -f "$web_sources/fetched" ] && [ -d "$web_sources/zlib-1.0" ] && fetched=yes
    [ "$fetched" = "$([ "$want_status" -eq 0 ] && echo yes || echo no)" ] ||
      problems+=("sources fetched: $fetched")
  fi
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
