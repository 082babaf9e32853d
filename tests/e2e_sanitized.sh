#!/usr/bin/env bash
# Runs one end-to-end script of a sanitizer build. The sanitizers write
# their reports to files here instead of stderr, which the tmux pane and the
# test's folder would swallow, and the script fails when any process it
# started (kt3prog, kt3sim) has left one.
set -uo pipefail

reports=$(mktemp -d "${TMPDIR:-/tmp}/kt3-reports.XXXXXX")
trap 'rm -rf "$reports"' EXIT
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}log_path=$reports/asan"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:+$UBSAN_OPTIONS:}log_path=$reports/ubsan"

bash "$@"
status=$?
if compgen -G "$reports/*" >/dev/null; then
  echo "FAIL: sanitizer reports of $(basename "$1"):" >&2
  cat "$reports"/* >&2
  status=1
fi
exit "$status"
