#!/usr/bin/env python3
"""Writes the menu scene assets/scenes/SelectCharachter.json and the portrait selection CharSelection.json.

    python3 tools/make_menu_scene.py

The heroes and their records, the stat rows, the panels and the buttons are described below; the file
it writes is not edited by hand; the popup container "FreeGiftPanel" holds the prize wheel
(tools/make_wheel.py). The arena
chooser ("ArenaPanel": the row ArenaUI fills with the bosses' buttons) and its button template
(assets/resources/ArenaButton.json) are written here, and the hero records once more as
assets/resources/HeroCatalogue.json.

Layout: a canvas of 1280x720 units scaled to the screen's height. The stat panel hugs the left edge, the
level chooser and Play the right edge, the model stands in the middle. A window taller than wide switches
(MenuLayout) to scaling by width with both panels side by side under the model.
"""
import json
import os
import re
import sys

TOOLS = os.path.dirname(os.path.abspath(__file__))
sys.dont_write_bytecode = True
sys.path.insert(0, TOOLS)
from ui_json import BLUE, BUTTON_COLORS, GOLD, GREEN, RED, WHITE, fill, image, lock, rt, text  # noqa: E402
import consent_panel  # noqa: E402

ROOT = os.path.join(TOOLS, "..")
SCENE = os.path.join(ROOT, "assets", "scenes", "SelectCharachter.json")
ARENA_BUTTON = os.path.join(ROOT, "assets", "resources", "ArenaButton.json")
PORTRAIT_SCENE = os.path.join(ROOT, "assets", "scenes", "CharSelection.json")
# The hero records once more as an asset: a run that starts in a level hands the saved hero over from it.
HERO_CATALOGUE = os.path.join(ROOT, "assets", "resources", "HeroCatalogue.json")

PANEL = [0.06, 0.07, 0.11, 0.82]
# Story levels Level1 ... Level10 (tools/make_levels.py); the chooser shows the locked ones with their rule.
LEVEL_COUNT = 10
# A popup's window is opaque: in the upright shape the hero's model stands right behind it.
WINDOW = PANEL[:3] + [1]
ROW = [0.13, 0.15, 0.22, 0.95]
GREY = [0.3, 0.32, 0.4, 1]
DIM = [0, 0, 0, 0.72]

# Hero stats in the order the level takes them: speed, hit range, health, punch, kick.
STAT_NAMES = ["Speed", "Reach", "Health", "Punch", "Kick"]
HEROES = [
    # name, template, portrait, price, model, (base, step, first price) per stat
    ("Kade", "Hero", 0, "HeroModel",
     [(1.7, 0.03, 20), (1.0, 0.02, 20), (25, 2, 25), (4, 0.4, 25), (5, 0.4, 25)]),
    ("Brakka", "HeroBrakka", 1500, "HeroModelBrakka",
     [(1.55, 0.03, 30), (1.2, 0.02, 30), (40, 3, 35), (6, 0.5, 35), (6, 0.5, 35)]),
    ("Vesper", "HeroVesper", 3000, "HeroModelVesper",
     [(2.1, 0.04, 40), (1.1, 0.02, 40), (30, 2, 45), (5, 0.5, 45), (7, 0.6, 45)]),
]
WEAPON_STATS = ["Damage", "Durability", "SpawnRate"]

# Every library and font the game ships (scripts/setup's packages linked into the game), with its licence.
SHIPPED = [
    ("SDL 2", "zlib licence"), ("OpenAL Soft", "LGPL 2.0 or later"), ("Bullet Physics", "zlib licence"),
    ("libepoxy", "MIT"), ("GLM", "MIT"), ("SQLite", "public domain"), ("libcurl", "curl licence (MIT style)"),
    ("OpenSSL", "Apache 2.0"), ("zlib", "zlib licence"), ("Brotli", "MIT"), ("cpp-httplib", "MIT"),
    ("nlohmann/json", "MIT"), ("stb", "MIT or public domain"), ("spdlog", "MIT"), ("fmt", "MIT"),
    ("CLI11", "BSD 3-clause"), ("tinygltf", "MIT"), ("DejaVu fonts", "Bitstream Vera licence, public domain changes"),
]

