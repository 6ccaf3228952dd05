#!/usr/bin/env python3
"""Writes the hero's model template, its animator controller and its clips (which tools/blender/make-cast
turns into the heroes' glTF models and the controllers that play them).

    python3 tools/make_hero_animation.py

Outputs assets/resources/HeroModel.json, assets/animation/Hero.json and assets/animation/Hero/*.json.
Edit the parts, poses and clips below and run it again; the files it writes are not edited by hand.

The clips are written for a rig that faces +Z, its joints named as the models' bones (docs/content.md);
a rotation swings a joint and all below it.
Rotations are Euler degrees (applied Z, X, Y): a negative X swings a hanging limb forward, a positive X on
a knee folds the shin back, Y turns about the spine.
"""
import json
import os

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
ASSETS = os.path.join(ROOT, "assets")

# ------------------------------------------------------------------------------------------ the model

# The model the game shows is assets/models/HeroKade.glb (tools/blender/make-cast, from these clips);
# its front is the engine's -Z, which the quarter turn points the way the hero walks.
MODEL = {"template": {
    "name": "HeroModel", "layer": "Player", "rotation": [0, 90, 0],
    "components": [{"type": "Model", "model": "models/HeroKade.glb"},
                   {"type": "Animator", "controller": "models/HeroKade"}, {"type": "UnitAnimator"}],
}}

PATHS = {
    "Hips": "Hips",
    "Spine": "Hips/Spine",
    "Neck": "Hips/Spine/Neck",
    "Shoulder_L": "Hips/Spine/Shoulder_L",
    "Elbow_L": "Hips/Spine/Shoulder_L/Elbow_L",
    "Shoulder_R": "Hips/Spine/Shoulder_R",
    "Elbow_R": "Hips/Spine/Shoulder_R/Elbow_R",
    "Hip_L": "Hips/Hip_L",
    "Knee_L": "Hips/Hip_L/Knee_L",
    "Ankle_L": "Hips/Hip_L/Knee_L/Ankle_L",
    "Hip_R": "Hips/Hip_R",
    "Knee_R": "Hips/Hip_R/Knee_R",
    "Ankle_R": "Hips/Hip_R/Knee_R/Ankle_R",
}
HIPS_HEIGHT = 0.95

# ------------------------------------------------------------------------------------------ the poses
# A pose maps a joint to its rotation [x, y, z]; "height" lowers or raises the hips; "lean" moves them
# forward (+) or back along the model's facing. Joints a pose leaves out take the guard's values.

GUARD = {
    "height": -0.05,
    "Spine": [6, 12, 0], "Neck": [-4, -12, 0],
    "Shoulder_L": [-45, 0, -8], "Elbow_L": [-105, 0, 0],
    "Shoulder_R": [-30, 0, 8], "Elbow_R": [-120, 0, 0],
    "Hip_L": [-18, 0, 0], "Knee_L": [22, 0, 0], "Ankle_L": [-4, 0, 0],
    "Hip_R": [14, 0, 0], "Knee_R": [18, 0, 0], "Ankle_R": [-32, 0, 0],
}


def pose(**changes):
    p = {k: (list(v) if isinstance(v, list) else v) for k, v in GUARD.items()}
    for k, v in changes.items():
        p[k] = v
    return p


BREATH_IN = pose(height=-0.04, Spine=[4, 12, 0], Shoulder_L=[-47, 0, -9], Shoulder_R=[-32, 0, 9])

WALK_A = pose(height=-0.04, Hip_L=[-30, 0, 0], Knee_L=[10, 0, 0], Ankle_L=[10, 0, 0],
              Hip_R=[22, 0, 0], Knee_R=[35, 0, 0], Ankle_R=[-20, 0, 0], Spine=[6, 8, 0])
WALK_PASS_A = pose(height=-0.01, Hip_L=[-5, 0, 0], Knee_L=[8, 0, 0], Ankle_L=[-3, 0, 0],
                   Hip_R=[-20, 0, 0], Knee_R=[55, 0, 0], Ankle_R=[-20, 0, 0])
