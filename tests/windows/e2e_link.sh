#!/usr/bin/env bash
# kt3prog.exe under wine, in tmux at 80 x 25, on the simulated set at 9600
# bit/s. The program's COM 1 is the machine's COM1 with nothing on the
# command line: the prefix's dosdevices/com1, linked to kt3sim's
# pseudo-terminal. Connection, a reading (records in shuffled order), a
# verification, the reading saved to a file, and the set programmed again
# from the program: the set's image all along.
here=$(cd "$(dirname "$0")" && pwd)
source "$here/lib/wine.sh"
wine_skip_unless_ready
export KT3PROG="$here/kt3prog-wine"
source "$here/../e2e/lib/tmux.sh"
source "$here/../e2e/lib/sim.sh"

fixture="$KT3_SOURCE_DIR/tests/fixtures/e2e/autre_poste.KT3"
com1="$KT3_WINEPREFIX/dosdevices/com1"
e2e_data
cp "$fixture" "$SIM_IMAGE"
sim_start --baud 9600 --order shuffle --seed 7
ln -sfn "$SIM_PTY" "$com1"
e2e_start_at_bar

keys e
wait_for "connexion"
screen_text | grep -qF "  Port    : COM 1" || fail "the connection window names COM 1"
wait_for_within "Vérification" 10
screen_text | grep -qF "connexion" && fail "the connection window stayed open"

keys l
wait_for "lecture en cours"
wait_gone "lecture en cours" 20
screen_text | grep -qF "erreur" && fail "an alert after the reading"
mapfile -t lines < <(sim_lines | grep -vxF "S0ktSYS V3.xx")
expect_eq "${lines[0]}" "S0LECTURE" "first line after the calls"
expect_eq "${#lines[@]}" 161 "lines of the reading"
expect_eq "$(sim_lines_without_cr)" 0 "lines not ended by CR alone"

keys v
wait_for "Vérification en cours"
wait_for_within "vérification réussie" 20
wait_gone "vérification réussie" 5

# Saved in the program's folder, Z:\ and the test folder for wine: the set's
# image, in the DOS format.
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
ls -a "$E2E_DIR" | grep -q '\.kt3-' && fail "a temporary file of the save stayed: $(ls -a "$E2E_DIR")"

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
screen_text | grep -qF "erreur" && fail "an alert after programming"
cmp -s "$SIM_IMAGE" "$fixture" || fail "programming back did not give the set's image"

keys Escape
sleep 0.3
keys s
expect_eq "$(wait_exit)" 0 "exit code"
sim_stop
ln -sfn "$E2E_DIR/gone" "$com1"  # nowhere: the pseudo-terminal is soon another's
