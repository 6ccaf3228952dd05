#!/usr/bin/env python3
"""Writes the ten bosses: their templates (assets/resources/Boss<Name>.json), the stand-ins their intros
show (Boss<Name>Intro.json), the shock wave and bolt they send, and their clips and animator controllers
(assets/animation/bosses/). Run it again after changing the roster below: python3 tools/make_bosses.py

A boss is built on the enemies' rig (tools/make_enemies.py): the same joints and the
shared reactions, its own proportions, colours and parts (armour, horns, a cape, a weapon), its own health,
melee blows taken from the enemy types' clips, and at least one move that reaches past its fists:
  wave  a shock wave along the ground (a BossPush volume, BossMoves "ShockWave")
  bolt  a projectile (the unit's power effect, thrown by the clip's "PoweEfx2")
  leap  a jump at the hero that lands with a slam (BossMoves "Leap")
BossReach starts these from a few metres off; close in, the boss uses its attack list like any enemy.

The intro pieces are here too, for any boss level: `intro(...)` gives the intro object (two shots and the
fade image) and `play_root(...)` the inactive root the playable part of the level goes under.
"""
import json
import math
import os
import sys

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
sys.path.insert(0, os.path.join(ROOT, "tools"))
sys.dont_write_bytecode = True
import make_enemies as rig  # noqa: E402  (the shared rig, clips and template shape)
from make_enemies import (GUARD, HIP_Y, mesh, pose, clip, ev, attack, body, controller,  # noqa: E402
                          dumps)

RESOURCES = os.path.join(ROOT, "assets", "resources")
ANIMATION = os.path.join(ROOT, "assets", "animation")
GRAVITY = 9.81

# ----------------------------------------------------------------------------------------------------------
# Reach moves: their clips (bosses/<Clip>) and attack records.

LEAP_UP = 5.5
LEAP_TAKEOFF = 0.25
LEAP_FLIGHT = 2 * LEAP_UP / GRAVITY
LEAP_LAND = LEAP_TAKEOFF + LEAP_FLIGHT


def reach_clips():
    c = {}
    crouch = pose(SPINE=(0, 0, -30), LEG_L=(0, 0, 60), KN_L=(0, 0, -95), LEG_R=(0, 0, 20), KN_R=(0, 0, -90),
                  SH_L=(0, 0, -30), SH_R=(0, 0, -40))
    air = pose(SPINE=(0, 0, 10), SH_L=(0, 0, 160), EL_L=(0, 0, 20), SH_R=(0, 0, 165), EL_R=(0, 0, 25),
               LEG_L=(0, 0, 70), KN_L=(0, 0, -100), LEG_R=(0, 0, 40), KN_R=(0, 0, -80))
    landed = pose(SPINE=(0, 0, -40), SH_L=(0, 0, 60), EL_L=(0, 0, 5), SH_R=(0, 0, 65), EL_R=(0, 0, 5),
                  LEG_L=(0, 0, 55), KN_L=(0, 0, -90), LEG_R=(0, 0, 10), KN_R=(0, 0, -60))
    end = LEAP_LAND + 0.45
    c["Leap"] = clip(round(end, 3), [(0, GUARD), (LEAP_TAKEOFF, crouch), (LEAP_TAKEOFF + 0.2, air),
                                     (LEAP_LAND - 0.1, air), (LEAP_LAND, landed), (LEAP_LAND + 0.25, landed),
                                     (end, GUARD)],
                     hips_y=[(0, HIP_Y - 0.02), (LEAP_TAKEOFF, HIP_Y - 0.3), (LEAP_TAKEOFF + 0.2, HIP_Y),
                             (LEAP_LAND, HIP_Y - 0.3), (end, HIP_Y - 0.02)],
                     events=[ev(0.1, "PlaySFX", "JumpUp"), ev(LEAP_TAKEOFF, "Leap", number=1.0),
                             ev(round(LEAP_LAND, 3), "Check4Hit"), ev(round(LEAP_LAND, 3), "CamShake", number=0.5),
                             ev(round(LEAP_LAND, 3), "PlaySFX", "JumpLand")])
    raised = pose(SH_L=(0, 0, 170), EL_L=(0, 0, 10), SH_R=(0, 0, 170), EL_R=(0, 0, 10), SPINE=(0, 0, 20),
                  NECK=(0, 0, 15))
    pound = pose(SH_L=(0, 0, 80), EL_L=(0, 0, 0), SH_R=(0, 0, 80), EL_R=(0, 0, 0), SPINE=(0, 0, -45),
                 NECK=(0, 0, -10), KN_L=(0, 0, -50), KN_R=(0, 0, -50), LEG_L=(0, 0, 40), LEG_R=(0, 0, 15))
    c["Wave"] = clip(1.15, [(0, GUARD), (0.45, raised), (0.6, pound), (0.85, pound), (1.15, GUARD)],
                     hips_y=[(0, HIP_Y - 0.02), (0.45, HIP_Y + 0.04), (0.6, HIP_Y - 0.18), (0.85, HIP_Y - 0.18),
                             (1.15, HIP_Y - 0.02)],
                     events=[ev(0.4, "PlaySFX", "KickWhoosh"), ev(0.6, "ShockWave", number=7.0),
                             ev(0.6, "CamShake", number=0.6), ev(0.6, "PlaySFX", "EnemyGroundPunchHit")])
    reach = pose(SH_R=(0, 0, -120), EL_R=(0, 0, -30), SH_L=(0, 0, 70), EL_L=(0, 0, 60), SPINE=(0, 35, 12))
    cast = pose(SH_R=(0, 0, 90), EL_R=(0, 0, 0), SH_L=(0, 0, 85), EL_L=(0, 0, 5), SPINE=(0, -20, -12),
                NECK=(0, 10, 5), LEG_L=(0, 0, 30), LEG_R=(0, 0, -25))
    c["Bolt"] = clip(0.9, [(0, GUARD), (0.35, reach), (0.5, cast), (0.7, cast), (0.9, GUARD)],
                     events=[ev(0.3, "PlaySFX", "PowerAttack"), ev(0.5, "PoweEfx2", number=1.3)])
    taunt = pose(SH_L=(0, 0, 150), EL_L=(0, 0, 40), SH_R=(0, 0, 150), EL_R=(0, 0, 40), SPINE=(0, 0, 18),
                 NECK=(0, 0, 25))
    c["Taunt"] = clip(2.4, [(0, GUARD), (0.5, GUARD), (0.9, taunt), (1.7, taunt), (2.4, GUARD)],
                      hips_y=[(0, HIP_Y - 0.02), (0.9, HIP_Y + 0.03), (1.7, HIP_Y + 0.03), (2.4, HIP_Y - 0.02)],
                      events=[ev(0.9, "Sound", "KnockdownVoice"), ev(1.0, "Sound", "PowerAttack")])
    return c


