#!/usr/bin/env python3
"""Writes the loot containers: their templates and their "Opening" clips.

    python3 tools/make_containers.py

Outputs assets/resources/{Crate,WeaponCrate,Chest,TestChest}.json and
assets/animation/{Crate,WeaponCrate,Chest}/Opening.json. Edit the parts and loot below and run it again;
the files it writes are not edited by hand.

Every container stands on its origin (the ground) and shows its front to +Z, towards the camera. The
root holds the collider, the container component, the legacy Animation that plays "Opening" and a
ParticleSystem the clip bursts through its "PlayParticles" event; the visible parts hang under "Model".
Crates burst: every board flies out, tumbles and shrinks away. Chests swing their lid open about a hinge
at the back.
"""
import json
import math
import os

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
ASSETS = os.path.join(ROOT, "assets")
LAYER = "DestroyableObject"

PLANK = [0.68, 0.46, 0.24, 1]
BEAM = [0.43, 0.27, 0.12, 1]
BRACE = [0.56, 0.37, 0.18, 1]
GROOVE = [0.3, 0.18, 0.08, 1]
IRON = [0.25, 0.25, 0.28, 1]
GOLD = [0.95, 0.75, 0.2, 1]
STENCIL = [0.72, 0.14, 0.1, 1]


def box(name, color, position, scale, rotation=None, children=None, mesh="Cube"):
    o = {"name": name, "layer": LAYER, "position": position, "scale": scale,
         "components": [{"type": "MeshRenderer", "mesh": mesh, "color": color, "castShadow": True}]}
    if rotation:
        o["rotation"] = rotation
    if children:
        o["children"] = children
    return o


def grooves(axis_scale):
    """Two dark seams across a board face, so a panel reads as three planks."""
    return [box("Seam%d" % i, GROOVE, [0, y, 0], axis_scale) for i, y in enumerate((-0.17, 0.17))]


# ----------------------------------------------------------------------------------------- crates

def crate_parts(w, h, d, front_extra=(), front_brace=True):
    """A box of planks w x h x d with beams on every edge and a brace on the back (and the front)."""
    t = 0.04  # panel thickness
    b = 0.08  # beam thickness
    cy = h / 2
    parts = [
        box("Front", PLANK, [0, cy, d / 2 - t / 2], [w - 0.02, h - 0.02, t],
            children=grooves([1, 0.025, 1.2]) + list(front_extra)),
        box("Back", PLANK, [0, cy, -d / 2 + t / 2], [w - 0.02, h - 0.02, t], children=grooves([1, 0.025, 1.2])),
        box("Left", PLANK, [w / 2 - t / 2, cy, 0], [t, h - 0.02, d - 0.02], children=grooves([1.2, 0.025, 1])),
        box("Right", PLANK, [-w / 2 + t / 2, cy, 0], [t, h - 0.02, d - 0.02], children=grooves([1.2, 0.025, 1])),
        box("Top", PLANK, [0, h - t / 2, 0], [w - 0.02, t, d - 0.02]),
        box("Bottom", PLANK, [0, t / 2, 0], [w - 0.02, t, d - 0.02]),
    ]
    n = 0
    for sx in (-1, 1):
        for sz in (-1, 1):
            parts.append(box("Post%d" % n, BEAM, [sx * (w / 2 - b / 2), cy, sz * (d / 2 - b / 2)], [b, h, b]))
            n += 1
    for y in (b / 2, h - b / 2):
        for sz in (-1, 1):
            parts.append(box("Rail%d" % n, BEAM, [0, y, sz * (d / 2 - b / 2)], [w, b, b]))
            n += 1
        for sx in (-1, 1):
            parts.append(box("Rail%d" % n, BEAM, [sx * (w / 2 - b / 2), y, 0], [b, b, d]))
            n += 1
    angle = math.degrees(math.atan2(h - 2 * b, w - 2 * b))
    length = math.hypot(w - 2 * b, h - 2 * b)
    braces = [("BraceBack", -d / 2 - 0.005)] + ([("BraceFront", d / 2 + 0.005)] if front_brace else [])
    for name, z in braces:
        parts.append(box(name, BRACE, [0, cy, z], [length, b, 0.03], rotation=[0, 0, angle]))
    return parts


