#!/usr/bin/env python3
"""Writes the playable heroes: one model template and one hero template per hero, and the portrait of each.

    python3 tools/make_heroes.py

Every hero plays the clips of HeroModel (written by make_hero_animation.py) on its own glTF model,
assets/models/Hero<Name>.glb (looks in tools/blender/cast.json, made by tools/blender/make-cast), at its
own height. Outputs assets/resources/HeroModel<Name>.json, Hero<Name>.json and Portrait<Name>.json (the
first hero keeps the plain "Hero" and "HeroModel" names the levels default to). The menu's records
(prices, stats) are in tools/make_menu_scene.py. The files it writes are not edited by hand.
"""
import copy
import json
import os

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
RES = os.path.join(ROOT, "assets", "resources")

# name, the portrait's background and the hero's height against Kade's.
HEROES = [
    {"name": "Kade", "template": "Hero", "model": "HeroModel", "bg": [0.16, 0.3, 0.62, 1]},
    {"name": "Brakka", "bg": [0.55, 0.16, 0.12, 1], "height": 1.07},
    {"name": "Vesper", "bg": [0.42, 0.18, 0.55, 1], "height": 0.95},
]


# The models' front is their -Z (glTF's +Z, mirrored as the engine loads it): half a turn shows the face,
# a little more a three-quarter view.
PORTRAIT_YAW = 205


def write(path, data):
    with open(path, "w") as f:
        json.dump(data, f, indent=1)
        f.write("\n")


def restyle(model, name, hero):
    root = model["template"]
    root["name"] = name
    h = hero.get("height", 1.0)
    root["scale"] = [h, h, h]
    for c in root["components"]:
        if c["type"] == "Model":
            c["model"] = "models/Hero%s.glb" % hero["name"]
        elif c["type"] == "Animator":
            c["controller"] = "models/Hero" + hero["name"]
    return model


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
            write(os.path.join(RES, model_name + ".json"), restyle(copy.deepcopy(base_model), model_name, hero))
        if "template" not in hero:
            tmpl = copy.deepcopy(base_hero)
            tmpl["template"]["name"] = template_name
            for ch in tmpl["template"]["children"]:
                if ch.get("instance") == "HeroModel":
                    ch["instance"] = model_name
            write(os.path.join(RES, template_name + ".json"), tmpl)
        write(os.path.join(RES, "Portrait" + name + ".json"),
              {"asset": "ModelPortrait", "fields": {"model": model_name, "size": 128, "background": hero["bg"],
                                                     "yaw": PORTRAIT_YAW}})


if __name__ == "__main__":
    main()