WALK_B = pose(height=-0.04, Hip_L=[22, 0, 0], Knee_L=[35, 0, 0], Ankle_L=[-20, 0, 0],
              Hip_R=[-30, 0, 0], Knee_R=[10, 0, 0], Ankle_R=[10, 0, 0], Spine=[6, 16, 0])
WALK_PASS_B = pose(height=-0.01, Hip_L=[-20, 0, 0], Knee_L=[55, 0, 0], Ankle_L=[-20, 0, 0],
                   Hip_R=[-5, 0, 0], Knee_R=[8, 0, 0], Ankle_R=[-3, 0, 0])

CROUCH = pose(height=-0.22, Spine=[18, 10, 0], Hip_L=[-55, 0, 0], Knee_L=[85, 0, 0], Ankle_L=[-30, 0, 0],
              Hip_R=[-40, 0, 0], Knee_R=[80, 0, 0], Ankle_R=[-40, 0, 0])
TAKEOFF = pose(height=0.02, Spine=[-4, 5, 0], Shoulder_L=[-150, 0, -15], Elbow_L=[-30, 0, 0],
               Shoulder_R=[-140, 0, 15], Elbow_R=[-30, 0, 0],
               Hip_L=[5, 0, 0], Knee_L=[5, 0, 0], Ankle_L=[30, 0, 0],
               Hip_R=[10, 0, 0], Knee_R=[10, 0, 0], Ankle_R=[30, 0, 0])
TUCK = pose(height=0.05, Spine=[10, 5, 0], Shoulder_L=[-60, 0, -20], Elbow_L=[-90, 0, 0],
            Shoulder_R=[-50, 0, 20], Elbow_R=[-95, 0, 0],
            Hip_L=[-70, 0, 0], Knee_L=[100, 0, 0], Ankle_L=[0, 0, 0],
            Hip_R=[-45, 0, 0], Knee_R=[110, 0, 0], Ankle_R=[10, 0, 0])
FALL = pose(height=0.0, Spine=[0, 5, 0], Shoulder_L=[-100, 0, -40], Elbow_L=[-40, 0, 0],
            Shoulder_R=[-90, 0, 40], Elbow_R=[-40, 0, 0],
            Hip_L=[-25, 0, 0], Knee_L=[40, 0, 0], Ankle_L=[10, 0, 0],
            Hip_R=[5, 0, 0], Knee_R=[30, 0, 0], Ankle_R=[10, 0, 0])

# Punches: the lead (left) jab, the rear (right) cross, then a rising hook.
JAB = pose(Spine=[4, -12, 0], Neck=[-4, 12, 0], Shoulder_L=[-92, 0, -2], Elbow_L=[-5, 0, 0], lean=0.05)
CROSS = pose(Spine=[4, -35, 0], Neck=[-4, 35, 0], Shoulder_R=[-92, 0, 4], Elbow_R=[-5, 0, 0],
             Shoulder_L=[-40, 0, -10], Elbow_L=[-120, 0, 0], lean=0.08,
             Hip_R=[20, 0, 0], Knee_R=[12, 0, 0], Ankle_R=[-30, 0, 0])
HOOK_WIND = pose(height=-0.1, Spine=[12, 30, 0], Shoulder_L=[-20, 0, -10], Elbow_L=[-120, 0, 0],
                 Knee_L=[40, 0, 0], Knee_R=[35, 0, 0], Hip_L=[-30, 0, 0], Ankle_L=[-10, 0, 0])
UPPERCUT = pose(height=0.04, Spine=[-10, -25, 0], Neck=[-10, 20, 0], Shoulder_L=[-150, 0, -5],
                Elbow_L=[-60, 0, 0], Hip_L=[-10, 0, 0], Knee_L=[5, 0, 0], Ankle_L=[20, 0, 0],
                Hip_R=[5, 0, 0], Knee_R=[10, 0, 0], Ankle_R=[10, 0, 0])

# Kicks: a front snap kick, a high rear roundhouse, a spinning side kick.
CHAMBER_L = pose(height=-0.02, Spine=[-8, 10, 0], Hip_L=[-80, 0, 0], Knee_L=[95, 0, 0], Ankle_L=[20, 0, 0],
                 Hip_R=[5, 0, 0], Knee_R=[12, 0, 0], Ankle_R=[-15, 0, 0])
