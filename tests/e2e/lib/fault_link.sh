# The serial link's fault matrix, one fault_link_PHASE.sh script a phase: each
# row is a phase of the exchange with the set, the set's faults (kt3sim
# options), what strikes while the phase runs, and what the technician must
# be told. After each row the keys typed at once must all act, "Sortie" must
# end the program with 0 and the set's device must have its modes back; a
# row that ends the program by a signal checks its exit code, the terminal
# and the device instead. Source after tmux.sh, sim.sh and kt3.sh.
#
# phase | kt3sim options | strike | outcome
#   phase    connection (the "EEPROM" calling screen), programming, reading
#            or verification (the pull-down's three items, once connected)
#   strike   -          the options alone
#            kill@0     the set's process killed outright (SIGKILL) just
#                       before the phase's key: the adapter pulled between
#                       two exchanges
#            busy       another program holds the device's lock
#            notserial  COM1 leads to a plain file
#            and once the set has received N lines of the phase (the calls
#            in the connection, every other line in an item):
#            esc@N      Esc typed
#            typed@N    Esc, Esc and "f" typed at once
#            kill@N     the set's process killed outright
#            C-c@N      Ctrl-C typed
#            close@N    the terminal closed under the program (its tmux
#                       server killed)
#            TERM@N, HUP@N, QUIT@N, SEGV@N   that signal sent to kt3prog
#   outcome  ok, none (no alert, the pull-down as it was), keys (no alert,
#            and the keys typed during the phase have gone on to act), an
#            alert of FAULT_ALERTS, or exitN (ended by the signal with that
#            code)
#
# Cells the older link_*.sh scripts hold and that are not run again here:
#   programming, reading and verification under --connect-only, reading
#   and verification with a bad checksum (5th record) or a record missing
#   (40th), reading with a record short (9th), programming --nook + Esc
#   (abandon alert, the records after Esc), programming --fin-answer nook /
#   none (link_faults); all three through --garbage --seed 3
#   (link_garbage); programming and reading --unplug-after 20, the set
#   killed while programming and stopped by SIGTERM (link_unplug); reading
#   --order shuffle at 9600 bit/s (link_reading); the calls' rate under
#   --silent (link_faults).
# Not applicable: --nook and --fin-answer act on lines only programming
# sends; --bad-checksum, --skip-record, --short-record and --order on the
# records of a reading (and so of a verification); --silent keeps the set
# from ever being connected (--connect-only is the set that falls silent
# after the calls).
FAULT_LINK_CASES=(
  "connection|--nook|-|ok"
  "connection|--connect-only|-|ok"
  "connection|--garbage --seed 5|-|ok"
  "connection|--silent|esc@3|none"
  "connection|--silent|kill@3|unplugged"
  "connection||busy|busy"
  "connection||notserial|notserial"

  "programming|--unplug-after 0|-|unplugged"
  "programming|--unplug-after 160|-|unplugged"
  "programming|--nook --unplug-after 1|-|unplugged"
  "programming||kill@0|unplugged"
  "programming|--baud 9600|kill@30|unplugged"

  "reading|--bad-checksum 160|-|echec"
  "reading|--skip-record 160|-|echec"
  "reading|--short-record 1|-|echec"
  "reading|--order desc|-|ok"
  "reading|--garbage --seed 11 --order shuffle|-|ok"
  "reading|--unplug-after 0|-|unplugged"
  "reading|--unplug-after 160|-|unplugged"
  "reading||kill@0|unplugged"
  "reading|--baud 9600|kill@20|unplugged"
  "reading|--baud 9600|esc@20|echec"

  "verification|--bad-checksum 160|-|echec"
  "verification|--skip-record 1|-|echec"
  "verification|--short-record 9|-|echec"
  "verification|--order shuffle --seed 4|-|ok"
  "verification|--unplug-after 0|-|unplugged"
  "verification|--unplug-after 20|-|unplugged"
  "verification||kill@0|unplugged"
  "verification|--baud 9600|kill@40|unplugged"
  "verification|--baud 9600|esc@20|none"
  "verification|--baud 9600|typed@20|keys"

  "connection|--silent|TERM@3|exit143"
  "connection|--silent|close@3|exit129"
  "programming||TERM@10|exit143"
  "programming||HUP@10|exit129"
  "reading|--baud 9600|TERM@10|exit143"
  "reading|--baud 9600|HUP@10|exit129"
  "verification|--baud 9600|HUP@10|exit129"
  "programming||C-c@10|exit130"
  "reading|--baud 9600|QUIT@10|exit131"
  "programming||SEGV@10|exit139"
  "programming||close@10|exit129"
  "reading|--baud 9600|close@10|exit129"
)

