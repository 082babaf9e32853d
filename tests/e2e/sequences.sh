#!/usr/bin/env bash
# The identity sequence edited as a technician does it: new tones typed in
# lower case under Séquences > Générales > Identité > tons, shown in upper
# case in the sequences window, then saved: the identity record of the
# .KT3 file holds the new tones and nothing else of the file moves.
source "$(dirname "$0")/lib/tmux.sh"

e2e_data
cd "$E2E_DIR"

# Line n (1-based) of a file, without its CR.
line_of() { sed -n "${2}p" "$1" | tr -d '\r'; }
# The line of an EEPROM address.
line() { echo $(($1 - 0xAE00 + 1)); }
wait_row() {
  local i
  for ((i = 0; i < 100; i++)); do
    [[ "$(screen_row "$1")" == "$2" ]] && return 0
    sleep 0.05
  done
  fail "row $1 is not [$2]"
}
# Waits until columns FROM..TO of ROW read exactly TEXT.
wait_cols() {
  local i
  for ((i = 0; i < 100; i++)); do
    [[ "$(screen_cols "$1" "$2" "$3")" == "$4" ]] && return 0
    sleep 0.05
  done
  fail "columns $2-$3 of row $1 are not [$4]"
}
# Esc until the text has left the screen (one menu level at a time).
escape_until_gone() {
  local i
  for ((i = 0; i < 20; i++)); do
    screen_text | grep -qF -- "$1" || return 0
    keys Escape
    sleep 0.15
  done
  fail "still on the screen after Esc: $1"
}
# Fichier > Sauvegarde under a name (C: alone: no drive menu).
save_as() {
  keys f
  wait_for "Chargement"
  keys Down Enter
  wait_for "sélection titre"
  keys Escape
  wait_for "sauvegarde dans"
  keys "$1" Enter
  wait_row 24 " ${1^^}.KT3"
  [[ -f "${1^^}.KT3" ]] || fail "${1^^}.KT3 was not written: $(ls)"
  escape_until_gone "Chargement"
}

# The identity record at 0xB625: standard and tone 1, tones 2-3, tones 4-5.
record=$(line 0xB625)
expect_eq "$(line_of PROGDEF.KT3 "$record")" 1 "identity byte 0 of the shipped file (CCIR, 1)"

e2e_start_at_bar
save_as avant

# Personnalisa. > Appel Sélectif > OUI > Programmation > Prog. avancée >
# Séquences > Générales > Identité > tons.
keys p
wait_for "Appel Sélectif"
keys Down Down Enter
wait_for "Présence d'appels sélectifs"
keys Enter
wait_for "mise en mémoire"
keys Down Enter
wait_for "Prog. avancée"
keys Enter
wait_for "Interséquences"
keys Enter
wait_for "Générales"
keys Enter
wait_for " : ton variable "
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
