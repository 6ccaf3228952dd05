#!/usr/bin/env python3
"""Writes the prize wheel's templates and icons into assets/resources/.

    python3 tools/make_wheel.py

PrizeWheel.json is the whole free-gift widget (the wheel, the spin and ad buttons, the odds list and the
gift popup) that the menu scene places in "FreeGiftPanel"; WheelPiece.json and WheelLine.json are what the
wheel copies for each piece; WheelIcon<Name>.json are the round pictures drawn from small models
(WheelModel<Name>.json) the way hero portraits are.

The pieces are listed below, clockwise from the pointer. Item pieces are won once; their weapon follows
the label and kind (gift1: Dagger, another WEAPONANDCOINS: Mace, BloodSword, another WEAPON: DragonStaff).
"""
import json
import os
import sys

TOOLS = os.path.dirname(os.path.abspath(__file__))
sys.dont_write_bytecode = True
sys.path.insert(0, TOOLS)
from ui_json import BLUE, BUTTON_COLORS, GOLD, GREEN, WHITE, fill, image, rt, text  # noqa: E402

ROOT = os.path.join(TOOLS, "..")
RES = os.path.join(ROOT, "assets", "resources")

PANEL = [0.06, 0.07, 0.11, 0.95]
# The gift popup hides the whole widget behind it (the countdown and the ad button must not show through):
# an opaque sheet in the menu window's own colour, with the prize on a gold-edged card.
SHEET = [0.06, 0.07, 0.11, 1]
CARD = [0.13, 0.15, 0.22, 1]

# label, kind, icon, amount, chance
PIECES = [
    ("Coins100", "COINS", "Coins", 100, 30),
    ("gift1", "WEAPONANDCOINS", "Dagger", 250, 8),
    ("Coins50", "COINS", "Coins", 50, 40),
    ("BloodSword", "WEAPON", "BloodSword", 0, 3),
    ("Coins200", "COINS", "Coins", 200, 15),
    ("gift2", "WEAPONANDCOINS", "Mace", 250, 6),
    ("Coins500", "COINS", "Coins", 500, 5),
    ("DragonStaff", "WEAPON", "DragonStaff", 0, 2),
]

# Icon models: a weapon tilted across the picture, or a coin seen face on. (template, middle along its
# length, length)
WEAPONS = {"Dagger": ("HandDagger", 0.135, 0.47), "Mace": ("HandMace", 0.31, 0.75),
           "BloodSword": ("HandBloodSword", 0.41, 1.1), "DragonStaff": ("HandDragonStaff", 0.39, 1.63)}
ICON_BACKGROUNDS = {"Coins": [0.55, 0.2, 0.1, 1], "Dagger": [0.2, 0.3, 0.55, 1], "Mace": [0.3, 0.22, 0.45, 1],
                    "BloodSword": [0.45, 0.08, 0.12, 1], "DragonStaff": [0.12, 0.38, 0.3, 1]}

WHEEL = 440  # diameter in UI units
RIM = 14
# A piece's body reaches from the centre towards the rim (its length set by the number of pieces, 190 at 8);
# its picture sits at the outer end and its caption nearer the hub, both kept upright by the wheel. The
# two radii keep a caption clear of its own picture and of its neighbours' at every stop.
PIECE_MIN_SIZE = [90, 160]
PIECE_MAX_SIZE = [158, 234]
ICON = 52
CAPTION_RADIUS = 85
SPIN_SECONDS = 5


def button(name, ident, caption, color, pos, size, caption_id=None, calls=(), caption_size=26, anchor=(0.5, 0.5)):
    label = {"name": "Label", "components": [fill(), text(caption, caption_size)]}
    if caption_id:
        label["id"] = caption_id
    return {"name": name, "id": ident,
            "components": [rt(anchor, pos=pos, size=size), image(color, raycast=True),
                           {"type": "Button", "colors": BUTTON_COLORS,
                            "onClick": [{"target": t, "method": m} for t, m in calls]}],
            "children": [label]}


def piece_template():
    # The body's pivot sits on the wheel's centre, so turning it about the centre turns it on the spot;
    # the wheel sizes it for the number of pieces, the icon stays at its outer end and the caption (the
    # coins, or the weapon's name) at CAPTION_RADIUS from the centre for 8 pieces.
    length = PIECE_MIN_SIZE[1] + 0.4 * (PIECE_MAX_SIZE[1] - PIECE_MIN_SIZE[1])
    caption = dict(text("0", 17, WHITE), lineSpacing=0.9, verticalOverflow="Overflow")
    return {"template": {
        "name": "WheelPiece", "components": [fill()],
        "children": [{"name": "Body", "components": [rt(pivot=(0.5, 0), size=(106, length))],
                      "children": [
                          {"name": "Icon", "components": [rt((0.5, 1), None, (0.5, 0.5), (0, -8 - ICON / 2), (ICON, ICON)),
                                                          image(WHITE, sprite="White", preserveAspect=True, raycast=False)]},
                          {"name": "Caption", "components": [rt((0.5, 1), None, (0.5, 0.5), (0, CAPTION_RADIUS - length), (110, 44)),
                                                             caption]}]}]}}