SNAP_L = pose(height=-0.01, Spine=[-14, 10, 0], Hip_L=[-92, 0, 0], Knee_L=[5, 0, 0], Ankle_L=[30, 0, 0],
              Hip_R=[5, 0, 0], Knee_R=[10, 0, 0], Ankle_R=[-15, 0, 0],
              Shoulder_L=[-30, 0, -20], Elbow_L=[-110, 0, 0])
CHAMBER_R = pose(height=-0.03, Spine=[-10, -30, 12], Hip_R=[-70, 0, 30], Knee_R=[100, 0, 0], Ankle_R=[20, 0, 0],
                 Hip_L=[0, 0, 0], Knee_L=[15, 0, 0], Ankle_L=[-15, 0, 0])
ROUNDHOUSE = pose(height=-0.02, Spine=[-15, -45, 25], Neck=[0, 35, -20], Hip_R=[-100, 0, 35],
                  Knee_R=[10, 0, 0], Ankle_R=[30, 0, 0], Hip_L=[0, 0, 0], Knee_L=[12, 0, 0],
                  Ankle_L=[-12, 0, 0], Shoulder_R=[-10, 0, 30], Elbow_R=[-60, 0, 0])
SPIN = pose(height=-0.06, Spine=[5, 120, 0], Neck=[0, -60, 0], Hip_L=[-40, 0, 0], Knee_L=[60, 0, 0])
SIDEKICK = pose(height=-0.02, Spine=[-20, 80, 0], Neck=[0, -70, 0], Hip_R=[-95, 0, 10], Knee_R=[0, 0, 0],
                Ankle_R=[0, 0, 0], Hip_L=[0, 0, 0], Knee_L=[15, 0, 0], Ankle_L=[-15, 0, 0],
                Shoulder_R=[-20, 0, 20], Elbow_R=[-40, 0, 0])

JUMPKICK = pose(height=0.05, Spine=[-18, 5, 0], Hip_L=[-95, 0, 0], Knee_L=[0, 0, 0], Ankle_L=[20, 0, 0],
                Hip_R=[20, 0, 0], Knee_R=[90, 0, 0], Ankle_R=[20, 0, 0],
                Shoulder_L=[-60, 0, -30], Elbow_L=[-90, 0, 0], Shoulder_R=[-20, 0, 30], Elbow_R=[-80, 0, 0])

GROUND_WIND = pose(height=-0.25, Spine=[35, 10, 0], Shoulder_R=[-160, 0, 10], Elbow_R=[-50, 0, 0],
                   Hip_L=[-70, 0, 0], Knee_L=[100, 0, 0], Ankle_L=[-30, 0, 0],
                   Hip_R=[-20, 0, 0], Knee_R=[110, 0, 0], Ankle_R=[-60, 0, 0])
GROUND_PUNCH = pose(height=-0.42, Spine=[60, 5, 0], Neck=[-40, 0, 0], Shoulder_R=[-75, 0, 5], Elbow_R=[0, 0, 0],
                    Hip_L=[-90, 0, 0], Knee_L=[120, 0, 0], Ankle_L=[-30, 0, 0],
                    Hip_R=[-10, 0, 0], Knee_R=[130, 0, 0], Ankle_R=[-70, 0, 0])
STOMP_UP = pose(height=0.0, Spine=[10, 5, 0], Hip_L=[-85, 0, 0], Knee_L=[100, 0, 0], Ankle_L=[0, 0, 0],
                Hip_R=[5, 0, 0], Knee_R=[10, 0, 0], Ankle_R=[-15, 0, 0])
STOMP_DOWN = pose(height=-0.06, Spine=[25, 5, 0], Neck=[-25, 0, 0], Hip_L=[-45, 0, 0], Knee_L=[25, 0, 0],
                  Ankle_L=[20, 0, 0], Hip_R=[10, 0, 0], Knee_R=[30, 0, 0], Ankle_R=[-40, 0, 0])

POWER_GATHER = pose(height=-0.14, Spine=[10, 40, 0], Neck=[0, -40, 0],
                    Shoulder_L=[-40, 0, -30], Elbow_L=[-100, 0, 0], Shoulder_R=[-40, 0, 30],
                    Elbow_R=[-100, 0, 0], Hip_L=[-30, 0, 0], Knee_L=[45, 0, 0], Hip_R=[25, 0, 0],
                    Knee_R=[40, 0, 0], Ankle_R=[-40, 0, 0])
