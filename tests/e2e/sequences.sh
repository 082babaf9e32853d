#!/usr/bin/env bash
# The identity sequence edited as a technician does it: new tones typed in
# lower case under Séquences > Générales > Identité > tons, shown in upper
# case in the sequences window, then saved: the identity record of the
# .KT3 file holds the new tones and nothing else of the file moves.
source "$(dirname "$0")/lib/tmux.sh"
source "$(dirname "$0")/lib/kt3.sh"

e2e_data
cd "$E2E_DIR"

# The identity record at 0xB625: standard and tone 1, tones 2-3, tones 4-5.
record=$(address_line 0xB625)
expect_eq "$(line_of PROGDEF.KT3 "$record")" 1 "identity byte 0 of the shipped file (CCIR, 1)"

e2e_start_at_bar
save_as avant

# Personnalisa. > Appel Sélectif > OUI > Programmation > Prog. avancée >
# Séquences > Générales > Identité > tons.
walk p "Appel Sélectif" "Down Down Enter" "Présence d'appels sélectifs" Enter "mise en mémoire" \
  "Down Enter" "Prog. avancée" Enter "Interséquences" Enter "Générales" Enter " : ton variable "
expect_eq "$(screen_cols 3 37 79)" "identité   CCIR    1    2    0    0    1   " "identity before"
keys Enter
wait_for "Variables"
keys Down Enter
wait_for "Nouvelle séquence : "
screen_row 25 | grep -qF "Esc : menu précédent  Entrez au max 5 tons chaque ton entre 0 et E" ||
  fail "status line of the tones"
keys 1 a 5
wait_for "Nouvelle séquence : 1A5"
keys Enter
wait_cols 3 37 79 "identité   CCIR    1    A    5             "
expect_eq "$(screen_cols 4 37 79)" "durées (en ms) :   100  100  100           " "durations after"
# The menu stays open for the next change; Esc goes back to the bar.
screen_text | grep -qF "Variables" || fail "the identity's menu closed"
escape_until_gone "Divers"

save_as apres
expect_eq "$(line_of APRES.KT3 "$record")" $((0x01)) "standard CCIR and tone 1"
expect_eq "$(line_of APRES.KT3 $((record + 1)))" $((0xA5)) "tones A and 5"
expect_eq "$(line_of APRES.KT3 $((record + 2)))" $((0xFF)) "tones 4 and 5 empty"
expect_eq "$(diff <(tr -d '\r' < AVANT.KT3) <(tr -d '\r' < APRES.KT3) | grep -c '^>')" 2 \
  "lines changed by the new tones"

keys s
expect_eq "$(wait_exit)" 0 "exit code after Sortie"
