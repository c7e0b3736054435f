#!/usr/bin/python3
"""User journeys: the built program in a real terminal multiplexer, driven key by key.

Usage: journeys.py PROGRAM JOURNEY TERMINAL
  PROGRAM   the built program
  JOURNEY   one of the journeys below, or "list"
  TERMINAL  xterm-256color, truecolor (xterm-256color with COLORTERM=truecolor) or linux

Exit status 0 when the journey went as expected, 1 when it did not, 77 when tmux is missing.
"""

import os
import re
import signal
import sys
import tempfile
import time

sys.dont_write_bytecode = True  # no cache files beside the sources
import tmux_pane  # noqa: E402
from tmux_pane import JourneyFailure, TmuxPane, expect  # noqa: E402

SKIPPED = 77

# The environment of each kind of terminal; None removes the variable.
TERMINALS = {
    "xterm-256color": {"TERM": "xterm-256color", "COLORTERM": None},
    "truecolor": {"TERM": "xterm-256color", "COLORTERM": "truecolor"},
    "linux": {"TERM": "linux", "COLORTERM": None},
}

# The PC colours the program uses, as each kind of terminal is told them: the VGA text-mode RGB,
# the nearest of the 256 indexed colours (from the 6x6x6 cube and the grey ramp), and the ANSI
# number (the PC has blue in bit 0, ANSI has red there; bit 3 is the bright half).
PALETTE = {
    # pc: (VGA RGB, nearest 256, ANSI)
    0: ((0x00, 0x00, 0x00), 16, 0),    # black
    2: ((0x00, 0xAA, 0x00), 34, 2),    # green
    3: ((0x00, 0xAA, 0xAA), 37, 6),    # cyan
    7: ((0xAA, 0xAA, 0xAA), 248, 7),   # light grey
    8: ((0x55, 0x55, 0x55), 240, 8),   # dark grey
    9: ((0x55, 0x55, 0xFF), 63, 12),   # light blue
    14: ((0xFF, 0xFF, 0x55), 227, 11),  # yellow
}
BLACK, GREEN, CYAN, LIGHT_GREY, DARK_GREY, LIGHT_BLUE, YELLOW = 0, 2, 3, 7, 8, 9, 14


def sgr_colour(terminal, pc, background=False):
    """The SGR parameters that select PC colour `pc` on this kind of terminal."""
    rgb, indexed, ansi = PALETTE[pc]
    base = 40 if background else 30
    if terminal == "truecolor":
        return "%d;2;%d;%d;%d" % ((base + 8,) + rgb)
    if terminal == "xterm-256color":
        return "%d;5;%d" % (base + 8, indexed)
    return str(base + ansi if ansi < 8 else base + 60 + ansi - 8)


# The main menu, row by row: its rows 1 to 21 from the file the C++ tests read too, then blanks.
with open(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support", "menu_picture.txt"),
          encoding="utf-8") as menu_file:
    MENU = menu_file.read().split("\n")[:-1]
MENU += [""] * (25 - len(MENU))
TITLE = MENU[1]
CREDIT = MENU[2]

FAREWELL = {
    2: TITLE,
    3: CREDIT,
    8: " " * 14 + "Thank you for trying this program. We hope you find",
    9: " " * 14 + "it helpful and fun to use.",
}

# The key legend on row 25: the numbers 1 to 10, each in a field of 8 cells.
LEGEND = "".join(str(key).ljust(8) for key in range(1, 11))

CLOSING_PROMPT = "Hit any key to return to system"


def rows_are(screen, picture):
    """True when every row shows the picture's row (given rows only, when `picture` is a dict)."""
    rows = picture.items() if isinstance(picture, dict) else enumerate(picture, start=1)
    return all(screen.line(row) == text.rstrip() for row, text in rows)


def blank_rows(screen, rows):
    return all(screen.line(row) == "" for row in rows)


def wait_menu(pane):
    return pane.wait_for(lambda screen: rows_are(screen, MENU), "the main menu")


