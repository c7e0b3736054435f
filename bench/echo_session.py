#!/usr/bin/python3
"""Printer echo as a user of the terminal program meets it: the same session of exercise rounds
typed into the built program on an 80 x 25 pseudo-terminal, once with printer echo off and once
with it on (Ctrl+Alt+P first, TIVORA_PRINTER a file), runs taking turns. Each key is typed once
the program has gone quiet after the last one, as a person types; the figure is the program's
CPU time (user and system, from wait4), which the pacing does not change.

Usage: echo_session.py PROGRAM [ROUNDS [RUNS]]   (defaults: 300 rounds, 5 runs)
"""

import fcntl
import os
import pty
import select
import statistics
import struct
import sys
import tempfile
import termios
import time

QUIET = 0.003  # seconds without output after which the next key goes
LIMIT = 300  # seconds a session may take before it counts as stuck


def session_keys(rounds, echo):
    keys = [b"\x1b\x10"] if echo else []  # Ctrl+Alt+P: printer echo on
    keys.append(b"b")  # the Square
    for i in range(rounds):
        keys += [bytes([c]) for c in b"%d" % (i % 97 + 2)] + [b"\r", b"y"]
    return keys + [b"1", b"\r", b"n", b"h"]


def run_session(program, keys, printer):
    pid, fd = pty.fork()
    if pid == 0:
        os.environ["TERM"] = "xterm-256color"
        os.environ["TIVORA_PRINTER"] = printer
        os.execv(program, [program])
    fcntl.ioctl(fd, termios.TIOCSWINSZ, struct.pack("HHHH", 25, 80, 0, 0))
    started, typed = time.monotonic(), 0
    while time.monotonic() - started < LIMIT:
        ready, _, _ = select.select([fd], [], [], QUIET)
        if ready:
            try:
                if not os.read(fd, 65536):
                    break
            except OSError:  # the program has ended and closed its side
                break
        elif typed < len(keys):
            os.write(fd, keys[typed])
            typed += 1
    else:
        os.kill(pid, 9)
        sys.exit("the session did not end within %d s" % LIMIT)
    _, status, usage = os.wait4(pid, 0)
    os.close(fd)
    if status != 0:
        sys.exit("the program ended with status %r" % status)
    return (usage.ru_utime + usage.ru_stime) * 1000


def main():
    if len(sys.argv) not in (2, 3, 4):
        sys.exit(__doc__.strip().split("\n\n")[1])
    program = sys.argv[1]
    rounds = int(sys.argv[2]) if len(sys.argv) > 2 else 300
    runs = int(sys.argv[3]) if len(sys.argv) > 3 else 5
    times = {False: [], True: []}
    with tempfile.TemporaryDirectory() as scratch:
        printer = os.path.join(scratch, "printer.txt")
        for _ in range(runs):
            for echo in (False, True):
                if os.path.exists(printer):
                    os.unlink(printer)
                times[echo].append(run_session(program, session_keys(rounds, echo), printer))
        printed = os.path.getsize(printer)
    for echo in (False, True):
        values = times[echo]
        print("%s: CPU median %.1f ms, min %.1f, max %.1f over %d runs" % (
            "echo on " if echo else "echo off", statistics.median(values), min(values), max(values), runs))
    print("ratio of the medians: %.2f; %d rounds, %d bytes printed" % (
        statistics.median(times[True]) / statistics.median(times[False]), rounds, printed))


if __name__ == "__main__":
    main()
