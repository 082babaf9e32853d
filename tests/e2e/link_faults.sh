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
  wait_for_within "dans la liaison" "${2:-5}"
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
# until Esc, then sends the rest without waiting and "S9FIN", and then says
# that the set must be programmed again.
restart --nook
connect_set
keys p
wait_for "programmation en cours"
sleep 1
expect_eq "$(sim_lines | grep -c '^S1')" 1 "records sent while the first is refused"
keys Escape
wait_sim_line S9FIN 10
wait_for "Programmation abandonnée"
screen_text | grep -qF "Le poste doit être reprogrammé" || fail "second line of the abandon alert"
expect_eq "$(sim_lines | grep -c '^S1')" 160 "records after Esc"
expect_eq "$(sim_lines | grep '^S1' | sort -u | wc -l)" 160 "no record sent twice"
keys Space
wait_gone "Programmation abandonnée" 5
wait_gone "programmation en cours" 5
cmp -s "$SIM_IMAGE" "$E2E_DIR/PROGDEF.KT3" || fail "a refusing set changed its image"
still_usable --nook

# --bad-checksum 5: the program refuses the fifth record and the reading
# fails; so does a verification, with the same alert.
restart --bad-checksum 5
connect_set
keys l
link_failure_box "bad checksum"
expect_eq "$(sim_lines | grep -vxF 'S0ktSYS V3.xx' | tr '\n' ' ')" \
  "S0LECTURE S0OK S0OK S0OK S0OK S0NOOK " "lines of the refused reading"
keys v
wait_for "Vérification en cours"
link_failure_box "verification with a refused record"
screen_text | grep -qF "réussie" && fail "a verification refused a record and succeeded"
expect_eq "$(sim_lines | grep -c '^S0NOOK$')" 2 "refusals"
still_usable --bad-checksum

# --short-record 9: a character lost in the ninth record; its checksum alone
# might pass it, its length does not.
restart --short-record 9
connect_set
keys l
link_failure_box "record a character short"
expect_eq "$(sim_lines | grep -vxF 'S0ktSYS V3.xx' | tail -n 1)" "S0NOOK" "answer to the short record"
expect_eq "$(sim_lines | grep -c '^S0OK$')" 8 "records taken before it"
still_usable --short-record

# --skip-record 40: "S9" after 159 records. Neither the reading nor the
# verification is complete, even though a verification read the whole set
# just before.
restart --skip-record 40
connect_set
keys l
link_failure_box "reading with a record missing" 20
expect_eq "$(sim_lines | grep -c '^S0OK$')" 159 "records taken"
keys v
link_failure_box "verification with a record missing" 20
screen_text | grep -qF "réussie" && fail "a verification with a record missing succeeded"
still_usable --skip-record

# --fin-answer nook / none: the set refuses the end, or never confirms it.
for answer in nook none; do
  restart --fin-answer "$answer"
  connect_set
  keys p
  wait_sim_line S9FIN 20
  link_failure_box "end of programming answered $answer"
  expect_eq "$(sim_lines | grep -c '^S1')" 160 "records sent ($answer)"
  still_usable "--fin-answer $answer"
done
