#!/usr/bin/env python3
"""Writes the story levels Level3 ... Level10 (assets/scenes/LevelN.json).

Each level is a place of its own (palette, backdrop, props) and a row of areas closed by walls. The enemy
mix and counts rise with the level number; health waits where the fights get long; weapons are spread so
that every kind lies somewhere in the campaign; some levels end in a boss fight. Run it again after
changing the table below: python3 tools/make_levels.py

A boss level fights one of the bosses of tools/make_bosses.py and opens with its intro: the scenery stays
outside, the playable part goes under the intro's play root.
"""
import json
import os
import random
import sys

TOOLS = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.join(TOOLS, "..")
SCENES = os.path.join(ROOT, "assets", "scenes")
sys.dont_write_bytecode = True
sys.path.insert(0, TOOLS)
import make_bosses  # noqa: E402  (the boss roster and the intro pieces)

AREA_LENGTH = 16.0   # between two walls: short enough that the walk to the next fight stays brief
LANE = 8.0           # street depth between back and front wall

# The places (ground, back wall, sky, the backdrop's skyline, the props set, the light) and the campaign
# after the first two levels are data a designer edits: tools/levels.json. Each level: its number, place,
# area names and attackers at once; each area: the first line, the reinforcements (template names) and
# what lies there; a boss area has a boss instead of reinforcements. The kinds arrive over the story: the
# shield bearer from Level2, the grabber from Level4, the charger from Level5; health packs thin out.
with open(os.path.join(TOOLS, "levels.json")) as f:
    _TABLE = json.load(f)
PLACES = _TABLE["places"]
LEVELS = _TABLE["levels"]

# How hard each level's enemies fight (LevelTuning beside the wave controller), rising with the level.
# Level1 and Level2 carry theirs in their scene files.
def tuning(n):
    """Level1 ... Level10 rise from softer than the templates to a little harder; the kinds that arrive
    later (and more of them at once) carry the rest of the climb."""
    k = n - 1
    return {"type": "LevelTuning", "hpScale": round(0.85 + 0.025 * k, 3), "damageScale": round(0.7 + 0.03 * k, 3),
            "attackIntervalScale": round(1.15 - 0.03 * k, 3), "walkSpeedScale": round(1.0 + 0.015 * k, 3),
            "defendBonus": round(1.0 * k, 1), "flanking": n >= 4, "sightDistance": SIGHT}


# Far enough to see across an area: a wave comes for a hero who waits at its entrance.
SIGHT = 16.0

# From the second area on, the last of the first line waits behind the wall the hero comes through.
BEHIND = 2.5


def cube(name, pos, scale, color, **extra):
    o = {"name": name, "position": [round(v, 3) for v in pos], "scale": [round(v, 3) for v in scale],
         "components": [{"type": "MeshRenderer", "mesh": "Cube", "color": list(color) + [1]}]}
    o.update(extra)
    return o


def shade(c, f):
    return [round(min(1.0, max(0.0, v * f)), 3) for v in c]


