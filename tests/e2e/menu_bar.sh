#!/usr/bin/env bash
# The program as a technician meets it: introduction, the bar, pull-downs,
# help on the bar, "Sortie".
source "$(dirname "$0")/lib/tmux.sh"

e2e_data
e2e_start
wait_for "AIDE"
wait_for "PROGRAMMATION DES POSTES KT-3"
screen_row 25 | grep -q "Appuyez sur une touche" || fail "status line of the help"
keys Space

wait_for "Personnalisa."
sleep 0.3                           # the bar drops keys typed ahead
bar=$(screen_row 1)
for item in "5:Personnalisa." "26:Fichier" "41:EEPROM" "55:Options" "70:Sortie"; do
  col=${item%%:*} label=${item#*:}
  expect_eq "${bar:$((col - 1)):${#label}}" "$label" "bar item at column $col"
done
expect_eq "$(screen_row 24)" " PROGDEF.KT3" "title window"
# Black on white over columns 1-14 only (capture-pane drops trailing blanks,
# so the colours tell where the window ends).
screen_ansi | sed -n 24p | grep -qE $'^\e\\[30m\e\\[47m PROGDEF.KT3  \e\\[' || fail "title window colours: $(screen_ansi | sed -n 24p | cat -v)"
# Colours as the terminal shows them: the current item yellow on magenta,
# first letters light cyan and the rest yellow, on blue.
bar_ansi=$(screen_ansi | sed -n 1p)
[[ "$bar_ansi" == *$'\e[93m\e[44m    \e[45mPersonnalisa.\e[44m'* ]] || fail "bar colours: $(cat -v <<<"$bar_ansi")"
[[ "$bar_ansi" == *$'\e[96mF\e[93michier'* ]] || fail "first-letter colours: $(cat -v <<<"$bar_ansi")"
status=$(screen_row 25)
expect_eq "$status" "$(printf '%17s%s' '' 'F1: aide   ← →: déplacements   <─┘: validation')" "bar status line"

before=$(screen_text)
keys Enter                          # "Personnalisa." opens its pull-down at column 7
wait_for "Divers"
expect_eq "$(screen_cols 2 6 22)" "┌───────────────┐" "pull-down frame"
expect_eq "$(screen_cols 3 7 21)" "Divers         " "first item"
screen_row 4 | grep -q "Canaux" || fail "second item"
expect_eq "$(screen_cols 4 22 23)" "│░" "frame and shadow"
[[ "$(screen_ansi | sed -n 3p)" == *$'\e[45mDivers         \e[44m'* ]] || fail "current item colours"
screen_row 25 | grep -qF "Esc: menu précédent" || fail "pull-down status line"
keys Down Down
keys Escape
sleep 0.3
expect_eq "$(screen_text)" "$before" "screen after the pull-down closed"

keys f                              # first letter: "Fichier"
wait_for "Chargement"
expect_eq "$(screen_cols 3 26 35)" "Chargement" "Fichier pull-down under its item"
keys Escape
sleep 0.2

keys Right F1                       # help on "EEPROM" (the bar stays on "Fichier")
wait_for "Liaison avec le poste"
keys Space
sleep 0.2
screen_text | grep -q "Liaison avec le poste" && fail "help window stayed open"

keys s                              # "Sortie"
expect_eq "$(wait_exit)" 0 "exit code after Sortie"
