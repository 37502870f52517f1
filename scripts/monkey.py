#!/usr/bin/env python3
"""Seeded monkey for the headless program.

Each run (one seed on one screen size) grows an input script round by round:
the program replays the script from launch (its virtual clock makes every
replay identical), dumps the scene tree at the end, and the monkey plans the
next few inputs from what that dump shows: taps on the buttons, check boxes,
menu items and model pictures on screen (those of an open dialog first),
drags of the spa and makeup tools onto the picture, swipes across shelves
and lists, the back key, background/foreground pairs, and whatever other
line kinds the program understands (see LINE_KINDS: a new kind is one entry,
used once a probe shows the program accepts it).

Every replay is watched for a crash (a signal or a non-zero exit), a
sanitizer report on standard error, a hang (no end within the time limit)
or a missing dump. A failing run keeps its script, seed, size and error
output under WORK/failures/, with a replay command that reproduces it
exactly. The summary gives runs, input events, scenes reached, crashes,
sanitizer reports and hangs; the exit status is 1 when any run failed.
"""
import argparse
import concurrent.futures
import json
import os
import random
import shutil
import subprocess
import sys
import tempfile
import time

SIZES = [(160, 240), (240, 320), (240, 400), (320, 480), (360, 640), (480, 800), (480, 854), (540, 960),
         (600, 800), (600, 1024)]

# Widgets a tap means something to, and the tools a finger drags.
TAPPABLE = {"Button", "CheckBox", "MenuItem", "MenuItemSprite", "ShapeButton"}
TOOLS = {"SpaTool", "MakeUpTool"}
SWIPEABLE = {"ScrollView", "PageView", "ListView"}
SANITIZER_MARKS = ("ERROR: AddressSanitizer", "ERROR: LeakSanitizer", "runtime error:",
                   "UndefinedBehaviorSanitizer", "SUMMARY: AddressSanitizer")


class View:
    """What one dump shows, in screen pixels of the run's frame."""

    def __init__(self, root, width, height):
        self.width, self.height = width, height
        canvas = root.get("bbox", {})
        self.sx = width / max(1.0, canvas.get("width", width))
        self.sy = height / max(1.0, canvas.get("height", height))
        self.entries = []  # (type, name, shown, box in pixels, dialog index or -1)
        self.scene = ""
        # The scene's layer is its first named child (a colour layer may come first).
        for child in root.get("children", []):
            if child.get("name"):
                self.scene = child["name"]
                break
        self._walk(root, True, -1)

    def _walk(self, node, shown, dialog):
        shown = shown and node.get("visible", False)
        b = node.get("bbox", {})
        x0, y0 = b.get("x", 0) * self.sx, b.get("y", 0) * self.sy
        box = (x0, self.height - (y0 + b.get("height", 0) * self.sy), b.get("width", 0) * self.sx,
               b.get("height", 0) * self.sy)  # left, top, width, height
        if node.get("name") == "PopUpLayer" and shown:
            dialog = len(self.entries)
        self.entries.append((node.get("type", ""), node.get("name", ""), shown, box, dialog))
        for c in node.get("children", []):
            self._walk(c, shown, dialog)

    def on_screen(self, box):
        cx, cy = box[0] + box[2] / 2, box[1] + box[3] / 2
        return box[2] > 0 and box[3] > 0 and 0 <= cx < self.width and 0 <= cy < self.height

    def of_types(self, types):
        found = [e for e in self.entries if e[0] in types and e[2] and self.on_screen(e[3])]
        # An open dialog takes the input: its own widgets first.
        top = max((e[4] for e in found), default=-1)
        in_dialog = [e for e in found if e[4] == top and top >= 0]
        return in_dialog if in_dialog else found

    def dialog_open(self):
        return any(e[4] >= 0 for e in self.entries if e[2])


class Plan:
    """The script being grown: lines, the current frame, counts."""

    def __init__(self, rng, width, height):
        self.rng, self.width, self.height = rng, width, height
        self.lines, self.frame, self.events = [], 0, 0  # events: counted when the run ends

    def add(self, text, frames):
        self.lines.append("at %d %s" % (self.frame, text))
        self.frame += frames

    def point(self, margin=0.0):
        r = self.rng
        return (int(r.uniform(margin, 1 - margin) * (self.width - 1)), int(r.uniform(margin, 1 - margin) * (self.height - 1)))

    def inside(self, box):
        r = self.rng
        return (int(box[0] + box[2] * r.uniform(0.25, 0.75)), int(box[1] + box[3] * r.uniform(0.25, 0.75)))

    def clamp(self, p):
        return (min(max(int(p[0]), 0), self.width - 1), min(max(int(p[1]), 0), self.height - 1))