# The key that opens each phase, and the window it shows while it runs.
declare -A FAULT_PHASE_KEY=([connection]=e [programming]=p [reading]=l [verification]=v)
declare -A FAULT_PHASE_WINDOW=([connection]="connexion" [programming]="programmation en cours"
  [reading]="lecture en cours" [verification]="Vérification en cours")

# What the set holds at the start of a row: an erased EEPROM for
# programming, another configuration than the program's for a reading (so
# that what was read can be told from what was there), the program's own
# for a verification (so that it passes when nothing goes wrong).
fault_set_image() {
  case $1 in
    programming) rm -f "$SIM_IMAGE" ;;
    reading) cp "$KT3_SOURCE_DIR/tests/fixtures/e2e/autre_poste.KT3" "$SIM_IMAGE" ;;
    *) cp "$E2E_DIR/PROGDEF.KT3" "$SIM_IMAGE" ;;
  esac
}

# The lines of the phase the set has received so far.
phase_lines() {
  [[ -f "$SIM_LOG" ]] || { echo 0; return 0; }
  if [[ $1 == connection ]]; then
    sim_lines | grep -cxF "S0ktSYS V3.xx" || true
  else
    sim_lines | grep -cvxF "S0ktSYS V3.xx" || true
  fi
}

wait_phase_lines() {
  local i
  for ((i = 0; i < 400; i++)); do
    (($(phase_lines "$1") >= $2)) && return 0
    sleep 0.05
  done
  fail "the set received only $(phase_lines "$1") lines of the $1, not $2"
}

# The kt3prog under the pane (its shell waits for it).
fault_program_pid() {
  local pane i pid
  pane=$(tmx list-panes -t "$E2E_SESSION" -F '#{pane_pid}')
  for ((i = 0; i < 100; i++)); do
    pid=$(pgrep -P "$pane" -x kt3prog || true)
    [[ -n "$pid" ]] && { echo "$pid"; return 0; }
    sleep 0.05
  done
  fail "no kt3prog under the pane"
}

# As start_program_on_sim, with the pane's terminal modes written to
# tty.before just before the program and to tty.after once it has ended.
# While the program runs, the pane's shell outlives a hang-up of the pane
# and Ctrl-C (its own SIGHUP and SIGINT run a handler; the program's stay
# the default ones) to note the exit code; then it goes with the pane, at
# once when the pane has gone already. The signals that dump a core leave
# none.
start_program_on_sim_noting_tty() {
  rm -f "$E2E_STATUS" "$E2E_DIR/tty.before" "$E2E_DIR/tty.after"
  local command
  command="trap : HUP INT; ulimit -c 0; stty -a >tty.before; env TERM=tmux-256color LANG=C.UTF-8 $(printf '%q' "$KT3PROG")"
  command+=" --com1 $(printf '%q' "$SIM_DEVICE") 2>$E2E_DIR/stderr; echo \$? > $E2E_STATUS"
  command+="; trap - HUP INT; stty -a >tty.after && exec sleep 600"
  tmx new-session -d -s "$E2E_SESSION" -x 80 -y 25 -c "$E2E_DIR" "$command"
  tmx set-option -t "$E2E_SESSION" status off >/dev/null
  tmx resize-window -t "$E2E_SESSION" -x 80 -y 25 >/dev/null 2>&1 || true
  wait_for "PROGRAMMATION DES POSTES KT-3"
  keys Space
  wait_for "Personnalisa."
  sleep 0.3
}

