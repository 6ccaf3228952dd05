#!/usr/bin/env python3
"""Writes the enemy types: their templates (assets/resources/Enemy*.json), their animator controllers
(assets/animation/enemies/<Type>.json) and clips (assets/animation/enemies/Common/*, <Type>/*).

Edit this file and run it (python3 tools/make_enemies.py) rather than editing the
generated files by hand.

Every enemy shares one rig. Its model faces local +X (an enemy looking along world +Z faces world +X), with
its width along Z: its left side is +Z. Limbs hang down from their joints, so a positive rotation about Z
swings a limb forward and a negative one back; on the spine a positive Z leans back. The types differ in
proportions, colours, model scale, attacks and tunables.
"""
import json
import os

HERE = os.path.dirname(os.path.abspath(__file__))
ASSETS = os.path.normpath(os.path.join(HERE, "..", "assets"))
RESOURCES = os.path.join(ASSETS, "resources")
ANIMATION = os.path.join(ASSETS, "animation")

# ----------------------------------------------------------------------------------------------------------
# Rig: joints (no mesh) and the rest positions of every joint below the model object.

JOINTS = {
    "Hips": (0.0, 0.95, 0.0),
    "Hips/Spine": (0.0, 0.1, 0.0),
    "Hips/Spine/Neck": (0.0, 0.52, 0.0),
    "Hips/Spine/Shoulder_L": (0.0, 0.45, 0.24),
    "Hips/Spine/Shoulder_L/Elbow_L": (0.0, -0.3, 0.0),
    "Hips/Spine/Shoulder_R": (0.0, 0.45, -0.24),
    "Hips/Spine/Shoulder_R/Elbow_R": (0.0, -0.3, 0.0),
    "Hips/Leg_L": (0.0, -0.04, 0.11),
    "Hips/Leg_L/Knee_L": (0.0, -0.44, 0.0),
    "Hips/Leg_R": (0.0, -0.04, -0.11),
    "Hips/Leg_R/Knee_R": (0.0, -0.44, 0.0),
}

HIPS = "Hips"
SPINE = "Hips/Spine"
NECK = "Hips/Spine/Neck"
SH_L = "Hips/Spine/Shoulder_L"
EL_L = "Hips/Spine/Shoulder_L/Elbow_L"
SH_R = "Hips/Spine/Shoulder_R"
EL_R = "Hips/Spine/Shoulder_R/Elbow_R"
LEG_L = "Hips/Leg_L"
KN_L = "Hips/Leg_L/Knee_L"
LEG_R = "Hips/Leg_R"
KN_R = "Hips/Leg_R/Knee_R"

HIP_Y = JOINTS[HIPS][1]
LYING_Y = 0.2


def mesh(name, kind, pos, scale, color, emission=None, shadow=False, rotation=None):
    renderer = {"type": "MeshRenderer", "mesh": kind, "color": list(color) + [1]}
    if emission:
        renderer["emission"] = list(emission) + [1]
    if shadow:
        renderer["castShadow"] = True
    part = {"name": name, "layer": "Enemy", "position": list(pos), "scale": list(scale), "components": [renderer]}
    if rotation:
        part["rotation"] = list(rotation)
    return part


def joint(path, children):
    return {"name": path.split("/")[-1], "layer": "Enemy", "position": list(JOINTS[path]), "children": children}


def body(look):
    """The model's parts under the rig for one look (a dict of sizes and colours)."""
    skin, top, legs, shoes = look["skin"], look["top"], look["legs"], look["shoes"]
    w = look["width"]
    arm = look["arm"]
    head = [mesh("Head", "Sphere", (0.02, 0.15, 0), look["head"], skin)]
    head += look.get("headwear", [])
    # Something on the face so the facing reads from the side.
    head.append(mesh("Brow", "Cube", (0.1, 0.2, 0), (0.06, 0.04, 0.2), look.get("brow", (0.15, 0.1, 0.08))))
    head.append(mesh("Jaw", "Cube", (0.08, 0.06, 0), (0.1, 0.08, 0.16), skin))

    def arm_parts(side, near):
        sh = SH_L if side == "L" else SH_R
        el = EL_L if side == "L" else EL_R
        sleeve = look.get("sleeve", top)
        fist_color = look.get("gloves", skin)
        return joint(sh, [
            mesh("UpperArm_" + side, "Capsule", (0, -0.15, 0), (arm, 0.19, arm), sleeve),
            joint(el, [
                mesh("Forearm_" + side, "Capsule", (0, -0.13, 0), (arm * 0.85, 0.16, arm * 0.85),
                     look.get("forearm", skin)),
                mesh("Fist_" + side, "Sphere", (0.01, -0.29, 0), (arm * 1.2, arm * 1.2, arm * 1.2), fist_color),
            ] + look.get("hand_" + side, [])),
        ])

    def leg_parts(side):
        lg = LEG_L if side == "L" else LEG_R
        kn = KN_L if side == "L" else KN_R
        return joint(lg, [
            mesh("Thigh_" + side, "Capsule", (0, -0.22, 0), (look["leg"], 0.25, look["leg"]), legs),
            joint(kn, [
                mesh("Shin_" + side, "Capsule", (0, -0.2, 0), (look["leg"] * 0.85, 0.23, look["leg"] * 0.85), legs),
                mesh("Foot_" + side, "Cube", (0.05, -0.43, 0), (0.26, 0.08, 0.12), shoes),
            ]),
        ])

    spine = joint(SPINE, [
        mesh("Chest", "Cube", (0, 0.26, 0), (look["depth"], 0.5, w), top, shadow=True),
        mesh("Belly", "Cube", (0.01, 0.02, 0), (look["depth"] * look.get("belly", 0.95), 0.16, w * 0.85), top),
    ] + look.get("torso", []) + [
        joint(NECK, head),
        arm_parts("L", True),
        arm_parts("R", False),
    ])
    hips = joint(HIPS, [
        mesh("Pelvis", "Cube", (0, 0, 0), (look["depth"] * 0.8, 0.18, w * 0.8), legs),
        mesh("Belt", "Cube", (0, 0.08, 0), (look["depth"] * 0.85, 0.05, w * 0.82), look.get("belt", (0.1, 0.08, 0.06))),
        spine,
        leg_parts("L"),
        leg_parts("R"),
    ])
    return [hips]