objects = []


def label(name, value, size=28, color=WHITE, align="MiddleCenter", ident=None, extra=()):
    o = {"name": name, "components": [fill(), text(value, size, color, align)] + list(extra)}
    if ident:
        o["id"] = ident
    return o


def button(name, caption, method, arg=None, color=BLUE, size=(200, 64), pos=(0, 0), anchor=(0.5, 0.5),
           pivot=(0.5, 0.5), ident=None, caption_size=28, caption_id=None, target="menu", extra_children=()):
    call = {"target": target, "method": method}
    if arg is not None:
        call["argument"] = str(arg)
    o = {"name": name,
         "components": [rt(anchor, None, pivot, pos, size), image(color),
                        {"type": "Button", "colors": BUTTON_COLORS, "onClick": [call]}],
         "children": [label("Label", caption, caption_size, ident=caption_id)] + list(extra_children)}
    if ident:
        o["id"] = ident
    return o


def stat_row(prefix, index, title, y):
    ident = f"{prefix}Row{index}"
    return {"name": f"{title}Row", "components": [rt((0.5, 1), None, (0.5, 1), (0, y), (356, 60)), image(ROW)],
            "children": [
                {"name": "Name", "components": [rt((0, 0.5), None, (0, 0.5), (14, 10), (150, 30)),
                                                text(title, 22, GOLD, "MiddleLeft")]},
                {"name": "Value", "id": ident + "Value",
                 "components": [rt((1, 0.5), None, (1, 0.5), (-128, 10), (80, 30)), text("0", 22, WHITE, "MiddleRight")]},
                {"name": "Bar", "id": ident + "Bar",
                 "components": [rt((0, 0), None, (0, 0), (14, 8), (210, 12)), image(GREY, raycast=False),
                                {"type": "Slider", "interactable": False, "transition": "None", "minValue": 0,
                                 "maxValue": 1, "value": 0, "fillRect": ident + "Fill"}],
                 "children": [{"name": "Fill", "id": ident + "Fill",
                               "components": [fill(), image(GOLD, raycast=False)]}]},
                {"name": "Upgrade" + title, "id": ident + "Btn",
                 "components": [rt((1, 0.5), None, (1, 0.5), (-8, 0), (110, 48)), image(GREEN),
                                {"type": "Button", "colors": BUTTON_COLORS,
                                 "onClick": [{"target": "menu", "method": "UpgradeStat", "argument": str(index)}]}],
                 "children": [{"name": "Plus", "components": [rt((0, 0.5), None, (0, 0.5), (6, 0), (30, 40)),
                                                              text("+", 30)]},
                              {"name": "Price", "id": ident + "Price",
                               "components": [rt((1, 0.5), None, (1, 0.5), (-8, 0), (70, 40)),
                                              text("0", 22, GOLD, "MiddleRight")]}]}]}


def row_refs(prefix, names):
    return [{"name": n, "value": f"{prefix}Row{i}Value", "price": f"{prefix}Row{i}Price",
             "fillBar": f"{prefix}Row{i}Bar", "btn": f"{prefix}Row{i}Btn"} for i, n in enumerate(names)]


def stat_panel(name, ident, title_id, rows, prefix, active=True):
    children = [{"name": "Title", "id": title_id,
                 "components": [rt((0.5, 1), None, (0.5, 1), (0, -12), (360, 44)), text("", 34, GOLD)]}]
    for i, title in enumerate(rows):
        children.append(stat_row(prefix, i, title, -64 - i * 68))
    o = {"name": name, "id": ident, "components": [fill()], "children": children}
    if not active:
        o["active"] = False
    return o


