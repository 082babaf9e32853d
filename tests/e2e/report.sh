#!/usr/bin/env bash
# "Impression" as a technician uses it: a configuration loaded, printed with
# a serial number into a file standing for the printer and compared with
# the page the printer must receive; then a printer that cannot be written
# (warning until Esc) and one that fails half-way, the program going on.
source "$(dirname "$0")/lib/tmux.sh"
source "$(dirname "$0")/lib/kt3.sh"

e2e_data
cp "$KT3_SOURCE_DIR/tests/fixtures/report/RAPPORT.KT3" "$E2E_DIR/"
cd "$E2E_DIR"

# Waits (up to 5 s) until the file has the size of the reference.
wait_size() {
  local i want
  want=$(stat -c %s "$2")
  for ((i = 0; i < 100; i++)); do
    [[ -f "$1" && $(stat -c %s "$1") == "$want" ]] && return 0
    sleep 0.05
  done
  fail "$1 has not the size of $2: $(stat -c %s "$1" 2>/dev/null || echo none)"
}
open_print() { walk f "Impression" "Down Down Enter" "Numéro de série : "; }

e2e_start_at_bar --printer imprimante.prn
[[ -e imprimante.prn || -e LPT1.TXT ]] && fail "the printer was opened at start-up: $(ls)"

# Chargement of RAPPORT.KT3, the second file of the picker.
keys f
wait_for "Chargement"
keys Enter
wait_for "RAPPORT.KT3"
keys Right Enter
wait_for " RAPPORT.KT3"
keys Escape
sleep 0.2

open_print
screen_row 25 | grep -qF "Esc : pas de numéro de série Entrez un nombre à 6 chiffres" ||
  fail "status line of the serial number"
keys 1 2 3 4 5 6
wait_size imprimante.prn "$KT3_SOURCE_DIR/tests/fixtures/report/RAPPORT.PRN"
cmp -s imprimante.prn "$KT3_SOURCE_DIR/tests/fixtures/report/RAPPORT.PRN" ||
  fail "printed report differs: $(diff <(iconv -f CP437 -t UTF-8 imprimante.prn) <(iconv -f CP437 -t UTF-8 "$KT3_SOURCE_DIR/tests/fixtures/report/RAPPORT.PRN") | head)"
expect_eq "$(tr -cd '\f' < imprimante.prn | wc -c)" 3 "form feeds"
screen_text | grep -q "Numéro de série" && fail "serial number box left on the screen"
keys Escape
sleep 0.2
keys s
expect_eq "$(wait_exit)" 0 "exit code after printing"

# A printer named in the environment that cannot be written: the warning
# until Esc, nothing printed, and the program goes on.
tmx kill-server
KT3_PRINTER="$E2E_DIR/pas_de_dossier/imprimante.prn" e2e_start_at_bar
open_print
keys Escape
wait_for "imprimante non prête"
screen_row 25 | grep -qF "Esc : abandon de l'impression" || fail "status line of the warning"
[[ -s "$E2E_STATUS" ]] && fail "the program ended"
keys Escape
for ((i = 0; i < 100; i++)); do
  screen_text | grep -q "imprimante non prête" || break
  sleep 0.05
done
screen_text | grep -q "imprimante non prête" && fail "warning still shown after Esc"
[[ -e pas_de_dossier ]] && fail "something was created: $(ls)"
screen_row 3 | grep -q "Chargement" || fail "the Fichier menu is not back"

# A printer that fails in the middle: the alert, then the menu again.
tmx kill-server
e2e_start_at_bar --printer /dev/full
open_print
keys Escape
wait_for "L'impression a échoué"
keys Space
for ((i = 0; i < 100; i++)); do
  screen_text | grep -q "L'impression a échoué" || break
  sleep 0.05
done
screen_row 3 | grep -q "Chargement" || fail "the Fichier menu is not back after the failure"
keys Escape
sleep 0.2
keys s
expect_eq "$(wait_exit)" 0 "exit code after the failed printing"
