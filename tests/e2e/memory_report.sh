#!/usr/bin/env bash
# "memoire" prints the two free-memory figures after the bar and waits for a
# key; "MEMOIRE" does not.
source "$(dirname "$0")/lib/tmux.sh"

e2e_data
e2e_start_at_bar memoire
keys s
wait_for "appuyez sur une touche S.V.P"
[[ -s "$E2E_STATUS" ]] && fail "ended before the key"
lines=$(screen_text | grep -cE '^[0-9]+$')
expect_eq "$lines" 2 "free-memory lines"
keys Space
expect_eq "$(wait_exit)" 0 "exit code"

tmx kill-server
e2e_start_at_bar MEMOIRE
keys s
expect_eq "$(wait_exit)" 0 "exit code"
screen_text | grep -q "appuyez sur une touche" && fail "report without memoire"
exit 0