def popup(name, ident, title, content, close_method, back=True, target="menu"):
    """A dimmed full-screen popup with a window, a title and a close button."""
    # Inside the window's corner, so no screen shape cuts it off.
    close = button("Close", "X", close_method, color=RED, size=(64, 64), anchor=(1, 1), pivot=(1, 1),
                   pos=(-10, -10), ident=ident + "Close", target=target)
    comps = [fill(), image(DIM, sprite="White")]
    # The quit dialog answers Escape itself (ExitGameScr); the other popups close on it.
    comps.append({"type": "NavigationScope", "backButton": ident + "Close"} if back else {"type": "NavigationScope"})
    window = {"name": "Window",
              "components": [rt(size=(760, 560)), image(WINDOW),
                             {"type": "UIEffect", "duration": 0.25, "easyType": "OutBack", "endValue": [1, 1, 1]}],
              "children": [label("Title", title, 40, GOLD, extra=()),
                           ] + content + [close]}
    window["children"][0]["components"][0] = rt((0.5, 1), None, (0.5, 1), (0, -16), (600, 50))
    window["components"][0]["sizeDelta"] = [760, 560]
    return {"name": name, "id": ident, "active": False, "components": comps, "children": [window]}


# The arena row: ten buttons of ARENA_ITEM units, ARENA_SPACING apart; ArenaUI sizes the row to them.
ARENA_ITEM = (110, 140)
ARENA_SPACING = 8


def arena_chooser():
    """The row with its placeholder (the button's width) and the chooser that fills it."""
    width = ARENA_SPACING + (ARENA_SPACING + ARENA_ITEM[0]) * 10
    return [{"name": "ArenaRow", "id": "arenaRow",
             "components": [rt(size=(width, ARENA_ITEM[1] + 2 * ARENA_SPACING)),
                            {"type": "HorizontalLayoutGroup", "spacing": ARENA_SPACING,
                             "padding": {"left": ARENA_SPACING, "right": ARENA_SPACING, "top": ARENA_SPACING,
                                         "bottom": ARENA_SPACING}}],
             "children": [{"name": "Placeholder", "components": [rt(size=ARENA_ITEM)]}]},
            {"name": "ArenaChooser",
             "components": [{"type": "ArenaUI", "arenaPanel": "arenaPopup", "closeArenaBtn": "arenaPopupClose",
                             "buttonFrafab": "ArenaButton", "posContainer": "arenaRow"}]}]


def arena_button():
    """One arena's button: its first child is the label the chooser writes the boss's name into."""
    return {"template": {
        "name": "ArenaButton",
        "components": [rt(size=ARENA_ITEM), image(RED), {"type": "Button", "colors": BUTTON_COLORS}],
        "children": [{"name": "Label", "components": [rt((0.5, 0), None, (0.5, 0), (0, 12), (ARENA_ITEM[0], 36)),
                                                      text("", 20, WHITE)]},
                     {"name": "Badge", "components": [rt((0.5, 1), None, (0.5, 1), (0, -14), (70, 70)),
                                                      image(GOLD, sprite="Circle", raycast=False)]},
                     # Shown on a locked arena: the lock and the rule that opens it ("Win Arena 2").
                     {"name": "Locked", "active": False, "components": [fill()],
                      "children": [lock(pos=(0, 21), size=36, anchor=(0.5, 0.5), color=[0.15, 0.1, 0, 1]),
                                   {"name": "Rule", "components": [rt((0.5, 0), None, (0.5, 0), (0, 46),
                                                                      (ARENA_ITEM[0] - 8, 24)),
                                                                   text("", 15, GOLD)]}]}]}}


def hero_record(i, name, template, price, stats):
    infos = [{"_name": STAT_NAMES[k], "_priceUpgrade": p, "_weigh": b, "valueNext": s, "maxUpgrade": 15}
             for k, (b, s, p) in enumerate(stats)]
    return {"_name": name, "_id": i, "_price": price, "_HUDPortraits": "Portrait" + name, "_prefabObj": template,
            "upgradeInfos": infos}