# ----------------------------------------------------------------------------------------------------------
# Clips. A pose is {path: {"rotation": (x, y, z)} or {"position": (x, y, z)}}; a clip keys poses in time.

REST = {path: (0.0, 0.0, 0.0) for path in JOINTS}

GUARD = {
    SH_L: (0, 0, 30), EL_L: (0, 0, 105),
    SH_R: (0, 0, 15), EL_R: (0, 0, 115),
    LEG_L: (0, 0, 12), KN_L: (0, 0, -10),
    LEG_R: (0, 0, -12), KN_R: (0, 0, -14),
    SPINE: (0, 8, -6), NECK: (0, -8, 4),
}

LYING = {
    HIPS: (0, 0, 90), SPINE: (0, 0, 5), NECK: (0, 0, -10),
    SH_L: (0, 0, 150), EL_L: (0, 0, 20), SH_R: (0, 0, 130), EL_R: (0, 0, 30),
    LEG_L: (0, 0, 5), KN_L: (0, 0, -15), LEG_R: (0, 0, -5), KN_R: (0, 0, -30),
}


NAMES = {"HIPS": HIPS, "SPINE": SPINE, "NECK": NECK, "SH_L": SH_L, "EL_L": EL_L, "SH_R": SH_R, "EL_R": EL_R,
         "LEG_L": LEG_L, "KN_L": KN_L, "LEG_R": LEG_R, "KN_R": KN_R}


def pose(base=None, **over):
    """A copy of base (the guard stance by default) with some joints turned: pose(SH_L=(0, 0, 80))."""
    p = dict(GUARD if base is None else base)
    for k, v in over.items():
        p[NAMES[k]] = v
    return p


def clip(length, keys, loop=False, hips_y=None, events=None):
    """keys: list of (time, pose dict of joint -> euler). hips_y: list of (time, y) for the hips' height."""
    paths = sorted({p for _, ps in keys for p in ps})
    curves = []
    for path in paths:
        rot = {}
        for axis, i in (("x", 0), ("y", 1), ("z", 2)):
            values = [(t, ps.get(path, REST.get(path, (0, 0, 0)))[i]) for t, ps in keys]
            if any(abs(v) > 1e-6 for _, v in values):
                rot[axis] = [[round(t, 4), round(v, 3)] for t, v in values]
        entry = {"path": path}
        if rot:
            entry["rotation"] = rot
        if path == HIPS and hips_y:
            entry["position"] = {"y": [[round(t, 4), round(y, 4)] for t, y in hips_y]}
        if len(entry) > 1:
            curves.append(entry)
    if hips_y and not any(c["path"] == HIPS for c in curves):
        curves.append({"path": HIPS, "position": {"y": [[round(t, 4), round(y, 4)] for t, y in hips_y]}})
    out = {"length": length, "loop": loop, "curves": curves}
    if events:
        out["events"] = events
    return {"clip": out}


def ev(time, function, string=None, number=None):
    e = {"time": time, "function": function}
    if string is not None:
        e["string"] = string
    if number is not None:
        e["float"] = number
    return e


