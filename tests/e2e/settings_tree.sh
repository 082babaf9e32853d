#!/usr/bin/env bash
# shellcheck disable=SC2086,SC2317  # key paths are lists of key names; checks run through poll
# The settings menus as a technician walks them: every menu where it opens
# with its information window, the help on a sample item of each, the items
# without help, "OUI" / "NON", Esc from the standard choice of simplified
# programming, and Esc back to the bar giving the screen back as it was.
source "$(dirname "$0")/lib/tmux.sh"

# Waits (up to 5 s) until `test` succeeds; `what` names it on failure.
poll() {
  local what=$1 i
  shift
  for ((i = 0; i < 250; i++)); do
    if "$@"; then return 0; fi
    sleep 0.02
  done
  fail "timed out: $what"
}

# Text at ROW, COLUMN.
cols_are() { [[ "$(screen_cols "$1" "$2" $(($2 + ${#3} - 1)))" == "$3" ]]; }
no_help() { ! screen_row 7 | grep -q "AIDE"; }
no_functions() { ! cols_are 7 5 "Fonctionnalités"; }
no_presence() { ! screen_text | grep -q "Présence"; }
shows_screen() { [[ "$(screen_ansi)" == "$1" ]]; }
# Waits until the screen, colours included, is exactly `expected`.
wait_screen() {
  local expected=$1 what=$2 i
  for ((i = 0; i < 250; i++)); do
    shows_screen "$expected" && return 0
    sleep 0.02
  done
  diff <(printf '%s\n' "$expected" | cat -v) <(screen_ansi | cat -v) | head -20 >&2 || true
  fail "screen not restored: $what"
}

# The first line of a topic of the shipped help file, as the window shows it.
help_line() {
  local line
  line=$(iconv -f CP437 -t UTF-8 "$KT3_SOURCE_DIR/data/aide.hlp" | tr -d '\r' |
    awk -v k="$1" 'found { print; exit } $0 == k { found = 1 }')
  [[ -n "$line" ]] || fail "no topic $1 in data/aide.hlp"
  printf '%s' "${line:0:45}"
}

# One capture of the screen, read cell by cell: SNAP holds its rows.
snapshot() { mapfile -t SNAP < <(screen_text); }
# Character at COLUMN, ROW of the snapshot, or LENGTH characters from there.
snap_at() {
  local line=${SNAP[$(($2 - 1))]:-}
  printf '%s' "${line:$(($1 - 1)):${3:-1}}"
}

# Expected corners of an information window whose interior is x1-x2 x y1-y2.
expect_window() {
  local x1=$1 x2=$2 y1=$3 y2=$4 top_left=${5:-╔} what=$6 top_line=${7:-═}
  snapshot
  expect_eq "$(snap_at $((x1 - 1)) $((y1 - 1)))" "$top_left" "$what: top-left corner"
  expect_eq "$(snap_at $((x2 + 1)) $((y1 - 1)))" "╗" "$what: top-right corner"
  expect_eq "$(snap_at $((x1 - 1)) $((y2 + 1)))" "╚" "$what: bottom-left corner"
  expect_eq "$(snap_at $((x2 + 1)) $((y2 + 1)))" "╝" "$what: bottom-right corner"
  expect_eq "$(snap_at "$x1" $((y1 - 1)))" "$top_line" "$what: top line"
  expect_eq "$(snap_at $((x2 + 1)) "$y1")" "║" "$what: right line"
}

# Key paths from the bar (tmux key names). The pull-down holds Divers,
# Canaux, Appel Sélectif, Fonctionnalités, Affichage, Sonneries.
PERSO="Enter"
AS="$PERSO Down Down Enter"
FUNCTIONS="$AS Enter"                     # "OUI"
MODE="$FUNCTIONS Down Enter"              # "Programmation"
ADV="$MODE Enter"                         # "Prog. avancée"
SIM="$MODE Down Enter n n"                # keep the standard and the duration
RINGS="$PERSO Down Down Down Down Down Enter"