def wave(damage):
    return attack("Wave", damage, 1.15, 1.0, 0.0, 0.8, sfx="EnemyGroundPunchHit", knockDown=True,
                  knockBack=4.0, knockUp=5.0)


def bolt(damage):
    return attack("Bolt", damage, 0.9, 0.6, 0.6, 1.4, sfx="ProjectileHit", knockDown=True, knockBack=3.0,
                  knockUp=3.0)


def leap(damage):
    return attack("Leap", damage, round(LEAP_LAND + 0.45, 3), 2.0, 0.4, 0.9, sfx="EnemyGroundPunchHit",
                  knockDown=True, knockBack=4.5, knockUp=5.5)


# Melee blows from the enemy types: trigger -> the clip it plays and its record at a given damage.
MELEE = {
    "Jab": ("enemies/Brawler/Jab", lambda d: attack("Jab", d, 0.44, 1.0, 0.8, 1.45)),
    "Cross": ("enemies/Brawler/Cross", lambda d: attack("Cross", d, 0.5, 1.0, 0.85, 1.45)),
    "Kick": ("enemies/Brawler/Kick", lambda d: attack("Kick", d, 0.56, 1.1, 0.95, 1.0, sfx="KickHit")),
    "Uppercut": ("enemies/Puncher/Uppercut", lambda d: attack("Uppercut", d, 0.44, 1.0, 0.75, 1.45,
                                                              knockDown=True, knockBack=2.5, knockUp=5.5)),
    "Haymaker": ("enemies/Heavy/Haymaker", lambda d: attack("Haymaker", d, 0.85, 1.3, 1.1, 1.6, sfx="KickHit",
                                                            knockDown=True, knockBack=4.5, knockUp=4.0)),
    "Slam": ("enemies/Heavy/Slam", lambda d: attack("Slam", d, 1.0, 1.5, 1.15, 1.0, sfx="EnemyGroundPunchHit",
                                                    knockDown=True, DefenceOverride=True, knockBack=3.0,
                                                    knockUp=6.0)),
}
REACH = {"wave": ("Wave", wave), "bolt": ("Bolt", bolt), "leap": ("Leap", leap)}

# ----------------------------------------------------------------------------------------------------------
# The roster, in arena order. look: make_enemies.body's parameters plus parts; melee: (trigger, damage);
# reach: (kind, damage); ai: EnemyAI values; reach_every: seconds between reach moves.


