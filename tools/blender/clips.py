"""The game's clips as tracks on the models' shared skeleton (plain Python: no Blender needed).

A character's clips are the ones its animator controllers name (assets/animation/<controller>.json),
read from the same clip files the engine plays, so names, lengths, loop flags and events stay what the
fights are tuned for. Each clip becomes, per bone, a rotation track (quaternions) and for the hips a
translation track, in the model's glTF frame: y up, +z forward (the face), +x the character's left.

Two rigs wrote those clips. The hero's faces +Z with its left at -X; the enemies' faces +X with its left
at +Z and names its thighs Leg_*. Both turn into the same frame and the same bone names here.
"""
import json
import math
import os

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
ANIMATION_OUT = os.path.join(ROOT, "assets", "animation")
# Where the source clips and controllers are read from (another tree's, to try its clips).
ANIMATION = os.environ.get("BV_ANIMATION_DIR") or ANIMATION_OUT

# Bones the clips move, by the last segment of a clip path.
BONE_OF = {"Leg_L": "Hip_L", "Leg_R": "Hip_R"}
HIPS_REST_Y = 0.95
SAMPLE_RATE = 30.0
ROTATION_TOLERANCE = 0.004  # quaternion component error a dropped key may leave


# ------------------------------------------------------------------------------------------------ curves


def hermite(k0, k1, t):
    """The engine's key interpolation: Hermite between keys, flat where a key names no tangent."""
    t0, v0 = k0[0], k0[1]
    t1, v1 = k1[0], k1[1]
    dt = t1 - t0
    if dt <= 0:
        return v1
    out0 = k0[3] if len(k0) > 3 else 0.0
    in1 = k1[2] if len(k1) > 3 else 0.0
    s = (t - t0) / dt
    s2, s3 = s * s, s * s * s
    return ((2 * s3 - 3 * s2 + 1) * v0 + (s3 - 2 * s2 + s) * dt * out0 + (-2 * s3 + 3 * s2) * v1
            + (s3 - s2) * dt * in1)


def evaluate(keys, t):
    if not keys:
        return 0.0
    if t <= keys[0][0]:
        return keys[0][1]
    if t >= keys[-1][0]:
        return keys[-1][1]
    for a, b in zip(keys, keys[1:]):
        if a[0] <= t <= b[0]:
            return hermite(a, b, t)
    return keys[-1][1]


# ------------------------------------------------------------------------------------------------ frames


def quat_mul(a, b):
    ax, ay, az, aw = a
    bx, by, bz, bw = b
    return (aw * bx + ax * bw + ay * bz - az * by,
            aw * by - ax * bz + ay * bw + az * bx,
            aw * bz + ax * by - ay * bx + az * bw,
            aw * bw - ax * bx - ay * by - az * bz)


def euler(x_deg, y_deg, z_deg):
    """The engine's Euler rotation (z applied first, then x, then y) as a quaternion (x, y, z, w)."""
    hx, hy, hz = (math.radians(v) * 0.5 for v in (x_deg, y_deg, z_deg))
    qx = (math.sin(hx), 0.0, 0.0, math.cos(hx))
    qy = (0.0, math.sin(hy), 0.0, math.cos(hy))
    qz = (0.0, 0.0, math.sin(hz), math.cos(hz))
    return quat_mul(quat_mul(qy, qx), qz)


def enemy_to_hero(v):
    """A vector of the enemies' rig (faces +X, left +Z) in the hero's (faces +Z, left -X)."""
    x, y, z = v
    return (-z, y, x)


def hero_to_gltf(v):
    """The hero's frame, left-handed with its left at -X, to glTF's, right-handed with its left at +X."""
    x, y, z = v
    return (-x, y, z)


def rotation_to_gltf(q, rig):
    x, y, z, w = q
    if rig == "enemy":  # the vector part turns like a vector under the proper rotation between the rigs
        x, y, z = enemy_to_hero((x, y, z))
    # A mirror turns an axis into its image and the angle around: (x, y, z) -> (x, -y, -z) for a flip of x.
    return (x, -y, -z, w)


def position_to_gltf(v, rig):
    if rig == "enemy":
        v = enemy_to_hero(v)
    return hero_to_gltf(v)


# ------------------------------------------------------------------------------------------------ clips


