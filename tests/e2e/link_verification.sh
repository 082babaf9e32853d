#!/usr/bin/env bash
# Verification: a set that holds the configuration passes, also when it
# differs only in the bytes it keeps for itself (0xB600..0xB6F7,
# 0xB7F8..0xB7FF); a set changed at 0xAE05 gets "Mauvaise programmation".
source "$(dirname "$0")/lib/tmux.sh"
source "$(dirname "$0")/lib/sim.sh"

e2e_data
cp "$E2E_DIR/PROGDEF.KT3" "$SIM_IMAGE"
sim_start
start_program_on_sim
connect_set

verify() { keys v; }
verify_succeeds() {
  verify
  wait_for "vérification réussie"
  wait_gone "vérification réussie" 5
  screen_text | grep -qF "erreur" && fail "an alert after a verification: $1"
  return 0
}

verify_succeeds "same image"

# The set's own bytes may differ: the verification still passes.
for address in 0xB600 0xB6F7 0xB7F8 0xB7FF; do
  set_image_byte "$SIM_IMAGE" "$address" 77
done
verify_succeeds "bytes the set keeps"

# One byte of the configuration differs.
set_image_byte "$SIM_IMAGE" 0xAE05 77
verify
wait_for "Mauvaise programmation"
expect_eq "$(screen_cols 12 10 31)" "Mauvaise programmation" "first line of the alert"
expect_eq "$(screen_cols 13 10 20)" "Recommencez" "second line of the alert"
screen_text | grep -qF "erreur" || fail "alert title"
screen_row 25 | grep -qF "Appuyez sur une touche" || fail "alert status line"
screen_text | grep -qF "vérification réussie" && fail "success shown with the alert"
keys Space
wait_gone "Mauvaise programmation" 5
screen_text | grep -qF "Vérification" || fail "the EEPROM pull-down is back"

# Just before 0xB600, in the compared part: the alert again.
set_image_byte "$SIM_IMAGE" 0xAE05 "$(sed -n 6p "$E2E_DIR/PROGDEF.KT3" | tr -d '\r')"
set_image_byte "$SIM_IMAGE" 0xB5FF 77
verify
wait_for "Mauvaise programmation"
keys Space
wait_gone "Mauvaise programmation" 5

keys Escape
sleep 0.3
keys s
expect_eq "$(wait_exit)" 0 "exit code"
