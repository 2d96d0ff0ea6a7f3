"""Just enough of an xterm to know which text its screen shows."""

import codecs
import re

TOKEN = re.compile(r"\x1b\[([0-?]*)[ -/]*([@-~])|\x1b[\]P].*?(?:\x07|\x1b\\)|\x1b[ -/]*[0-OQ-Z\\^-~]|([^\x1b])", re.S)


class Screen:
    def __init__(self, columns, rows):
        self.columns, self.rows = columns, rows
        self.lines = [self._blanks() for _ in range(rows)]
        self.x = self.y = 0
        self.top, self.bottom = 0, rows
        self.last_printed = " "
        self.unparsed = ""
        self.decoder = codecs.getincrementaldecoder("utf-8")("replace")

    def text(self):
        return "\n".join(map("".join, self.lines))

    def feed(self, data):
        text, at = self.unparsed + self.decoder.decode(data), 0
        while token := TOKEN.match(text, at):
            at = token.end()
            parameters, final, character = token.groups()
            if final and re.fullmatch(r"[0-9;]*", parameters):
                self._control([int(number or 0) for number in parameters.split(";")], final)
            elif character:
                self._character(character)
            elif token[0] == "\x1bM":
                self._reverse_line_feed()
        self.unparsed = text[at:]

    def _blanks(self, count=None):
        return [" "] * (self.columns if count is None else count)

    def _character(self, character):
        if character == "\r":
            self.x = 0
        elif character == "\b":
            self._move(self.x - 1, self.y)
        elif character == "\n":
            self._line_feed()
        elif character >= " ":
            if self.x == self.columns:
                self.x = 0
                self._line_feed()
            self.lines[self.y][self.x] = self.last_printed = character
            self.x += 1

    def _line_feed(self):
        if self.y == self.bottom - 1:
            self._scroll(self.top, 1)
        else:
            self.y = min(self.y + 1, self.rows - 1)

    def _reverse_line_feed(self):
        if self.y == self.top:
            self._scroll(self.top, -1)
        else:
            self._move(self.x, self.y - 1)

    def _scroll(self, top, count):
        """Moves the lines from `top` to the end of the scrolling region up, or down for a negative count."""
        for _ in range(abs(count)):
            gone, fresh = (top, self.bottom - 1) if count > 0 else (self.bottom - 1, top)
            del self.lines[gone]
            self.lines.insert(fresh, self._blanks())

    def _move(self, x, y):
        self.x, self.y = max(0, min(x, self.columns - 1)), max(0, min(y, self.rows - 1))

    def _splice(self, start, removed, blanks):
        line = self.lines[self.y]
        self.lines[self.y] = (line[:start] + self._blanks(blanks) + line[start + removed:] + self._blanks())[:len(line)]

    def _control(self, numbers, final):
        first, second = (numbers + [0])[:2]
        count = max(first, 1)
        match final:
            case "H": self._move(second - 1, first - 1)
            case "A": self._move(self.x, self.y - count)
            case "B": self._move(self.x, self.y + count)
            case "C": self._move(self.x + count, self.y)
            case "D": self._move(self.x - count, self.y)
            case "G": self._move(count - 1, self.y)
            case "d": self._move(self.x, count - 1)
            case "X": self._splice(self.x, count, count)
            case "P": self._splice(self.x, count, 0)
            case "@": self._splice(self.x, 0, count)
            case "K" if first == 1: self._splice(0, self.x + 1, self.x + 1)
            case "K": self._splice(self.x if first == 0 else 0, self.columns, 0)
            case "J":
                self._splice(self.x, self.columns, 0)
                for y in range(self.y + 1 if first == 0 else 0, self.rows):
                    self.lines[y] = self._blanks()
            case "M": self._scroll(self.y, count)
            case "L": self._scroll(self.y, -count)
            case "S": self._scroll(self.top, count)
            case "T": self._scroll(self.top, -count)
            case "r": self.top, self.bottom = count - 1, second or self.rows
            case "b":
                for _ in range(count):
                    self._character(self.last_printed)
