#!/usr/bin/env bash
# kt3prog.exe under wine, in tmux at 80 x 25: Ctrl-C reaches the console's
# control handler and ends the program with 130, as on Linux; started
# without aide.hlp it says so on stderr, in UTF-8 like the Linux program,
# and shows no menu; straight on the console, those messages and a
# command's result show their accented letters.
here=$(cd "$(dirname "$0")" && pwd)
source "$here/lib/wine.sh"
wine_skip_unless_ready
export KT3PROG="$here/kt3prog-wine"
source "$here/../e2e/lib/tmux.sh"

e2e_data
e2e_start_at_bar
keys Enter
wait_for "Divers"
keys C-c
expect_eq "$(wait_exit)" 130 "exit code after Ctrl-C"

tmx kill-server
rm -f "$E2E_DIR"/*
e2e_data PROGDEF.KT3
e2e_start
expect_eq "$(wait_exit)" 1 "exit code without aide.hlp"
grep -q "aide.hlp" "$E2E_DIR/stderr" || fail "stderr names aide.hlp: $(cat "$E2E_DIR/stderr")"
iconv -f UTF-8 -t UTF-8 "$E2E_DIR/stderr" >/dev/null || fail "stderr is not UTF-8: $(od -c "$E2E_DIR/stderr")"
screen_text | grep -q "Personnalisa" && fail "a menu was shown"

# On the console itself rather than into a file: the console reads bytes in
# its own code page, and UTF-8 read so shows "Ã©" for "é". The full screen
# first: wine's console is cleared when it starts.
tmx kill-server
rm -f "$E2E_STATUS"
exe=$(printf '%q' "$KT3PROG")
tmx new-session -d -s "$E2E_SESSION" -x 80 -y 25 -c "$E2E_DIR" \
  "env TERM=tmux-256color LANG=C.UTF-8 sh -c '$exe; $exe check PROGDEF.KT3; $exe show absent.KT3'; echo \$? > $E2E_STATUS; sleep 600"
expect_eq "$(wait_exit)" 1 "exit code of show"
screen_text | grep -qxF "PROGDEF.KT3 : la configuration peut être programmée" ||
  fail "the result of check on the console"
screen_text | grep -qxF "kt3prog show : absent.KT3 : fichier introuvable" ||
  fail "the message of show on the console"
screen_text | tr -d '\n' | grep -qF "« kt3prog init »" || fail "the start-up message on the console"
screen_text | grep -qF "Ã" && fail "UTF-8 read in another code page"
exit 0
