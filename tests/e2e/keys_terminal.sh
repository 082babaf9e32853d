#!/usr/bin/env bash
# Keys and the terminal: no key typed after Esc is lost, and the terminal is
# given back (or taken again) on every stop, return and signal: Ctrl-Z and
# kill, kill -STOP and -CONT, a resize while stopped, Ctrl-C twice with the
# output stalled, SIGQUIT.
source "$(dirname "$0")/lib/tmux.sh"
source "$(dirname "$0")/lib/sim.sh"
source "$(dirname "$0")/lib/faults.sh"

e2e_data
cp "$E2E_DIR/PROGDEF.KT3" "$SIM_IMAGE"


# The program's process: the child of the pane's shell.
program_pid() {
  local pid
  pid=$(ps -o pid=,comm= --ppid "$(tmx display -p -t "$E2E_SESSION" '#{pane_pid}')" |
    awk '$2 == "kt3prog" { print $1 }')
  [[ -n "$pid" ]] || fail "no kt3prog in the pane"
  echo "$pid"
}

# Output on the pane's terminal suspended (off) or let go again (on): the
# program's writes wait, as behind an XOFF or a stalled link.
output_flow() {
  perl -MPOSIX -MFcntl -e 'sysopen(my $f, $ARGV[0], O_RDWR | O_NOCTTY) or die "$ARGV[0]: $!";
    POSIX::tcflow(fileno($f), $ARGV[1] eq "off" ? POSIX::TCOOFF() : POSIX::TCOON()) or die "tcflow: $!"' \
    "$(pane_tty)" "$1"
}

# The terminal modes of the pane as stty saves them.
pane_modes() { stty -F "$(pane_tty)" -g; }
# Those of a new pane, as tmux sets them: read from inside it, since tmux
# sets them in the pane's own process, after the window is already there.
fresh_pane_modes() {
  local file="$E2E_DIR/fresh-modes" i
  rm -f "$file"
  tmx new-window -d -t "$E2E_SESSION" "stty -g >$file.part && mv $file.part $file; sleep 600"
  for ((i = 0; i < 100; i++)); do
    [[ -s $file ]] && break
    sleep 0.05
  done
  tmx kill-window -t "$E2E_SESSION:1"
  cat "$file"
}

raw_modes() {
  local i
  for ((i = 0; i < 100; i++)); do
    stty -F "$(pane_tty)" -a | grep -qw -- -icanon && return 0
    sleep 0.05
  done
  fail "the program's modes were not set again: $(stty -F "$(pane_tty)" -a)"
}

# Waits until the process has ended (a stopped one has not).
wait_pid_gone() {
  local i
  for ((i = 0; i < 100; i++)); do
    kill -0 "$1" 2>/dev/null || return 0
    sleep 0.05
  done
  fail "process $1 still there: $(ps -o stat=,wchan= -p "$1")"
}

restart() {
  tmx kill-session -t "$E2E_SESSION" 2>/dev/null || true
  e2e_start_at_bar "$@"
}

# The program started from an interactive shell with job control in the
# pane, past its introduction. The shell reports job changes at once.
start_from_shell() {
  tmx kill-session -t "$E2E_SESSION" 2>/dev/null || true
  tmx new-session -d -s "$E2E_SESSION" -x 80 -y 25 -c "$E2E_DIR" \
    "env TERM=tmux-256color LANG=C.UTF-8 PS1='$ ' HISTFILE=/dev/null bash --norc --noprofile -i"
  tmx set-option -t "$E2E_SESSION" status off >/dev/null
  keys "set -b; stty -g > modes.before; clear" Enter
  wait_row 1 '$'
  keys "$(printf '%q' "$KT3PROG")" Enter
  wait_for "PROGRAMMATION DES POSTES KT-3"
  keys Space
  wait_for "Personnalisa."
  sleep 0.3 # the bar drops keys typed ahead
}

# The shell's command modes after the program: as they were before it.
shell_modes_unchanged() {
  keys "stty -g > modes.after; clear" Enter
  wait_row 1 '$'
  expect_eq "$(cat "$E2E_DIR/modes.after")" "$(cat "$E2E_DIR/modes.before")" "terminal modes ($1)"
}

