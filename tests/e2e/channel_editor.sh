#!/usr/bin/env bash
# The channel plan as a technician edits it: channel 1 set in full and
# saved, a band of three channels, then the list scrolled through.
source "$(dirname "$0")/lib/tmux.sh"
source "$(dirname "$0")/lib/kt3.sh"

e2e_data
cd "$E2E_DIR"

# From the bar to the "Canaux" list, on its first item.
open_channels() { walk p "Divers" "Down Enter" "Modification canal"; }
# Back from the "Canaux" list to the bar.
leave_channels() {
  keys Escape
  wait_gone "Modification canal"
  keys Escape
  wait_gone "Divers"
}

flags_before=$(line_of PROGDEF.KT3 "$(address_line $((0xB71A + 10)))")

e2e_start_at_bar
open_channels

# Channel 1: the number first, one colon after the prompt.
keys Enter
wait_for "Numéro de canal"
expect_eq "$(screen_cols 6 17 42)" "│Numéro de canal :       │" "channel number box"
keys 1 Enter
wait_for "canal n°1"

# Both frequencies 450,1125 MHz, once with a comma, once with a point; the
# eighth character ends each entry.
keys Enter
wait_for "Nouvelle fréquence en Mhz"
screen_row 25 | grep -qF "Esc: menu préc. Entrez un nombre entre 30 et 512" || fail "frequency status line"
keys 4 5 0 , 1 1 2 5
wait_for "Fréquence d'émission en Mhz   : 450,1125"
keys Down Enter
wait_for "Nouvelle fréquence en Mhz"
keys 4 5 0 . 1 1 2 5
wait_for "Fréquence de réception en Mhz : 450,1125"

# CTCSS 12 both ways: OUI, then the number (two digits fill it).
keys Down Enter
wait_for "OUI"
keys Enter
wait_for "Nouveau numéro"
keys 1 2
wait_for "CTCSS en émission             : 12"
keys Down Enter
wait_for "OUI"
keys Enter
wait_for "Nouveau numéro"
keys 1 2
wait_for "CTCSS en réception            : 12"

# 25 W.
keys Down Enter
wait_for "25  watts"
keys Down Down Down Enter
wait_for "Puissance d'émission          : 25 W"
keys Escape
wait_gone "canal n°1"
leave_channels

save_as canal
# Channel 1's record: 4501 and 1250 (10 Hz) both ways, CTCSS 12 and 12,
# power 4 in the low nibble of the flags beside what they held.
expect_eq "$(bytes_at CANAL.KT3 0xB71A 10)" "17 149 4 226 17 149 4 226 12 12" "channel 1 record"
expect_eq "$(bytes_at CANAL.KT3 $((0xB71A + 10)) 1)" "$(((flags_before & 0xF0) | 4))" "channel 1 flags"
expect_eq "$(bytes_at CANAL.KT3 0xB5FF 1)" 6 "highest channel"

# A band of three channels from channel 10, 12,5 kHz apart.
open_channels
keys Down Enter
wait_for "Canal de départ"
keys 1 0 Enter
wait_for "Nombre de canaux"
keys 3 Enter
wait_for "Espacement canaux en Hz:"
keys 1 2 5 0 0
wait_for "canal n°10"
keys Enter
wait_for "Nouvelle fréquence en Mhz"
keys 4 5 0 , 1 Enter
wait_for "Fréquence d'émission en Mhz   : 450,10"
keys Down Enter
wait_for "Nouvelle fréquence en Mhz"
keys 4 6 0 , 1 Enter
wait_for "Fréquence de réception en Mhz : 460,10"
keys Escape
wait_gone "canal n°10"

# The list: channels 10 to 12 on rows 12 to 14.
keys Down Enter
wait_at 3 42 "n°  1:Tx 450,1125     Rx 450,1125"
expect_eq "$(screen_cols 12 42 74)" "n° 10:Tx 450,1        Rx 460,1   " "channel 10 in the list"
expect_eq "$(screen_cols 13 42 74)" "n° 11:Tx 450,1125     Rx 460,1125" "channel 11 in the list"
expect_eq "$(screen_cols 14 42 74)" "n° 12:Tx 450,1250     Rx 460,1250" "channel 12 in the list"
expect_eq "$(screen_cols 15 42 47)" "n° 13:" "channel 13 in the list"

# Up and PgUp go to the higher channels, Down and PgDn back.
keys Up
wait_at 3 42 "n°  2:"
keys PgUp
wait_at 3 42 "n° 22:"
expect_eq "$(screen_cols 22 42 47)" "n° 41:" "last line after PgUp"
keys Down
wait_at 3 42 "n° 21:"
keys PgDn
wait_at 3 42 "n°  1:"
keys PgDn
sleep 0.3
expect_eq "$(screen_cols 3 42 47)" "n°  1:" "first line after PgDn from 1"
for ((i = 1; i <= 9; i++)); do
  keys PgUp
  expected=$((i * 20 + 1))
  ((expected > 180)) && expected=180
  wait_at 3 42 "$(printf 'n°%3d:' "$expected")"
done
expect_eq "$(screen_cols 22 42 47)" "n°199:" "last line at the top of the list"
keys Up
sleep 0.3
expect_eq "$(screen_cols 3 42 47)" "n°180:" "first line after Up at the top"
keys Escape
wait_gone "n°180:"
leave_channels

save_as bande
for n in 10 11 12; do
  fine=$(((n - 10) * 1250))
  expect_eq "$(bytes_at BANDE.KT3 $((0xB71A + 11 * (n - 1))) 8)" \
    "17 149 $((fine >> 8)) $((fine & 255)) 17 249 $((fine >> 8)) $((fine & 255))" "channel $n frequencies"
done
expect_eq "$(bytes_at BANDE.KT3 0xB5FF 1)" 12 "highest channel after the band"
cmp -s <(bytes_at BANDE.KT3 0xB71A 11) <(bytes_at CANAL.KT3 0xB71A 11) || fail "channel 1 changed by the band"

keys s
expect_eq "$(wait_exit)" 0 "exit code after Sortie"
