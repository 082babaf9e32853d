#!/usr/bin/env python3
"""The link benchmark of bench/link/link_bench.cpp, for kt3prog.exe under wine.

Measured the same way: kt3prog.exe on a pseudo-terminal of 80 x 25 (wine's
console is that terminal), kt3sim on a pseudo-terminal of its own as the set,
linked as the prefix's COM1; times taken where the bytes are seen, on this
side of the program's terminal.

- Programming, Reading: from the menu key to the program's last screen output
  (1.5 s of quiet after it), against the wire bound of the exchange at 9600
  bit/s plus the program's fixed waits; goal: ratio <= 1.03.
- ConnectionScreenCpu: the CPU time over 10 s of the connection screen calling
  a set that never answers; goal: <= 0.1 s. MenuIdleCpu: over 10 s in an open
  pull-down; goal < 0.02 s.

The program's CPU time is its own process's and its console host's
(conhost.exe draws the console on the terminal, as curses does inside the
Linux program); the wine server's, shared by both, is shown beside it.

    tests/windows/bench_link.py KT3PROG.EXE KT3SIM SOURCE_DIR WORK_DIR
"""
import os
import pty
import select
import shutil
import struct
import subprocess
import sys
import termios
import fcntl
import time

BYTE_S = 10.0 / 9600.0
RECORDS = 160
PROGRAMMING_BOUND = (7 + RECORDS * 43 + 6 + (RECORDS + 2) * 6) * BYTE_S + 0.040 + 0.100
READING_BOUND = (10 + 6 + RECORDS * (44 + 5) + 4) * BYTE_S + 0.020
QUIET_AFTER_EXCHANGE = 1.5
MEASURE = 10.0

exe, kt3sim, source, work = (os.path.abspath(a) for a in sys.argv[1:5])
prefix = os.path.join(work, "wineprefix")
env = dict(os.environ, WINEPREFIX=prefix, WINEDEBUG="-all", WINEDLLOVERRIDES="mscoree,mshtml=",
           TERM="xterm-256color", LANG="C.UTF-8")
wine = shutil.which("wine64") or "/usr/lib/wine/wine64"
wineserver = shutil.which("wineserver") or "/usr/lib/wine/wineserver"


def cpu_of(pid):
    try:
        with open(f"/proc/{pid}/stat") as f:
            fields = f.read().rsplit(")", 1)[1].split()
        return (int(fields[11]) + int(fields[12])) / os.sysconf("SC_CLK_TCK")
    except OSError:
        return 0.0


def processes_named(name):
    found = []
    for pid in filter(str.isdigit, os.listdir("/proc")):
        try:
            with open(f"/proc/{pid}/cmdline", "rb") as f:
                cmdline = f.read()
            with open(f"/proc/{pid}/environ", "rb") as f:
                environ = f.read()
        except OSError:
            continue
        if name.encode() in cmdline and f"WINEPREFIX={prefix}".encode() in environ.split(b"\0"):
            found.append(int(pid))
    return found


class Folder:
    def __init__(self):
        self.path = os.path.join(work, "folder")
        shutil.rmtree(self.path, ignore_errors=True)
        os.makedirs(self.path)
        for f in ("PROGDEF.KT3", "aide.hlp"):
            shutil.copy(os.path.join(source, "data", f), self.path)


class Sim:
    def __init__(self, folder, options):
        self.log = os.path.join(folder, "sim.log")
        self.process = subprocess.Popen(
            [kt3sim, "--pty", "--image", os.path.join(folder, "poste.KT3"), "--log", self.log,
             "--quiet"] + options, stdout=subprocess.PIPE)
        self.pty = self.process.stdout.readline().decode().strip()
        com1 = os.path.join(prefix, "dosdevices", "com1")
        if os.path.lexists(com1):
            os.remove(com1)
        os.symlink(self.pty, com1)

    def lines(self):
        try:
            with open(self.log, "rb") as f:
                return [l.rstrip(b"\r\n").decode("latin-1") for l in f]
        except OSError:
            return []

    def stop(self):
        self.process.terminate()
        self.process.wait()


class Program:
    def __init__(self, folder):
        self.pid, self.master = pty.fork()
        if self.pid == 0:
            fcntl.ioctl(0, termios.TIOCSWINSZ, struct.pack("HHHH", 25, 80, 0, 0))
            os.chdir(folder)
            os.execve(wine, [wine, exe], env)
        self.output = b""
        self.taken = 0
        self.last = time.monotonic()

    def send(self, text):
        os.write(self.master, text.encode())

    def read_some(self, timeout):
        ready, _, _ = select.select([self.master], [], [], max(timeout, 0))
        if not ready:
            return False
        try:
            data = os.read(self.master, 65536)
        except OSError:
            return False
        if not data:
            return False
        self.output += data
        self.last = time.monotonic()
        return True

    def read_until(self, text, timeout):
        end = time.monotonic() + timeout
        while text.encode() not in self.output[self.taken:]:
            if time.monotonic() >= end:
                return False
            self.read_some(end - time.monotonic())
        return True

    def read_until_quiet(self, quiet):
        self.last = time.monotonic()
        while self.read_some(quiet):
            pass
        return self.last

    def read_for(self, seconds):
        end = time.monotonic() + seconds
        while time.monotonic() < end:
            self.read_some(end - time.monotonic())

    def take_output(self):
        out = self.output[self.taken:]
        self.taken = len(self.output)
        return out

    def cpu(self):
        return self.own_cpu() + self.console_cpu()

    def own_cpu(self):
        return cpu_of(self.pid)

    def console_cpu(self):
        return sum(cpu_of(p) for p in processes_named("conhost.exe"))

    def stop(self):
        try:
            os.kill(self.pid, 9)
            os.waitpid(self.pid, 0)
        except OSError:
            pass
        os.close(self.master)


