#!/usr/bin/env bash
# The exit status of the real process, one case per way out: what each case
# sets up, how the program is brought to its end, the status the shell sees
# and what stderr must say. The toolkit's own codes (200, 210, 211, 220)
# stand for programming errors that no file, key or signal can cause, so
# they have no case here; they leave through the same way as 106.
source "$(dirname "$0")/lib/tmux.sh"
source "$(dirname "$0")/lib/faults.sh"

cd "$E2E_DIR"
e2e_data

# Starts the program with its data as the case needs it, in a pane whose
# terminal type is TERM_TYPE.
start_in_pane() {
  local term_type=$1
  rm -f "$E2E_STATUS" stderr
  tmx new-session -d -s "$E2E_SESSION" -x 80 -y 25 -c "$E2E_DIR" \
    "env TERM=$term_type LANG=C.UTF-8 $(printf '%q' "$KT3PROG") 2>$E2E_DIR/stderr; echo \$? > $E2E_STATUS; sleep 600"
}

at_bar() {
  wait_for "PROGRAMMATION DES POSTES KT-3"
  keys Space
  wait_for "Personnalisa."
  sleep 0.3
}

# How each case ends. The signals reach the program while it waits for a key
# at the menu bar.
end_sortie() { at_bar; keys s; }
end_missing() { :; }
end_signal() {
  at_bar
  kill -"$1" "$(program_pid)"
}

# setup | terminal type | ending | status | stderr holds ("" for nothing)
cases=(
  "e2e_data|tmux-256color|end_sortie|0|"
  "rm -f aide.hlp|tmux-256color|end_missing|1|aide.hlp"
  "e2e_data|kt3-terminal-inconnu|end_missing|1|type de terminal inconnu"
  "printf '1\r\n2\r\nabc\r\n' > PROGDEF.KT3|tmux-256color|end_missing|106|ligne 3"
  "e2e_data|tmux-256color|end_signal INT|130|"
  "e2e_data|tmux-256color|end_signal TERM|143|"
  "e2e_data|tmux-256color|end_signal HUP|129|"
)
for c in "${cases[@]}"; do
  IFS='|' read -r setup term_type ending status says <<<"$c"
  tmx kill-server >/dev/null 2>&1 || true
  e2e_data
  eval "$setup"
  start_in_pane "$term_type"
  $ending
  expect_eq "$(wait_exit)" "$status" "exit status after: $setup; $ending"
  if [[ -n "$says" ]]; then
    grep -qF -- "$says" stderr || fail "stderr after $setup; $ending: $(cat stderr)"
  else
    [[ ! -s stderr ]] || fail "stderr after $setup; $ending: $(cat stderr)"
  fi
done

# Standard input that is no terminal: nothing drawn, one line, status 1.
tmx kill-server >/dev/null 2>&1 || true
e2e_data
status=0
TERM=tmux-256color "$KT3PROG" </dev/null >stdout 2>stderr || status=$?
expect_eq "$status" 1 "exit status without a terminal"
grep -qF "l'entrée standard n'est pas un terminal" stderr || fail "stderr without a terminal: $(cat stderr)"
[[ ! -s stdout ]] || fail "something was drawn without a terminal: $(od -c stdout | head -3)"
exit 0