def props(kind, x0, x1, rng, place):
    """Scenery behind the lane; nothing here collides. Nothing stands in front of it: that close to the
    camera a prop looms over the fight."""
    out = []
    x = x0
    w = place["wall"]
    while x > x1:
        if kind == "warehouse":
            out.append(cube("Shelf", (x, 1.8, -2.7), (3.0, 3.6, 0.6), shade(w, 0.8)))
            for k in range(3):
                out.append(cube("Box", (x - 1.0 + k, 0.4 + 1.2 * rng.randint(0, 2), -2.55), (0.8, 0.8, 0.8),
                                [0.62, 0.48, 0.3]))
            out.append(cube("Lamp", (x, 5.5, -1.0), (1.6, 0.1, 0.4), [0.95, 0.9, 0.7]))
            x -= 6.0
        elif kind == "rooftop":
            out.append(cube("WaterTank", (x, 2.2, -2.6), (1.6, 2.0, 1.6), [0.45, 0.3, 0.25]))
            out.append(cube("TankLegs", (x, 0.6, -2.6), (1.2, 1.2, 1.2), [0.2, 0.2, 0.22]))
            out.append(cube("Antenna", (x - 3.0, 3.0, -2.9), (0.08, 6.0, 0.08), [0.7, 0.7, 0.72]))
            x -= 7.0
        elif kind == "subway":
            out.append(cube("Pillar", (x, 2.5, -2.7), (0.6, 5.0, 0.6), [0.85, 0.83, 0.75]))
            out.append(cube("Tiles", (x - 2.5, 1.5, -2.95), (4.0, 1.2, 0.05), [0.3, 0.55, 0.6]))
            out.append(cube("Sign", (x - 2.5, 3.0, -2.95), (2.0, 0.5, 0.05), [0.9, 0.75, 0.2]))
            out.append(cube("Light", (x - 2.5, 5.2, 0.0), (3.0, 0.1, 0.3), [1.0, 1.0, 0.95]))
            x -= 5.0
        elif kind == "market":
            awning = rng.choice([[0.85, 0.25, 0.2], [0.2, 0.55, 0.35], [0.95, 0.75, 0.2], [0.25, 0.4, 0.8]])
            out.append(cube("Stall", (x, 0.6, -2.5), (2.4, 1.2, 1.0), [0.55, 0.4, 0.25]))
            out.append(cube("Awning", (x, 2.4, -2.3), (2.8, 0.15, 1.6), awning))
            out.append(cube("Pole", (x - 1.3, 1.2, -1.6), (0.08, 2.4, 0.08), [0.3, 0.25, 0.2]))
            out.append(cube("Pole", (x + 1.3, 1.2, -1.6), (0.08, 2.4, 0.08), [0.3, 0.25, 0.2]))
            out.append(cube("Fruit", (x, 1.3, -2.5), (1.8, 0.25, 0.6), rng.choice([[0.95, 0.5, 0.1], [0.8, 0.15, 0.2]])))
            x -= 4.5
        elif kind == "factory":
            out.append(cube("Machine", (x, 1.2, -2.5), (2.5, 2.4, 1.2), [0.35, 0.4, 0.38]))
            out.append(cube("Pipe", (x, 4.2, -2.8), (6.0, 0.35, 0.35), [0.6, 0.35, 0.2]))
            out.append(cube("Chimney", (x - 2.0, 4.0, -5.5), (1.0, 8.0, 1.0), [0.35, 0.25, 0.2]))
            out.append(cube("Warning", (x + 1.5, 1.5, -2.95), (0.8, 0.8, 0.05), [0.95, 0.8, 0.1]))
            x -= 6.0
        elif kind == "harbour":
            out.append(cube("Container", (x, 1.3, -2.5), (4.0, 2.6, 1.2),
                            rng.choice([[0.7, 0.2, 0.15], [0.15, 0.35, 0.6], [0.2, 0.5, 0.3], [0.85, 0.55, 0.15]])))
            out.append(cube("Crane", (x - 2.5, 5.0, -4.5), (0.4, 10.0, 0.4), [0.9, 0.7, 0.1]))
            out.append(cube("Jib", (x - 4.5, 9.8, -4.5), (5.0, 0.3, 0.3), [0.9, 0.7, 0.1]))
            x -= 7.0
        elif kind == "temple":
            out.append(cube("Column", (x, 2.5, -2.6), (0.7, 5.0, 0.7), [0.65, 0.15, 0.12]))
            out.append(cube("Beam", (x - 2.0, 5.2, -2.6), (5.0, 0.4, 0.9), [0.2, 0.15, 0.12]))
            out.append(cube("Lantern", (x - 2.0, 4.2, -2.2), (0.5, 0.7, 0.5), [1.0, 0.7, 0.3]))
            x -= 5.0
        else:  # tower
            out.append(cube("Window", (x, 2.6, -2.95), (3.2, 3.6, 0.05), [0.25, 0.4, 0.65]))
            out.append(cube("Frame", (x + 1.7, 2.6, -2.9), (0.2, 4.4, 0.15), [0.15, 0.15, 0.18]))
            out.append(cube("Desk", (x - 0.5, 0.4, -2.4), (1.6, 0.8, 0.7), [0.4, 0.3, 0.25]))
            out.append(cube("Plant", (x - 2.2, 0.6, -2.5), (0.5, 1.2, 0.5), [0.2, 0.5, 0.25]))
            x -= 3.5
    return out


