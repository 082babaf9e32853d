#!/usr/bin/env bash
# A save cut short by the file-size limit (ulimit -f) is a failed save like
# any other: "lecteur non pret", the program goes on with the configuration
# it holds, the old file stays as it was and no temporary file is left.
source "$(dirname "$0")/lib/tmux.sh"
source "$(dirname "$0")/lib/kt3.sh"

e2e_data
cd "$E2E_DIR"
printf '1\r\n2\r\n' >COPIE.KT3 # the save writes some 10 KB

# The limit set on the program alone, by prlimit, the way a shell's
# "ulimit -f 4" would.
program=$KT3PROG
KT3PROG=$(command -v prlimit) || { echo "SKIP: no prlimit"; exit 0; }
e2e_start_at_bar --fsize=4096 "$program"

walk f "Chargement" "Down Enter" "sélection titre" Escape "sauvegarde dans"
keys c o p i e Enter
wait_for "remplacement du fichier existant : O/N?"
keys o
wait_for "lecteur non pret"
[[ -s "$E2E_STATUS" ]] && fail "the program ended with $(cat "$E2E_STATUS")"
keys Space
wait_gone "lecteur non pret"
wait_for "Chargement"
expect_eq "$(screen_row 24)" " PROGDEF.KT3" "name after the failed save"
expect_eq "$(cat COPIE.KT3)" $'1\r\n2\r' "COPIE.KT3 after the failed save"
ls -A | grep -q '^\.' && fail "a temporary file was left: $(ls -A)"

# Still running, and still able to load.
keys Escape
wait_gone "Chargement"
load_file copie
keys s
expect_eq "$(wait_exit)" 0 "exit code after Sortie"
