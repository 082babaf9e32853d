#!/usr/bin/env bash
# The batch commands as a technician scripts them: the built program with
# no terminal (stdin from /dev/null, output into files), in a folder of its
# own. The plan exported, edited, refused with its line, imported, checked
# and compared; the report; the ports; init; the exit codes. Then the
# full-screen start-up pointing to `kt3prog init` when a file is missing.
source "$(dirname "$0")/lib/tmux.sh"

FIXTURES="$KT3_SOURCE_DIR/tests/fixtures"
cd "$E2E_DIR"

# Runs kt3prog without a terminal; its exit code in RC, its output in
# out.txt and err.txt.
run() {
  RC=0
  env -u TERM "$KT3PROG" "$@" </dev/null >out.txt 2>err.txt || RC=$?
}
expect_rc() {
  [[ "$RC" == "$1" ]] || fail "kt3prog $2: exit code $RC, not $1; stderr: $(cat err.txt)"
}
expect_err_line() {
  [[ $(wc -l <err.txt) == 1 ]] || fail "$1: not one line on stderr: $(cat err.txt)"
  grep -qF -- "$2" err.txt || fail "$1: stderr does not say [$2]: $(cat err.txt)"
}

# --- Help and version: no terminal, no data file in the folder ------------
run --version
expect_rc 0 --version
grep -qE '^kt3prog [0-9]' out.txt || fail "version: $(cat out.txt)"
run --help
expect_rc 0 --help
mv out.txt help.txt
for command in show check diff "channels export" "channels import" report program read verify \
  ports init; do
  grep -qF "  $command" help.txt || fail "--help does not list $command"
  # shellcheck disable=SC2086  # two-word commands
  run $command --help
  expect_rc 0 "$command --help"
  grep -qF "Usage : kt3prog $command" out.txt || fail "$command --help: $(head -1 out.txt)"
done
for option in --port --verify --timeout; do
  run program --help
  grep -qF -- "$option" out.txt || fail "program --help does not name $option"
done
[[ -z "$(ls | grep -v -x -e out.txt -e err.txt -e help.txt)" ]] || fail "help left files: $(ls)"

# --- Usage errors: exit code 2 ---------------------------------------------
for args in "show" "show --nope a.KT3" "show a.KT3 b.KT3" "report a.KT3 -o" \
  "report a.KT3 --serial 12" "program a.KT3 --timeout 0" "read" "channels" \
  "channels export" "diff a.KT3"; do
  # shellcheck disable=SC2086
  run $args
  expect_rc 2 "$args"
  [[ -s out.txt ]] && fail "$args wrote on stdout"
  grep -q "^kt3prog " err.txt || fail "$args: $(cat err.txt)"
done

# --- A configuration, shown and checked ------------------------------------
cp "$KT3_SOURCE_DIR/data/PROGDEF.KT3" POSTE.KT3
run show POSTE.KT3
expect_rc 0 show
grep -qxF "Canaux (fréquences en MHz)" out.txt || fail "show has no channel section"
grep -qE '^  6 +460,1125 +460,1125 ' out.txt || fail "show: channel 6 $(grep -n '^  6' out.txt)"
run show --json POSTE.KT3
expect_rc 0 "show --json"
mv out.txt first.json
run show POSTE.KT3 --json
cmp -s out.txt first.json || fail "show --json is not the same twice"
grep -qF '"highestChannel": 6,' first.json || fail "json: highestChannel"
grep -qF '"txMHz": 450.1125, "txCoarse": 4501, "txFine": 125,' first.json ||
  fail "json: channel 2 without its raw frequency parts"
if command -v python3 >/dev/null; then
  python3 -c 'import json,sys; d=json.load(open(sys.argv[1])); assert len(d["channels"]) == 199' \
    first.json || fail "show --json is no JSON with 199 channels"
fi
run check POSTE.KT3
expect_rc 0 check
grep -qF "la configuration peut être programmée" out.txt || fail "check: $(cat out.txt)"
run diff POSTE.KT3 POSTE.KT3
expect_rc 0 "diff with itself"
[[ -s out.txt || -s err.txt ]] && fail "diff with itself said something: $(cat out.txt err.txt)"

# --- The workflow: export, edit, import, check, compare -------------------
cp POSTE.KT3 AVANT.KT3
run channels export POSTE.KT3 -o plan.csv
expect_rc 0 "channels export"
head -1 plan.csv | grep -qxF "channel,txMHz,rxMHz,ctcssTx,ctcssRx,powerW,dtmfDialling,shiftQuartz,scanned" ||
  fail "plan header: $(head -1 plan.csv)"
expect_eq "$(wc -l <plan.csv)" 7 "plan lines"
# Channel 3 on 5 W with CTCSS 12 both ways, a new channel 20.
sed -i 's/^3,\([^,]*\),\([^,]*\),,,10,/3,\1,\2,12,12,5,/' plan.csv
echo "20,451.2500,461.2500,,,25,non,non,oui" >>plan.csv
# A frequency off the rasters on line 4 of a copy: refused, nothing written.
sed '4s/^3,450.1250,/3,450.1260,/' plan.csv >plan_faux.csv
run channels import POSTE.KT3 plan_faux.csv
expect_rc 1 "import of a bad plan"
expect_err_line "bad plan" "plan_faux.csv, ligne 4 : canal 3 : fréquence d'émission « 450.1260 » refusée"
cmp -s POSTE.KT3 AVANT.KT3 || fail "a refused plan changed POSTE.KT3"
ls -a | grep -q '\.kt3-' && fail "a temporary file was left: $(ls -a)"
run channels import POSTE.KT3 "$FIXTURES/cli/plan_bad_frequency.csv"
expect_rc 1 "import of the fixture's bad plan"
expect_err_line "fixture's bad plan" "plan_bad_frequency.csv, ligne 5 : canal 4"

