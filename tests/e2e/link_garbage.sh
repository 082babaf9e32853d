#!/usr/bin/env bash
# A noisy line: bytes 00h and FFh through the set's lines and junk lines
# where the program waits for an answer. Programming, reading and
# verification all still succeed, and carry the right bytes.
source "$(dirname "$0")/lib/tmux.sh"
source "$(dirname "$0")/lib/sim.sh"

fixture="$KT3_SOURCE_DIR/tests/fixtures/e2e/autre_poste.KT3"
e2e_data
cp "$fixture" "$SIM_IMAGE"
sim_start --garbage --seed 3
start_program_on_sim
connect_set

keys l # the set's configuration, read through the noise ...
wait_sim_line S0LECTURE 5
sleep 0.5
wait_gone "lecture en cours" 10
screen_text | grep -qF "erreur" && fail "an alert after the reading"
expect_eq "$(sim_lines | grep -c '^S0NOOK$')" 0 "records refused by the program"

printf '255\r\n%.0s' {1..2560} >"$E2E_DIR/erased.KT3"
mv "$E2E_DIR/erased.KT3" "$SIM_IMAGE"
keys p # ... programmed back through it ...
wait_sim_line S9FIN 10
wait_gone "programmation en cours" 5
screen_text | grep -qF "erreur" && fail "an alert after programming"
cmp -s "$SIM_IMAGE" "$fixture" || fail "the set's image after programming through noise"
expect_eq "$(sim_lines | grep -c '^S1')" 160 "records sent (none again after a junk line)"

keys v # ... and verified through it.
wait_for "vérification réussie"
wait_gone "vérification réussie" 5

keys Escape
sleep 0.3
keys s
expect_eq "$(wait_exit)" 0 "exit code"
