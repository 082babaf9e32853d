# Helpers for the fault cases: the whole pane compared before and after a
# fault, the too-small notice, the program's process and the terminal it
# leaves. Source after tmux.sh.

# Everything the pane shows: text and colours, then the cursor where it is
# shown (a hidden one is left wherever the last update put it).
screen_state() {
  screen_ansi
  tmx display -p -t "$E2E_SESSION" '#{?cursor_flag,cursor at #{cursor_x}:#{cursor_y},no cursor}'
}

# The pane's state once it has stopped changing (two looks 100 ms apart
# alike): what a window looks like when it waits for a key.
settled_state() {
  local before now i
  before=$(screen_state)
  for ((i = 0; i < 50; i++)); do
    sleep 0.1
    now=$(screen_state)
    if [[ "$now" == "$before" ]]; then
      printf '%s\n' "$now"
      return 0
    fi
    before=$now
  done
  fail "the screen never settled"
}

# Waits (up to 5 s) until the pane shows exactly STATE again.
wait_state() {
  local i
  for ((i = 0; i < 100; i++)); do
    [[ "$(screen_state)" == "$1" ]] && return 0
    sleep 0.05
  done
  fail "$2: not drawn again as it was:
$(diff <(printf '%s\n' "$1") <(screen_state) | cat -v | head -20)"
}

resize_pane() { tmx resize-window -t "$E2E_SESSION" -x "$1" -y "$2" >/dev/null; }

# The pane's text as one line, blanks squeezed: the notice is wrapped and
# centred to the window's width.
screen_words() { screen_text | tr '\n' ' ' | tr -s ' '; }

# Waits (up to 5 s) until the too-small notice tells this size.
wait_notice() {
  local needed="Fenêtre trop petite : 80 colonnes sur 25 lignes nécessaires"
  local current="Taille actuelle : $1 colonnes sur $2 lignes" i
  for ((i = 0; i < 100; i++)); do
    local words
    words=$(screen_words)
    [[ "$words" == *"$needed"*"$current"* ]] && return 0
    sleep 0.05
  done
  fail "no notice for $1 x $2"
}

pane_tty() { tmx display -p -t "$E2E_SESSION" '#{pane_tty}'; }
pane_flags() { tmx display -p -t "$E2E_SESSION" 'alternate=#{alternate_on} cursor=#{cursor_flag}'; }

# Waits until the pane has left the full screen with the cursor shown.
wait_normal_screen() {
  local i
  for ((i = 0; i < 100; i++)); do
    [[ "$(pane_flags)" == "alternate=0 cursor=1" ]] && return 0
    sleep 0.05
  done
  fail "terminal not given back: $(pane_flags)"
}

# The kt3prog running under the pane's first process (a shell, or the
# command line e2e_start gives it).
program_pid() {
  local pane i pid
  pane=$(tmx display -p -t "$E2E_SESSION" '#{pane_pid}')
  for ((i = 0; i < 100; i++)); do
    pid=$(pgrep -P "$pane" -x kt3prog || true)
    if [[ -n "$pid" ]]; then
      echo "$pid"
      return 0
    fi
    sleep 0.05
  done
  fail "no kt3prog under the pane"
}

# Runs a walk given as one string: "KEYS>TEXT;KEYS>TEXT...", each TEXT
# waited for, or waited away when it starts with "-"; nothing waited for
# after an empty TEXT, nothing sent for empty KEYS. KEYS are sent together,
# as typed at once.
walk_steps() {
  local steps=$1 step keys_part text
  [[ -z "$steps" ]] && return 0
  local IFS=';'
  # shellcheck disable=SC2206  # split on ";" on purpose
  local list=($steps)
  unset IFS
  for step in "${list[@]}"; do
    keys_part=${step%%>*}
    text=${step#*>}
    # shellcheck disable=SC2086  # a list of key names
    [[ -n "$keys_part" ]] && keys $keys_part
    if [[ "$text" == -* ]]; then
      wait_gone "${text#-}"
    elif [[ -n "$text" ]]; then
      wait_for "$text"
    fi
  done
}

# The temporary files a save may leave in a folder (hidden names).
hidden_files() { find "$1" -mindepth 1 -maxdepth 1 -name '.*' -printf '%f\n'; }

# Runs COMMAND in the test's pane, in FOLDER: a new session the first time,
# then the same pane again (what ran there is ended). A server killed and
# started again at once may still be on its way out.
pane_run() {
  if tmx has-session -t "$E2E_SESSION" 2>/dev/null; then
    tmx respawn-pane -k -t "$E2E_SESSION" -c "$1" "$2"
  else
    tmx new-session -d -s "$E2E_SESSION" -x 80 -y 25 -c "$1" "$2"
    tmx set-option -t "$E2E_SESSION" status off >/dev/null
  fi
}

# As e2e_start_at_bar, with FOLDER as the program's current folder.
start_at_bar_in() {
  local folder=$1 args="" a
  shift
  rm -f "$E2E_STATUS"
  for a in "$@"; do args+=" $(printf '%q' "$a")"; done
  pane_run "$folder" "env TERM=tmux-256color LANG=C.UTF-8 $(printf '%q' "$KT3PROG")$args 2>$E2E_DIR/stderr; echo \$? > $E2E_STATUS; sleep 600"
  wait_for "PROGRAMMATION DES POSTES KT-3"
  keys Space
  wait_for "Personnalisa."
  sleep 0.3 # the bar drops keys typed ahead
}