# name | keys | menus open | column row of the interior | first item |
# window x1 x2 y1 y2 (- for none) | moves to the sampled item | its text | topic
# Positions: the chosen item's position plus the offsets of the tree, by
# hand; the pull-down's items stand at column 7, rows 3..8.
CASES=(
  "personalisation|$PERSO|1|7 3|Divers|-|Down Down|Appel Sélectif|*AS"
  "codes|$PERSO Enter|2|10 5|Code d'accès|54 79 3 4|Down|Code à la MST|*ACCES"
  "channels|$PERSO Down Enter|2|23 3|Modification canal|-||Modification canal|*CANAL*"
  "selective calls|$AS|2|10 5|OUI|46 79 3 3|Down|NON|*SANSAS"
  "features|$PERSO Down Down Down Enter|2|5 8|Scanning|44 79 3 17|Down Down|Tempo \"anti-bavard\"|*BAVARD"
  "display|$PERSO Down Down Down Down Enter|2|10 9|Mode Normal|53 72 4 6|Down|Mode Téléphone|*AFFTELE"
  "rings|$RINGS|2|10 10|Durées sonneries|45 79 4 13||Durées sonneries|*SONNERIE"
  "selective-call functions|$FUNCTIONS|3|5 7|Fonctionnalités|-|Up|numéros abrégés|*ASN"
  "selective-call options|$FUNCTIONS Enter|4|3 9|Décodage mode téléphone|39 79 3 19|Up|Fonction répondeur|*PAROLE"
  "programming mode|$MODE|4|8 10|Prog. avancée|-|Down|Prog. simplifiée|*SIMPLIFIE"
  "call memory|$FUNCTIONS Down Down Enter|4|7 11|des appels de groupe|34 79 3 10|Up|du relais d'appel|*MMRELAIS"
  "short numbers|$FUNCTIONS Down Down Down Enter|4|20 7|Numéro 1|30 79 3 12|Down Down Down Down|Numéro 5|*N*"
  "advanced|$ADV|5|3 14|Séquences|-|Down Down|Suites de séquences|*PTRAIN"
  "advanced sequences|$ADV Enter|6|3 16|Générales|-|Down|Spéciales|*SEQ_SPECIALE"
  "advanced general|$ADV Enter Enter|7|13 13|Identité|37 79 3 19|Up Up|Transfert|*STRANSFERT"
  "advanced general items|$ADV Enter Enter Enter|8|21 10|Standard|-|Up|Variables|*VARIABLE"
  "advanced special|$ADV Enter Down Enter|7|13 18|Spéciale n°1|36 79 3 11|Down Down|Spéciale n°3|*SPECIALE"
  "advanced special items|$ADV Enter Down Enter Enter|8|26 14|Standard|-|Up|Suppression|*SSUPPRESSION"
  "advanced inter-sequences|$ADV Down Enter|6|3 17|n°1|41 79 3 6||n°1|*NUMEROX"
  "advanced trains|$ADV Down Down Enter|6|3 3|Appel standard|31 79 3 23|Up Up|Ack  interface télé.|*TRAIN_RA_INTER"
  "advanced timers|$ADV Down Down Down Enter|6|3 19|Recep appel et envoi RA|36 79 3 8|Up|Vérif. du déclenchement relais|*TEMPO_VERIF"
  "advanced call-back|$ADV Down Down Down Down Enter|6|3 20|Séquence à l'émission|36 79 3 9|Down|Séquence à la réception|*RA_RECEP"
  "simplified|$SIM|5|3 13|Séquences|50 79 3 4|Up|Retour d'appel|*PRA"
  "simplified sequences|$SIM Enter|6|3 15|Générales|-||Générales|*SEQ_GENERALE"
  "simplified general|$SIM Enter Enter|7|13 14|Identité|37 79 3 19|Up|Flotte|*FLOTTE"
  "simplified general items|$SIM Enter Enter Enter|8|21 14|tons|-|Down|Variables|*VARIABLE"
  "simplified special|$SIM Enter Down Enter|7|13 17|Spéciale n°1|36 79 3 11|Up|Spéciale n°4|*SPECIALE"
  "simplified special items|$SIM Enter Down Enter Enter|8|26 18|tons|-|Down|Suppression|*SSUPPRESSION"
  "simplified inter-sequences|$SIM Down Enter|6|3 16|n°1|41 79 3 6|Up|n°4|*NUMEROX"
  "simplified trains|$SIM Down Down Enter|6|3 8|Appel standard|32 79 3 23|Down|Appel téléphone|*NXC4"
  "simplified timers|$SIM Down Down Down Enter|6|3 18|Recep appel et envoi RA|36 79 3 8||Recep appel et envoi RA|*TEMPO_RECEP"
  "simplified call-back|$SIM Down Down Down Down Enter|6|3 19|Séquence à l'émission|36 79 3 9||Séquence à l'émission|*RA_EMI"
)

e2e_data
e2e_start_at_bar
BAR=$(screen_ansi)

