#!/usr/bin/env python3
"""Block count fields typed into text, checked against counts computed here by brute force.

Writes a cadhost script that draws references on several layers, with attribute values,
nested two levels deep, dynamic ones with property values, in both spaces and inside and
outside windows; types one block count field per text; runs cadhost; and compares every value
it lists with the count this script computes under the evaluator's own rules. Release 16
knows no window or space and counts in the current (model) space only.

Usage: check.py CADHOST r19|r16 [WORKDIR]
"""
import json
import os
import random
import re
import subprocess
import sys
import tempfile

TOL = 1e-10


class Ref:
    def __init__(self, block, owner, layer, x, y, size=None, width=None):
        self.block, self.owner, self.layer = block, owner, layer
        self.x, self.y, self.size, self.width = x, y, size, width


class Model:
    """What the script builds, as the counter sees it."""

    def __init__(self):
        self.refs = []
        self.records = []  # block names in table order, anonymous ones included
        self.dynamic = {}  # representation name -> dynamic block
        self.reps = {}  # width -> representation name


def gfmt(v):
    return "%g" % v


def compare(text, value, op):
    def num(s):
        m = re.match(r"\s*[-+]?(\d+\.?\d*|\.\d+)([eE][-+]?\d+)?", s)
        return float(m.group(0)) if m else 0.0
    t, v = num(text), num(value)
    op = op.lower()
    if op == ">=":
        return v - t < TOL
    if op == "<=":
        return t - v < TOL
    if op == ">":
        return t - v > TOL
    if op == "<":
        return v - t > TOL
    if op == "!=":
        return text.lower() != value.lower()
    return text.lower() == value.lower()


def brute_count(model, q, release):
    names, layers = q["names"], q.get("layers", [])
    tag, op, value = q.get("tag", ""), q.get("op", ""), q.get("value", "")
    nested = q.get("nested", False)
    window, space = q.get("window"), q.get("space")
    if release == "r16":
        window, space = None, "MS"
    elif window is None or space is None:
        window = space = None
    layouts = ("MS", "PS")

    def direct(rec):
        return [r for r in model.refs if r.block == rec]

    def listed(rec):
        out, walked = [], set()

        def walk(b):
            if b in walked:
                return
            walked.add(b)
            for r in direct(b):
                if r not in out:
                    out.append(r)
                if nested and r.owner not in layouts:
                    walk(r.owner)
        walk(rec)
        return out

    total = 0
    for rec in model.records:
        anonymous = rec.startswith("*")
        if rec not in names and not anonymous:
            continue
        refs = listed(rec)
        for r in refs:
            if space and r.owner != space:
                continue
            if window:
                (x0, y0), (x1, y1) = window
                lo_x, hi_x, lo_y, hi_y = min(x0, x1), max(x0, x1), min(y0, y1), max(y0, y1)
                ex = [(r.x, r.y), (r.x + 2, r.y + 1)]  # only BOX is windowed: a 2 x 1 line
                if not all(lo_x <= px <= hi_x and lo_y <= py <= hi_y for px, py in ex):
                    continue
            if layers and r.layer not in layers:
                continue
            dyn = model.dynamic.get(r.block, r.block if r.width is not None else None)
            if dyn and rec in (dyn, r.block):
                if dyn not in names:
                    continue
                props = {"Width": gfmt(r.width if r.width is not None else 10)}
                if not tag or any(k.lower() == tag.lower() and compare(v, value, op) for k, v in props.items()):
                    total += 1
                continue
            if r.block == rec:
                if rec not in names:
                    continue
                if not tag or (tag.lower() == "size" and r.size is not None and compare(r.size, value, op)):
                    total += 1
                continue
            # Inner references add only when the code names them: in the list of an anonymous
            # record (no name chose it) only those of a named dynamic block.
            holder = r.block
            total += sum(1 for o in refs if o is not r and o.owner == holder
                         and (not anonymous or model.dynamic.get(o.block) in names))
    return total


def code_of(q, ms, ps):
    text = '%<\\AcBlockCount "' + ";".join(q["names"]) + '"'
    if q.get("layers"):
        text += ' \\layer "' + ";".join(q["layers"]) + '"'
    for key in ("op", "tag", "value"):
        if key in q:
            text += ' \\%s "%s"' % (key, q[key])
    if q.get("nested"):
        text += " \\nested"
    if q.get("space"):
        text += " \\Space(%s)" % {"MS": ms, "PS": ps}[q["space"]]
    if q.get("window"):
        (x0, y0), (x1, y1) = q["window"]
        text += " \\Window(%r,%r,0:%r,%r,0)" % (x0, y0, x1, y1)
    return text + ">%"