def part(name, kind, pos, scale, color, glow=None, rotation=None):
    return mesh(name, kind, pos, scale, color, emission=glow, rotation=rotation)


def horns(color, size=1.0):
    return [part("Horn_L", "Capsule", (-0.02, 0.3, 0.1), (0.05 * size, 0.14 * size, 0.05 * size), color,
                 rotation=(-35, 0, 0)),
            part("Horn_R", "Capsule", (-0.02, 0.3, -0.1), (0.05 * size, 0.14 * size, 0.05 * size), color,
                 rotation=(35, 0, 0))]


def cape(color, length=0.9, width=0.5):
    return [part("Cape", "Cube", (-0.2, 0.15, 0), (0.05, length, width), color, rotation=(0, 0, -8))]


def pauldrons(color, size=0.22):
    return [part("Pauldron_L", "Sphere", (0, 0.45, 0.3), (size, size * 0.7, size), color),
            part("Pauldron_R", "Sphere", (0, 0.45, -0.3), (size, size * 0.7, size), color)]


def blade(color, length=0.9, glow=None):
    return [part("Blade", "Cube", (0.05, -0.3 - length / 2, 0), (0.05, length, 0.1), color, glow=glow),
            part("Guard", "Cube", (0.02, -0.32, 0), (0.06, 0.04, 0.22), (0.2, 0.18, 0.16))]


def staff(color, glow):
    return [part("Staff", "Capsule", (0.02, -0.3, 0), (0.05, 0.7, 0.05), (0.3, 0.2, 0.12)),
            part("Orb", "Sphere", (0.02, 0.42, 0), (0.14, 0.14, 0.14), color, glow=glow)]


def glowing_eyes(color):
    return [part("Eye_L", "Sphere", (0.12, 0.17, 0.05), (0.04, 0.03, 0.04), color, glow=color),
            part("Eye_R", "Sphere", (0.12, 0.17, -0.05), (0.04, 0.03, 0.04), color, glow=color)]


