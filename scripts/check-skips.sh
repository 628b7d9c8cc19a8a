#!/usr/bin/env bash
# After a test run: lists every test that skipped for a missing package, and
# fails when that package is one scripts/install-deps.sh installs. The set-up
# promised it, so such a skip is a fault (a package that did not install, or a
# test looking in the wrong place), never a quiet pass.
#   bash scripts/check-skips.sh <builddir>
# Tests skip through SKIP_WITHOUT_PACKAGE (tests/support/needs.h), whose
# Qt Test line reads "SKIP   : Class::function(row) needs package <name>";
# the program then ends with a code of its own, which CTest counts skipped.
set -euo pipefail
build="${1:?build folder}"
root="$(cd "$(dirname "$0")/.." && pwd)"
log="$build/Testing/Temporary/LastTest.log"
if [ ! -f "$log" ]; then
  echo "check-skips: no test log at $log" >&2
  exit 1
fi

declare -A installed=()
while IFS= read -r p; do installed[$p]=1; done < <(bash "$root/scripts/install-deps.sh" --list)

# The test's name stands on its "n/N Testing: name" line before its output.
status=0
while IFS=$'\t' read -r test package; do
  if [ -n "${installed[$package]:-}" ]; then
    echo "check-skips: $test skipped for $package, which scripts/install-deps.sh installs" >&2
    status=1
  else
    echo "check-skips: $test skipped: needs package $package (not part of the set-up)"
  fi
done < <(awk '
  /^[0-9]+\/[0-9]+ Testing: / { test = $3 }
  /^SKIP   : / && match($0, /needs package [^ ]+/) {
    print test "\t" substr($0, RSTART + 14, RLENGTH - 14)
  }' "$log" | sort -u)
exit $status
