#!/usr/bin/env bash
# The link's fault matrix (lib/fault_link.sh): its rows for the calling
# screen, kt3prog ended by a signal while it calls included; then the
# adapter pulled out and plugged back between two exchanges.
source "$(dirname "$0")/lib/tmux.sh"
source "$(dirname "$0")/lib/sim.sh"
source "$(dirname "$0")/lib/kt3.sh"
source "$(dirname "$0")/lib/fault_link.sh"

run_fault_cases connection

# Plugged back: the first exchange finds the old device gone, the next one
# opens the new device and reads the set without being called again.
tmx kill-server >/dev/null 2>&1 || true
sim_kill
fault_set_image verification
sim_start
start_program_on_sim
connect_set
sim_kill
fault_set_image reading
sim_start
stty -F "$SIM_PTY" sane 4800
serial_before=$(stty -F "$SIM_PTY" -a)
keys l
check_outcome reading unplugged -
keys l
check_outcome reading ok
keys_acted "a reading after the adapter was plugged back"
expect_eq "$(phase_lines connection)" 0 "calls to the set plugged back"
expect_eq "$(stty -F "$SIM_PTY" -a)" "$serial_before" "modes of the device plugged back"
