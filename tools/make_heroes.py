#!/usr/bin/env python3
"""Writes the playable heroes: one model and one hero template per hero, and the portrait of each.

    python3 tools/make_heroes.py

Every hero shares the rig and clips of HeroModel (written by make_hero_animation.py); a hero changes
the colours of its parts, its build (part widths and overall height) and its outfit (parts taken away or
added under a joint). Outputs assets/resources/HeroModel<Name>.json, Hero<Name>.json and Portrait<Name>.json
(the first hero keeps the plain "Hero" and "HeroModel" names the levels default to). The menu's records
(prices, stats) are in tools/make_menu_scene.py. The files it writes are not edited by hand.
"""
import copy
import json
import os

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
RES = os.path.join(ROOT, "assets", "resources")

SKIN_PARTS = ["Abs", "NeckMesh", "Head", "UpperArm_L", "UpperArm_R", "ForeArm_L", "ForeArm_R"]

# name: colours by part group, width factor of the body parts, height of the whole model, outfit.
HEROES = [
    {"name": "Kade", "template": "Hero", "model": "HeroModel", "bg": [0.16, 0.3, 0.62, 1]},
    {
        "name": "Brakka", "bg": [0.55, 0.16, 0.12, 1],
        "height": 1.07, "width": 1.22,
        "colors": {
            "skin": [0.62, 0.42, 0.3, 1], "Chest": [0.45, 0.08, 0.06, 1], "legs": [0.28, 0.24, 0.2, 1],
            "Belt": [0.55, 0.42, 0.12, 1], "fists": [0.2, 0.2, 0.22, 1], "feet": [0.08, 0.08, 0.08, 1],
            "band": [0.55, 0.42, 0.12, 1],
        },
        "remove": ["Hair"],
        "add": {
            "Neck": [
                {"name": "Beard", "position": [0, 0.07, 0.1], "scale": [0.2, 0.14, 0.12], "mesh": "Sphere",
                 "color": [0.25, 0.12, 0.05, 1]},
            ],
            "Shoulder_L": [
                {"name": "Pad_L", "position": [-0.02, 0.02, 0], "scale": [0.2, 0.1, 0.2], "mesh": "Sphere",
                 "color": [0.35, 0.35, 0.38, 1]},
            ],
            "Shoulder_R": [
                {"name": "Pad_R", "position": [0.02, 0.02, 0], "scale": [0.2, 0.1, 0.2], "mesh": "Sphere",
                 "color": [0.35, 0.35, 0.38, 1]},
            ],
        },
    },
    {
        "name": "Vesper", "bg": [0.42, 0.18, 0.55, 1],
        "height": 0.95, "width": 0.88,
        "colors": {
            "skin": [0.95, 0.78, 0.66, 1], "Chest": [0.38, 0.14, 0.5, 1], "legs": [0.1, 0.1, 0.14, 1],
            "Belt": [0.9, 0.75, 0.2, 1], "fists": [0.1, 0.1, 0.12, 1], "feet": [0.9, 0.9, 0.92, 1],
            "band": [0.9, 0.75, 0.2, 1], "Hair": [0.92, 0.86, 0.7, 1],
        },
        "add": {
            "Neck": [
                {"name": "Ponytail", "position": [0, 0.2, -0.18], "scale": [0.09, 0.22, 0.09], "mesh": "Capsule",
                 "color": [0.92, 0.86, 0.7, 1], "rotation": [35, 0, 0]},
            ],
            "Spine": [
                {"name": "Sash", "position": [0, 0.3, 0.0], "scale": [0.44, 0.07, 0.27], "mesh": "Cube",
                 "color": [0.9, 0.75, 0.2, 1], "rotation": [0, 0, 35]},
            ],
        },
    },
]

GROUPS = {
    "skin": SKIN_PARTS,
    "legs": ["Pelvis", "Thigh_L", "Thigh_R", "Shin_L", "Shin_R"],
    "fists": ["Fist_L", "Fist_R"],
    "feet": ["Foot_L", "Foot_R"],
    "band": ["Headband", "BandTail"],
}
WIDE_PARTS = ["Pelvis", "Belt", "Chest", "Abs", "UpperArm_L", "UpperArm_R", "ForeArm_L", "ForeArm_R",
              "Thigh_L", "Thigh_R", "Shin_L", "Shin_R", "Fist_L", "Fist_R"]
SHOULDERS = ["Shoulder_L", "Shoulder_R", "Hip_L", "Hip_R"]


def write(path, data):
    with open(path, "w") as f:
        json.dump(data, f, indent=1)
        f.write("\n")


def part_colors(hero):
    colors = {}
    for key, value in hero.get("colors", {}).items():
        for part in GROUPS.get(key, [key]):
            colors[part] = value
    return colors


def restyle(obj, hero, colors):
    name = obj["name"]
    width = hero.get("width", 1.0)
    for c in obj.get("components", []):
        if c["type"] == "MeshRenderer" and name in colors:
            c["color"] = colors[name]
    if name in WIDE_PARTS and "scale" in obj:
        s = obj["scale"]
        obj["scale"] = [round(s[0] * width, 4), s[1], round(s[2] * width, 4)]
    if name in SHOULDERS and "position" in obj:
        p = obj["position"]
        obj["position"] = [round(p[0] * width, 4), p[1], p[2]]
    kept = [ch for ch in obj.get("children", []) if ch["name"] not in hero.get("remove", [])]
    for extra in hero.get("add", {}).get(name, []):
        part = {"name": extra["name"], "layer": "Player", "position": extra["position"], "scale": extra["scale"],
                "components": [{"type": "MeshRenderer", "mesh": extra["mesh"], "color": extra["color"],
                                "castShadow": False}]}
        if "rotation" in extra:
            part["rotation"] = extra["rotation"]
        kept.append(part)
    if "children" in obj:
        obj["children"] = kept
    for ch in obj.get("children", []):
        restyle(ch, hero, colors)


def main():
    with open(os.path.join(RES, "HeroModel.json")) as f:
        base_model = json.load(f)
    with open(os.path.join(RES, "Hero.json")) as f:
        base_hero = json.load(f)
    for hero in HEROES:
        name = hero["name"]
        model_name = hero.get("model", "HeroModel" + name)
        template_name = hero.get("template", "Hero" + name)
        if "model" not in hero:
            model = copy.deepcopy(base_model)
            root = model["template"]
            root["name"] = model_name
            h = hero.get("height", 1.0)
            root["scale"] = [h, h, h]
            restyle(root, hero, part_colors(hero))
            write(os.path.join(RES, model_name + ".json"), model)
        if "template" not in hero:
            tmpl = copy.deepcopy(base_hero)
            tmpl["template"]["name"] = template_name
            for ch in tmpl["template"]["children"]:
                if ch.get("instance") == "HeroModel":
                    ch["instance"] = model_name
            write(os.path.join(RES, template_name + ".json"), tmpl)
        write(os.path.join(RES, "Portrait" + name + ".json"),
              {"asset": "ModelPortrait", "fields": {"model": model_name, "size": 128, "background": hero["bg"]}})


if __name__ == "__main__":
    main()
