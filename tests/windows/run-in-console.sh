#!/usr/bin/env bash
# run-in-console.sh PROGRAM.exe [ARGS]: a test program that needs a console
# of its own, under wine in a tmux pane of 80 x 25: wine's console is the
# terminal it runs in, as a technician's is. The program reports in gtest's
# XML file; its failures are shown here, and its exit code is the test's.
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/lib/wine.sh"
wine_skip_unless_ready

dir=$(mktemp -d "${TMPDIR:-/tmp}/kt3console.XXXXXX")
socket="kt3console-$$-$RANDOM"
tmx() { tmux -L "$socket" -f /dev/null "$@"; }
cleanup() {
  tmx kill-server >/dev/null 2>&1 || true
  rm -rf "$dir"
}
trap cleanup EXIT

args=""
for a in "$@"; do args+=" $(printf '%q' "$a")"; done
tmx new-session -d -s test -x 80 -y 25 -c "$dir" \
  "$(printf '%q' "$WINE")$args --gtest_output=xml:report.xml; echo \$? >status"
for ((i = 0; i < 1200; i++)); do
  [[ -s "$dir/status" ]] && break
  sleep 0.1
done
if [[ ! -s "$dir/status" ]]; then
  echo "FAIL: $1 did not end within 120 s; its console:"
  tmx capture-pane -p -t test
  exit 1
fi
status=$(cat "$dir/status")
if [[ -f "$dir/report.xml" ]]; then
  grep -o 'tests="[0-9]*" failures="[0-9]*"' "$dir/report.xml" | head -n 1
  # Each failure: the case, then its message.
  grep -E '<testcase |<failure ' "$dir/report.xml" | grep -B1 '<failure ' | sed 's/^ *//'
else
  echo "no report from $1 (exit code $status)"
fi
exit "$status"
