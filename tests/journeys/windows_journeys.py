#!/usr/bin/python3
"""User journeys of the Windows program: tivora.exe under wine, in a tmux pane of 80 x 25.

Usage: windows_journeys.py prepare WINE
       windows_journeys.py list
       windows_journeys.py WINE PROGRAM JOURNEY

wine shows its console in the terminal it runs in, so the pane shows the console's cells, and
keys typed there reach the program as the console's key records. WINEPREFIX names the private
prefix; "prepare" makes it once (the first start of wine takes seconds).

Exit status 0 when the journey went as expected, 1 when it did not, 77 when tmux is missing or
wine cannot start at all.
"""

import fcntl
import os
import subprocess
import sys
import tempfile
import time

sys.dont_write_bytecode = True  # no cache files beside the sources
import tmux_pane  # noqa: E402
from tmux_pane import JourneyFailure, TmuxPane, expect  # noqa: E402
from journeys import (BREAK_STATUS, CLOSING_PROMPT, FAREWELL, MENU, answer_closing_prompt,  # noqa: E402
                      blank_rows, rows_are, type_line)

SKIPPED = 77

# wine starts in well under a second, but while the machine is busy (a whole test run beside it)
# its first screen has been seen to take longer than the deadline of a screen change: the menu
# gets a minute.
MENU_DEADLINE = 60.0


def wait_menu(pane):
    return pane.wait_for(lambda screen: rows_are(screen, MENU), "the main menu", deadline=MENU_DEADLINE)


# The exit status of each ending, as the terminal program gives it: 0, the error's number (11 for
# the division by zero), the break's code.
EXIT_STATUS = {"farewell": 0, "error": 11, "break": BREAK_STATUS}

# wine's console writes the 16 colours as the ANSI ones; light grey and black are the terminal's
# default colours (SGR 39 and 49), which the capture shows as no colour at all.
SGR = {"cyan": "36", "light grey": None, "dark grey": "90", "yellow": "93", "light blue": "94",
       "green": "32", "black": None}

# What the terminal sends for the keys that tmux's own names give in a form wine does not read.
HOME = b"\x1b[H"
END = b"\x1b[F"


def prefix():
    return os.environ.get("WINEPREFIX", "")


