"""What `tmux capture-pane -p -e -N` printed, as a grid of cells with their colours.

The capture is one line per row, the text interleaved with SGR sequences; a colour stays in force
across line ends until the next SGR changes it. Each cell keeps its colours as the SGR parameters
that select them ("93", "38;5;227", "38;2;255;255;85"), or None for the terminal's default.
"""

import re

_SEQUENCE = re.compile(r"\x1b\[([0-9;:]*)([@-~])")


class Cell:
    __slots__ = ("char", "fg", "bg")

    def __init__(self, char=" ", fg=None, bg=None):
        self.char, self.fg, self.bg = char, fg, bg


class _Pen:
    def __init__(self):
        self.fg = None
        self.bg = None

    def apply(self, parameters):
        numbers = [int(part) if part else 0 for part in re.split("[;:]", parameters)]
        i = 0
        while i < len(numbers):
            n = numbers[i]
            if n in (38, 48) and i + 1 < len(numbers):
                count = 3 if numbers[i + 1] == 5 else 5
                colour = ";".join(str(part) for part in numbers[i:i + count])
                if n == 38:
                    self.fg = colour
                else:
                    self.bg = colour
                i += count
                continue
            if n == 0:
                self.fg, self.bg = None, None
            elif 30 <= n <= 37 or 90 <= n <= 97:
                self.fg = str(n)
            elif 40 <= n <= 47 or 100 <= n <= 107:
                self.bg = str(n)
            elif n == 39:
                self.fg = None
            elif n == 49:
                self.bg = None
            i += 1


class CapturedScreen:
    def __init__(self, capture, width, height, cursor, cursor_visible):
        """`cursor`: (row, column), both counted from 1."""
        self.capture = capture
        self.width = width
        self.height = height
        self.cursor = cursor
        self.cursor_visible = cursor_visible
        self.rows = []
        pen = _Pen()
        for line in capture.split("\n")[:height]:
            cells = []
            position = 0
            for match in _SEQUENCE.finditer(line):
                cells += [Cell(char, pen.fg, pen.bg) for char in line[position:match.start()]]
                if match.group(2) == "m":
                    pen.apply(match.group(1))
                position = match.end()
            cells += [Cell(char, pen.fg, pen.bg) for char in line[position:]]
            self.rows.append((cells + [Cell() for _ in range(width)])[:width])
        while len(self.rows) < height:
            self.rows.append([Cell() for _ in range(width)])

    def __eq__(self, other):
        return (self.capture, self.width, self.height, self.cursor, self.cursor_visible) == (
            other.capture, other.width, other.height, other.cursor, other.cursor_visible)

    def cell(self, row, column):
        return self.rows[row - 1][column - 1]

    def text(self, row, column=1, length=None):
        """The characters of a row from a column (both from 1), `length` of them or to the end."""
        cells = self.rows[row - 1][column - 1:]
        if length is not None:
            cells = cells[:length]
        return "".join(cell.char for cell in cells)

    def line(self, row):
        """A row's text without its trailing blanks."""
        return self.text(row).rstrip()

    def find(self, text):
        """(row, column) of the first place that shows `text`, or None."""
        for row in range(1, self.height + 1):
            column = self.text(row).find(text)
            if column >= 0:
                return row, column + 1
        return None

    def dump(self):
        numbered = ["%2d|%s|" % (row, self.text(row)) for row in range(1, self.height + 1)]
        return "\n".join(numbered) + "\ncursor at row %d, column %d, %s" % (
            self.cursor[0], self.cursor[1], "shown" if self.cursor_visible else "hidden")
