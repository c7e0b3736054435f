#!/usr/bin/python3
"""Start-up and idle cost of the window program, on an Xvfb display of its own.

Usage: bench/window_bench.py PROGRAM [RUNS]

- Start to first frame: from the fork to the map of the program's window (the program maps it
  when it presents its first screen and draws that screen in the same call), over RUNS starts
  (default 20): minimum, median and maximum.
- Wake-ups while waiting: voluntary context switches of all the program's threads over 10 s, at
  the menu (nothing blinks, the cursor is hidden) and in a line of input (the cursor blinks).
- CPU while waiting at scale 2, on a display of 1920 x 1080 that holds the window: the time the
  program's threads and the X server ran over 10 s (from /proc/PID/task/*/schedstat), at the
  menu and in a line of input.
- One changed cell presented, and a whole screen: window_present_bench (built beside the
  program, in bench/ of the same build) on the same display, at scale 2, 10 repetitions: median,
  minimum and maximum.

Needs Xvfb and xdotool.
"""

import ctypes
import ctypes.util
import json
import os
import statistics
import subprocess
import sys
import time

MAP_NOTIFY = 19
SUBSTRUCTURE_NOTIFY_MASK = 1 << 19


class XMapEvent(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                ("display", ctypes.c_void_p), ("event", ctypes.c_ulong), ("window", ctypes.c_ulong),
                ("override_redirect", ctypes.c_int)]


class XEvent(ctypes.Union):
    _fields_ = [("type", ctypes.c_int), ("xmap", XMapEvent), ("pad", ctypes.c_long * 24)]


def start_display(size="1024x768x24"):
    read_end, write_end = os.pipe()
    server = subprocess.Popen(["Xvfb", "-displayfd", str(write_end), "-screen", "0", size, "-nolisten",
                               "tcp", "-noreset"], pass_fds=[write_end], stderr=subprocess.DEVNULL)
    os.close(write_end)
    with os.fdopen(read_end) as numbers:
        return server, ":" + numbers.readline().strip()


def open_xlib(display):
    xlib = ctypes.CDLL(ctypes.util.find_library("X11"))
    xlib.XOpenDisplay.restype = ctypes.c_void_p
    xlib.XOpenDisplay.argtypes = [ctypes.c_char_p]
    xlib.XDefaultRootWindow.restype = ctypes.c_ulong
    xlib.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
    xlib.XSelectInput.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_long]
    xlib.XNextEvent.argtypes = [ctypes.c_void_p, ctypes.POINTER(XEvent)]
    xlib.XFlush.argtypes = [ctypes.c_void_p]
    connection = xlib.XOpenDisplay(display.encode())
    xlib.XSelectInput(connection, xlib.XDefaultRootWindow(connection), SUBSTRUCTURE_NOTIFY_MASK)
    xlib.XFlush(connection)
    return xlib, connection


def start_program(program, environment, xlib, connection):
    """Starts the program; returns it and the seconds from the fork to its window's map."""
    started = time.monotonic()
    process = subprocess.Popen([program], env=environment, stdin=subprocess.DEVNULL)
    event = XEvent()
    while True:
        xlib.XNextEvent(connection, ctypes.byref(event))
        if event.type == MAP_NOTIFY:
            return process, time.monotonic() - started, event.xmap.window


def voluntary_switches(pid):
    total = 0
    for task in os.listdir("/proc/%d/task" % pid):
        with open("/proc/%d/task/%s/status" % (pid, task)) as status:
            for line in status:
                if line.startswith("voluntary_ctxt_switches:"):
                    total += int(line.split()[1])
    return total


def cpu_ns(pid):
    total = 0
    for task in os.listdir("/proc/%d/task" % pid):
        try:
            with open("/proc/%d/task/%s/schedstat" % (pid, task)) as status:
                total += int(status.read().split()[0])
        except FileNotFoundError:
            pass  # a thread that ended meanwhile
    return total


def cpu_ms(pids, seconds=10):
    """The milliseconds each process ran over `seconds`."""
    before = [cpu_ns(pid) for pid in pids]
    time.sleep(seconds)
    return [(cpu_ns(pid) - b) / 1e6 for pid, b in zip(pids, before)]


def measure_scale_2(program):
    server, display = start_display("1920x1080x24")
    try:
        environment = dict(os.environ, DISPLAY=display, TIVORA_WINDOW_SCALE="2", SDL_AUDIODRIVER="dummy")
        xlib, connection = open_xlib(display)
        process, _seconds, window = start_program(program, environment, xlib, connection)
        time.sleep(1)
        mine, server_ms = cpu_ms([process.pid, server.pid])
        print("CPU in 10 s at the menu, scale 2: program %.1f ms, X server %.1f ms" % (mine, server_ms))
        subprocess.run(["xdotool", "windowfocus", "--sync", str(window), "key", "b"], env=environment, check=True)
        time.sleep(1)
        mine, server_ms = cpu_ms([process.pid, server.pid])
        print("CPU in 10 s in a line of input (the cursor blinks), scale 2: program %.1f ms, X server %.1f ms"
              % (mine, server_ms))
        process.kill()
        process.wait()

        present = os.path.join(os.path.dirname(program), "..", "bench", "window_present_bench")
        if not os.path.exists(present):
            print("no %s: presentation not timed" % present)
            return
        result = subprocess.run([present, "--benchmark_repetitions=10", "--benchmark_format=json"], env=environment,
                                capture_output=True, text=True, check=True)
        runs = {}
        for run in json.loads(result.stdout)["benchmarks"]:
            if run.get("run_type") == "iteration":
                runs.setdefault(run["run_name"], []).append(run["real_time"])
        for name, times in runs.items():
            print("%s presented: median %.1f us (%.1f - %.1f) over %d repetitions"
                  % (name.split("/")[0].replace("_", " "), statistics.median(times), min(times), max(times),
                     len(times)))
    finally:
        server.terminate()
        server.wait()


def wake_ups(pid, seconds=10):
    before = voluntary_switches(pid)
    time.sleep(seconds)
    return voluntary_switches(pid) - before


def main():
    if len(sys.argv) not in (2, 3):
        print(__doc__, file=sys.stderr)
        return 2
    program = os.path.abspath(sys.argv[1])
    runs = int(sys.argv[2]) if len(sys.argv) == 3 else 20
    server, display = start_display()
    try:
        environment = dict(os.environ, DISPLAY=display, TIVORA_WINDOW_SCALE="1", SDL_AUDIODRIVER="dummy")
        xlib, connection = open_xlib(display)
        times = []
        for _ in range(runs):
            process, seconds, _window = start_program(program, environment, xlib, connection)
            times.append(seconds * 1000)
            process.kill()
            process.wait()
        print("start to first frame: min %.1f ms, median %.1f ms, max %.1f ms over %d starts"
              % (min(times), statistics.median(times), max(times), runs))

        process, _seconds, window = start_program(program, environment, xlib, connection)
        time.sleep(1)
        print("wake-ups in 10 s at the menu: %d" % wake_ups(process.pid))
        subprocess.run(["xdotool", "windowfocus", "--sync", str(window), "key", "b"], env=environment, check=True)
        time.sleep(1)
        print("wake-ups in 10 s in a line of input (the cursor blinks): %d" % wake_ups(process.pid))
        process.kill()
        process.wait()
    finally:
        server.terminate()
        server.wait()
    measure_scale_2(program)
    return 0


if __name__ == "__main__":
    sys.exit(main())