# ---- line kinds -------------------------------------------------------------
# Each kind: weight (relative, given the view), planner (appends lines, returns
# True when the view may have changed), and a probe line that the program must
# accept for the kind to be used (None: always known).

def weight_tap(view):
    return 10 if view.of_types(TAPPABLE) else 0


def plan_tap(plan, view):
    widgets = view.of_types(TAPPABLE)
    # Going on is likelier than anything else, so that every scene is reached.
    onward = [any(k in e[1] for k in ("next", "play", "photo")) or e[0] == "ShapeButton" for e in widgets]
    e = plan.rng.choices(widgets, [6 if o else 1 for o in onward])[0]
    x, y = plan.clamp(plan.inside(e[3]))
    plan.add("tap %d %d" % (x, y), 2)
    # A child taps again where something happened: a shelf's next button
    # pages on and on, a second tap lands in the middle of a transition.
    for _ in range(plan.rng.choice([0, 0, 1, 2, 3])):
        plan.add("tap %d %d" % (x, y), plan.rng.choice([4, 20, 35]))
    return True


def weight_tool(view):
    return 8 if view.of_types(TOOLS) and not view.dialog_open() else 0


def plan_tool(plan, view):
    tool = plan.rng.choice(view.of_types(TOOLS))
    x0, y0 = tool[3][0] + tool[3][2] / 2, tool[3][1] + tool[3][3] / 2
    x1, y1 = plan.point(0.2)
    steps = plan.rng.randint(4, 24)
    plan.add("drag %d %d %d %d over %d" % (plan.clamp((x0, y0)) + plan.clamp((x1, y1)) + (steps,)), steps + 2)
    return False


def weight_swipe(view):
    return 3 if view.of_types(SWIPEABLE | TOOLS) else 0


def plan_swipe(plan, view):
    box = plan.rng.choice(view.of_types(SWIPEABLE | TOOLS))[3]
    y = box[1] + box[3] / 2
    x0, x1 = (plan.width * 0.85, plan.width * 0.15)
    if plan.rng.random() < 0.5:
        x0, x1 = x1, x0
    steps = plan.rng.randint(3, 12)
    plan.add("drag %d %d %d %d over %d" % (plan.clamp((x0, y)) + plan.clamp((x1, y)) + (steps,)), steps + 2)
    return True


def plan_anywhere(plan, view):
    if plan.rng.random() < 0.5:
        plan.add("tap %d %d" % plan.point(), 2)
    else:
        steps = plan.rng.randint(1, 10)
        plan.add("drag %d %d %d %d over %d" % (plan.point() + plan.point() + (steps,)), steps + 2)
    return True


def plan_back(plan, view):
    plan.add("key back", 2)
    return True


def plan_pause(plan, view):
    plan.add("background", plan.rng.choice([1, 2, 10, 40]))
    plan.add("foreground", 2)
    return False


def plan_lose_context(plan, view):
    plan.add("lose-context", 2)
    return False


def plan_fingers(plan, view):
    a, b = plan.point(0.1), plan.point(0.1)
    steps = plan.rng.randint(2, 8)
    plan.add("finger 0 down %d %d" % a, 1)
    plan.add("finger 1 down %d %d" % b, 1)
    for i in range(1, steps + 1):
        t = i / steps
        plan.add("finger 0 move %d %d" % plan.clamp((a[0] + (b[0] - a[0]) * t, a[1])), 0)
        plan.add("finger 1 move %d %d" % plan.clamp((b[0], b[1] + (a[1] - b[1]) * t)), 1)
    first = plan.rng.random() < 0.5
    plan.add("finger %d up %d %d" % ((0,) + a if first else (1,) + b), 1)
    plan.add("finger %d up %d %d" % ((1,) + b if first else (0,) + a), 2)
    return True


def plan_cancel(plan, view):
    widgets = view.of_types(TAPPABLE | TOOLS)
    p = plan.inside(plan.rng.choice(widgets)[3]) if widgets else plan.point()
    plan.add("finger 0 down %d %d" % plan.clamp(p), plan.rng.randint(1, 6))
    plan.add("cancel-touches", 2)
    return False


