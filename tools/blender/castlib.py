"""Builds one character in Blender from its record in cast.json: the shared skeleton, a body of rounded
parts skinned to it (joints blend between the bones that meet there, so limbs bend without gaps), a face,
hands, the record's own parts, and the clips of clips.py as actions; then exports it as one .glb.

Everything here works in the model's glTF frame (y up, +z forward to the face, +x the character's left);
Blender's own frame (z up, -y forward) appears only where geometry and bones are handed to it. Bones all
point up with no roll, so each bone's frame is the glTF frame and every node's rest rotation is identity:
a clip's rotation is the node's rotation as it stands.
"""
import math

import bmesh
import bpy
from mathutils import Euler, Matrix, Quaternion, Vector

import clips

# ------------------------------------------------------------------------------------------------ skeleton
# name: (parent, offset from the parent in glTF units at build 1). Shoulders and hips move out with the
# record's "shoulder" and "hip" widths.

SKELETON = [
    ("Hips", None, (0.0, 0.95, 0.0)),
    ("Spine", "Hips", (0.0, 0.09, 0.0)),
    ("Neck", "Spine", (0.0, 0.52, 0.0)),
    ("Head", "Neck", (0.0, 0.1, 0.0)),
    ("Shoulder_L", "Spine", (1.0, 0.46, 0.0)),
    ("Elbow_L", "Shoulder_L", (0.0, -0.29, 0.0)),
    ("Hand_L", "Elbow_L", (0.0, -0.26, 0.0)),
    ("Shoulder_R", "Spine", (-1.0, 0.46, 0.0)),
    ("Elbow_R", "Shoulder_R", (0.0, -0.29, 0.0)),
    ("Hand_R", "Elbow_R", (0.0, -0.26, 0.0)),
    ("WeaponBone", "Hand_R", (0.0, -0.05, 0.04)),
    ("Hip_L", "Hips", (1.0, -0.05, 0.0)),
    ("Knee_L", "Hip_L", (0.0, -0.43, 0.0)),
    ("Ankle_L", "Knee_L", (0.0, -0.41, 0.0)),
    ("Hip_R", "Hips", (-1.0, -0.05, 0.0)),
    ("Knee_R", "Hip_R", (0.0, -0.43, 0.0)),
    ("Ankle_R", "Knee_R", (0.0, -0.41, 0.0)),
]
PARENT = {name: parent for name, parent, _ in SKELETON}
# Bones the clips move; the others (Head, hands, WeaponBone) ride along.
ANIMATED = ["Hips", "Spine", "Neck", "Shoulder_L", "Elbow_L", "Shoulder_R", "Elbow_R",
            "Hip_L", "Knee_L", "Ankle_L", "Hip_R", "Knee_R", "Ankle_R"]


def linear(c):
    return c / 12.92 if c <= 0.04045 else ((c + 0.055) / 1.055) ** 2.4


def to_blender(v):
    return Vector((v[0], -v[2], v[1]))


def joint_positions(build):
    """Where every bone starts, in the model's frame."""
    out = {}
    for name, parent, off in SKELETON:
        x, y, z = off
        if name.startswith("Shoulder"):
            x *= build["shoulder"]
        elif name.startswith("Hip_"):
            x *= build["hip"]
        base = out[parent] if parent else Vector((0, 0, 0))
        out[name] = base + Vector((x, y, z))
    return out


# ------------------------------------------------------------------------------------------------ mesh