def answer_closing_prompt(pane):
    """Presses a key at the closing prompt until the program ends; returns its exit status.

    The prompt throws away the keys typed in its first moments, so one key may not be enough.
    Backspace is the key: once the program has ended, the terminal's line discipline takes it as
    an erase on an empty line, which shows nothing, so the screen stays as the program left it.
    """
    pane.wait_for(lambda screen: screen.find(CLOSING_PROMPT) is not None, "the closing prompt")
    end = time.monotonic() + tmux_pane.DEFAULT_DEADLINE
    while time.monotonic() < end:
        pane.keys("BSpace")
        status = pane.poll_exit(deadline=0.5)
        if status is not None:
            return status
    return pane.wait_exit(deadline=0)


# The exit status of the user's break, as a shell gives it for a command ended by an interrupt.
BREAK_STATUS = 130


def expect_ended(pane, status, cursor, expected_status=0):
    screen = pane.screen()
    expect(status == expected_status,
           "the program ended with status %d, not %d" % (status, expected_status), screen)
    expect(screen.cursor == cursor and screen.cursor_visible,
           "the cursor stands visible at row %d, column %d" % cursor, screen)
    return screen


def expect_colour(screen, terminal, row, column, pc, what):
    cell = screen.cell(row, column)
    wanted = sgr_colour(terminal, pc)
    expect(cell.fg == wanted, "%s (%r at row %d, column %d) has SGR %s, not %s"
           % (what, cell.char, row, column, cell.fg, wanted), screen)


def choose(pane, key, prompt):
    """A menu key, then the exercise's first prompt in place."""
    wait_menu(pane)
    pane.keys(key)
    row, column, text = prompt
    return pane.wait_text(row, column, text)


def type_line(pane, prompt, line):
    """Types a line at a prompt (row, column, text) and presses Enter."""
    row, column, text = prompt
    pane.type(line)
    pane.wait_text(row, column, text + line)
    pane.keys("Enter")


# -- the journeys ---------------------------------------------------------------------------------

def journey_menu(run):
    """The menu's picture and colours; Esc leads into exercise A."""
    pane = run.start()
    screen = wait_menu(pane)
    expect(not screen.cursor_visible, "the cursor is hidden while the menu waits", screen)
    for row, column, pc, what in [
        (2, 27, CYAN, "the title"),
        (3, 29, LIGHT_GREY, "the credit"),
        (6, 13, DARK_GREY, "the frame's corner"),
        (6, 20, DARK_GREY, "the top border"),
        (21, 60, DARK_GREY, "the frame's last corner"),
        (6, 27, YELLOW, "the heading"),
        (8, 17, LIGHT_BLUE, "item A"),
        (15, 17, LIGHT_BLUE, "item H"),
        (19, 20, LIGHT_GREY, "the question"),
    ]:
        expect_colour(screen, run.terminal, row, column, pc, what)
    for row, column in [(6, 27), (19, 20)]:
        background = screen.cell(row, column).bg
        expect(background == sgr_colour(run.terminal, BLACK, background=True),
               "the background at row %d, column %d is black, not %s" % (row, column, background),
               screen)

    pane.escape()
    pane.wait_text(10, 20, "Enter a Fahrenheit temperature ? ")


EXERCISES = {
    # letter: (menu key, [(prompt row, column, text, typed line)], result, question, echo column)
    "A": ("a", [(10, 20, "Enter a Fahrenheit temperature ? ", "98.6")],
          (13, 20, " 98.59999999999999 F= 36.99999999999999 C"),
          (16, 15, "Would you like to try another temperature? (Y/N) "), 64),
    "B": ("B", [(8, 15, "Enter the number you want Squared? ", "12")],
          (10, 15, "The Square of 12 = 144 "),
          (13, 10, "Would you like to Square another number (Y/N) "), 56),
    "C": ("c", [(8, 15, "Enter the number you want Cubed? ", "3")],
          (10, 15, "The Cube of 3 = 27 "),
          (13, 10, "Would you like to Cube another number (Y/N) "), 54),
    "D": ("D", [(8, 10, " Enter the first number of your addition problem? ", "2"),
                (9, 10, "Enter the second number of your addition problem? ", "3")],
          (13, 15, "The sum of 2 + 3 = 5 "),
          (16, 10, "Would you like to try another Addition problem (Y/N)"), 62),
    "E": ("e", [(8, 10, "   Enter the number you want to subtract from? ", "4"),
                (9, 10, "Enter the you want to subtract from the above? ", "10")],
          (13, 15, "The difference of 4 - 10 =-6 "),
          (16, 10, "Would you like to try another Subtraction problem (Y/N)"), 65),
    "F": ("F", [(8, 10, "      Enter the number you want to multiply? ", "6"),
                (9, 10, "Enter the number you want to multiply it by? ", "7")],
          (13, 15, "The answer is 6 X 7 = 42 "),
          (16, 10, "Would you like to Multiply another number (Y/N)"), 57),
    "G": ("g", [(8, 10, "    Enter the number you want to divide? ", "1"),
                (9, 10, "Enter the number to divide the first by? ", "4")],
          (13, 15, "The answer is 1 Divided by 4 = .25 "),
          (16, 10, "Would you like to Divide another number (Y/N)"), 55),
}