POWER_PUSH = pose(height=-0.1, Spine=[0, -5, 0], Neck=[0, 5, 0], lean=0.1,
                  Shoulder_L=[-90, 0, 10], Elbow_L=[-10, 0, 0], Shoulder_R=[-90, 0, -10],
                  Elbow_R=[-10, 0, 0], Hip_L=[-35, 0, 0], Knee_L=[40, 0, 0], Ankle_L=[-5, 0, 0],
                  Hip_R=[30, 0, 0], Knee_R=[20, 0, 0], Ankle_R=[-50, 0, 0])

OVERHEAD = pose(height=-0.02, Spine=[-12, 20, 0], Shoulder_R=[-170, 0, 10], Elbow_R=[-60, 0, 0])
CHOP = pose(height=-0.1, Spine=[25, -20, 0], Neck=[-15, 20, 0], Shoulder_R=[-70, 0, 5], Elbow_R=[-10, 0, 0],
            lean=0.06)

REACH_DOWN = pose(height=-0.35, Spine=[55, 5, 0], Neck=[-30, 0, 0], Shoulder_R=[-60, 0, 0], Elbow_R=[-10, 0, 0],
                  Hip_L=[-80, 0, 0], Knee_L=[110, 0, 0], Ankle_L=[-30, 0, 0],
                  Hip_R=[-20, 0, 0], Knee_R=[100, 0, 0], Ankle_R=[-60, 0, 0])

BLOCK = pose(height=-0.08, Spine=[10, 5, 0], Neck=[10, -5, 0], Shoulder_L=[-80, 0, 20], Elbow_L=[-120, 0, 0],
             Shoulder_R=[-75, 0, -20], Elbow_R=[-125, 0, 0], Knee_L=[35, 0, 0], Knee_R=[30, 0, 0],
             Ankle_L=[-15, 0, 0], Ankle_R=[-40, 0, 0])
BLOCK_BREATH = pose(height=-0.09, Spine=[12, 5, 0], Neck=[10, -5, 0], Shoulder_L=[-80, 0, 20],
                    Elbow_L=[-122, 0, 0], Shoulder_R=[-75, 0, -20], Elbow_R=[-127, 0, 0], Knee_L=[37, 0, 0],
                    Knee_R=[32, 0, 0], Ankle_L=[-17, 0, 0], Ankle_R=[-42, 0, 0])

HIT_HEAD = pose(height=-0.03, Spine=[-18, 10, 0], Neck=[-25, -5, 0], lean=-0.05,
                Shoulder_L=[-20, 0, -25], Elbow_L=[-60, 0, 0], Shoulder_R=[-10, 0, 25], Elbow_R=[-50, 0, 0])
HIT_BODY = pose(height=-0.1, Spine=[30, 15, 0], Neck=[10, -10, 0], lean=-0.04,
                Shoulder_L=[-30, 0, -10], Elbow_L=[-100, 0, 0], Shoulder_R=[-35, 0, 10], Elbow_R=[-100, 0, 0],
                Knee_L=[35, 0, 0], Knee_R=[30, 0, 0])

FLY_BACK = pose(height=0.05, lean=-0.05, Spine=[-35, 0, 0], Neck=[-20, 0, 0], Hips=[-20, 0, 0],
                Shoulder_L=[-120, 0, -40], Elbow_L=[-30, 0, 0], Shoulder_R=[-110, 0, 40], Elbow_R=[-30, 0, 0],
                Hip_L=[-50, 0, 0], Knee_L=[50, 0, 0], Ankle_L=[20, 0, 0],
                Hip_R=[-30, 0, 0], Knee_R=[60, 0, 0], Ankle_R=[20, 0, 0])
FALL_BACK = pose(height=0.0, lean=-0.1, Spine=[-25, 0, 0], Neck=[-10, 0, 0], Hips=[-55, 0, 0],
                 Shoulder_L=[-150, 0, -50], Elbow_L=[-20, 0, 0], Shoulder_R=[-140, 0, 50], Elbow_R=[-20, 0, 0],
                 Hip_L=[-40, 0, 0], Knee_L=[30, 0, 0], Ankle_L=[20, 0, 0],
                 Hip_R=[-20, 0, 0], Knee_R=[40, 0, 0], Ankle_R=[20, 0, 0])
