#!/usr/bin/python3
"""User journeys of the window program: the built tivora-window on a virtual X display of its
own, typed at with xdotool and read back from window captures.

Usage: window_journeys.py PROGRAM SCREEN_HELPER JOURNEY
  PROGRAM        the built tivora-window
  SCREEN_HELPER  the built window_screen (the expected first picture; text read from pictures)
  JOURNEY        one of the journeys below, or "list"

Exit status 0 when the journey went as expected, 1 when it did not, 77 when no X server can be
started here (Xvfb, xdotool or xwd missing).
"""

import ctypes
import ctypes.util
import faulthandler
import gzip
import os
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import time

sys.dont_write_bytecode = True  # no cache files beside the sources
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import xwd_image  # noqa: E402

JOURNEY_LIMIT = 100  # seconds: below the test's timeout, so that a journey that hangs says where


def on_journey_limit(_signal, frame):
    faulthandler.dump_traceback()
    raise JourneyFailure("the journey ran past %d s" % JOURNEY_LIMIT)


def die_with_parent():
    """In a child: ends it when the journey's process ends, however that ends."""
    libc = ctypes.CDLL(None)
    pr_set_pdeathsig = 1
    libc.prctl(pr_set_pdeathsig, signal.SIGKILL)

SKIPPED = 77
DEADLINE = 15.0  # seconds for every wait on a condition
WIDTH, HEIGHT = 720, 400

MENU_QUESTION = "Enter your choice of functions ?"
SQUARE_PROMPT = "Enter the number you want Squared? "
CLOSING_PROMPT = "Hit any key to return to system"
FAREWELL = "Thank you for trying this program."
ENDED_TITLE = "TIVORA - ended: press any key or close the window"
NO_DISPLAY = "tivora-window: no display: set DISPLAY or WAYLAND_DISPLAY, or use tivora in a terminal"


class JourneyFailure(Exception):
    pass


def expect(condition, message, screen=None):
    if not condition:
        if screen is not None:
            message += "\nThe window showed:\n" + "\n".join("|%s|" % row for row in screen)
        raise JourneyFailure(message)


class Display:
    """An Xvfb server on a display number it chose itself."""

    def __init__(self):
        read_end, write_end = os.pipe()
        self.server = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write_end), "-screen", "0", "1024x768x24", "-nolisten", "tcp",
             # The first client to leave would otherwise reset the server under the program.
             "-noreset"],
            pass_fds=[write_end], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, preexec_fn=die_with_parent)
        os.close(write_end)
        with os.fdopen(read_end) as numbers:
            number = numbers.readline().strip()
        if not number:
            self.server.kill()
            raise JourneyFailure("Xvfb did not start")
        self.name = ":" + number

    def close(self):
        self.server.terminate()
        try:
            self.server.wait(5)
        except subprocess.TimeoutExpired:
            self.server.kill()


def leak_options():
    """LSAN_OPTIONS for the program: what the system's libraries leave is not the program's."""
    suppressions = os.path.join(os.path.dirname(os.path.abspath(__file__)), "lsan_suppressions.txt")
    return ":".join(filter(None, [os.environ.get("LSAN_OPTIONS"), "suppressions=" + suppressions,
                                  "print_suppressions=0"]))


