#!/usr/bin/env bash
# The display layouts as a technician builds them: a new standard layout
# through Personnalisa. > Affichage > Mode Normal (the channel number on two
# cells, a refused second HP), telephone decoding switched on and a
# telephone layout built over it, the configuration saved; the saved file
# holds the new display map and nothing else changed, and after loading it
# in a fresh start the window shows both lines again.
source "$(dirname "$0")/lib/tmux.sh"
source "$(dirname "$0")/lib/sim.sh"
source "$(dirname "$0")/lib/kt3.sh"

e2e_data
cd "$E2E_DIR"

# The "Affichage" window (columns 53-72): the standard line on row 4, the
# telephone line on row 6.
wait_display() { wait_cols "$1" 53 72 "$(pad "$2" 20)"; }
# The cells of the construction window (row 16, from column 55).
wait_cells() { wait_cols 16 55 70 "$(pad "$1" 16)"; }

# The symbol list keeps its current item between choices.
CURRENT=1
pick() {
  while ((CURRENT < $1)); do keys Down; CURRENT=$((CURRENT + 1)); done
  while ((CURRENT > $1)); do keys Up; CURRENT=$((CURRENT - 1)); done
  keys Enter
}
open_symbols() {
  keys Enter
  wait_for "Nouveau symbole :"
  CURRENT=1
}
open_display() { walk p "Fonctionnalités" "Down Down Down Down Enter" "Mode Téléphone"; }

# --- First start: both layouts built, then saved ---------------------------

e2e_start_at_bar
open_display
expect_eq "$(screen_cols 3 52 73)" "╔ Affichage standard ╗" "display window, top"
wait_display 4 "  CC AAA MMM ↑↓KH"
expect_eq "$(screen_cols 5 52 73)" "╠════════════════════╣" "display window, joined frame"
wait_display 6 "   PAS D'AFFICHAGE"
expect_eq "$(screen_cols 7 52 73)" "╚══ Aff. mode Tél. ══╝" "display window, bottom"

# Mode Normal: C on two cells (the highest channel is below 10), HP, a
# refused second HP, a blank, M, A, field strength, horn, end.
open_symbols
expect_eq "$(screen_cols 15 52 73)" "╔ Affichage standard ╗" "construction window"
pick 3
wait_for "Nombre de C :"
screen_row 25 | grep -qF "Entrez un nombre entre 1 et 2" || fail "status line of Nombre de C"
keys 2
wait_cells "CC"
pick 4
wait_cells "CCH"
pick 4
wait_for "symbole déjà utilisé ou"
screen_text | grep -qF "symbole trop long" || fail "second line of the refusal"
keys Space
wait_gone "symbole déjà utilisé ou" 5
sleep 0.3 # the keyboard is flushed after an alert
pick 1
pick 7
wait_cells "CCH MMM"
pick 5
wait_cells "CCH MMMAAA"
pick 2
wait_cells "CCH MMMAAA↑"
pick 9
wait_cells "CCH MMMAAA↑K"
pick 10
wait_gone "Nouveau symbole :" 5
wait_display 4 "  CCH MMMAAA↑K"
wait_display 6 "   PAS D'AFFICHAGE"

# Mode Téléphone needs telephone decoding: switched on under Appel
# Sélectif > OUI > Fonctionnalités > Décodage mode téléphone.
keys Down Enter
wait_for "pas de mode téléphone"
keys Space
wait_gone "pas de mode téléphone" 5
sleep 0.3
keys Escape
wait_gone "Mode Téléphone" 5
keys Up Up Enter
wait_for "Présence d'appels sélectifs"
keys Enter
wait_for "mise en mémoire"
keys Enter
wait_for "Décodage identité seule"
keys Enter
wait_for "Esc: annulation"
keys Enter
wait_for "Décodage mode téléphone           :  oui"
keys Escape
wait_gone "Décodage identité seule" 5
keys Escape
wait_gone "mise en mémoire" 5
keys Escape
wait_gone "Présence d'appels sélectifs" 5
keys Down Down Enter
wait_for "Mode Téléphone"
# The telephone line follows the new standard line as the image keeps it:
# the standard symbols with "A" blank, "I" and "a" where they started.
wait_display 6 "  CCHIaaa   ↑K"

# The standard symbols up to the first blank stay; "I" takes the blank,
# "a" the call code's cells.
keys Down
open_symbols
wait_for "Affichage téléphone"
wait_cells "CCH"
pick 2
wait_cells "CCHIMMM"
pick 3
wait_cells "CCHIMMMaaa↑K"
pick 4
wait_gone "Nouveau symbole :" 5
wait_display 4 "  CCH MMMAAA↑K"
wait_display 6 "  CCHIMMMaaa↑K"
keys Escape
wait_gone "Mode Téléphone" 5
keys Escape
sleep 0.3

save_as DISP
keys s
expect_eq "$(wait_exit)" 0 "exit code after Sortie"

# The display map: each symbol's first cell minus 1, an absent one-cell
# symbol at the "M" value, the call and relay codes' widths as before.
declare -A expected=(
  [0xB616]=$((0x4B)) # M from cell 5, K at 12
  [0xB617]=$((0x7F)) # A from cell 8, no R (width 0)
  [0xB618]=$((0x02)) # C from cell 1, H at 3
  [0xB619]=$((0xA4)) # field strength at 11, no COM symbol: the M value
  [0xB61A]=$((0x37)) # I at 4, a from 8
  [0xB61B]=2         # C on two cells
  [0xB61C]=3
  [0xB61D]=0
  [0xB61E]=3
  [0xB61F]=64 # telephone decoding
)
mapfile -t before < <(image_lines PROGDEF.KT3)
mapfile -t after < <(image_lines DISP.KT3)
expect_eq "${#after[@]}" 2560 "lines of DISP.KT3"
declare -A checked
for address in "${!expected[@]}"; do
  n=$(address_line "$address")
  expect_eq "${after[n - 1]}" "${expected[$address]}" "byte $address (was ${before[n - 1]})"
  checked[$n]=1
done
for ((n = 1; n <= 2560; n++)); do
  [[ -n "${checked[$n]:-}" ]] && continue
  [[ "${before[n - 1]}" == "${after[n - 1]}" ]] ||
    fail "line $n changed: ${before[n - 1]} -> ${after[n - 1]}"
done

# --- Second start: DISP.KT3 loaded, both lines shown again ---------------------

tmx kill-server
e2e_start_at_bar
load_file disp
sleep 0.3
open_display
wait_display 4 "  CCH MMMAAA↑K"
wait_display 6 "  CCHIMMMaaa↑K"
expect_eq "$(screen_cols 5 52 73)" "╠════════════════════╣" "joined frame after loading"
keys Escape
wait_gone "Mode Téléphone" 5
keys Escape
sleep 0.3
keys s
expect_eq "$(wait_exit)" 0 "exit code after the reload"
