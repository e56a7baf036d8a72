#!/usr/bin/env bash
# Builds the fuzz targets (fuzz/) with clang and libFuzzer into build-fuzz/ and runs them.
#   bash scripts/fuzz.sh [TARGET] [SECONDS]
# TARGET is pattern, sjis, ja2xhtml, pipeline or all (the default); SECONDS the time per
# target (default 60). Each target starts from its seeds (build-fuzz/seeds/TARGET, made
# from the golden cases, the guide's cases and the example site) and from the corpus it
# grew before (build-fuzz/corpus/TARGET), with the dictionary fuzz/tesvindo.dict.
#
# A crash, a leak or a broken property stops the target; its input is kept in
# build-fuzz/artifacts/TARGET/ and the script exits with 1 once every target has run.
# A unit that runs out of time (FUZZ_TIMEOUT seconds, default 20) or memory (FUZZ_RSS_MB,
# default 2048) is a slow unit: it is kept and reported the same way, fuzzing goes on
# for the rest of the time, and the exit status stays 0. Some sites of a few kilobytes
# expand up to the pipeline's bounds, which takes seconds under the sanitizers, and on a
# busy machine a time limit cannot tell a slow unit from a slow machine, so neither may
# fail a short run.
set -euo pipefail
cd "$(dirname "$0")/.."

all=(pattern sjis ja2xhtml pipeline)
target=${1:-all}
seconds=${2:-60}
case "$target" in
  all) targets=("${all[@]}") ;;
  pattern | sjis | ja2xhtml | pipeline) targets=("$target") ;;
  *) echo "fuzz: unknown target '$target' (${all[*]} or all)" >&2; exit 2 ;;
esac
if ! [[ "$seconds" =~ ^[0-9]+$ ]] || ((seconds == 0)); then
  echo "fuzz: SECONDS must be a whole number above 0" >&2
  exit 2
fi
timeout=${FUZZ_TIMEOUT:-20}
rss=${FUZZ_RSS_MB:-2048}

bash scripts/setup.sh --install build-essential cmake pkg-config libpcre2-dev libgtest-dev \
  clang libclang-rt-14-dev llvm-14
build=${FUZZ_BUILD_DIR:-build-fuzz}
cmake -S . -B "$build" -DCMAKE_CXX_COMPILER=clang++ -DTESVINDO_FUZZ=ON -DTESVINDO_WERROR=ON \
  -DTESVINDO_WITH_WINDOW=OFF -DTESVINDO_BUILD_TESTS=OFF >/dev/null
cmake --build "$build" -j "$(nproc)" --target fuzz_seeds "${targets[@]/%/_fuzz}"

# Readable stacks in the reports.
for symbolizer in "$(command -v llvm-symbolizer || true)" /usr/lib/llvm-14/bin/llvm-symbolizer; do
  if [ -x "$symbolizer" ]; then
    export ASAN_SYMBOLIZER_PATH=$symbolizer
    break
  fi
done
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1}
# The pipeline target's runs write into a folder of their own under this one, in memory
# when /dev/shm is there; a run cut off by a time limit leaves its folder behind.
TESVINDO_FUZZ_TMPDIR=$(mktemp -d -p /dev/shm tesvindo-fuzz.XXXXXX 2>/dev/null || mktemp -d)
export TESVINDO_FUZZ_TMPDIR
trap 'rm -rf "$TESVINDO_FUZZ_TMPDIR"' EXIT

# Longest input per target: the pipeline's is small, as some sites of a few kilobytes
# already expand to the pipeline's bound on the working text.
max_len() {
  case "$1" in
    pattern) echo 2048 ;;
    sjis) echo 16384 ;;
    ja2xhtml) echo 8192 ;;
    pipeline) echo 4096 ;;
  esac
}

failed=()
summaries=()
# Runs one target for the time given, starting it again after each slow unit.
fuzz_target() {
  local t=$1 bin=$build/fuzz/${1}_fuzz
  local corpus=$build/corpus/$t artifacts=$build/artifacts/$t log=$build/logs/$t.log
  mkdir -p "$corpus" "$artifacts" "$build/logs"
  : >"$log"
  local deadline=$((SECONDS + seconds)) slow=() crashes=() status saved offset ended runs=0
  while ((runs == 0 || deadline - SECONDS >= 5)); do
    runs=$((runs + 1))
    offset=$(stat -c %s "$log")
    set +e
    "$bin" -max_total_time=$((deadline - SECONDS > 1 ? deadline - SECONDS : 1)) \
      -timeout="$timeout" -rss_limit_mb="$rss" -max_len="$(max_len "$t")" \
      -report_slow_units=$(((timeout + 3) / 4)) -print_final_stats=1 \
      -dict=fuzz/tesvindo.dict -artifact_prefix="$artifacts/" "$corpus" "$build/seeds/$t" \
      >>"$log" 2>&1
    status=$?
    set -e
    # What this run saved, as libFuzzer names it (a name seen before is written again).
    saved=$(tail -c +$((offset + 1)) "$log" | sed -n 's/.*Test unit written to //p')
    for a in $saved; do
      case "$(basename "$a")" in
        timeout-* | oom-* | slow-unit-*) slow+=("$a") ;;
        *) crashes+=("$a") ;;
      esac
    done
    if ((status == 0)); then break; fi
    # grep -c reads to the end, so the pipe never breaks under pipefail.
    ended=$(tail -c +$((offset + 1)) "$log" | grep -cE 'ERROR: libFuzzer: (timeout|out-of-memory)' || true)
    if ((${#crashes[@]})) || [ "$ended" = 0 ]; then
      ((${#crashes[@]})) || crashes=("(no reproducer saved; see $log)")
      break
    fi
  done
  local stats cov
  # The last status line and the final stats of the last run (none when it crashed early).
  cov=$(grep -E '^#[0-9]+.*cov: ' "$log" | tail -n 1 |
    sed -E -e 's/^#([0-9]+)[[:space:]]+[A-Za-z_]+[[:space:]]+/\1 runs, /' -e 's/(rss: [0-9]+Mb).*/\1/' ||
    true)
  stats=$({ grep -E '^stat::(average_exec_per_sec|slowest_unit_time_sec|peak_rss_mb)' "$log" ||
    true; } | tail -n 3 | sed -E 's/^stat::([a-z_]+):[[:space:]]*/\1 /' | paste -sd ',' |
    sed 's/,/, /g')
  summaries+=("$t: ${cov:-no status line}; $stats")
  for s in "${slow[@]}"; do summaries+=("  slow unit (not a failure): $s"); done
  if ((${#crashes[@]})); then
    failed+=("$t")
    echo "---- $t failed; the end of $log:"
    tail -n 60 "$log"
    for c in "${crashes[@]}"; do
      summaries+=("  CRASH: $c")
      if [ -f "$c" ]; then
        summaries+=("    reproduce: $bin $c")
      fi
    done
  fi
}

for t in "${targets[@]}"; do
  echo "fuzz: $t for ${seconds}s"
  fuzz_target "$t"
done

echo "fuzz: summary (logs in $build/logs/)"
printf '  %s\n' "${summaries[@]}"
if ((${#failed[@]})); then
  echo "fuzz: crashes in ${failed[*]}"
  exit 1
fi
echo "fuzz: no crashes"
