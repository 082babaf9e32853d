#!/usr/bin/env bash
# run.sh PROGRAM.exe [ARGS]: one cross-built test program under wine, in the
# prefix of this test run; its exit code is the test's.
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/lib/wine.sh"
wine_skip_unless_ready
exec "$WINE" "$@"