# The alert of the link: its two lines exactly, at row 7 from column 10 in a
# frame one column wider than the longer one, and its status line; then a
# key closes it. Long device names are cut at the alert's width.
alert_shown() {
  local first=${1:0:69} second=${2:0:69} width
  width=$((1 + (${#first} > ${#second} ? ${#first} : ${#second})))
  wait_for_within "$first" 20
  wait_cols 7 9 $((10 + width)) "║$(pad "$first" "$width")║"
  wait_cols 8 9 $((10 + width)) "║$(pad "$second" "$width")║"
  screen_row 25 | grep -qF "Appuyez sur une touche" || fail "status line of the alert: $first"
  keys Space
  wait_gone "$first" 5
}

# The screen once the row's outcome has been dealt with: the pull-down of
# an item (connected) or the bar alone.
back_in_pulldown() {
  wait_gone "${FAULT_PHASE_WINDOW[$1]}" 20
  wait_for "Vérification"
}
back_at_bar() {
  wait_gone "connexion" 5
  screen_text | grep -qF "Vérification" && fail "the EEPROM pull-down opened without a set"
  return 0
}

# The alerts of the outcomes that have one: first line | second line, "@"
# standing for the device's path.
declare -A FAULT_ALERTS=(
  [echec]="Echec|dans la liaison"
  [unplugged]="Liaison interrompue sur COM 1|@ a disparu (adaptateur débranché ?)"
  [busy]="Port COM 1 occupé|@ est utilisé par un autre programme"
  [notserial]="Port COM 1 inutilisable|@ n'est pas un port série"
)

# Checks what the row must show, then types Esc, Esc and "f" at once (with
# a third argument "-": nothing).
check_outcome() {
  local phase=$1 outcome=$2 first second
  local -a typed=(Escape Escape f)
  [[ ${3:-} == - ]] && typed=()
  case $outcome in
    ok)
      case $phase in
        connection) back_in_pulldown connection ;;
        programming)
          wait_sim_line S9FIN 20
          back_in_pulldown programming
          cmp -s "$SIM_IMAGE" "$E2E_DIR/PROGDEF.KT3" || fail "the set does not hold the configuration"
          ;;
        reading)
          wait_phase_lines reading 161 # "S0LECTURE" and an "S0OK" for each record
          back_in_pulldown reading
          wait_gone " PROGDEF.KT3" # the configuration no longer comes from the file
          # What was read is the set's configuration, byte for byte.
          keys Escape
          wait_gone "Vérification"
          save_as lu
          cmp -s "$E2E_DIR/LU.KT3" "$SIM_IMAGE" || fail "what was read differs from the set's image"
          ;;
        verification)
          wait_for_within "vérification réussie" 20
          # Typed while the success is shown: read, in order, once it has gone.
          ((${#typed[@]} == 0)) || keys "${typed[@]}"
          wait_gone "vérification réussie" 5
          return 0
          ;;
      esac
      ;;
    none)
      if [[ $phase == connection ]]; then back_at_bar; else back_in_pulldown "$phase"; fi
      ;;
    keys)
      wait_gone "${FAULT_PHASE_WINDOW[$phase]}" 20
      return 0
      ;;
    *)
      [[ -n "${FAULT_ALERTS[$outcome]:-}" ]] || fail "no outcome $outcome"
      IFS='|' read -r first second <<<"${FAULT_ALERTS[$outcome]}"
      alert_shown "$first" "${second//@/$SIM_DEVICE}"
      if [[ $phase == connection ]]; then back_at_bar; else back_in_pulldown "$phase"; fi
      ;;
  esac
  screen_text | grep -qF "erreur" && fail "a second alert after the $phase"
  ((${#typed[@]} == 0)) || keys "${typed[@]}"
}

# Esc, Esc and "f" were typed at once: the pull-down has closed, the bar has
# ignored the second Esc and Fichier is open on its first item. Then Esc
# and "s", at once too, end the program normally.
keys_acted() {
  wait_for "Chargement"
  wait_current 3 "Chargement"
  screen_text | grep -qF "Vérification" && fail "the EEPROM pull-down is still open ($1)"
  keys Escape s
  expect_eq "$(wait_exit)" 0 "exit code after $1"
  [[ ! -s "$E2E_DIR/stderr" ]] || fail "stderr after $1: $(cat "$E2E_DIR/stderr")"
  return 0
}

# What kt3prog writes on stderr as it ends with an exit code; nothing for
# the others.
declare -A FAULT_EXIT_STDERR=([139]="kt3prog : erreur fatale (signal 11)")

# A row ended by a signal: the exit code (the documented one, or the
# shell's for a signal that kills), stderr, the pane back to the shell's
# screen with the shell's modes (unless the pane itself has been closed).
signal_outcome() {
  local status=$1 what=$2 closed=$3 i
  expect_eq "$(wait_exit)" "$status" "exit code after $what"
  expect_eq "$(cat "$E2E_DIR/stderr")" "${FAULT_EXIT_STDERR[$status]:-}" "stderr after $what"
  ((closed)) && return 0
  for ((i = 0; i < 100; i++)); do
    [[ -s "$E2E_DIR/tty.after" ]] && break
    sleep 0.05
  done
  [[ -s "$E2E_DIR/tty.after" ]] || fail "no terminal modes after $what"
  expect_eq "$(cat "$E2E_DIR/tty.after")" "$(cat "$E2E_DIR/tty.before")" "terminal modes after $what"
  grep -qw -- "-icanon" "$E2E_DIR/tty.after" && fail "the terminal is left raw after $what"
  expect_eq "$(tmx display-message -p -t "$E2E_SESSION" '#{alternate_on}#{cursor_flag}')" 01 \
    "alternate screen off and cursor shown after $what"
}

# What strikes before the phase's key: the set gone, its device held by
# another program (the lock on fd 7 of this shell), or no serial device.
strike_before() {
  case $1 in
    kill@0) sim_kill ;;
    busy)
      exec 7<"$SIM_PTY"
      flock -x 7
      ;;
    notserial)
      : >"$E2E_DIR/not-a-port"
      ln -sfn "$E2E_DIR/not-a-port" "$SIM_DEVICE"
      ;;
  esac
}

