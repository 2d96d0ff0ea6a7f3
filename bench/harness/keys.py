"""What an xterm sends for the keys that are not characters."""

ENTER, TAB, ESC, BACKSPACE = "\r", "\t", "\x1b", "\x7f"
UP, DOWN, RIGHT, LEFT, HOME, END = (f"\x1b[1;1{letter}" for letter in "ABCDHF")
F1, F2, F3, F4 = (f"\x1b[1;1{letter}" for letter in "PQRS")
INS, DEL, PGUP, PGDN = (f"\x1b[{number};1~" for number in (2, 3, 5, 6))
F5, F6, F7, F8, F9, F10, F11, F12 = (f"\x1b[{number};1~" for number in (15, 17, 18, 19, 20, 21, 23, 24))


def shift(key):
    return key.replace(";1", ";2")


def alt(key):
    return ESC + key if len(key) == 1 else key.replace(";1", ";3")


def ctrl(key):
    return chr(ord(key) - ord("a") + 1) if len(key) == 1 else key.replace(";1", ";5")
