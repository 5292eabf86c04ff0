#!/usr/bin/env python3
"""Makes the sample's models: skinned figures and a weapon as binary glTF, each in the model
bundle folder the game loads, with the view template and animator states beside it, and the
look of each map in the map's bundle.

Usage: sample_models.py OUT_DIR

A figure is boxes skinned to a small skeleton (hips, chest, head, arms, a right hand with a
"Weapon" bone, legs), animated "Stand", "Run", "Attack" and "Dead". Written in glTF's own
right-handed space; the game mirrors it on reading. Nothing here is kept in git.
"""

import json
import math
import pathlib
import struct
import sys

FLOAT, USHORT, UINT = 5126, 5123, 5125

# name, parent, rest position relative to the parent
BONES = [
    ("Hips", None, (0, 1.0, 0)),
    ("Chest", "Hips", (0, 0.45, 0)),
    ("Head", "Chest", (0, 0.55, 0)),
    ("Arm.L", "Chest", (0.42, 0.4, 0)),
    ("Arm.R", "Chest", (-0.42, 0.4, 0)),
    ("Hand.R", "Arm.R", (0, -0.6, 0)),
    ("Leg.L", "Hips", (0.15, 0, 0)),
    ("Leg.R", "Hips", (-0.15, 0, 0)),
]

# centre, size, bone, colour part
FIGURE_BOXES = [
    ((0.15, 0.5, 0), (0.22, 1.0, 0.25), "Leg.L", "legs"),
    ((-0.15, 0.5, 0), (0.22, 1.0, 0.25), "Leg.R", "legs"),
    ((0, 1.1, 0), (0.6, 0.32, 0.32), "Hips", "legs"),
    ((0, 1.65, 0), (0.72, 0.62, 0.38), "Chest", "body"),
    ((0, 2.2, 0), (0.4, 0.42, 0.4), "Head", "skin"),
    ((0.47, 1.5, 0), (0.17, 0.75, 0.19), "Arm.L", "body"),
    ((-0.47, 1.55, 0), (0.17, 0.6, 0.19), "Arm.R", "body"),
    ((-0.47, 1.15, 0), (0.2, 0.2, 0.2), "Hand.R", "skin"),
]


def rest_world(name):
    for bone, parent, offset in BONES:
        if bone == name:
            base = rest_world(parent) if parent else (0, 0, 0)
            return tuple(b + o for b, o in zip(base, offset))
    raise KeyError(name)


def box(centre, size, colour, joint):
    """24 vertices (flat normals) and 12 triangles of an axis-aligned box."""
    cx, cy, cz = centre
    hx, hy, hz = (s / 2 for s in size)
    faces = [((1, 0, 0), [(1, -1, -1), (1, 1, -1), (1, 1, 1), (1, -1, 1)]),
             ((-1, 0, 0), [(-1, -1, 1), (-1, 1, 1), (-1, 1, -1), (-1, -1, -1)]),
             ((0, 1, 0), [(-1, 1, -1), (-1, 1, 1), (1, 1, 1), (1, 1, -1)]),
             ((0, -1, 0), [(-1, -1, 1), (-1, -1, -1), (1, -1, -1), (1, -1, 1)]),
             ((0, 0, 1), [(1, -1, 1), (1, 1, 1), (-1, 1, 1), (-1, -1, 1)]),
             ((0, 0, -1), [(-1, -1, -1), (-1, 1, -1), (1, 1, -1), (1, -1, -1)])]
    verts = []
    for normal, corners in faces:
        for sx, sy, sz in corners:
            verts.append(((cx + sx * hx, cy + sy * hy, cz + sz * hz), normal, colour, joint))
    tris = []
    for f in range(6):
        b = f * 4
        tris += [b, b + 1, b + 2, b, b + 2, b + 3]
    return verts, tris


def quat(axis, degrees):
    """glTF rotation (x, y, z, w) of `degrees` about a unit axis."""
    half = math.radians(degrees) / 2
    s = math.sin(half)
    return (axis[0] * s, axis[1] * s, axis[2] * s, math.cos(half))