# What strikes once the set has received N lines of the phase.
strike_during() {
  local phase=$1 strike=$2 when=${2#*@}
  case $strike in
    - | kill@0 | busy | notserial) return 0 ;;
  esac
  wait_phase_lines "$phase" "$when"
  case $strike in
    esc@*) keys Escape ;;
    typed@*) keys Escape Escape f ;;
    kill@*) sim_kill ;;
    C-?@*) keys "${strike%@*}" ;;
    close@*) tmx kill-server ;;
    [A-Z]*@*) kill -"${strike%@*}" "$(fault_program_pid)" ;;
    *) fail "no strike $strike" ;;
  esac
}

# One row.
run_fault_case() {
  local phase=$1 options=$2 strike=$3 outcome=$4 what="$1 ${2:-(no fault)} $3" serial_before
  tmx kill-server >/dev/null 2>&1 || true
  sim_kill
  fault_set_image "$phase"
  # shellcheck disable=SC2086  # the options are words
  sim_start $options
  # The device as the system leaves a serial port: cooked, another rate.
  stty -F "$SIM_PTY" sane 4800
  serial_before=$(stty -F "$SIM_PTY" -a)

  if [[ $outcome == exit* ]]; then start_program_on_sim_noting_tty; else start_program_on_sim; fi
  [[ $phase == connection ]] || connect_set
  strike_before "$strike"
  keys "${FAULT_PHASE_KEY[$phase]}"
  [[ $strike == - || $strike == kill@0 ]] || wait_for "${FAULT_PHASE_WINDOW[$phase]}"
  strike_during "$phase" "$strike"

  if [[ $outcome == exit* ]]; then
    signal_outcome "${outcome#exit}" "$what" "$([[ $strike == close@* ]] && echo 1 || echo 0)"
  else
    check_outcome "$phase" "$outcome"
    keys_acted "$what"
  fi
  exec 7<&-
  # A set still there has its device's modes back. One that has gone has
  # taken its pseudo-terminal with it, whose number may already be another
  # terminal's (seen once in a loaded run): said, not compared.
  if sim_holds_device; then
    expect_eq "$(stty -F "$SIM_PTY" -a)" "$serial_before" \
      "the device's modes after $what (the set: $(sim_state))"
  elif [[ -n "$SIM_PID" ]]; then
    echo "note: the set had gone after $what, its device's modes not compared: $(sim_state)"
  fi
  echo "ok: $what -> $outcome"
}

# Runs the rows of one phase.
run_fault_cases() {
  local row phase options strike outcome
  cd "$E2E_DIR" || fail "no test folder"
  e2e_data
  for row in "${FAULT_LINK_CASES[@]}"; do
    IFS='|' read -r phase options strike outcome <<<"$row"
    [[ $phase == "$1" ]] && run_fault_case "$phase" "$options" "$strike" "$outcome"
  done
  return 0
}