def common_clips():
    c = {}
    c["Idle"] = clip(1.2, [
        (0.0, GUARD),
        (0.6, pose(SPINE=(0, 8, -3), SH_L=(0, 0, 34), SH_R=(0, 0, 19))),
        (1.2, GUARD),
    ], loop=True, hips_y=[(0, HIP_Y - 0.02), (0.6, HIP_Y - 0.04), (1.2, HIP_Y - 0.02)])

    def walk(length, back):
        s = -1 if back else 1
        a = pose(LEG_L=(0, 0, 28 * s), KN_L=(0, 0, -8), LEG_R=(0, 0, -24 * s), KN_R=(0, 0, -35),
                 SH_L=(0, 0, 24), SH_R=(0, 0, 22))
        b = pose(LEG_L=(0, 0, -24 * s), KN_L=(0, 0, -35), LEG_R=(0, 0, 28 * s), KN_R=(0, 0, -8),
                 SH_L=(0, 0, 36), SH_R=(0, 0, 10))
        return clip(length, [(0, a), (length / 2, b), (length, a)], loop=True,
                    hips_y=[(0, HIP_Y - 0.03), (length / 4, HIP_Y), (length / 2, HIP_Y - 0.03),
                            (length * 3 / 4, HIP_Y), (length, HIP_Y - 0.03)])

    c["Walk"] = walk(0.7, False)
    c["WalkBack"] = walk(0.8, True)

    c["Hit1"] = clip(0.4, [
        (0.0, GUARD),
        (0.07, pose(SPINE=(0, 0, 22), NECK=(0, 0, 28), SH_L=(0, 0, -10), SH_R=(0, 0, -20), EL_L=(0, 0, 40),
                    EL_R=(0, 0, 30))),
        (0.4, GUARD),
    ], hips_y=[(0, HIP_Y - 0.02), (0.07, HIP_Y - 0.05), (0.4, HIP_Y - 0.02)])
    c["Hit2"] = clip(0.4, [
        (0.0, GUARD),
        (0.08, pose(SPINE=(0, -10, -30), NECK=(0, 0, -15), SH_L=(0, 0, 10), SH_R=(0, 0, 5), EL_L=(0, 0, 60),
                    EL_R=(0, 0, 70), KN_L=(0, 0, -25), KN_R=(0, 0, -25))),
        (0.4, GUARD),
    ], hips_y=[(0, HIP_Y - 0.02), (0.08, HIP_Y - 0.08), (0.4, HIP_Y - 0.02)])

    block = pose(SH_L=(0, 0, 75), EL_L=(0, 0, 95), SH_R=(0, 0, 70), EL_R=(0, 0, 100), SPINE=(0, 0, 6),
                 NECK=(0, 0, -12))
    c["Defend"] = clip(0.45, [(0.0, GUARD), (0.06, block), (0.35, block), (0.45, GUARD)],
                       hips_y=[(0, HIP_Y - 0.02), (0.06, HIP_Y - 0.06), (0.45, HIP_Y - 0.02)],
                       events=[ev(0.45, "Ready")])

    flying = pose(REST, HIPS=(0, 0, 35), SPINE=(0, 0, 10), NECK=(0, 0, 20), SH_L=(0, 0, -70), SH_R=(0, 0, -50),
                  EL_L=(0, 0, 20), EL_R=(0, 0, 30), LEG_L=(0, 0, 35), KN_L=(0, 0, -40), LEG_R=(0, 0, 20),
                  KN_R=(0, 0, -20))
    falling = pose(REST, HIPS=(0, 0, 70), SPINE=(0, 0, 5), NECK=(0, 0, -5), SH_L=(0, 0, 120), SH_R=(0, 0, 100),
                   EL_L=(0, 0, 20), EL_R=(0, 0, 10), LEG_L=(0, 0, 30), KN_L=(0, 0, -30), LEG_R=(0, 0, 15),
                   KN_R=(0, 0, -45))
    c["KnockDownUp"] = clip(0.3, [(0.0, GUARD), (0.3, flying)], hips_y=[(0, HIP_Y), (0.3, HIP_Y)])
    c["KnockDownDown"] = clip(0.3, [(0.0, flying), (0.3, falling)], hips_y=[(0, HIP_Y), (0.3, 0.6)])
    bounce = pose(LYING, SPINE=(0, 0, -15), NECK=(0, 0, -25), LEG_L=(0, 0, 25), LEG_R=(0, 0, 15))
    c["KnockDownEnd"] = clip(0.3, [(0.0, falling), (0.08, LYING), (0.16, bounce), (0.3, LYING)],
                             hips_y=[(0, 0.6), (0.08, LYING_Y), (0.16, LYING_Y + 0.08), (0.3, LYING_Y)])
    c["Lying"] = clip(1.0, [(0.0, LYING), (0.5, pose(LYING, SPINE=(0, 0, 2))), (1.0, LYING)], loop=True,
                      hips_y=[(0, LYING_Y), (1.0, LYING_Y)])
    jolt = pose(LYING, SPINE=(0, 0, -20), NECK=(0, 0, -30), SH_L=(0, 0, 90), SH_R=(0, 0, 70), LEG_L=(0, 0, 35),
                KN_L=(0, 0, -50), LEG_R=(0, 0, 30), KN_R=(0, 0, -55))
    c["GroundHit"] = clip(0.35, [(0.0, LYING), (0.06, jolt), (0.35, LYING)],
                          hips_y=[(0, LYING_Y), (0.06, LYING_Y + 0.06), (0.35, LYING_Y)])
    sitting = pose(REST, HIPS=(0, 0, 20), SPINE=(0, 0, -30), NECK=(0, 0, -10), SH_L=(0, 0, 40), SH_R=(0, 0, 50),
                   EL_L=(0, 0, 30), EL_R=(0, 0, 30), LEG_L=(0, 0, 95), KN_L=(0, 0, -120), LEG_R=(0, 0, 60),
                   KN_R=(0, 0, -110))
    crouch = pose(GUARD, SPINE=(0, 0, -25), LEG_L=(0, 0, 55), KN_L=(0, 0, -90), LEG_R=(0, 0, -10), KN_R=(0, 0, -80))
    c["StandUp"] = clip(1.0, [(0.0, LYING), (0.35, sitting), (0.7, crouch), (1.0, GUARD)],
                        hips_y=[(0, LYING_Y), (0.35, 0.4), (0.7, 0.65), (1.0, HIP_Y - 0.02)])
    slump = pose(REST, HIPS=(0, 0, 20), SPINE=(0, 0, -25), NECK=(0, 0, -30), SH_L=(0, 0, 10), SH_R=(0, 0, 5),
                 LEG_L=(0, 0, 40), KN_L=(0, 0, -90), LEG_R=(0, 0, 30), KN_R=(0, 0, -95))
    c["Death"] = clip(0.9, [(0.0, GUARD), (0.35, slump), (0.65, pose(LYING, SPINE=(0, 0, -12))), (0.9, LYING)],
                      hips_y=[(0, HIP_Y), (0.35, 0.55), (0.65, LYING_Y + 0.05), (0.9, LYING_Y)])
    return c