class Glb:
    """Accumulates one buffer, its views and accessors, and writes the binary file."""

    def __init__(self):
        self.buffer = bytearray()
        self.views, self.accessors = [], []

    def add(self, fmt, items, kind, component, target=None, minmax=False):
        while len(self.buffer) % 4:
            self.buffer.append(0)
        start = len(self.buffer)
        flat = [v for item in items for v in (item if isinstance(item, (tuple, list)) else (item,))]
        self.buffer += struct.pack("<%d%s" % (len(flat), fmt), *flat)
        view = {"buffer": 0, "byteOffset": start, "byteLength": len(self.buffer) - start}
        if target:
            view["target"] = target
        self.views.append(view)
        accessor = {"bufferView": len(self.views) - 1, "componentType": component, "count": len(items), "type": kind}
        if minmax:
            width = len(items[0])
            accessor["min"] = [min(i[k] for i in items) for k in range(width)]
            accessor["max"] = [max(i[k] for i in items) for k in range(width)]
        self.accessors.append(accessor)
        return len(self.accessors) - 1

    def write(self, path, document):
        document["asset"] = {"version": "2.0", "generator": "mavo sample models"}
        document["buffers"] = [{"byteLength": len(self.buffer)}]
        document["bufferViews"] = self.views
        document["accessors"] = self.accessors
        text = json.dumps(document, separators=(",", ":")).encode()
        text += b" " * (-len(text) % 4)
        data = bytes(self.buffer) + b"\0" * (-len(self.buffer) % 4)
        body = struct.pack("<II", len(text), 0x4E4F534A) + text + struct.pack("<II", len(data), 0x004E4942) + data
        path.parent.mkdir(parents=True, exist_ok=True)
        path.write_bytes(struct.pack("<III", 0x46546C67, 2, 12 + len(body)) + body)


def mesh_from_boxes(glb, boxes, skinned):
    verts, tris = [], []
    for centre, size, colour, joint in boxes:
        v, t = box(centre, size, colour, joint)
        tris += [i + len(verts) for i in t]
        verts += v
    attributes = {
        "POSITION": glb.add("f", [v[0] for v in verts], "VEC3", FLOAT, 34962, minmax=True),
        "NORMAL": glb.add("f", [v[1] for v in verts], "VEC3", FLOAT, 34962),
        "COLOR_0": glb.add("f", [v[2] for v in verts], "VEC4", FLOAT, 34962),
    }
    if skinned:
        attributes["JOINTS_0"] = glb.add("H", [(v[3], 0, 0, 0) for v in verts], "VEC4", USHORT, 34962)
        attributes["WEIGHTS_0"] = glb.add("f", [(1.0, 0, 0, 0) for _ in verts], "VEC4", FLOAT, 34962)
    indices = glb.add("I", tris, "SCALAR", UINT, 34963)
    return {"primitives": [{"attributes": attributes, "indices": indices, "material": 0}]}