def burst_clip(parts, length=0.9):
    """Every board flies away from the middle, tumbles, drops and shrinks to nothing."""
    curves = []
    for i, p in enumerate(parts):
        x, y, z = p["position"]
        sx, sy, sz = p["scale"]
        # Mostly outwards in x and depth; a board right in the middle goes up.
        dx, dz = x, z
        mag = math.hypot(dx, dz)
        if mag < 1e-3:
            dx, dz, mag = 0.0, 0.3, 0.3
        dx, dz = dx / mag, dz / mag
        reach = 0.7 + 0.35 * ((i * 37) % 5) / 4.0
        lift = 0.35 + 0.3 * ((i * 53) % 3) / 2.0
        spin = 90 + 60 * ((i * 29) % 4)
        rot = p.get("rotation", [0, 0, 0])
        curves.append({
            "path": "Model/" + p["name"],
            "position": {
                "x": [[0, x], [0.25, x + dx * reach * 0.6], [0.6, x + dx * reach]],
                "y": [[0, y], [0.25, y + lift], [0.6, 0.05]],
                "z": [[0, z], [0.25, z + dz * reach * 0.6], [0.6, z + dz * reach]],
            },
            "rotation": {
                "x": [[0, rot[0]], [0.6, rot[0] + spin]],
                "z": [[0, rot[2]], [0.6, rot[2] + spin * (1 if i % 2 else -1)]],
            },
            "scale": {
                "x": [[0, sx], [0.55, sx], [length, 0]],
                "y": [[0, sy], [0.55, sy], [length, 0]],
                "z": [[0, sz], [0.55, sz], [length, 0]],
            },
        })
    return {"clip": {"length": length, "loop": False, "curves": curves,
                     "events": [{"time": 0, "function": "PlayParticles"}]}}


def splinters(color, count=28, speed=4.0):
    return {
        "type": "ParticleSystem", "duration": 0.1, "looping": False, "playOnAwake": False,
        "startLifetime": 0.8, "lifetimeRandomness": 0.4, "startSpeed": speed, "speedRandomness": 0.5,
        "startSize": 0.08, "sizeRandomness": 0.6, "startColor": color, "gravityModifier": 1.4,
        "simulationSpace": "World", "stopAction": "None", "rateOverTime": 0,
        "bursts": [{"time": 0, "count": count}], "shape": "Sphere", "radius": 0.3,
        "colorOverLifetime": {"colors": [[0, color[:3]], [1, [c * 0.6 for c in color[:3]]]],
                              "alphas": [[0, 1], [0.7, 1], [1, 0]]},
        "sizeOverLifetime": [[0, 1], [1, 0.4]],
    }


# Punches land at chest height, above a crate's lid: the collider reaches that high whatever the model,
# so every blow that looks like it meets the container opens it.
HIT_HEIGHT = 1.3


def container(name, size, component, clip, model, particles):
    w, h, d = size
    hit = max(h, HIT_HEIGHT)
    return {"template": {
        "name": name, "tag": "Destroyable", "layer": LAYER,
        "components": [
            {"type": "BoxCollider", "center": [0, hit / 2, 0], "size": [w, hit, d]},
            component,
            {"type": "Animation", "clip": clip, "playAutomatically": False},
            particles,
        ],
        "children": [{"name": "Model", "layer": LAYER, "children": model}],
    }}


def tab(name, item):
    return {"name": name, "spawnItem": item}


# Non-weapon entries weigh 50 each and weapons their drop weight, so a list's mix sets its odds.
CRATE_LOOT = [tab("Health", "HealthPack"), tab("Coins", "PickupCoins"), tab("Club", "PickupClub"),
              tab("Dagger", "PickupDagger"), tab("Axe", "PickupAxe")]

CRATE = (0.9, 0.9, 0.9)
crate = crate_parts(*CRATE)

WEAPON_CRATE = (1.2, 0.5, 0.55)
SWORD = [  # painted on the front board, in the board's own unit frame
    box("Blade", STENCIL, [0.1, 0, 0.7], [0.5, 0.16, 0.4]),
    box("Tip", STENCIL, [0.35, 0, 0.7], [0.08, 0.08, 0.4], rotation=[0, 0, 45]),
    box("Guard", STENCIL, [-0.17, 0, 0.7], [0.035, 0.55, 0.4]),
    box("Grip", STENCIL, [-0.26, 0, 0.7], [0.15, 0.1, 0.4]),
    box("Pommel", STENCIL, [-0.35, 0, 0.7], [0.05, 0.2, 0.4]),
]
weapon_crate = crate_parts(*WEAPON_CRATE, front_extra=SWORD, front_brace=False)

# ----------------------------------------------------------------------------------------- chests

CHEST = (0.9, 0.5, 0.56)