def attack_clips(kind):
    """Attack clips of one enemy type: {name: clip}. Hit frames call Check4Hit."""
    c = {}
    if kind in ("Brawler", "Puncher"):
        # Every blow shows its wind-up for at least WINDUP before the hit frame, so a player can answer it.
        fast = kind == "Puncher"
        hit = 0.21 if fast else 0.24
        L = hit + (0.16 if fast else 0.2)
        draw = pose(SH_L=(0, 0, 10), EL_L=(0, 0, 130), SPINE=(0, 14, -2), NECK=(0, -6, 4))
        jab = pose(SH_L=(0, 0, 88), EL_L=(0, 0, 8), SPINE=(0, -18, -10), NECK=(0, 10, 6), LEG_L=(0, 0, 22),
                   KN_L=(0, 0, -6))
        c["Jab"] = clip(round(L, 3), [(0, GUARD), (hit * 0.6, draw), (hit, jab), (L, GUARD)],
                        events=[ev(round(hit * 0.7, 3), "PlaySFX", "PunchWhoosh"), ev(hit, "Check4Hit")])
        hit2 = 0.22 if fast else 0.25
        L2 = hit2 + (0.18 if fast else 0.25)
        wind = pose(SH_R=(0, 0, 5), EL_R=(0, 0, 120), SPINE=(0, 22, -4))
        cross = pose(SH_R=(0, 0, 90), EL_R=(0, 0, 10), SPINE=(0, -30, -14), NECK=(0, 18, 8), LEG_R=(0, 0, -28),
                     KN_R=(0, 0, -8))
        c["Cross"] = clip(round(L2, 3), [(0, GUARD), (hit2 * 0.6, wind), (hit2, cross), (L2, GUARD)],
                          events=[ev(round(hit2 * 0.7, 3), "PlaySFX", "PunchWhoosh"), ev(hit2, "Check4Hit")])
    if kind == "Brawler":
        L = 0.56
        hit = 0.24
        chamber = pose(LEG_R=(0, 0, 70), KN_R=(0, 0, -95), SPINE=(0, 0, 10), SH_L=(0, 0, 20), SH_R=(0, 0, 0))
        kick = pose(LEG_R=(0, 0, 88), KN_R=(0, 0, -4), SPINE=(0, 0, 20), NECK=(0, 0, -10), SH_L=(0, 0, 10),
                    SH_R=(0, 0, -15), KN_L=(0, 0, -12))
        c["Kick"] = clip(L, [(0, GUARD), (0.12, chamber), (hit, kick), (0.38, chamber), (L, GUARD)],
                         events=[ev(0.12, "PlaySFX", "KickWhoosh"), ev(hit, "Check4Hit")])
    if kind == "Puncher":
        L = 0.44
        hit = 0.2
        dip = pose(SH_R=(0, 0, -10), EL_R=(0, 0, 95), SPINE=(0, 15, -20), KN_L=(0, 0, -40), KN_R=(0, 0, -45),
                   LEG_L=(0, 0, 30), LEG_R=(0, 0, 0))
        upper = pose(SH_R=(0, 0, 150), EL_R=(0, 0, 40), SPINE=(0, -25, 12), NECK=(0, 15, 15))
        c["Uppercut"] = clip(L, [(0, GUARD), (0.1, dip), (hit, upper), (L, GUARD)],
                             hips_y=[(0, HIP_Y - 0.02), (0.1, HIP_Y - 0.12), (hit, HIP_Y + 0.02), (L, HIP_Y - 0.02)],
                             events=[ev(0.12, "PlaySFX", "PunchWhoosh"), ev(hit, "Check4Hit")])
    if kind == "Heavy":
        L = 0.85
        hit = 0.48
        wind = pose(SH_R=(0, 0, -55), EL_R=(0, 0, 60), SH_L=(0, 0, 45), SPINE=(0, 40, 8), NECK=(0, -25, 0))
        swing = pose(SH_R=(0, 0, 95), EL_R=(0, 0, 15), SH_L=(0, 0, 10), SPINE=(0, -40, -15), NECK=(0, 20, 5),
                     LEG_R=(0, 0, -30))
        c["Haymaker"] = clip(L, [(0, GUARD), (0.3, wind), (hit, swing), (0.62, swing), (L, GUARD)],
                             events=[ev(0.36, "PlaySFX", "KickWhoosh"), ev(hit, "Check4Hit")])
        L2 = 1.0
        hit2 = 0.6
        raised = pose(SH_L=(0, 0, 165), EL_L=(0, 0, 20), SH_R=(0, 0, 165), EL_R=(0, 0, 20), SPINE=(0, 0, 18),
                      NECK=(0, 0, 10))
        slam = pose(SH_L=(0, 0, 70), EL_L=(0, 0, 5), SH_R=(0, 0, 70), EL_R=(0, 0, 5), SPINE=(0, 0, -35),
                    NECK=(0, 0, -10), KN_L=(0, 0, -35), KN_R=(0, 0, -35), LEG_L=(0, 0, 30), LEG_R=(0, 0, 10))
        c["Slam"] = clip(L2, [(0, GUARD), (0.42, raised), (hit2, slam), (0.78, slam), (L2, GUARD)],
                         hips_y=[(0, HIP_Y - 0.02), (0.42, HIP_Y + 0.02), (hit2, HIP_Y - 0.14), (0.78, HIP_Y - 0.14),
                                 (L2, HIP_Y - 0.02)],
                         events=[ev(0.5, "PlaySFX", "KickWhoosh"), ev(hit2, "Check4Hit"), ev(hit2, "CamShake", number=0.4)])
    if kind == "ShieldBearer":
        L = 0.7
        hit = 0.32
        pull = pose(SH_L=(0, 0, 15), EL_L=(0, 0, 120), SPINE=(0, 28, 2), NECK=(0, -12, 0), LEG_R=(0, 0, -20))
        bash = pose(SH_L=(0, 0, 85), EL_L=(0, 0, 70), SPINE=(0, -25, -14), NECK=(0, 12, 6), LEG_L=(0, 0, 30),
                    KN_L=(0, 0, -10))
        c["Bash"] = clip(L, [(0, GUARD), (0.2, pull), (hit, bash), (0.46, bash), (L, GUARD)],
                         events=[ev(0.2, "PlaySFX", "KickWhoosh"), ev(hit, "Check4Hit")])
        L2 = 0.5
        hit2 = 0.26
        wind = pose(SH_R=(0, 0, 0), EL_R=(0, 0, 125), SPINE=(0, 20, -2))
        stab = pose(SH_R=(0, 0, 92), EL_R=(0, 0, 6), SPINE=(0, -24, -10), NECK=(0, 14, 6), LEG_R=(0, 0, -24))
        c["Stab"] = clip(L2, [(0, GUARD), (0.15, wind), (hit2, stab), (L2, GUARD)],
                         events=[ev(0.18, "PlaySFX", "PunchWhoosh"), ev(hit2, "Check4Hit")])
    if kind == "Grabber":
        L = 0.95
        hit = 0.5
        spread = pose(SH_L=(0, 0, 40), EL_L=(0, 0, 20), SH_R=(0, 0, 40), EL_R=(0, 0, 20), SPINE=(0, 0, 14),
                      NECK=(0, 0, 8), KN_L=(0, 0, -25), KN_R=(0, 0, -25))
        clutch = pose(SH_L=(0, 0, 88), EL_L=(0, 0, 35), SH_R=(0, 0, 88), EL_R=(0, 0, 35), SPINE=(0, 0, -22),
                      NECK=(0, 0, -8), LEG_L=(0, 0, 30), KN_L=(0, 0, -15))
        heave = pose(SH_L=(0, 0, 150), EL_L=(0, 0, 40), SH_R=(0, 0, 150), EL_R=(0, 0, 40), SPINE=(0, 0, 25),
                     NECK=(0, 0, 15))
        c["Grab"] = clip(L, [(0, GUARD), (0.3, spread), (hit, clutch), (0.7, heave), (L, GUARD)],
                         hips_y=[(0, HIP_Y - 0.02), (0.3, HIP_Y - 0.1), (hit, HIP_Y - 0.06), (0.7, HIP_Y + 0.02),
                                 (L, HIP_Y - 0.02)],
                         events=[ev(0.1, "PlaySFX", "GrabGrunt"), ev(hit, "Check4Hit")])
        L2 = 0.55
        hit2 = 0.26
        palms = pose(SH_L=(0, 0, 80), EL_L=(0, 0, 10), SH_R=(0, 0, 80), EL_R=(0, 0, 10), SPINE=(0, 0, -15))
        c["Shove"] = clip(L2, [(0, GUARD), (0.14, pose(SPINE=(0, 0, 10))), (hit2, palms), (L2, GUARD)],
                          events=[ev(0.16, "PlaySFX", "PunchWhoosh"), ev(hit2, "Check4Hit")])
    if kind == "Charger":
        L = 1.7
        dash = 0.85
        paw = pose(SPINE=(0, 0, -35), NECK=(0, 0, 20), SH_L=(0, 0, -30), SH_R=(0, 0, -30), LEG_L=(0, 0, 45),
                   KN_L=(0, 0, -70), LEG_R=(0, 0, -20), KN_R=(0, 0, -30))
        run_a = pose(SPINE=(0, 0, -40), NECK=(0, 0, 25), SH_L=(0, 0, 40), SH_R=(0, 0, -40), LEG_L=(0, 0, 50),
                     KN_L=(0, 0, -40), LEG_R=(0, 0, -35), KN_R=(0, 0, -20))
        run_b = pose(SPINE=(0, 0, -40), NECK=(0, 0, 25), SH_L=(0, 0, -40), SH_R=(0, 0, 40), LEG_L=(0, 0, -35),
                     KN_L=(0, 0, -20), LEG_R=(0, 0, 50), KN_R=(0, 0, -40))
        keys = [(0, GUARD), (0.3, paw), (dash, paw)]
        t = dash
        while t < dash + 0.55:
            t = round(t + 0.1, 3)
            keys.append((t, run_a if len(keys) % 2 else run_b))
        keys += [(dash + 0.7, pose(SPINE=(0, 0, -10))), (L, GUARD)]
        hits = [ev(round(dash + 0.05 + 0.1 * k, 3), "Check4Hit") for k in range(6)]
        c["Charge"] = clip(L, keys, events=[ev(0.05, "PlaySFX", "ChargeRoar"), ev(dash, "Charge", number=8.0)] +
                           hits + [ev(dash + 0.6, "ChargeStop"), ev(dash + 0.6, "PlaySFX", "ChargeStomp")])
    if kind == "Thrower":
        L = 0.7
        release = 0.4
        reach = pose(SH_R=(0, 0, -150), EL_R=(0, 0, -40), SH_L=(0, 0, 60), EL_L=(0, 0, 40), SPINE=(0, 30, 12),
                     LEG_L=(0, 0, 25), LEG_R=(0, 0, -20))
        throw = pose(SH_R=(0, 0, 70), EL_R=(0, 0, 5), SH_L=(0, 0, -10), EL_L=(0, 0, 30), SPINE=(0, -30, -15),
                     NECK=(0, 15, 5), LEG_L=(0, 0, 30), LEG_R=(0, 0, -25))
        c["Throw"] = clip(L, [(0, GUARD), (0.28, reach), (release, throw), (0.52, throw), (L, GUARD)],
                          events=[ev(0.3, "PlaySFX", "WeaponSwing"), ev(release, "PoweEfx2", number=1.0)])
    return c


