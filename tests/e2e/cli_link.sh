#!/usr/bin/env bash
# program, read and verify as a bench script runs them against the simulated
# set: programmed and verified, read back into the same file, a set changed
# behind the program's back, an unplugged adapter in the middle of a reading
# (by a short name and by a long stable one), signals that whoever started it
# ignores, a reader of its messages that goes away, a configuration the rules
# refuse, a set that never answers, and Ctrl-C in a terminal while the
# progress bar runs.
source "$(dirname "$0")/lib/tmux.sh"
source "$(dirname "$0")/lib/sim.sh"
source "$(dirname "$0")/lib/kt3.sh"

cd "$E2E_DIR"
cp "$KT3_SOURCE_DIR/data/PROGDEF.KT3" POSTE.KT3

# Runs kt3prog without a terminal; its exit code in RC, its output in
# out.txt and err.txt.
run() {
  RC=0
  env -u TERM "$KT3PROG" "$@" </dev/null >out.txt 2>err.txt || RC=$?
}
expect_rc() {
  [[ "$RC" == "$1" ]] || fail "kt3prog $2: exit code $RC, not $1; stderr: $(cat err.txt)"
}
# The one line that says why: the last one on stderr, after the progress.
expect_failure() {
  local last
  last=$(tail -n 1 err.txt)
  [[ "$last" == "kt3prog $1 : "* ]] || fail "$1: no error line at the end: $(cat err.txt)"
  [[ "$last" == *"$2"* ]] || fail "$1: [$last] does not say [$2]"
  (($(grep -c '^kt3prog ' err.txt) == 1)) || fail "$1: more than one error line: $(cat err.txt)"
}
no_temporary_files() {
  ls -a | grep -q '\.kt3-' && fail "a temporary file was left ($1): $(ls -a)"
  return 0
}
restart() {
  sim_kill
  sim_start "$@"
}

# --- Programmed with verification, onto an erased set ----------------------
rm -f "$SIM_IMAGE"
restart
run program POSTE.KT3 --port "$SIM_DEVICE" --verify
expect_rc 0 "program --verify"
expect_eq "$(cat out.txt)" "POSTE.KT3 : poste programmé et vérifié (160 enregistrements)" "summary"
head -n 1 err.txt | grep -qF "connexion au poste sur $SIM_DEVICE" || fail "no connection line: $(cat err.txt)"
# Not a terminal: a few plain lines, no bar redrawn with CR.
grep -q $'\r' err.txt && fail "a bar on a log: $(cat -A err.txt)"
expect_eq "$(grep -c '^programmation : [0-9]*/160 enregistrements, temps' err.txt)" 4 "programming lines"
expect_eq "$(grep -c '^vérification : [0-9]*/160 enregistrements' err.txt)" 4 "verification lines"
grep -qx "programmation : 160/160 enregistrements, temps [0-9]*:[0-9][0-9], reste 0:00" err.txt ||
  fail "last programming line: $(cat err.txt)"
expect_eq "$(sim_lines | grep -vx -e 'S0ktSYS V3.xx' -e 'S0OK' -e 'S1.*' | paste -sd' ')" \
  "S0PROG S9FIN S0LECTURE" "the exchanges the set saw"
expect_eq "$(records_as_image_lines | head -n 2560)" "$(image_lines POSTE.KT3)" "records sent"

# --- Read back into a file equal to what was programmed ---------------------
run read LU.KT3 --port "$SIM_DEVICE"
expect_rc 0 read
expect_eq "$(cat out.txt)" "LU.KT3 : configuration du poste lue (160 enregistrements)" "read summary"
cmp -s LU.KT3 POSTE.KT3 || fail "the file read differs from the one programmed"
no_temporary_files read

# --- Verified, then the set changed behind the program's back --------------
run verify POSTE.KT3 --port "$SIM_DEVICE"
expect_rc 0 verify
expect_eq "$(cat out.txt)" "POSTE.KT3 : le poste contient cette configuration" "verify summary"
old=$(bytes_at "$SIM_IMAGE" 0xAE20 1)
set_image_byte "$SIM_IMAGE" 0xAE20 $(((old + 1) % 256))
run verify POSTE.KT3 --port "$SIM_DEVICE"
expect_rc 1 "verify of a changed set"
[[ -s out.txt ]] && fail "a mismatch reported on stdout: $(cat out.txt)"
expect_failure verify "le poste ne contient pas la configuration de POSTE.KT3"

# --- Unplugged during a reading: no file, an existing one untouched --------
restart --unplug-after 20
run read NOUVEAU.KT3 --port "$SIM_DEVICE"
expect_rc 1 "read unplugged"
expect_failure read "a disparu (adaptateur débranché ?) ; NOUVEAU.KT3 n'a pas été écrit"
[[ -e NOUVEAU.KT3 ]] && fail "an unplugged reading left NOUVEAU.KT3"
sim_gone
restart --unplug-after 20
run read LU.KT3 --port "$SIM_DEVICE"
expect_rc 1 "read unplugged over a file"
cmp -s LU.KT3 POSTE.KT3 || fail "an unplugged reading changed LU.KT3"
no_temporary_files "unplugged reading"
sim_gone

