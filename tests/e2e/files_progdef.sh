#!/usr/bin/env bash
# A PROGDEF.KT3 that is no configuration file ends the start-up at once and
# says why: a pipe or a device is never waited on, a huge file never read.
source "$(dirname "$0")/lib/tmux.sh"

e2e_data aide.hlp
cd "$E2E_DIR"

# What stands in for PROGDEF.KT3, the exit code, and what stderr must say.
# A file that cannot be read at all is taken for a missing one: the
# introduction still shows, then no menu.
cases=(
  "mkfifo PROGDEF.KT3|106|erreur de lecture"
  "ln -s /dev/zero PROGDEF.KT3|106|erreur de lecture"
  "truncate -s 300M PROGDEF.KT3|1|fichier PROGDEF.KT3 illisible"
)
for c in "${cases[@]}"; do
  IFS='|' read -r make code says <<<"$c"
  tmx kill-server >/dev/null 2>&1 || true
  rm -f PROGDEF.KT3
  $make
  e2e_start
  if ((code == 1)); then
    wait_for "PROGRAMMATION DES POSTES KT-3"
    keys Space
  fi
  expect_eq "$(wait_exit)" "$code" "exit code after: $make"
  grep -qF "$says" stderr || fail "stderr after $make: $(cat stderr)"
  grep -qF "$E2E_DIR/PROGDEF.KT3" stderr || grep -qF "dossier $E2E_DIR" stderr ||
    fail "stderr names no file after $make: $(cat stderr)"
done