class Window:
    """The program in its window, with the means to type at it and to read what it shows."""

    def __init__(self, program, helper, display, environment):
        self.helper = helper
        self.display = display
        self.env = dict(os.environ, DISPLAY=display.name, TIVORA_WINDOW_SCALE="1", SDL_AUDIODRIVER="dummy")
        for name in ("TIVORA_WINDOW_ASPECT", "NO87"):
            self.env.pop(name, None)
        self.env.update(environment)
        self.env["LSAN_OPTIONS"] = leak_options()
        self.process = subprocess.Popen([program], env=self.env, stdin=subprocess.DEVNULL,
                                        stdout=subprocess.PIPE, stderr=subprocess.PIPE, preexec_fn=die_with_parent)
        self.id = self.find_window()
        self.xdotool("windowfocus", "--sync", self.id)

    def xdotool(self, *arguments):
        result = subprocess.run(["xdotool"] + list(arguments), env=self.env, capture_output=True, text=True,
                                timeout=DEADLINE)
        expect(result.returncode == 0, "xdotool %s failed: %s" % (" ".join(arguments), result.stderr))
        return result.stdout

    def find_window(self):
        deadline = time.monotonic() + DEADLINE
        while time.monotonic() < deadline:
            if self.process.poll() is not None:
                raise JourneyFailure("the program ended before its window showed: %s"
                                     % self.process.stderr.read().decode(errors="replace"))
            found = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", "^TIVORA$"], env=self.env,
                                   capture_output=True, text=True)
            if found.returncode == 0 and found.stdout.split():
                return found.stdout.split()[0]
            time.sleep(0.05)
        everything = subprocess.run(["xdotool", "search", "--name", ""], env=self.env, capture_output=True, text=True)
        raise JourneyFailure("no window named TIVORA showed; the display holds %r" % everything.stdout)

    def capture_whole(self):
        """(width, height, rgb): the window's size and pixels, 3 bytes each."""
        result = subprocess.run(["timeout", "5", "xwd", "-silent", "-id", self.id], env=self.env,
                                capture_output=True)
        expect(result.returncode == 0, "xwd failed: %s" % result.stderr.decode(errors="replace"))
        return xwd_image.read_xwd(result.stdout)

    def capture(self):
        """The window's pixels as RGB bytes."""
        width, height, rgb = self.capture_whole()
        expect((width, height) == (WIDTH, HEIGHT), "the window is %d x %d, not 720 x 400" % (width, height))
        return rgb

    def read(self, rgb=None):
        """The 25 rows of text the window shows."""
        result = subprocess.run([self.helper, "read"], input=rgb if rgb is not None else self.capture(),
                                capture_output=True, env=self.env)
        expect(result.returncode == 0, "window_screen read failed: %s" % result.stderr.decode(errors="replace"))
        return result.stdout.decode().split("\n")[:25]

    def wait_for(self, what, condition):
        deadline = time.monotonic() + DEADLINE
        screen = None
        while time.monotonic() < deadline:
            expect(self.process.poll() is None, "the program ended while waiting for %s" % what, screen)
            screen = self.read()
            if condition(screen):
                return screen
            time.sleep(0.05)
        raise JourneyFailure("the window never showed %s" % what + "\nThe window showed:\n" +
                             "\n".join("|%s|" % row for row in screen or []))

    def wait_for_text(self, row, column, text):
        """Waits until `text` stands at (row, column), both from 1."""
        return self.wait_for("%r at row %d, column %d" % (text, row, column),
                             lambda screen: screen[row - 1][column - 1:column - 1 + len(text)] == text)

    def keys(self, *names):
        self.xdotool("key", "--delay", "30", *names)

    def type(self, text):
        self.xdotool("type", "--delay", "30", text)

    def title(self):
        return self.xdotool("getwindowname", self.id).strip()

    def wait_for_title(self, title):
        deadline = time.monotonic() + DEADLINE
        while time.monotonic() < deadline:
            expect(self.process.poll() is None, "the program ended while waiting for the title %r" % title)
            if self.title() == title:
                return
            time.sleep(0.05)
        raise JourneyFailure("the window's title stayed %r, not %r" % (self.title(), title))

    def wait_end(self):
        try:
            self.process.wait(DEADLINE)
        except subprocess.TimeoutExpired:
            raise JourneyFailure("the program did not end")
        return self.process.returncode

    def stop(self):
        if self.process.poll() is None:
            self.process.kill()
            self.process.wait()


def menu_shown(window):
    return window.wait_for_text(19, 20, MENU_QUESTION)


def expect_silent_end(window, status, allowed):
    error = window.process.stderr.read()
    expect(status in allowed, "the program ended with status %r, not one of %r (it said %r)" % (status, allowed, error))
    expect(error == b"", "the program said %r on its standard error" % error)


def farewell_kept(window):
    """After H: the farewell stays on view, the window titled as ended, until a key."""
    window.wait_for("the farewell", lambda screen: any(FAREWELL in row for row in screen))
    window.wait_for_title(ENDED_TITLE)
    time.sleep(0.5)
    expect(window.process.poll() is None, "the window closed by itself after the farewell")
    screen = window.read()
    expect(any(FAREWELL in row for row in screen), "the farewell is no longer shown", screen)


def answer_closing_prompt(window, row):
    window.wait_for_text(row, 1, CLOSING_PROMPT)
    # The prompt throws away the keys typed during its first moments: press until it ends.
    deadline = time.monotonic() + DEADLINE
    while window.process.poll() is None and time.monotonic() < deadline:
        window.keys("space")
        time.sleep(0.2)