class Body:
    """One bmesh the parts go into, each vertex with its colour and bone weights."""

    def __init__(self, joints):
        self.bm = bmesh.new()
        self.deform = self.bm.verts.layers.deform.verify()
        self.colors = {}  # vertex -> linear RGBA; glTF colours are linear, the records' are as seen
        self.joints = joints
        self.groups = {name: i for i, (name, _, _) in enumerate(SKELETON)}
        self.materials = ["Body"]  # index 0: lit by the vertex colours; then one per glow colour
        self.glows = {}

    def material(self, glow):
        if glow is None:
            return 0
        key = tuple(round(c, 3) for c in glow)
        if key not in self.glows:
            self.glows[key] = len(self.materials)
            self.materials.append("Glow%d" % len(self.glows))
        return self.glows[key]

    def add(self, geom, color, weights, smooth=True, glow=None):
        """geom: the new verts of a bmesh op, already placed (glTF frame). weights: callable v -> {bone: w}."""
        verts = [e for e in geom if isinstance(e, bmesh.types.BMVert)]
        mat = self.material(glow)
        faces = {f for v in verts for f in v.link_faces}
        rgba = tuple(linear(c) for c in color[:3]) + (1.0,)
        for f in faces:
            f.smooth = smooth
            f.material_index = mat
        for v in verts:
            self.colors[v] = rgba
            w = weights(Vector(v.co))
            total = sum(w.values())
            for bone, value in w.items():
                if value > 0:
                    v[self.deform][self.groups[bone]] = value / total
            v.co = to_blender(v.co)

    def shape(self, kind, size, segments=(12, 8)):
        """A unit shape of the given full size, centred on the origin (glTF frame, y up)."""
        bm = self.bm
        sx, sy, sz = size
        if kind == "box":
            geom = bmesh.ops.create_cube(bm, size=1.0)["verts"]
            for v in geom:
                v.co = Vector((v.co.x * sx, v.co.y * sy, v.co.z * sz))
            return geom, False
        if kind in ("sphere", "round"):
            geom = bmesh.ops.create_uvsphere(bm, u_segments=segments[0], v_segments=segments[1],
                                             radius=0.5)["verts"]
            for v in geom:  # Blender's sphere is z-polar; the glTF frame keeps y up
                x, y, z = v.co
                p = Vector((x, z, y))
                if kind == "round":  # a rounded box: each axis pushed out towards the faces
                    p = Vector(tuple(math.copysign(abs(c * 2) ** 0.6 * 0.5, c) for c in p))
                v.co = Vector((p.x * sx, p.y * sy, p.z * sz))
            return geom, True
        if kind in ("cone", "cylinder"):
            top = 0.0 if kind == "cone" else 0.5
            geom = bmesh.ops.create_cone(bm, cap_ends=True, segments=segments[0], radius1=0.5, radius2=top,
                                         depth=1.0)["verts"]
            for v in geom:
                x, y, z = v.co
                v.co = Vector((x * sx, z * sy, y * sz))
            return geom, kind == "cylinder"
        raise ValueError("unknown shape %r" % kind)

    def part(self, kind, size, at, color, bone=None, weights=None, turn=None, glow=None, segments=(12, 8)):
        geom, smooth = self.shape(kind, size, segments)
        rot = Euler([math.radians(a) for a in (turn or (0, 0, 0))], "ZXY").to_matrix()
        for v in geom:
            v.co = rot @ v.co + Vector(at)
        self.add(geom, color, weights or (lambda _v, b=bone: {b: 1.0}), smooth, glow)

    def limb(self, a, b, radius_a, radius_b, color, blend_up=None, blend_down=None, segments=10):
        """A tapered tube from joint a to joint b, skinned to bone a; its ends blend half and half with
        the bone above (blend_up) and the bone below (blend_down) so the skin stays whole at the joint."""
        pa, pb = self.joints[a], self.joints[b]
        axis = pb - pa
        length = axis.length
        geom = bmesh.ops.create_cone(self.bm, cap_ends=True, segments=segments, radius1=radius_a,
                                     radius2=radius_b, depth=length)["verts"]
        turn = Vector((0, 0, 1)).rotation_difference(axis.normalized())
        for v in geom:
            v.co = turn @ (v.co + Vector((0, 0, length / 2))) + pa

        def weights(v):
            t = max(0.0, min(1.0, (v - pa).dot(axis) / (length * length)))
            w = {a: 1.0}
            if blend_up and t < 0.25:
                w[blend_up] = 0.5 - 2 * t
                w[a] = 0.5 + 2 * t
            if blend_down and t > 0.75:
                w[blend_down] = (t - 0.75) * 2
                w[a] = 1 - w[blend_down]
            return w

        self.add(geom, color, weights, True)

    def ball(self, bone, radius, color, at=None, blend=None):
        """A sphere on a joint that fills the bend; blend: the bone above, shared half and half."""
        p = self.joints[bone] + Vector(at or (0, 0, 0))
        weights = (lambda _v: {bone: 0.5, blend: 0.5}) if blend else (lambda _v: {bone: 1.0})
        self.part("sphere", (radius * 2,) * 3, p, color, weights=weights, segments=(10, 6))


