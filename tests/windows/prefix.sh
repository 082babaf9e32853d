#!/usr/bin/env bash
# prefix.sh create: a fresh wine prefix for this test run, and its wine
# server kept up until `prefix.sh remove`, so that each test program starts
# in a fraction of a second. When wine cannot start at all the reason goes
# into the status file, and every Windows test reports it and is skipped.
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/lib/wine.sh"

unavailable() {
  printf 'unavailable: %s\n' "$1" >"$WINE_STATUS"
  echo "SKIPPED: wine cannot start here: $1"
  exit 77
}

case "${1:-}" in
  create)
    # A run cut short left its server up: it goes with its prefix.
    [[ -n "$WINESERVER" && -d "$KT3_WINEPREFIX" ]] && "$WINESERVER" -k 2>/dev/null
    rm -rf "$KT3_WINEPREFIX" "$WINE_STATUS" "$KT3_WINEPREFIX.server"
    mkdir -p "$KT3_WINEPREFIX"
    [[ -n "$WINE" ]] || unavailable "no wine64 (scripts/install-deps installs it)"
    [[ -n "$WINESERVER" ]] || unavailable "no wineserver beside $WINE"
    start=$(date +%s%N)
    # Its output is not the test's: ctest would wait for the server to end.
    # Up between the tests, and gone a minute after the last one should the
    # run be cut short before `remove`.
    "$WINESERVER" -p60 >"$KT3_WINEPREFIX.server" 2>&1 </dev/null || unavailable "wineserver did not start"
    # Into a file, not a pipe: the services wine starts in the background
    # keep its output open for as long as the server runs.
    probe="$KT3_WINEPREFIX.probe"
    if ! "$WINE" cmd /c echo kt3-wine-ok >"$probe" 2>&1 </dev/null || ! grep -q kt3-wine-ok "$probe"; then
      "$WINESERVER" -k 2>/dev/null
      unavailable "$WINE does not run Windows programs: $(tail -n 3 "$probe" | tr '\n' ' ')"
    fi
    rm -f "$probe"
    echo ready >"$WINE_STATUS"
    echo "wine prefix $KT3_WINEPREFIX ready in $((($(date +%s%N) - start) / 1000000)) ms"
    ;;
  remove)
    [[ -n "$WINESERVER" && -d "$KT3_WINEPREFIX" ]] && "$WINESERVER" -k 2>/dev/null
    rm -rf "$KT3_WINEPREFIX" "$WINE_STATUS" "$KT3_WINEPREFIX.server"
    ;;
  *)
    echo "usage: prefix.sh create|remove" >&2
    exit 2
    ;;
esac