def portrait_scene():
    cards = []
    n = len(HEROES)
    for i, (name, template, price, _model, stats) in enumerate(HEROES):
        x = (i - (n - 1) / 2) * 300
        ident = "portrait" + name
        cards.append({
            "name": "Portrait" + name, "id": ident,
            "components": [rt(pos=(x, 20), size=(240, 240)),
                           {"type": "Image", "sprite": "Portrait" + name, "color": WHITE},
                           {"type": "UICharSelectionPortrait", "PlayerPrefab": template, "Border": ident + "Border",
                            "PlaySFXOnClick": "CharSelect", "HUDPortrait": "Portrait" + name,
                            "hero": hero_record(i, name, template, price, stats)}],
            "children": [
                {"name": "Border", "id": ident + "Border",
                 "components": [rt(size=(264, 264)), image([0.3, 0.3, 0.35, 1], sprite="Ring", raycast=False,
                                                           sliced=False)]},
                {"name": "Name", "components": [rt((0.5, 0), None, (0.5, 1), (0, -16), (260, 44)), text(name, 34, GOLD)]},
                {"name": "Price", "components": [rt((0.5, 0), None, (0.5, 1), (0, -58), (260, 34)),
                                                 text("FREE" if price == 0 else f"{price} COINS IN THE MENU", 18)]}]})
    return {"objects": [
        {"name": "Camera", "tag": "MainCamera", "components": [{"type": "Camera", "backgroundColor": [0.08, 0.09, 0.13, 1]}]},
        {"instance": "AudioPlayer"},
        {"instance": "InputManager", "overrides": {"InputManager": {"UseKeyboardInput": True, "UseJoypadInput": True}}},
        {"name": "Canvas", "id": "screen",
         "components": [{"type": "RectTransform"},
                        {"type": "Canvas", "uiScaleMode": "ScaleWithScreenSize", "referenceResolution": [1280, 720],
                         "matchWidthOrHeight": 0.5},
                        {"type": "CharSelection", "ContinueButton": "continue", "ContinueButtonSFXOnClick": "ButtonStart",
                         "loadLevelOnExit": "SelectCharachter", "fader": "fader"}],
         "children": [{"name": "Title", "components": [rt((0.5, 1), None, (0.5, 1), (0, -40), (900, 70)),
                                                       text("CHOOSE YOUR FIGHTER", 56, GOLD)]}] + cards + [
             button("ContinueButton", "CONTINUE", "OnContinue", color=GREEN, size=(320, 90), anchor=(0.5, 0),
                    pivot=(0.5, 0), pos=(0, 40), ident="continue", target="screen"),
             {"name": "Fader", "id": "fader",
              "components": [fill(), {"type": "Image", "sprite": "White", "color": [0.02, 0.02, 0.04, 0], "enabled": False},
                             {"type": "UIFader", "img": "fader"}]}]}]}


def dump(data, path):
    """Indented, with short lists of numbers and small objects on one line so the file stays readable."""
    text = json.dumps(data, indent=1)
    text = re.sub(r"\[\s*(-?[\d.e+-]+(?:,\s*-?[\d.e+-]+)*)\s*\]",
                  lambda m: "[" + ", ".join(x.strip() for x in m.group(1).split(",")) + "]", text)
    with open(path, "w") as f:
        f.write(text + "\n")


