#!/usr/bin/env bash
# Checks that includes follow the layer order: inside engine/ a folder may include only itself and
# the folders before it in ENGINE_ORDER; the libraries may include only those below them; no
# production code includes the test harness (engine/test); only the game executable, the tests
# and the benchmarks include the desktop window (engine/desktop), so headless code never needs a
# display. Prints every offending include as
# "file:line: text" with the reason and exits 1; exits 0 when all hold.
#
#   scripts/check_layers.sh [ROOT]     (ROOT: the repository root, by default this script's)
set -uo pipefail

root="${1:-$(cd "$(dirname "$0")/.." && pwd)}"
cd "$root" || { echo "check_layers: no folder $root" >&2; exit 2; }

# Engine folders, lowest first. "(root)" stands for the umbrella files directly in engine/.
ENGINE_ORDER=(
  log math tasks core json random platform prefs time
  scene physics render ui camera input tween animation particles audio
  assets l10n web android loop framework desktop "(root)" test
)
# Top-level libraries and what each may include besides itself.
declare -A LIBRARY_USES=(
  [engine]=""
  [fixedpoint]=""
  [baselib]="engine"
  [game]="engine fixedpoint baselib"
  [tools]="engine fixedpoint baselib game"
  [apps]="engine fixedpoint baselib game tools"
)
# Code that may include the test harness.
HARNESS_USERS_RE='^(engine/test|tests|bench|fuzz)/'
# Code that may include the desktop window.
DESKTOP_USERS_RE='^(engine/desktop|apps|tests|bench)/'

declare -A rank=()
for i in "${!ENGINE_ORDER[@]}"; do rank[${ENGINE_ORDER[$i]}]=$i; done

failures=0
fail() {  # file line text reason
  echo "$1:$2: $3"
  echo "    $4"
  failures=$((failures + 1))
}

# The folder of a path under engine/ ("(root)" for a file directly in engine/), into $folder.
folder_of() {
  local rest="${1#engine/}"
  if [[ "$rest" == */* ]]; then folder="${rest%%/*}"; else folder="(root)"; fi
}

mapfile -t files < <(find engine fixedpoint baselib game tools apps tests bench fuzz \
  -type f \( -name '*.h' -o -name '*.cpp' \) 2>/dev/null | LC_ALL=C sort)

unplaced=()
for file in "${files[@]}"; do
  [[ "$file" == engine/* ]] || continue
  folder_of "$file"
  if [[ -z "${rank[$folder]+x}" && " ${unplaced[*]} " != *" $folder "* ]]; then unplaced+=("$folder"); fi
done

# Every include of the tree, as "file:line:text".
hits() {
  ((${#files[@]})) || return 0
  printf '%s\0' "${files[@]}" | xargs -0 grep -Hn '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' /dev/null
}

while IFS= read -r hit; do
  file="${hit%%:*}"
  rest="${hit#*:}"
  line="${rest%%:*}"
  text="${rest#*:}"
  text="${text#"${text%%[![:space:]]*}"}"
  target="${text#*\"}"
  target="${target%%\"*}"
  [[ "$target" == */* ]] || continue
  top="${file%%/*}"
  ttop="${target%%/*}"

  if [[ "$target" == engine/test/* && ! "$file" =~ $HARNESS_USERS_RE ]]; then
    fail "$file" "$line" "$text" "production code may not include the test harness (engine/test)"
    continue
  fi
  if [[ "$target" == engine/desktop/* && ! "$file" =~ $DESKTOP_USERS_RE ]]; then
    fail "$file" "$line" "$text" "only the game executable, tests and benchmarks may include the desktop window (engine/desktop)"
    continue
  fi
  if [[ -n "${LIBRARY_USES[$top]+x}" && -n "${LIBRARY_USES[$ttop]+x}" && "$ttop" != "$top" &&
        " ${LIBRARY_USES[$top]} " != *" $ttop "* ]]; then
    fail "$file" "$line" "$text" "$top may not include $ttop (allowed: ${LIBRARY_USES[$top]:-none})"
    continue
  fi
  if [[ "$top" == engine && "$ttop" == engine ]]; then
    folder_of "$file"
    from="$folder"
    folder_of "$target"
    to="$folder"
    [[ -n "${rank[$from]+x}" ]] || continue  # an unplaced folder is reported once below
    if [[ -z "${rank[$to]+x}" ]]; then
      fail "$file" "$line" "$text" "engine/$to is not in the layer order (scripts/check_layers.sh)"
    elif ((rank[$to] > rank[$from])); then
      fail "$file" "$line" "$text" "engine/$from may not include engine/$to: $to comes after $from in the layer order"
    fi
  fi
done < <(hits)

for folder in "${unplaced[@]}"; do
  echo "engine/$folder/: not in the layer order; add it to ENGINE_ORDER in scripts/check_layers.sh"
  failures=$((failures + 1))
done

if ((failures > 0)); then
  echo "check_layers: $failures include(s) or folder(s) break the layer order"
  exit 1
fi
echo "check_layers: ${#files[@]} files follow the layer order"
exit 0
