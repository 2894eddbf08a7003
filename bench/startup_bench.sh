#!/usr/bin/env bash
# Whole-process start-up of Tolvane against an empty Qt window, run by hand:
#
#   bench/startup_bench.sh [-n RUNS] [-b BUILD_DIR] [TOLVANE ...]
#
# Lays out a program folder with the 270 corpus prototypes in FO2/ (their pro_crit.ini made by
# Marlisk's conversion, the picture archive from the sample generator), then starts the empty window
# the bare form (Tolvane's window of plain Qt widgets, no files: the floor of the window itself) and
# each Tolvane executable (the build's own by default) in turn, RUNS times each (11 by default),
# after one warm-up start of each. Every start is timed from exec to the program's first event-loop
# turn, where a preloaded library of the benchmark quits it. Prints the medians of the wall-clock
# time and of the processor time, and each program's ratio to the empty window.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
project="$(dirname "$here")"
runs=11
build="$project/build"
while getopts "n:b:" option; do
  case "$option" in
    n) runs="$OPTARG" ;;
    b) build="$(cd "$OPTARG" && pwd)" ;;
    *) exit 2 ;;
  esac
done
shift $((OPTIND - 1))
[ "$runs" -ge 1 ] || { echo "RUNS must be at least 1" >&2; exit 2; }
tolvanes=("$@")
[ ${#tolvanes[@]} -gt 0 ] || tolvanes=("$build/bin/Tolvane")
corpus="${CORPUS_DIR:-$project/../shared/corpus}"
preload="$build/bench/startup/libquit_at_first_turn.so"
empty="$build/bench/startup/empty_window"
bare="$build/bench/startup/bare_form"
for file in "$build/bin/make_sample" "$build/bench/startup/msg_to_ini" "$empty" "$bare" "$preload" "${tolvanes[@]}"; do
  [ -x "$file" ] || [ -f "$file" ] || { echo "missing $file (build the project with BUILD_BENCHMARKS)" >&2; exit 1; }
done
[ -d "$corpus/fo2/proto" ] || { echo "no corpus at $corpus" >&2; exit 1; }

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# The program folder: the sample's picture archive, the corpus prototypes and their names.
base="$work/base"
"$build/bin/make_sample" "$base"
rm -rf "$base/FO2"
mkdir -p "$base/FO2"
cp "$corpus"/fo2/proto/*.pro "$base/FO2/"
"$build/bench/startup/msg_to_ini" "$corpus/fo2/pro_crit.msg" "$base/FO2/pro_crit.ini"

# One folder per Tolvane, each holding its executable under the name the version lookup expects.
names=(empty "bare form")
programs=("$empty" "$bare")
for i in "${!tolvanes[@]}"; do
  folder="$work/tolvane$i"
  cp -r "$base" "$folder"
  cp "${tolvanes[$i]}" "$folder/Tolvane"
  names+=("${tolvanes[$i]}")
  programs+=("$folder/Tolvane")
done

export QT_QPA_PLATFORM="${QT_QPA_PLATFORM:-offscreen}"

# One start of program k, its time appended to its own file.
start() {
  local k="$1" out="$work/times$1"
  # Closing Tolvane empties its temp folder; a start from here begins without one, as a new run does.
  rm -rf "$(dirname "${programs[$k]}")/temp"
  local before=0
  [ -f "$out" ] && before=$(wc -l <"$out")
  STARTUP_BENCH_OUT="$out" LD_PRELOAD="$preload" STARTUP_BENCH_T0="$EPOCHREALTIME" \
    "${programs[$k]}" >/dev/null 2>&1 </dev/null || { echo "${names[$k]} failed" >&2; exit 1; }
  [ "$(wc -l <"$out")" -eq $((before + 1)) ] || { echo "${names[$k]} never reached its event loop" >&2; exit 1; }
  if [ "$(tail -n 1 "$out")" = modal ]; then
    echo "${names[$k]} showed a modal box at start-up" >&2
    exit 1
  fi
}

for k in "${!programs[@]}"; do
  start "$k"
  rm -f "$work/times$k"
done
for ((r = 0; r < runs; ++r)); do
  for k in "${!programs[@]}"; do
    start "$k"
  done
done

# Median and range of column c of a file of times.
median() { awk -v c="$2" '{ print $c }' "$1" | sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
spread() { awk -v c="$2" '{ print $c }' "$1" | sort -g | awk 'NR == 1 { lo = $1 } { hi = $1 } END { printf "%s-%s", lo, hi }'; }

echo "start-up, exec to first event-loop turn, $runs runs each ($QT_QPA_PLATFORM), medians:"
for column in 1 2; do
  [ "$column" = 1 ] && echo " wall-clock time" || echo " processor time (user + system, all threads)"
  reference="$(median "$work/times0" "$column")"
  for k in "${!programs[@]}"; do
    m="$(median "$work/times$k" "$column")"
    awk -v name="${names[$k]}" -v m="$m" -v range="$(spread "$work/times$k" "$column")" -v ref="$reference" \
      'BEGIN { printf "  %-40s %8.1f ms  (range %s)  ratio %.2f\n", name, m, range, m / ref }'
  done
done