# The journeys. Each takes the running window and a scratch directory.

def journey_menu_picture(window, scratch):
    """The first picture is the raster of the program's menu, pixel for pixel."""
    expected = subprocess.run([window.helper, "menu"], capture_output=True, env=window.env, check=True).stdout
    expect(len(expected) == WIDTH * HEIGHT * 3, "window_screen menu gave %d bytes" % len(expected))
    deadline = time.monotonic() + DEADLINE
    shown = window.capture()
    while shown != expected and time.monotonic() < deadline:
        time.sleep(0.05)
        shown = window.capture()
    if shown != expected:
        differing = sum(1 for i in range(0, len(shown), 3) if shown[i:i + 3] != expected[i:i + 3])
        xwd_image.write_png(os.path.join(scratch, "shown.png"), WIDTH, HEIGHT, shown)
        raise JourneyFailure("%d pixels differ from the raster of the menu" % differing, window.read(shown))
    window.keys("h")
    farewell_kept(window)
    window.keys("space")
    expect_silent_end(window, window.wait_end(), (0,))


def letter_boxed(width, height, rgb):
    """The 720 x 400 picture centred in a window's pixels, and whether all around it is black."""
    left, top = (width - WIDTH) // 2, (height - HEIGHT) // 2
    picture = b"".join(rgb[((top + y) * width + left) * 3:((top + y) * width + left + WIDTH) * 3]
                       for y in range(HEIGHT))
    black = all(rgb[(y * width + x) * 3:(y * width + x) * 3 + 3] == b"\0\0\0"
                for y in range(0, height, 7) for x in range(0, width, 7)
                if not (left <= x < left + WIDTH and top <= y < top + HEIGHT))
    return picture, black


def journey_resized(window, scratch):
    """A resize draws the window whole: the same picture, exact, letter-boxed in black."""
    expected = subprocess.run([window.helper, "menu"], capture_output=True, env=window.env, check=True).stdout
    menu_shown(window)

    def shows_menu_in(size, what):
        deadline = time.monotonic() + DEADLINE
        while True:
            width, height, rgb = window.capture_whole()
            if (width, height) == size:
                picture, black = letter_boxed(width, height, rgb)
                if picture == expected and black:
                    return
            if time.monotonic() > deadline:
                raise JourneyFailure("%s: the window (%d x %d) never showed the menu whole in %d x %d"
                                     % (what, width, height, size[0], size[1]))
            time.sleep(0.05)

    window.xdotool("windowmove", "--sync", window.id, "0", "0")  # all of it on the screen, for xwd
    window.xdotool("windowsize", window.id, "1000", "500")
    shows_menu_in((1000, 500), "resized")
    # Full screen needs a window manager, which the virtual display has not: Alt+Enter is shown in
    # window_picture_test, on SDL's dummy display.
    window.xdotool("windowsize", window.id, "720", "400")
    shows_menu_in((720, 400), "back to 720 x 400")


def journey_exercise(window, scratch):
    """A square typed and answered (after a key that only rings the bell), back to the menu and out."""
    menu_shown(window)
    window.type("b")
    window.wait_for_text(8, 15, SQUARE_PROMPT)
    window.keys("Up")  # only the bell: a tone through the (dummy) sound device
    window.type("12")
    window.keys("Return")
    screen = window.wait_for_text(13, 10, "Would you like to Square another number (Y/N)")
    expect(any("The Square of 12 = 144" in row for row in screen), "no result line for 12", screen)
    window.type("n")
    menu_shown(window)
    window.type("h")  # the farewell, kept on view until a key
    farewell_kept(window)
    window.keys("shift")  # no key of its own
    time.sleep(0.3)
    expect(window.process.poll() is None, "Shift alone closed the ended window")
    window.keys("Return")
    expect_silent_end(window, window.wait_end(), (0,))


def journey_ended_window_closed(window, scratch):
    """Closing the window that keeps the farewell ends the program with its own status, 0."""
    menu_shown(window)
    window.type("h")
    farewell_kept(window)
    send_delete_window(window)
    expect_silent_end(window, window.wait_end(), (0,))


