#!/usr/bin/env bash
# The commands of kt3prog.exe under wine, their result sent into a file as
# `kt3prog.exe COMMAND > FILE` does: the very bytes the Linux program writes
# (no CR added before each LF, none more before a report's CR LF), and,
# for the commands that take -o, the same bytes as -o writes.
here=$(cd "$(dirname "$0")" && pwd)
source "$here/lib/wine.sh"
wine_skip_unless_ready
export KT3PROG="$here/kt3prog-wine"
source "$here/../e2e/lib/tmux.sh"

cp "$KT3_SOURCE_DIR/tests/fixtures/e2e/autre_poste.KT3" "$E2E_DIR/POSTE.KT3"
cd "$E2E_DIR"

# The command, and whether it takes -o.
commands=(
  "show POSTE.KT3|"
  "show POSTE.KT3 --json|"
  "channels export POSTE.KT3|-o"
  "report POSTE.KT3 --serial 123456|-o"
  "report POSTE.KT3 --serial 123456 --cp437|-o"
)
for entry in "${commands[@]}"; do
  command=${entry%|*}
  read -ra words <<<"$command"
  same_as_linux "${words[@]}"
  expect_eq "$windows_code" 0 "$command: exit code"
  [[ -n ${entry#*|} ]] || continue
  "$KT3PROG" "${words[@]}" -o file.out </dev/null || fail "$command -o: exit code $?"
  cmp -s windows.out file.out || fail "$command: not the bytes of -o"
done
# The memory report of the full-screen program, its standard output sent
# into a file: LF alone there too.
rm -f "$E2E_STATUS"
cp "$KT3_SOURCE_DIR/data/PROGDEF.KT3" "$KT3_SOURCE_DIR/data/aide.hlp" .
tmx new-session -d -s "$E2E_SESSION" -x 80 -y 25 -c "$E2E_DIR" \
  "env TERM=tmux-256color LANG=C.UTF-8 $(printf '%q' "$KT3PROG") memoire >memoire.out; echo \$? > $E2E_STATUS; sleep 600"
wait_for "PROGRAMMATION DES POSTES KT-3"
keys Space
wait_for "Personnalisa."
sleep 0.3
keys s
sleep 1
keys Space
expect_eq "$(wait_exit)" 0 "exit code of memoire"
expect_eq "$(grep -c $'\r' memoire.out)" 0 "CR in the memory report"
tail -n 1 memoire.out | grep -qxF "appuyez sur une touche S.V.P" || fail "the memory report: $(cat memoire.out)"
exit 0