def build(rng):
    """The script lines that draw the model, and the model."""
    m = Model()
    m.records = ["DOOR", "BOX", "CHAIR"]
    s = []
    for layer in ("L1", "L2", "Walls"):
        s += ["-LAYER", "N", layer, ""]
    # DOOR: a line and a SIZE attribute; BOX: a 2 x 1 line; CHAIR: a line with a Width property.
    s += ["LINE", "5000,5000", "5001,5001", "", "-ATTDEF", "", "SIZE", "Size", "0", "5000,5000", "",
          "-BLOCK", "DOOR", "5000,5000", "W 4990,4990 5050,5050", "",
          "LINE", "5000,5000", "5002,5001", "", "-BLOCK", "BOX", "5000,5000", "W 4990,4990 5050,5050", "",
          "LINE", "5000,5000", "5001,5002", "", "-BLOCK", "CHAIR", "5000,5000", "W 4990,4990 5050,5050", "",
          "-BPROPERTY", "CHAIR", "Width", "Real", "10", "No"]
    sizes = ["5", "9.5", "10", "10.00000000001", "12", "20", "Wide", "wide"]

    def insert(block, owner, layer, x, y, size=None, width=None):
        s.extend(["SETVAR CLAYER " + layer, "-INSERT", block, "%g,%g" % (x, y), "1", "1", "0"])
        if block in ("DOOR", "HOLDER"):
            pass
        if size is not None:
            s.append(size)
        if block == "CHAIR":
            s.append("" if width is None else gfmt(width))
            if width is not None and width != 10:
                if width not in m.reps:
                    m.reps[width] = "*U%d" % (len(m.reps) + 1)
                    m.records.append(m.reps[width])
                    m.dynamic[m.reps[width]] = "CHAIR"
                block = m.reps[width]
            elif width is not None:
                width = None
        r = Ref(block, owner, layer, x, y, size, width if block != "CHAIR" or width else None)
        if block == "CHAIR" or block in m.dynamic:
            r.width = width if width is not None else 10
        m.refs.append(r)
        return r

    # HOLDER: two DOORs and a wide CHAIR moved into a definition; ROOM: one HOLDER moved into
    # another.
    a = insert("DOOR", "MS", "L1", 6000, 6000, "10")
    b = insert("DOOR", "MS", "L2", 6003, 6000, "20")
    w = insert("CHAIR", "MS", "0", 6006, 6000, width=20.5)
    s += ["-BLOCK", "HOLDER", "6000,6000", "W 5990,5990 6050,6050", ""]
    a.owner = b.owner = w.owner = "HOLDER"
    m.records.append("HOLDER")
    c = insert("HOLDER", "MS", "0", 7000, 7000)
    s += ["-BLOCK", "ROOM", "7000,7000", "W 6990,6990 7050,7050", ""]
    c.owner = "ROOM"
    m.records.append("ROOM")

    for space in ("MS", "PS"):
        s.append("SETVAR TILEMODE " + ("1" if space == "MS" else "0"))
        for i in range(rng.randint(12, 16)):
            layer = rng.choice(["0", "L1", "L2", "Walls"])
            x, y = rng.randint(-40, 40), rng.randint(-40, 40)
            kind = rng.choice(["DOOR", "DOOR", "BOX", "BOX", "CHAIR", "HOLDER", "ROOM"])
            if kind == "DOOR":
                insert(kind, space, layer, x, y, rng.choice(sizes))
            elif kind == "CHAIR":
                insert(kind, space, layer, x, y, width=rng.choice([None, 10, 20, 20.5, 30]))
            else:
                insert(kind, space, layer, x, y)
        # Chairs of every kind in each space: defaults, and two widths that share a representation.
        for i, width in enumerate([None, 10, 20, 20, 20.5, 30]):
            insert("CHAIR", space, rng.choice(["0", "L1"]), 60 + 3 * i, 60, width=width)
    s.append("SETVAR TILEMODE 1")
    s.append("SETVAR CLAYER 0")
    return s, m