BOSSES = [
    dict(name="Vergil", arena=1, hp=130, scale=1.05,
         look=dict(skin=(0.9, 0.78, 0.68), top=(0.12, 0.22, 0.55), sleeve=(0.12, 0.22, 0.55), legs=(0.1, 0.1, 0.14),
                   shoes=(0.2, 0.14, 0.1), width=0.42, depth=0.26, arm=0.12, leg=0.15, head=(0.25, 0.27, 0.23),
                   headwear=[part("Hair", "Sphere", (-0.03, 0.21, 0), (0.28, 0.15, 0.26), (0.92, 0.92, 0.95)),
                             part("Fringe", "Cube", (0.09, 0.24, 0), (0.05, 0.06, 0.22), (0.92, 0.92, 0.95))],
                   torso=cape((0.1, 0.18, 0.48), 1.0, 0.46),
                   hand_R=blade((0.85, 0.88, 0.95), 0.95, glow=(0.2, 0.3, 0.6))),
         melee=[("Jab", 3), ("Cross", 4), ("Kick", 5)], reach=[("leap", 4)], reach_every=6.0,
         ai=dict(defendChance=25, attackInterval=1.45, walkSpeed=2.0, KnockdownTimeout=0.9, hitRecoveryTime=0.35,
                 standUpTime=1.0, attackRangeDistance=1.45),
         minions=[], palette="moonlit"),
    dict(name="Comstock", arena=2, hp=85, scale=1.0,
         look=dict(skin=(0.86, 0.7, 0.6), top=(0.35, 0.22, 0.12), sleeve=(0.35, 0.22, 0.12), legs=(0.2, 0.18, 0.16),
                   shoes=(0.08, 0.06, 0.05), width=0.44, depth=0.28, arm=0.12, leg=0.15, head=(0.25, 0.27, 0.23),
                   headwear=[part("Beard", "Sphere", (0.07, 0.02, 0), (0.18, 0.16, 0.2), (0.85, 0.85, 0.82)),
                             part("Hair", "Sphere", (-0.04, 0.2, 0), (0.24, 0.12, 0.24), (0.85, 0.85, 0.82))],
                   torso=[part("Sash", "Cube", (0.0, 0.3, 0), (0.3, 0.08, 0.46), (0.75, 0.1, 0.1), rotation=(30, 0, 0))],
                   hand_R=staff((1.0, 0.75, 0.2), (1.0, 0.6, 0.1))),
         melee=[("Jab", 2), ("Cross", 3), ("Uppercut", 4)], reach=[("bolt", 6)], reach_every=4.5,
         ai=dict(defendChance=10, attackInterval=1.5, walkSpeed=1.8, KnockdownTimeout=0.9, hitRecoveryTime=0.4,
                 standUpTime=1.0, attackRangeDistance=1.4),
         minions=["EnemyPuncher", "EnemyPuncher"], bolt_color=(1.0, 0.7, 0.2), palette="brass"),
    dict(name="Vortex", arena=3, hp=120, scale=1.2,
         look=dict(skin=(0.55, 0.45, 0.6), top=(0.3, 0.12, 0.4), sleeve=(0.3, 0.12, 0.4), legs=(0.18, 0.1, 0.22),
                   shoes=(0.1, 0.1, 0.1), width=0.52, depth=0.36, arm=0.16, leg=0.19, head=(0.27, 0.27, 0.25),
                   belly=1.05, headwear=glowing_eyes((0.5, 1.0, 0.9)),
                   torso=pauldrons((0.45, 0.45, 0.52)) + [
                       part("Core", "Sphere", (0.19, 0.28, 0), (0.12, 0.16, 0.16), (0.4, 1.0, 0.9), glow=(0.3, 0.9, 0.8))]),
         melee=[("Haymaker", 5), ("Slam", 6), ("Jab", 3)], reach=[("wave", 4)], reach_every=5.5,
         ai=dict(defendChance=20, attackInterval=1.8, walkSpeed=1.5, KnockdownTimeout=1.2, hitRecoveryTime=0.35,
                 standUpTime=1.2, attackRangeDistance=1.7, canDefendDuringAttack=True),
         minions=[], palette="storm"),
    dict(name="Carrier", arena=4, hp=90, scale=1.25,
         look=dict(skin=(0.6, 0.62, 0.66), top=(0.45, 0.48, 0.52), sleeve=(0.45, 0.48, 0.52), legs=(0.3, 0.32, 0.36),
                   shoes=(0.15, 0.15, 0.17), width=0.56, depth=0.4, arm=0.17, leg=0.2, head=(0.26, 0.24, 0.26),
                   gloves=(0.85, 0.55, 0.1), headwear=glowing_eyes((1.0, 0.3, 0.2)) + [
                       part("Antenna", "Capsule", (-0.02, 0.34, 0), (0.03, 0.12, 0.03), (0.7, 0.7, 0.72))],
                   torso=[part("Plate", "Cube", (0.17, 0.26, 0), (0.08, 0.4, 0.46), (0.85, 0.55, 0.1)),
                          part("Pack", "Cube", (-0.22, 0.3, 0), (0.16, 0.36, 0.36), (0.35, 0.37, 0.4))]),
         melee=[("Haymaker", 3), ("Slam", 4), ("Kick", 3)], reach=[("wave", 4)], reach_every=6.0,
         ai=dict(defendChance=25, attackInterval=1.9, walkSpeed=1.4, KnockdownTimeout=1.3, hitRecoveryTime=0.35,
                 standUpTime=1.2, attackRangeDistance=1.75),
         minions=["EnemyBrawler"], palette="foundry"),
    dict(name="Tabuu", arena=5, hp=130, scale=1.15,
         look=dict(skin=(0.35, 0.6, 0.95), top=(0.25, 0.45, 0.85), sleeve=(0.35, 0.6, 0.95), legs=(0.2, 0.35, 0.7),
                   shoes=(0.9, 0.8, 0.3), width=0.44, depth=0.27, arm=0.12, leg=0.15, head=(0.24, 0.28, 0.23),
                   headwear=glowing_eyes((1.0, 1.0, 1.0)) + [
                       part("Crest", "Cube", (-0.02, 0.3, 0), (0.2, 0.05, 0.05), (0.9, 0.8, 0.3), glow=(0.5, 0.4, 0.1))],
                   torso=[part("Wing_L", "Cube", (-0.25, 0.4, 0.35), (0.04, 0.7, 0.45), (0.7, 0.85, 1.0),
                               glow=(0.2, 0.35, 0.6), rotation=(35, 0, 0)),
                          part("Wing_R", "Cube", (-0.25, 0.4, -0.35), (0.04, 0.7, 0.45), (0.7, 0.85, 1.0),
                               glow=(0.2, 0.35, 0.6), rotation=(-35, 0, 0))]),
         melee=[("Jab", 4), ("Cross", 4), ("Uppercut", 5)], reach=[("bolt", 5)], reach_every=5.0,
         ai=dict(defendChance=30, attackInterval=1.2, walkSpeed=2.1, KnockdownTimeout=0.8, hitRecoveryTime=0.3,
                 standUpTime=0.9, attackRangeDistance=1.4),
         minions=[], bolt_color=(0.5, 0.8, 1.0), palette="void"),
    dict(name="Malus", arena=6, hp=170, scale=1.2,
         look=dict(skin=(0.7, 0.2, 0.15), top=(0.15, 0.12, 0.12), sleeve=(0.7, 0.2, 0.15), legs=(0.12, 0.1, 0.1),
                   shoes=(0.05, 0.05, 0.05), width=0.5, depth=0.32, arm=0.15, leg=0.18, head=(0.26, 0.27, 0.25),
                   headwear=horns((0.9, 0.85, 0.7), 1.3),
                   torso=pauldrons((0.2, 0.18, 0.18), 0.24) + cape((0.35, 0.05, 0.05), 0.95, 0.5)),
         melee=[("Haymaker", 6), ("Cross", 5), ("Slam", 7)], reach=[("leap", 5)], reach_every=5.5,
         ai=dict(defendChance=25, attackInterval=1.5, walkSpeed=1.8, KnockdownTimeout=1.0, hitRecoveryTime=0.35,
                 standUpTime=1.0, attackRangeDistance=1.65),
         minions=["EnemyPuncher"], palette="ember"),
    dict(name="Primagen", arena=7, hp=140, scale=1.25,
         look=dict(skin=(0.35, 0.55, 0.25), top=(0.25, 0.4, 0.18), sleeve=(0.35, 0.55, 0.25), legs=(0.2, 0.3, 0.15),
                   shoes=(0.15, 0.12, 0.08), width=0.54, depth=0.38, arm=0.16, leg=0.19, head=(0.34, 0.32, 0.3),
                   headwear=glowing_eyes((1.0, 0.9, 0.2)) + [
                       part("Spike1", "Capsule", (-0.05, 0.28, 0), (0.05, 0.12, 0.05), (0.8, 0.85, 0.5)),
                       part("Spike2", "Capsule", (-0.14, 0.22, 0), (0.05, 0.1, 0.05), (0.8, 0.85, 0.5),
                            rotation=(0, 0, 40))],
                   torso=[part("Back1", "Capsule", (-0.22, 0.42, 0), (0.06, 0.14, 0.06), (0.8, 0.85, 0.5),
                               rotation=(0, 0, 50)),
                          part("Back2", "Capsule", (-0.22, 0.2, 0), (0.06, 0.14, 0.06), (0.8, 0.85, 0.5),
                               rotation=(0, 0, 50))]),
         melee=[("Haymaker", 5), ("Slam", 6), ("Uppercut", 5)], reach=[("bolt", 6), ("wave", 6)], reach_every=4.5,
         ai=dict(defendChance=25, attackInterval=1.5, walkSpeed=1.6, KnockdownTimeout=1.1, hitRecoveryTime=0.35,
                 standUpTime=1.1, attackRangeDistance=1.75),
         minions=[], bolt_color=(0.6, 1.0, 0.2), palette="jungle"),
    dict(name="Majora", arena=8, hp=130, scale=1.1,
         look=dict(skin=(0.5, 0.3, 0.55), top=(0.45, 0.15, 0.55), sleeve=(0.45, 0.15, 0.55), legs=(0.9, 0.75, 0.15),
                   shoes=(0.3, 0.1, 0.35), width=0.44, depth=0.28, arm=0.12, leg=0.15, head=(0.25, 0.27, 0.23),
                   headwear=[part("Mask", "Cube", (0.13, 0.15, 0), (0.04, 0.34, 0.4), (0.95, 0.35, 0.6)),
                             part("MaskEye_L", "Sphere", (0.16, 0.2, 0.08), (0.04, 0.07, 0.07), (1.0, 0.9, 0.1),
                                  glow=(0.9, 0.7, 0.0)),
                             part("MaskEye_R", "Sphere", (0.16, 0.2, -0.08), (0.04, 0.07, 0.07), (1.0, 0.9, 0.1),
                                  glow=(0.9, 0.7, 0.0))] + horns((0.95, 0.85, 0.3), 1.1),
                   torso=cape((0.9, 0.75, 0.15), 0.8, 0.44)),
         melee=[("Jab", 3), ("Kick", 4), ("Cross", 3)], reach=[("bolt", 5), ("leap", 5)], reach_every=5.5,
         ai=dict(defendChance=20, attackInterval=1.25, walkSpeed=2.2, KnockdownTimeout=0.8, hitRecoveryTime=0.3,
                 standUpTime=0.9, attackRangeDistance=1.5),
         minions=["EnemyBrawler"], bolt_color=(1.0, 0.4, 0.8), palette="carnival"),
    dict(name="Krusha", arena=9, hp=160, scale=1.4,
         look=dict(skin=(0.3, 0.5, 0.3), top=(0.3, 0.5, 0.3), sleeve=(0.3, 0.5, 0.3), legs=(0.45, 0.3, 0.15),
                   shoes=(0.25, 0.4, 0.25), width=0.6, depth=0.42, arm=0.19, leg=0.22, head=(0.32, 0.28, 0.28),
                   belly=1.2, brow=(0.2, 0.35, 0.2), belt=(0.6, 0.5, 0.2),
                   headwear=[part("Snout", "Cube", (0.16, 0.06, 0), (0.16, 0.1, 0.18), (0.35, 0.55, 0.35))],
                   torso=pauldrons((0.5, 0.45, 0.35), 0.26) + [
                       part("Chestplate", "Cube", (0.2, 0.3, 0), (0.06, 0.36, 0.4), (0.5, 0.45, 0.35))]),
         melee=[("Haymaker", 5), ("Slam", 6), ("Haymaker", 5)], reach=[("leap", 4), ("wave", 4)], reach_every=5.5,
         ai=dict(defendChance=30, attackInterval=1.7, walkSpeed=1.5, KnockdownTimeout=1.3, hitRecoveryTime=0.3,
                 standUpTime=1.2, attackRangeDistance=1.9, canDefendDuringAttack=True),
         minions=["EnemyPuncher"], palette="swamp"),
    dict(name="Ender", arena=10, hp=125, scale=1.3,
         look=dict(skin=(0.08, 0.06, 0.1), top=(0.1, 0.08, 0.14), sleeve=(0.08, 0.06, 0.1), legs=(0.08, 0.06, 0.1),
                   shoes=(0.05, 0.04, 0.06), width=0.4, depth=0.24, arm=0.1, leg=0.13, head=(0.26, 0.26, 0.26),
                   headwear=[part("Eye_L", "Cube", (0.13, 0.16, 0.06), (0.02, 0.03, 0.08), (0.85, 0.3, 1.0),
                                  glow=(0.7, 0.2, 1.0)),
                             part("Eye_R", "Cube", (0.13, 0.16, -0.06), (0.02, 0.03, 0.08), (0.85, 0.3, 1.0),
                                  glow=(0.7, 0.2, 1.0))],
                   torso=cape((0.25, 0.05, 0.35), 1.1, 0.5) + [
                       part("Rune", "Cube", (0.13, 0.3, 0), (0.03, 0.12, 0.12), (0.85, 0.3, 1.0), glow=(0.6, 0.1, 0.9))]),
         melee=[("Jab", 4), ("Cross", 4), ("Uppercut", 4), ("Kick", 4)],
         reach=[("bolt", 4), ("wave", 4), ("leap", 4)], reach_every=6.0,
         ai=dict(defendChance=30, attackInterval=1.2, walkSpeed=2.2, KnockdownTimeout=0.8, hitRecoveryTime=0.3,
                 standUpTime=0.9, attackRangeDistance=1.5),
         minions=["EnemyPuncher"], bolt_color=(0.8, 0.3, 1.0), palette="end"),
]


