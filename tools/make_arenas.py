#!/usr/bin/env python3
"""Writes the ten arenas Arena1 ... Arena10 (assets/scenes/ArenaN.json).

An arena is one closed ground with a look of its own (palette, backdrop, props) and one fight: the boss of
tools/make_bosses.py with its minions in the first line. Its start-up uses the map name "Arena" and the
arena's number, so a win stores arena progress and Next opens the following arena. Each opens with the
boss intro: a wide shot of the arena, then a close shot of the boss. Some arenas have a bat swarm over the
lane. Run it after make_bosses.py: python3 tools/make_arenas.py
"""
import json
import os
import random
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
sys.dont_write_bytecode = True
import make_bosses  # noqa: E402
from make_levels import cube, shade, backdrop, foreground, write  # noqa: E402

ROOT = os.path.normpath(os.path.join(HERE, ".."))
SCENES = os.path.join(ROOT, "assets", "scenes")

START = 8.0     # the wall behind the hero

# Each arena's floor plan (where its far wall stands, how deep the lane is, where the boss waits, whether a
# minion comes from behind) and each palette (ground, back wall, sky, skyline, light, prop style, prop
# colours main, accent and glow, and whether bats roost over the lane) are data a designer edits:
# tools/arenas.json.
with open(os.path.join(HERE, "arenas.json")) as f:
    _TABLE = json.load(f)
GEOMETRY = {int(n): plan for n, plan in _TABLE["arenas"].items()}
PALETTES = _TABLE["palettes"]


def glow_cube(name, pos, scale, color, glow):
    o = cube(name, pos, scale, color)
    o["components"][0]["emission"] = list(glow) + [1]
    return o


def props(style, colors, rng, end, lane):
    """Scenery along the back of the ground and a few pieces in front; nothing here collides."""
    main, accent, glow = colors
    back = -lane / 2 + 1.3
    out = []
    x = START + 2.0
    while x > end - 4.0:
        if style == "columns":
            out.append(cube("Column", (x, 2.5, round(back + 0.00, 3)), (0.7, 5.0, 0.7), main))
            out.append(cube("Banner", (x - 2.0, 3.2, round(back + -0.25, 3)), (1.2, 2.4, 0.05), accent))
            out.append(glow_cube("Torch", (x - 0.6, 2.2, round(back + 0.30, 3)), (0.15, 0.3, 0.15), glow, glow))
            x -= 4.5
        elif style == "pipes":
            out.append(cube("Tank", (x, 1.5, round(back + 0.20, 3)), (1.8, 3.0, 1.2), main))
            out.append(cube("Pipe", (x - 2.5, 4.0, round(back + -0.10, 3)), (5.0, 0.35, 0.35), accent))
            out.append(glow_cube("Gauge", (x + 0.5, 2.2, -1.85), (0.3, 0.3, 0.05), glow, glow))
            x -= 5.5
        elif style == "crystals":
            h = rng.uniform(1.5, 4.0)
            out.append(glow_cube("Crystal", (x, h / 2, round(back + 0.10, 3)), (0.6, h, 0.6), main, [v * 0.4 for v in glow]))
            out.append(cube("Rock", (x - 1.5, 0.3, round(back + 0.30, 3)), (1.4, 0.6, 1.0), accent))
            out.append(glow_cube("Shard", (x - 2.4, 0.4, 3.0), (0.25, 0.8, 0.25), main, [v * 0.3 for v in glow]))
            x -= 4.0
        elif style == "trees":
            out.append(cube("Trunk", (x, 2.0, round(back + 0.00, 3)), (0.6, 4.0, 0.6), main))
            out.append({"name": "Canopy", "position": [round(x, 3), 4.6, -2.7], "scale": [2.6, 1.8, 2.0],
                        "components": [{"type": "MeshRenderer", "mesh": "Sphere", "color": accent + [1]}]})
            out.append(cube("Bush", (x - 2.2, 0.4, round(back + 0.30, 3)), (1.2, 0.8, 0.8), shade(accent, 0.8)))
            x -= 5.0
        elif style == "gears":
            r = rng.uniform(0.9, 1.5)
            out.append({"name": "Gear", "position": [round(x, 3), 2.2, back], "rotation": [90, 0, 0],
                        "scale": [r * 2, 0.25, r * 2],
                        "components": [{"type": "MeshRenderer", "mesh": "Cylinder", "color": main + [1]}]})
            out.append(cube("Chain", (x - 1.6, 3.5, back - 0.1), (0.12, 3.0, 0.12), accent))
            out.append(glow_cube("Valve", (x - 2.4, 1.0, back + 0.3), (0.4, 0.4, 0.2), glow, glow))
            x -= 5.0
        elif style == "rings":
            out.append(glow_cube("Ring", (x, 3.2, back), (2.0, 0.2, 0.2), main, [v * 0.5 for v in glow]))
            out.append(glow_cube("RingPost", (x, 1.6, back), (0.2, 3.2, 0.2), accent, [v * 0.2 for v in glow]))
            out.append(glow_cube("Float", (x - 2.0, 4.5 + rng.uniform(-0.5, 0.5), back - 1.5), (1.2, 0.2, 1.2),
                                 main, [v * 0.3 for v in glow]))
            x -= 4.0
        elif style == "obelisks":
            h = rng.uniform(3.0, 5.5)
            out.append(cube("Obelisk", (x, h / 2, back), (0.9, h, 0.9), main))
            out.append(glow_cube("Brazier", (x - 2.2, 0.5, back + 0.3), (0.6, 1.0, 0.6), accent, glow))
            x -= 5.5
        elif style == "huts":
            out.append(cube("Stilts", (x, 0.8, back), (2.0, 1.6, 1.2), shade(main, 0.7)))
            out.append(cube("Hut", (x, 2.2, back), (2.4, 1.4, 1.4), main))
            out.append(cube("Roof", (x, 3.1, back), (2.8, 0.3, 1.8), accent))
            out.append(cube("Reeds", (x - 2.3, 0.6, back + 0.4), (0.5, 1.2, 0.5), shade(accent, 1.2)))
            x -= 6.0
        elif style == "spires":
            h = rng.uniform(4.0, 7.0)
            out.append(glow_cube("Spire", (x, h / 2, back - 0.2), (0.4, h, 0.4), main, [v * 0.5 for v in glow]))
            out.append(glow_cube("Spire", (x - 1.2, h / 3, back), (0.3, h * 0.66, 0.3), main, [v * 0.3 for v in glow]))
            out.append(glow_cube("Rune", (x - 2.4, 0.05, 0.0), (1.0, 0.02, 1.0), accent, [v * 0.6 for v in glow]))
            x -= 4.5
        else:  # tents
            out.append(cube("Tent", (x, 1.4, round(back + 0.10, 3)), (2.4, 2.8, 1.2), accent))
            out.append(cube("Stripe", (x, 1.4, -1.99), (0.4, 2.8, 0.02), main))
            out.append(glow_cube("Lamp", (x - 1.8, 3.0, round(back + 0.50, 3)), (0.3, 0.3, 0.3), glow, glow))
            x -= 4.5
    return out