def clip_names(controllers):
    """Clip paths the controllers name, in their order, each once."""
    seen = []
    for name in controllers:
        with open(os.path.join(ANIMATION, name + ".json")) as f:
            ctl = json.load(f)["controller"]
        for state in ctl["states"]:
            path = state.get("clip")
            if path and path not in seen:
                seen.append(path)
    return seen


def short_name(path):
    return path.split("/")[-1]


def key_times(curves):
    times = set()
    for c in curves:
        for prop in ("rotation", "position"):
            for keys in c.get(prop, {}).values():
                times.update(k[0] for k in keys)
    return times


def sample_times(length, curves):
    n = max(1, int(math.ceil(length * SAMPLE_RATE - 1e-6)))
    times = {round(length * i / n, 4) for i in range(n + 1)}
    times.update(round(t, 4) for t in key_times(curves) if 0 <= t <= length)
    return sorted(times)


def continuous(quats):
    """Flips signs so neighbours lie on the same side: interpolation takes the short way round."""
    out = []
    for q in quats:
        if out and sum(a * b for a, b in zip(out[-1], q)) < 0:
            q = tuple(-c for c in q)
        out.append(q)
    return out


def simplify(times, values, tolerance):
    """Drops keys that linear interpolation of their neighbours reproduces within the tolerance."""
    if len(times) <= 2:
        return times, values
    if all(max(abs(a - b) for a, b in zip(v, values[0])) <= tolerance for v in values):
        return [times[0], times[-1]], [values[0], values[0]]
    kept = [0]
    for i in range(1, len(times) - 1):
        a = kept[-1]
        ok = True
        for j in range(a + 1, i + 2):
            if j >= len(times):
                break
            s = (times[j] - times[a]) / (times[i + 1] - times[a])
            guess = [va + (vb - va) * s for va, vb in zip(values[a], values[i + 1])]
            if max(abs(g - v) for g, v in zip(guess, values[j])) > tolerance:
                ok = False
                break
        if not ok:
            kept.append(i)
    kept.append(len(times) - 1)
    return [times[i] for i in kept], [values[i] for i in kept]


def load_clip(path):
    with open(os.path.join(ANIMATION, path + ".json")) as f:
        return json.load(f)["clip"]


def tracks(path, rig, bones, hips_rest):
    """One clip as {"name", "length", "loop", "events", "rotations": {bone: (times, quats)},
    "hips": (times, positions)}. bones: every bone the clips may move (a bone the clip leaves alone
    holds its rest pose, as the engine's clips do). hips_rest: the hips' rest position in glTF units."""
    clip = load_clip(path)
    length = float(clip["length"])
    curves = clip.get("curves", [])
    times = sample_times(length, curves)
    by_bone = {}
    for c in curves:
        seg = short_name(c["path"]) if c["path"] else ""
        bone = BONE_OF.get(seg, seg)
        if bone not in bones:
            raise ValueError("%s: path %r is no bone of the skeleton" % (path, c["path"]))
        by_bone[bone] = c
    rotations = {}
    for bone in bones:
        rot = by_bone.get(bone, {}).get("rotation", {})
        quats = continuous([rotation_to_gltf(euler(*(evaluate(rot.get(a, []), t) for a in "xyz")), rig)
                            for t in times])
        rotations[bone] = simplify(times, quats, ROTATION_TOLERANCE)
    pos = by_bone.get("Hips", {}).get("position", {})
    rest_source = (0.0, HIPS_REST_Y, 0.0)
    hips = []
    for t in times:
        offset = tuple((evaluate(pos[a], t) if a in pos else rest_source[i]) - rest_source[i]
                       for i, a in enumerate("xyz"))
        d = position_to_gltf(offset, rig)
        hips.append(tuple(r + o for r, o in zip(hips_rest, d)))
    return {"name": short_name(path), "path": path, "length": length, "loop": bool(clip.get("loop", False)),
            "events": clip.get("events", []), "rotations": rotations,
            "hips": simplify(times, hips, 0.0005)}


def character_clips(controllers, rig, bones, hips_rest):
    out = []
    names = set()
    for path in clip_names(controllers):
        name = short_name(path)
        if name in names:
            raise ValueError("two clips named %r for one model (%s)" % (name, path))
        names.add(name)
        out.append(tracks(path, rig, bones, hips_rest))
    return out