# ----------------------------------------------------------------------------------------------------------
# Templates


def boss_controller(b):
    triggers = []
    for t, _ in b["melee"]:
        if t not in triggers:
            triggers.append(t)
    for kind, _ in b["reach"]:
        triggers.append(REACH[kind][0])
    ctl = controller("Boss", [(t, t) for t in triggers], {"Walk": round(1.0 / b["scale"], 2)})
    for state in ctl["controller"]["states"]:
        if state.get("tag") == "Attack":
            name = state["name"]
            state["clip"] = MELEE[name][0] if name in MELEE else "bosses/" + name
    return ctl


# The difficulty ramp across the arenas, on top of each boss's own values: blows hit harder, come sooner
# and are blocked more often the further the arena.
RAMP = dict(damage=(1.4, 0.04), interval=(1.0, -0.025), defend=(8, 2.5), hp=(1.0, 0.025))


def ramp(key, arena):
    base, step = RAMP[key]
    return base + step * (arena - 1)


def boss_template(b):
    s = b["scale"]
    n = b["arena"]
    hit = ramp("damage", n)
    ai = dict(b["ai"], pickARandomName=False, enemyName=b["name"], randomizeValues=False,
              closeRangeDistance=2.4, sightDistance=30.0)
    ai["attackInterval"] = round(ai["attackInterval"] * ramp("interval", n), 3)
    ai["defendChance"] = min(70, ai["defendChance"] + ramp("defend", n))
    hp = int(round(b["hp"] * ramp("hp", n)))
    kind = {"scale": s, "hp": hp, "capsule": (round(0.3 * s + 0.04, 3), round(1.8 * s, 3)),
            "mass": round(1.5 * s * s, 2), "look": b["look"],
            "attacks": [MELEE[t][1](int(round(d * hit))) for t, d in b["melee"]],
            "ai": ai, "speeds": {}, "model": "Boss" + b["name"]}
    if any(k == "bolt" for k, _ in b["reach"]):
        kind["efx"] = "Bolt" + b["name"]
    t = rig.template(b["name"], kind)["template"]
    t["name"] = "Boss" + b["name"]
    ai = next(c for c in t["components"] if c["type"] == "EnemyAI")
    ai.pop("enemyNamesList", None)
    t["components"].append({"type": "BossReach",
                            "ReachList": [REACH[k][1](int(round(d * hit))) for k, d in b["reach"]],
                            "minDistance": 0.0, "maxDistance": 8.0, "interval": b["reach_every"]})
    model = t["children"][1]
    model["components"].append({"type": "BossMoves", "shockWave": "BossShockWave", "leapUp": LEAP_UP})
    return {"template": t}