def journey_error_report(window, scratch):
    """A division by zero: the report, the closing prompt, and the end on the next key."""
    menu_shown(window)
    window.type("g")
    window.wait_for("the first operand's prompt", lambda screen: any("?" in row for row in screen[5:12]))
    window.type("1")
    window.keys("Return")
    window.wait_for("the second operand's prompt",
                    lambda screen: sum(row.count("?") for row in screen[5:14]) >= 2)
    window.type("0")
    window.keys("Return")
    screen = window.wait_for("the error report",
                             lambda screen: any(row.startswith("Division by zero") for row in screen))
    report_row = next(i for i, text in enumerate(screen) if text.startswith("Division by zero")) + 1
    # The report ends with a line end, and the prompt begins with one.
    answer_closing_prompt(window, report_row + 2)
    expect_silent_end(window, window.wait_end(), (11,))  # the error's number


def square_typed(window, digits):
    """From the menu to exercise B's prompt, with `digits` typed there."""
    menu_shown(window)
    window.type("b")
    window.wait_for_text(8, 15, SQUARE_PROMPT)
    window.type(digits)
    window.wait_for_text(8, 15, SQUARE_PROMPT + digits)


def journey_break(window, scratch):
    """Ctrl+Pause while a number is typed: "*Break*" after it, and the closing prompt."""
    square_typed(window, "12")
    window.keys("ctrl+Pause")
    window.wait_for_text(8, 15, SQUARE_PROMPT + "12*Break*")
    answer_closing_prompt(window, 9)
    expect_silent_end(window, window.wait_end(), (130,))  # the break's


def journey_pause(window, scratch):
    """Pause holds the program; Shift does not resume it, the next key does and is used up."""
    square_typed(window, "1")
    window.keys("Pause", "shift", "2")
    window.type("3")
    window.keys("Return")
    screen = window.wait_for_text(13, 10, "Would you like to Square another number (Y/N)")
    expect(any("The Square of 13 = 169" in row for row in screen), "the key that resumed was typed", screen)


def journey_pause_by_stand_in(window, scratch):
    """Ctrl+Alt+S with S let go last holds the program as Pause does: the next key resumes it."""
    square_typed(window, "1")
    window.xdotool("keydown", "ctrl", "alt", "s")
    window.xdotool("keyup", "ctrl")
    window.xdotool("keyup", "alt")
    window.xdotool("keyup", "s")
    window.keys("2")
    window.type("3")
    window.keys("Return")
    screen = window.wait_for_text(13, 10, "Would you like to Square another number (Y/N)")
    expect(any("The Square of 13 = 169" in row for row in screen), "S's release ended the pause", screen)


def journey_printer_echo(window, scratch):
    """Ctrl+Print Screen at the menu switches printer echo on before the next step."""
    menu_shown(window)
    window.keys("ctrl+Print")
    window.type("b")
    window.wait_for_text(8, 15, SQUARE_PROMPT)
    window.type("12")
    window.keys("Return")
    window.wait_for_text(13, 10, "Would you like to Square another number (Y/N)")
    printed = open(window.env["TIVORA_PRINTER"], "rb").read()
    expect(b"Enter the number you want Squared? 12" in printed and b"The Square of 12 = 144" in printed,
           "the printer got %r" % printed)


def journey_alt_numpad(window, scratch):
    """Alt with 1, 3, 0 on the keypad types é, which is no number."""
    menu_shown(window)
    window.type("b")
    window.wait_for_text(8, 15, SQUARE_PROMPT)
    # Num Lock is off on the virtual display, where the keypad's 1, 3 and 0 are End, Page Down
    # and Insert.
    window.xdotool("keydown", "alt")
    window.keys("KP_End", "KP_Next", "KP_Insert")
    window.xdotool("keyup", "alt")
    window.wait_for_text(8, 15, SQUARE_PROMPT + "é")
    window.keys("Return")
    window.wait_for_text(10, 1, "Redo from start")


class XClientMessageEvent(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                ("display", ctypes.c_void_p), ("window", ctypes.c_ulong), ("message_type", ctypes.c_ulong),
                ("format", ctypes.c_int), ("data", ctypes.c_long * 5)]


class XEvent(ctypes.Union):
    _fields_ = [("xclient", XClientMessageEvent), ("pad", ctypes.c_long * 24)]