LYING = pose(height=-0.8, lean=-0.35, Hips=[-88, 0, 0], Spine=[-2, 0, 0], Neck=[10, -15, 0],
             Shoulder_L=[-170, 0, -40], Elbow_L=[-10, 0, 0], Shoulder_R=[-160, 0, 45], Elbow_R=[-15, 0, 0],
             Hip_L=[-5, 0, -8], Knee_L=[10, 0, 0], Ankle_L=[40, 0, 0],
             Hip_R=[-25, 0, 8], Knee_R=[40, 0, 0], Ankle_R=[40, 0, 0])
SIT_UP = pose(height=-0.6, lean=-0.2, Hips=[-45, 0, 0], Spine=[35, 0, 0], Neck=[10, 0, 0],
              Shoulder_L=[-20, 0, -30], Elbow_L=[-10, 0, 0], Shoulder_R=[-30, 0, 30], Elbow_R=[-20, 0, 0],
              Hip_L=[-50, 0, 0], Knee_L=[120, 0, 0], Ankle_L=[-10, 0, 0],
              Hip_R=[-30, 0, 0], Knee_R=[90, 0, 0], Ankle_R=[20, 0, 0])
KNEEL = pose(height=-0.4, Spine=[30, 0, 0], Hip_L=[-90, 0, 0], Knee_L=[90, 0, 0], Ankle_L=[0, 0, 0],
             Hip_R=[0, 0, 0], Knee_R=[100, 0, 0], Ankle_R=[-10, 0, 0],
             Shoulder_L=[-40, 0, -20], Elbow_L=[-30, 0, 0], Shoulder_R=[-10, 0, 20], Elbow_R=[-20, 0, 0])

DEATH_SLUMP = pose(height=-0.3, Spine=[30, 0, 0], Neck=[35, 0, 0], Shoulder_L=[-10, 0, -10], Elbow_L=[-10, 0, 0],
                   Shoulder_R=[-5, 0, 10], Elbow_R=[-10, 0, 0], Hip_L=[-40, 0, 0], Knee_L=[90, 0, 0],
                   Ankle_L=[-40, 0, 0], Hip_R=[-20, 0, 0], Knee_R=[80, 0, 0], Ankle_R=[-50, 0, 0])
DEAD = pose(height=-0.8, lean=-0.4, Hips=[-90, 0, 0], Spine=[0, 0, 0], Neck=[0, -40, 0],
            Shoulder_L=[-100, 0, -70], Elbow_L=[-5, 0, 0], Shoulder_R=[-95, 0, 75], Elbow_R=[-5, 0, 0],
            Hip_L=[0, 0, -10], Knee_L=[5, 0, 0], Ankle_L=[45, 0, 0],
            Hip_R=[-10, 0, 10], Knee_R=[15, 0, 0], Ankle_R=[45, 0, 0])

# ------------------------------------------------------------------------------------------ the clips
# name: (length, loop, [(time, pose), ...], [events]); events are (time, function[, argument]).


def ev(t, fn, arg=None):
    e = {"time": round(t, 3), "function": fn}
    if isinstance(arg, str):
        e["string"] = arg
    elif arg is not None:
        e["float"] = arg
    return e


def attack(length, keys, hit, whoosh):
    """An attack: a whoosh as it starts, the hit check at the blow, Ready as it ends."""
    events = [ev(0.03, "PlaySFX", whoosh)]
    if hit is not None:
        events.append(ev(hit, "Check4Hit"))
    events.append(ev(length - 0.02, "Ready"))
    return (length, False, keys, events)


