#!/usr/bin/env bash
# What a save asks of the system, watched with strace: a configuration saved
# under a new name, saved again over itself, and OPTIONS.3KT. Each is
# written to a temporary file beside its target, that file is flushed to the
# disk (fsync) before it is renamed over the target, the folder is flushed
# after the rename, and the target itself is never opened for writing: a
# crash or a power cut at any moment leaves the old file or the whole new
# one.
source "$(dirname "$0")/lib/tmux.sh"
source "$(dirname "$0")/lib/kt3.sh"

command -v strace >/dev/null || fail "strace is missing (scripts/install-deps installs it)"
# LeakSanitizer cannot run under a tracer; the other sanitizers can.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"

e2e_data
cd "$E2E_DIR"
folder=$(pwd -P)
trace="$E2E_DIR/syscalls.txt"

program=$KT3PROG
KT3PROG=$(command -v strace) e2e_start_at_bar -f -y -qq -s 1024 -o "$trace" \
  -e trace=openat,open,creat,fsync,fdatasync,rename,renameat,renameat2 "$program"

save_as copie
save_as copie
keys o
wait_for "Port série"
keys s
wait_gone "Port série"
keys s
expect_eq "$(wait_exit)" 0 "exit code"

# Reads the trace for one target: prints "saves N" when every save of it
# went through a hidden temporary file that was flushed before the rename,
# and the folder was flushed after it; otherwise what went wrong.
check_saves() {
  awk -v target="$1" -v folder="$folder" '
    function base(path) { sub(/.*\//, "", path); return path }
    # The quoted names of a call, in order, in names[1..n].
    function quoted(line,    n) {
      n = 0
      while (match(line, /"[^"]*"/)) {
        names[++n] = substr(line, RSTART + 1, RLENGTH - 2)
        line = substr(line, RSTART + RLENGTH)
      }
      return n
    }
    { sub(/^[0-9]+ +/, "") }
    /^f(data)?sync\(/ && / = 0$/ && match($0, /<[^>]*>/) {
      path = substr($0, RSTART + 1, RLENGTH - 2)
      flushed[path] = 1
      if (path == folder && waiting) { waiting = 0; folderFlushed++ }
    }
    /^rename(at2?)?\(/ && / = 0$/ && quoted($0) == 2 && base(names[2]) == target {
      saves++
      source = base(names[1])
      if (source !~ /^\./) problems = problems " renamed from " source ", not a hidden file;"
      if (!((folder "/" source) in flushed)) problems = problems " " source " renamed without an fsync before;"
      waiting = 1
    }
    /^(open|openat|creat)\(/ && /O_WRONLY|O_RDWR/ && quoted($0) >= 1 && base(names[1]) == target {
      problems = problems " opened for writing in place;"
    }
    END {
      if (folderFlushed != saves) problems = problems " the folder not flushed after a rename;"
      print problems == "" ? "saves " saves : target ":" problems
    }' "$trace"
}

expect_eq "$(check_saves COPIE.KT3)" "saves 2" "saves of COPIE.KT3"
expect_eq "$(check_saves OPTIONS.3KT)" "saves 1" "saves of OPTIONS.3KT"
[[ -f COPIE.KT3 && -f OPTIONS.3KT ]] || fail "saved files missing: $(ls -A)"
ls -A | grep -q '^\.' && fail "a temporary file was left: $(ls -A)"
exit 0