def intro_template(b):
    """The boss as its intro's close shot shows it: the model alone, taunting, with no body or AI."""
    s = b["scale"]
    model = b.get("model", "Boss" + b["name"])
    # Its front turned to the stand-in's -X, which the intro points at the camera; the taunt's sounds
    # reach SoundBossIntro beside the animator.
    stand_in = rig.model_object(model, [{"type": "SoundBossIntro"}], turn=90, shadow=False)
    stand_in["components"][1]["controller"] = "models/%s.Intro" % model
    return {"template": {"name": "Boss" + b["name"] + "Intro", "layer": "Enemy", "scale": [s, s, s],
                         "children": [stand_in]}}


def portrait(b):
    """The boss's face for the arena chooser's card, drawn from its intro stand-in (the model alone,
    its front at the stand-in's -X: a quarter turn and a little more shows it three-quarter on)."""
    background = [round(c * 0.55, 3) for c in b["look"]["top"]] + [1]
    return {"asset": "ModelPortrait", "fields": {"model": "Boss" + b["name"] + "Intro", "size": 96,
                                                 "background": background, "yaw": 115}}


def level_boss_intros():
    """Stand-ins for the story levels' bosses, built on the enemy type they fight as."""
    heavy = rig.TYPES["Heavy"]
    return [dict(name="BigBrute", scale=round(heavy["scale"] * 1.3, 3), model="EnemyHeavy")]