def exercise_journey(letter):
    key, prompts, result, question, echo_column = EXERCISES[letter]

    def journey(run):
        pane = run.start()
        wait_menu(pane)
        pane.keys(key)
        for row, column, text, line in prompts:
            screen = pane.wait_text(row, column, text)
            typing = (row, column + len(text))
            expect(screen.cursor == typing and screen.cursor_visible,
                   "the cursor waits visible at row %d, column %d" % typing, screen)
            type_line(pane, (row, column, text), line)

        result_row, result_column, result_text = result
        question_row, question_column, question_text = question
        pane.wait_text(result_row, result_column, result_text)
        screen = pane.wait_text(question_row, question_column, question_text)
        expect(screen.text(result_row, result_column + len(result_text)).strip() == "",
               "nothing follows the result line", screen)
        expect(not screen.cursor_visible, "the cursor is hidden while the question waits", screen)
        row, column, text, _ = prompts[0]
        first = column + len(text) - len(text.lstrip())
        expect_colour(screen, run.terminal, row, first, GREEN, "the prompt")
        expect_colour(screen, run.terminal, row, column + len(text), GREEN, "the typed number")
        expect_colour(screen, run.terminal, result_row, result_column + 1, LIGHT_GREY, "the result line")
        expect_colour(screen, run.terminal, question_row, question_column, LIGHT_BLUE, "the question")

        # A key that is neither Y nor N is echoed after the question, which is asked again.
        pane.keys("5")
        screen = pane.wait_text(question_row, echo_column, "5")
        expect(screen.text(question_row, question_column, len(question_text)) == question_text,
               "the question stays in place", screen)
        pane.keys("n")
        wait_menu(pane)

    journey.__doc__ = "Exercise %s from the menu to its result line and back." % letter
    return journey


def journey_redo(run):
    """Lines that do not convert are answered with "Redo from start"; Y repeats the exercise."""
    pane = run.start()
    prompt = "Enter the number you want Squared? "
    choose(pane, "b", (8, 15, prompt))
    type_line(pane, (8, 15, prompt), "abc")
    screen = pane.wait_text(11, 1, prompt)
    expect(screen.line(10) == "Redo from start" and screen.line(9) == "",
           "\"Redo from start\" stands on row 10 and row 9 is left alone", screen)
    expect(screen.cursor == (11, 1 + len(prompt)), "the new line begins after the repeated prompt",
           screen)

    type_line(pane, (11, 1, prompt), "1e400")
    screen = pane.wait_text(15, 1, prompt)
    expect(screen.line(13) == "Overflow" and screen.line(14) == "Redo from start",
           "the overflow is named before \"Redo from start\"", screen)

    type_line(pane, (15, 1, prompt), "12")
    pane.wait_text(10, 15, "The Square of 12 = 144 ")
    pane.wait_text(13, 10, "Would you like to Square another number (Y/N) ")

    pane.keys("y")
    screen = pane.wait_for(lambda s: s.text(8, 15) == prompt.ljust(66) and blank_rows(s, range(9, 26)),
                           "the exercise anew on a cleared screen")
    type_line(pane, (8, 15, prompt), "3")
    pane.wait_text(10, 15, "The Square of 3 = 9 ")
    pane.keys("N")
    wait_menu(pane)