def server_cpu():
    return sum(cpu_of(p) for p in processes_named("wineserver"))


def reach_menu_bar(program):
    if not program.read_until("AIDE", 20):
        return False
    program.read_until_quiet(0.2)
    program.send(" ")
    if not program.read_until("Personnalisa.", 5):
        return False
    program.read_until_quiet(0.4)
    return True


def connect(program):
    program.take_output()
    program.send("e")
    if not program.read_until("rification", 10):
        return False
    program.read_until_quiet(0.3)
    return True


def exchange(name, key, bound, image, check):
    folder = Folder()
    if image:
        shutil.copy(os.path.join(folder.path, "PROGDEF.KT3"), os.path.join(folder.path, "poste.KT3"))
    sim = Sim(folder.path, ["--baud", "9600"])
    program = Program(folder.path)
    try:
        if not reach_menu_bar(program) or not connect(program):
            print(f"{name}: no EEPROM menu")
            return
        program.take_output()
        own_before, console_before = program.own_cpu(), program.console_cpu()
        server_before = server_cpu()
        start = time.monotonic()
        program.send(key)
        end = program.read_until_quiet(QUIET_AFTER_EXCHANGE)
        own, console = program.own_cpu() - own_before, program.console_cpu() - console_before
        cpu, server = own + console, server_cpu() - server_before
        if b"erreur" in program.take_output():
            print(f"{name}: the exchange ended with an alert")
            return
        seconds = end - start
        print(f"{name}: {seconds:.3f} s, bound {bound:.3f} s, ratio {seconds / bound:.4f} "
              f"(goal <= 1.03), cpu {cpu:.3f} s (kt3prog.exe {own:.3f} s, conhost.exe "
              f"{console:.3f} s; wine server {server:.3f} s), "
              f"{'set got all' if check(sim.lines()) else 'SET DID NOT GET ALL'}")
    finally:
        program.stop()
        sim.stop()


def idle(name, options, key, wait_text, goal):
    folder = Folder()
    sim = Sim(folder.path, options)
    program = Program(folder.path)
    try:
        if not reach_menu_bar(program):
            print(f"{name}: no menu bar")
            return
        program.send(key)
        if wait_text:
            if not program.read_until(wait_text, 5):
                print(f"{name}: no {wait_text}")
                return
            program.read_for(1.5)  # the error tune and the 500 ms before the calls
        else:
            program.read_until_quiet(0.5)
        calls_before = len(sim.lines())
        own_before, console_before = program.own_cpu(), program.console_cpu()
        server_before = server_cpu()
        program.read_for(MEASURE)
        own, console = program.own_cpu() - own_before, program.console_cpu() - console_before
        server = server_cpu() - server_before
        calls = (len(sim.lines()) - calls_before) / MEASURE
        print(f"{name}: cpu {own + console:.3f} s over {MEASURE:.0f} s (goal {goal} s): "
              f"kt3prog.exe {own:.3f} s, conhost.exe {console:.3f} s; "
              f"wine server {server:.3f} s, {calls:.1f} calls/s")
    finally:
        program.stop()
        sim.stop()


def main():
    os.makedirs(work, exist_ok=True)
    shutil.rmtree(prefix, ignore_errors=True)
    subprocess.run([wine, "cmd", "/c", "echo"], env=env, stdout=subprocess.DEVNULL,
                   stderr=subprocess.DEVNULL, stdin=subprocess.DEVNULL)
    subprocess.run([wineserver, "-p"], env=env, stdout=subprocess.DEVNULL,
                   stderr=subprocess.DEVNULL)
    try:
        exchange("Programming", "p", PROGRAMMING_BOUND, False,
                 lambda lines: sum(l.startswith("S1") for l in lines) == RECORDS and
                 "S9FIN" in lines)
        exchange("Reading", "l", READING_BOUND, True,
                 lambda lines: sum(l == "S0OK" for l in lines) == RECORDS)
        idle("ConnectionScreenCpu", ["--silent"], "e", "connexion", 0.1)
        idle("MenuIdleCpu", [], "\r", None, 0.02)
    finally:
        subprocess.run([wineserver, "-k"], env=env)


main()
