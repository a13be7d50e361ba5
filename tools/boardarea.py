"""The board's fixed play area, read from src/levels/BoardArea.h so the tools and the game agree.

The board controller lays out a level of `height` tile rows in a rectangle of rw x rh canvas units
with spacing sy between cells:
    b       = rh - (height - 1) * sy
    columns = rw / (b / height + sy), rounded to the nearest integer, halves to even
    cell    = (b - 2 * b / height) / height
A height is playable when the cell is positive and height x columns is even (tiles come in pairs).
"""

import os
import re

REPO = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
HEADER = os.path.join(REPO, "src", "levels", "BoardArea.h")


def ReadArea(header=HEADER):
    """(width, height, spacing) from the header's constants; raises ValueError when one is missing."""
    with open(header, encoding="utf-8") as f:
        text = f.read()
    values = []
    for name in ("Width", "Height", "Spacing"):
        match = re.search(r"static\s+constexpr\s+float\s+" + name + r"\s*=\s*([0-9.]+)f?\s*;", text)
        if not match:
            raise ValueError(f"{header}: no 'static constexpr float {name} = ...;'")
        values.append(float(match.group(1)))
    return tuple(values)


class BoardArea:
    def __init__(self, width, height, spacing):
        self.width, self.height, self.spacing = width, height, spacing

    @classmethod
    def FromHeader(cls, header=HEADER):
        return cls(*ReadArea(header))

    def _budget(self, rows):
        return self.height - (rows - 1) * self.spacing

    def Columns(self, rows):
        if rows <= 0:
            return 0
        # Python's round() rounds halves to even, like the game.
        return round(self.width / (self._budget(rows) / rows + self.spacing))

    def Cell(self, rows):
        if rows <= 0:
            return 0.0
        b = self._budget(rows)
        return (b - 2 * b / rows) / rows

    def Tiles(self, rows):
        return rows * self.Columns(rows)

    def IsPlayable(self, rows):
        return self.Cell(rows) > 0 and self.Columns(rows) > 0 and self.Tiles(rows) % 2 == 0