def prepare(wine):
    """Makes the private prefix once, whoever asks first; the others wait for it."""
    folder = prefix()
    if not folder:
        print("WINEPREFIX is not set")
        return SKIPPED
    os.makedirs(os.path.dirname(folder) or ".", exist_ok=True)
    with open(folder + ".lock", "w") as lock:
        fcntl.flock(lock, fcntl.LOCK_EX)
        if not os.path.exists(os.path.join(folder, "system.reg")):
            environment = dict(os.environ, WINEDEBUG="-all", WINEDLLOVERRIDES="mscoree,mshtml=")
            try:
                subprocess.run([wine, "wineboot", "--init"], env=environment, timeout=240,
                               stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
                subprocess.run([os.path.join(os.path.dirname(wine), "wineserver"), "-w"], env=environment,
                               timeout=60, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            except (OSError, subprocess.TimeoutExpired) as failure:
                print("wine cannot start: %s" % failure)
                return SKIPPED
        if not os.path.exists(os.path.join(folder, "system.reg")):
            print("wine cannot start: it made no prefix at %s" % folder)
            return SKIPPED
    return 0


def expect_colour(screen, row, column, colour, what):
    cell = screen.cell(row, column)
    expect(cell.fg == SGR[colour], "%s (%r at row %d, column %d) has SGR %s, not %s (%s)"
           % (what, cell.char, row, column, cell.fg, SGR[colour], colour), screen)


def expect_end(pane, ending, cursor):
    status = pane.wait_exit()
    screen = pane.screen()
    expect(status == EXIT_STATUS[ending], "the %s ended with status %d, not %d"
           % (ending, status, EXIT_STATUS[ending]), screen)
    expect(screen.cursor == cursor and screen.cursor_visible,
           "the cursor stands visible at row %d, column %d" % cursor, screen)
    return screen


SQUARED = (8, 15, "Enter the number you want Squared? ")


def choose_square(pane):
    wait_menu(pane)
    pane.keys("b")
    return pane.wait_text(*SQUARED)


# -- the journeys ---------------------------------------------------------------------------------

def journey_menu(run):
    """The menu's picture and colours, with the cursor hidden."""
    pane = run.start()
    screen = wait_menu(pane)
    expect(not screen.cursor_visible, "the cursor is hidden while the menu waits", screen)
    for row, column, colour, what in [
        (2, 27, "cyan", "the title"),
        (3, 29, "light grey", "the credit"),
        (6, 13, "dark grey", "the frame's corner"),
        (21, 60, "dark grey", "the frame's last corner"),
        (6, 27, "yellow", "the heading"),
        (8, 17, "light blue", "item A"),
        (15, 17, "light blue", "item H"),
        (19, 20, "light grey", "the question"),
    ]:
        expect_colour(screen, row, column, colour, what)
    expect(screen.cell(6, 27).bg == SGR["black"], "the heading stands on black", screen)


def journey_editing_keys(run):
    """An exercise typed with the editing keys; its result; N back to the menu; H the farewell."""
    pane = run.start()
    text = SQUARED[2]
    begin = SQUARED[1] + len(text)
    screen = choose_square(pane)
    expect(screen.cursor == (8, begin) and screen.cursor_visible, "the cursor waits at the line", screen)

    def line_is(line, edit_position, what):
        return pane.wait_for(lambda s: s.text(8, 15, len(text) + len(line) + 1) == text + line + " "
                             and s.cursor == (8, begin + edit_position), what)

    pane.type("123")
    line_is("123", 3, "123 typed")
    pane.raw(HOME)
    line_is("123", 0, "Home at the start of the line")
    pane.keys("Delete")
    line_is("23", 0, "Delete taking the 1")
    pane.keys("Insert")
    pane.type("9")
    line_is("923", 1, "9 inserted")
    pane.raw(END)
    line_is("923", 3, "End at the end of the line")
    pane.keys("F1", "Left", "BSpace")
    line_is("93", 1, "F1 doing nothing, Left and Backspace taking the 2")
    pane.keys("Escape")
    line_is("", 0, "Esc erasing the line")
    pane.type("9234")
    pane.keys("Enter")
    screen = pane.wait_text(10, 15, "The Square of 9234 = 85266756 ")
    pane.wait_text(13, 10, "Would you like to Square another number (Y/N) ")
    expect_colour(screen, 8, 15, "green", "the prompt")
    expect_colour(screen, 13, 10, "light blue", "the question")
    pane.keys("n")
    wait_menu(pane)
    pane.keys("h")
    screen = expect_end(pane, "farewell", (10, 1))
    expect(rows_are(screen, FAREWELL), "the farewell stays", screen)
    expect(blank_rows(screen, [1, 4, 5, 6, 7] + list(range(10, 26))), "nothing else is left", screen)


def journey_division_by_zero(run):
    """Exercise G with 7 and 0: the report on row 14, the closing prompt on row 16, one key ends."""
    pane = run.start()
    prompts = [(8, 10, "    Enter the number you want to divide? "),
               (9, 10, "Enter the number to divide the first by? ")]
    wait_menu(pane)
    pane.keys("g")
    pane.wait_text(*prompts[0])
    type_line(pane, prompts[0], "7")
    pane.wait_text(*prompts[1])
    type_line(pane, prompts[1], "0")
    screen = pane.wait_text(16, 1, CLOSING_PROMPT)
    expect(screen.line(13) == " " * 14 + "The answer is 7 Divided by 0 =", "the result line stops at =", screen)
    expect(screen.line(14).startswith("Division by zero in line No line number in module TIVORA1  at address "),
           "row 14 holds the error report", screen)
    expect(screen.line(15) == "", "row 15 is left alone", screen)
    expect(pane.exit_status() is None, "the program waits for a key", screen)
    answer_closing_prompt(pane)
    screen = expect_end(pane, "error", (17, 1))
    expect(screen.line(16) == CLOSING_PROMPT, "the report stays on the screen", screen)


def journey_break_at_menu(run):
    """Ctrl+Alt+B at the menu: after the next key "*Break*" over the start of the question."""
    pane = run.start()
    wait_menu(pane)
    pane.keys("C-M-b")
    pane.keys("a")
    screen = pane.wait_text(20, 1, CLOSING_PROMPT)
    expect(screen.text(19, 20, 33) == "*Break*our choice of functions ? ",
           "\"*Break*\" covers columns 20 to 26 and the key is not echoed", screen)
    answer_closing_prompt(pane)
    expect_end(pane, "break", (21, 1))


def journey_ctrl_c_at_menu(run):
    """Ctrl+C at the menu is an ordinary key: the menu is drawn again and H still says farewell."""
    pane = run.start()
    wait_menu(pane)
    pane.keys("C-c")
    pane.keys("h")
    screen = expect_end(pane, "farewell", (10, 1))
    expect(rows_are(screen, FAREWELL), "the farewell, not the closing prompt", screen)


def journey_break_by_ctrl_c(run):
    """Ctrl+C in the line is the break: the edit position goes to the end, then "*Break*"."""
    pane = run.start()
    choose_square(pane)
    pane.type("123")
    pane.keys("Left", "Left")
    pane.wait_for(lambda s: s.cursor == (8, 51), "the cursor two places left")
    pane.keys("C-c")
    screen = pane.wait_text(9, 1, CLOSING_PROMPT)
    expect(screen.text(8, 50, 10) == "123*Break*", "the notice follows the whole line", screen)
    answer_closing_prompt(pane)
    expect_end(pane, "break", (10, 1))


# The pause takes hold at the program's next check, which nothing on the screen shows; keys that
# reach it before then are typed, as on the PC. The key that resumes is typed a moment later, as a
# person would.
PAUSE_TAKES_HOLD = 0.5


def journey_pause(run):
    """Ctrl+Alt+S holds the program in the line editor; the next letter resumes it, untyped."""
    pane = run.start()
    choose_square(pane)
    pane.type("1")
    pane.wait_text(8, 15, SQUARED[2] + "1")
    pane.keys("C-M-s")
    time.sleep(PAUSE_TAKES_HOLD)
    pane.type("2")
    pane.type("3")
    screen = pane.wait_text(8, 15, SQUARED[2] + "13")
    expect(screen.text(8, 15 + len(SQUARED[2]), 3) == "13 ", "the letter that resumed is not typed", screen)
    pane.keys("Enter")
    pane.wait_text(10, 15, "The Square of 13 = 169 ")


def journey_printer_echo(run):
    """Ctrl+Alt+P switches printer echo: the screens' text goes to TIVORA_PRINTER's file too."""
    printer_file = os.path.join(run.folder, "printer")
    pane = run.start({"TIVORA_PRINTER": printer_file})
    wait_menu(pane)
    pane.keys("C-M-p")
    pane.keys("b")
    pane.wait_text(*SQUARED)
    type_line(pane, SQUARED, "12")
    pane.wait_text(13, 10, "Would you like to Square another number (Y/N) ")
    with open(printer_file, "rb") as printed:
        text = printed.read()
    for part in (b"Enter the number you want Squared? 12\r\n", b"The Square of 12 = 144 \r\n",
                 b"Would you like to Square another number (Y/N) "):
        expect(part in text, "the printer got %r; it holds %r" % (part, text))


def journey_printer_missing(run):
    """Printer echo to a folder that is not there ends the program with "Device unavailable"."""
    pane = run.start({"TIVORA_PRINTER": os.path.join(run.folder, "no-such-folder", "printer")})
    wait_menu(pane)
    pane.keys("C-M-p")
    pane.keys("b")
    screen = pane.wait_for(lambda s: s.find(CLOSING_PROMPT) is not None, "the closing prompt")
    expect(screen.find("Device unavailable in line No line number in module TIVORA1  at address ") is not None,
           "the report names the missing device", screen)
    answer_closing_prompt(pane)
    status = pane.wait_exit()
    expect(status == 68, "the program ended with the error's number, not %d" % status, pane.screen())


def given_back_journey(ending, keys, cursor, typed_ahead=""):
    def journey(run):
        report_file = os.path.join(run.folder, "report")
        pane = run.start(checked=report_file)
        wait_menu(pane)
        keys(pane)
        if ending != "farewell":
            answer_closing_prompt(pane)
        expect_end(pane, ending, cursor)
        with open(report_file) as report:
            lines = report.read().splitlines()
        wanted = ["exit %d" % EXIT_STATUS[ending]] + (["typed ahead: " + typed_ahead] if typed_ahead else [])
        expect(lines == wanted, "the console is given back as found, with %r typed ahead; the check says %r"
               % (typed_ahead, lines), pane.screen())

    journey.__doc__ = "The %s gives the console back as it found it%s." % (
        ending, ", and the keys typed ahead" if typed_ahead else "")
    return journey


def division_by_zero_keys(pane):
    pane.keys("g")
    pane.wait_text(8, 10, "    Enter the number you want to divide? ")
    pane.keys("7", "Enter")
    pane.wait_text(9, 10, "Enter the number to divide the first by? ")
    pane.keys("0", "Enter")


def ctrl_c_in_a_line_keys(pane):
    pane.keys("b")
    pane.wait_text(*SQUARED)
    pane.type("12")
    pane.wait_text(8, 15, SQUARED[2] + "12")
    pane.keys("C-c")


JOURNEYS = {
    "menu": journey_menu,
    "editing_keys": journey_editing_keys,
    "division_by_zero": journey_division_by_zero,
    "break_at_menu": journey_break_at_menu,
    "break_by_ctrl_c": journey_break_by_ctrl_c,
    "ctrl_c_at_menu": journey_ctrl_c_at_menu,
    "pause": journey_pause,
    "printer_echo": journey_printer_echo,
    "printer_missing": journey_printer_missing,
    "given_back_farewell": given_back_journey("farewell", lambda pane: pane.type("hxy"), (10, 1), "xy"),
    "given_back_error": given_back_journey("error", division_by_zero_keys, (17, 1)),
    "given_back_break": given_back_journey("break", ctrl_c_in_a_line_keys, (10, 1)),
}


class Run:
    def __init__(self, wine, program, name, folder):
        self.wine, self.program, self.name, self.folder = wine, program, name, folder
        self.panes = []

    def start(self, extra_environment=None, checked=None):
        """The program in a new pane; with `checked`, under console_check, whose report goes there."""
        environment = {"WINEDEBUG": "-all", "WINEPREFIX": prefix()}
        environment.update(extra_environment or {})
        command = [self.wine, self.program]
        if checked is not None:
            check = os.path.join(os.path.dirname(os.path.dirname(self.program)), "console_check.exe")
            command = [self.wine, check, checked, self.program]
        pane = TmuxPane(command, environment, "windows-%s-%d" % (self.name, len(self.panes)))
        self.panes.append(pane)
        return pane

    def close(self):
        for pane in self.panes:
            pane.close()


def main(arguments):
    if len(arguments) == 2 and arguments[1] == "list":
        print("\n".join(JOURNEYS))
        return 0
    if len(arguments) == 3 and arguments[1] == "prepare":
        return prepare(arguments[2])
    if len(arguments) != 4 or arguments[3] not in JOURNEYS:
        print(__doc__, file=sys.stderr)
        return 2
    if not tmux_pane.tmux_available():
        print("tmux is not installed: the journeys in a terminal multiplexer are skipped")
        return SKIPPED
    _, wine, program, name = arguments
    ready = prepare(wine)
    if ready != 0:
        return ready
    # The first start in a prefix may take seconds; the waits of a journey are for the program.
    tmux_pane.DEFAULT_DEADLINE = 30.0
    with tempfile.TemporaryDirectory(prefix="tivora-wine-journey-") as folder:
        run = Run(wine, program, name, folder)
        tmux_pane.install_cleanup(run.panes)
        try:
            JOURNEYS[name](run)
        except JourneyFailure as failure:
            print("journey %s (%s) failed: %s" % (name, JOURNEYS[name].__doc__, failure), file=sys.stderr)
            return 1
        finally:
            run.close()
    print("journey %s under wine: as expected" % name)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
