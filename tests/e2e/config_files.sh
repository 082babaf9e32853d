#!/usr/bin/env bash
# "Fichier" as a technician uses it: load a .KT3 file, save it under a new
# name, load a short file over it and save again; then the drive menu of a
# folder given for A:.
source "$(dirname "$0")/lib/tmux.sh"
source "$(dirname "$0")/lib/kt3.sh"

e2e_data
cd "$E2E_DIR"

# Bytes that no setting covers, changed: 0xB614 whole, bit 2 of the scanning
# byte, bit 4 of channel 1's flags, bits 5-7 of sequence 1's variable digits.
scan=$(line_of PROGDEF.KT3 "$(address_line 0xB716)")
flags=$(line_of PROGDEF.KT3 "$(address_line 0xB724)")
digits=$(line_of PROGDEF.KT3 "$(address_line 0xB62D)")
progdef_with "$(address_line 0xB614)=123" "$(address_line 0xB716)=$((scan ^ 4))" \
  "$(address_line 0xB724)=$((flags ^ 16))" "$(address_line 0xB62D)=$((digits ^ 224))" > expected-crafted
# The file as a technician's editor might leave it: a hexadecimal number,
# blanks around the numbers, empty lines, a comment after a number.
awk 'NR == 2 { printf "  $%X\t; en hexadécimal\r\n\r\n", $0 + 0; next } { print }' expected-crafted > CRAFTED.KT3

# 100 lines: channel 1's record copied over channels 16 to 24 and one more.
for ((k = 0; k < 100; k++)); do line_of PROGDEF.KT3 $(($(address_line 0xB71A) + k % 11)); done |
  awk '{ printf "%s\r\n", $0 }' > SHORT.KT3
{ head -n 100 SHORT.KT3; tail -n +101 expected-crafted; } > expected-short

e2e_start_at_bar

# Chargement: C: alone, so straight to the picker on the current folder.
keys f
wait_for "Chargement"
keys Enter
wait_for "$E2E_DIR/*.kt3"
screen_row 25 | grep -qF "Esc: annulation" || fail "status line of the file picker"
expect_eq "$(screen_cols 5 10 66)" " CRAFTED.KT3   PROGDEF.KT3   SHORT.KT3      ../          " "files of the picker"
keys Enter
wait_row 24 " CRAFTED.KT3"

# Sauvegarde: Esc takes the folder in the title, then the name in lower case.
keys Down Enter
wait_for "sélection titre"
keys Escape
wait_for "sauvegarde dans"
screen_row 25 | grep -q "Entrez le nom du fichier" || fail "status line of the name"
keys c o p i e Enter
wait_row 24 " COPIE.KT3"
[[ -f COPIE.KT3 ]] || fail "COPIE.KT3 was not written: $(ls)"
expect_eq "$(wc -l < COPIE.KT3)" 2560 "lines of the saved file"
expect_eq "$(grep -c $'\r$' COPIE.KT3)" 2560 "lines ending with CR LF"
expect_eq "$(tail -c 2 COPIE.KT3 | od -An -c | tr -d ' ')" '\r\n' "end of the saved file"
cmp -s COPIE.KT3 expected-crafted || fail "saved file differs from the crafted one: $(diff <(tr -d '\r' < COPIE.KT3) <(tr -d '\r' < expected-crafted) | head)"

# A file of 100 lines over it changes only its 100 bytes.
keys Up Enter
wait_for "COPIE.KT3     CRAFTED.KT3"
keys Right Right Right
keys Enter
wait_row 24 " SHORT.KT3"
keys Down Enter
wait_for "sélection titre"
keys Escape
wait_for "sauvegarde dans"
keys c o u r t Enter
wait_row 24 " COURT.KT3"
cmp -s COURT.KT3 expected-short || fail "short file: $(diff <(tr -d '\r' < COURT.KT3) <(tr -d '\r' < expected-short) | head)"

# Saving under a name in use asks first; N keeps the file.
keys Enter
wait_for "sélection titre"
keys Escape
wait_for "sauvegarde dans"
keys c o p i e Enter
wait_for "remplacement du fichier existant : O/N?"
screen_row 25 | grep -q "Tapez O ou N" || fail "status line of the question"
keys n
sleep 0.3
cmp -s COPIE.KT3 expected-crafted || fail "COPIE.KT3 changed after N"
expect_eq "$(screen_row 24)" " COURT.KT3" "name after N"
ls -A | grep -q '^\.' && fail "a temporary file was left: $(ls -A)"

keys Escape
sleep 0.2
keys s
expect_eq "$(wait_exit)" 0 "exit code after Sortie"

# With a folder for A:, the drive menu opens beside the item.
tmx kill-server
mkdir -p disquette
cp SHORT.KT3 disquette/DISQUE.KT3
e2e_start_at_bar --drive-a disquette
keys f
wait_for "Chargement"
keys Enter
wait_for "A:"
expect_eq "$(screen_cols 5 28 29)" "A:" "first drive beside Chargement"
expect_eq "$(screen_cols 6 28 29)" "C:" "second drive"
keys Enter
wait_for "$E2E_DIR/disquette/*.kt3"
keys Enter
wait_row 24 " DISQUE.KT3"
keys Escape
sleep 0.2
keys s
expect_eq "$(wait_exit)" 0 "exit code after Sortie"