LINE_KINDS = [
    # name, weight(view), planner, probe line
    ("tap", weight_tap, plan_tap, None),
    ("tool", weight_tool, plan_tool, None),
    ("swipe", weight_swipe, plan_swipe, None),
    ("anywhere", lambda v: 1, plan_anywhere, None),
    ("back", lambda v: 1.2, plan_back, None),
    ("pause", lambda v: 0.8, plan_pause, None),
    ("lose-context", lambda v: 0.5, plan_lose_context, "at 0 lose-context"),
    ("fingers", lambda v: 1, plan_fingers, "at 0 finger 0 down 1 1\nat 1 finger 0 up 1 1"),
    ("cancel", lambda v: 0.5, plan_cancel, "at 0 finger 0 down 1 1\nat 1 cancel-touches"),
]


# ---- running the program ----------------------------------------------------

class Runner:
    def __init__(self, args):
        self.args = args
        self.program = os.path.abspath(args.program)

    def execute(self, lines, frames, width, height, dump):
        """Replays from launch; returns (failure kind or None, View or None, stderr, events)."""
        with tempfile.TemporaryDirectory(prefix="monkey-") as tmp:
            script = os.path.join(tmp, "script.txt")
            with open(script, "w") as f:
                f.write("\n".join(lines + (["at %d dump %s" % (frames - 1, dump)] if dump else [])) + "\n")
            env = dict(os.environ, XDG_PICTURES_DIR=os.path.join(tmp, "pictures"), SDL_AUDIODRIVER="dummy")
            cmd = [self.program, "--headless", "--size", "%dx%d" % (width, height), "--frames", str(frames),
                   "--writable", os.path.join(tmp, "store"), "--script", script]
            limit = self.args.time_limit + frames / self.args.min_fps
            # A replay is deterministic, so a real hang hangs again; one that
            # only ran late on a busy machine gets a second, longer chance.
            for attempt in (1, 2):
                try:
                    r = subprocess.run(cmd, env=env, capture_output=True, text=True, errors="replace",
                                       timeout=limit * attempt * 2 - limit)
                    break
                except subprocess.TimeoutExpired as e:
                    if attempt == 2:
                        err = e.stderr.decode("utf-8", "replace") if isinstance(e.stderr, bytes) else (e.stderr or "")
                        return "hang", None, err, []
            events = [l[6:] for l in r.stdout.splitlines() if l.startswith("event ")]
            if "end" in events and r.returncode == 0:
                return "quit", None, r.stderr, events
            if any(m in r.stderr for m in SANITIZER_MARKS):
                return "sanitizer", None, r.stderr, events
            if r.returncode != 0:
                return "crash", None, r.stderr, events
            if not dump:
                return None, None, r.stderr, events
            try:
                with open(dump) as f:
                    return None, View(json.load(f), width, height), r.stderr, events
            except (OSError, ValueError):
                return "no-dump", None, r.stderr, events

    def supported(self, probe):
        with tempfile.TemporaryDirectory(prefix="monkey-probe-") as tmp:
            script = os.path.join(tmp, "probe.txt")
            with open(script, "w") as f:
                f.write(probe + "\n")
            r = subprocess.run([self.program, "--headless", "--size", "64x96", "--frames", "2", "--writable",
                                os.path.join(tmp, "store"), "--script", script],
                               env=dict(os.environ, SDL_AUDIODRIVER="dummy"), capture_output=True, timeout=300)
            return r.returncode == 0


def one_run(runner, kinds, seed, args):
    # The seed alone picks the size and every choice, so that a seed given
    # again (with the same sizes) replays its run exactly.
    width, height = SIZES[(seed - 1) % len(SIZES)]
    rng = random.Random("%d %dx%d" % (seed, width, height))
    plan = Plan(rng, width, height)
    plan.frame = rng.randint(200, 320)  # loading, then input
    scenes, result = set(), dict(seed=seed, size="%dx%d" % (width, height), failure=None)
    quits = 0
    saved = None  # the plan before the last round, to go back to when the game quits
    with tempfile.TemporaryDirectory(prefix="monkey-dump-") as tmp:
        round_no = 0
        while round_no <= args.rounds:
            dump = os.path.join(tmp, "look%d.json" % round_no)
            failure, view, stderr, events = runner.execute(plan.lines, plan.frame + 1, width, height, dump)
            if failure == "quit" and saved and quits < 3:
                # The monkey found the way out of the game: plan that round again.
                quits += 1
                plan.lines, plan.frame, plan.events, view = saved
            elif failure == "quit":
                break
            elif failure:
                result.update(failure=failure, stderr=stderr, lines=list(plan.lines), frames=plan.frame + 1)
                break
            else:
                scenes.add(view.scene)
                round_no += 1
            if round_no > args.rounds:
                break
            saved = (list(plan.lines), plan.frame, plan.events, view)
            for _ in range(rng.randint(2, args.per_round)):
                live = [(k, w(view)) for k, w in kinds]
                live = [(k, w) for k, w in live if w > 0]
                kind = rng.choices([k for k, _ in live], [w for _, w in live])[0]
                changed = kind[2](plan, view)
                plan.frame += rng.choice([1, 3, 8, 15, 20, 30, 60])
                if changed and rng.random() < 0.6:
                    break
    # Every input line counts: a drag is one, a tap repeated is several.
    plan.events = sum(1 for l in plan.lines if " dump " not in l and " shot " not in l)
    result.update(events=plan.events, scenes=sorted(s for s in scenes if s), frames=plan.frame, quits=quits)
    if result["failure"]:
        keep_failure(args, result)
    return result


