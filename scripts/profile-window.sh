#!/usr/bin/env bash
# Where the window's thread spends its time while bench_window types into the
# split view: bash scripts/profile-window.sh [builddir] [page]
# Samples the program's main thread with perf for the whole run and prints the
# typing phase (from 25 s after start) by who spends it. Needs perf, xvfb-run.
set -euo pipefail
build="${1:-build}"
page="${2:-/usr/share/doc/nodejs/api/all.html}"
out="$(mktemp -d)"
[ "$(id -u)" -eq 0 ] && export QTWEBENGINE_DISABLE_SANDBOX=1

xvfb-run -a -s "-screen 0 1600x1200x24" "$build/bin/bench_window" "$build/bin/tarnel" "$page" \
  --rest 15 --no-yardstick --modes Split --rounds 1 >"$out/bench.txt" 2>&1 &
bench=$!
trap 'kill "$bench" 2>/dev/null; rm -rf "$out"' EXIT
# The program is the bench's child, the bench xvfb-run's.
pid=""
for _ in $(seq 1 150); do
  for runner in $(pgrep -P "$bench" -f bench_window || true); do
    pid="$(pgrep -P "$runner" -f "/bin/tarnel " | head -1 || true)"
  done
  [ -n "$pid" ] && break
  sleep 0.2
done
[ -n "$pid" ] || { echo "the program did not start" >&2; exit 1; }
perf record -q -F 1999 -g --call-graph dwarf,8192 -t "$pid" -o "$out/perf.data" -- sleep 110 >/dev/null 2>&1
wait "$bench" || true
perf script -i "$out/perf.data" -F time,ip,sym,dso 2>/dev/null >"$out/samples.txt"
grep -E "letter typed" "$out/bench.txt" || true
python3 - "$out/samples.txt" <<'PY'
import collections, re, sys
samples = []
for block in open(sys.argv[1]).read().split('\n\n'):
    lines = [l for l in block.strip().split('\n') if l.strip()]
    m = re.match(r'\s*([\d.]+):', lines[0]) if lines else None
    if m:
        samples.append((float(m.group(1)), [re.sub(r'^\s*[0-9a-f]+ ', '', l).strip() for l in lines[1:]]))
start = samples[0][0]
typing = [f for t, f in samples if t - start >= 25]
shares = collections.Counter()
for frames in typing:
    text = ' '.join(frames)
    own = [x for x in frames if '/bin/tarnel)' in x and not re.match(r'(Main|_start|main) ', x)]
    if any(k in text for k in ('rhiFlush', 'QRhi', 'swrast', 'LLVM', 'QQuick', 'QSG')):
        who = "Qt composing the window through software OpenGL (rhiFlush, QRhi, the web view's Qt Quick, llvmpipe)"
    elif own:
        who = 'the program: ' + own[-1].split(' (')[0][:60]
    elif 'WebEngineCore' in text:
        who = "the web engine's browser side"
    elif 'QWidgetRepaintManager' in text or 'QPainter' in text:
        who = 'Qt painting widgets'
    else:
        who = 'event loop, X and kernel'
    shares[who] += 1
print(f'window thread while typing: {len(typing) / 1.999:.0f} ms of processor time over {samples[-1][0] - start - 25:.0f} s')
for who, n in shares.most_common(10):
    print(f'{100 * n / len(typing):5.1f} %  {who}')
PY