def intro_controller():
    return {"controller": {
        "parameters": [], "defaultState": "Taunt",
        "states": [{"name": "Taunt", "clip": "bosses/Taunt", "transitions": [{"to": "Idle", "exitTime": 1.0,
                                                                              "duration": 0.2}]},
                   {"name": "Idle", "clip": "enemies/Common/Idle", "transitions": []}],
        "anyStateTransitions": []}}


def shock_wave():
    """A low wall of dust that rolls along the ground and strikes the hero once as it passes."""
    return {"template": {
        "name": "BossShockWave", "layer": "Trigger",
        "components": [
            {"type": "Rigidbody", "mass": 1, "useGravity": False, "constraints": 112},
            {"type": "BoxCollider", "size": [0.8, 1.0, 2.4], "center": [0, 0.5, 0], "isTrigger": True},
            {"type": "BossPush"},
            {"type": "TimeToLive", "LifeTime": 1.2},
            {"type": "ParticleSystem", "duration": 1, "looping": True, "playOnAwake": True, "startLifetime": 0.4,
             "lifetimeRandomness": 0.3, "startSpeed": 1.5, "speedRandomness": 0.5, "startSize": 0.45,
             "sizeRandomness": 0.4, "startColor": [0.8, 0.7, 0.55, 1], "simulationSpace": "World",
             "rateOverTime": 70, "shape": "Sphere", "radius": 0.5,
             "colorOverLifetime": {"colors": [[0, [0.85, 0.75, 0.6]], [1, [0.5, 0.45, 0.4]]],
                                   "alphas": [[0, 0.9], [1, 0]]},
             "sizeOverLifetime": [[0, 0.6], [1, 1.4]]}],
        "children": [{"name": "Crest", "layer": "Trigger", "position": [0, 0.35, 0], "scale": [0.5, 0.7, 2.2],
                      "components": [{"type": "MeshRenderer", "mesh": "Cube", "color": [0.75, 0.65, 0.5, 1],
                                      "emission": [0.25, 0.2, 0.12, 1]}]}]}}