# ------------------------------------------------------------------------------------------------ body


def color_of(rec, value, depth=0):
    """A colour, or the name of one of the record's colours (which may name another in turn)."""
    if isinstance(value, str):
        if depth > 8:
            raise ValueError("%s: colour names go round in a circle at %r" % (rec["name"], value))
        return color_of(rec, rec["colors"][value], depth + 1)
    return value


def colors(rec):
    return {name: color_of(rec, name) for name in rec["colors"]}


def torso(body, rec):
    b, j = rec["build"], body.joints
    c = colors(rec)
    chest = b["chest"]
    spine = j["Spine"]
    body.part("round", chest, spine + Vector((0, chest[1] * 0.5 + 0.02, 0)), c["top"],
              weights=lambda v: {"Spine": 1.0} if v.y > spine.y + 0.1 else {"Spine": 0.6, "Hips": 0.4})
    belly = b["belly"]
    body.part("round", belly, spine + Vector((0, 0.02, belly[2] * 0.08)), color_of(rec, b.get("bellyColor", "top")),
              weights=lambda v: {"Spine": 0.5, "Hips": 0.5})
    pelvis = b["pelvis"]
    body.part("round", pelvis, j["Hips"] + Vector((0, -0.03, 0)), c["legs"], bone="Hips")
    body.part("box", (pelvis[0] * 1.04, 0.05, pelvis[2] * 1.06), j["Hips"] + Vector((0, 0.05, 0)), c["belt"],
              weights=lambda v: {"Hips": 0.7, "Spine": 0.3})
    neck = j["Neck"]
    body.limb("Neck", "Head", b["neck"], b["neck"] * 0.9, c["skin"], blend_up="Spine")


def arm(body, rec, side):
    b, c = rec["build"], colors(rec)
    sh, el, hand = "Shoulder_" + side, "Elbow_" + side, "Hand_" + side
    r = b["arm"]
    body.ball(sh, r * 1.15, c["sleeve"], blend="Spine")
    body.limb(sh, el, r, r * 0.9, c["sleeve"], blend_up="Spine", blend_down=el)
    body.ball(el, r * 0.9, color_of(rec, b.get("forearmColor", "skin")), blend=sh)
    body.limb(el, hand, r * 0.9, r * 0.75, color_of(rec, b.get("forearmColor", "skin")), blend_up=sh)
    fist(body, rec, side)


def fist(body, rec, side):
    """A closed hand: the fist, a row of knuckles along its front and a thumb on the inner side."""
    b = rec["build"]
    glove = color_of(rec, "gloves")
    hand = "Hand_" + side
    h = b["hand"]
    inner = -1 if side == "L" else 1  # towards the body's middle
    base = body.joints[hand] + Vector((0, -h * 0.45, h * 0.1))
    body.part("round", (h * 0.95, h, h * 1.05), base, glove, bone=hand, segments=(10, 6))
    for i in range(4):
        x = (i - 1.5) * h * 0.22
        body.part("sphere", (h * 0.24, h * 0.26, h * 0.3), base + Vector((x, -h * 0.28, h * 0.42)), glove,
                  bone=hand, segments=(6, 4))
    body.part("sphere", (h * 0.28, h * 0.5, h * 0.3), base + Vector((inner * h * 0.45, h * 0.05, h * 0.3)), glove,
              bone=hand, turn=(0, 0, inner * 25), segments=(6, 4))


