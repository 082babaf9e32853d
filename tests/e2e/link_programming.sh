#!/usr/bin/env bash
# Programming a set at 9600 bit/s: the connection screen, the progress
# window, exactly the lines the set must receive, and the set then holds the
# configuration (PROGDEF.KT3 encodes to itself); a verification agrees.
source "$(dirname "$0")/lib/tmux.sh"
source "$(dirname "$0")/lib/sim.sh"

e2e_data
sim_start --baud 9600 # no poste.KT3 yet: an erased set
start_program_on_sim

keys e
wait_for "connexion"
for text in "Branchez le poste" "Entrez en mode personnalisation" " en composant la clef d'accès" \
  "Esc : abandon de la liaison" "  Port    : COM 1"; do
  screen_text | grep -qF -- "$text" || fail "connection window line: $text"
done
screen_row 25 | grep -qF "liaison avec la eeprom" || fail "connection status line"
wait_for "Vérification"
screen_text | grep -qF "connexion" && fail "the connection window stayed open"
screen_text | grep -qF "Programmation" || fail "EEPROM pull-down"

keys p
wait_for "programmation en cours"
screen_row 25 | grep -qF "Esc : abandon de la programmation" || fail "programming status line"
wait_for "..." # a dot every three records
wait_sim_line S9FIN 20
wait_gone "programmation en cours" 5
screen_text | grep -qF "erreur" && fail "an alert after programming"
screen_text | grep -qF "Vérification" || fail "the pull-down came back"

# The lines, in order: the calls, "S0PROG", the 160 records, "S9FIN".
expect_eq "$(sim_lines_without_cr)" 0 "lines not ended by CR alone"
mapfile -t lines < <(sim_lines)
i=0
while [[ "${lines[i]}" == "S0ktSYS V3.xx" ]]; do i=$((i + 1)); done
((i >= 1)) || fail "no connection line before: ${lines[0]}"
expect_eq "${lines[i]}" "S0PROG" "line after the calls"
for ((r = 0; r < 160; r++)); do
  line=${lines[i + 1 + r]}
  address=$(printf '%04X' $((0xAE00 + 16 * r)))
  expect_eq "${#line}" 42 "length of record $r"
  expect_eq "${line:0:8}" "S113$address" "start of record $r"
done
expect_eq "${lines[i + 161]}" "S9FIN" "line after the records"
expect_eq "${#lines[@]}" $((i + 162)) "number of lines received"

# What the records carry, read by srec_cat, is what the set saved, and that
# is the configuration.
expect_eq "$(records_as_image_lines)" "$(image_lines "$SIM_IMAGE")" "records against the set's image"
cmp -s "$SIM_IMAGE" "$E2E_DIR/PROGDEF.KT3" || fail "the set does not hold PROGDEF.KT3"

keys v
wait_for "Vérification en cours"
screen_row 25 | grep -qF "Esc : abandon de la vérification" || fail "verification status line"
wait_for_within "vérification réussie" 20
wait_gone "vérification réussie" 5
expect_eq "$(sim_lines | tail -n 1)" "S0OK" "last line of the reading"
expect_eq "$(sim_lines | grep -c '^S0OK$')" 160 "acknowledgements of the reading"

keys Escape
sleep 0.3
keys s
expect_eq "$(wait_exit)" 0 "exit code"
sim_stop
expect_eq "$SIM_STATUS" 0 "kt3sim exit code"
