#!/usr/bin/env bash
# Sets that misbehave: each fault gives what the technician is told of it,
# and the program stays usable (its bar answers, it ends normally).
source "$(dirname "$0")/lib/tmux.sh"
source "$(dirname "$0")/lib/sim.sh"

e2e_data
cp "$E2E_DIR/PROGDEF.KT3" "$SIM_IMAGE"

# A fresh set with the given faults, and the program wired to it.
restart() {
  tmx kill-server >/dev/null 2>&1 || true
  sim_kill
  sim_start "$@"
  start_program_on_sim
}

# The bar still answers, and "Sortie" ends the program with 0.
still_usable() {
  keys Escape
  sleep 0.3
  keys f
  wait_for "Chargement"
  keys Escape
  sleep 0.3
  keys s
  expect_eq "$(wait_exit)" 0 "exit code after $1"
}

link_failure_box() {
  wait_for "dans la liaison"
  expect_eq "$(screen_cols 7 10 14)" "Echec" "first line of the alert ($1)"
  screen_row 25 | grep -qF "Appuyez sur une touche" || fail "alert status line ($1)"
  keys Space
  wait_gone "dans la liaison" 5
}

# --silent: the connection screen keeps calling until Esc; no menu opens.
restart --silent
keys e
wait_for "connexion"
wait_sim_line "S0ktSYS V3.xx" 5
before=$(sim_lines | grep -cxF "S0ktSYS V3.xx")
sleep 1
calls=$(($(sim_lines | grep -cxF "S0ktSYS V3.xx") - before))
((calls >= 20)) || fail "only $calls connection lines in a second"
keys Escape
wait_gone "connexion" 5
screen_text | grep -qF "Vérification" && fail "the EEPROM menu opened without a set"
still_usable --silent

# --connect-only: the set answers the call, then nothing: each operation
# fails to start.
restart --connect-only
connect_set
keys p
link_failure_box "programming"
keys l
link_failure_box "reading"
keys v
link_failure_box "verification"
expect_eq "$(sim_lines | grep -c '^S1')" 0 "records sent to a set that never agreed"
still_usable --connect-only

# --nook: every record refused; programming waits without sending it again
# until Esc, then sends the rest without waiting and ends without a message.
restart --nook
connect_set
keys p
wait_for "programmation en cours"
sleep 1
expect_eq "$(sim_lines | grep -c '^S1')" 1 "records sent while the first is refused"
keys Escape
wait_sim_line S9FIN 10
wait_gone "programmation en cours" 5
expect_eq "$(sim_lines | grep -c '^S1')" 160 "records after Esc"
expect_eq "$(sim_lines | grep '^S1' | sort -u | wc -l)" 160 "no record sent twice"
screen_text | grep -qF "erreur" && fail "an alert after Esc"
cmp -s "$SIM_IMAGE" "$E2E_DIR/PROGDEF.KT3" || fail "a refusing set changed its image"
still_usable --nook

# --bad-checksum 5: the program refuses the fifth record and the reading
# fails; a verification ends without a word.
restart --bad-checksum 5
connect_set
keys l
link_failure_box "bad checksum"
expect_eq "$(sim_lines | grep -vxF 'S0ktSYS V3.xx' | tr '\n' ' ')" \
  "S0LECTURE S0OK S0OK S0OK S0OK S0NOOK " "lines of the refused reading"
keys v
wait_for "Vérification en cours"
wait_gone "Vérification en cours" 5
sleep 0.5
screen_text | grep -qE "erreur|réussie" && fail "a verification refused a record and said something"
expect_eq "$(sim_lines | grep -c '^S0NOOK$')" 2 "refusals"
still_usable --bad-checksum