def keep_failure(args, result):
    where = os.path.join(os.path.abspath(args.work), "failures", "seed%d-%s" % (result["seed"], result["size"]))
    os.makedirs(where, exist_ok=True)
    with open(os.path.join(where, "script.txt"), "w") as f:
        f.write("# monkey seed %d on %s: %s\n" % (result["seed"], result["size"], result["failure"]))
        f.write("\n".join(result["lines"]) + "\n")
    with open(os.path.join(where, "stderr.txt"), "w") as f:
        f.write(result.get("stderr") or "")
    with open(os.path.join(where, "replay.sh"), "w") as f:
        f.write("#!/bin/sh\n# Replays the failing run exactly (or run the monkey again: --seeds %d --sizes %s).\n"
                "exec \"${SALON:-%s}\" --headless --size %s --frames %d --writable \"$(mktemp -d)\" "
                "--script \"$(dirname \"$0\")/script.txt\"\n"
                % (result["seed"], result["size"], os.path.abspath(args.program), result["size"], result["frames"]))
    os.chmod(os.path.join(where, "replay.sh"), 0o755)
    result["kept"] = where


def parse_seeds(text):
    seeds = []
    for part in text.split(","):
        if "-" in part:
            a, b = part.split("-", 1)
            seeds.extend(range(int(a), int(b) + 1))
        elif part:
            seeds.append(int(part))
    return seeds


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--program", required=True, help="the game (salon)")
    ap.add_argument("--seeds", default="1-3", help="e.g. 1-50 or 4,9,12")
    ap.add_argument("--sizes", default="all", help="'all' (seed N on the Nth size, in turn) or WxH,WxH")
    ap.add_argument("--rounds", type=int, default=8, help="dumps planned from per run")
    ap.add_argument("--per-round", type=int, default=6, help="most inputs planned from one dump")
    ap.add_argument("--jobs", type=int, default=2)
    ap.add_argument("--time-limit", type=float, default=60, help="seconds a replay may take beyond its frames")
    ap.add_argument("--min-fps", type=float, default=15, help="slowest frame rate that is not a hang")
    ap.add_argument("--work", default="monkey")
    args = ap.parse_args()
    if args.sizes != "all":
        global SIZES
        SIZES = [tuple(int(v) for v in s.split("x")) for s in args.sizes.split(",")]
    shutil.rmtree(os.path.join(os.path.abspath(args.work), "failures"), ignore_errors=True)

    runner = Runner(args)
    kinds = [(k, k[1]) for k in LINE_KINDS if k[3] is None or runner.supported(k[3])]
    print("monkey: line kinds " + ", ".join(k[0] for k, _ in kinds), flush=True)
    start = time.time()
    seeds = parse_seeds(args.seeds)
    results = []
    with concurrent.futures.ThreadPoolExecutor(max_workers=max(1, args.jobs)) as pool:
        futures = [pool.submit(one_run, runner, kinds, seed, args) for seed in seeds]
        for fut in concurrent.futures.as_completed(futures):
            r = fut.result()
            results.append(r)
            print("monkey: seed %d %s: %d events, %d frames, scenes %s%s" % (
                r["seed"], r["size"], r["events"], r["frames"], " ".join(r["scenes"]),
                "; %s, kept in %s" % (r["failure"], r["kept"]) if r["failure"] else ""), flush=True)
    scenes = sorted(set(s for r in results for s in r["scenes"]))
    count = lambda kind: sum(r["failure"] == kind for r in results)
    print("monkey: %d runs, %d events, scenes reached: %s; crashes %d, sanitizer reports %d, hangs %d, "
          "missing dumps %d; %.0f s" % (len(results), sum(r["events"] for r in results), " ".join(scenes),
                                       count("crash"), count("sanitizer"), count("hang"), count("no-dump"),
                                       time.time() - start), flush=True)
    sys.exit(1 if any(r["failure"] for r in results) else 0)


if __name__ == "__main__":
    main()
