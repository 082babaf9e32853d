#!/usr/bin/env bash
# The "Options" pull-down: OPTIONS.3KT saved with the defaults of a fresh
# start, "COM 2" saved and used by the next start, a short file read at
# start-up, and chosen colours drawn in the menus at once.
source "$(dirname "$0")/lib/tmux.sh"
source "$(dirname "$0")/lib/sim.sh"

OPTIONS="$E2E_DIR/OPTIONS.3KT"

options_lines() { tr -d '\r' <"$OPTIONS" | paste -sd ' '; }

wait_file() {
  local i
  for ((i = 0; i < 100; i++)); do
    [[ -s "$OPTIONS" ]] && return 0
    sleep 0.05
  done
  fail "OPTIONS.3KT was not written"
}

# Row ROW as tmux draws it, with its colour sequences.
ansi_row() { screen_ansi | sed -n "${1}p"; }

e2e_data

# Saved right after a start without the file: the program's defaults.
e2e_start_at_bar
keys o
wait_for "Port série"
keys s
wait_file
wait_gone "Port série"
expect_eq "$(options_lines)" "1 14 5 14 1 11 2 14 5 14 2 11 1 14 1 11 15 0 5 14 12 15 0 0" "default options"
expect_eq "$(grep -c $'\r$' "$OPTIONS")" 24 "CR LF lines"

# "COM 2", then saved: line 23 is 1, and the next start calls the set on
# the COM2 device.
keys o
wait_for "Port série"
keys p
wait_for "COM 2"
keys Down Enter
wait_gone "COM 2"
rm -f "$OPTIONS"
keys s
wait_file
expect_eq "$(tr -d '\r' <"$OPTIONS" | sed -n 23p)" 1 "line 23 after COM 2"
keys s
expect_eq "$(wait_exit)" 0 "exit code"
tmx kill-server

sim_start --baud 9600
e2e_start_at_bar --com1 "$E2E_DIR/no-such-port" --com2 "$SIM_DEVICE"
keys e
wait_for "connexion"
screen_text | grep -qF "  Port    : COM 2" || fail "the connection window names COM 2"
wait_for "Vérification"
escape_until_gone "Vérification"
keys s
wait_exit >/dev/null
tmx kill-server
sim_stop

# Six lines: the first menu set from the file, black for every other colour
# (the status line black on black).
printf '3\r\n15\r\n4\r\n14\r\n3\r\n10\r\n' >"$OPTIONS"
e2e_start_at_bar
bar=$(ansi_row 1)
# Background 3 is cyan (46), 4 red (41).
[[ "$bar" == *$'\e[97m\e[46m    \e[93m\e[41mPersonnalisa.\e[97m\e[46m'* ]] ||
  fail "bar in the file's colours: $(cat -v <<<"$bar")"
[[ "$bar" == *$'\e[92mF\e[97michier'* ]] || fail "first letter from the file: $(cat -v <<<"$bar")"
status=$(ansi_row 25)
[[ "$status" == $'\e[30m'* && "${status#$'\e[30m'}" != *$'\e['* ]] ||
  fail "status line not black on black: $(cat -v <<<"$status")"
keys s
wait_exit >/dev/null
tmx kill-server

# A colour chosen in the picker shows at once in the open pull-downs and
# the status line, then in the bar.
rm -f "$OPTIONS"
e2e_start_at_bar
keys o
wait_for "Port série"
keys Enter
wait_for "Item non actif"
keys Enter
wait_for "Couleurs des items non actifs"
keys Right Enter
wait_gone "Couleurs des items non actifs"
[[ "$(ansi_row 6)" == *$'\e[96mI\e[97mtem actif'* ]] || fail "colour pull-down: $(ansi_row 6 | cat -v)"
keys Escape
wait_gone "Item non actif"
[[ "$(ansi_row 4)" == *$'\e[96mP\e[97mort s'* ]] || fail "Options pull-down: $(ansi_row 4 | cat -v)"
[[ "$(ansi_row 1)" == *$'\e[96mF\e[97michier'* ]] || fail "bar: $(ansi_row 1 | cat -v)"
keys Escape
wait_gone "Port série"
keys s
expect_eq "$(wait_exit)" 0 "exit code"