# --- Esc then a key, sent together: two keys --------------------------------
sim_start
start_program_on_sim
keys Escape F
wait_for "Chargement"
keys Escape
wait_gone "Chargement"

# --- keys typed during the "vérification réussie" window, read after it -----
connect_set
keys v
wait_for "vérification réussie"
keys Escape
keys Escape
keys F
wait_gone "vérification réussie" 5
wait_for "Chargement"
expect_eq "$(screen_cols 3 26 35)" "Chargement" "Fichier opened after the window"
sim_stop

# --- Ctrl-Z, then kill -TERM %1: ended, the terminal given back ---------------
start_from_shell
pid=$(program_pid)
keys C-z
wait_for "Stopped"
wait_normal_screen
keys "kill -TERM %1" Enter
wait_pid_gone "$pid"
keys Enter # the shell tells how its job ended at the latest before this prompt
wait_for "Exit 143"
wait_normal_screen
shell_modes_unchanged "Ctrl-Z and kill"

# --- kill -STOP, -CONT from elsewhere, a command at the shell, then fg: in its
# modes again, the screen drawn again
start_from_shell
pid=$(program_pid)
kill -STOP "$pid"
wait_for "Stopped"
kill -CONT "$pid" # goes on in the background, the shell keeps the terminal
keys "echo ok" Enter
wait_for "ok"
keys "fg" Enter
wait_gone "Stopped"
wait_for "Personnalisa."
raw_modes
keys f # read at once: not waiting for Enter, not echoed
wait_for "Chargement"
keys Escape
wait_gone "Chargement"

# --- a window made too small while stopped: the notice after fg ---------------
keys C-z
wait_for "Stopped"
tmx resize-window -t "$E2E_SESSION" -x 60 -y 20
keys "fg" Enter
wait_for "Fenêtre trop petite"
wait_for "60 colonnes sur 20 lignes"
keys f # typed at the notice: dropped
tmx resize-window -t "$E2E_SESSION" -x 80 -y 25
wait_for "Personnalisa."
wait_gone "Fenêtre trop petite"
screen_text | grep -qF "Chargement" && fail "a key typed at the notice was kept"
keys s
wait_gone "Personnalisa."
keys 'echo "exit=$?"' Enter
wait_for "exit=0"
shell_modes_unchanged "stops and resize"

# --- kill -STOP and -CONT with the terminal changed meanwhile -----------------
restart
pid=$(program_pid)
kill -STOP "$pid"
stty -F "$(pane_tty)" sane
printf '\033[2J\033[Hdu texte par dessus' >"$(pane_tty)"
wait_for "du texte par dessus"
kill -CONT "$pid"
wait_gone "du texte par dessus"
wait_for "Personnalisa."
raw_modes
keys f
wait_for "Chargement"

# --- Ctrl-Z with no shell to come back to (the pane's own command): it goes on
# in its screen and its modes
restart
keys C-z
sleep 0.3
wait_for "Personnalisa."
[[ "$(pane_flags)" == "alternate=1 cursor=0" ]] || fail "screen given up after Ctrl-Z: $(pane_flags)"
raw_modes
keys f
wait_for "Chargement"

# --- Ctrl-C twice with the output stalled: the normal screen, the cursor -----
restart
fresh_modes=$(fresh_pane_modes)
pid=$(program_pid)
output_flow off
kill -INT "$pid"
sleep 0.2 # the first restore is under way, held up
kill -INT "$pid"
sleep 0.2
output_flow on
expect_eq "$(wait_exit)" 130 "exit code after Ctrl-C twice"
wait_normal_screen
expect_eq "$(pane_modes)" "$fresh_modes" "terminal modes after Ctrl-C twice"

# --- SIGQUIT: the terminal given back, then the signal's own end --------------
restart
fresh_modes=$(fresh_pane_modes)
kill -QUIT "$(program_pid)"
expect_eq "$(wait_exit)" 131 "exit status after SIGQUIT"
wait_normal_screen
expect_eq "$(pane_modes)" "$fresh_modes" "terminal modes after SIGQUIT"