def figure_animations(glb, node_of):
    def rotation(bone, times, angles, axis):
        return bone, "rotation", times, [quat(axis, a) for a in angles]

    tracks = {
        "Stand": [rotation("Chest", [0, 0.5, 1.0], [-3, 3, -3], (0, 0, 1)),
                  rotation("Head", [0, 0.5, 1.0], [0, 8, 0], (0, 1, 0))],
        "Run": [rotation("Leg.L", [0, 0.15, 0.3, 0.45, 0.6], [0, 35, 0, -35, 0], (1, 0, 0)),
                rotation("Leg.R", [0, 0.15, 0.3, 0.45, 0.6], [0, -35, 0, 35, 0], (1, 0, 0)),
                rotation("Arm.L", [0, 0.15, 0.3, 0.45, 0.6], [0, -30, 0, 30, 0], (1, 0, 0)),
                rotation("Arm.R", [0, 0.15, 0.3, 0.45, 0.6], [0, 30, 0, -30, 0], (1, 0, 0))],
        "Attack": [rotation("Arm.R", [0, 0.3, 0.5, 0.8], [0, -150, -60, 0], (1, 0, 0)),
                   rotation("Chest", [0, 0.3, 0.8], [0, 20, 0], (0, 1, 0))],
        "Hurt": [rotation("Chest", [0, 0.1, 0.4], [0, 18, 0], (1, 0, 0)),
                 rotation("Head", [0, 0.1, 0.4], [0, 15, 0], (1, 0, 0)),
                 rotation("Arm.L", [0, 0.1, 0.4], [0, -25, 0], (0, 0, 1)),
                 rotation("Arm.R", [0, 0.1, 0.4], [0, 25, 0], (0, 0, 1))],
        "Dead": [rotation("Hips", [0, 0.6, 1.0], [0, -80, -90], (1, 0, 0)),
                 ("Hips", "translation", [0, 0.6, 1.0], [(0, 1.0, 0), (0, 0.5, 0), (0, 0.3, 0)])],
    }
    animations = []
    for name, channels in tracks.items():
        samplers, targets = [], []
        for bone, path, times, values in channels:
            kind = "VEC4" if path == "rotation" else "VEC3"
            samplers.append({"input": add_times(glb, times), "output": glb.add("f", values, kind, FLOAT),
                             "interpolation": "LINEAR"})
            targets.append({"sampler": len(samplers) - 1, "target": {"node": node_of[bone], "path": path}})
        animations.append({"name": name, "samplers": samplers, "channels": targets})
    return animations


def add_times(glb, times):
    index = glb.add("f", times, "SCALAR", FLOAT)
    glb.accessors[index]["min"] = [min(times)]
    glb.accessors[index]["max"] = [max(times)]
    return index


def write_figure(path, colours):
    """A skinned figure; `colours` maps "body", "legs" and "skin" to RGBA floats."""
    glb = Glb()
    nodes = [{"name": "Figure", "children": []}]
    node_of = {}
    for name, parent, offset in BONES:
        node_of[name] = len(nodes)
        nodes.append({"name": name, "translation": list(offset), "children": []})
        (nodes[node_of[parent]] if parent else nodes[0])["children"].append(node_of[name])
    weapon = len(nodes)
    nodes.append({"name": "Weapon", "translation": [0, -0.12, 0.05]})
    nodes[node_of["Hand.R"]]["children"].append(weapon)
    joint_index = {name: i for i, (name, _, _) in enumerate(BONES)}
    boxes = [(c, s, colours[part], joint_index[bone]) for c, s, bone, part in FIGURE_BOXES]
    inverse = []
    for name, _, _ in BONES:
        x, y, z = rest_world(name)
        inverse.append((1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, -x, -y, -z, 1))
    skin = {"joints": [node_of[name] for name, _, _ in BONES],
            "inverseBindMatrices": glb.add("f", inverse, "MAT4", FLOAT), "skeleton": node_of["Hips"]}
    body = len(nodes)
    nodes.append({"name": "Body", "mesh": 0, "skin": 0})
    nodes[0]["children"].append(body)
    document = {"scene": 0, "scenes": [{"nodes": [0]}], "nodes": nodes,
                "meshes": [dict(mesh_from_boxes(glb, boxes, True), name="Body")], "skins": [skin],
                "materials": [{"name": "Figure", "pbrMetallicRoughness": {"baseColorFactor": [1, 1, 1, 1]}}],
                "animations": figure_animations(glb, node_of)}
    glb.write(path, document)


