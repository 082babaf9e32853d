#!/usr/bin/env bash
# shellcheck disable=SC2086  # key paths are lists of key names
# The selective-call options as a technician uses them: the relay sequence
# given two variable tones makes an abbreviated number's "Relais" ask
# exactly two digits, shown in the listing; "Flottes dans le réseau" NON
# empties the fleet sequence and "Transfert autorisé" NON makes the
# transfer sequence "00000" without variable tone, in the saved file, and
# both read back off when that file is the configuration loaded at start.
source "$(dirname "$0")/lib/tmux.sh"

e2e_data aide.hlp
cd "$E2E_DIR"

line() { echo $(($1 - 0xAE00 + 1)); }
# N numbers of a file from an EEPROM address, on one line.
bytes_of() { sed -n "$(line "$2"),$(($(line "$2") + $3 - 1))p" "$1" | tr -d '\r' | tr '\n' ' '; }
# Waits (up to 5 s) until columns FROM..TO of ROW, blanks cut at the end,
# read exactly TEXT.
wait_cols() {
  local i
  for ((i = 0; i < 100; i++)); do
    [[ "$(screen_cols "$1" "$2" "$3" | sed 's/ *$//')" == "$4" ]] && return 0
    sleep 0.05
  done
  fail "columns $2-$3 of row $1 are not [$4] but [$(screen_cols "$1" "$2" "$3")]"
}
wait_gone() {
  local i
  for ((i = 0; i < 100; i++)); do
    screen_text | grep -qF -- "$1" || return 0
    sleep 0.05
  done
  fail "still showing: $1"
}
# Rows of the options window (columns 39..79) and of the listing (30..79).
option_row() { wait_cols $((2 + $1)) 39 79 "$2"; }
number_row() { wait_cols $((2 + $1)) 30 79 "$2"; }

# The shipped configuration with fleets in the network (fleet sequence
# 4, 5, 6, 7) and call transfer allowed (transfer sequence 1, 2, 3, the
# first two tones variable).
patch() {
  awk -v edits="$1" 'BEGIN { n = split(edits, e, " "); for (k = 1; k <= n; k += 2) v[e[k]] = e[k + 1] }
    { sub(/\r$/, ""); if (NR in v) $0 = v[NR]; printf "%s\r\n", $0 }'
}
patch "$(line 0xB664) $((0x04)) $(line 0xB665) $((0x56)) $(line 0xB666) $((0x7F)) $(line 0xB66C) 0
$(line 0xB65B) $((0x01)) $(line 0xB65C) $((0x23)) $(line 0xB65D) $((0xFF)) $(line 0xB663) $((0x18))" \
  < "$KT3_SOURCE_DIR/data/PROGDEF.KT3" > PROGDEF.KT3

# From the bar: Personnalisa., Appel Sélectif, OUI: the functions list on
# "Fonctionnalités".
FUNCTIONS="p Down Down Enter Enter"

# Fichier > Sauvegarde under NAME, back on the bar.
save_as() {
  keys f
  wait_for "Chargement"
  keys Down Enter
  wait_for "sélection titre"
  keys Escape
  wait_for "sauvegarde dans"
  keys $(echo "$1" | sed 's/./& /g') Enter
  wait_cols 24 1 80 " ${1^^}.KT3"
  [[ -f "${1^^}.KT3" ]] || fail "${1^^}.KT3 was not written: $(ls)"
  keys Escape
  wait_gone "Chargement"
}
to_bar() {
  local i
  for ((i = 0; i < 12; i++)); do
    screen_text | grep -qF "Divers" || return 0
    keys Escape
    sleep 0.15
  done
  fail "menus still open"
}

e2e_start_at_bar

# --- The relay sequence: tones 1 to 5, the last two variable ---------------
keys $FUNCTIONS
wait_for "numéros abrégés"
keys Down Enter
wait_for "Prog. avancée"
keys Enter
wait_for "Interséquences"
keys Enter
wait_for "Générales"
keys Enter
wait_for " : ton variable "
keys Down Down Enter
wait_for "Variables"
keys Down Enter
wait_for "Nouvelle séquence : "
keys 1 2 3 4 5
wait_gone "Nouvelle séquence : "
keys Down Down Enter
wait_for "Ton 1 variable O/N? "
keys n n n o o
wait_gone "variable O/N? "
keys Escape Escape Escape Escape Escape
wait_gone "Prog. avancée"

# --- Numéro 4: channel 5, relay 7 8 ----------------------------------------
keys Down Down Enter
wait_for "Numéro 9 : "
number_row 4 "Numéro 4 : canal:     relais:       appel:"
keys Down Down Down Enter
wait_cols 12 20 22 "OUI"
keys Enter
wait_for "Relais"
keys Down Enter
wait_for "Nouvelle séquence : "
screen_row 25 | grep -qF "Entrez 2 tons chaque ton entre 0 et 9" || fail "relay digits asked"
keys 7 8
number_row 4 "Numéro 4 : canal:     relais: 78    appel:"
keys Up Enter
wait_for "Nouveau numéro de canal : "
keys 5 Enter
number_row 4 "Numéro 4 : canal:  5  relais: 78    appel:"
keys Escape Escape Escape
wait_gone "Numéro 9 : "

# --- Fonctionnalités: fleets and transfer off -------------------------------
keys Up Up Up Enter
wait_for "Fonction répondeur"
option_row 10 "Flotte dans le réseau             :  oui"
option_row 11 "Transfert autorisé                :  oui"
keys Down Down Down Down Down Down Down Down Down Enter
wait_cols 20 13 15 "OUI"
keys Down Enter
option_row 10 "Flotte dans le réseau             :  non"
keys Down Enter
wait_cols 21 28 30 "OUI"
keys Down Enter
option_row 11 "Transfert autorisé                :  non"
option_row 12 "  Canal HF pour le transfert      :"
to_bar
save_as apres

expect_eq "$(bytes_of APRES.KT3 0xB61D 1)" "2 " "relay width"
expect_eq "$(bytes_of APRES.KT3 0xB637 3)" "1 35 69 " "relay tones 1 2 3 4 5"
expect_eq "$(bytes_of APRES.KT3 0xB63F 1)" "3 " "relay tones 4 and 5 variable"
expect_eq "$(bytes_of APRES.KT3 $((0xB7BF + 18)) 6)" "5 255 247 143 255 255 " "number 4: channel 5, relay FFF78"
expect_eq "$(bytes_of APRES.KT3 0xB664 3)" "255 255 255 " "fleet sequence emptied"
expect_eq "$(bytes_of APRES.KT3 0xB66C 1)" "0 " "no variable fleet tone"
expect_eq "$(bytes_of APRES.KT3 0xB65B 3)" "0 0 0 " "transfer sequence 00000 (standard CCIR)"
expect_eq "$(bytes_of APRES.KT3 0xB663 1)" "0 " "no variable transfer tone"

keys s
expect_eq "$(wait_exit)" 0 "exit code after Sortie"

# --- Read back: both off, the number as it was left -------------------------
tmx kill-server
cp APRES.KT3 PROGDEF.KT3
e2e_start_at_bar
keys $FUNCTIONS Enter
wait_for "Fonction répondeur"
option_row 10 "Flotte dans le réseau             :  non"
option_row 11 "Transfert autorisé                :  non"
keys Escape
wait_gone "Fonction répondeur"
keys Down Down Down Enter
number_row 4 "Numéro 4 : canal:  5  relais: 78    appel:"
to_bar
keys s
expect_eq "$(wait_exit)" 0 "exit code after Sortie"