def foreground(mid, length, ground):
    """Pavement between the lane's front edge and the camera: an upright phone's taller view looks down
    onto it (the front wall keeps everyone out, so it has no collider)."""
    return cube("Pavement", (mid, -0.5, LANE / 2 + 3.0), (length, 1.0, 6.0), shade(ground, 0.85))


def backdrop(place, x0, x1, rng):
    """The sky panel and a skyline of silhouettes far behind the lane."""
    mid = (x0 + x1) / 2
    length = x0 - x1 + 60
    # Tall enough for the taller view of an upright phone.
    out = [cube("Sky", (mid, 20.0, -14.0), (length, 48.0, 0.5), place["sky"])]
    x = x0 + 20
    while x > x1 - 20:
        h = rng.uniform(4.0, 11.0)
        w = rng.uniform(3.0, 7.0)
        out.append(cube("Skyline", (x, h / 2, -12.0), (w, h, 1.0), shade(place["skyline"], rng.uniform(0.85, 1.15))))
        x -= w + rng.uniform(0.5, 2.0)
    return out


def enemy(template, pos, overrides=None):
    e = {"instance": template, "position": [round(v, 2) for v in pos]}
    if overrides:
        e["overrides"] = overrides
    return e


def roster(name):
    return next(b for b in make_bosses.BOSSES if b["name"] == name)


def boss(plan, x):
    """A boss of the roster as it is, or with the health this level gives it."""
    b = enemy("Boss" + plan["name"], (x, 0.0, 0.0),
              {"HealthSystem": {"MaxHp": plan["hp"], "CurrentHp": plan["hp"]}} if "hp" in plan else None)
    b["name"] = "Boss" + plan["name"]
    return b


# What the intro keeps in the open: the scenery the wide shot shows.
SCENERY = {"LevelInit", "Sun", "Ground", "Pavement", "Walls", "Backdrop", "Props"}


def with_intro(objs, plan, bx, place):
    """The level behind its boss's intro: a wide shot of the street, then the boss where it will stand."""
    b = roster(plan["name"])
    s = b["scale"]
    for o in objs:
        for c in o.get("components", []):
            if c["type"] == "LevelInit":
                c["createGameCamera"] = False  # the level's camera is under the play root
    wide = ((-8.0, 5.5, 9.5), (18.0, 180.0, 0.0))
    close = ((round(bx + 0.5 * s, 3), round(1.45 * s, 3), round(4.6 * s, 3)), (8.0, 180.0, 0.0))
    scenery = [o for o in objs if o.get("name") in SCENERY]
    play = [o for o in objs if o.get("name") not in SCENERY]
    return scenery + [make_bosses.intro(wide, close, "Boss" + b["name"] + "Intro", (bx, 0.0, 0.0),
                                        fade_color=shade(place["sky"], 0.3)),
                      make_bosses.play_root(play)]


