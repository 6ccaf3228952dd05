"""Writes the cast's models: assets/models/<Name>.glb, skinned, with a face, hands and every clip its
animator controllers play; beside it <Name>.<Clip>.events.json for each clip with events or a loop flag;
and the game's controllers for it, assets/animation/models/<Name>.json (the source controllers with
their clips turned into the model's).

    blender -b -P tools/blender/make_cast.py -- [Name ...]

Without names it writes every model of tools/blender/cast.json; names pick some. The models are data:
edit cast.json (looks) or the clip generators (motion) and run it again rather than editing the files.
"""
import copy
import glob
import json
import os
import sys
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
sys.dont_write_bytecode = True

import castlib  # noqa: E402
import clips  # noqa: E402

MODELS = os.path.join(clips.ROOT, "assets", "models")
CONTROLLERS = os.path.join(clips.ANIMATION_OUT, "models")


def merged(defaults, rec):
    out = copy.deepcopy(defaults)
    for key, value in rec.items():
        if isinstance(value, dict) and isinstance(out.get(key), dict):
            out[key].update(value)
        else:
            out[key] = value
    return out


def events_files(name, tracks):
    """{file name: content} of the clips' events files: one per clip with events or a loop flag."""
    out = {}
    for t in tracks:
        if t["events"] or t["loop"]:
            out["%s.%s.events.json" % (name, t["name"])] = {"loop": t["loop"], "events": t["events"]}
    return out


def model_controller(name, source):
    """A controller of the game's for one model: the source controller with each state's clip turned
    into the model's animation of the same name."""
    with open(os.path.join(clips.ANIMATION, source + ".json")) as f:
        ctl = json.load(f)
    for state in ctl["controller"]["states"]:
        if state.get("clip"):
            state["clip"] = "models/%s.glb#%s" % (name, clips.short_name(state["clip"]))
    return ctl


def controller_names(rec):
    """The model's controllers: models/<Name> for the first source, models/<Name>.<Source> for others."""
    first, *others = rec["controllers"]
    out = [("models/" + rec["name"], first)]
    out += [("models/%s.%s" % (rec["name"], clips.short_name(o)), o) for o in others]
    return out


def write_json(path, data):
    with open(path, "w") as f:
        f.write(json.dumps(data, indent=1) + "\n")


def main(argv):
    with open(os.path.join(HERE, "cast.json")) as f:
        cast = json.load(f)
    wanted = set(argv)
    known = {c["name"] for c in cast["characters"]}
    unknown = wanted - known
    if unknown:
        print("make_cast: no model named %s in cast.json" % ", ".join(sorted(unknown)), file=sys.stderr)
        return 2
    os.makedirs(MODELS, exist_ok=True)
    records = [c for c in cast["characters"] if not wanted or c["name"] in wanted]
    for i, c in enumerate(records, 1):
        rec = merged(cast["defaults"], c)
        start = time.time()
        path = os.path.join(MODELS, rec["name"] + ".glb")
        vertices, tracks = castlib.build(rec, cast["styles"], path)
        for old in glob.glob(os.path.join(MODELS, rec["name"] + ".*.events.json")):
            os.remove(old)
        for file, data in events_files(rec["name"], tracks).items():
            write_json(os.path.join(MODELS, file), data)
        os.makedirs(CONTROLLERS, exist_ok=True)
        for controller, source in controller_names(rec):
            write_json(os.path.join(clips.ANIMATION_OUT, controller + ".json"), model_controller(rec["name"], source))
        print("model %d/%d %s: %d vertices, %d clips, %.0f KB, %.1f s" % (
            i, len(records), rec["name"], vertices, len(tracks), os.path.getsize(path) / 1024.0,
            time.time() - start), flush=True)
    return 0


if __name__ == "__main__":
    args = sys.argv[sys.argv.index("--") + 1:] if "--" in sys.argv else []
    status = main(args)
    sys.stdout.flush()
    os._exit(status)