def leg(body, rec, side):
    b, c = rec["build"], colors(rec)
    hip, knee, ankle = "Hip_" + side, "Knee_" + side, "Ankle_" + side
    r = b["leg"]
    body.limb(hip, knee, r, r * 0.85, c["legs"], blend_up="Hips", blend_down=knee)
    body.ball(knee, r * 0.85, c["legs"], blend=hip)
    body.limb(knee, ankle, r * 0.85, r * 0.65, c["legs"], blend_up=hip)
    foot = b["foot"]
    body.part("round", foot, body.joints[ankle] + Vector((0, -foot[1] * 0.4, foot[2] * 0.25)), c["shoes"],
              bone=ankle, segments=(10, 6))


def face(body, rec):
    """Head, ears, nose, eyes with pupils, brows and a mouth, all on the Head bone, facing +z. The
    features grow with the head, so a big head reads as a big face at phone size."""
    b, c, f = rec["build"], colors(rec), rec["face"]
    head = b["head"]
    w, h, d = head
    k = w / 0.27
    centre = body.joints["Head"] + Vector((0, h * 0.38, 0.01))
    body.part("sphere", head, centre, c["skin"], bone="Head", segments=(16, 10))

    def on_face(x, y, lift=0.0):
        """The point of the head's front at x, y (an ellipsoid), pushed out by lift."""
        u = (x / (w * 0.5)) ** 2 + ((y - centre.y) / (h * 0.5)) ** 2
        return Vector((x, y, centre.z + d * 0.5 * math.sqrt(max(0.0, 1 - u)) + lift))

    for s in (1, -1):
        body.part("sphere", (0.05 * k, 0.08 * k, 0.05 * k), centre + Vector((s * w * 0.49, 0, -0.01)), c["skin"],
                  bone="Head", segments=(6, 4))
    nose = f.get("nose", 1.0)
    if nose:
        body.part("sphere", (0.05 * nose * k, 0.06 * nose * k, 0.06 * nose * k), on_face(0, centre.y - h * 0.02),
                  c["skin"], bone="Head", segments=(8, 5))
    eye_y = centre.y + h * 0.08
    size = f.get("eyeSize", 1.0) * k
    glow = f.get("glow")
    angle = f.get("brows", 15)
    for s in (1, -1):
        x = s * w * 0.24
        eye = on_face(x, eye_y, -0.012 * k)
        if glow:
            body.part("sphere", (0.075 * size, 0.045 * size, 0.04 * k), eye + Vector((0, 0, 0.01 * k)), glow,
                      bone="Head", glow=glow, turn=(0, 0, s * angle * 0.5), segments=(8, 5))
        else:
            body.part("sphere", (0.075 * size, 0.08 * size, 0.045 * k), eye, c["eyes"], bone="Head", segments=(8, 6))
            body.part("sphere", (0.038 * size, 0.045 * size, 0.02 * k),
                      eye + Vector((-s * 0.006 * k, -0.004 * k, 0.022 * k)), c["pupils"], bone="Head",
                      segments=(6, 4))
        brow = on_face(x, eye_y + 0.055 * size + 0.01 * k, -0.005 * k)
        body.part("box", (0.085 * size, 0.026 * k, 0.03 * k), brow, c["brows"], bone="Head", turn=(0, 0, s * angle))
    mouth_y = centre.y - h * 0.24
    width = f.get("mouthWidth", 0.1) * k
    curve = f.get("mouth", 0)  # degrees the corners turn up (a grin) or down (a scowl)
    for s in (1, -1):
        x = s * width * 0.24
        body.part("box", (width * 0.55, 0.022 * k, 0.03 * k), on_face(x, mouth_y, -0.01 * k), c["mouth"],
                  bone="Head", turn=(0, 0, s * curve))
    if f.get("teeth"):
        body.part("box", (width * 0.7, 0.02 * k, 0.025 * k), on_face(0, mouth_y - 0.012 * k, -0.012 * k),
                  (0.95, 0.93, 0.86), bone="Head")