CLIPS = {
    "Idle": (1.2, True, [(0, GUARD), (0.6, BREATH_IN), (1.2, GUARD)], []),
    "Walk": (0.64, True, [(0, WALK_A), (0.16, WALK_PASS_A), (0.32, WALK_B), (0.48, WALK_PASS_B), (0.64, WALK_A)],
             [ev(0.02, "PlaySFX", "FootStep"), ev(0.34, "PlaySFX", "FootStep")]),
    "JumpUp": (0.45, False, [(0, CROUCH), (0.1, TAKEOFF), (0.3, TUCK), (0.45, TUCK)], []),
    "Fall": (0.6, True, [(0, FALL), (0.3, pose(**{**FALL, "Shoulder_L": [-110, 0, -45]})), (0.6, FALL)], []),
    "Land": (0.2, False, [(0, CROUCH), (0.2, GUARD)], []),
    "Punch1": attack(0.34, [(0, GUARD), (0.09, JAB), (0.18, JAB), (0.34, GUARD)], 0.1, "PunchWhoosh"),
    "Punch2": attack(0.36, [(0, GUARD), (0.1, CROSS), (0.2, CROSS), (0.36, GUARD)], 0.11, "PunchWhoosh"),
    "Punch3": attack(0.5, [(0, GUARD), (0.12, HOOK_WIND), (0.22, UPPERCUT), (0.34, UPPERCUT), (0.5, GUARD)],
                     0.22, "PunchWhoosh"),
    "Kick1": attack(0.4, [(0, GUARD), (0.08, CHAMBER_L), (0.15, SNAP_L), (0.24, SNAP_L), (0.32, CHAMBER_L),
                          (0.4, GUARD)], 0.15, "KickWhoosh"),
    "Kick2": attack(0.5, [(0, GUARD), (0.1, CHAMBER_R), (0.2, ROUNDHOUSE), (0.3, ROUNDHOUSE), (0.4, CHAMBER_R),
                          (0.5, GUARD)], 0.2, "KickWhoosh"),
    "Kick3": attack(0.55, [(0, GUARD), (0.12, SPIN), (0.24, SIDEKICK), (0.36, SIDEKICK), (0.55, GUARD)],
                    0.24, "KickWhoosh"),
    "JumpKick": (0.5, False, [(0, TUCK), (0.1, JUMPKICK), (0.5, JUMPKICK)], [ev(0.03, "PlaySFX", "KickWhoosh")]),
    "GroundPunch": attack(0.55, [(0, GUARD), (0.14, GROUND_WIND), (0.24, GROUND_PUNCH), (0.38, GROUND_PUNCH),
                                 (0.55, GUARD)], 0.24, "PunchWhoosh"),
    "GroundKick": attack(0.55, [(0, GUARD), (0.14, STOMP_UP), (0.24, STOMP_DOWN), (0.38, STOMP_DOWN),
                                (0.55, GUARD)], 0.24, "KickWhoosh"),
    "PowerAttack": (0.9, False,
                    [(0, GUARD), (0.25, POWER_GATHER), (0.38, POWER_PUSH), (0.65, POWER_PUSH), (0.9, GUARD)],
                    [ev(0.05, "PlaySFX", "PowerAttack"), ev(0.36, "PoweEfx", 0.6), ev(0.38, "CamShake", 0.2),
                     ev(0.88, "Ready")]),
    "WeaponAttack": attack(0.5, [(0, GUARD), (0.12, OVERHEAD), (0.22, CHOP), (0.34, CHOP), (0.5, GUARD)],
                           0.22, "WeaponSwing"),
    "Pickup": (0.4, False, [(0, GUARD), (0.15, REACH_DOWN), (0.25, REACH_DOWN), (0.4, GUARD)], [ev(0.38, "Ready")]),
    "Defend": (1.0, True, [(0, BLOCK), (0.5, BLOCK_BREATH), (1.0, BLOCK)], []),
    "Hit1": (0.45, False, [(0, GUARD), (0.06, HIT_HEAD), (0.2, HIT_HEAD), (0.45, GUARD)], [ev(0.43, "Ready")]),
    "Hit2": (0.45, False, [(0, GUARD), (0.06, HIT_BODY), (0.2, HIT_BODY), (0.45, GUARD)], [ev(0.43, "Ready")]),
    "KnockDown_Up": (0.3, False, [(0, HIT_HEAD), (0.15, FLY_BACK), (0.3, FLY_BACK)], []),
    "KnockDown_Down": (0.3, False, [(0, FLY_BACK), (0.3, FALL_BACK)], []),
    "KnockDown_End": (0.35, False, [(0, FALL_BACK), (0.12, LYING), (0.2, pose(**{**LYING, "height": -0.76})),
                                    (0.35, LYING)], []),
    "StandUp": (0.7, False, [(0, LYING), (0.25, SIT_UP), (0.45, KNEEL), (0.7, GUARD)], []),
    "Death": (0.9, False, [(0, HIT_HEAD), (0.25, DEATH_SLUMP), (0.55, DEAD), (0.65, pose(**{**DEAD, "height": -0.77})),
                           (0.9, DEAD)], []),
}