def error_journey(first, second, message, number):
    def journey(run):
        pane = run.start()
        prompts = [(8, 10, "    Enter the number you want to divide? "),
                   (9, 10, "Enter the number to divide the first by? ")]
        choose(pane, "g", prompts[0])
        type_line(pane, prompts[0], first)
        pane.wait_text(*prompts[1])
        type_line(pane, prompts[1], second)

        result = "The answer is %s Divided by %s =" % (first, second)
        screen = pane.wait_text(16, 1, CLOSING_PROMPT)
        expect(screen.line(13) == " " * 14 + result, "the result line stops after \"=\"", screen)
        report = re.escape(message) + \
            r" in line No line number in module TIVORA1  at address [0-9A-F]{4}:[0-9A-F]{4}"
        expect(re.fullmatch(report, screen.line(14)) is not None,
               "row 14 holds the error report", screen)
        expect(screen.line(15) == "" and screen.line(16) == CLOSING_PROMPT,
               "the closing prompt stands alone on row 16", screen)
        expect(pane.exit_status() is None, "the program waits for a key", screen)

        status = answer_closing_prompt(pane)
        screen = expect_ended(pane, status, (17, 1), number)
        expect(screen.line(14).startswith(message) and screen.line(16) == CLOSING_PROMPT,
               "the report stays on the screen", screen)

    journey.__doc__ = "Exercise G with %s and %s ends with the %s report." % (first, second, message)
    return journey


def journey_break_at_menu(run):
    """Ctrl+Alt+B at the menu: after the next key "*Break*" over the start of the question."""
    pane = run.start()
    wait_menu(pane)
    pane.keys("C-M-b")
    pane.keys("a")
    screen = pane.wait_text(20, 1, CLOSING_PROMPT)
    expect(screen.text(19, 20, 33) == "*Break*our choice of functions ? ",
           "\"*Break*\" covers columns 20 to 26 and the key is not echoed", screen)
    status = answer_closing_prompt(pane)
    expect_ended(pane, status, (21, 1), BREAK_STATUS)


def journey_break_by_interrupt(run):
    """SIGINT while a number is typed: "*Break*" right after the typed digits."""
    pane = run.start()
    prompt = (8, 15, "Enter the number you want Squared? ")
    choose(pane, "b", prompt)
    pane.type("12")
    pane.wait_text(8, 15, prompt[2] + "12")
    pane.signal_program(signal.SIGINT)
    screen = pane.wait_text(9, 1, CLOSING_PROMPT)
    expect(screen.text(8, 50, 9) == "12*Break*", "the notice follows the typed 12", screen)
    status = answer_closing_prompt(pane)
    expect_ended(pane, status, (10, 1), BREAK_STATUS)


def journey_break_by_ctrl_c(run):
    """Ctrl+C in the line: the edit position goes to the end, then "*Break*"."""
    pane = run.start()
    prompt = (8, 15, "Enter the number you want Squared? ")
    choose(pane, "b", prompt)
    pane.type("123")
    pane.keys("Left", "Left")
    pane.wait_for(lambda s: s.cursor == (8, 51), "the cursor two places left")
    pane.keys("C-c")
    screen = pane.wait_text(9, 1, CLOSING_PROMPT)
    expect(screen.text(8, 50, 10) == "123*Break*", "the notice follows the whole line", screen)
    status = answer_closing_prompt(pane)
    expect_ended(pane, status, (10, 1), BREAK_STATUS)


def journey_key_legend(run):
    """Ctrl+T in a prompt shows the key legend on row 25; it outlives the screen, not the program."""
    pane = run.start()
    prompt = (8, 15, "Enter the number you want Squared? ")
    choose(pane, "b", prompt)
    pane.type("4")
    pane.wait_text(8, 15, prompt[2] + "4")
    for shown in (True, False, True):
        pane.keys("C-t")
        screen = pane.wait_for(lambda s: s.line(25) == (LEGEND.rstrip() if shown else ""),
                               "the legend " + ("shown" if shown else "gone"))
        expect(screen.cursor == (8, 51) and screen.text(8, 50, 2) == "4 ",
               "the line and its cursor stay as they were", screen)
    expect(screen.text(25, 73, 2) == "10", "key 10 in columns 73 and 74", screen)
    pane.keys("Enter")
    pane.wait_text(10, 15, "The Square of 4 = 16 ")
    pane.keys("n")
    screen = pane.wait_for(lambda s: rows_are(s, MENU[:24]) and s.line(25) == LEGEND.rstrip(),
                           "the menu with the legend still on row 25")
    pane.keys("h")
    status = pane.wait_exit()
    screen = expect_ended(pane, status, (10, 1))
    expect(screen.line(25) == "", "the legend is blanked at the end", screen)


