#!/usr/bin/env bash
# Installs what Tarnel needs to build, run and test on Debian 12, and only
# what is missing, so a second run costs nothing.
set -euo pipefail

packages=(
  cmake ninja-build g++ ccache
  qt6-base-dev qt6-webengine-dev qt6-tools-dev qt6-documentation-tools
  libqt6svg6 tango-icon-theme xbitmaps
  xvfb xauth xdotool tidy python3 python3-doc pandoc unrtf libx11-dev libxtst-dev fonts-dejavu-core
  clang libclang-rt-14-dev zlib1g-dev
)

# With --list, only the packages, one a line: the test check reads them to
# tell a skip for a package installed here from one for a package left out.
if [ "${1:-}" = "--list" ]; then
  printf '%s\n' "${packages[@]}"
  exit 0
fi

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
sudo_cmd=()
[ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
"${sudo_cmd[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
