#!/usr/bin/env bash
# After a test run: names every row that did not run, with the reason its test
# gave, so that what this machine or this user could not try is seen, not
# counted as passed. Fails when a row skipped for a package that
# scripts/install-deps.sh installs: the set-up promised it, so such a skip is a
# fault (a package that did not install, or a test looking in the wrong place).
#   bash scripts/check-skips.sh <builddir>
# Qt Test writes a skipped row as "SKIP   : Class::function(row) why"; a test
# that skips for a missing package does so through SKIP_WITHOUT_PACKAGE
# (tests/support/needs.h), whose why reads "needs package <name>".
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
mapfile -t skips < <(awk '
  /^[0-9]+\/[0-9]+ Testing: / { test = $3 }
  /^SKIP   : / { print test "\t" substr($0, 10) }' "$log" | sort -u)

if [ "${#skips[@]}" -eq 0 ]; then
  echo "check-skips: every row ran"
  exit 0
fi
echo "check-skips: ${#skips[@]} rows did not run:"
promised=()
for skip in "${skips[@]}"; do
  test="${skip%%$'\t'*}"
  row="${skip#*$'\t'}"
  echo "  $test: $row"
  if [[ "$row" =~ \ needs\ package\ ([^ ]+)$ ]] && [ -n "${installed[${BASH_REMATCH[1]}]:-}" ]; then
    promised+=("check-skips: $test skipped for ${BASH_REMATCH[1]}, which scripts/install-deps.sh installs")
  fi
done
if [ "${#promised[@]}" -gt 0 ]; then
  printf '%s\n' "${promised[@]}" >&2
  exit 1
fi