def controller(kind, attacks, speeds=None):
    """attacks: list of (trigger, clip name). speeds: state speed per common clip name."""
    speeds = speeds or {}
    triggers = ["Idle", "Hit1", "Hit2", "Defend", "KnockDown_Up", "KnockDown_Down", "KnockDown_End", "StandUp",
                "GroundHit", "Death"] + [t for t, _ in attacks]
    params = [{"name": t, "type": "trigger"} for t in triggers]
    params += [{"name": "MovementSpeed", "type": "float"}, {"name": "isDead", "type": "bool"}]

    def state(name, clip_name, transitions, tag=None, common=True):
        s = {"name": name, "clip": ("enemies/Common/" if common else "enemies/%s/" % kind) + clip_name,
             "transitions": transitions}
        if tag:
            s["tag"] = tag
        if clip_name in speeds:
            s["speed"] = speeds[clip_name]
        return s

    back = [{"to": "Idle", "exitTime": 1.0, "duration": 0.1}]
    states = [
        state("Idle", "Idle", [{"to": "Walk", "conditions": ["MovementSpeed > 0.05"], "duration": 0.12},
                               {"to": "WalkBack", "conditions": ["MovementSpeed < -0.05"], "duration": 0.12}],
              tag="Idle"),
        state("Walk", "Walk", [{"to": "Idle", "conditions": ["MovementSpeed < 0.05"], "duration": 0.12}]),
        state("WalkBack", "WalkBack", [{"to": "Idle", "conditions": ["MovementSpeed > -0.05"], "duration": 0.12}]),
        state("Hit1", "Hit1", back, tag="Hit"),
        state("Hit2", "Hit2", back, tag="Hit"),
        state("Defend", "Defend", back, tag="Defend"),
        state("KnockDown_Up", "KnockDownUp",
              [{"to": "KnockDown_Down", "conditions": ["KnockDown_Down"], "duration": 0.1}], tag="KnockDown"),
        state("KnockDown_Down", "KnockDownDown",
              [{"to": "KnockDown_End", "conditions": ["KnockDown_End"], "duration": 0.05}], tag="KnockDown"),
        state("KnockDown_End", "KnockDownEnd", [{"to": "Lying", "exitTime": 1.0, "duration": 0.0}], tag="KnockDown"),
        state("Lying", "Lying", [{"to": "StandUp", "conditions": ["StandUp", "!isDead"], "duration": 0.1}],
              tag="KnockDown"),
        state("GroundHit", "GroundHit",
              [{"to": "StandUp", "conditions": ["StandUp", "!isDead"], "duration": 0.1},
               {"to": "Lying", "exitTime": 1.0, "duration": 0.05}], tag="KnockDown"),
        state("StandUp", "StandUp", back, tag="StandUp"),
        state("Death", "Death", [], tag="Death"),
    ]
    for trigger, clip_name in attacks:
        states.append(state(trigger, clip_name, back, tag="Attack", common=False))

    any_state = [
        {"to": "Death", "conditions": ["Death"], "duration": 0.1},
        {"to": "GroundHit", "conditions": ["GroundHit"], "duration": 0.05, "canTransitionToSelf": True},
        {"to": "KnockDown_Up", "conditions": ["KnockDown_Up"], "duration": 0.05},
        {"to": "Hit1", "conditions": ["Hit1", "!isDead"], "duration": 0.04, "canTransitionToSelf": True},
        {"to": "Hit2", "conditions": ["Hit2", "!isDead"], "duration": 0.04, "canTransitionToSelf": True},
        {"to": "Defend", "conditions": ["Defend", "!isDead"], "duration": 0.05, "canTransitionToSelf": True},
    ]
    for trigger, _ in attacks:
        any_state.append({"to": trigger, "conditions": [trigger, "!isDead"], "duration": 0.06})
    return {"controller": {"parameters": params, "defaultState": "Idle", "states": states,
                           "anyStateTransitions": any_state}}