def queries(rng):
    q = [
        {"names": ["DOOR"]}, {"names": ["door"]}, {"names": ["BOX"]}, {"names": ["DOOR", "BOX"]},
        {"names": ["HOLDER"]}, {"names": ["ROOM"]}, {"names": ["CHAIR"]},
        {"names": ["DOOR"], "layers": ["L1"]}, {"names": ["DOOR", "BOX"], "layers": ["L1", "Walls"]},
        {"names": ["DOOR"], "layers": ["l1"]},
        {"names": ["DOOR"], "nested": True}, {"names": ["DOOR"], "nested": True, "layers": ["L2"]},
        {"names": ["HOLDER"], "nested": True}, {"names": ["DOOR", "HOLDER"], "nested": True},
        {"names": ["CHAIR"], "nested": True}, {"names": ["NOTHING"], "nested": True},
        {"names": ["CHAIR"], "tag": "width", "op": ">=", "value": "20"},
        {"names": ["CHAIR"], "tag": "Width", "value": "20.5"},
        {"names": ["CHAIR"], "tag": "WIDTH", "op": "<", "value": "20"},
        {"names": ["BOX"], "space": "MS"}, {"names": ["BOX"], "window": ((-50, -50), (50, 50))},
        {"names": ["DOOR"], "nested": True, "space": "MS", "window": ((-9000, -9000), (9000, 9000))},
    ]
    for op in (">=", "<=", ">", "<", "!=", "=", ""):
        for value in ("10", "wide", "9.5"):
            q.append({"names": ["DOOR"], "tag": rng.choice(["SIZE", "size"]), "op": op, "value": value})
    for i in range(12):
        x0, y0, x1, y1 = (rng.randint(-45, 45) + rng.choice([0, 0.5]) for _ in range(4))
        q.append({"names": ["BOX"], "space": rng.choice(["MS", "PS"]), "window": ((x0, y0), (x1, y1))})
    q.append({"names": ["BOX", "DOOR"], "layers": ["L1"], "space": "PS", "window": ((-100, -100), (100, 100))})
    return q


def main():
    cadhost, release = sys.argv[1], sys.argv[2]
    work = sys.argv[3] if len(sys.argv) > 3 else tempfile.mkdtemp()
    env = dict(os.environ, TZ="UTC", HOME=work)
    reg = os.path.join(work, "registry.json")

    def run(lines, name):
        path = os.path.join(work, name)
        with open(path, "w") as f:
            f.write("\n".join(lines) + "\n")
        return subprocess.run([cadhost, "--registry", reg, path], cwd=work, env=env,
                              capture_output=True, text=True, timeout=300).stdout

    run(["SAVEAS probe.dwg"], "probe.scr")
    with open(os.path.join(work, "probe.dwg")) as f:
        tables = json.load(f)["tables"]
    ms, ps = tables["modelSpace"], tables["paperSpace"]

    rng = random.Random(14)
    lines, model = build(rng)
    qs = queries(rng)
    codes = [code_of(q, ms, ps) for q in qs]
    for i, code in enumerate(codes):
        lines += ["TEXT", "0,%d" % (-200 - 5 * i), "2.5", code]
    lines += ["LISTFIELDS"]
    out = run(lines, "script.scr")
    with open(os.path.join(work, "transcript.txt"), "w") as f:
        f.write(out)
    # A line the host did not take would leave the drawing unlike the model.
    refused = [l for l in out.splitlines() if "Unknown command" in l or "not found" in l or "Invalid" in l]
    for line in refused:
        print("REFUSED " + line)
    listed = {}
    for line in out.splitlines():
        m = re.match(r'^  [0-9A-F]+ (%<\\AcBlockCount .*>%) = "(.*)" \((\w+)\)$', line)
        if m:
            listed.setdefault(m.group(1), []).append(m.group(2))
    failed = passed = 0
    for q, code in zip(qs, codes):
        want = str(brute_count(model, q, release))
        got = listed.get(code, ["<not listed>"])
        if got and all(v == want for v in got):
            passed += 1
        else:
            failed += 1
            print("FAIL %s: cadhost %s, expected %s" % (code, got, want))
    print("%d passed, %d failed" % (passed, failed))
    sys.exit(1 if failed or refused or not passed else 0)


if __name__ == "__main__":
    main()