def journey_farewell(run):
    """H shows the farewell, which stays on the screen after the program has ended."""
    pane = run.start()
    wait_menu(pane)
    pane.keys("h")
    status = pane.wait_exit()
    screen = expect_ended(pane, status, (10, 1))
    expect(rows_are(screen, FAREWELL), "the farewell stays", screen)
    expect(blank_rows(screen, [1, 4, 5, 6, 7] + list(range(10, 26))), "nothing else is left", screen)
    expect_colour(screen, run.terminal, 2, 27, CYAN, "the title")
    expect_colour(screen, run.terminal, 8, 15, LIGHT_GREY, "the farewell")


def journey_resize(run):
    """A window below 80 x 25 shows a notice; back at 80 x 25 the picture returns whole."""
    pane = run.start()
    wait_menu(pane)
    pane.resize(70, 20)
    pane.wait_for(lambda s: s.line(1) == "Please make the window at least 80 x 25"
                  and s.line(2) == "(it is 70 x 20 now)", "the notice about the small window")
    pane.resize(80, 25)
    wait_menu(pane)
    pane.keys("h")
    expect_ended(pane, pane.wait_exit(), (10, 1))


def journey_terminate_signal(run):
    """SIGTERM gives the terminal back and ends the program by that signal."""
    pane = run.start()
    wait_menu(pane)
    pane.signal_program(signal.SIGTERM)
    status = pane.wait_exit()
    screen = pane.screen()
    expect(status == 128 + signal.SIGTERM, "the program ended by SIGTERM (status %d)" % status, screen)
    expect(screen.cursor_visible and rows_are(screen, MENU), "the menu stays, the cursor is shown",
           screen)


def journey_short_window(run):
    """A window of 80 x 24 that never grows (tmux ignores the request to grow) runs the program:
    rows 1 to 24 while row 25 is blank, rows 2 to 25 while the key legend stands there."""
    pane = run.start(rows=24)
    pane.wait_for(lambda s: rows_are(s, MENU[:24]), "the menu whole in 24 rows")
    text = "Enter the number you want Squared? "
    pane.keys("b")
    pane.wait_text(8, 15, text)
    pane.keys("C-t")
    pane.wait_for(lambda s: s.text(7, 15, len(text)) == text and s.line(24) == LEGEND.rstrip(),
                  "the prompt one row up and the legend on the last row")
    pane.type("12")
    screen = pane.wait_text(7, 15, text + "12")
    expect(screen.cursor == (7, 52), "the cursor after the 12", screen)
    pane.keys("Enter")
    pane.wait_text(9, 15, "The Square of 12 = 144 ")
    pane.keys("n")
    pane.wait_for(lambda s: rows_are(s, {row - 1: line for row, line in enumerate(MENU, start=1)
                                         if 2 <= row <= 24}) and s.line(24) == LEGEND.rstrip(),
                  "the menu from row 2 with the legend under it")
    pane.keys("h")
    status = pane.wait_exit()
    screen = expect_ended(pane, status, (10, 1))
    expect(rows_are(screen, FAREWELL), "the farewell stays", screen)


# What each kind of terminal sends for the editing keys.
EDITING_KEYS = {
    "xterm": {"Home": b"\x1b[H", "End": b"\x1b[F", "Delete": b"\x1b[3~", "Insert": b"\x1b[2~",
              "F1": b"\x1bOP"},
    "linux": {"Home": b"\x1b[1~", "End": b"\x1b[4~", "Delete": b"\x1b[3~", "Insert": b"\x1b[2~",
              "F1": b"\x1b[[A"},
}