def bats(x, lane):
    """A roost above the lane: the swarm takes off when the hero walks under it."""
    return {"name": "BatRoost", "layer": "Trigger", "position": [x, 1.5, 0], "components": [
        {"type": "BoxCollider", "size": [1.5, 3, lane], "isTrigger": True},
        {"type": "BatEfx", "batefx": "batSwarm"}],
        "children": [{"name": "Swarm", "id": "batSwarm", "position": [0, 3.0, -1.0], "components": [
            {"type": "ParticleSystem", "duration": 2.0, "looping": False, "playOnAwake": False,
             "startLifetime": 2.2, "lifetimeRandomness": 0.3, "startSpeed": 3.5, "speedRandomness": 0.5,
             "startSize": 0.22, "sizeRandomness": 0.4, "startColor": [0.05, 0.04, 0.06, 1],
             "simulationSpace": "World", "rateOverTime": 30, "shape": "Sphere", "radius": 1.5,
             "colorOverLifetime": {"colors": [[0, [0.08, 0.06, 0.1]], [1, [0.02, 0.02, 0.03]]],
                                   "alphas": [[0, 1], [0.8, 1], [1, 0]]},
             "sizeOverLifetime": [[0, 0.6], [0.5, 1.0], [1, 0.8]]}]}]}