def line_template():
    return {"template": {"name": "WheelLine",
                         "components": [rt(pivot=(0.5, 0), size=(4, WHEEL / 2 - RIM)),
                                        image([1, 0.85, 0.4, 0.85], sprite="White", raycast=False)]}}


def icon_model(name):
    if name == "Coins":
        parts = [{"name": "Coin", "rotation": [90, 0, 0], "scale": [0.62, 0.06, 0.62],
                  "components": [{"type": "MeshRenderer", "mesh": "Cylinder", "color": [1.0, 0.78, 0.15, 1]}]},
                 {"name": "Face", "position": [0, 0, 0.035], "rotation": [90, 0, 0], "scale": [0.42, 0.02, 0.42],
                  "components": [{"type": "MeshRenderer", "mesh": "Cylinder", "color": [0.95, 0.62, 0.1, 1]}]}]
        half = 0.45
        yaw = 0
    else:
        template, middle, length = WEAPONS[name]
        # Stood up (its length along +Y, the blade's flat side to the viewer), then leant 45 degrees.
        parts = [{"name": "Lean", "rotation": [0, 0, -45],
                  "children": [{"instance": template, "position": [0, -middle, 0], "rotation": [-90, 0, 0]}]}]
        half = 0.4 * length
        yaw = 0
    # The portrait centres 0.35 of its half size below the focus part.
    focus = {"name": "Focus", "position": [0, 0.35 * half, 0]}
    return ({"template": {"name": "WheelModel" + name, "children": parts + [focus]}},
            {"asset": "ModelPortrait", "fields": {"model": "WheelModel" + name, "size": 96, "yaw": yaw,
                                                  "focusPart": "Focus", "halfExtent": half,
                                                  "background": ICON_BACKGROUNDS[name]}})


def popup():
    """The gift popup over the panel: a single-prize view, a coins-and-weapon view and Collect."""
    single = {"name": "Single", "id": "giftSingle", "active": False, "components": [rt(pos=(0, 20), size=(360, 200))],
              "children": [{"name": "Picture", "components": [rt(pos=(0, 30), size=(120, 120)),
                                                               image(WHITE, sprite="White", preserveAspect=True, raycast=False)]},
                           {"name": "Caption", "components": [rt(pos=(0, -62), size=(340, 44)), text("", 36, GOLD)]}]}
    double = {"name": "Double", "id": "giftDouble", "active": False, "components": [rt(pos=(0, 20), size=(380, 200))],
              "children": [{"name": "CoinPicture", "components": [rt(pos=(-95, 30), size=(100, 100)),
                                                                   image(WHITE, sprite="WheelIconCoins", preserveAspect=True, raycast=False)]},
                           {"name": "Coins", "components": [rt(pos=(-95, -55), size=(170, 40)), text("", 32, GOLD)]},
                           {"name": "WeaponPicture", "components": [rt(pos=(95, 30), size=(100, 100)),
                                                                     image(WHITE, sprite="White", preserveAspect=True, raycast=False)]},
                           {"name": "WeaponName", "components": [rt(pos=(95, -55), size=(170, 40)), text("", 28, WHITE)]}]}
    frame = {"name": "GiftFrame", "id": "giftFrame",
             "components": [rt(size=(440, 360)), image(GOLD, raycast=True)],
             "children": [{"name": "Card", "components": [fill(4), image(CARD, raycast=False)]},
                          {"name": "Title", "components": [rt((0.5, 1), None, (0.5, 1), (0, -14), (400, 44)),
                                                           text("YOU WON", 36, GOLD)]},
                          single, double,
                          button("CollectButton", "giftCollect", "COLLECT", GREEN, (0, -122), (240, 70))]}
    frame["children"][-1]["components"][0] = rt((0.5, 0), None, (0.5, 0), (0, 24), (240, 70))
    return {"name": "GiftPopup", "id": "giftPopup", "active": False,
            "components": [fill(), image(SHEET, raycast=True),
                           {"type": "FeedBack", "frame": "giftFrame", "coinsOrWeapon": "giftSingle",
                            "coinsAndWeapon": "giftDouble", "daggerSprt": "WheelIconDagger",
                            "maceSprt": "WheelIconMace", "bloodSwordSprt": "WheelIconBloodSword",
                            "dragonStaffSprt": "WheelIconDragonStaff", "buttonCollect": "giftCollect"}],
            "children": [frame]}


