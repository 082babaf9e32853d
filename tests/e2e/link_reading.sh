#!/usr/bin/env bash
# Reading a set at 9600 bit/s whose records come in shuffled order: the
# program then holds the set's configuration, byte for byte: saved to a file
# it is the set's image, and programmed into an erased set it gives it back.
# The set's image is PROGDEF.KT3 with other channels and patterns in the
# bytes no setting covers (tests/fixtures/e2e/autre_poste.KT3; it passes the
# checks and encodes to itself).
source "$(dirname "$0")/lib/tmux.sh"
source "$(dirname "$0")/lib/sim.sh"

fixture="$KT3_SOURCE_DIR/tests/fixtures/e2e/autre_poste.KT3"
e2e_data
cp "$fixture" "$SIM_IMAGE"
sim_start --baud 9600 --order shuffle --seed 7
start_program_on_sim
connect_set

keys l
wait_for "lecture en cours"
screen_row 25 | grep -qF "Esc : abandon de la lecture" || fail "reading status line"
wait_for "...."
wait_gone "lecture en cours" 20
screen_text | grep -qF "erreur" && fail "an alert after the reading"
screen_row 24 | grep -qF "PROGDEF.KT3" && fail "the file name stayed after a reading"

mapfile -t lines < <(sim_lines | grep -vxF "S0ktSYS V3.xx")
expect_eq "${lines[0]}" "S0LECTURE" "first line after the calls"
expect_eq "${#lines[@]}" 161 "lines of the reading"
expect_eq "$(printf '%s\n' "${lines[@]:1}" | sort -u)" "S0OK" "acknowledgements"
expect_eq "$(sim_lines_without_cr)" 0 "lines not ended by CR alone"

# Saved: the set's image.
keys Escape
sleep 0.3
keys f
wait_for "Chargement"
keys s
keys Escape # the folder of the title: the current one
wait_for "Entrez le nom du fichier"
keys L U Enter
wait_for " LU.KT3"
cmp -s "$E2E_DIR/LU.KT3" "$fixture" || fail "the saved reading differs from the set's image"

# Programmed into the set after its EEPROM has been erased: the same image.
printf '255\r\n%.0s' {1..2560} >"$E2E_DIR/erased.KT3"
mv "$E2E_DIR/erased.KT3" "$SIM_IMAGE"
keys Escape
sleep 0.3
connect_set
keys p
wait_for "programmation en cours"
wait_sim_line S9FIN 20
wait_gone "programmation en cours" 5
cmp -s "$SIM_IMAGE" "$fixture" || fail "programming back did not give the set's image"

keys Escape
sleep 0.3
keys s
expect_eq "$(wait_exit)" 0 "exit code"