def axis_curves(keys, getter):
    """Up to three axis curves of one property; an axis that stays at 0 everywhere is left out."""
    out = {}
    for i, axis in enumerate("xyz"):
        values = [(t, getter(p)[i]) for t, p in keys]
        if any(abs(v) > 1e-6 for _, v in values):
            out[axis] = [[round(t, 3), round(v, 3)] for t, v in values]
    return out


def clip_json(length, loop, keys, events):
    curves = []
    hips = {"path": PATHS["Hips"],
            "position": {"y": [[round(t, 3), round(HIPS_HEIGHT + p.get("height", 0), 3)] for t, p in keys]}}
    if any(abs(p.get("lean", 0)) > 1e-6 for _, p in keys):
        hips["position"]["z"] = [[round(t, 3), round(p.get("lean", 0), 3)] for t, p in keys]
    rot = axis_curves(keys, lambda p: p.get("Hips", [0, 0, 0]))
    if rot:
        hips["rotation"] = rot
    curves.append(hips)
    for name, path in PATHS.items():
        if name == "Hips":
            continue
        rot = axis_curves(keys, lambda p, n=name: p.get(n, [0, 0, 0]))
        if rot:
            curves.append({"path": path, "rotation": rot})
    body = {"length": length, "loop": loop, "curves": curves}
    if events:
        body["events"] = events
    return {"clip": body}


# ------------------------------------------------------------------------------------------ the machine

TRIGGERS = ["JumpUp", "Hit1", "Hit2", "KnockDown_Up", "KnockDown_Down", "KnockDown_End", "StandUp", "Pickup",
            "Punch1", "Punch2", "Punch3", "Kick1", "Kick2", "Kick3", "JumpKick", "GroundPunch", "GroundKick",
            "PowerAttack", "WeaponAttack"]
BOOLS = [("isGrounded", True), ("Falling", False), ("JumpInProgress", False), ("JumpKickActive", False),
         ("Defend", False), ("Death", False)]
ATTACKS = ["Punch1", "Punch2", "Punch3", "Kick1", "Kick2", "Kick3", "GroundPunch", "GroundKick", "PowerAttack",
           "WeaponAttack", "Pickup", "Hit1", "Hit2"]


