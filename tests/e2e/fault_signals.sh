#!/usr/bin/env bash
# SIGTERM and SIGHUP in the middle of a dialog, the program started from a
# shell in the pane: the shell sees 143 or 129, the terminal is given back
# (normal screen, cursor shown, the shell's own modes, cooked), and no file
# is half written nor a temporary file left beside it. In the middle of a
# save too: its flush, or its way back from creating the temporary file,
# held up by strace, the signal waits for the save.
source "$(dirname "$0")/lib/tmux.sh"
source "$(dirname "$0")/lib/kt3.sh"
source "$(dirname "$0")/lib/faults.sh"

e2e_data
cd "$E2E_DIR"
printf '1\r\n2\r\n' >OLD.KT3
cp OLD.KT3 old-copy

# The running kt3prog anywhere under the pane (strace may stand between).
program_below_pane() {
  local i pid
  for ((i = 0; i < 100; i++)); do
    pid=$(pgrep -x -s "$(tmx display -p -t "$E2E_SESSION" '#{pane_pid}')" kt3prog || true)
    if [[ -n "$pid" ]]; then
      echo "$pid"
      return 0
    fi
    sleep 0.05
  done
  fail "no kt3prog in the pane"
}

# An interactive shell in the pane, its modes noted, then COMMAND... run
# there past the introduction; "fin=N" once it has ended.
start_from_shell() {
  pane_run "$E2E_DIR" "env TERM=tmux-256color LANG=C.UTF-8 PS1='$ ' HISTFILE=/dev/null bash --norc --noprofile -i"
  keys "stty -g > modes.before; clear" Enter
  wait_row 1 '$'
  local line=""
  for a in "$@"; do line+="$(printf '%q' "$a") "; done
  keys "${line}2>stderr; echo fin=\$?" Enter
  wait_for "PROGRAMMATION DES POSTES KT-3"
  keys Space
  wait_for "Personnalisa."
  sleep 0.3 # the bar drops keys typed ahead
}

# Waits until the shell has said how the program ended, and prints the
# exit code ("fin=N" on a line of its own: the command line holds "fin=$?").
shell_saw_the_end() {
  local i code
  for ((i = 0; i < 100; i++)); do
    code=$(screen_text | sed -n 's/^fin=\([0-9][0-9]*\)$/\1/p')
    if [[ -n "$code" ]]; then
      echo "$code"
      return 0
    fi
    sleep 0.05
  done
  fail "the program did not end"
}

# The shell's terminal after the program: its modes as before, and cooked.
terminal_given_back() {
  wait_normal_screen
  keys "clear; stty -g > modes.after; stty -a > modes.txt; echo fait" Enter
  wait_row 1 "fait" # alone on the first row: not the command line
  expect_eq "$(cat modes.after)" "$(cat modes.before)" "terminal modes ($1)"
  local mode
  for mode in icanon echo isig icrnl opost; do
    grep -qE "(^|[ ;])$mode( |;|$)" modes.txt || fail "$1: $mode not set again: $(cat modes.txt)"
  done
}

# The program under strace, with OPTIONS... for it.
under_strace() {
  command -v strace >/dev/null || fail "strace is missing (scripts/install-deps installs it)"
  # LeakSanitizer cannot run under a tracer; the other sanitizers can. (The
  # pane's shell has the environment the tmux server started with.)
  start_from_shell env "ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" \
    strace -f -qq "$@" "$KT3PROG"
}
# The program held in its save's flush (fsync) for a while, long enough to
# be signalled there; the temporary file shows it has got so far.
in_a_slow_save() { under_strace -o /dev/null -e trace=fsync -e inject=fsync:delay_enter=1500000; }
# The program held on its way back from the call that has created the
# temporary file, before anything else: which of its openat calls that is
# comes from a first save, traced.
creation=""
in_a_held_creation() {
  if [[ -z "$creation" ]]; then
    under_strace -o openat.log -e trace=openat
    walk_steps "$name_dialog;o l d Enter>remplacement du fichier existant : O/N?;o>"
    for ((i = 0; i < 100; i++)); do cmp -s OLD.KT3 PROGDEF.KT3 && break; sleep 0.05; done
    kill -TERM "$(program_below_pane)"
    shell_saw_the_end >/dev/null
    creation=$(awk '/openat\(/ { n++ } /\/\.OLD\.KT3\.kt3-/ { print n; exit }' openat.log)
    [[ -n "$creation" ]] || fail "the traced save created no temporary file: $(cat openat.log)"
    rm openat.log
    cp old-copy OLD.KT3
  fi
  under_strace -o /dev/null -e trace=openat -e "inject=openat:delay_exit=1500000:when=$creation"
}
in_the_shell() { start_from_shell "$KT3PROG"; }
# With the report after the full screen, which waits for a key in raw mode.
with_memory_report() { start_from_shell "$KT3PROG" memoire; }