# --- The adapter by its stable name, as long as the alert is wide ----------
# The reason must survive the name: gone, then missing.
stable="$E2E_DIR/serial/by-id/usb-FTDI_FT232R_USB_UART_A50285BI-if00-port0"
mkdir -p "${stable%/*}"
restart --unplug-after 20
# Through the set's own link, which goes with the set: the pseudo-terminal's
# number may go to another terminal at once.
ln -sfn "$SIM_DEVICE" "$stable"
run read NOUVEAU.KT3 --port "$stable"
expect_failure read "$stable a disparu (adaptateur débranché ?) ; NOUVEAU.KT3 n'a pas été écrit"
sim_gone
run read NOUVEAU.KT3 --port "$stable"
expect_failure read "$stable n'existe pas ; NOUVEAU.KT3 n'a pas été écrit"

# --- Signals ignored by whoever started it (nohup, a script's job) ---------
# A hang-up or a Ctrl-C meant for others leaves the reading alone.
for signal in HUP INT; do
  restart
  rm -f IGNORE.KT3
  RC=0
  bash -c "trap '' $signal; exec \"\$0\" \"\$@\"" "$KT3PROG" read IGNORE.KT3 --port "$SIM_DEVICE" \
    </dev/null >out.txt 2>err.txt &
  pid=$!
  wait_sim_line S0LECTURE 10
  kill -"$signal" "$pid"
  wait "$pid" || RC=$?
  expect_rc 0 "read with SIG$signal ignored"
  [[ -s IGNORE.KT3 ]] || fail "SIG$signal ignored, yet no file"
done

# --- Its messages read by a pipe that closes early --------------------------
# The progress has nobody to go to: the set is programmed to its end all
# the same, not left with half an image.
restart
(
  RC=0
  "$KT3PROG" program POSTE.KT3 --port "$SIM_DEVICE" </dev/null 2>&1 >out.txt || RC=$?
  echo "$RC" >rc.txt
) | head -n 1 >/dev/null
RC=$(cat rc.txt)
expect_rc 0 "program with its stderr closed early"
expect_eq "$(cat out.txt)" "POSTE.KT3 : poste programmé (160 enregistrements)" "summary"
sim_lines | grep -qxF "S9FIN" || fail "the set was not given its end line"

# --- A configuration the rules refuse: nothing reaches the set -------------
restart
run channels export POSTE.KT3 -o plan.csv
head -n 1 plan.csv >vide.csv
cp POSTE.KT3 VIDE.KT3
run channels import VIDE.KT3 vide.csv
expect_rc 0 "import of an empty plan"
run program VIDE.KT3 --port "$SIM_DEVICE"
expect_rc 1 "program of a refused configuration"
grep -qF "règle 1 : aucun canal" err.txt || fail "the rule is not said: $(cat err.txt)"
expect_failure program "VIDE.KT3 ne peut pas être programmée (règle 1 non respectée)"
sleep 0.2
[[ -s "$SIM_LOG" ]] && fail "the set received something: $(sim_lines | head -3)"

# --- A set that never answers ------------------------------------------------
restart --silent
start=$SECONDS
run program POSTE.KT3 --port "$SIM_DEVICE" --timeout 2
expect_rc 1 "program of a silent set"
((SECONDS - start <= 6)) || fail "gave up after $((SECONDS - start)) s, not 2"
expect_failure program "le poste ne répond pas après 2 s"
expect_failure program "rien n'a été envoyé au poste"
sim_lines | grep -qxF "S0ktSYS V3.xx" || fail "the set was never called"
sim_lines | grep -vqxF "S0ktSYS V3.xx" && fail "more than calls sent: $(sim_lines | sort -u)"

# --- Ctrl-C in a terminal while the bar runs --------------------------------
restart
modes=$(stty -F "$SIM_PTY" -g)
tmx new-session -d -s "$E2E_SESSION" -x 80 -y 25 -c "$E2E_DIR" \
  "env LANG=C.UTF-8 $(printf '%q' "$KT3PROG") program POSTE.KT3 --port $(printf '%q' "$SIM_DEVICE"); echo \$? >$E2E_STATUS; sleep 600"
wait_for_within "programmation [" 5
screen_text | grep -qE '^programmation \[#*-*\] +[0-9]+/160  temps +[0-9]+:[0-9]{2}, reste +' ||
  fail "no progress bar"
expect_eq "$(screen_text | grep -c 'programmation \[')" 1 "bars drawn (one, redrawn in place)"
keys C-c
for ((i = 0; i < 300; i++)); do
  [[ -s "$E2E_STATUS" ]] && break
  sleep 0.05
done
expect_eq "$(cat "$E2E_STATUS" 2>/dev/null)" 1 "exit code after Ctrl-C"
tmx capture-pane -p -J -t "$E2E_SESSION" | grep -qF "kt3prog program : interrompu par Ctrl-C ; Programmation abandonnée : le poste doit être reprogrammé" ||
  fail "Ctrl-C not said"
# What the menu's Esc gives the set: the end line after the rest of the records.
sim_lines | grep -qxF "S9FIN" || fail "the set was not given its end line"
expect_eq "$(stty -F "$SIM_PTY" -g)" "$modes" "the serial device's settings after Ctrl-C"
sim_stop