def main():
    gift_content = [{"instance": "PrizeWheel"}]

    heroes = []
    for i, (name, template, price, model, stats) in enumerate(HEROES):
        heroes.append({
            "name": name, "id": "hero" + name, "rotation": [0, -160, 0],
            "components": [{"type": "CharacterStats", "playerNames": hero_record(i, name, template, price, stats)}],
            "children": [{"instance": model},
                         {"name": "ShadowBone", "position": [0, 1.0, 0], "children": [
                             {"name": "Shadow",
                              "components": [{"type": "SimpleBlobShadow", "BlobShadowSize": 0.5,
                                              "GroundLayerMask": ["Environment"]}],
                              "children": [{"name": "Disc", "scale": [1, 0.01, 1],
                                            "components": [{"type": "MeshRenderer", "mesh": "Cylinder",
                                                            "color": [0.05, 0.05, 0.07, 1]}]}]}]}]})

    top_bar = {"name": "TopBar", "id": "topBar",
               "components": [rt((0, 1), (1, 1), (0.5, 1), (0, 0), (0, 96))],
               "children": [
                   button("SettingsButton", "SETTINGS", "PopupSetting", color=GREY, size=(170, 64),
                          anchor=(0, 0.5), pivot=(0, 0.5), pos=(20, 0), caption_size=24),
                   button("FreeGiftButton", "FREE GIFT", "PopupFreeGift", color=[0.85, 0.45, 0.1, 1],
                          size=(170, 64), anchor=(0, 0.5), pivot=(0, 0.5), pos=(200, 0), caption_size=24,
                          caption_id="giftCaption"),
                   button("ArenaButton", "ARENA", "ArenaButton", color=RED, size=(170, 64),
                          anchor=(0, 0.5), pivot=(0, 0.5), pos=(380, 0), caption_size=24),
                   button("TrainingButton", "TRAINING", "OpenScene", "Training", color=[0.16, 0.5, 0.45, 1],
                          size=(170, 64), anchor=(0, 0.5), pivot=(0, 0.5), pos=(560, 0), caption_size=24),
                   # A first launch points at the training ground; it does not stand in the way of the menu.
                   {"name": "TrainingHint", "id": "trainingHint", "active": False,
                    "components": [rt((0, 0.5), None, (0.5, 1), (645, -40), (250, 44)),
                                   image([1.0, 0.78, 0.2, 0.95], raycast=False)],
                    "children": [label("Label", "NEW? LEARN THE MOVES", 18, [0.15, 0.1, 0, 1])]},
                   button("HeroesButton", "HEROES", "OpenScene", "CharSelection", color=BLUE, size=(190, 64),
                          anchor=(1, 0.5), pivot=(1, 0.5), pos=(-270, 0), caption_size=24),
                   {"name": "Coins", "components": [rt((1, 0.5), None, (1, 0.5), (-20, 0), (230, 64)), image(PANEL)],
                    "children": [
                        {"name": "CoinIcon", "components": [rt((0, 0.5), None, (0, 0.5), (12, 0), (44, 44)),
                                                            image(GOLD, sprite="Circle", raycast=False)]},
                        {"name": "Count", "id": "coinText",
                         "components": [rt((1, 0.5), None, (1, 0.5), (-16, 0), (160, 50)),
                                        text("0", 34, GOLD, "MiddleRight")]}]},
                   {"name": "FPS", "id": "fpsText", "components": [rt((0.5, 0.5), None, (0.5, 0.5), (60, 0), (140, 40)),
                                                                   text("", 22, WHITE), {"type": "FPSCounter", "text": "fpsText"}]},
               ]}

    left = {"name": "StatPanel", "id": "statPanel",
            "components": [rt((0, 0.5), None, (0, 0.5), (20, -30), (380, 500)), image(PANEL)],
            "children": [stat_panel("StatCharacter", "statCharacter", "heroName", STAT_NAMES, "hero"),
                         stat_panel("StatWeapon", "statWeapon", "weaponName", WEAPON_STATS, "weapon", active=False),
                         button("SwitchButton", "Weapon", "OpenCloseStateMenu", color=GREY, size=(356, 56),
                                anchor=(0.5, 0), pivot=(0.5, 0), pos=(0, 14), caption_id="stateName")]}

    centre = {"name": "ModelControls", "id": "modelControls",
              "components": [rt((0.5, 0), None, (0.5, 0), (0, 24), (440, 170))],
              "children": [
                  button("PrevModel", "<", "SelectModel", -1, color=GREY, size=(70, 80), anchor=(0, 1),
                         pivot=(0, 1), pos=(0, 0), caption_size=44),
                  button("NextModel", ">", "SelectModel", 1, color=GREY, size=(70, 80), anchor=(1, 1),
                         pivot=(1, 1), pos=(0, 0), caption_size=44),
                  {"name": "UnlockButton", "id": "unlockBtn",
                   "components": [rt((0.5, 1), None, (0.5, 1), (0, 0), (270, 84)), image(GOLD),
                                  {"type": "Button", "colors": BUTTON_COLORS,
                                   "onClick": [{"target": "menu", "method": "UnlockCharacter"}]}],
                   "children": [
                       {"name": "Caption", "id": "unlockCaption",
                        "components": [rt((0.5, 1), None, (0.5, 1), (0, -6), (260, 36)), text("UNLOCK", 20, [0.15, 0.1, 0, 1])]},
                       {"name": "Price", "id": "priceText",
                        "components": [rt((0.5, 0), None, (0.5, 0), (0, 6), (260, 36)), text("0", 28, [0.15, 0.1, 0, 1])]}]},
                  button("EquipButton", "EQUIP", "UseWeapon", color=GREEN, size=(270, 84), anchor=(0.5, 1),
                         pivot=(0.5, 1), pos=(0, 0), ident="equipBtn"),
              ]}

    right = {"name": "PlayPanel", "id": "playPanel",
             "components": [rt((1, 0.5), None, (1, 0.5), (-20, -30), (340, 300)), image(PANEL)],
             "children": [
                 {"name": "LevelCaption", "id": "levelText",
                  "components": [rt((0.5, 1), None, (0.5, 1), (0, -30), (200, 60)), text("Level 1", 36, GOLD)]},
                 {"name": "LevelLock", "id": "levelLock", "active": False,
                  "components": [rt((0.5, 0), None, (0.5, 0), (0, 146), (300, 50))],
                  "children": [lock(pos=(-92, 0), size=34, anchor=(0.5, 0.5)),
                               {"name": "Rule", "id": "levelRule",
                                "components": [rt((0.5, 0.5), None, (0.5, 0.5), (22, 0), (200, 44)),
                                               text("", 26, GOLD)]}]},
                 button("PrevLevel", "<", "SelectLevel", -1, color=GREY, size=(70, 70), anchor=(0, 1), pivot=(0, 1),
                        pos=(16, -24), ident="prevLevel", caption_size=40),
                 button("NextLevel", ">", "SelectLevel", 1, color=GREY, size=(70, 70), anchor=(1, 1), pivot=(1, 1),
                        pos=(-16, -24), ident="nextLevel", caption_size=40),
                 {"name": "PlayButton", "id": "playBtn",
                  "components": [rt((0.5, 0), None, (0.5, 0), (0, 24), (300, 110)), image(GREEN),
                                 {"type": "Button", "colors": BUTTON_COLORS,
                                  "onClick": [{"target": "menu", "method": "GotoScene"},
                                              {"target": "playBtn", "method": "StartButtonFlicker"}]},
                                 {"type": "ButtonFlicker", "buttonText": "playCaption"}],
                  "children": [
                      {"name": "Glow", "id": "playGlow", "components": [
                          rt((0.5, 0.5), None, (0.5, 0.5), (0, 0), (316, 126)),
                          image([0.5, 1, 0.5, 0.5], raycast=False),
                          {"type": "ImageEffectt", "image": "playGlow", "speed": 1.2, "ColorTransition": {
                              "colors": [[0, [0.4, 1, 0.4]], [1, [1, 0.9, 0.3]]], "alphas": [[0, 0.15], [1, 0.6]]}}]},
                      label("Label", "PLAY", 52, ident="playCaption")]}]}

    # The settings are a column of rows, each a caption and its control; a new setting is one more row.
    def volume_row(name, caption, ident, icon, y):
        return {"name": name, "components": [rt(pos=(0, y), size=(640, 64)), image(ROW)],
                "children": [
                    {"name": "Icon", "id": icon, "components": [rt((0, 0.5), None, (0, 0.5), (14, 0), (44, 44)),
                                                              image(GREEN, sprite="Circle", raycast=False)]},
                    {"name": "Caption", "components": [rt((0, 0.5), None, (0, 0.5), (70, 0), (170, 50)),
                                                       text(caption, 26, WHITE, "MiddleLeft")]},
                    {"name": "Slider", "id": ident,
                     "components": [rt((1, 0.5), None, (1, 0.5), (-24, 0), (360, 22)), image(GREY),
                                    {"type": "Slider", "minValue": 0, "maxValue": 1, "value": 1,
                                     "fillRect": ident + "Fill", "handleRect": ident + "Handle", "colors": BUTTON_COLORS}],
                     "children": [{"name": "Fill", "id": ident + "Fill", "components": [fill(), image(GOLD, raycast=False)]},
                                  {"name": "Handle", "id": ident + "Handle",
                                   "components": [rt(size=(34, 40)), image(WHITE, raycast=False)]}]}]}

    audio_rows = [
        volume_row("MusicRow", "MUSIC", "musicSlider", "musicIcon", 150),
        volume_row("SoundRow", "SOUND", "soundSlider", "soundIcon", 76),
        button("ControlsButton", "CONTROLS", "Open", color=BLUE, size=(300, 64), pos=(-160, -8),
               target="menuControls"),
        consent_panel.privacy_button(button),
        button("AboutButton", "ABOUT", "Open", color=GREY, size=(300, 64), pos=(160, -8), target="aboutPanel"),
        {"name": "DebugActions", "id": "debugActions",
         "components": [rt((0.5, 0), None, (0.5, 0), (0, 30), (640, 150)), image(ROW),
                        {"type": "Test", "fade": "menu"}],
         "children": [label("Caption", "DEBUG", 22, GOLD),
                      button("ResetData", "RESET DATA", "DeleteteButton", color=RED, size=(280, 64), pos=(-150, -20),
                             target="debugActions", caption_size=22),
                      button("UnlockLevels", "ALL LEVELS", "UnlockAllLevel", 10, color=BLUE, size=(280, 64),
                             pos=(150, -20), target="debugActions", caption_size=22)]},
    ]
    audio_rows[-1]["children"][0]["components"][0] = rt((0.5, 1), None, (0.5, 1), (0, -4), (300, 30))
    settings = popup("SettingsPanel", "settingsPanel", "SETTINGS", audio_rows, "PopupSetting")

    # About: the version (FadeIn writes it) and the licence of every library and font the game ships.
    licences = "\n".join(f"{name}: {licence}" for name, licence in SHIPPED)
    about = popup("AboutPanel", "aboutPanel", "ABOUT", [
        {"name": "Version", "id": "aboutVersion",
         "components": [rt((0.5, 1), None, (0.5, 1), (0, -72), (700, 34)), text("", 24, WHITE)]},
        {"name": "Licences", "components": [rt((0.5, 1), None, (0.5, 1), (0, -112), (700, 420)),
                                            dict(text(licences, 17, [0.85, 0.87, 0.9, 1], "UpperCenter", bold=False),
                                                 verticalOverflow="Overflow", lineSpacing=1.1)]},
    ], "Close", target="aboutPanel")
    about["components"].append({"type": "PopupPanel"})

    gift = popup("FreeGift", "freeGiftPopup", "FREE GIFT",
                 [{"name": "FreeGiftPanel", "id": "FreeGiftPanel",
                   "components": [rt((0.5, 0.5), None, (0.5, 0.5), (0, -30), (700, 460))],
                   "children": gift_content}], "PopupFreeGift")
    arena = popup("Arena", "arenaPopup", "ARENA",
                  [{"name": "ArenaPanel", "id": "ArenaPanel",
                    "components": [rt((0.5, 0.5), None, (0.5, 0.5), (0, -20), (1220, 300))],
                    "children": arena_chooser()}], "CloseArena")
    # Ten bosses side by side need a wider window than the other popups.
    arena["children"][0]["components"][0]["sizeDelta"] = [1250, 420]

    exit_dialog = popup("ExitDialog", "exitDialog", "QUIT THE GAME?", [
        button("Yes", "QUIT", "ExitGame", color=RED, size=(240, 80), pos=(-140, -40), target="menu"),
        button("No", "STAY", "OpenCloseMenu", color=GREEN, size=(240, 80), pos=(140, -40), target="menu"),
    ], "OpenCloseMenu", back=False)

    fader = {"name": "Fader", "id": "fader",
             "components": [fill(), {"type": "Image", "sprite": "White", "color": [0.02, 0.02, 0.04, 0], "enabled": False},
                            {"type": "UIFader", "img": "fader"}]}

    # The controls panel covers the whole menu above the settings; its BACK returns to them.
    controls = {"instance": "ControlsPanel", "id": "menuControls"}
    canvas_children = [top_bar, left, centre, right, {"instance": "MenuLogo"}, settings, about, gift, arena,
                       exit_dialog, controls, consent_panel.instance(),
                       {"name": "Focus", "id": "focusFrame",
                        "components": [rt(size=(10, 10)), dict(image([1, 0.85, 0.25, 1], sprite="FocusRing", raycast=False), imageType="Sliced")]},
                       fader]

    fade_in = {"type": "FadeIn",
               "updateCharacterUi": row_refs("hero", STAT_NAMES), "updateWeaponUi": row_refs("weapon", WEAPON_STATS),
               "_characters": ["hero" + h[0] for h in HEROES], "weaponCatalogue": "WeaponCatalogue",
               "weaponStand": "weaponStand",
               "audioUi": {"imgMusic": "musicIcon", "imgSound": "soundIcon", "muiscOn": "Circle", "muiscOff": "Ring",
                           "soundOn": "Circle", "soundOff": "Ring"},
               "musicSlider": "musicSlider", "soundSlider": "soundSlider",
               "_nameCharater": "heroName", "_nameWeapon": "weaponName", "_unlockPriceText": "unlockCaption",
               "_orangeCountText": "coinText", "_priceCountText": "priceText", "_stateNameText": "stateName",
               "levelText": "levelText", "UI_fader": "fader", "arenaPanel": "arenaPopup", "_playBtn": "playBtn",
               "_unlockBtn": "unlockBtn", "_useWeaponBtn": "equipBtn", "FreeGift": "freeGiftPopup",
               "Setting": "settingsPanel", "StatCharacter": "statCharacter", "StatWeapon": "statWeapon",
               "prewLevelBtn": "prevLevel", "nextLevelBtn": "nextLevel",
               "levelLock": "levelLock", "levelRule": "levelRule", "levelCount": LEVEL_COUNT, "unlockEffect": "UnlockBurst",
               "trainingHint": "trainingHint", "aboutVersion": "aboutVersion"}

    objects[:] = [
        {"name": "Camera", "tag": "MainCamera", "position": [0, 1.15, -4.4], "rotation": [4, 0, 0],
         "components": [{"type": "Camera", "backgroundColor": [0.1, 0.11, 0.16, 1]}]},
        {"name": "Light", "rotation": [40, 30, 0], "components": [{"type": "Light"}]},
        {"name": "Floor", "layer": "Environment", "position": [0, -0.5, 0], "scale": [6, 1, 6],
         "components": [{"type": "BoxCollider"}]},
        {"name": "Stage", "position": [0, -0.05, 0], "scale": [1.6, 0.1, 1.6],
         "components": [{"type": "MeshRenderer", "mesh": "Cylinder", "color": [0.2, 0.22, 0.3, 1]}]},
        {"instance": "AudioPlayer"},
        {"instance": "InputManager"},
    ] + heroes + [
        {"name": "WeaponStand", "id": "weaponStand", "position": [0, 1.0, 0], "scale": [2.6, 2.6, 2.6],
         "components": [{"type": "CoinsRotate"}]},
        {"name": "MenuCanvas", "id": "menu",
         "components": [
             {"type": "RectTransform"},
             {"type": "Canvas", "sortingOrder": 0, "uiScaleMode": "ScaleWithScreenSize",
              "referenceResolution": [1280, 720], "matchWidthOrHeight": 1},
             fade_in,
             {"type": "ExitGameScr", "_menu": "exitDialog", "padBack": True},
             {"type": "FocusNavigator", "focusFrame": "focusFrame", "firstFocus": "playBtn"},
             {"type": "OrientationLayout", "portraitMatch": 0, "portrait": [
                 {"target": "statPanel", "anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0],
                  "anchoredPosition": [40, 40]},
                 {"target": "playPanel", "anchorMin": [1, 0], "anchorMax": [1, 0], "pivot": [1, 0],
                  "anchoredPosition": [-40, 140]},
                 {"target": "modelControls", "anchorMin": [0.5, 0], "anchorMax": [0.5, 0], "pivot": [0.5, 0],
                  "anchoredPosition": [0, 600]},
             ]}],
         "children": canvas_children},
    ]
    dump({"objects": objects}, SCENE)
    dump(portrait_scene(), PORTRAIT_SCENE)
    dump(arena_button(), ARENA_BUTTON)
    dump({"asset": "HeroCatalogue", "fields": {"heroes": [hero_record(i, name, template, price, stats)
                                                          for i, (name, template, price, _m, stats)
                                                          in enumerate(HEROES)]}}, HERO_CATALOGUE)


if __name__ == "__main__":
    main()