def controller_json():
    back_to_idle = {"to": "Idle", "exitTime": 1.0, "duration": 0.1}
    grounded = {"to": "Idle", "conditions": ["isGrounded", "!JumpInProgress"], "duration": 0.08}
    locomotion = [
        {"to": "Fall", "conditions": ["Falling", "!JumpInProgress"], "duration": 0.15},
    ]
    states = [
        {"name": "Idle", "clip": "Hero/Idle", "tag": "Idle", "transitions": [
            {"to": "Walk", "conditions": ["MovementSpeed > 0.1", "isGrounded"], "duration": 0.1}] + locomotion},
        {"name": "Walk", "clip": "Hero/Walk", "tag": "Walk", "transitions": [
            {"to": "Idle", "conditions": ["MovementSpeed < 0.1"], "duration": 0.12}] + locomotion},
        {"name": "Jump", "clip": "Hero/JumpUp", "tag": "Air", "transitions": [
            {"to": "Land", "conditions": ["isGrounded", "!JumpInProgress"], "duration": 0.05}]},
        {"name": "Fall", "clip": "Hero/Fall", "tag": "Air", "transitions": [
            {"to": "Land", "conditions": ["isGrounded"], "duration": 0.05}]},
        {"name": "Land", "clip": "Hero/Land", "tag": "Idle", "transitions": [dict(back_to_idle, duration=0.05)]},
        {"name": "JumpKick", "clip": "Hero/JumpKick", "tag": "Attack", "transitions": [
            dict(grounded, to="Land")]},
        {"name": "Defend", "clip": "Hero/Defend", "tag": "Defend", "transitions": [
            {"to": "Idle", "conditions": ["!Defend"], "duration": 0.1}]},
        {"name": "KnockDown_Up", "clip": "Hero/KnockDown_Up", "tag": "KnockDown"},
        {"name": "KnockDown_Down", "clip": "Hero/KnockDown_Down", "tag": "KnockDown"},
        {"name": "KnockDown_End", "clip": "Hero/KnockDown_End", "tag": "KnockDown"},
        {"name": "StandUp", "clip": "Hero/StandUp", "tag": "KnockDown", "transitions": [back_to_idle]},
        {"name": "Death", "clip": "Hero/Death", "tag": "Death"},
    ]
    for a in ATTACKS:
        tag = "Hit" if a.startswith("Hit") else ("Pickup" if a == "Pickup" else "Attack")
        states.append({"name": a, "clip": "Hero/" + a, "tag": tag, "transitions": [back_to_idle]})

    # The death pose outranks everything; blows and knockdowns outrank attacks; attacks restart themselves.
    any_state = [{"to": "Death", "conditions": ["Death"], "duration": 0.1}]
    for t in ["KnockDown_Up", "KnockDown_Down", "KnockDown_End", "StandUp"]:
        any_state.append({"to": t, "conditions": [t], "duration": 0.08})
    for t in ["Hit1", "Hit2"]:
        any_state.append({"to": t, "conditions": [t], "duration": 0.04, "canTransitionToSelf": True})
    any_state.append({"to": "Jump", "conditions": ["JumpUp"], "duration": 0.05})
    any_state.append({"to": "JumpKick", "conditions": ["JumpKick"], "duration": 0.05})
    for a in ["Punch1", "Punch2", "Punch3", "Kick1", "Kick2", "Kick3", "GroundPunch", "GroundKick", "PowerAttack",
              "WeaponAttack", "Pickup"]:
        any_state.append({"to": a, "conditions": [a], "duration": 0.05, "canTransitionToSelf": True})
    any_state.append({"to": "Defend", "conditions": ["Defend", "isGrounded"], "duration": 0.08})

    params = [{"name": t, "type": "trigger"} for t in TRIGGERS]
    params += [{"name": n, "type": "bool", "default": d} for n, d in BOOLS]
    params.append({"name": "MovementSpeed", "type": "float"})
    return {"controller": {"parameters": params, "defaultState": "Idle", "states": states,
                           "anyStateTransitions": any_state}}


# ------------------------------------------------------------------------------------------ writing


def compact(value, indent=0):
    """JSON with one key list per line: readable, and a clip stays a page long."""
    pad = "  " * indent
    if isinstance(value, dict):
        if all(not isinstance(v, (dict, list)) or (isinstance(v, list) and all(not isinstance(x, (dict, list))
                                                                             for x in v)) for v in value.values()) \
                and len(json.dumps(value)) < 100:
            return json.dumps(value)
        items = [pad + "  " + json.dumps(k) + ": " + compact(v, indent + 1) for k, v in value.items()]
        return "{\n" + ",\n".join(items) + "\n" + pad + "}"
    if isinstance(value, list):
        if all(isinstance(x, list) and all(not isinstance(y, (dict, list)) for y in x) for x in value) \
                or all(not isinstance(x, (dict, list)) for x in value):
            return json.dumps(value)
        items = [pad + "  " + compact(v, indent + 1) for v in value]
        return "[\n" + ",\n".join(items) + "\n" + pad + "]"
    return json.dumps(value)


def write(path, value):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        f.write(compact(value) + "\n")


def main():
    write(os.path.join(ASSETS, "resources", "HeroModel.json"), MODEL)
    write(os.path.join(ASSETS, "animation", "Hero.json"), controller_json())
    for name, (length, loop, keys, events) in CLIPS.items():
        write(os.path.join(ASSETS, "animation", "Hero", name + ".json"), clip_json(length, loop, keys, events))
    print("wrote HeroModel, the Hero controller and", len(CLIPS), "clips")


if __name__ == "__main__":
    main()
