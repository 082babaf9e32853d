#!/usr/bin/env bash
# The link's fault matrix (lib/fault_link.sh): its rows for programming,
# kt3prog ended by a signal in the middle of one included.
source "$(dirname "$0")/lib/tmux.sh"
source "$(dirname "$0")/lib/sim.sh"
source "$(dirname "$0")/lib/kt3.sh"
source "$(dirname "$0")/lib/fault_link.sh"

run_fault_cases programming
