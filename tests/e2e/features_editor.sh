#!/usr/bin/env bash
# The features editor as a technician uses it: the features window line by
# line, the anti-chatter timer at 0 and 7, the carrier-loss timer refusing
# 256 and taking 255, "Secret 3" and a round of other features; the
# configuration saved, loaded again in a fresh start and programmed into a
# set, which then holds exactly what the saved file encodes.
source "$(dirname "$0")/lib/tmux.sh"
source "$(dirname "$0")/lib/sim.sh"
source "$(dirname "$0")/lib/kt3.sh"

e2e_data
cd "$E2E_DIR"

# The features window's interior: columns 44-79, rows 3-17.
window_row() { screen_cols $(($1 + 2)) 44 79; }
# Waits (up to 5 s) until row R of the features window reads TEXT (padded).
wait_window_row() { wait_cols $(($1 + 2)) 44 79 "$(pad "$2" 36)"; }

# The features list, where "Fonctionnalités" opens it: item k on row 7 + k.
CURRENT=1
open_features() {
  walk p "Fonctionnalités" "Down Down Down Enter" "Gestion touche OPTION en COM"
  CURRENT=1
}
# Makes item N current and chooses it.
choose() {
  while ((CURRENT < $1)); do keys Down; CURRENT=$((CURRENT + 1)); done
  while ((CURRENT > $1)); do keys Up; CURRENT=$((CURRENT - 1)); done
  wait_cols $((7 + $1)) 5 8 "$(screen_cols $((7 + $1)) 5 8)"
  keys Enter
}

# The features of PROGDEF.KT3, read back from the window after a reload.
features_window() { for r in $(seq 1 15); do window_row "$r"; echo; done; }

# --- First start: edit and save ------------------------------------------

e2e_start_at_bar
open_features
expected_start=(
  "Scanning                      : non"
  "Canal préférentiel n°         :   1"
  "Durée tempo anti bavard (s)   :  60"
  "Télécom. arrière :          absence"
  "Sauvegarde RAM                : oui"
  "Marche/arret :     sous com. bouton"
  "Surpassement porteuse         : non"
  "Mise en COM par OC            : non"
  "Tempo de perte OC (x0,1 s)    :  10"
  "Fin de COM par touche HP      : oui"
  "Numérotation ouverte          : non"
  "Mise en COM après sonnerie    : non"
  "Rogerbip                      : non"
  "Secrets..."
  "Gestion touche OPTION en COM  : non"
)
for r in $(seq 1 15); do
  expect_eq "$(window_row "$r")" "$(pad "${expected_start[r - 1]}" 36)" "features row $r"
done
expect_eq "$(screen_cols 2 43 80)" "╔════════════════════════════════════╗" "features window frame"

# Anti-chatter timer: 0 reads as no timer, 7 as seconds.
choose 3
wait_for "Nouvelle durée de la tempo. :      s"
keys 0 Enter
wait_window_row 3 "Absence tempo anti bavard."
choose 3
wait_for "Nouvelle durée de la tempo."
keys 7 Enter
wait_window_row 3 "Durée tempo anti bavard (s)   :   7"

# Carrier-loss timer: 256 is refused and asked again, 255 taken.
choose 9
wait_for "* 0,1 s"
screen_row 25 | grep -qF "Esc : menu précédent  Entrez un nombre entre 0 et 255" ||
  fail "carrier-loss status line"
expect_eq "$(screen_cols 18 5 49)" "$(pad 'Nouvelle durée de la tempo. :      * 0,1 s' 45)" "carrier-loss box"
keys 2 5 6
sleep 1 # the error tune
wait_cols 18 5 49 "$(pad 'Nouvelle durée de la tempo. :      * 0,1 s' 45)"
expect_eq "$(window_row 9)" "$(pad 'Tempo de perte OC (x0,1 s)    :  10' 36)" "carrier-loss after 256"
keys 2 5 5
wait_window_row 9 "Tempo de perte OC (x0,1 s)    : 255"
screen_text | grep -qF "* 0,1 s" && fail "the carrier-loss box stayed open"

# Secrets: "Secret 3" sets all six.
choose 14
wait_for "Simplifiés"
wait_for "Autorisation alternat en veille"
keys Enter
wait_for "Secret 3"
keys Down Down Down Down Enter
wait_for "Décodage oblig. pour COM     : oui"
secrets=(
  "Autorisation alternat en veille : non"
  "Contrôle ouv. BF   :          par COM"
  "Fin de COM par séquence reçue   : oui"
  "COM après lanc. appel indiv.    : oui"
  "Retour d'appel                  : oui"
  "   Décodage oblig. pour COM     : oui"
)
for r in $(seq 1 6); do
  expect_eq "$(screen_cols $((5 + r)) 41 78)" "$(pad "${secrets[r - 1]}" 38)" "secrets row $r"
done
keys Escape
wait_gone "Autorisation alternat en veille" 5

