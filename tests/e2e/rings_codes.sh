#!/usr/bin/env bash
# The codes and the rings as a technician sets them: the access code and
# power-on codes of eight, fewer and no digits typed under Divers, saved
# (Fichier > Sauvegarde) and loaded again (Fichier > Chargement) unchanged;
# ring levels and durations typed under Sonneries, saved into their four
# bytes of the .KT3 file, and loaded again.
source "$(dirname "$0")/lib/tmux.sh"
source "$(dirname "$0")/lib/kt3.sh"

e2e_data
cd "$E2E_DIR"

# The codes window, rows 3 and 4 from column 54.
codes_are() {
  wait_cols 3 54 79 "$(pad "Code d'accès  : $1" 26)"
  wait_cols 4 54 79 "$(pad "$2" 26)"
}
open_codes() {
  walk p "Appel Sélectif" d "Code à la MST"
  wait_current 5 "Code d'accès"
}
# Types KEYS into the box of the code on ROW (5 access, 6 power-on).
type_code() {
  local row=$1
  shift
  if ((row == 6)); then keys Down; fi
  wait_current "$row" "Code"
  keys Enter
  wait_for "Entrez votre nouveau code à 8 chiffres"
  wait_cols $((row + 2)) 5 19 "Nouveau code : "
  keys "$@"
}
power_on_text() { if [[ -n "$1" ]]; then echo "Code à la MST : $1"; else echo "Pas de code d'utilisation"; fi; }

e2e_start_at_bar

# The shipped file: access code 00000000, no power-on code.
open_codes
codes_are 00000000 "Pas de code d'utilisation"

# Seven digits and Enter are not an access code: the eighth ends it.
type_code 5 1 2 3 4 5 6 7 Enter
sleep 0.2
expect_eq "$(screen_cols 7 5 27)" "Nouveau code : 1234567 " "access code after Enter"
keys 8
codes_are 12345678 "Pas de code d'utilisation"
type_code 6 8 7 6 5 4 3 2 1
codes_are 12345678 "Code à la MST : 87654321"
escape_until_gone "Divers"

save_as codes
expect_eq "$(bytes_at CODES.KT3 0xB608 8)" "49 50 51 52 53 54 55 56" "access code 12345678"
expect_eq "$(bytes_at CODES.KT3 0xB610 4)" "$((0x87)) $((0x65)) $((0x43)) $((0x21))" \
  "power-on code 87654321, one digit a nibble"
expect_eq "$(bytes_at CODES.KT3 0xB614 2)" "$(bytes_at PROGDEF.KT3 0xB614 1) 0" "0xB614 kept, 0xB615 zero"

# Other codes typed over them, then the file loaded back.
open_codes
type_code 5 0 0 0 0 1 1 1 1
type_code 6 Enter
codes_are 00001111 "Pas de code d'utilisation"
escape_until_gone "Divers"
load_file codes
open_codes
codes_are 12345678 "Code à la MST : 87654321"
escape_until_gone "Divers"

# Shorter power-on codes and none: each saved, typed over and loaded back.
# An odd length ends inside a byte: the nibble after it is no digit.
for code in 42 1234567 ""; do
  case $code in
    42) expected="$((0x42)) 255 255 255" ;;
    1234567) expected="$((0x12)) $((0x34)) $((0x56)) $((0x7F))" ;;
    "") expected="255 255 255 255" ;;
  esac
  open_codes
  # shellcheck disable=SC2046  # one key per digit
  type_code 6 $(grep -o . <<< "$code") Enter
  codes_are 12345678 "$(power_on_text "$code")"
  escape_until_gone "Divers"
  save_as codes
  expect_eq "$(bytes_at CODES.KT3 0xB610 4)" "$expected" "power-on code [$code] in the file"
  expect_eq "$(bytes_at CODES.KT3 0xB608 8)" "49 50 51 52 53 54 55 56" "access code kept"

  open_codes
  type_code 6 9 Enter
  codes_are 12345678 "Code à la MST : 9"
  escape_until_gone "Divers"
  load_file codes
  open_codes
  codes_are 12345678 "$(power_on_text "$code")"
  escape_until_gone "Divers"
