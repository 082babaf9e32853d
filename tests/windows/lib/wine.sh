# Wine for the Windows tests. Source it; it sets WINE (the wine64 loader)
# and the environment every run shares: the prefix of this test run
# ($KT3_WINEPREFIX, made by prefix.sh) and wine's own messages off.
#   wine_ready        true once prefix.sh has set the prefix up
#   wine_skip_unless_ready   exits 77 (skipped) with the reason when not
#   same_as_linux ARGS...    kt3prog.exe and the Linux program run with the
#                    same arguments in the current folder: the same output,
#                    messages and exit code (the latter in windows_code)
: "${KT3_WINEPREFIX:?the wine prefix of this test run}"

export WINEPREFIX=$KT3_WINEPREFIX
export WINEDEBUG=-all
# No .NET or HTML engine is needed, and wine would ask to install them.
export WINEDLLOVERRIDES="mscoree,mshtml="
WINE_STATUS="$KT3_WINEPREFIX.status"

WINE=""
for candidate in wine64 /usr/lib/wine/wine64 wine; do
  if command -v "$candidate" >/dev/null 2>&1; then
    WINE=$(command -v "$candidate")
    break
  fi
done
WINESERVER=""
for candidate in wineserver /usr/lib/wine/wineserver; do
  if command -v "$candidate" >/dev/null 2>&1; then
    WINESERVER=$(command -v "$candidate")
    break
  fi
done

wine_ready() { [[ -f "$WINE_STATUS" && $(head -n 1 "$WINE_STATUS") == ready ]]; }

wine_skip_unless_ready() {
  if wine_ready; then return 0; fi
  echo "SKIPPED: wine cannot start here: $(cat "$WINE_STATUS" 2>/dev/null || echo 'the prefix was never set up')"
  exit 77
}

windows_code=0
same_as_linux() {
  local linux_code=0
  windows_code=0
  "$KT3PROG" "$@" >windows.out 2>windows.err </dev/null || windows_code=$?
  "$KT3_BUILD_DIR/kt3prog" "$@" >linux.out 2>linux.err </dev/null || linux_code=$?
  expect_eq "$windows_code" "$linux_code" "$*: exit code as on Linux"
  cmp -s windows.out linux.out ||
    fail "$*: not the Linux program's output ($(wc -c <windows.out) / $(wc -c <linux.out) bytes): $(head -c 300 windows.out)"
  cmp -s windows.err linux.err || fail "$*: not the Linux program's message: $(cat windows.err)"
}
