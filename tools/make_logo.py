#!/usr/bin/env python3
"""Writes the game's logo into assets/resources/: GameLogo.json, the title drawn from the UI's own shapes
and text, and MenuLogo.json, where the menu places it.

    python3 tools/make_logo.py

The logo: "BRAWLVANE" in gold with a dark outline and a drop shadow on a gold-edged red plate, under a
weather vane (its arrow turns on a post; the splash swings it in). It is laid out at one design size and
LogoFit shrinks it to the room its holder gives: the splash's holder spans the screen's width, the menu's
the free corner above the level chooser (in a window taller than wide, the space above the hero).
"""
import json
import os
import sys

TOOLS = os.path.dirname(os.path.abspath(__file__))
sys.dont_write_bytecode = True
sys.path.insert(0, TOOLS)
from ui_json import GOLD, image, rt, text  # noqa: E402

ROOT = os.path.join(TOOLS, "..")
RES = os.path.join(ROOT, "assets", "resources")

NAME = "BRAWLVANE"
SIZE = (820, 220)  # design size in UI units
PLATE = (800, 140)
PLATE_Y = -10
TITLE_SIZE = 96
RED = [0.42, 0.07, 0.09, 1]
SHINE = [0.56, 0.12, 0.12, 1]
OUTLINE = [0.16, 0.02, 0.03, 1]
SHADOW = [0, 0, 0, 0.6]
ARROW = [0.9, 0.2, 0.2, 1]
VANE_Y = 86
OUTLINE_WIDTH = 4

# The menu's holder: the corner between the top bar and the level chooser; upright, a band above the hero.
# Anchors stretch, so the room (and with it the logo) follows the window.
MENU_LANDSCAPE = ((0.72, 0.67), (0.985, 0.86))
MENU_PORTRAIT = ((0.08, 0.83), (0.92, 0.93))


def shape(name, pos, size, color, sprite="RoundedRect", turn=0, anchor=(0.5, 0.5)):
    o = {"name": name, "components": [rt(anchor, None, (0.5, 0.5), pos, size),
                                      image(color, sprite=sprite, raycast=False, sliced=False)]}
    if turn:
        o["rotation"] = [0, 0, turn]
    return o


def title_text(name, pos, color, ident=None):
    o = {"name": name, "components": [rt(pos=pos, size=(PLATE[0] - 20, PLATE[1] - 10)), text(NAME, TITLE_SIZE, color)]}
    if ident:
        o["id"] = ident
    return o


def vane():
    """The arrow of a weather vane: shaft, head, two tail feathers and the hub it turns on."""
    half = 260
    return {"name": "Vane", "components": [rt(pos=(0, VANE_Y), size=(2 * half + 40, 40))],
            "children": [shape("Shaft", (0, 0), (2 * half, 8), GOLD),
                         shape("Head", (half, 0), (30, 30), ARROW, turn=45),
                         shape("TailUp", (-half + 6, 9), (46, 10), GOLD, turn=-35),
                         shape("TailDown", (-half + 6, -9), (46, 10), GOLD, turn=35),
                         shape("Hub", (0, 0), (22, 22), GOLD, sprite="Circle")]}


def logo():
    plate_top = PLATE_Y + PLATE[1] / 2
    outline = [title_text(f"Outline{i}", (dx * OUTLINE_WIDTH, PLATE_Y + dy * OUTLINE_WIDTH), OUTLINE)
               for i, (dx, dy) in enumerate([(-1, -1), (0, -1), (1, -1), (-1, 0), (1, 0), (-1, 1), (0, 1), (1, 1)])]
    plate = {"name": "Plate", "components": [rt(pos=(0, PLATE_Y), size=PLATE), image(GOLD, raycast=False)],
             "children": [{"name": "Inner", "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1],
                                                             "sizeDelta": [-10, -10]}, image(RED, raycast=False)]},
                          {"name": "Shine", "components": [rt((0, 1), (1, 1), (0.5, 1), (0, -5), (-10, PLATE[1] * 0.42)),
                                                           image(SHINE, raycast=False)]}]}
    return {"template": {
        "name": "GameLogo",
        "components": [rt(size=SIZE), {"type": "LogoFit"}],
        "children": [shape("Post", (0, (plate_top + VANE_Y) / 2), (8, VANE_Y - plate_top), GOLD, sprite="White"),
                     vane(), plate,
                     title_text("Shadow", (6, PLATE_Y - 6), SHADOW)] + outline + [
                     dict(title_text("Title", (0, PLATE_Y), GOLD, ident="logoTitle")),
                     # A slow shimmer over the gold letters.
                     {"name": "Shimmer", "components": [
                         {"type": "TextEffect", "text": "logoTitle", "speed": 0.6,
                          "ColorTransition": {"colors": [[0, [1.0, 0.78, 0.2]], [1, [1.0, 0.93, 0.55]]],
                                              "alphas": [[0, 1], [1, 1]]}}]}]}}


def menu_logo():
    (lmin, lmax), (pmin, pmax) = MENU_LANDSCAPE, MENU_PORTRAIT
    return {"template": {
        "name": "MenuLogo", "id": "menuLogo",
        "components": [{"type": "RectTransform", "anchorMin": list(lmin), "anchorMax": list(lmax), "sizeDelta": [0, 0]},
                       {"type": "OrientationLayout", "portrait": [
                           {"target": "menuLogo", "anchorMin": list(pmin), "anchorMax": list(pmax),
                            "pivot": [0.5, 0.5], "anchoredPosition": [0, 0]}]}],
        "children": [{"instance": "GameLogo"}]}}


def dump(name, data):
    with open(os.path.join(RES, name + ".json"), "w") as f:
        f.write(json.dumps(data, indent=1) + "\n")


def main():
    dump("GameLogo", logo())
    dump("MenuLogo", menu_logo())


if __name__ == "__main__":
    main()
