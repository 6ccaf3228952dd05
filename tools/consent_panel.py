#!/usr/bin/env python3
"""Writes the consent screen template assets/resources/ConsentPanel.json, and gives the menu generator
(tools/make_menu_scene.py) the panel's instance and the PRIVACY button of its settings.

    python3 tools/consent_panel.py

The screen covers the whole menu: a title, why the game asks, ACCEPT and DECLINE, the "do not sell or
share my data" switch and BACK (shown once there is an answer). ConsentPanel opens it by itself on a
first launch and from the settings' PRIVACY button.
"""
import json
import os
import sys

TOOLS = os.path.dirname(os.path.abspath(__file__))
sys.dont_write_bytecode = True
sys.path.insert(0, TOOLS)
from ui_json import BLUE, BUTTON_COLORS, GOLD, GREEN, RED, WHITE, fill, image, rt, text  # noqa: E402

TEMPLATE = os.path.join(TOOLS, "..", "assets", "resources", "ConsentPanel.json")
GREY = [0.3, 0.32, 0.4, 1]
ROW = [0.13, 0.15, 0.22, 1]
OFF = [0.55, 0.57, 0.65, 1]
SOFT = [0.85, 0.87, 0.9, 1]
BACKDROP = [0.03, 0.04, 0.06, 1]
INSTANCE_ID = "menuConsent"

LINES = [
    "Brawlvane is free to play because it shows ads.",
    "May our ad partners use data about your device to pick the ads you see?",
    "Decline and you still get ads, just not personalised ones.",
    "You can change this at any time in SETTINGS > PRIVACY.",
]


def rect(anchor_min, anchor_max):
    return {"type": "RectTransform", "anchorMin": list(anchor_min), "anchorMax": list(anchor_max),
            "sizeDelta": [0, 0]}


def label(name, value, size, color, anchor_min, anchor_max, ident=None):
    o = {"name": name, "components": [rect(anchor_min, anchor_max), text(value, size, color, bold=False)]}
    if ident:
        o["id"] = ident
    return o


def button(name, caption, method, color, pos, size, ident=None, children=()):
    o = {"name": name,
         "components": [rt((0.5, 0), None, (0.5, 0), pos, size), image(color),
                        {"type": "Button", "colors": BUTTON_COLORS,
                         "onClick": [{"target": "consent", "method": method}]}],
         "children": list(children) + [{"name": "Label", "components": [fill(), text(caption, 28, WHITE)]}]}
    if ident:
        o["id"] = ident
    return o


def template():
    body = [label(f"Line{i}", line, 26, SOFT, (0.06, 0.735 - 0.065 * i), (0.94, 0.795 - 0.065 * i))
            for i, line in enumerate(LINES)]
    do_not_sell = {
        "name": "ConsentDoNotSell",
        "components": [rt((0.5, 0), None, (0.5, 0), (0, 112), (620, 68)), image(ROW),
                       {"type": "Button", "colors": BUTTON_COLORS,
                        "onClick": [{"target": "consent", "method": "ToggleDoNotSell"}]}],
        "children": [{"name": "Icon", "id": "consentDoNotSellIcon",
                      "components": [rt((0, 0.5), None, (0, 0.5), (16, 0), (44, 44)),
                                     image(OFF, sprite="Circle", raycast=False)]},
                     {"name": "Label", "components": [rt((0, 0.5), None, (0, 0.5), (80, 0), (520, 50)),
                                                      text("DO NOT SELL OR SHARE MY DATA", 24, WHITE, "MiddleLeft")]}]}
    screen = {
        "name": "Screen", "id": "consentScreen", "active": False,
        "components": [fill(), image(BACKDROP, sprite="White"),
                       {"type": "NavigationScope", "backButton": "consentBack"}],
        # One window of the reference size: the same layout in a wide and in an upright screen.
        "children": [{"name": "Content", "components": [rt(size=(1280, 720))], "children": [
            label("Title", "YOUR PRIVACY", 44, GOLD, (0.1, 0.86), (0.9, 0.96)),
            *body,
            label("Status", "", 24, GOLD, (0.1, 0.43), (0.9, 0.49), ident="consentStatus"),
            button("ConsentAccept", "ACCEPT", "Accept", GREEN, (-170, 200), (300, 84), ident="consentAccept"),
            button("ConsentDecline", "DECLINE", "Decline", BLUE, (170, 200), (300, 84), ident="consentDecline"),
            do_not_sell,
            button("ConsentBack", "BACK", "Close", RED, (0, 28), (260, 64), ident="consentBack"),
        ]}]}
    return {"template": {
        "name": "ConsentPanel", "id": "consent",
        "components": [fill(), {"type": "ConsentPanel", "screen": "consentScreen", "status": "consentStatus",
                                "doNotSellIcon": "consentDoNotSellIcon", "backButton": "consentBack"}],
        "children": [screen]}}


def instance():
    """The panel in the menu's canvas, above everything the settings open."""
    return {"instance": "ConsentPanel", "id": INSTANCE_ID}


def privacy_button(button):
    """The settings' PRIVACY button, made with the menu generator's own button helper."""
    return button("PrivacyButton", "PRIVACY", "Open", color=GREY, size=(300, 64), pos=(0, -120),
                  target=INSTANCE_ID)


def main():
    with open(TEMPLATE, "w") as f:
        json.dump(template(), f, indent=1)
        f.write("\n")


if __name__ == "__main__":
    main()
