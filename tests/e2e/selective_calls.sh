#!/usr/bin/env bash
# shellcheck disable=SC2086  # key paths are lists of key names
# The selective-call options as a technician uses them: the relay sequence
# given two variable tones makes an abbreviated number's "Relais" ask
# exactly two digits, shown in the listing; "Flottes dans le réseau" NON
# empties the fleet sequence and "Transfert autorisé" NON makes the
# transfer sequence "00000" without variable tone, in the saved file, and
# both read back off when that file is the configuration loaded at start.
source "$(dirname "$0")/lib/tmux.sh"
source "$(dirname "$0")/lib/kt3.sh"

e2e_data
cd "$E2E_DIR"

# Rows of the options window (columns 39..79) and of the listing (30..79).
option_row() { wait_trimmed_cols $((2 + $1)) 39 79 "$2"; }
number_row() { wait_trimmed_cols $((2 + $1)) 30 79 "$2"; }

# The shipped configuration with fleets in the network (fleet sequence
# 4, 5, 6, 7) and call transfer allowed (transfer sequence 1, 2, 3, the
# first two tones variable).
progdef_with "$(address_line 0xB664)=$((0x04))" "$(address_line 0xB665)=$((0x56))" \
  "$(address_line 0xB666)=$((0x7F))" "$(address_line 0xB66C)=0" \
  "$(address_line 0xB65B)=$((0x01))" "$(address_line 0xB65C)=$((0x23))" \
  "$(address_line 0xB65D)=$((0xFF))" "$(address_line 0xB663)=$((0x18))" > patched.KT3
mv patched.KT3 PROGDEF.KT3

# From the bar: Personnalisa., Appel Sélectif, OUI: the functions list on
# "Fonctionnalités".
FUNCTIONS="p Down Down Enter Enter"

to_bar() { escape_until_gone "Divers" 12; }

e2e_start_at_bar

# --- The relay sequence: tones 1 to 5, the last two variable ---------------
walk "$FUNCTIONS" "numéros abrégés" "Down Enter" "Prog. avancée" Enter "Interséquences" \
  Enter "Générales" Enter " : ton variable "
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

expect_eq "$(bytes_at APRES.KT3 0xB61D 1)" "2" "relay width"
expect_eq "$(bytes_at APRES.KT3 0xB637 3)" "1 35 69" "relay tones 1 2 3 4 5"
expect_eq "$(bytes_at APRES.KT3 0xB63F 1)" "3" "relay tones 4 and 5 variable"
expect_eq "$(bytes_at APRES.KT3 $((0xB7BF + 18)) 6)" "5 255 247 143 255 255" "number 4: channel 5, relay FFF78"
expect_eq "$(bytes_at APRES.KT3 0xB664 3)" "255 255 255" "fleet sequence emptied"
expect_eq "$(bytes_at APRES.KT3 0xB66C 1)" "0" "no variable fleet tone"
expect_eq "$(bytes_at APRES.KT3 0xB65B 3)" "0 0 0" "transfer sequence 00000 (standard CCIR)"
expect_eq "$(bytes_at APRES.KT3 0xB663 1)" "0" "no variable transfer tone"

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
