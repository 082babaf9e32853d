#!/usr/bin/env bash
# shellcheck disable=SC2086  # key paths are lists of key names
# Simplified programming as a technician uses it: a first common standard
# (EEA) brings 40 ms to every tone; a standard call with relay and without
# signature, saved and loaded again, is still taken for one; "NX4 VORLA"
# builds the telephone trains, and an advanced edit of one of them makes
# the telephone call "non simplifiée" again.
source "$(dirname "$0")/lib/tmux.sh"
source "$(dirname "$0")/lib/kt3.sh"

e2e_data
cd "$E2E_DIR"

# Row R of the trains window's interior (columns 32..79).
trains_row() { screen_cols $((2 + $1)) 32 79 | sed 's/ *$//'; }
wait_trains_row() { wait_trimmed_cols $((2 + $1)) 32 79 "$2"; }

# The shipped configuration with one tone of the identity at 120 ms: no
# common standard, so the first "Prog. simplifiée" asks for one.
progdef_with "$(address_line 0xB628)=12" > patched.KT3
mv patched.KT3 PROGDEF.KT3

# Key paths from the bar: Personnalisa., Appel Sélectif, OUI, Programmation.
MODE="p Down Down Enter Enter Down Enter"
TO_BAR="Escape Escape Escape Escape Escape Escape"

e2e_start_at_bar

# --- A first common standard: EEA, 40 ms everywhere -------------------------
keys $MODE
wait_for "Prog. simplifiée"
keys Down Enter
wait_for "choix du standard simplifié"
expect_eq "$(screen_cols 3 50 79 | sed 's/ *$//')" "standard des tons :" "standard window before"
keys Down Down Down Down Enter
wait_for "Modification de la durée des tons O/N?"
expect_eq "$(screen_cols 3 50 79 | sed 's/ *$//')" "standard des tons :  EEA" "standard shown"
expect_eq "$(screen_cols 4 50 79 | sed 's/ *$//')" "durées (en ms) :   40" "duration shown"
keys n
wait_for "Suites de séquences"

# --- Avec relais, Sans Signature ------------------------------------------------
keys Down Down Enter
wait_for "Emission en fin COM"
keys Enter
wait_for "Avec relais"
keys Enter
wait_for "Sans Signature"
keys Enter
wait_for "Modification de l'interséquence du relais"
keys Down Enter
wait_gone "Modification de l'interséquence du relais"
wait_trains_row 1 "       APPEL STANDARD"
wait_trains_row 2 "   relais       +    interséquence de  500 ms"
wait_trains_row 4 "   appel        +    pas d'interséquence"
wait_trains_row 7 "       DECODAGE STANDARD"
wait_trains_row 8 "   relais       +    interséquence de  500 ms"
wait_trains_row 10 "   identité     +    pas d'interséquence"
keys $TO_BAR
wait_gone "Appel Sélectif"

save_as relais
# Every tone of the twelve sequences in EEA at 40 ms (the fleet record's
# first byte, standard included, is 0xFF while the fleets are off); trains 1
# and 2 as the set stores them: the relay with inter-sequence 2, then the
# call or the identity, nothing after.
for a in 0xB625 0xB62E 0xB637 0xB640 0xB649 0xB652 0xB65B 0xB664 0xB66D 0xB676 0xB67F 0xB688; do
  set -- $(bytes_at RELAIS.KT3 $a 8)
  standard=$(($1 >> 4))
  [[ $a == 0xB664 && $1 == 255 ]] && standard=4
  expect_eq "$standard $4 $5 $6 $7 $8" "4 4 4 4 4 4" "standard and durations of the sequence at $a"
done
expect_eq "$(bytes_at RELAIS.KT3 0xB696 10)" "34 48 255 255 255 255 255 255 255 255" "train 1 saved"
expect_eq "$(bytes_at RELAIS.KT3 0xB6A0 10)" "34 0 255 255 255 255 255 255 255 255" "train 2 saved"

# Loaded again (from a clean start, so only the file tells), the trains are
# recognised: the common standard is kept and the window lists them.
tmx kill-server
e2e_start_at_bar
load_file relais Right
keys $MODE Down Enter
wait_for "Modification du standard O/N?"
keys n
wait_for "Modification de la durée des tons O/N?"
expect_eq "$(screen_cols 3 50 79 | sed 's/ *$//')" "standard des tons :  EEA" "standard after loading"
keys n
wait_for "Suites de séquences"
keys Down Down Enter Enter
wait_for "Avec relais"
wait_trains_row 1 "       APPEL STANDARD"
wait_trains_row 2 "   relais       +    interséquence de  500 ms"
wait_trains_row 4 "   appel        +    pas d'interséquence"
wait_trains_row 8 "   relais       +    interséquence de  500 ms"
wait_trains_row 10 "   identité     +    pas d'interséquence"
keys Escape
wait_gone "Avec relais"

# --- NX4 VORLA, then train 4 edited in advanced programming -----------------
keys Down Enter
wait_for "NX4 VORLA"
wait_trains_row 1 "       programmation non simplifiée"
keys Enter
wait_gone "Autre"
wait_trains_row 1 "           programmation  NX4 VORLA"
keys $TO_BAR
wait_gone "Appel Sélectif"
save_as vorla
expect_eq "$(bytes_at VORLA.KT3 0xB6AA 10)" "64 81 0 255 255 255 255 255 255 255" "train 3 saved"
expect_eq "$(bytes_at VORLA.KT3 0xB6B4 10)" "34 64 64 130 64 80 255 255 255 255" "train 4 saved"
expect_eq "$(bytes_at VORLA.KT3 0xB6E6 10)" "64 64 129 64 144 255 255 255 255 255" "train 9 saved"

# "Appel téléphone" of advanced programming: its first position becomes
# "Plus de séquence".
keys $MODE Enter
wait_for "Retour d'appel"
keys Down Down Enter
wait_for "Ack  interface télé."
keys Down Down Down Enter
wait_for "Modification O/N?"
keys o
wait_for "Plus de séquence"
keys P
wait_gone "Plus de séquence"
keys Escape Escape
wait_gone "Retour d'appel"
keys Down Enter
wait_for "Modification du standard O/N?"
keys n n
wait_for "Suites de séquences"
keys Down Down Enter Down Enter
wait_for "NX4 VORLA"
wait_trains_row 1 "       programmation non simplifiée"
keys Escape
wait_gone "Autre"

keys $TO_BAR
wait_gone "Appel Sélectif"
keys s
expect_eq "$(wait_exit)" 0 "exit code after Sortie"