name_dialog="f>Chargement;Down Enter>sélection titre;Escape>sauvegarde dans"
# name | how the program starts | from the bar into the dialog (walk_steps) |
# then, beside it ("saving": till the save's temporary file is there,
# "small": the window made too small) | signals | OLD.KT3 afterwards: "old"
# as it was, "new" the whole configuration
cases=(
  "saisie commencée|in_the_shell|p>Divers;Enter>Code d'accès  :;Enter>Nouveau code;1 2 3>Nouveau code : 123||TERM|old"
  "saisie commencée|in_the_shell|p>Divers;Enter>Code d'accès  :;Enter>Nouveau code;1 2 3>Nouveau code : 123||HUP|old"
  "choix du fichier|in_the_shell|f>Chargement;Enter>$E2E_DIR/*.kt3||TERM|old"
  "choix du fichier|in_the_shell|f>Chargement;Enter>$E2E_DIR/*.kt3||HUP|old"
  "aide|in_the_shell|f>Chargement;F1>AIDE||TERM|old"
  "aide|in_the_shell|p>Divers;F1>AIDE||HUP|old"
  "nom de fichier commencé|in_the_shell|$name_dialog;o l>│ OL  ||HUP|old"
  "question O/N|in_the_shell|$name_dialog;o l d Enter>remplacement du fichier existant : O/N?||TERM|old"
  "sauvegarde en cours|in_a_slow_save|$name_dialog;o l d Enter>remplacement du fichier existant : O/N?;o>|saving|TERM|new"
  "sauvegarde en cours|in_a_slow_save|$name_dialog;o l d Enter>remplacement du fichier existant : O/N?;o>|saving|HUP|new"
  "sauvegarde en cours|in_a_slow_save|$name_dialog;o l d Enter>remplacement du fichier existant : O/N?;o>|saving|TERM HUP|old"
  "fichier temporaire à peine créé|in_a_held_creation|$name_dialog;o l d Enter>remplacement du fichier existant : O/N?;o>|saving|TERM HUP|old"
  "fenêtre trop petite|in_the_shell|p>Divers;Enter>Code d'accès  :;Enter>Nouveau code;1>Nouveau code : 1|small|TERM|old"
  "rapport de mémoire|with_memory_report|s>appuyez sur une touche S.V.P||TERM|old"
  "rapport de mémoire|with_memory_report|s>appuyez sur une touche S.V.P||HUP|old"
)
for c in "${cases[@]}"; do
  IFS='|' read -r name start reach meanwhile signal after <<<"$c"
  cp old-copy OLD.KT3
  $start
  pid=$(program_below_pane)
  walk_steps "$reach"
  case $meanwhile in
    saving)
      for ((i = 0; i < 100; i++)); do [[ -n "$(hidden_files .)" ]] && break; sleep 0.02; done
      [[ -n "$(hidden_files .)" ]] || fail "$name: no temporary file seen during the save"
      ;;
    small)
      resize_pane 60 20
      wait_notice 60 20
      ;;
  esac
  # A second signal, during the first one's wait for the save, ends the
  # program there and then: the code is one of theirs.
  codes=""
  for s in $signal; do
    kill -"$s" "$pid"
    codes+=" $((128 + $(kill -l "$s")))"
  done
  resize_pane 80 25
  code=$(shell_saw_the_end)
  [[ " $codes " == *" $code "* ]] || fail "$name, SIG$signal: exit code $code, not one of$codes"
  terminal_given_back "$name, SIG$signal"
  [[ -s stderr ]] && fail "$name, SIG$signal: stderr: $(cat stderr)"
  case $after in
    old) cmp -s OLD.KT3 old-copy || fail "$name, SIG$signal: OLD.KT3 changed" ;;
    new) cmp -s OLD.KT3 PROGDEF.KT3 || fail "$name, SIG$signal: OLD.KT3 is not the whole configuration" ;;
  esac
  leftover=$(hidden_files .)
  [[ -z "$leftover" ]] || fail "$name, SIG$signal: left in the folder: $leftover"
  expect_eq "$(ls -- *.KT3 | paste -sd' ')" "OLD.KT3 PROGDEF.KT3" "$name, SIG$signal: files"
done
exit 0