def extras(body, rec, styles):
    """The record's hair style and own parts; "at" is from the bone's start, "mirror" copies to the other side."""
    parts = list(styles.get(rec.get("hair", "none"), []))
    parts += rec.get("parts", [])
    for p in parts:
        if p.get("node"):
            continue  # a prop of its own (props())
        copies = [(p["bone"], 1)]
        if p.get("mirror"):
            other = p["bone"][:-1] + ("R" if p["bone"].endswith("L") else "L") if p["bone"][-2:] in ("_L", "_R") \
                else p["bone"]
            copies.append((other, -1))
        k = rec["build"]["head"][0] / 0.27 if p["bone"] == "Head" else 1.0
        size = [v * k for v in p["size"]]
        for bone, s in copies:
            at = Vector(p.get("at", (0, 0, 0))) * k
            at.x *= s
            turn = list(p.get("turn", (0, 0, 0)))
            if s < 0:
                turn = [turn[0], -turn[1], -turn[2]]
            glow = p.get("glow")
            body.part(p["shape"], size, body.joints[bone] + at, color_of(rec, p["color"]), bone=bone, turn=turn,
                      glow=glow, segments=tuple(p.get("segments", (12, 8))))


def props(rec, joints):
    """Parts with a "node" name: {(node, bone): Body}, each a mesh of its own that rides on its bone
    unskinned, so the game can hide it on its own (a shield knocked aside)."""
    out = {}
    for p in rec.get("parts", []):
        if not p.get("node"):
            continue
        key = (p["node"], p["bone"])
        body = out.setdefault(key, Body(joints))
        body.part(p["shape"], p["size"], joints[p["bone"]] + Vector(p.get("at", (0, 0, 0))), color_of(rec, p["color"]),
                  bone=p["bone"], turn=p.get("turn"), glow=p.get("glow"), segments=tuple(p.get("segments", (12, 8))))
    return out


# ------------------------------------------------------------------------------------------------ Blender


def clear_scene():
    bpy.ops.wm.read_factory_settings(use_empty=True)
    for block in (bpy.data.actions, bpy.data.meshes, bpy.data.armatures, bpy.data.materials):
        for item in list(block):
            block.remove(item)


def make_armature(name, joints):
    """The skeleton under a root node named Armature in every model, so a clip's paths
    ("Armature/Hips/Spine") are the same whichever model plays it."""
    arm = bpy.data.armatures.new(name + "Rig")
    obj = bpy.data.objects.new("Armature", arm)
    bpy.context.scene.collection.objects.link(obj)
    bpy.context.view_layer.objects.active = obj
    bpy.ops.object.mode_set(mode="EDIT")
    for bone, parent, _ in SKELETON:
        e = arm.edit_bones.new(bone)
        e.head = to_blender(joints[bone])
        e.tail = e.head + Vector((0, 0, 0.05))
        e.roll = 0.0
        if parent:
            e.parent = arm.edit_bones[parent]
    bpy.ops.object.mode_set(mode="OBJECT")
    return obj


def make_material(name, glow):
    mat = bpy.data.materials.new(name)
    mat.use_nodes = True
    nodes = mat.node_tree.nodes
    bsdf = nodes["Principled BSDF"]
    attr = nodes.new("ShaderNodeVertexColor")
    attr.layer_name = "Col"
    mat.node_tree.links.new(attr.outputs["Color"], bsdf.inputs["Base Color"])
    bsdf.inputs["Roughness"].default_value = 0.8
    mat.use_backface_culling = True
    if glow:
        bsdf.inputs["Emission"].default_value = (glow[0], glow[1], glow[2], 1.0)
        bsdf.inputs["Emission Strength"].default_value = 1.0
    return mat


