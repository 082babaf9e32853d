# Helpers for the end-to-end tests: the built kt3prog in a tmux pane of
# 80 x 25, driven by send-keys and read back with capture-pane.
# Each test gets its own tmux server (socket) and its own working folder.
set -euo pipefail
export LC_ALL=C.UTF-8   # screen columns are characters, not bytes

: "${KT3PROG:?path of the built kt3prog}"
: "${KT3_SOURCE_DIR:?repository root}"

E2E_SOCKET="kt3e2e-$$-$RANDOM"
E2E_DIR=$(mktemp -d "${TMPDIR:-/tmp}/kt3e2e.XXXXXX")
E2E_SESSION=kt3
E2E_STATUS="$E2E_DIR/exit-status"

# A server just ended (kill-server, its last session killed) is still on its
# way out for a moment, and a session started then would go down with it
# ("server exited unexpectedly"): a new session waits until the server is
# either gone or in use.
tmx() {
  if [[ ${1:-} == new-session ]]; then
    local i out
    for ((i = 0; i < 100; i++)); do
      out=$(tmux -L "$E2E_SOCKET" -f /dev/null list-sessions 2>&1) && [[ -n $out ]] && break
      [[ $out == "no server running"* || $out == "error connecting"* ]] && break
      sleep 0.02
    done
  fi
  tmux -L "$E2E_SOCKET" -f /dev/null "$@"
}

e2e_cleanup() {
  tmx kill-server >/dev/null 2>&1 || true
  rm -rf "$E2E_DIR"
}
trap e2e_cleanup EXIT
# Past its TIMEOUT ctest ends a test with SIGKILL, which runs no trap: the
# server, and the program in its pane, would stay. This watcher takes the
# server down once the test's shell has gone, however it went.
(
  trap '' INT TERM HUP
  while kill -0 "$$" 2>/dev/null; do sleep 1; done
  tmux -L "$E2E_SOCKET" -f /dev/null kill-server || true
  rm -rf "$E2E_DIR"
) </dev/null >/dev/null 2>&1 &

fail() {
  echo "FAIL: $*" >&2
  echo "--- screen ---" >&2
  screen_text >&2 || true
  exit 1
}

# Copies the shipped data files into the test folder (or only those named).
e2e_data() {
  if (($# == 0)); then set -- PROGDEF.KT3 aide.hlp; fi
  for f in "$@"; do cp "$KT3_SOURCE_DIR/data/$f" "$E2E_DIR/"; done
}

# Starts kt3prog with the given arguments in an 80 x 25 pane; its exit code
# lands in $E2E_STATUS, and the pane stays so the screen can still be read.
e2e_start() {
  rm -f "$E2E_STATUS"
  local args=""
  for a in "$@"; do args+=" $(printf '%q' "$a")"; done
  tmx new-session -d -s "$E2E_SESSION" -x 80 -y 25 -c "$E2E_DIR" \
    "env TERM=tmux-256color LANG=C.UTF-8 $(printf '%q' "$KT3PROG")$args 2>$E2E_DIR/stderr; echo \$? > $E2E_STATUS; sleep 600"
  tmx set-option -t "$E2E_SESSION" status off >/dev/null
  tmx resize-window -t "$E2E_SESSION" -x 80 -y 25 >/dev/null 2>&1 || true
}

keys() { tmx send-keys -t "$E2E_SESSION" "$@"; }

# e2e_start, then past the introduction: the menu bar is up and ready for
# keys (it drops those typed ahead of it).
e2e_start_at_bar() {
  e2e_start "$@"
  wait_for "PROGRAMMATION DES POSTES KT-3"
  keys Space
  wait_for "Personnalisa."
  sleep 0.3
}

screen_text() { tmx capture-pane -p -t "$E2E_SESSION"; }
screen_ansi() { tmx capture-pane -p -e -t "$E2E_SESSION"; }
screen_row() { screen_text | sed -n "${1}p"; }
# Columns FROM..TO (1-based, inclusive) of a row, counted in characters.
screen_cols() {
  local line
  line=$(screen_row "$1")
  printf '%s' "${line:$(($2 - 1)):$(($3 - $2 + 1))}"
}

# Waits (up to 5 s) until the screen shows the text.
wait_for() {
  local text=$1 i
  for ((i = 0; i < 100; i++)); do
    if screen_text | grep -qF -- "$text"; then return 0; fi
    sleep 0.05
  done
  fail "timed out waiting for: $text"
}

# Waits until the program has ended and prints its exit code.
wait_exit() {
  local i
  for ((i = 0; i < 100; i++)); do
    if [[ -s "$E2E_STATUS" ]]; then cat "$E2E_STATUS"; return 0; fi
    sleep 0.05
  done
  fail "the program did not end"
}

# Waits (up to $2 seconds, default 5) until the screen no longer shows $1.
wait_gone() {
  local text=$1 limit=${2:-5} i
  for ((i = 0; i < limit * 20; i++)); do
    if ! screen_text | grep -qF -- "$text"; then return 0; fi
    sleep 0.05
  done
  fail "still on the screen after ${limit} s: $text"
}

# Waits (up to 5 s) until row ROW reads exactly TEXT.
wait_row() {
  local i
  for ((i = 0; i < 100; i++)); do
    [[ "$(screen_row "$1")" == "$2" ]] && return 0
    sleep 0.05
  done
  fail "row $1 is [$(screen_row "$1")], not [$2]"
}

# Waits (up to 5 s) until columns FROM..TO of ROW read exactly TEXT.
wait_cols() {
  local i
  for ((i = 0; i < 100; i++)); do
    [[ "$(screen_cols "$1" "$2" "$3")" == "$4" ]] && return 0
    sleep 0.05
  done
  fail "row $1, columns $2-$3 are [$(screen_cols "$1" "$2" "$3")], not [$4]"
}

# Waits (up to 5 s) until columns FROM..TO of ROW, blanks cut at the end,
# read exactly TEXT.
wait_trimmed_cols() {
  local i
  for ((i = 0; i < 100; i++)); do
    [[ "$(screen_cols "$1" "$2" "$3" | sed 's/ *$//')" == "$4" ]] && return 0
    sleep 0.05
  done
  fail "columns $2-$3 of row $1 are not [$4] but [$(screen_cols "$1" "$2" "$3" | sed 's/ *$//')]"
}

# Waits (up to 5 s) until row ROW reads TEXT from column COL on.
wait_at() { wait_cols "$1" "$2" $(($2 + ${#3} - 1)) "$3"; }

# Waits (up to 5 s) until the current item of the menu on row ROW, drawn on
# magenta from its first character, starts with TEXT.
wait_current() {
  local i
  for ((i = 0; i < 100; i++)); do
    screen_ansi | sed -n "${1}p" | grep -qF -- $'\e[45m'"$2" && return 0
    sleep 0.05
  done
  fail "current item on row $1 is not [$2]"
}

# Esc until the text has left the screen, one menu level at a time (at
# most $2 times, default 20).
escape_until_gone() {
  local i
  for ((i = 0; i < ${2:-20}; i++)); do
    screen_text | grep -qF -- "$1" || return 0
    keys Escape
    sleep 0.15
  done
  fail "still on the screen after Esc: $1"
}

# TEXT with blanks after it up to WIDTH characters.
pad() {
  local s=$1
  while ((${#s} < $2)); do s+=" "; done
  printf '%s' "$s"
}

expect_eq() {
  [[ "$1" == "$2" ]] || fail "${3:-value}: expected [$2], got [$1]"
}