# ----------------------------------------------------------------------------------------------------------
# Enemy types.

def attack(trigger, damage, duration, size, distance, height, sfx="PunchHit", **extra):
    a = {"animTrigger": trigger, "damage": damage, "duration": duration, "hitSFX": sfx, "CollSize": size,
         "collDistance": distance, "collHeight": height}
    a.update(extra)
    return a


TYPES = {
    # Balanced street fighter: a three-hit string, blocks now and then.
    "Brawler": {
        "scale": 1.0, "hp": 30, "capsule": (0.3, 1.8), "mass": 1.0,
        "look": {"skin": (0.85, 0.64, 0.5), "top": (0.7, 0.12, 0.1), "sleeve": (0.62, 0.1, 0.08),
                 "legs": (0.16, 0.22, 0.42), "shoes": (0.12, 0.1, 0.1), "width": 0.42, "depth": 0.26,
                 "arm": 0.13, "leg": 0.16, "head": (0.26, 0.28, 0.24),
                 "headwear": [mesh("Hair", "Sphere", (-0.02, 0.22, 0), (0.27, 0.16, 0.25), (0.2, 0.12, 0.06))]},
        "attacks": [attack("Jab", 1, 0.44, 0.9, 0.7, 1.35),
                    attack("Cross", 2, 0.5, 0.9, 0.75, 1.35),
                    attack("Kick", 3, 0.56, 1.0, 0.85, 0.95, sfx="KickHit")],
        "ai": {"defendChance": 15, "attackInterval": 1.4, "walkSpeed": 1.95, "KnockdownTimeout": 1.0,
               "hitRecoveryTime": 0.4, "standUpTime": 1.0, "canFlank": True},
        "speeds": {},
    },
    # Small and quick: short jabs at a fast rate, an uppercut to finish; never blocks, recovers fast.
    "Puncher": {
        "scale": 0.92, "hp": 20, "capsule": (0.28, 1.66), "mass": 0.8,
        "look": {"skin": (0.62, 0.44, 0.32), "top": (0.95, 0.78, 0.1), "sleeve": (0.95, 0.78, 0.1),
                 "legs": (0.1, 0.42, 0.2), "shoes": (0.92, 0.92, 0.9), "width": 0.38, "depth": 0.22,
                 "arm": 0.11, "leg": 0.14, "head": (0.25, 0.27, 0.23), "gloves": (0.85, 0.1, 0.1),
                 "headwear": [mesh("Bandana", "Cube", (0, 0.2, 0), (0.27, 0.07, 0.25), (0.1, 0.42, 0.2)),
                              mesh("Knot", "Cube", (-0.15, 0.2, 0), (0.08, 0.04, 0.06), (0.1, 0.42, 0.2))]},
        "attacks": [attack("Jab", 1, 0.37, 0.8, 0.65, 1.25),
                    attack("Jab", 1, 0.37, 0.8, 0.65, 1.25),
                    attack("Cross", 1, 0.4, 0.8, 0.7, 1.25),
                    attack("Uppercut", 2, 0.44, 0.9, 0.65, 1.35, knockDown=True, knockBack=2.0, knockUp=5.0)],
        "ai": {"defendChance": 0, "attackInterval": 0.9, "walkSpeed": 2.7, "walkBackwardSpeed": 1.8,
               "KnockdownTimeout": 0.6, "hitRecoveryTime": 0.3, "standUpTime": 0.8, "rotationSpeed": 25,
               "attackRangeDistance": 1.25, "canFlank": True},
        "speeds": {"Walk": 1.35, "StandUp": 1.25, "Hit1": 1.3, "Hit2": 1.3},
    },
    # Big and slow: every blow knocks down; hard to push and often guards, even mid-swing.
    "Heavy": {
        "scale": 1.22, "hp": 45, "capsule": (0.42, 2.2), "mass": 3.0,
        "look": {"skin": (0.78, 0.58, 0.46), "top": (0.28, 0.26, 0.3), "sleeve": (0.78, 0.58, 0.46),
                 "forearm": (0.78, 0.58, 0.46), "legs": (0.34, 0.2, 0.38), "shoes": (0.08, 0.08, 0.08),
                 "width": 0.56, "depth": 0.4, "belly": 1.15, "arm": 0.17, "leg": 0.2, "head": (0.27, 0.27, 0.25),
                 "brow": (0.3, 0.2, 0.16), "belt": (0.55, 0.45, 0.1),
                 "torso": [mesh("Strap", "Cube", (0, 0.3, 0), (0.42, 0.56, 0.06), (0.12, 0.1, 0.1),
                                rotation=(35, 0, 0))]},
        "attacks": [attack("Haymaker", 4, 0.85, 1.2, 1.0, 1.5, sfx="KickHit", knockDown=True, knockBack=4.0,
                           knockUp=4.0),
                    attack("Slam", 5, 1.0, 1.4, 1.05, 0.9, sfx="GroundPunchHit", knockDown=True,
                           DefenceOverride=True, knockBack=3.0, knockUp=6.0)],
        "ai": {"defendChance": 20, "canDefendDuringAttack": True, "attackInterval": 2.4, "walkSpeed": 1.3,
               "walkBackwardSpeed": 0.9, "KnockdownTimeout": 1.4, "KnockdownUpForce": 3.5, "KnockbackForce": 2.0,
               "hitRecoveryTime": 0.35, "standUpTime": 1.3, "attackRangeDistance": 1.7, "closeRangeDistance": 2.3,
               "rotationSpeed": 8},
        "speeds": {"Walk": 0.75, "StandUp": 0.8},
    },
    # Walks in behind a tower shield: blows from the front meet it until a kick knocks it aside, and from
    # behind he is open. A bash with the shield and a stab over it.
    "ShieldBearer": {
        "scale": 1.08, "hp": 34, "capsule": (0.33, 1.9), "mass": 1.8,
        "look": {"skin": (0.8, 0.62, 0.5), "top": (0.35, 0.4, 0.48), "sleeve": (0.35, 0.4, 0.48),
                 "legs": (0.22, 0.24, 0.3), "shoes": (0.1, 0.1, 0.12), "width": 0.46, "depth": 0.3,
                 "arm": 0.14, "leg": 0.17, "head": (0.26, 0.27, 0.24), "belt": (0.5, 0.42, 0.2),
                 "headwear": [mesh("Helmet", "Sphere", (0, 0.2, 0), (0.29, 0.2, 0.27), (0.55, 0.58, 0.62)),
                              mesh("Nasal", "Cube", (0.14, 0.14, 0), (0.03, 0.12, 0.04), (0.55, 0.58, 0.62))],
                 "hand_L": [dict(mesh("Shield", "Cube", (0.14, -0.22, 0.02), (0.08, 0.95, 0.55), (0.6, 0.62, 0.66),
                                      emission=(0.08, 0.08, 0.1), rotation=(0, 0, 45)), id="shield",
                                 children=[mesh("Emblem", "Sphere", (0.7, 0.0, 0), (0.8, 0.13, 0.36),
                                                (0.85, 0.7, 0.25))])]},
        "attacks": [attack("Bash", 2, 0.7, 1.0, 0.8, 1.2, sfx="ShieldBlock"),
                    attack("Stab", 2, 0.5, 0.9, 0.8, 1.35)],
        "ai": {"defendChance": 0, "attackInterval": 1.6, "walkSpeed": 1.5, "walkBackwardSpeed": 1.0,
               "KnockdownTimeout": 1.0, "hitRecoveryTime": 0.4, "standUpTime": 1.1, "attackRangeDistance": 1.35,
               "rotationSpeed": 10},
        # The shield is a node of the model (tools/blender/cast.json), on the left hand.
        "extra": [{"type": "ShieldGuard", "shieldPath": "Model/Armature/Hips/Spine/Shoulder_L/Elbow_L/Hand_L/Shield",
                   "downTime": 3.0, "counterAfter": 3}],
        "speeds": {"Walk": 0.85},
    },
    # Long arms and a grip the guard cannot stop: the grab must be walked or jumped away from. A shove
    # when it cannot reach.
    "Grabber": {
        "scale": 1.1, "hp": 30, "capsule": (0.34, 1.95), "mass": 1.6,
        "look": {"skin": (0.72, 0.55, 0.42), "top": (0.36, 0.3, 0.16), "sleeve": (0.72, 0.55, 0.42),
                 "forearm": (0.72, 0.55, 0.42), "legs": (0.2, 0.28, 0.2), "shoes": (0.25, 0.15, 0.08),
                 "width": 0.5, "depth": 0.32, "arm": 0.15, "leg": 0.18, "head": (0.25, 0.25, 0.24),
                 "gloves": (0.3, 0.22, 0.12), "brow": (0.1, 0.08, 0.06),
                 "headwear": [mesh("Cap", "Sphere", (-0.02, 0.22, 0), (0.27, 0.1, 0.26), (0.15, 0.35, 0.2)),
                              mesh("Beard", "Sphere", (0.07, 0.03, 0), (0.16, 0.14, 0.18), (0.25, 0.15, 0.08))],
                 "torso": [mesh("Vest", "Cube", (0.0, 0.26, 0), (0.34, 0.52, 0.5), (0.2, 0.42, 0.25))]},
        "attacks": [attack("Grab", 3, 0.95, 1.1, 0.75, 1.2, sfx="GrabSlam", knockDown=True, DefenceOverride=True,
                           knockBack=2.0, knockUp=5.5),
                    attack("Shove", 2, 0.55, 1.0, 0.75, 1.3)],
        "ai": {"defendChance": 10, "attackInterval": 2.0, "walkSpeed": 2.0, "walkBackwardSpeed": 1.2,
               "KnockdownTimeout": 0.9, "hitRecoveryTime": 0.4, "standUpTime": 1.0, "attackRangeDistance": 1.3,
               "canFlank": True},
        "speeds": {},
    },
    # Lowers his head and runs straight through: the charge goes past the guard and along one line, so it
    # must be jumped over or stepped aside from; he charges from a few metres off.
    "Charger": {
        "scale": 1.15, "hp": 32, "capsule": (0.36, 2.0), "mass": 2.2,
        "look": {"skin": (0.55, 0.38, 0.28), "top": (0.55, 0.15, 0.1), "sleeve": (0.55, 0.38, 0.28),
                 "forearm": (0.55, 0.38, 0.28), "legs": (0.18, 0.16, 0.2), "shoes": (0.1, 0.08, 0.06),
                 "width": 0.54, "depth": 0.36, "belly": 1.05, "arm": 0.16, "leg": 0.2, "head": (0.27, 0.26, 0.26),
                 "headwear": [mesh("Horn_L", "Capsule", (0.06, 0.26, 0.1), (0.05, 0.12, 0.05), (0.92, 0.88, 0.75),
                                   rotation=(-30, 0, -40)),
                              mesh("Horn_R", "Capsule", (0.06, 0.26, -0.1), (0.05, 0.12, 0.05), (0.92, 0.88, 0.75),
                                   rotation=(30, 0, -40)),
                              mesh("Mohawk", "Cube", (-0.04, 0.27, 0), (0.22, 0.08, 0.05), (0.95, 0.55, 0.1))],
                 "torso": [mesh("Pads", "Cube", (0.0, 0.42, 0), (0.36, 0.12, 0.6), (0.25, 0.22, 0.2))]},
        "attacks": [attack("Charge", 2, 1.7, 1.0, 0.6, 0.6, sfx="KickHit", knockDown=True, DefenceOverride=True,
                           knockBack=5.0, knockUp=4.5)],
        "ai": {"defendChance": 0, "attackInterval": 5.5, "walkSpeed": 1.8, "walkBackwardSpeed": 1.4,
               "KnockdownTimeout": 1.0, "hitRecoveryTime": 0.4, "standUpTime": 1.1, "attackRangeDistance": 4.5,
               "closeRangeDistance": 5.0, "midRangeDistance": 5.5, "farRangeDistance": 7.0, "hitZRange": 0.5,
               "zSpreadMultiplier": 0.0},
        "model_extra": [{"type": "ChargeDash"}],
        "speeds": {},
    },
    # Keeps his distance and throws knives from far off; a shove when cornered up close.
    "Thrower": {
        "scale": 0.97, "hp": 20, "capsule": (0.29, 1.75), "mass": 0.9,
        "look": {"skin": (0.9, 0.74, 0.6), "top": (0.18, 0.42, 0.36), "sleeve": (0.18, 0.42, 0.36),
                 "legs": (0.3, 0.28, 0.22), "shoes": (0.35, 0.2, 0.1), "width": 0.4, "depth": 0.24,
                 "arm": 0.12, "leg": 0.15, "head": (0.25, 0.27, 0.23),
                 "headwear": [mesh("Hood", "Sphere", (-0.03, 0.18, 0), (0.3, 0.26, 0.28), (0.12, 0.3, 0.26))],
                 "torso": [mesh("KnifeBelt", "Cube", (0, 0.3, 0), (0.3, 0.06, 0.44), (0.3, 0.2, 0.12),
                                rotation=(0, 0, 30))]},
        "attacks": [attack("Throw", 2, 0.7, 0.6, 0.6, 1.4, sfx="ProjectileHit")],
        "ai": {"defendChance": 5, "attackInterval": 3.2, "walkSpeed": 2.1, "walkBackwardSpeed": 1.7,
               "KnockdownTimeout": 0.9, "hitRecoveryTime": 0.4, "standUpTime": 1.0, "attackRangeDistance": 5.0,
               "closeRangeDistance": 5.5, "midRangeDistance": 6.0, "farRangeDistance": 8.0, "hitZRange": 0.9,
               "zSpreadMultiplier": 0.0},
        "efx": "EnemyThrowingKnife",
        "speeds": {},
    },
}