def send_delete_window(window):
    """What a window manager sends when the user closes the window."""
    library = ctypes.util.find_library("X11")
    expect(library is not None, "libX11 is missing")
    xlib = ctypes.CDLL(library)
    xlib.XOpenDisplay.restype = ctypes.c_void_p
    xlib.XOpenDisplay.argtypes = [ctypes.c_char_p]
    xlib.XInternAtom.restype = ctypes.c_ulong
    xlib.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
    xlib.XSendEvent.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_long,
                                ctypes.POINTER(XEvent)]
    xlib.XFlush.argtypes = [ctypes.c_void_p]
    xlib.XCloseDisplay.argtypes = [ctypes.c_void_p]
    connection = xlib.XOpenDisplay(window.display.name.encode())
    expect(connection is not None, "could not open the display")
    event = XEvent()
    event.xclient.type = 33  # ClientMessage
    event.xclient.window = int(window.id)
    event.xclient.message_type = xlib.XInternAtom(connection, b"WM_PROTOCOLS", 0)
    event.xclient.format = 32
    event.xclient.data[0] = xlib.XInternAtom(connection, b"WM_DELETE_WINDOW", 0)
    xlib.XSendEvent(connection, int(window.id), 0, 0, ctypes.byref(event))
    xlib.XFlush(connection)
    xlib.XCloseDisplay(connection)


def journey_window_closed(window, scratch):
    """Closing the window while a number is typed ends the program at once, silently, by SIGHUP."""
    menu_shown(window)
    window.type("b")
    window.wait_for_text(8, 15, SQUARE_PROMPT)
    window.type("12")
    send_delete_window(window)
    expect_silent_end(window, window.wait_end(), (-signal.SIGHUP,))


def journey_window_killed(window, scratch):
    """The window destroyed from outside, or its connection killed: the same end as closing it."""
    menu_shown(window)
    window.xdotool("windowkill", window.id)
    expect_silent_end(window, window.wait_end(), (-signal.SIGHUP,))


# Journeys that start the program themselves, on the display alone.

def display_journey_no_font(program, helper, display, scratch):
    """Without a usable font the program says so in one line and ends with 1, opening no window;
    a FIFO or a folder is refused at once, never opened as a file."""
    fifo = os.path.join(scratch, "font.fifo")
    os.mkfifo(fifo)
    folder = os.path.join(scratch, "fonts")
    os.mkdir(folder)
    for path, said in ((os.path.join(scratch, "none.psf"), "No such file or directory"),
                       (fifo, "is a FIFO"), (folder, "is a folder")):
        environment = dict(os.environ, DISPLAY=display.name, TIVORA_FONT=path, LSAN_OPTIONS=leak_options())
        started = time.monotonic()
        result = subprocess.run([program], env=environment, stdin=subprocess.DEVNULL, capture_output=True,
                                timeout=DEADLINE)
        lines = result.stderr.decode(errors="replace").splitlines()
        expect(result.returncode == 1, "with %s the program ended with %r, not 1" % (path, result.returncode))
        expect(len(lines) == 1 and path in lines[0] and said in lines[0], "with %s the program said %r" % (path, lines))
        expect(time.monotonic() - started < 1, "with %s the program took %.1f s" % (path, time.monotonic() - started))
    windows = subprocess.run(["xdotool", "search", "--name", "^TIVORA$"], env=environment, capture_output=True,
                             text=True)
    expect(windows.stdout.strip() == "", "a window was left: %r" % windows.stdout)


def display_journey_start_errors(program, helper, display, scratch):
    """The command line's answers and the start-up errors as every entry gives them: an answer on
    standard output with 0, an error line "tivora-window: ..." on standard error with a status that
    is not 0, and no window."""
    cases = [
        (["--version"], {}, 0, r"tivora-window \d+\.\d+\.\d+\n", ""),
        (["--frobnicate"], {}, 2, r"", "tivora-window: unknown argument '--frobnicate'\nUsage: tivora-window"),
        ([], {"TIVORA_WINDOW_SCALE": "9"}, 1, r"", "tivora-window: TIVORA_WINDOW_SCALE must be a whole number"),
    ]
    for arguments, variables, status, out, err in cases:
        environment = dict(os.environ, DISPLAY=display.name, **variables)
        result = subprocess.run([program] + arguments, env=environment, stdin=subprocess.DEVNULL,
                                capture_output=True, timeout=DEADLINE)
        said = (result.stdout.decode(errors="replace"), result.stderr.decode(errors="replace"))
        what = "%r %r" % (arguments, variables)
        expect(result.returncode == status, "%s ended with %r, not %r" % (what, result.returncode, status))
        expect(re.fullmatch(out, said[0]) and said[1].startswith(err) and (err or not said[1]),
               "%s said %r" % (what, said))
        if status == 1:
            expect(said[1].count("\n") == 1, "%s said more than its error line: %r" % (what, said[1]))


