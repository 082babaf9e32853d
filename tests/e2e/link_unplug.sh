#!/usr/bin/env bash
# The adapter pulled out in the middle of an exchange: by the set itself
# (--unplug-after) or with the set's process killed outright. The program
# says so, never hangs or crashes, and stays usable.
source "$(dirname "$0")/lib/tmux.sh"
source "$(dirname "$0")/lib/sim.sh"

e2e_data

restart() {
  tmx kill-server >/dev/null 2>&1 || true
  sim_kill
  sim_start "$@"
  start_program_on_sim
}

unplugged_alert() {
  wait_for_within "Liaison interrompue sur COM 1" 10
  screen_text | grep -qF "a disparu" || fail "alert names the vanished device ($1)"
  screen_row 25 | grep -qF "Appuyez sur une touche" || fail "alert status line ($1)"
  keys Space
  wait_gone "Liaison interrompue" 5
  screen_text | grep -qF "erreur" && fail "a second alert ($1)"
  return 0
}

# Calling the set that is gone says so at once, the bar still answers, and
# "Sortie" ends the program with 0.
still_usable() {
  keys Escape
  sleep 0.3
  keys e
  wait_for "connexion"
  wait_for_within "Port COM 1 introuvable" 10
  keys Space # read once the error tune is over, then the keyboard is flushed
  wait_gone "Port COM 1 introuvable" 5
  keys Escape
  sleep 0.3
  keys s
  expect_eq "$(wait_exit)" 0 "exit code after $1"
}

# The set hangs up after 20 records of a programming: it has kept them.
rm -f "$SIM_IMAGE"
restart --unplug-after 20
connect_set
keys p
unplugged_alert "unplugged while programming"
sim_gone
expect_eq "$SIM_STATUS" 0 "kt3sim exit code after unplugging"
expect_eq "$(image_lines "$SIM_IMAGE" | head -n 320)" "$(image_lines "$E2E_DIR/PROGDEF.KT3" | head -n 320)" \
  "the 20 records the set took"
expect_eq "$(image_lines "$SIM_IMAGE" | sed -n 321,2560p | sort -u)" 255 "the rest still erased"
still_usable "unplugged while programming"

# ... and after 20 records of a reading.
cp "$E2E_DIR/PROGDEF.KT3" "$SIM_IMAGE"
restart --unplug-after 20
connect_set
keys l
unplugged_alert "unplugged while reading"
sim_gone
still_usable "unplugged while reading"

# The set stopped (SIGTERM) in the middle of a programming at 9600 bit/s:
# it saves the records it has taken, and only those.
rm -f "$SIM_IMAGE"
restart --baud 9600
connect_set
keys p
for ((i = 0; i < 200; i++)); do
  (($(sim_lines | grep -c '^S1') >= 30)) && break
  sleep 0.05
done
sim_stop
expect_eq "$SIM_STATUS" 0 "kt3sim exit code after SIGTERM"
records=$(sim_lines | grep -c '^S1') # the last may still have been on the wire
expect_eq "$(image_lines "$SIM_IMAGE" | head -n $((16 * (records - 1))))" \
  "$(image_lines "$E2E_DIR/PROGDEF.KT3" | head -n $((16 * (records - 1))))" "the records the set took"
expect_eq "$(image_lines "$SIM_IMAGE" | sed -n "$((16 * records + 1)),2560p" | sort -u)" 255 \
  "the rest still erased"
unplugged_alert "stopped while programming"
still_usable "stopped while programming"

# The set killed in the middle of a programming and of a verification at
# 9600 bit/s.
for item in p v; do
  restart --baud 9600
  connect_set
  keys "$item"
  for ((i = 0; i < 200; i++)); do
    (($(sim_lines | grep -c '^S[01]') >= 40)) && break
    sleep 0.05
  done
  sim_kill
  unplugged_alert "killed during $item"
  still_usable "killed during $item"
done