def odds_panel():
    panel = {"name": "OddsPanel", "id": "oddsPanel", "active": False,
            "components": [fill(), image(PANEL, raycast=True)],
            "children": [{"name": "Title", "components": [rt((0.5, 1), None, (0.5, 1), (0, -12), (500, 40)),
                                                          text("CHANCES OF EACH PRIZE", 28, GOLD)]},
                         {"name": "List", "id": "oddsList",
                          "components": [rt(pos=(0, -6), size=(520, 330)),
                                         dict(text("", 22), alignment="MiddleCenter", lineSpacing=1.15,
                                              verticalOverflow="Overflow")]},
                         dict(button("OddsClose", "oddsClose", "OK", BLUE, (0, 0), (160, 56),
                                     calls=[("wheelRoot", "Toggle")]))]}
    panel["children"][-1]["components"][0] = rt((0.5, 0), None, (0.5, 0), (0, 14), (160, 56))
    return panel


def wheel_template():
    pieces = [{"Label": l, "GIVEITEM": k, "Icon": "WheelIcon" + i, "Amount": a, "Chance": c}
              for l, k, i, a, c in PIECES]
    wheel = {"name": "Wheel", "id": "wheelWidget", "components": [rt(pos=(-120, 0), size=(WHEEL, WHEEL))],
             "children": [
                 {"name": "Rim", "components": [fill(), image(GOLD, sprite="Circle", raycast=False)]},
                 {"name": "Circle", "id": "wheelCircle", "components": [fill(RIM), image([0.16, 0.1, 0.26, 1], sprite="Circle", raycast=False)],
                  "children": [
                      {"name": "Inner", "components": [fill(60), image([0.24, 0.14, 0.36, 1], sprite="Circle", raycast=False)]},
                      {"name": "Lines", "id": "wheelLines", "components": [fill()]},
                      {"name": "Pieces", "id": "wheelPieces", "components": [fill()]},
                      {"name": "Hub", "components": [rt(size=(48, 48)), image(GOLD, sprite="Circle", raycast=False)]}]},
                 # A diamond over the rim at the top: the pointer.
                 {"name": "Pointer", "rotation": [0, 0, 45],
                  "components": [rt((0.5, 1), pivot=(0.5, 0.5), pos=(0, -12), size=(30, 30)),
                                 image([0.9, 0.2, 0.2, 1], sprite="RoundedRect", sliced=False, raycast=False)]}]}
    side = [
        button("SpinButton", "spinButton", "Spin", GREEN, (222, 70), (230, 90), caption_id="spinCaption",
               caption_size=30),
        button("ResetButton", "resetButton", "WATCH AD: SPIN NOW", BLUE, (222, -40), (230, 70), caption_size=18),
        button("OddsButton", "oddsButton", "i", [0.35, 0.38, 0.5, 1], (-34, -6), (52, 52), calls=[("wheelRoot", "Toggle")],
               caption_size=30, anchor=(1, 1)),
        {"name": "Hint", "components": [rt(pos=(222, -130), size=(230, 60)),
                                        text("One free spin a day", 20, [0.8, 0.8, 0.85, 1], bold=False)]},
    ]
    side[2]["components"][0] = rt((1, 1), None, (0.5, 0.5), (-34, -34), (52, 52))
    return {"template": {
        "name": "PrizeWheel", "id": "wheelRoot",
        "components": [fill(),
                       {"type": "PickerWheel", "linePrefab": "WheelLine", "linesParent": "wheelLines",
                        "PickerWheelTransform": "wheelWidget", "wheelCircle": "wheelCircle",
                        "wheelPiecePrefab": "WheelPiece", "wheelPiecesParent": "wheelPieces",
                        "spinDuration": SPIN_SECONDS, "pieceMinSize": PIECE_MIN_SIZE, "pieceMaxSize": PIECE_MAX_SIZE,
                        "colorDisable": [0.25, 0.25, 0.25, 1], "wheelPieces": pieces},
                       {"type": "Spinning", "uiSpinButton": "spinButton", "uiResetButton": "resetButton",
                        "uiSpinButtonText": "spinCaption", "feedBack": "giftPopup", "pickerWheel": "wheelRoot"},
                       {"type": "WheelOdds", "pickerWheel": "wheelRoot", "panel": "oddsPanel", "list": "oddsList"}],
        "children": [wheel] + side + [odds_panel(), popup()]}}


def dump(name, data):
    with open(os.path.join(RES, name + ".json"), "w") as f:
        f.write(json.dumps(data, indent=1) + "\n")


def main():
    dump("WheelPiece", piece_template())
    dump("WheelLine", line_template())
    for name in ICON_BACKGROUNDS:
        model, sprite = icon_model(name)
        dump("WheelModel" + name, model)
        dump("WheelIcon" + name, sprite)
    dump("PrizeWheel", wheel_template())


if __name__ == "__main__":
    main()
