# Helpers for the link's end-to-end tests: kt3sim on a pseudo-terminal, the
# program wired to it as COM1. Source after tmux.sh.
#   sim_start [kt3sim options]   the set, its EEPROM in $SIM_IMAGE, every line
#                                it receives in $SIM_LOG; sets SIM_PTY, SIM_PID
#                                and $SIM_DEVICE, the path the program opens
#   sim_gone                     after the set hung up by itself (--unplug-after)
#   sim_stop / sim_kill          SIGTERM (the set saves and ends; SIM_STATUS) / SIGKILL
#   sim_lines                    the received lines, one per line, CR dropped
#   image_lines FILE             a .KT3 file as one decimal per line
: "${KT3_BUILD_DIR:?build folder holding kt3sim}"

KT3SIM="$KT3_BUILD_DIR/kt3sim"
SIM_IMAGE="$E2E_DIR/poste.KT3"
SIM_LOG="$E2E_DIR/sim.log"
SIM_PID=""
SIM_PTY=""
# The program opens the set through this link, which goes when the set goes:
# a pseudo-terminal's number is soon given to another one (another test's
# terminal, say), and a program calling a vanished set must find nothing.
SIM_DEVICE="$E2E_DIR/COM1"

sim_start() {
  rm -f "$E2E_DIR/sim.out" "$SIM_LOG"
  # Gone with this shell, even when ctest kills it past its TIMEOUT.
  setpriv --pdeathsig KILL "$KT3SIM" --pty --image "$SIM_IMAGE" --log "$SIM_LOG" "$@" \
    >"$E2E_DIR/sim.out" 2>"$E2E_DIR/sim.err" &
  SIM_PID=$!
  local i
  for ((i = 0; i < 100; i++)); do
    SIM_PTY=$(head -n 1 "$E2E_DIR/sim.out" 2>/dev/null || true)
    if [[ -n "$SIM_PTY" ]]; then
      ln -sfn "$SIM_PTY" "$SIM_DEVICE"
      return 0
    fi
    kill -0 "$SIM_PID" 2>/dev/null || break
    sleep 0.05
  done
  fail "kt3sim gave no pseudo-terminal: $(cat "$E2E_DIR/sim.err")"
}

# Ends the set with SIGTERM; its exit code lands in SIM_STATUS. (Not in a
# command substitution: only this shell can wait for it.)
sim_stop() {
  SIM_STATUS=""
  rm -f "$SIM_DEVICE"
  [[ -n "$SIM_PID" ]] || return 0
  kill -TERM "$SIM_PID" 2>/dev/null || true
  SIM_STATUS=0
  wait "$SIM_PID" || SIM_STATUS=$?
  SIM_PID=""
}

# The adapter pulled out with no warning at all.
sim_kill() {
  rm -f "$SIM_DEVICE"
  [[ -n "$SIM_PID" ]] || return 0
  kill -KILL "$SIM_PID" 2>/dev/null || true
  wait "$SIM_PID" 2>/dev/null || true
  SIM_PID=""
}

# The set has pulled its own plug: waits for it to end (its exit code in
# SIM_STATUS) and takes the link away.
sim_gone() {
  rm -f "$SIM_DEVICE"
  SIM_STATUS=0
  [[ -n "$SIM_PID" ]] && { wait "$SIM_PID" || SIM_STATUS=$?; }
  SIM_PID=""
}

# What became of the set, for a failure's message: its process's state, the
# devices it holds and what it said.
sim_state() {
  [[ -n "$SIM_PID" ]] || { echo "not started"; return 0; }
  echo "$(grep -s '^State' "/proc/$SIM_PID/status" || echo "ended");" \
    "holds $(find "/proc/$SIM_PID/fd" -lname '/dev/pts/*' -printf '%l ' 2>/dev/null);" \
    "said: $(tr '\n' ' ' <"$E2E_DIR/sim.err" 2>/dev/null)"
}

# True while the set's process runs and holds its pseudo-terminal.
sim_holds_device() {
  [[ -n "$SIM_PID" && -n "$SIM_PTY" ]] &&
    [[ -n "$(find "/proc/$SIM_PID/fd" -lname "$SIM_PTY" -print -quit 2>/dev/null)" ]]
}

sim_lines() { tr -d '\r' <"$SIM_LOG"; }
# Lines of the log that end without the program's CR, or with a LF it sent.
sim_lines_without_cr() { grep -vc $'\r$' "$SIM_LOG" || true; }

image_lines() { tr -d '\r' <"$1"; }

# Changes the byte at EEPROM address $2 of the .KT3 file $1 to $3, the way
# another program would: a new file renamed over the old one.
set_image_byte() {
  local file=$1 line=$(($2 - 0xAE00 + 1)) value=$3
  awk -v n="$line" -v v="$value" 'NR == n { printf "%s\r\n", v; next } { print }' \
    "$file" >"$file.new"
  mv "$file.new" "$file"
}

# The S1 records among the received lines, checked by an independent
# S-record tool (it refuses a wrong checksum), as one decimal byte per line
# from address 0xAE00 on.
records_as_image_lines() {
  sim_lines | grep '^S1' >"$E2E_DIR/records.srec"
  srec_cat "$E2E_DIR/records.srec" -offset -0xAE00 -o "$E2E_DIR/records.bin" -binary \
    2>"$E2E_DIR/srec.err" || fail "srec_cat refused the records: $(cat "$E2E_DIR/srec.err")"
  od -An -v -tu1 -w1 "$E2E_DIR/records.bin" | tr -d ' '
}

# Waits (up to $2 seconds, default 30) until the set has received a line
# equal to $1.
wait_sim_line() {
  local line=$1 limit=${2:-30} i
  for ((i = 0; i < limit * 20; i++)); do
    if [[ -f "$SIM_LOG" ]] && sim_lines | grep -qxF -- "$line"; then return 0; fi
    sleep 0.05
  done
  fail "the set never received: $line"
}

# Waits (up to $2 seconds) until the screen shows $1: the exchanges at
# 9600 bit/s take longer than wait_for waits.
wait_for_within() {
  local text=$1 limit=$2 i
  for ((i = 0; i < limit * 20; i++)); do
    if screen_text | grep -qF -- "$text"; then return 0; fi
    sleep 0.05
  done
  fail "not on the screen after ${limit} s: $text"
}

# Starts the program on the set's pseudo-terminal and leaves the
# introduction: the menu bar is up.
start_program_on_sim() {
  e2e_start_at_bar --com1 "$SIM_DEVICE" "$@"
}

# Opens "EEPROM": the connection screen, then its pull-down once the set
# has answered.
connect_set() {
  keys e
  wait_for "connexion"
  wait_for "Vérification"
}

_sim_cleanup() {
  # A signal to the whole run ends ctest too: this shell's notice of the
  # set's end would then be written to a closed pipe, and SIGPIPE would end
  # it before the tmux server goes.
  trap '' PIPE
  sim_kill
  e2e_cleanup
}
trap _sim_cleanup EXIT
