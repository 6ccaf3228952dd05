#!/usr/bin/env python3
"""Writes assets/models/Rig.gltf (and the same model as Rig.glb, and as RigSplit.gltf with its buffer in
RigSplit.bin beside it), the small skinned model the model tests load: a bar of two bones
(Hips, Arm under Armature) skinned by a four-sided column, vertex colours, a 2x2 picture, and the clips
"Swing" (Arm turns, Hips moves; its events in Rig.Swing.events.json) and "Pulse" (Hips scales, stepped).
Run it again after changing it; the output is deterministic."""
import base64
import json
import math
import os
import struct
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(HERE, "assets", "models")


def png_2x2():
    # Filter byte, then two RGB texels a row: red, white; blue, yellow.
    rows = [bytes([0, 255, 0, 0, 255, 255, 255]), bytes([0, 0, 0, 255, 255, 255, 0])]
    raw = b"".join(rows)

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))

    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", 2, 2, 8, 2, 0, 0, 0)) +
            chunk(b"IDAT", zlib.compress(raw)) + chunk(b"IEND", b""))


class Buffer:
    def __init__(self):
        self.data = bytearray()
        self.views = []
        self.accessors = []

    def add(self, fmt, values, kind, component, count, target=None, minmax=False):
        while len(self.data) % 4:
            self.data.append(0)
        offset = len(self.data)
        self.data += struct.pack("<" + fmt * len(values), *values)
        view = {"buffer": 0, "byteOffset": offset, "byteLength": len(self.data) - offset}
        if target:
            view["target"] = target
        self.views.append(view)
        acc = {"bufferView": len(self.views) - 1, "componentType": component, "count": count, "type": kind}
        if minmax:
            n = {"SCALAR": 1, "VEC3": 3}[kind]
            acc["min"] = [min(values[i::n]) for i in range(n)]
            acc["max"] = [max(values[i::n]) for i in range(n)]
        self.accessors.append(acc)
        return len(self.accessors) - 1


