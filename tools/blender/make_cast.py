"""Writes the cast's models: assets/models/<Name>.glb, skinned, with a face, hands and every clip its
animator controllers play, and beside each <Name>.events.json, the clips' events, lengths and loop flags.

    blender -b -P tools/blender/make_cast.py -- [Name ...]

Without names it writes every model of tools/blender/cast.json; names pick some. The models are data:
edit cast.json (looks) or the clip generators (motion) and run it again rather than editing the files.
"""
import copy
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


def merged(defaults, rec):
    out = copy.deepcopy(defaults)
    for key, value in rec.items():
        if isinstance(value, dict) and isinstance(out.get(key), dict):
            out[key].update(value)
        else:
            out[key] = value
    return out


def events_file(tracks):
    return {"clips": [{"name": t["name"], "source": t["path"], "length": t["length"], "loop": t["loop"],
                       "events": t["events"]} for t in tracks]}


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
        with open(os.path.join(MODELS, rec["name"] + ".events.json"), "w") as f:
            f.write(json.dumps(events_file(tracks), indent=1) + "\n")
        print("model %d/%d %s: %d vertices, %d clips, %.0f KB, %.1f s" % (
            i, len(records), rec["name"], vertices, len(tracks), os.path.getsize(path) / 1024.0,
            time.time() - start), flush=True)
    return 0


if __name__ == "__main__":
    args = sys.argv[sys.argv.index("--") + 1:] if "--" in sys.argv else []
    status = main(args)
    sys.stdout.flush()
    os._exit(status)