done
cp CODES.KT3 before-rings.txt

# --- Sonneries -------------------------------------------------------------------

# Row r of the rings window (rows 4..13 from column 45).
ring_row() { wait_cols "$1" 45 79 "$(pad "$2" 35)"; }
open_rings() {
  walk p "Appel Sélectif" s "Sonnerie d'avertissement   :"
  wait_current 10 "Durées sonneries"
}
# From the current item, DOWN items further: its level list, then LEVEL
# steps down it (0 forte, 1 faible, 2 Suppression).
set_level() {
  local down=$1 level=$2 k
  for ((k = 0; k < down; k++)); do keys Down; done
  keys Enter
  wait_for "Sonnerie faible"
  for ((k = 0; k < level; k++)); do keys Down; done
  keys Enter
  wait_gone "Sonnerie faible"
}

expect_eq "$(bytes_at PROGDEF.KT3 0xB70E 4)" "15 10 29 255" "rings of the shipped file"
open_rings
ring_row 4 "Durée sonnerie d'appel     : 15 s"
ring_row 5 "Durée sonnerie de groupe   : 10 s"

# Durées sonneries > Appel individuel 200, Appel collectif 7 (0 refused).
keys Enter
wait_for "Appel collectif"
keys Enter
wait_for "Nouvelle durée :      s"
keys 2 0 0
ring_row 4 "Durée sonnerie d'appel     :200 s"
keys Down Enter
wait_for "Nouvelle durée :      s"
keys 0 Enter
sleep 1  # the error tune
keys 7 Enter
ring_row 5 "Durée sonnerie de groupe   :  7 s"
keys Escape
wait_gone "Appel collectif"

# Appel individuel faible (bit 2), Réception d'un état off (bit 0),
# Sonnerie d'erreur forte (bit 7), Sonnerie d'acheminement off (bit 1).
set_level 1 1
ring_row 6 "Sonnerie d'appel individuel:faible"
set_level 3 2
ring_row 9 "Réception d'un état        :off"
set_level 2 0
ring_row 11 "Sonnerie d'erreur          :forte"
set_level 1 2
ring_row 12 "Sonnerie d'acheminement    :off"
for r in 7 8; do expect_eq "$(screen_cols $r 73 78)" "forte " "row $r"; done
for r in 10 13; do expect_eq "$(screen_cols $r 73 78)" "faible" "row $r"; done
escape_until_gone "Divers"

save_as codes
# Loud: error 1, key 0, warning 0, general 1, group 1, individual 0,
# routing 0 (kept), status 1 (kept) = 1001 1001. On: all but routing and
# status = 1111 1100.
expect_eq "$(bytes_at CODES.KT3 0xB70E 4)" "200 7 $((2#10011001)) $((2#11111100))" "ring bytes"
expect_eq "$(diff <(tr -d '\r' < before-rings.txt) <(tr -d '\r' < CODES.KT3) | grep -c '^>')" 4 \
  "lines changed by the rings"

# Typed over, then loaded back.
open_rings
set_level 4 0
ring_row 9 "Réception d'un état        :forte"
escape_until_gone "Divers"
load_file codes
open_rings
ring_row 4 "Durée sonnerie d'appel     :200 s"
ring_row 5 "Durée sonnerie de groupe   :  7 s"
ring_row 6 "Sonnerie d'appel individuel:faible"
ring_row 9 "Réception d'un état        :off"
ring_row 11 "Sonnerie d'erreur          :forte"
ring_row 12 "Sonnerie d'acheminement    :off"
escape_until_gone "Divers"

keys s
expect_eq "$(wait_exit)" 0 "exit code after Sortie"
