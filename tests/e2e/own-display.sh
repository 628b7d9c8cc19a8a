#!/usr/bin/env bash
# Runs a test program on an X server (Xvfb) of its own:
#   own-display.sh <Xvfb> "<its options>" program [arguments ...]
# The server takes the first free display number itself and tells it when it
# is ready (-displayfd): tests started side by side never pick the same
# number, as two looks at the lock files (xvfb-run -a) can. The program then
# takes this shell's place, so its exit status and the signals sent to it are
# its own; the server ends with it (it is told when its parent is gone).
set -euo pipefail
server="$1"
options="$2"
shift 2
# shellcheck disable=SC2086 # the options are words for the server
coproc XSERVER { exec setpriv --pdeathsig TERM "$server" -displayfd 3 -nolisten tcp $options 3>&1 >/dev/null 2>&1; }
if ! read -r -t 60 number <&"${XSERVER[0]}"; then
  echo "own-display.sh: the X server did not start" >&2
  exit 1
fi
eval "exec ${XSERVER[0]}<&- ${XSERVER[1]}>&-"
DISPLAY=":$number" exec "$@"
