#!/usr/bin/env bash
# "Programmation" of a configuration without channels: the "erreur" window
# says " aucun canal" / " n'est défini", nothing but the connection calls
# reaches the set, and the set keeps what it held.
source "$(dirname "$0")/lib/tmux.sh"
source "$(dirname "$0")/lib/sim.sh"

e2e_data
cp "$E2E_DIR/PROGDEF.KT3" "$SIM_IMAGE"
cp "$SIM_IMAGE" "$E2E_DIR/held.KT3"
# The default configuration with its six channels deleted, as the channel
# editor leaves them: no frequency, highest channel 0.
for ((n = 1; n <= 6; n++)); do
  record=$((0xB71A + 11 * (n - 1)))
  for offset in 0 1 4 5; do set_image_byte "$E2E_DIR/PROGDEF.KT3" $((record + offset)) 255; done
done
set_image_byte "$E2E_DIR/PROGDEF.KT3" 0xB5FF 0

sim_start
start_program_on_sim
connect_set
wait_sim_line "S0ktSYS V3.xx" 5

keys p
wait_for "aucun canal"
expect_eq "$(screen_cols 12 4 19)" "║ aucun canal  ║" "first line of the alert"
expect_eq "$(screen_cols 13 4 19)" "║ n'est défini ║" "second line of the alert"
screen_cols 11 4 19 | grep -qF "erreur" || fail "alert title"
screen_row 25 | grep -qF "Appuyez sur une touche" || fail "alert status line"
screen_text | grep -qF "programmation en cours" && fail "programming started"

keys Space
wait_gone "aucun canal" 5
screen_text | grep -qF "Vérification" || fail "the pull-down came back"
screen_text | grep -qF "programmation en cours" && fail "programming started after the alert"
expect_eq "$(sim_lines | grep -cvxF "S0ktSYS V3.xx")" 0 "lines other than the connection calls"

keys Escape
sleep 0.3
keys s
expect_eq "$(wait_exit)" 0 "exit code"
sim_stop
expect_eq "$SIM_STATUS" 0 "kt3sim exit code"
cmp -s "$SIM_IMAGE" "$E2E_DIR/held.KT3" || fail "the set's image changed"