def make_mesh(name, body, rig, skinned=True):
    me = bpy.data.meshes.new(name + "Body")
    body.bm.verts.index_update()
    colors = [0.0] * (4 * len(body.bm.verts))
    for v, rgba in body.colors.items():
        colors[4 * v.index:4 * v.index + 4] = rgba
    body.bm.to_mesh(me)
    body.bm.free()
    attr = me.color_attributes.new("Col", "BYTE_COLOR", "POINT")
    attr.data.foreach_set("color", colors)
    obj = bpy.data.objects.new("Body", me)
    bpy.context.scene.collection.objects.link(obj)
    for bone, _, _ in SKELETON:
        obj.vertex_groups.new(name=bone)
    glow_of = {i: g for g, i in body.glows.items()}
    for i, mname in enumerate(body.materials):
        me.materials.append(make_material(name + mname, glow_of.get(i)))
    # Beside the rig, not under it: a skinned mesh follows its joints only, whatever its parent does.
    if skinned:
        mod = obj.modifiers.new("Skin", "ARMATURE")
        mod.object = rig
    return obj


def make_prop(name, bone, body, rig):
    """A mesh object on a bone: the exporter makes it a node below that bone's node."""
    obj = make_mesh(name, body, rig, skinned=False)
    obj.name = name
    obj.parent = rig
    obj.parent_type = "BONE"
    obj.parent_bone = bone
    bpy.context.view_layer.update()
    obj.matrix_world = Matrix.Identity(4)  # the vertices are placed in the model's frame already
    return obj


def make_actions(rig, tracks, fps):
    rig.animation_data_create()
    for t in tracks:
        act = bpy.data.actions.new(t["name"])
        rig.animation_data.action = act
        for bone, (times, quats) in t["rotations"].items():
            pb = rig.pose.bones[bone]
            pb.rotation_mode = "QUATERNION"
            path = 'pose.bones["%s"].rotation_quaternion' % bone
            curves = [act.fcurves.new(path, index=i, action_group=bone) for i in range(4)]
            for time, (x, y, z, w) in zip(times, quats):
                for i, v in enumerate((w, x, y, z)):
                    curves[i].keyframe_points.insert(time * fps, v, options={"FAST"})
        hips = rig.data.bones["Hips"]
        rest = Vector(hips.head_local)
        times, positions = t["hips"]
        path = 'pose.bones["Hips"].location'
        curves = [act.fcurves.new(path, index=i, action_group="Hips") for i in range(3)]
        for time, p in zip(times, positions):
            # A bone's frame is the glTF frame (it points up with no roll): its offset from rest as it is.
            offset = to_blender(p) - rest
            local = (offset.x, offset.z, -offset.y)
            for i in range(3):
                curves[i].keyframe_points.insert(time * fps, local[i], options={"FAST"})
        for fc in act.fcurves:
            for k in fc.keyframe_points:
                k.interpolation = "LINEAR"
        act.use_fake_user = True
        track = rig.animation_data.nla_tracks.new()
        track.name = t["name"]
        track.strips.new(t["name"], 0, act)
        rig.animation_data.action = None


def export(path):
    bpy.ops.export_scene.gltf(
        filepath=path, export_format="GLB", export_yup=True, export_apply=False, export_texcoords=False,
        export_normals=True, export_colors=True, export_skins=True, export_all_influences=False,
        export_animations=True, export_nla_strips=True, export_force_sampling=False, export_def_bones=False,
        export_optimize_animation_size=False, export_anim_single_armature=True, export_current_frame=False,
        export_cameras=False, export_lights=False, export_extras=False, use_selection=False)


def build(rec, styles, path):
    """Builds and exports one character; returns (vertices, clips)."""
    clear_scene()
    fps = 1000.0
    bpy.context.scene.render.fps = int(fps)
    joints = joint_positions(rec["build"])
    body = Body(joints)
    torso(body, rec)
    for side in ("L", "R"):
        arm(body, rec, side)
        leg(body, rec, side)
    face(body, rec)
    extras(body, rec, styles)
    vertices = len(body.bm.verts)
    rig = make_armature(rec["name"], joints)
    make_mesh(rec["name"], body, rig)
    for (node, bone), prop in props(rec, joints).items():
        vertices += len(prop.bm.verts)
        make_prop(node, bone, prop, rig)
    tracks = clips.character_clips(rec["controllers"], rec["rig"], ANIMATED, tuple(joints["Hips"]))
    make_actions(rig, tracks, fps)
    export(path)
    return vertices, tracks