def bolt_template(b):
    c = list(b["bolt_color"])
    return {"template": {
        "name": "Bolt" + b["name"], "layer": "Trigger",
        "components": [
            {"type": "Rigidbody", "mass": 0.1, "useGravity": False, "constraints": 112},
            {"type": "SphereCollider", "radius": 0.35, "isTrigger": True},
            {"type": "Projectile", "speed": 8.0, "isPlayer": False, "isOneDestroy": False},
            {"type": "ParticleSystem", "duration": 1, "looping": True, "playOnAwake": True, "startLifetime": 0.3,
             "lifetimeRandomness": 0.3, "startSpeed": 0.6, "speedRandomness": 0.5, "startSize": 0.25,
             "sizeRandomness": 0.4, "startColor": c + [1], "simulationSpace": "World", "rateOverTime": 50,
             "shape": "Sphere", "radius": 0.25,
             "colorOverLifetime": {"colors": [[0, c], [1, [v * 0.4 for v in c]]], "alphas": [[0, 1], [1, 0]]},
             "sizeOverLifetime": [[0, 1], [1, 0.3]]}],
        "children": [{"name": "Core", "layer": "Trigger", "scale": [0.4, 0.4, 0.4],
                      "components": [{"type": "MeshRenderer", "mesh": "Sphere", "color": c + [1],
                                      "emission": c + [1]}]}]}}


# ----------------------------------------------------------------------------------------------------------
# Intro pieces for any boss level


def facing_camera(at, cam):
    """Degrees about y that turn a model standing at `at` to look at a camera at `cam`. The rig's front
    is its local -X, which a turn by y degrees carries to (-cos y, 0, sin y)."""
    return round(math.degrees(math.atan2(cam[2] - at[2], -(cam[0] - at[0]))), 1)


def intro(wide, close, boss_template_name, boss_at, fade_color=(0.02, 0.02, 0.04), time1=2.0, time2=3.0):
    """The intro object of a boss level.

    wide, close: (position, rotation) of the two shots' cameras; boss_at: where the boss's stand-in
    stands in the close shot, looking into the close shot's camera. The playable level goes under
    play_root(), which the intro switches on when it is done (at once when the intro has already played).
    """
    def shot(name, ident, cam, active, extra=()):
        pos, rot = cam
        return {"name": name, "id": ident, "active": active, "children": [
            {"name": "Camera", "tag": "MainCamera", "position": list(pos), "rotation": list(rot),
             "components": [{"type": "Camera", "fieldOfView": 50.0, "nearClipPlane": 0.3, "farClipPlane": 200.0},
                            {"type": "AudioListener"}]}] + list(extra)}
    stand_in = {"instance": boss_template_name, "position": list(boss_at),
                "rotation": [0, facing_camera(boss_at, close[0]), 0]}
    veil = {"name": "FadeCanvas", "components": [
        {"type": "RectTransform"},
        {"type": "Canvas", "sortingOrder": 20, "uiScaleMode": "ScaleWithScreenSize",
         "referenceResolution": [1280, 720], "matchWidthOrHeight": 1}],
        "children": [{"name": "Fade", "id": "introFade", "components": [
            {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
            {"type": "Image", "sprite": "White", "color": list(fade_color) + [1], "raycastTarget": False}]}]}
    return {"name": "BossIntro", "components": [
        {"type": "BossIntro", "img": "introFade", "intro1": "introShot1", "intro2": "introShot2",
         "gamePlay": "gamePlay", "timeIntro1": time1, "timeIntro2": time2}],
        "children": [shot("Intro1", "introShot1", wide, True), shot("Intro2", "introShot2", close, False, [stand_in]),
                     veil]}


def play_root(children):
    """The playable part of a boss level: inactive in the file, switched on by the intro."""
    return {"name": "GamePlay", "id": "gamePlay", "active": False, "children": children}


# ----------------------------------------------------------------------------------------------------------


def write(path, data):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        f.write(dumps(data) + "\n")


def main():
    for name, data in reach_clips().items():
        write(os.path.join(ANIMATION, "bosses", name + ".json"), data)
    write(os.path.join(ANIMATION, "bosses", "Intro.json"), intro_controller())
    write(os.path.join(RESOURCES, "BossShockWave.json"), shock_wave())
    for b in BOSSES:
        write(os.path.join(ANIMATION, "bosses", b["name"] + ".json"), boss_controller(b))
        write(os.path.join(RESOURCES, "Boss" + b["name"] + ".json"), boss_template(b))
        write(os.path.join(RESOURCES, "Boss" + b["name"] + "Intro.json"), intro_template(b))
        write(os.path.join(RESOURCES, "PortraitBoss" + b["name"] + ".json"), portrait(b))
        if "bolt_color" in b:
            write(os.path.join(RESOURCES, "Bolt" + b["name"] + ".json"), bolt_template(b))
        print("Boss%s: %d HP, %s" % (b["name"], b["hp"], ", ".join(k for k, _ in b["reach"])))
    for b in level_boss_intros():
        write(os.path.join(RESOURCES, "Boss" + b["name"] + "Intro.json"), intro_template(b))


if __name__ == "__main__":
    main()