def display_journey_no_display(program, helper, display, scratch):
    """With no display named, one line and status 1 within a second: SDL's offscreen or dummy
    drivers are never taken unasked."""
    environment = {name: value for name, value in os.environ.items()
                   if name not in ("DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER")}
    for extra in ({}, {"DISPLAY": "", "WAYLAND_DISPLAY": ""}, {"DISPLAY": ":999"}):
        started = time.monotonic()
        result = subprocess.run([program], env=dict(environment, LSAN_OPTIONS=leak_options(), **extra),
                                stdin=subprocess.DEVNULL, capture_output=True, timeout=DEADLINE)
        seconds = time.monotonic() - started
        said = result.stderr.decode(errors="replace")
        expect(result.returncode == 1, "with %r the program ended with %r, not 1" % (extra, result.returncode))
        expect(said == NO_DISPLAY + "\n", "with %r the program said %r" % (extra, said))
        expect(seconds < 1, "with %r the program took %.1f s to end" % (extra, seconds))


def display_journey_two_member_font(program, helper, display, scratch):
    """A gzip font of two members (as cat a.gz b.gz makes) gives the same menu, pixel for pixel."""
    expected = subprocess.run([helper, "menu"], capture_output=True, check=True,
                              env=dict(os.environ, DISPLAY=display.name)).stdout
    system_font = "/usr/share/consolefonts/default8x16.psf.gz"
    if not os.path.exists(system_font):
        print("no %s: the journey only checks the program starts" % system_font)
        return
    with open(system_font, "rb") as f:
        font = gzip.decompress(f.read())
    path = os.path.join(scratch, "two.psf.gz")
    with open(path, "wb") as f:
        f.write(gzip.compress(font[:1000], mtime=0) + gzip.compress(font[1000:], mtime=0))
    window = Window(program, helper, display, {"TIVORA_FONT": path})
    try:
        deadline = time.monotonic() + DEADLINE
        shown = window.capture()
        while shown != expected and time.monotonic() < deadline:
            time.sleep(0.05)
            shown = window.capture()
        expect(shown == expected, "the menu drawn with the two-member font differs", window.read(shown))
    finally:
        window.stop()


def display_journey_signals(program, helper, display, scratch):
    """SIGTERM and SIGINT from outside end the program at once, by their default actions."""
    for sent in (signal.SIGTERM, signal.SIGINT):
        window = Window(program, helper, display, {})
        try:
            menu_shown(window)
            window.process.send_signal(sent)
            expect_silent_end(window, window.wait_end(), (-sent,))
        finally:
            window.stop()


JOURNEYS = {name[len("journey_"):]: function for name, function in sorted(globals().items())
            if name.startswith("journey_")}
DISPLAY_JOURNEYS = {name[len("display_journey_"):]: function for name, function in sorted(globals().items())
                    if name.startswith("display_journey_")}


def main():
    if len(sys.argv) == 2 and sys.argv[1] == "list":
        print("\n".join(sorted(list(JOURNEYS) + list(DISPLAY_JOURNEYS))))
        return 0
    if len(sys.argv) != 4 or (sys.argv[3] not in JOURNEYS and sys.argv[3] not in DISPLAY_JOURNEYS):
        print(__doc__, file=sys.stderr)
        return 2
    program, helper, name = sys.argv[1:]
    missing = [tool for tool in ("Xvfb", "xdotool", "xwd", "timeout") if shutil.which(tool) is None]
    if missing:
        print("skipped: no X server can be started here (missing %s)" % ", ".join(missing))
        return SKIPPED
    signal.signal(signal.SIGALRM, on_journey_limit)
    signal.alarm(JOURNEY_LIMIT)
    with tempfile.TemporaryDirectory() as scratch:
        display = Display()
        window = None
        try:
            if name in DISPLAY_JOURNEYS:
                DISPLAY_JOURNEYS[name](program, helper, display, scratch)
            else:
                window = Window(program, helper, display, {"TIVORA_PRINTER": os.path.join(scratch, "printer")})
                JOURNEYS[name](window, scratch)
        except JourneyFailure as failure:
            print("journey %s failed: %s" % (name, failure), file=sys.stderr)
            return 1
        finally:
            if window is not None:
                window.stop()
            display.close()
    print("journey %s passed" % name)
    return 0


if __name__ == "__main__":
    sys.exit(main())
