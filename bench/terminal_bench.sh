#!/usr/bin/env bash
# Measures the program in a real terminal (a private tmux server, 80 x 25,
# TERM=xterm-256color): the CPU share and wake-ups of the process while it sits
# idle on the main menu for 10 s, and the bytes it writes to the terminal for
# one move of the menu's highlight (one Down key), and for drawing the whole
# menu. It checks in a terminal emulator what bench/pty_bench.py measures in a
# bare pseudo-terminal, where every screen is measured.
#
#   bench/terminal_bench.sh [path/to/tarel]     (default: build/default/src/tarel)
#
# Targets: idle at most 0.2 % of one core and no wake-ups; a highlight move at
# most 200 bytes.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
tarel=$(realpath "${1:-$root/build/default/src/tarel}")
[ -x "$tarel" ] || { echo "no program at $tarel: build it first" >&2; exit 2; }
idle_seconds=10

dir=$(mktemp -d /tmp/tarel-bench-XXXXXX)
socket="tarel-bench-$$"
socket_path=""
cleanup() {
  tmux -L "$socket" kill-server 2>/dev/null || true
  [ -n "$socket_path" ] && rm -f "$socket_path"  # tmux leaves its socket file behind
  rm -rf "$dir"
}
trap cleanup EXIT
mkdir "$dir/work"
printf 'set -g escape-time 0\nset -g status off\n' > "$dir/tmux.conf"
t() { env -u TMUX LC_ALL=C.UTF-8 tmux -u -L "$socket" -f "$dir/tmux.conf" "$@"; }

# Polls the pane until it shows the text, for up to 10 s.
wait_for() {
  for _ in $(seq 1000); do
    t capture-pane -p -t main | grep -qF -- "$1" && return 0
    sleep 0.01
  done
  echo "timed out waiting for \"$1\"" >&2
  t capture-pane -p -t main >&2
  exit 1
}
# Waits until the file has not grown for 300 ms.
wait_quiet() {
  local last=-1 size
  for _ in $(seq 300); do
    size=$(stat -c %s "$1")
    [ "$size" = "$last" ] && return 0
    last=$size
    sleep 0.3
  done
}
size_of() { stat -c %s "$1"; }

t new-session -d -s main -x 80 -y 25 \
  "cd '$dir/work' && echo \$\$ > '$dir/pid' && TERM=xterm-256color exec '$tarel'"
socket_path=$(t display-message -p -t main '#{socket_path}')
t pipe-pane -O -t main "cat > '$dir/out.bin'"
wait_for "Tarel"
pid=$(cat "$dir/pid")

# The whole menu, drawn as the title screen ends.
wait_quiet "$dir/out.bin"
before=$(size_of "$dir/out.bin")
t send-keys -t main Space
wait_for "Koniec"
wait_quiet "$dir/out.bin"
menu_bytes=$(( $(size_of "$dir/out.bin") - before ))

# Idle: CPU time from /proc/<pid>/schedstat (nanoseconds; the clock ticks of
# /proc/<pid>/stat are 10 ms and hide a share this small), wake-ups as
# voluntary context switches, over a measured wall time.
cpu_ns() { awk '{ print $1 }' "/proc/$pid/schedstat"; }
wakeups() { awk '/^voluntary_ctxt_switches:/ { print $2 }' "/proc/$pid/status"; }
sleep 2  # the menu settles, as in pty_bench.py
start_ns=$(cpu_ns)
start_wakeups=$(wakeups)
start_time=$(date +%s.%N)
sleep "$idle_seconds"
end_ns=$(cpu_ns)
end_wakeups=$(wakeups)
end_time=$(date +%s.%N)
idle=$(awk -v a="$start_ns" -v b="$end_ns" -v t0="$start_time" -v t1="$end_time" \
  'BEGIN { printf "%.3f", 100 * (b - a) / 1e9 / (t1 - t0) }')
wakeup_rate=$(awk -v a="$start_wakeups" -v b="$end_wakeups" -v t0="$start_time" -v t1="$end_time" \
  'BEGIN { printf "%.1f", (b - a) / (t1 - t0) }')

# One highlight move: item 1 to item 2.
before=$(size_of "$dir/out.bin")
t send-keys -t main Down
wait_quiet "$dir/out.bin"
move_bytes=$(( $(size_of "$dir/out.bin") - before ))
tail -c "$move_bytes" "$dir/out.bin" > "$dir/move.bin"

echo "idle CPU on the menu:  ${idle} % of one core over ${idle_seconds} s, ${wakeup_rate} wake-ups/s (target <= 0.2 %, 0 wake-ups)"
echo "one highlight move:    ${move_bytes} bytes (target <= 200)"
echo "the whole menu drawn:  ${menu_bytes} bytes"
if [ -n "${TAREL_BENCH_SHOW_BYTES:-}" ]; then
  echo "the move's bytes:"
  od -c "$dir/move.bin"
fi
