#!/usr/bin/env bash
# The selective-call timers, inter-sequence delays and a train as a
# technician sets them under "Prog. avancée", then saved: each value lands
# in its byte of the .KT3 file and nothing else changes.
source "$(dirname "$0")/lib/tmux.sh"
source "$(dirname "$0")/lib/kt3.sh"

e2e_data
cd "$E2E_DIR"

# Where the image map puts a setting's byte, and the first delay and train.
IMAGE_MAP="$KT3_SOURCE_DIR/src/model/image_map.h"
field_address() {
  grep -oE "\{0x[0-9A-Fa-f]+, &Settings::$1\}" "$IMAGE_MAP" | grep -oE '0x[0-9A-Fa-f]+'
}
first_delay=$(grep -oE 'kInterSequenceDelays = 0x[0-9A-Fa-f]+' "$IMAGE_MAP" | grep -oE '0x[0-9A-Fa-f]+')
first_train=$(grep -oE 'number <= 7 \? 0x[0-9A-Fa-f]+' "$IMAGE_MAP" | grep -oE '0x[0-9A-Fa-f]+')
callback=$(field_address callbackDelay)
status=$(field_address statusToInterfaceDelay)
relay=$(field_address relayCheckDelay)
for a in "$first_delay" "$first_train" "$callback" "$status" "$relay"; do
  [[ -n "$a" ]] || fail "an address is missing from the image map"
done
train6=$((first_train + 10 * 5))

trains_row() { screen_cols "$1" 31 79 | sed 's/ *$//'; }
# Esc until only the bar is left (its status line says so).
back_to_bar() {
  local i
  for ((i = 0; i < 20; i++)); do
    screen_row 25 | grep -qF "← →: déplacements" && return 0
    keys Escape
    sleep 0.15
  done
  fail "the menus did not close"
}

e2e_start_at_bar
keys Enter
wait_for "Divers"
keys a                          # "Appel Sélectif"
wait_for "Présence d'appels sélectifs"
keys o                          # "OUI"
wait_for "Fonctionnalités"
keys p                          # "Programmation"
wait_for "Prog. avancée"
keys Enter
wait_for "Suites de séquences"

# Temporisations: each timer asked below its item, the window redrawn.
keys t
wait_for "Recep appel et envoi RA"
keys r
wait_for "Nouvelle durée de la tempo."
keys 6 0 Enter
wait_for "l'envoi du retour d'appel       :  600 ms"
keys e
wait_for "Entrez un nombre entre 1 et 255"
keys 3 0 Enter
wait_for "interface téléphonique          :   30  s"
keys v
wait_for "Entrez un nombre entre 0 et 255"
keys 1 2 Enter
wait_for "du déclenchement relais         :  120 ms"
expect_eq "$(screen_cols 7 36 74)" "Attente avant vérification par le poste" "relay check line"
keys Escape
sleep 0.2

# Interséquences: the first and the fourth (three digits end the entry).
keys i
wait_for "Durée de l'interséquence n°4"
keys Enter
wait_for "Nouvelle durée de l'interséquence"
keys 2 5 Enter
wait_for "Durée de l'interséquence n°1 :  250 ms"
keys Down Down Down Enter
wait_for "Entrez un nombre entre 18 et 200"
keys 1 9 9
wait_for "Durée de l'interséquence n°4 : 1990 ms"
keys Escape
sleep 0.2

# Suites de séquences: "Emission état" becomes relay, pause n°1, status.
keys s
wait_for "Emission lors d'appui alt."
keys e
wait_for "Modification O/N?"
expect_eq "$(screen_cols 2 30 80 | grep -o 'Emission état')" "Emission état" "trains window title"
keys o
wait_for "Plus de séquence"
keys r
wait_for "Modif. de l'interseq. 1"
# The pauses carry their delays, the call-back's one following its timer.
wait_for "n°1 250 ms"
wait_for "n°4 1990 ms"
wait_for "n°5 600 ms"
keys Enter
wait_for "Plus de séquence"
keys e
wait_for "Modif. de l'interseq. 2"
keys p
wait_for "Plus de séquence"
keys p
wait_for "pas d'interséquence"
expect_eq "$(trains_row 3)" "   relais       +    interséquence de  250 ms" "train position 1"
expect_eq "$(trains_row 4)" "" "line after position 1"
expect_eq "$(trains_row 5)" "   état         +    pas d'interséquence" "train position 2"
for r in 6 7 8 12 23; do expect_eq "$(trains_row $r)" "" "trains window row $r"; done

# Chosen again and left with N, the train lists the same.
keys Enter
wait_for "Modification O/N?"
keys n
sleep 0.2
expect_eq "$(trains_row 3)" "   relais       +    interséquence de  250 ms" "listing after N"
expect_eq "$(trains_row 5)" "   état         +    pas d'interséquence" "listing after N"

back_to_bar
save_as trains

# Train slots: sequence number minus 1 in the high nibble, pause in the low
# one, 0xFF for an empty slot.
changes=("$(address_line "$callback")=60" "$(address_line "$status")=30" "$(address_line "$relay")=12"
  "$(address_line "$first_delay")=25" "$(address_line $((first_delay + 3)))=199"
  "$(address_line "$train6")=$(((3 - 1) * 16 + 1))" "$(address_line $((train6 + 1)))=$(((2 - 1) * 16))")
for ((j = 2; j < 10; j++)); do changes+=("$(address_line $((train6 + j)))=255"); done
progdef_with "${changes[@]}" > expected.KT3
cmp -s TRAINS.KT3 expected.KT3 ||
  fail "saved file: $(diff <(tr -d '\r' < expected.KT3) <(tr -d '\r' < TRAINS.KT3) | head -20)"
for a in "$callback" "$status" "$relay" "$first_delay"; do
  [[ "$(line_of TRAINS.KT3 "$(address_line "$a")")" != "$(line_of PROGDEF.KT3 "$(address_line "$a")")" ]] ||
    fail "the byte at $a was already what the test sets"
done

keys s
expect_eq "$(wait_exit)" 0 "exit code after Sortie"
