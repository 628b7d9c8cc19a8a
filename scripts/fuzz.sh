#!/usr/bin/env bash
# Runs every libFuzzer harness of a fuzz build for a time each:
#   bash scripts/fuzz.sh <builddir> <seconds> [harness-name ...]
# Each starts from its committed seeds (tests/fuzz/corpus/<name>) plus what
# earlier runs found (<builddir>/fuzz/corpus/<name>); a crash leaves its input
# in <builddir>/fuzz/crashes/<name>/ and fails the run. The harnesses run side
# by side, one a processor (FUZZ_JOBS sets how many), each for its whole time.
set -uo pipefail
build="${1:?build folder}"
seconds="${2:-60}"
shift 2 || true
root="$(cd "$(dirname "$0")/.." && pwd)"
source "$root/scripts/sanitizer-env.sh"
parallel="${FUZZ_JOBS:-$(nproc)}"

names=("$@")
if [ ${#names[@]} -eq 0 ]; then
  for f in "$build"/bin/fuzz/fuzz_*; do names+=("$(basename "$f" | sed 's/^fuzz_//')"); done
fi

# One harness; its exit status is kept beside its log.
fuzz_one() {
  local name="$1"
  local seeds="$root/tests/fuzz/corpus/$name"
  local found="$build/fuzz/corpus/$name"
  local crashes="$build/fuzz/crashes/$name"
  mkdir -p "$found" "$crashes" "$seeds"
  "$build/bin/fuzz/fuzz_$name" -max_total_time="$seconds" -timeout=20 -rss_limit_mb=4096 -max_len=65536 \
    -print_final_stats=1 -artifact_prefix="$crashes/" "$found" "$seeds" \
    > "$build/fuzz/$name.log" 2>&1
  echo $? > "$build/fuzz/$name.status"
}

mkdir -p "$build/fuzz"
echo "== ${#names[@]} harnesses for ${seconds}s each, $parallel at a time"
for name in "${names[@]}"; do
  rm -f "$build/fuzz/$name.status"
  while [ "$(jobs -rp | wc -l)" -ge "$parallel" ]; do wait -n; done
  fuzz_one "$name" &
done
wait

failed=()
for name in "${names[@]}"; do
  echo "== fuzz_$name"
  if [ "$(cat "$build/fuzz/$name.status" 2>/dev/null)" != 0 ]; then
    tail -n 60 "$build/fuzz/$name.log"
    failed+=("$name")
  else
    grep -E "^stat::number_of_executed_units|^#[0-9]+.*DONE" "$build/fuzz/$name.log" | tail -n 2
  fi
done

if [ ${#failed[@]} -gt 0 ]; then
  echo "Fuzzing found faults in: ${failed[*]} (inputs in $build/fuzz/crashes/)" >&2
  exit 1
fi