def level(plan):
    rng = random.Random(plan["n"] * 7919)
    place = PLACES[plan["place"]]
    areas = plan["areas"]
    walls = [-(i + 1) * AREA_LENGTH for i in range(len(areas))]
    end = walls[-1] - 2.0
    mid = (8.0 + end) / 2
    length = 8.0 - end + 24
    objs = [
        {"name": "LevelInit", "components": [{"type": "LevelInit", "NameMap": "Level", "level": plan["n"],
                                              "lastLevel": plan["n"] == LEVELS[-1]["n"], "LevelMusic": "Music",
                                              "playMusic": True, "createUI": True, "createInputManager": True,
                                              "createAudioPlayer": True, "createGameCamera": True,
                                              "showMenuAtStart": "HUD"}]},
        {"name": "Sun", "rotation": [50, 160, 0],
         "components": [{"type": "Light", "intensity": place["light"]}, {"type": "RenderSettings"}]},
        {"name": "Ground", "tag": "Environment", "layer": "Environment", "position": [mid, -0.5, 0],
         "scale": [length, 1, LANE],
         "components": [{"type": "BoxCollider"}, {"type": "MeshRenderer", "mesh": "Cube",
                                                  "color": place["ground"] + [1]}]},
        foreground(mid, length, place["ground"]),
        {"name": "Walls", "children": [
            {"name": "BackWall", "tag": "Wall", "layer": "Wall", "position": [mid, 1.5, -3.25],
             "scale": [length, 3, 0.5], "components": [{"type": "BoxCollider", "friction": 0},
                                                       {"type": "MeshRenderer", "mesh": "Cube",
                                                        "color": place["wall"] + [1]}]},
            {"name": "FrontWall", "tag": "Wall", "layer": "Wall", "position": [mid, 1.5, 3.25],
             "scale": [length, 3, 0.5], "components": [{"type": "BoxCollider", "friction": 0}]},
            {"name": "StartWall", "tag": "Wall", "layer": "AreaWall", "position": [8.0, 1.5, 0],
             "scale": [0.5, 3, LANE], "components": [{"type": "BoxCollider", "friction": 0}]},
            {"name": "EndWall", "tag": "Wall", "layer": "AreaWall", "position": [end, 1.5, 0],
             "scale": [0.5, 3, LANE], "components": [{"type": "BoxCollider", "friction": 0}]}]},
        {"name": "Backdrop", "children": backdrop(place, 8.0, end, rng)},
        {"name": "Props", "children": props(place["props"], 10.0, end - 4.0, rng, place)},
        {"name": "KillBox", "layer": "Trigger", "position": [mid, -10, 0], "scale": [length + 60, 2, 40],
         "components": [{"type": "BoxCollider", "isTrigger": True},
                        {"type": "KillBox", "RestartOnPlayerKill": True, "RestartOnEnemyKill": False}]},
        {"name": "PlayerSpawnPoint", "position": [0, 0.05, 0],
         "components": [{"type": "PlayerSpawnPoint", "defaultPlayerPrefab": "Hero"}]},
        {"instance": "GameCamera", "overrides": {"CameraFollow": {"MinLeft": 12.0, "MaxRight": end + 7.5,
                                                                  "UseWaveAreaCollider": True,
                                                                  "AreaColliderViewOffset": 7.5}}},
    ]
    waves = []
    pickups = []
    boss_plan = None
    for i, area in enumerate(areas):
        start = 0.0 if i == 0 else walls[i - 1]
        last = i == len(areas) - 1
        a = {"name": "Arena%d" % (i + 1), "children": []}
        wave = {"WaveName": plan["names"][i], "spawnMaxCount": 2}
        if not last or "boss" not in area:
            a["children"].append({"name": "AreaWall", "tag": "Wall", "layer": "AreaWall",
                                  "position": [walls[i], 1.5, 0], "scale": [0.5, 3, LANE],
                                  "components": [{"type": "BoxCollider", "friction": 0}], "active": False,
                                  "id": "a%dwall" % (i + 1)})
            wave["AreaCollider"] = "a%dwall" % (i + 1)
        first = []
        for k, t in enumerate(area["first"]):
            z = [0.6, -0.9, 1.2, -0.3][k % 4]
            ov = None
            if t == "EnemyHeavy" and k == 0 and i % 2 == 1:
                ov = {"EnemyAI": {"spawnItem": "HealthFood"}}
            x = start - 6.5 - 2.0 * k
            if i > 0 and k == len(area["first"]) - 1 and k > 0:
                x = start + BEHIND
            first.append(enemy(t, (x, 0.0, z), ov))
        a["children"].append({"name": "FirstLine", "id": "a%dfirst" % (i + 1), "children": first})
        wave["EnemyListHolder"] = "a%dfirst" % (i + 1)
        if "spawn" in area:
            spawn = [enemy(t, (0, 0.0, [1.0, -1.0, 0.0, 0.5][k % 4])) for k, t in enumerate(area["spawn"])]
            a["children"].append({"name": "Reinforcements", "id": "a%dspawn" % (i + 1), "children": spawn})
            wave["EnemySpawnListHolder"] = "a%dspawn" % (i + 1)
        if "boss" in area:
            boss_plan = (area["boss"], walls[i] + 4.0)
            a["children"].append({"name": "Bosses", "id": "a%dbosses" % (i + 1),
                                  "children": [boss(*boss_plan)]})
            wave["BossListHolder"] = "a%dbosses" % (i + 1)
        # Containers: a crate early in every area, a chest near the far wall from the second area on, and
        # the crate with the weapon bought in the menu by the start.
        pickups.append({"instance": "Crate", "position": [start - 6.5, 0, -2.55],
                        "overrides": {"BreakableObject": {"direction": 1}}})
        if i == 0:
            pickups.append({"instance": "WeaponCrate", "position": [-3.5, 0, -2.55]})
        else:
            # In a boss area the chest waits by the entrance, clear of the boss's spot and its intro.
            x = start - 3.0 if "boss" in area else walls[i] + 3.0
            pickups.append({"instance": "Chest", "position": [x, 0, -2.6],
                            "overrides": {"TreasureChest": {"direction": 1}}})
        for k, item in enumerate(area["items"]):
            pickups.append({"instance": item, "position": [start - 4.0 - 3.0 * k, 0.6, [-1.0, 1.0][k % 2]]})
        objs.append(a)
        waves.append(wave)
    objs.append({"name": "Pickups", "children": pickups})
    objs.append({"name": "GoAheadHint", "components": [
        {"type": "RectTransform"},
        {"type": "Canvas", "sortingOrder": 3, "uiScaleMode": "ScaleWithScreenSize",
         "referenceResolution": [1280, 720], "matchWidthOrHeight": 1}],
        "children": [{"name": "Hand", "id": "handImage", "components": [
            {"type": "RectTransform", "anchorMin": [1, 0.5], "anchorMax": [1, 0.5], "pivot": [1, 0.5],
             "anchoredPosition": [-60, 60], "sizeDelta": [150, 90]},
            {"type": "Image", "sprite": "RoundedRect", "imageType": "Sliced", "color": [1, 0.85, 0.2, 1],
             "raycastTarget": False},
            {"type": "HandPointer", "sprite": "handImage", "speed": 0.8, "delayBeforeStart": 1.0,
             "alphaCurve": [[0, 0], [0.3, 1], [0.7, 1], [1, 0]]}]}]})
    objs.append({"name": "EnemyWaveSystem", "components": [
        {"type": "EnemyWaveSystem", "MaxAttackers": plan["attackers"], "activateSlowMotionOnLastHit": True,
         "effectDuration": 1.5, "EnemyWaves": waves}, tuning(plan["n"])]})
    if boss_plan:
        objs = with_intro(objs, boss_plan[0], boss_plan[1], place)
    return {"objects": objs}


def write(path, scene):
    # One object per line keeps the files readable and their diffs small.
    lines = [json.dumps(o) for o in scene["objects"]]
    with open(path, "w") as f:
        f.write('{ "objects": [\n  ' + ",\n  ".join(lines) + "\n] }\n")


def main():
    for plan in LEVELS:
        write(os.path.join(SCENES, "Level%d.json" % plan["n"]), level(plan))
        print("Level%d: %s, %d areas" % (plan["n"], plan["place"], len(plan["areas"])))


if __name__ == "__main__":
    main()