run channels import POSTE.KT3 plan.csv
expect_rc 0 "channels import"
grep -qF "POSTE.KT3 : 7 canaux importés de plan.csv" out.txt || fail "import: $(cat out.txt)"
[[ $(head -1 POSTE.KT3) == *$'\r' ]] || fail "saved without CR LF"
run channels export POSTE.KT3
cmp -s out.txt plan.csv || fail "the plan read back differs: $(diff out.txt plan.csv)"
run check POSTE.KT3
expect_rc 0 "check after import"
run diff AVANT.KT3 POSTE.KT3
expect_rc 1 "diff after import"
grep -qxF "canal 3, CTCSS en émission : aucun / 12" out.txt || fail "diff: $(cat out.txt)"
grep -qxF "canal 3, puissance : 10 W / 5 W" out.txt || fail "diff: power"
grep -qxF "canal 20, émission : aucune / 451,2500" out.txt || fail "diff: channel 20"
grep -qxF "Canal le plus haut : 6 / 20" out.txt || fail "diff: highest channel"
grep -q "^octet" out.txt && fail "diff shows bytes for settings: $(grep '^octet' out.txt)"
expect_err_line "diff" "AVANT.KT3 et POSTE.KT3 diffèrent"

# A plan that leaves no channel: imported, then check refuses it.
head -1 plan.csv >vide.csv
run channels import POSTE.KT3 vide.csv
expect_rc 0 "import of an empty plan"
run check POSTE.KT3
expect_rc 1 "check of a configuration without channels"
grep -qF "règle 1 : aucun canal" out.txt || fail "check: $(cat out.txt)"
expect_err_line "check" "ne peut pas être programmée"
run check --all POSTE.KT3
expect_rc 1 "check --all"
(($(grep -c '^règle' out.txt) >= 2)) || fail "check --all: $(cat out.txt)"

# --- Report --------------------------------------------------------------
cp "$FIXTURES/report/RAPPORT.KT3" .
run report RAPPORT.KT3 --cp437 --serial 123456
expect_rc 0 "report --cp437"
cmp -s out.txt "$FIXTURES/report/RAPPORT.PRN" || fail "report --cp437 is not the printer's bytes"
run report RAPPORT.KT3 -o rapport.txt
expect_rc 0 "report -o"
[[ -s out.txt ]] && fail "report -o also wrote on stdout"
grep -qF "fichier :  RAPPORT.KT3" rapport.txt || fail "report: $(head -3 rapport.txt)"
grep -q $'\r' rapport.txt && fail "the UTF-8 report has CR"
iconv -f UTF-8 -t UTF-8 rapport.txt >/dev/null || fail "the report is not UTF-8"
run report ABSENT.KT3
expect_rc 1 "report of a missing file"
expect_err_line "report" "ABSENT.KT3 : fichier introuvable"
if [[ -w /dev/full ]]; then
  RC=0
  "$KT3PROG" report RAPPORT.KT3 >/dev/full 2>err.txt || RC=$?
  expect_rc 1 "report into a full disk"
  grep -qF "écriture impossible" err.txt || fail "full disk: $(cat err.txt)"
fi

# --- Ports ---------------------------------------------------------------
KT3_COM1="$E2E_DIR/COM1" run ports
expect_rc 0 ports
grep -qxF "COM1 : $E2E_DIR/COM1 (KT3_COM1), introuvable" out.txt || fail "ports: $(cat out.txt)"
grep -q "^COM2 : " out.txt || fail "ports: no COM2 line"

# --- Init ----------------------------------------------------------------
run init atelier
expect_rc 0 init
cmp -s atelier/PROGDEF.KT3 "$KT3_SOURCE_DIR/data/PROGDEF.KT3" || fail "init: PROGDEF.KT3"
cmp -s atelier/aide.hlp "$KT3_SOURCE_DIR/data/aide.hlp" || fail "init: aide.hlp"
echo "0" >atelier/PROGDEF.KT3
run init atelier
expect_rc 0 "init again"
[[ "$(cat atelier/PROGDEF.KT3)" == "0" ]] || fail "init replaced an existing PROGDEF.KT3"
grep -qF "PROGDEF.KT3 déjà présent" out.txt || fail "init again: $(cat out.txt)"

# --- The full-screen start-up without its files names `kt3prog init` -----
# The test folder holds neither PROGDEF.KT3 nor aide.hlp.
e2e_start
expect_eq "$(wait_exit)" 1 "exit code without the data files"
grep -qF "« kt3prog init » y copie les fichiers livrés." "$E2E_DIR/stderr" ||
  fail "the start-up message does not point to kt3prog init: $(cat "$E2E_DIR/stderr")"
exit 0
