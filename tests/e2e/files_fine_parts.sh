#!/usr/bin/env bash
# A channel of the 6,25 kHz raster read from a set programmed elsewhere,
# 446,00625 MHz, keeps its last digit through a load, a save and the
# programming of a set, as long as nobody edits it.
source "$(dirname "$0")/lib/tmux.sh"
source "$(dirname "$0")/lib/kt3.sh"
source "$(dirname "$0")/lib/sim.sh"

e2e_data
cd "$E2E_DIR"

# Channel 19, the fourth record from 0xAE00: 4460 tenths of MHz (17 108)
# and 625 tens of Hz (2 113), both ways.
record=$((0xAE00 + 3 * 11))
changes=""
for k in 0 4; do
  changes+=" $(address_line $((record + k)))=17 $(address_line $((record + k + 1)))=108"
  changes+=" $(address_line $((record + k + 2)))=2 $(address_line $((record + k + 3)))=113"
done
# shellcheck disable=SC2086  # one "line=value" per word
progdef_with $changes >RESEAU.KT3
expected="17 108 2 113 17 108 2 113"
expect_eq "$(bytes_at RESEAU.KT3 $record 8)" "$expected" "the crafted file"

sim_start
start_program_on_sim
load_file reseau Right
save_as copie
expect_eq "$(bytes_at COPIE.KT3 $record 8)" "$expected" "channel 19 in the saved file"

connect_set
keys p
wait_sim_line S9FIN 20
wait_gone "programmation en cours" 5
screen_text | grep -qF "erreur" && fail "an alert after programming"
expect_eq "$(records_as_image_lines | sed -n "$(address_line $record),+7p" | paste -sd' ')" \
  "$expected" "channel 19 in the records sent"
sim_stop
expect_eq "$(bytes_at "$SIM_IMAGE" $record 8)" "$expected" "channel 19 in the set"
cmp -s "$SIM_IMAGE" COPIE.KT3 || fail "the set does not hold COPIE.KT3"

keys Escape
sleep 0.3
keys s
expect_eq "$(wait_exit)" 0 "exit code"
