#!/usr/bin/env bash
# Builds and runs the benchmarks on large real pages: bash scripts/bench.sh <builddir>
# Pages: Node.js's api/all.html when the machine has it, and python3-doc's
# genindex-all.html (installed when missing). Never install nodejs-doc: on
# Debian it removes Node.js itself.
set -euo pipefail
build="${1:-build}"

# The previews in the window (save, many documents, quit, the memory of the
# whole process tree at launch), on a real X server when there is one, as a
# person's desktop draws them.
bench_previews() {
  local run=("$build/bin/bench_previews")
  if command -v xvfb-run >/dev/null 2>&1; then
    QT_QPA_PLATFORM=xcb xvfb-run -a -s "-screen 0 1600x1200x24" "${run[@]}" "${pages[@]:0:1}" 2>/dev/null
  else
    QT_QPA_PLATFORM=offscreen "${run[@]}" "${pages[@]:0:1}" 2>/dev/null
  fi
}

# The program measured from outside, as a person waits: on an X display,
# typed into through XTest, beside Kate when Kate is installed (Kate is only
# the yardstick: it is never installed here).
bench_window() {
  if ! command -v xvfb-run >/dev/null 2>&1; then
    echo "== window, measured from outside"
    echo "skipped: needs xvfb-run"
    return
  fi
  xvfb-run -a -s "-screen 0 1600x1200x24" "$build/bin/bench_window" "$build/bin/tarnel" "${pages[@]:0:1}" --rest 15 2>/dev/null
}

# The Error Checker on python3-doc's index beside tidy alone, and the
# folder-wide replace over python3-doc's tree beside grep and sed, each with
# its floor on the line above; in the window, on a real X server when there
# is one. Each in a process of its own, with one main window, as the program
# runs: a second main window made in the same process after the first has
# closed does not open the Global Search window.
bench_tools() {
  local part
  for part in checker replace; do
    local run=("$build/bin/bench_tools" --only "$part" /usr/share/doc/python3-doc/html/genindex-all.html /usr/share/doc/python3/html)
    if command -v xvfb-run >/dev/null 2>&1; then
      QT_QPA_PLATFORM=xcb xvfb-run -a -s "-screen 0 1600x1200x24" "${run[@]}" 2>/dev/null
    else
      QT_QPA_PLATFORM=offscreen "${run[@]}" 2>/dev/null
    fi
  done
}

# The program's own memory before a page that asks for windows on a timer,
# while it asks, and 20 s after its document is closed.
bench_windowopen() {
  if ! command -v xvfb-run >/dev/null 2>&1; then
    echo "== a page asking for windows"
    echo "skipped: needs xvfb-run"
    return
  fi
  QT_QPA_PLATFORM=xcb xvfb-run -a -s "-screen 0 1600x1200x24" "$build/bin/bench_windowopen" 2>/dev/null
}

# The pages to measure on.
missing=()
for p in python3-doc; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  sudo_cmd=()
  [ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
  if ! DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"; then
    "${sudo_cmd[@]}" apt-get update -qq
    DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
  fi
fi

# The launch figures start the program itself; the quits after a Copy run
# the clipboard keeper beside it.
cmake --build "$build" --target bench_editor bench_previews bench_window bench_tools bench_windowopen tarnel clipboard_keeper -j "$(nproc)"

pages=()
for page in /usr/share/doc/nodejs/api/all.html /usr/share/doc/python3-doc/html/genindex-all.html; do
  [ -f "$page" ] && pages+=("$page")
done
if [ ${#pages[@]} -eq 0 ]; then
  echo "No page to measure was found." >&2
  exit 1
fi

# One process per page, so each page's memory figures are its own.
for page in "${pages[@]}"; do
  QT_QPA_PLATFORM=offscreen "$build/bin/bench_editor" "$page" 2>/dev/null
done

# Pages of one line (4 and 20 MB, the pages' lines joined) beside the same bytes in lines.
QT_QPA_PLATFORM=offscreen "$build/bin/bench_editor" --long-lines "${pages[@]}" 2>/dev/null

bench_previews

bench_window

bench_tools

bench_windowopen
