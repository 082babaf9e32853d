#!/usr/bin/env bash
# The window made too small and large again, in each kind of window: the
# notice while it is small (a key typed then is dropped), then the very
# same screen again (text, colours, cursor), a half-typed answer kept, and
# the keys acting at once, Esc after Esc, up to a letter of the bar.
source "$(dirname "$0")/lib/tmux.sh"
source "$(dirname "$0")/lib/sim.sh"
source "$(dirname "$0")/lib/faults.sh"

e2e_data
cd "$E2E_DIR"
cp PROGDEF.KT3 "$SIM_IMAGE"

# A set that never answers keeps the connection screen up; A: names a
# folder that is not there, a drive without a disk; COM 2 a port that is not
# there either.
sim_start --silent
e2e_start_at_bar --drive-a "$E2E_DIR/lecteur-a" --com1 "$SIM_DEVICE" --com2 "$E2E_DIR/COM2"

# What "Fichier" opened from the bar looks like: where every case ends.
keys f
wait_for "Chargement"
file_menu=$(settled_state)
keys Escape
wait_gone "Chargement"

# name | from the bar to the window (walk_steps) | small sizes it goes
# through | keys acting in the window once back (walk_steps) | keys typed at
# once that leave it for "Fichier"
cases=(
  "barre des menus|>Personnalisa.|79x25 60x20||Escape Escape f"
  "menu déroulant|p>Divers|80x24 40x12||Escape Escape f"
  "liste et information|p>Divers;Enter>Code d'accès  : 00000000|60x20 79x24|Down>Code à la MST|Escape Escape f"
  "saisie commencée|p>Divers;Enter>Code d'accès  :;Enter>Nouveau code;1 2 3>Nouveau code : 123|70x25 30x10|4>Nouveau code : 1234|Escape Escape Escape f"
  "choix OUI/NON|p>Divers;Down Down Enter>Présence d'appels sélectifs|80x20 79x25|Down Enter>-Présence d'appels;Enter>Présence d'appels sélectifs : non|Escape Escape f"
  "question O/N|f>Chargement;Down Enter>A:;Down Enter>sélection titre;Escape>sauvegarde dans;p r o g d e f Enter>remplacement du fichier existant : O/N?|50x25 80x10|n>-remplacement du fichier|Escape Escape f"
  "alerte|f>Chargement;Enter>A:;Enter>lecteur non pret|60x24 79x25|Space>-lecteur non pret|Escape Escape f"
  "choix du fichier|f>Chargement;Enter>A:;Down Enter>$E2E_DIR/*.kt3|79x25 64x25|Right>PROGDEF.KT3|Escape Escape f"
  "choix du dossier|f>Chargement;Down Enter>A:;Down Enter>sélection titre|40x25 80x24||Escape Escape Escape f"
  "nom commencé|f>Chargement;Down Enter>A:;Down Enter>sélection titre;Escape>sauvegarde dans;c o>│ CO  |60x20 79x24|p>│ COP  |Escape Escape f"
  "aide|f>Chargement;F1>AIDE|60x20 30x24|Space>-AIDE|Escape Escape f"
  "choix des couleurs|o>Couleurs;Enter>Item non actif;Enter>Couleurs disponibles|79x25 60x24|Right>|Escape Escape Escape f"
  "fiche d'un canal|p>Divers;Down Enter>Modification canal;Enter>Numéro de canal;1 Enter>canal n°1|70x20 80x24|Down Down Enter>OUI|Escape Escape Escape Escape f"
  "écran de connexion|e>connexion|79x25 60x15|Escape>-connexion|Escape Escape f"
  # Last: the set is called on COM 2 from here on. The connection screen
  # drops the keys typed until it has gone, as it does after Esc.
  "boîte d'erreur|o>Couleurs;Down Enter>COM 2;Down Enter>-COM 2;Escape>-Couleurs;e>introuvable|60x20 79x25|Space>-connexion|Escape Escape f"
)
for c in "${cases[@]}"; do
  IFS='|' read -r name reach sizes act leave <<<"$c"
  walk_steps "$reach"
  before=$(settled_state)
  first=1
  for size in $sizes; do
    resize_pane "${size%x*}" "${size#*x}"
    wait_notice "${size%x*}" "${size#*x}"
    if ((first)); then
      # Typed at the notice, Esc would close the window. Nothing shows a key
      # dropped: time for it to be read before the window grows again.
      keys Escape
      sleep 0.2
    fi
    first=0
  done
  resize_pane 80 25
  wait_state "$before" "$name"
  walk_steps "$act"
  # shellcheck disable=SC2086  # a list of key names
  keys $leave
  wait_state "$file_menu" "$name, then $leave"
  keys Escape
  wait_gone "Chargement"
done

[[ -s "$E2E_STATUS" ]] && fail "the program ended with $(cat "$E2E_STATUS")"
keys s
expect_eq "$(wait_exit)" 0 "exit code after Sortie"

# "memoire": the figures are the shell's screen by then, left alone by a
# resize; the key still ends the program.
start_at_bar_in "$E2E_DIR" memoire
keys s
wait_for "appuyez sur une touche S.V.P"
resize_pane 60 20
sleep 0.2 # nothing to wait for: the program must neither draw nor end
resize_pane 80 25
wait_for "appuyez sur une touche S.V.P"
[[ -s "$E2E_STATUS" ]] && fail "ended at the resize with $(cat "$E2E_STATUS")"
screen_words | grep -qF "Fenêtre trop petite" && fail "a notice over the figures"
expect_eq "$(screen_text | grep -cE '^[0-9]+$')" 2 "free-memory lines after the resize"
keys Space
expect_eq "$(wait_exit)" 0 "exit code after the figures"
exit 0
