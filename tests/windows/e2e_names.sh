#!/usr/bin/env bash
# Accented names, as a French machine has them (C:\Users\Hélène\...), for
# kt3prog.exe under wine: a configuration été.KT3 named on the command line
# in a folder Hélène, the commands' results as the Linux program's; then the
# folders of A: (--drive-a Frédéric) and B: (KT3_DRIVE_B=Hélène) in the
# full-screen program, each drive ready and its file loaded.
here=$(cd "$(dirname "$0")" && pwd)
source "$here/lib/wine.sh"
wine_skip_unless_ready
export KT3PROG="$here/kt3prog-wine"
source "$here/../e2e/lib/tmux.sh"
source "$here/../e2e/lib/kt3.sh"

fixture="$KT3_SOURCE_DIR/tests/fixtures/e2e/autre_poste.KT3"
mkdir "$E2E_DIR/Hélène" "$E2E_DIR/Frédéric"
cp "$fixture" "$E2E_DIR/Hélène/été.KT3"
cp "$fixture" "$E2E_DIR/Frédéric/POSTE.KT3"
cd "$E2E_DIR/Hélène"

# The command and its exit code; the report names its file, and export
# refuses to write over the configuration it reads.
commands=(
  "show été.KT3|0"
  "report été.KT3 --serial 123456|0"
  "channels export été.KT3 -o été.KT3|1"
)
for entry in "${commands[@]}"; do
  command=${entry%|*}
  read -ra words <<<"$command"
  same_as_linux "${words[@]}"
  expect_eq "$windows_code" "${entry#*|}" "$command: exit code"
  cmp -s été.KT3 "$fixture" || fail "$command: été.KT3 was changed"
done
"$KT3PROG" init Dossié >/dev/null </dev/null || fail "init Dossié: exit code $?"
[[ -f Dossié/PROGDEF.KT3 && -f Dossié/aide.hlp ]] || fail "init Dossié filled another folder: $(ls)"
rm -f ./*.out ./*.err

cd "$E2E_DIR"
e2e_data
export KT3_DRIVE_B=Hélène
e2e_start_at_bar --drive-a Frédéric
# The drives offered: A:, B:, then C:.
walk f "Chargement" Enter "B:"
keys Enter
wait_for "Frédéric/*.kt3"
keys Enter
wait_row 24 " POSTE.KT3"
walk f "Chargement" Enter "B:" "Down Enter" "Hélène/*.kt3"
keys Enter
wait_row 24 " été.KT3"
exit 0