def journey_editing_keys(run):
    """Home, End, Delete, Insert and F1 as this terminal sends them, and Esc, in the line editor."""
    keys = EDITING_KEYS["linux" if run.terminal == "linux" else "xterm"]
    pane = run.start()
    text = "Enter the number you want Squared? "
    prompt = (8, 15, text)
    begin = 15 + len(text)
    choose(pane, "b", prompt)

    def line_is(line, edit_position, what):
        return pane.wait_for(lambda s: s.text(8, 15, len(text) + len(line) + 1) == text + line + " "
                             and s.cursor == (8, begin + edit_position), what)

    pane.type("123")
    line_is("123", 3, "123 typed")
    pane.raw(keys["Home"])
    line_is("123", 0, "Home at the start of the line")
    pane.raw(keys["Delete"])
    line_is("23", 0, "Delete taking the 1")
    pane.raw(keys["Insert"])
    pane.type("9")
    line_is("923", 1, "9 inserted")
    pane.raw(keys["End"])
    line_is("923", 3, "End at the end of the line")
    pane.raw(keys["F1"])
    pane.type("4")
    line_is("9234", 4, "F1 doing nothing and 4 added")
    pane.keys("Enter")
    pane.wait_text(10, 15, "The Square of 9234 = 85266756 ")

    pane.keys("y")
    line_is("", 0, "a new empty line")
    pane.type("77")
    line_is("77", 2, "77 typed")
    pane.escape()
    line_is("", 0, "Esc erasing the line")
    pane.type("5")
    pane.keys("Enter")
    pane.wait_text(10, 15, "The Square of 5 = 25 ")


def journey_printer_echo(run):
    """Ctrl+Alt+P switches printer echo: the screens' text goes to TIVORA_PRINTER as well."""
    printer_file = os.path.join(run.folder, "printer")
    pane = run.start({"TIVORA_PRINTER": printer_file})
    prompt = (8, 15, "Enter the number you want Squared? ")
    wait_menu(pane)
    pane.keys("C-M-p")
    pane.keys("b")
    pane.wait_text(*prompt)
    type_line(pane, prompt, "12")
    pane.wait_text(13, 10, "Would you like to Square another number (Y/N) ")
    with open(printer_file, "rb") as printed:
        text = printed.read()
    for part in (b"Enter the number you want Squared? 12\r\n", b"The Square of 12 = 144 \r\n",
                 b"Would you like to Square another number (Y/N) "):
        expect(part in text, "the printer got %r; it holds %r" % (part, text))


JOURNEYS = {
    "menu": journey_menu,
    **{"exercise_" + letter: exercise_journey(letter) for letter in EXERCISES},
    "redo": journey_redo,
    "division_by_zero": error_journey("7", "0", "Division by zero", 11),
    "zero_by_zero": error_journey("0", "0", "Overflow", 6),
    "break_at_menu": journey_break_at_menu,
    "break_by_interrupt": journey_break_by_interrupt,
    "break_by_ctrl_c": journey_break_by_ctrl_c,
    "key_legend": journey_key_legend,
    "farewell": journey_farewell,
    "resize": journey_resize,
    "short_window": journey_short_window,
    "terminate_signal": journey_terminate_signal,
    "editing_keys": journey_editing_keys,
    "printer_echo": journey_printer_echo,
}


class Run:
    """One journey's run: its kind of terminal, a scratch folder, and the panes it started."""

    def __init__(self, program, name, terminal, folder):
        self.program, self.name, self.terminal, self.folder = program, name, terminal, folder
        self.panes = []

    def start(self, extra_environment=None, rows=tmux_pane.HEIGHT):
        environment = dict(TERMINALS[self.terminal])
        environment.update(extra_environment or {})
        pane = TmuxPane([self.program], environment,
                        "%s-%s-%d" % (self.name, self.terminal, len(self.panes)), rows=rows)
        self.panes.append(pane)
        return pane

    def close(self):
        for pane in self.panes:
            pane.close()


def run_journey(program, name, terminal):
    with tempfile.TemporaryDirectory(prefix="tivora-journey-") as folder:
        run = Run(program, name, terminal, folder)
        tmux_pane.install_cleanup(run.panes)
        try:
            JOURNEYS[name](run)
        finally:
            run.close()


def main(arguments):
    if len(arguments) == 2 and arguments[1] == "list":
        print("\n".join(JOURNEYS))
        return 0
    if len(arguments) != 4 or arguments[2] not in JOURNEYS or arguments[3] not in TERMINALS:
        print(__doc__, file=sys.stderr)
        return 2
    if not tmux_pane.tmux_available():
        print("tmux is not installed: the journeys in a terminal multiplexer are skipped")
        return SKIPPED
    _, program, name, terminal = arguments
    try:
        run_journey(program, name, terminal)
    except JourneyFailure as failure:
        print("journey %s on %s (%s) failed: %s" % (name, terminal, JOURNEYS[name].__doc__, failure),
              file=sys.stderr)
        return 1
    print("journey %s on %s: as expected" % (name, terminal))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
