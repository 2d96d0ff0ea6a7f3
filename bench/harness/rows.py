"""The rows of the table and the benchmarks that yield them."""

from dataclasses import dataclass
from typing import Callable, Optional

benchmarks = {}


def benchmark(function):
    benchmarks[f"{function.__module__.removeprefix('rows.')}.{function.__name__}"] = function
    return function


def SECONDS(value):
    return f"{value:.2f} s" if value >= 1 else f"{value * 1000:.1f} ms"


def BYTES(value):
    return f"{value / 2**20:.1f} MiB" if value >= 2**20 else f"{value:.0f} B"


def PERCENT(value):
    return f"{value:.2f} %"


def COUNT(value):
    return f"{value:,.0f}"


@dataclass
class Row:
    """With a peer, the target binds the ratio of our figure to the peer's; without one, our figure itself."""

    title: str
    ours: float
    peer: Optional[float] = None
    peer_name: str = ""
    unit: Callable[[float], str] = SECONDS
    at_most: Optional[float] = None
    at_least: Optional[float] = None

    def judged_figure(self):
        return self.ours if self.peer is None else self.ours / self.peer

    def meets_target(self):
        figure = self.judged_figure()
        return (self.at_most is None or figure <= self.at_most) and (self.at_least is None or figure >= self.at_least)

    def cells(self):
        """Title, ours, peer, ratio, target and verdict."""
        has_peer = self.peer is not None
        show_limit = "{:g}".format if has_peer else self.unit
        limits = [f"{sign} {show_limit(limit)}" for sign, limit in ((">=", self.at_least), ("<=", self.at_most))
                  if limit is not None]
        return (self.title, self.unit(self.ours),
                f"{self.unit(self.peer)} {self.peer_name}" if has_peer else "",
                f"{self.judged_figure():.2f}" if has_peer else "",
                ", ".join(limits), "ok" if self.meets_target() else "MISSED")