def template(kind, t):
    radius, height = t["capsule"]
    ai = {
        "type": "EnemyAI",
        "enableAI": True,
        "posEfx": "posEfx",
        "GFX": "model",
        "AttackList": t["attacks"],
        "CollisionLayer": ["Environment", "Wall"],
        "pickARandomName": True,
        "enemyNamesList": "EnemyNames.txt",
        "lookaheadDistance": 0.3,
        "zSpreadMultiplier": 0.5,
    }
    ai.update(t["ai"])
    bridge = {"type": "UnitAnimator", "DustEffectLand": "DustEffect", "DustEffectJump": "DustEffect",
              "HitEffect": "HitEffect", "DefendEffect": "DefendEffect"}
    if "efx" in t:
        bridge["Efx"] = t["efx"]
    s = t["scale"]
    return {"template": {
        "name": "Enemy" + kind, "tag": "Enemy", "layer": "Enemy",
        "components": [
            {"type": "Rigidbody", "mass": t["mass"], "constraints": 112},
            {"type": "CapsuleCollider", "center": [0, height / 2, 0], "radius": radius, "height": height,
             "friction": 0},
            {"type": "HealthSystem", "MaxHp": t["hp"], "CurrentHp": t["hp"]},
            ai,
        ] + t.get("extra", []),
        "children": [
            {"name": "PosEfx", "id": "posEfx", "layer": "Enemy", "position": [0.45 * s, 1.4 * s, 0]},
            dict(model_object(t.get("model", "Enemy" + kind), [bridge] + t.get("model_extra", [])), id="model",
                 scale=[s, s, s]),
        ],
    }}