for c in "${CASES[@]}"; do
  IFS='|' read -r name path depth at first window moves item topic <<<"$c"
  read -r x y <<<"$at"
  keys $path
  wait_at "$y" "$x" "$first"
  wait_current "$y" "$first"
  snapshot
  expect_eq "$(snap_at $((x - 1)) $((y - 1)))" "┌" "$name: menu frame"
  if [[ $window != - ]]; then
    read -r x1 x2 y1 y2 <<<"$window"
    corner=╔
    # The advanced trains list's right edge (3 + 27 columns) falls on the
    # window's left one: its corner is drawn over the window's.
    [[ $name == "advanced trains" ]] && corner=┐
    # The display window's title starts with a blank at its first column.
    top_line=═
    [[ $name == "display" ]] && top_line=" "
    expect_window "$x1" "$x2" "$y1" "$y2" "$corner" "$name" "$top_line"
  fi

  # Help on the sampled item: its topic, and a key gives the menu back.
  [[ -n $moves ]] && keys $moves
  snapshot
  item_row=
  for ((r = y; r <= 24; r++)); do
    if [[ "$(snap_at "$x" "$r" ${#item})" == "$item" ]]; then item_row=$r && break; fi
  done
  [[ -n $item_row ]] || fail "$name: no item [$item] in column $x"
  wait_current "$item_row" "$item"
  menu_screen=$(screen_ansi)
  keys F1
  line=$(help_line "$topic")
  wait_at 8 20 "$line"
  screen_row 7 | grep -q "AIDE" || fail "$name: help title"
  keys Space
  poll "$name: help closed" no_help
  wait_screen "$menu_screen" "$name: after the help"

  # Esc out of every menu open: the bar as it was.
  esc=()
  for ((i = 0; i < depth; i++)); do esc+=(Escape); done
  keys "${esc[@]}"
  wait_screen "$BAR" "$name: Esc back to the bar"
done

# No help on "Sonneries" nor on the rings' items 2-9: F1 does nothing, so the
# key after it moves the current item (a help window would take that key).
keys $PERSO Down Down Down Down Down
wait_current 8 "Sonneries"
keys F1 Up
wait_current 7 "Affichage"
no_help || fail "help on Sonneries"
keys Escape
wait_screen "$BAR" "pull-down left"
keys $RINGS Down
RING_ITEMS=("Appel individuel" "Appel de groupe" "Appel général" "Réception d'un état"
  "Sonnerie d'appui touche" "Sonnerie d'erreur" "Sonnerie d'acheminement"
  "Sonnerie d'avertissement" "Durées sonneries")
wait_current 11 "${RING_ITEMS[0]}"
for ((i = 1; i < ${#RING_ITEMS[@]}; i++)); do
  keys F1 Down
  wait_current $((10 + (i + 1) % 9)) "${RING_ITEMS[i]}"
  no_help || fail "help on ${RING_ITEMS[i - 1]}"
done
keys Escape Escape
wait_screen "$BAR" "rings left"
# Nor on "Suppression canal", the last field of a channel (channel 1 here),
# in the fields list at column 6 from row 8.
keys $PERSO Down Enter Enter 1 Enter Up
wait_current 16 "Suppression canal"
keys F1 Down
wait_current 8 "Fréquence émission"
no_help || fail "help on Suppression canal"
keys Escape Escape Escape
wait_screen "$BAR" "channel fields left"

# "OUI": the window says so at once and both stay once its menu is left;
# "NON": the menu and its window close at once, and the window says so
# next time.
PRESENCE="Présence d'appels sélectifs : "
keys $PERSO Down Down
wait_current 5 "Appel Sélectif"
PULL_DOWN=$(screen_ansi)
keys Enter Enter
wait_at 7 5 "Fonctionnalités"
wait_at 3 46 "${PRESENCE}oui"
keys Escape
poll "functions menu closed" no_functions
wait_current 5 "OUI"
expect_window 46 79 3 3 ╔ "OUI left"
wait_at 3 46 "${PRESENCE}oui"
keys Down Enter
wait_screen "$PULL_DOWN" "NON"
keys Enter
wait_at 3 46 "${PRESENCE}non"
keys Escape
poll "selective-call menu closed" no_presence
keys Escape
wait_screen "$BAR" "after OUI and NON"

# Esc from the standard list: back on "Prog. simplifiée", no simplified
# menu. The shipped sequences share CCIR, so the dialog asks for a change
# first, and the duration question follows the Esc.
keys $MODE Down
wait_current 11 "Prog. simplifiée"
MODES=$(screen_ansi)
keys Enter o
wait_at 13 33 "CCIR"
keys Escape
wait_for "Modification de la durée des tons O/N?"
keys n
wait_screen "$MODES" "Esc from a change of standard"
keys Escape Escape Escape Escape
wait_screen "$BAR" "programming mode left"

# Sequence 1 in ZVEI 1 (line 0xB625 - 0xAE00 + 1 of PROGDEF.KT3), the others
# in CCIR: no common standard, the first choice of one is asked; Esc leaves
# it without the duration question.
tmx kill-server
sed -i '2086s/^1\r$/17\r/' "$E2E_DIR/PROGDEF.KT3"
e2e_start_at_bar
keys $MODE Down
wait_current 11 "Prog. simplifiée"
MODES=$(screen_ansi)
keys Enter
wait_for "choix du standard simplifié"
wait_at 13 33 "CCIR"
keys Escape
wait_screen "$MODES" "Esc from the first choice of a standard"
keys Down
wait_current 10 "Prog. avancée"
exit 0