# Scanning with dual watch: pause, the threshold, scanning by selective call.
choose 1
wait_for "OUI"
keys Enter
wait_for "Recherche double veille"
wait_window_row 1 "Scanning                      : oui"
keys Down Enter
wait_for "Pause double veille            : non"
keys Enter
wait_for "Pause double veille            : oui"
keys Down Down Down Down Enter
wait_for "Nouveau seuil"
keys 4 7
sleep 1 # refused: 47 is under 48
keys 6 0
wait_for "Seuil MDC pour scanning        :  60"
keys Down Enter
wait_for "Appel sélectif"
keys Down Enter
wait_for "Type de scanning  :   appel sélectif"
keys Escape
wait_gone "Type de scanning" 5
keys Escape
sleep 0.3

# A yes/no answer to item N: OUI or NON.
answer() {
  choose "$1"
  wait_for "NON"
  [[ $2 == NON ]] && keys Down
  keys Enter
}
choose 2
wait_for "nouveau numéro de canal"
keys 0 Enter
wait_window_row 2 "Canal préférentiel n°         :   0"
choose 4
wait_for "Sur le klaxon"
keys Down Down Enter
wait_window_row 4 "Télécom. arrière :       sur klaxon"
answer 5 NON
wait_window_row 5 "Sauvegarde RAM                : non"
choose 6
wait_for "Mise en route automatique"
keys Down Enter
wait_window_row 6 "Marche/arret :          automatique"
answer 7 OUI
wait_window_row 7 "Surpassement porteuse         : oui"
answer 10 NON
wait_window_row 10 "Fin de COM par touche HP      : non"
answer 11 OUI
wait_window_row 11 "Numérotation ouverte          : oui"
answer 12 OUI
wait_window_row 12 "Mise en COM après sonnerie    : oui"
answer 13 OUI
wait_window_row 13 "Rogerbip                      : oui"
answer 15 OUI
wait_window_row 15 "Gestion touche OPTION en COM  : oui"
edited=$(features_window)

keys Escape
wait_gone "Gestion touche OPTION en COM" 5
keys Escape
sleep 0.3

save_as FEAT
keys s
expect_eq "$(wait_exit)" 0 "exit code after Sortie"

# The saved file is PROGDEF.KT3 with exactly the edited bits changed.
# expect_byte ADDRESS MASK BITS: the bits under MASK are BITS, the others
# are PROGDEF's.
declare -A changed
expect_byte() {
  local address=$1 mask=$2 bits=$3 old new want
  old=$(bytes_at PROGDEF.KT3 "$address" 1)
  new=$(bytes_at FEAT.KT3 "$address" 1)
  want=$(((old & ~mask & 255) | bits))
  expect_eq "$new" "$want" "byte $(printf '%04X' "$address") (was $old)"
  changed[$(address_line "$address")]=1
}
expect_byte 0xB712 255 7   # anti-chatter timer
expect_byte 0xB713 255 255 # carrier-loss timer
expect_byte 0xB717 255 60  # MDC threshold
expect_byte 0xB718 255 0   # no preferred channel
# scanning 7, selective call 3, pause 1
expect_byte 0xB716 $((128 | 8 | 2)) $((128 | 8 | 2))
# call-back 5, carrier override 4, automatic start 3, no RAM backup 2 (inverted), horn 1-0
expect_byte 0xB61F $((32 | 16 | 8 | 4 | 3)) $((32 | 16 | 8 | 4 | 3))
expect_byte 0xB620 4 4 # decoding required
expect_byte 0xB621 4 4 # OPTION key in COM
# open dialling 4, no end of COM by the loudspeaker key 2, no standby transmit 1 (inverted)
expect_byte 0xB622 $((16 | 4 | 2)) $((16 | 2))
# roger beep 7 (inverted), COM after a call 5 (inverted), after ringing 4,
# not "non validé" 3, end by sequence 2, audio by COM 1-0
expect_byte 0xB624 $((128 | 32 | 16 | 8 | 4 | 3)) $((16 | 4 | 1))
mapfile -t before < <(image_lines PROGDEF.KT3)
mapfile -t after < <(image_lines FEAT.KT3)
expect_eq "${#after[@]}" 2560 "lines of FEAT.KT3"
for ((n = 1; n <= 2560; n++)); do
  [[ -n "${changed[$n]:-}" ]] && continue
  [[ "${before[n - 1]}" == "${after[n - 1]}" ]] ||
    fail "line $n changed: ${before[n - 1]} -> ${after[n - 1]}"
done

# --- Second start: load FEAT.KT3 and program the set ------------------------

tmx kill-server
sim_start --baud 9600
start_program_on_sim
load_file feat
sleep 0.3
open_features
expect_eq "$(features_window)" "$edited" "features after loading FEAT.KT3"
keys Escape
wait_gone "Gestion touche OPTION en COM" 5
keys Escape
sleep 0.3

connect_set
keys p
wait_for "programmation en cours"
wait_sim_line S9FIN 20
wait_gone "programmation en cours" 5
screen_text | grep -qF "erreur" && fail "an alert after programming"
cmp -s "$SIM_IMAGE" FEAT.KT3 || fail "the set does not hold FEAT.KT3: $(diff <(image_lines "$SIM_IMAGE") <(image_lines FEAT.KT3) | head)"

keys Escape
sleep 0.3
keys s
expect_eq "$(wait_exit)" 0 "exit code after the programming"
sim_stop
expect_eq "$SIM_STATUS" 0 "kt3sim exit code"
