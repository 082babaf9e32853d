#!/usr/bin/env bash
# Without PROGDEF.KT3 or aide.hlp the program shows no menu and says why.
source "$(dirname "$0")/lib/tmux.sh"

# No aide.hlp: nothing on the screen, one line on stderr, exit code 1.
e2e_data PROGDEF.KT3
e2e_start
expect_eq "$(wait_exit)" 1 "exit code without aide.hlp"
grep -q "aide.hlp" "$E2E_DIR/stderr" || fail "stderr names aide.hlp: $(cat "$E2E_DIR/stderr")"
grep -qF "$E2E_DIR" "$E2E_DIR/stderr" || fail "stderr names the folder"
screen_text | grep -q "Personnalisa" && fail "a menu was shown"

# No PROGDEF.KT3: the introduction still shows, then no menu.
tmx kill-server
rm -f "$E2E_DIR"/*
e2e_data aide.hlp
e2e_start
wait_for "PROGRAMMATION DES POSTES KT-3"
keys Space
expect_eq "$(wait_exit)" 1 "exit code without PROGDEF.KT3"
grep -q "PROGDEF.KT3" "$E2E_DIR/stderr" || fail "stderr names PROGDEF.KT3"
exit 0
