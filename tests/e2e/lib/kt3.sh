# Helpers for the end-to-end tests on .KT3 files and the menus that save
# and load them. Sourced after tmux.sh, in the test's working folder.

# Line N (1-based) of a file, without its CR.
line_of() { sed -n "${2}p" "$1" | tr -d '\r'; }

# The line of a .KT3 file that holds the byte at an EEPROM address.
address_line() { echo $(($1 - 0xAE00 + 1)); }

# The COUNT bytes of a .KT3 file from an EEPROM address on, as decimal
# numbers separated by one blank.
bytes_at() {
  local first
  first=$(address_line "$2")
  sed -n "${first},$((first + $3 - 1))p" "$1" | tr -d '\r' | paste -sd' '
}

# A copy of PROGDEF.KT3 with the given "line=value" changes, CR LF lines.
progdef_with() {
  local changes="$*"
  awk -v changes="$changes" 'BEGIN { n = split(changes, c, " "); for (i = 1; i <= n; i++) { split(c[i], kv, "="); v[kv[1]] = kv[2] } }
    { sub(/\r$/, ""); if (NR in v) $0 = v[NR]; printf "%s\r\n", $0 }' PROGDEF.KT3
}

# From the current menu: KEYS (blank-separated key names), then the text
# they must bring up, pair after pair.
walk() {
  while (($# >= 2)); do
    # shellcheck disable=SC2086  # a list of key names
    keys $1
    wait_for "$2"
    shift 2
  done
}

# Fichier > Sauvegarde under NAME (its characters typed one key each, the
# title left as it is), confirming the replacement when NAME.KT3 is there;
# back on the bar.
save_as() {
  local name=$1 file=${1^^}.KT3 existed=0 i
  [[ -f "$file" ]] && existed=1
  walk f "Chargement" "Down Enter" "sélection titre" Escape "sauvegarde dans"
  for ((i = 0; i < ${#name}; i++)); do keys "${name:i:1}"; done
  keys Enter
  if ((existed)); then
    wait_for "remplacement du fichier existant : O/N?"
    keys o
    wait_gone "remplacement du fichier existant"
  fi
  wait_row 24 " $file"
  [[ -f "$file" ]] || fail "$file was not written: $(ls)"
  keys Escape
  wait_gone "Chargement"
}

# Fichier > Chargement of NAME.KT3, back on the bar. Without KEYS the file
# must be the first of the picker; with them, KEYS move to it.
load_file() {
  local file=${1^^}.KT3
  shift
  walk f "Chargement" Enter "$E2E_DIR/*.kt3"
  if (($# == 0)); then
    expect_eq "$(screen_cols 5 10 $((10 + ${#file})))" " $file" "first file of the picker"
  else
    keys "$@"
  fi
  keys Enter
  wait_gone "$E2E_DIR/*.kt3"
  wait_row 24 " $file"
  keys Escape
  wait_gone "Chargement"
}