def model_object(name, components=(), turn=-90, shadow=True):
    """The "Model" object of a template: the glTF model assets/models/<name>.glb (made by
    tools/blender/make-cast from this file's clips and looks), played by its controller
    models/<name>. The file's front is the engine's -Z; the default quarter turn makes it face +X as the
    rig does."""
    return {"name": "Model", "layer": "Enemy", "rotation": [0, turn, 0],
            "components": [{"type": "Model", "model": "models/%s.glb" % name, "castShadow": shadow},
                           {"type": "Animator", "controller": "models/" + name}] + list(components)}


def knife():
    """The thrower's knife: a power effect the thrower keeps and reuses, so it is not removed on a hit."""
    return {"template": {
        "name": "EnemyThrowingKnife", "layer": "Default",
        "components": [
            {"type": "Rigidbody", "mass": 0.1, "useGravity": False, "constraints": 112},
            {"type": "BoxCollider", "size": [0.45, 0.12, 0.3], "isTrigger": True},
            {"type": "Projectile", "speed": 9.0, "isPlayer": False, "isOneDestroy": False},
        ],
        "children": [
            {"name": "Blade", "layer": "Default", "position": [0.1, 0, 0], "scale": [0.3, 0.05, 0.03],
             "components": [{"type": "MeshRenderer", "mesh": "Cube", "color": [0.85, 0.88, 0.92, 1],
                             "emission": [0.35, 0.4, 0.45, 1]}]},
            {"name": "Handle", "layer": "Default", "position": [-0.12, 0, 0], "scale": [0.14, 0.06, 0.05],
             "components": [{"type": "MeshRenderer", "mesh": "Cube", "color": [0.3, 0.18, 0.08, 1]}]},
            {"name": "Trail", "layer": "Default", "position": [-0.3, 0, 0], "scale": [0.25, 0.02, 0.02],
             "components": [{"type": "MeshRenderer", "mesh": "Cube", "color": [1, 1, 1, 1],
                             "emission": [0.8, 0.8, 0.9, 1]}]},
        ],
    }}


def dumps(v, indent=0, width=110):
    """JSON with every value that fits on one line written on one line."""
    flat = json.dumps(v, separators=(", ", ": "))
    if len(flat) + indent <= width or not isinstance(v, (dict, list)) or not v:
        return flat
    pad = " " * (indent + 2)
    if isinstance(v, dict):
        items = [pad + json.dumps(k) + ": " + dumps(x, indent + 2, width) for k, x in v.items()]
        return "{\n" + ",\n".join(items) + "\n" + " " * indent + "}"
    items = [pad + dumps(x, indent + 2, width) for x in v]
    return "[\n" + ",\n".join(items) + "\n" + " " * indent + "]"


def write(path, data):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        f.write(dumps(data) + "\n")


def main():
    for name, data in common_clips().items():
        write(os.path.join(ANIMATION, "enemies", "Common", name + ".json"), data)
    for kind, t in TYPES.items():
        clips = attack_clips(kind)
        for name, data in clips.items():
            write(os.path.join(ANIMATION, "enemies", kind, name + ".json"), data)
        triggers = []
        for a in t["attacks"]:
            if a["animTrigger"] not in [x for x, _ in triggers]:
                triggers.append((a["animTrigger"], a["animTrigger"]))
        write(os.path.join(ANIMATION, "enemies", kind + ".json"), controller(kind, triggers, t["speeds"]))
        write(os.path.join(RESOURCES, "Enemy" + kind + ".json"), template(kind, t))
    write(os.path.join(RESOURCES, "EnemyThrowingKnife.json"), knife())


if __name__ == "__main__":
    main()