def main():
    b = Buffer()
    # A square column 0.2 wide from y=0 to y=1, rings at 0, 0.5 and 1; the top ring follows Arm.
    pos, nrm, uv, col, joints, weights = [], [], [], [], [], []
    sides = [(-0.1, -0.1), (0.1, -0.1), (0.1, 0.1), (-0.1, 0.1)]
    for ring, y in enumerate([0.0, 0.5, 1.0]):
        for i, (x, z) in enumerate(sides):
            pos += [x, y, z]
            length = math.hypot(x, z)
            nrm += [x / length, 0.0, z / length]
            uv += [i / 3.0, y]
            col += [1.0, 1.0 - 0.5 * ring, 0.5, 1.0]
            joints += [0, 1, 0, 0]
            w = {0: 1.0, 1: 0.5, 2: 0.0}[ring]
            weights += [w, 1.0 - w, 0.0, 0.0]
    idx = []
    for ring in range(2):
        for i in range(4):
            a, c = ring * 4 + i, ring * 4 + (i + 1) % 4
            idx += [a, a + 4, c, c, a + 4, c + 4]
    p = b.add("f", pos, "VEC3", 5126, 12, 34962, True)
    n = b.add("f", nrm, "VEC3", 5126, 12, 34962)
    t = b.add("f", uv, "VEC2", 5126, 12, 34962)
    c = b.add("f", col, "VEC4", 5126, 12, 34962)
    j = b.add("B", joints, "VEC4", 5121, 12, 34962)
    w = b.add("f", weights, "VEC4", 5126, 12, 34962)
    i = b.add("H", idx, "SCALAR", 5123, len(idx), 34963)
    # Inverse bind matrices (column-major): Hips at the origin, Arm 0.5 up.
    ibm = b.add("f", [1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1,
                      1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, -0.5, 0, 1], "MAT4", 5126, 2)
    # Swing: Arm turns 90 degrees about X over 0.5 s; Hips moves 1 m along +Z.
    s = math.sqrt(0.5)
    swing_t = b.add("f", [0.0, 0.5], "SCALAR", 5126, 2, None, True)
    swing_r = b.add("f", [0, 0, 0, 1, s, 0, 0, s], "VEC4", 5126, 2)
    swing_p = b.add("f", [0, 0, 0, 0, 0, 1], "VEC3", 5126, 2)
    pulse_t = b.add("f", [0.0, 0.25, 0.5], "SCALAR", 5126, 3, None, True)
    pulse_s = b.add("f", [1, 1, 1, 2, 2, 2, 1, 1, 1], "VEC3", 5126, 3)

    gltf = {
        "asset": {"version": "2.0", "generator": "make_rig.py"},
        "scene": 0,
        "scenes": [{"nodes": [0, 3]}],
        "nodes": [
            {"name": "Armature", "children": [1]},
            {"name": "Hips", "children": [2], "translation": [0, 0, 0]},
            {"name": "Arm", "translation": [0, 0.5, 0]},
            {"name": "Body", "mesh": 0, "skin": 0},
        ],
        "meshes": [{"name": "Column", "primitives": [{
            "attributes": {"POSITION": p, "NORMAL": n, "TEXCOORD_0": t, "COLOR_0": c, "JOINTS_0": j,
                           "WEIGHTS_0": w},
            "indices": i, "material": 0}]}],
        "materials": [{"name": "Paint", "pbrMetallicRoughness": {
            "baseColorFactor": [0.8, 0.6, 0.4, 1.0], "baseColorTexture": {"index": 0}}}],
        "textures": [{"source": 0}],
        "images": [{"uri": "data:image/png;base64," + base64.b64encode(png_2x2()).decode()}],
        "skins": [{"joints": [1, 2], "inverseBindMatrices": ibm}],
        "animations": [
            {"name": "Swing", "samplers": [{"input": swing_t, "output": swing_r},
                                           {"input": swing_t, "output": swing_p}],
             "channels": [{"sampler": 0, "target": {"node": 2, "path": "rotation"}},
                          {"sampler": 1, "target": {"node": 1, "path": "translation"}}]},
            {"name": "Pulse", "samplers": [{"input": pulse_t, "output": pulse_s, "interpolation": "STEP"}],
             "channels": [{"sampler": 0, "target": {"node": 1, "path": "scale"}}]},
        ],
        "buffers": [{"byteLength": len(b.data),
                     "uri": "data:application/octet-stream;base64," + base64.b64encode(bytes(b.data)).decode()}],
        "bufferViews": b.views,
        "accessors": b.accessors,
    }
    os.makedirs(OUT, exist_ok=True)
    with open(os.path.join(OUT, "Rig.gltf"), "w") as f:
        json.dump(gltf, f, indent=1)
        f.write("\n")
    # The buffer in a file of its own, as a text export with separate files has it.
    split = dict(gltf, buffers=[{"byteLength": len(b.data), "uri": "RigSplit.bin"}])
    with open(os.path.join(OUT, "RigSplit.gltf"), "w") as f:
        json.dump(split, f, indent=1)
        f.write("\n")
    with open(os.path.join(OUT, "RigSplit.bin"), "wb") as f:
        f.write(bytes(b.data))
    # The binary form: the JSON with its buffer in the file's BIN chunk.
    binary = dict(gltf, buffers=[{"byteLength": len(b.data)}])
    text = json.dumps(binary, separators=(",", ":")).encode()
    text += b" " * (-len(text) % 4)
    data = bytes(b.data) + b"\0" * (-len(b.data) % 4)
    glb = (struct.pack("<4sII", b"glTF", 2, 12 + 8 + len(text) + 8 + len(data)) +
           struct.pack("<I4s", len(text), b"JSON") + text + struct.pack("<I4s", len(data), b"BIN\0") + data)
    with open(os.path.join(OUT, "Rig.glb"), "wb") as f:
        f.write(glb)
    with open(os.path.join(OUT, "Rig.Swing.events.json"), "w") as f:
        json.dump({"loop": False, "events": [{"time": 0.25, "function": "Check4Hit"},
                                            {"time": 0.4, "function": "PlaySFX", "string": "Whoosh"}]}, f, indent=1)
        f.write("\n")


if __name__ == "__main__":
    main()