def arena(b):
    n = b["arena"]
    rng = random.Random(n * 104729)
    pal = PALETTES[b["palette"]]
    g = GEOMETRY[n]
    END, LANE, BOSS_X = g["end"], g["lane"], g["boss"]
    face = LANE / 2 - 0.75  # the lane's side walls
    mid = (START + END) / 2
    length = START - END + 24
    s = b["scale"]
    first = [{"instance": "Boss" + b["name"], "position": [BOSS_X, 0.0, 0.0]}]
    for k, m in enumerate(b["minions"]):
        x = BOSS_X + 2.5 - 5.0 * (k % 2)
        if g["behind"] and k == len(b["minions"]) - 1:
            x = START - 3.0  # behind the hero's start
        first.append({"instance": m, "position": [x, 0.0, [1.3, -1.3][k % 2]]})
    pickups = []
    if n >= 4:
        pickups.append({"instance": "HealthPack", "position": [-3.0, 0.6, 2.0]})
    if n >= 7:
        pickups.append({"instance": "HealthFood", "position": [-16.0, 0.6, -2.0]})
    play = [
        {"name": "KillBox", "layer": "Trigger", "position": [mid, -10, 0], "scale": [length + 60, 2, 40],
         "components": [{"type": "BoxCollider", "isTrigger": True},
                        {"type": "KillBox", "RestartOnPlayerKill": True, "RestartOnEnemyKill": False}]},
        {"name": "PlayerSpawnPoint", "position": [0, 0.05, 0],
         "components": [{"type": "PlayerSpawnPoint", "defaultPlayerPrefab": "Hero"}]},
        {"instance": "GameCamera", "overrides": {"CameraFollow": {"MinLeft": START + 4.0, "MaxRight": END + 7.5,
                                                                  "UseWaveAreaCollider": True,
                                                                  "AreaColliderViewOffset": 7.5}}},
        {"name": "Fight", "children": [{"name": "FirstLine", "id": "bossLine", "children": first}]},
        {"name": "Pickups", "children": pickups},
        {"name": "EnemyWaveSystem", "components": [
            {"type": "EnemyWaveSystem", "MaxAttackers": 2, "activateSlowMotionOnLastHit": True,
             "effectDuration": 1.5, "EnemyWaves": [{"WaveName": b["name"], "spawnMaxCount": 2,
                                                    "EnemyListHolder": "bossLine"}]}]},
    ]
    if pal["bats"]:
        play.append(bats(-4.0, LANE))
    wide = ((-8.0, 5.5, 9.5), (18.0, 180.0, 0.0))
    close = ((BOSS_X + 0.5 * s, 1.45 * s, 4.6 * s), (8.0, 180.0, 0.0))
    objs = [
        {"name": "LevelInit", "components": [{"type": "LevelInit", "NameMap": "Arena", "level": n,
                                              "lastLevel": n == 10, "LevelMusic": "Music", "playMusic": True,
                                              "createUI": True, "createInputManager": True,
                                              "createAudioPlayer": True, "createGameCamera": False,
                                              "showMenuAtStart": "HUD"}]},
        {"name": "Sun", "rotation": [50, 160, 0],
         "components": [{"type": "Light", "intensity": pal["light"]}, {"type": "RenderSettings"}]},
        {"name": "Ground", "tag": "Environment", "layer": "Environment", "position": [mid, -0.5, 0],
         "scale": [length, 1, LANE],
         "components": [{"type": "BoxCollider"}, {"type": "MeshRenderer", "mesh": "Cube",
                                                  "color": pal["ground"] + [1]}]},
        foreground(mid, length, pal["ground"]),
        {"name": "Walls", "children": [
            {"name": "BackWall", "tag": "Wall", "layer": "Wall", "position": [mid, 1.5, -face - 0.25],
             "scale": [length, 3, 0.5], "components": [{"type": "BoxCollider", "friction": 0},
                                                       {"type": "MeshRenderer", "mesh": "Cube",
                                                        "color": pal["wall"] + [1]}]},
            {"name": "FrontWall", "tag": "Wall", "layer": "Wall", "position": [mid, 1.5, face + 0.25],
             "scale": [length, 3, 0.5], "components": [{"type": "BoxCollider", "friction": 0}]},
            {"name": "StartWall", "tag": "Wall", "layer": "AreaWall", "position": [START, 1.5, 0],
             "scale": [0.5, 3, LANE], "components": [{"type": "BoxCollider", "friction": 0}]},
            {"name": "EndWall", "tag": "Wall", "layer": "AreaWall", "position": [END, 1.5, 0],
             "scale": [0.5, 3, LANE], "components": [{"type": "BoxCollider", "friction": 0}]}]},
        {"name": "Backdrop", "children": backdrop(pal, START, END, rng)},
        {"name": "Props", "children": props(pal["props"], pal["colors"], rng, END, LANE)},
        make_bosses.intro(wide, close, "Boss" + b["name"] + "Intro", (BOSS_X, 0.0, 0.0),
                          fade_color=shade(pal["sky"], 0.3), time1=2.0, time2=3.0),
        make_bosses.play_root(play),
    ]
    return {"objects": objs}


def main():
    for b in make_bosses.BOSSES:
        write(os.path.join(SCENES, "Arena%d.json" % b["arena"]), arena(b))
        print("Arena%d: %s in the %s arena%s" % (b["arena"], b["name"], b["palette"],
                                                  ", bats" if PALETTES[b["palette"]]["bats"] else ""))


if __name__ == "__main__":
    main()
