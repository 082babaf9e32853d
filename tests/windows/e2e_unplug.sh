#!/usr/bin/env bash
# kt3prog.exe under wine on the simulated set behind a USB adapter's port,
# COM17 (--com1 COM17; the prefix's dosdevices/com17 is kt3sim's
# pseudo-terminal). The set hangs up after 20 records of a programming, as
# an adapter pulled out would: the program says so and stays usable;
# calling the set that is gone says the port is not there, and "Sortie"
# ends the program with 0.
here=$(cd "$(dirname "$0")" && pwd)
source "$here/lib/wine.sh"
wine_skip_unless_ready
export KT3PROG="$here/kt3prog-wine"
source "$here/../e2e/lib/tmux.sh"
source "$here/../e2e/lib/sim.sh"

e2e_data
sim_start --unplug-after 20
port="$KT3_WINEPREFIX/dosdevices/com17"
ln -sfn "$SIM_PTY" "$port"
e2e_start_at_bar --com1 COM17
connect_set
keys p
wait_for_within "Liaison interrompue sur COM 1" 10
screen_text | grep -qF "COM17 a disparu" || fail "the alert names the vanished port"
keys Space
wait_gone "Liaison interrompue" 5
sim_gone
# COM1 leads nowhere once the set has gone (the pseudo-terminal's number is
# soon another terminal's): as a USB adapter's port that is not plugged in.
ln -sfn "$E2E_DIR/gone" "$port"
expect_eq "$SIM_STATUS" 0 "kt3sim exit code after unplugging"

keys Escape
sleep 0.3
keys e
wait_for "connexion"
wait_for_within "Port COM 1 introuvable" 10
keys Space
wait_gone "Port COM 1 introuvable" 5
keys Escape
sleep 0.3
keys s
expect_eq "$(wait_exit)" 0 "exit code after the port went"