def write_sword(path):
    glb = Glb()
    steel, grip, gold = (0.85, 0.88, 0.95, 1), (0.45, 0.25, 0.1, 1), (0.95, 0.75, 0.2, 1)
    boxes = [((0, 0, 0.55), (0.06, 0.04, 0.95), steel, 0),
             ((0, 0, 0.05), (0.3, 0.06, 0.06), gold, 0),
             ((0, 0, -0.1), (0.05, 0.05, 0.25), grip, 0)]
    document = {"scene": 0, "scenes": [{"nodes": [0]}], "nodes": [{"name": "Sword", "mesh": 0}],
                "meshes": [dict(mesh_from_boxes(glb, boxes, False), name="Sword")],
                "materials": [{"name": "Sword", "pbrMetallicRoughness": {"baseColorFactor": [1, 1, 1, 1]}}]}
    glb.write(path, document)


def write_scenery(path, name, boxes):
    """A static model of coloured boxes: (centre, size, colour) each in the game's space, one mesh."""
    glb = Glb()
    # The game mirrors the file's x axis on reading: mirror it here so each box lands where given.
    mirrored = [((-x, y, z), size, colour, 0) for (x, y, z), size, colour in boxes]
    document = {"scene": 0, "scenes": [{"nodes": [0]}], "nodes": [{"name": name, "mesh": 0}],
                "meshes": [dict(mesh_from_boxes(glb, mirrored, False), name=name)],
                "materials": [{"name": name, "pbrMetallicRoughness": {"baseColorFactor": [1, 1, 1, 1]}}]}
    glb.write(path, document)


def tiles(centre, extent, tile, tones, top=-0.02):
    """A square floor of two-tone tiles whose top lies just under the ground's collider top."""
    cx, cz = centre
    count = int(round(2 * extent / tile))
    return [((cx - extent + (i + 0.5) * tile, top - 0.1, cz - extent + (j + 0.5) * tile), (tile, 0.2, tile),
             tones[(i + j) % 2]) for i in range(count) for j in range(count)]


def house(x, z, width, depth, wall, roof):
    height = 2.6
    return [((x, height / 2, z), (width, height, depth), wall),
            ((x, height + 0.35, z), (width + 0.4, 0.7, depth + 0.4), roof),
            ((x, height + 1.0, z), (width * 0.6, 0.6, depth + 0.2), roof),
            ((x, 0.8, z - depth / 2 - 0.01), (0.8, 1.6, 0.05), (0.35, 0.22, 0.12, 1))]


def tree(x, z, scale=1.0):
    return [((x, 0.8 * scale, z), (0.35 * scale, 1.6 * scale, 0.35 * scale), (0.42, 0.28, 0.16, 1)),
            ((x, 2.2 * scale, z), (1.6 * scale, 1.4 * scale, 1.6 * scale), (0.2, 0.5, 0.22, 1)),
            ((x, 3.1 * scale, z), (1.0 * scale, 0.8 * scale, 1.0 * scale), (0.25, 0.58, 0.26, 1))]


def town_boxes():
    """The town: a paved square with houses round its far side, a fountain and trees."""
    stone = [(0.58, 0.55, 0.5, 1), (0.5, 0.47, 0.43, 1)]
    boxes = tiles((0, 4), 20, 4, stone)
    plaster, timber = (0.86, 0.8, 0.68, 1), (0.72, 0.56, 0.4, 1)
    red, slate = (0.62, 0.22, 0.16, 1), (0.3, 0.34, 0.42, 1)
    for x, z, w, d, wall, roof in [(-12, 14, 5, 4, plaster, red), (-5, 15, 5, 4, timber, slate),
                                   (3, 15, 6, 4, plaster, slate), (11, 14, 5, 4, timber, red),
                                   (-15, 6, 4, 5, timber, slate), (15, 6, 4, 5, plaster, red)]:
        boxes += house(x, z, w, d, wall, roof)
    water, rim = (0.3, 0.5, 0.75, 1), (0.7, 0.68, 0.62, 1)
    boxes += [((0, 0.25, 11), (3.2, 0.5, 3.2), rim), ((0, 0.3, 11), (2.6, 0.5, 2.6), water),
              ((0, 1.0, 11), (0.5, 1.5, 0.5), rim)]
    for x, z in [(-13, -2), (13, -2), (-13, 20), (13, 20)]:
        boxes += tree(x, z)
    return boxes