def chest_parts(wood, band, lock):
    w, h, d = CHEST
    lid_h = 0.16
    lid = [
        box("LidBoard", wood, [0, lid_h / 2, d / 2], [w + 0.02, lid_h, d + 0.02]),
        box("LidArch", wood, [0, lid_h, d / 2], [0.2, w / 2 + 0.01, d + 0.02], rotation=[0, 0, 90],
            mesh="Cylinder"),
        box("LidBandL", band, [w * 0.3, lid_h / 2 + 0.005, d / 2], [0.06, lid_h + 0.02, d + 0.04]),
        box("LidBandR", band, [-w * 0.3, lid_h / 2 + 0.005, d / 2], [0.06, lid_h + 0.02, d + 0.04]),
        box("Clasp", lock, [0, 0.02, d + 0.02], [0.12, 0.12, 0.03]),
    ]
    return [
        box("Body", wood, [0, h / 2, 0], [w, h, d]),
        box("Inside", [0.12, 0.08, 0.05, 1], [0, h - 0.01, 0], [w - 0.08, 0.01, d - 0.08]),
        box("Treasure", GOLD, [0, h - 0.04, 0], [w - 0.16, 0.06, d - 0.16]),
        box("Trim", band, [0, 0.03, 0], [w + 0.03, 0.06, d + 0.03]),
        box("BandL", band, [w * 0.3, h / 2, 0], [0.06, h + 0.01, d + 0.02]),
        box("BandR", band, [-w * 0.3, h / 2, 0], [0.06, h + 0.01, d + 0.02]),
        box("Lock", lock, [0, h - 0.1, d / 2 + 0.015], [0.14, 0.16, 0.03]),
        # The lid hangs on a hinge along the back top edge; its boards reach forwards from there.
        {"name": "Hinge", "layer": LAYER, "position": [0, h, -d / 2], "children": lid},
    ]


def lid_clip(length=0.6):
    return {"clip": {"length": length, "loop": False, "curves": [
        {"path": "Model/Hinge", "rotation": {"x": [[0, 0], [0.12, 8], [0.45, -112], [length, -105]]}},
    ], "events": [{"time": 0.12, "function": "PlayParticles"}]}}


def table_entry(item, weight):
    return {"item": item, "probabilityWeight": weight}


# Weapons take their weight from their drop weight while unlocked; the rest keep these.
CHEST_LOOT = [table_entry("PickupCoins", 40), table_entry("HealthPack", 25), table_entry("PickupKatana", 0),
              table_entry("PickupMace", 0), table_entry("PickupSpear", 0), table_entry("PickupHammer", 0),
              table_entry("PickupBloodSword", 0), table_entry("PickupDragonStaff", 0)]

ALL_WEAPONS = ["PickupClub", "PickupDagger", "PickupAxe", "PickupMace", "PickupBloodSword", "PickupKatana",
               "PickupHammer", "PickupSpear", "PickupDragonStaff"]


def write(path, data):
    full = os.path.join(ASSETS, path)
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, "w") as f:
        json.dump(data, f, indent=1)
        f.write("\n")


def main():
    wood_splinters = splinters([0.6, 0.4, 0.2, 1])
    gold_sparkle = splinters([1.0, 0.85, 0.3, 1], count=20, speed=3.0)
    gold_sparkle["gravityModifier"] = 0.4

    write("resources/Crate.json", container("Crate", CRATE, {
        "type": "BreakableObject", "destroyOnHit": True, "direction": 0, "itemTab": CRATE_LOOT,
    }, "Crate/Opening", crate, wood_splinters))
    write("animation/Crate/Opening.json", burst_clip(crate))

    write("resources/WeaponCrate.json", container("WeaponCrate", WEAPON_CRATE, {
        "type": "LootItemHaveBuy", "lootItem": "PickupClub", "direction": 0,
    }, "WeaponCrate/Opening", weapon_crate, wood_splinters))
    write("animation/WeaponCrate/Opening.json", burst_clip(weapon_crate))

    write("resources/Chest.json", container("Chest", CHEST, {
        "type": "TreasureChest", "destroyOnHit": False, "direction": 0,
        "lootDropTable": {"lootDropItems": CHEST_LOOT},
    }, "Chest/Opening", chest_parts([0.5, 0.3, 0.14, 1], IRON, GOLD), gold_sparkle))

    write("resources/TestChest.json", container("TestChest", CHEST, {
        "type": "TestChest", "direction": 0, "lootItem": ["HealthPack", "PickupCoins"],
        "lootTab": [{"itemLoot": w} for w in ALL_WEAPONS] + [{"itemLoot": "HealthPack"}],
    }, "Chest/Opening", chest_parts([0.22, 0.36, 0.55, 1], [0.75, 0.78, 0.82, 1], [0.85, 0.88, 0.92, 1]),
        gold_sparkle))
    write("animation/Chest/Opening.json", lid_clip())


if __name__ == "__main__":
    main()