def field_boxes():
    """The field: a meadow round the hedge of the map's collider, trees, rocks and a fence."""
    grass = [(0.4, 0.6, 0.3, 1), (0.35, 0.54, 0.27, 1)]
    boxes = tiles((6, 3), 21, 3, grass)
    boxes.append(((6, 1.5, 3), (1, 3, 10), (0.18, 0.4, 0.2, 1)))
    for x, z, scale in [(-4, 13, 1.2), (1, 14, 1.0), (10, 13, 1.3), (16, 10, 1.1), (-5, -6, 0.9), (17, -4, 1.0)]:
        boxes += tree(x, z, scale)
    rock = (0.5, 0.5, 0.52, 1)
    boxes += [((12, 0.3, 0), (1.2, 0.6, 0.9), rock), ((-2, 0.25, 8), (0.9, 0.5, 1.1), rock)]
    post, rail = (0.45, 0.32, 0.2, 1), (0.55, 0.4, 0.25, 1)
    for i in range(9):
        boxes.append(((-5 + i * 3, 0.5, 15), (0.2, 1.0, 0.2), post))
    boxes.append(((7, 0.75, 15), (24, 0.12, 0.08), rail))
    return boxes


def make_scenery(out):
    # Each map's look, in the map's own bundle beside the scene that shows it.
    write_scenery(out / "Map" / "scenes_town.mavo3d" / "town.glb", "Town", town_boxes())
    write_scenery(out / "Map" / "scenes_field.mavo3d" / "field.glb", "Field", field_boxes())


FIGURES = {
    "hero": {"body": (0.2, 0.45, 0.85, 1), "legs": (0.25, 0.25, 0.35, 1), "skin": (0.95, 0.8, 0.65, 1)},
    "mage": {"body": (0.65, 0.2, 0.7, 1), "legs": (0.3, 0.15, 0.35, 1), "skin": (0.9, 0.75, 0.6, 1)},
    "guard": {"body": (0.75, 0.3, 0.2, 1), "legs": (0.35, 0.3, 0.25, 1), "skin": (0.85, 0.7, 0.55, 1)},
}

STATES = {"default": "Stand", "states": [
    {"name": "Stand", "clip": "figure.glb#Stand", "loop": True},
    {"name": "Run", "clip": "figure.glb#Run", "loop": True},
    {"name": "Standby", "clip": "figure.glb#Stand", "loop": True},
    {"name": "Attack", "clip": "figure.glb#Attack", "loop": False},
    {"name": "Hurt", "clip": "figure.glb#Hurt", "loop": False},
    {"name": "Dead", "clip": "figure.glb#Dead", "loop": False},
]}


def write_json(path, value):
    path.parent.mkdir(parents=True, exist_ok=True)
    path.write_text(json.dumps(value, indent=1) + "\n")


def make_models(out):
    for key, colours in FIGURES.items():
        folder = out / "AvatarRes" / "Model" / ("Model_%s.mavo3d" % key)
        write_figure(folder / "figure.glb", colours)
        write_json(folder / "figure.states", STATES)
        write_json(folder / ("Model_%s.prefab" % key), {"name": "Model_" + key, "components": [
            {"type": "Engine.Animator", "fields": {"runtimeAnimatorController": "figure.states"}},
            {"type": "AvatarModelView", "fields": {"model": "figure.glb"}}]})
    make_scenery(out)
    sword = out / "AvatarRes" / "Weapon" / "Weapon_sword.mavo3d"
    write_sword(sword / "sword.glb")
    write_json(sword / "Weapon_sword.prefab", {"name": "Weapon_sword", "components": [
        {"type": "AvatarModelView", "fields": {"model": "sword.glb"}}]})


def main():
    if len(sys.argv) != 2:
        print(__doc__.strip().splitlines()[3], file=sys.stderr)
        return 2
    make_models(pathlib.Path(sys.argv[1]))
    return 0


if __name__ == "__main__":
    sys.exit(main())
