#!/usr/bin/env python3
"""Seeded monkey for the headless program.

Each run (one seed on one screen size) drives one live program under
--control for hundreds of rounds, as a long session does: each round it
reads the dump of the scene tree the program wrote at the end of the last
round, plans the next few inputs from what that shows, sends them with a
dump and a sync, and waits for the program to get there. Inputs: taps on
the buttons, check boxes, menu items and model pictures on screen (those of
an open dialog first), drags of the spa and makeup tools onto the picture,
swipes across shelves and lists, the back key, background/foreground
pairs, and whatever other line kinds the program understands (see
LINE_KINDS: a new kind is one entry, used once a probe shows the program
accepts it). When the game quits, it is launched again on the same store
and album.

Every round is watched for a crash (a signal or a non-zero exit), a
sanitizer report on standard error, a hang (no sync within the time
limit), a refused step or a missing dump; at the end every photo in the
album must be a whole JPEG and no temporary may be left. A failing run
keeps its script (and those of the launches before it), seed, size and
error output under WORK/failures/, with a replay.sh that plays it again
from launch as plain scripts (the virtual clock makes that exact). The
summary gives runs, rounds, input events, photos, scenes reached and each
kind of failure; the exit status is 1 when any run failed.
"""
import argparse
import concurrent.futures
import json
import os
import queue
import random
import shutil
import subprocess
import sys
import tempfile
import threading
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

class Session:
    """One live program under --control: steps go in on standard input, and
    each round ends with a dump and a sync that the program answers with
    "event synced N" once it has run to that frame. Everything sent is kept,
    so that a failure can be replayed from launch as a plain script."""

    def __init__(self, runner, width, height, work):
        self.runner, self.width, self.height = runner, width, height
        self.lines = []  # every step sent, in order: the replay script
        self.events = queue.Queue()
        self.err_path = os.path.join(work, "stderr-%d.txt" % time.monotonic_ns())
        self.err = open(self.err_path, "w")
        self.err_seen = 0
        env = dict(os.environ, SDL_AUDIODRIVER="dummy")
        cmd = [runner.program, "--headless", "--control", "--size", "%dx%d" % (width, height),
               "--writable", os.path.join(work, "store"), "--pictures", os.path.join(work, "pictures")]
        self.proc = subprocess.Popen(cmd, env=env, stdin=subprocess.PIPE, stdout=subprocess.PIPE, stderr=self.err,
                                     text=True, errors="replace", bufsize=1)
        threading.Thread(target=self._read, daemon=True).start()

    def _read(self):
        for line in self.proc.stdout:
            self.events.put(line.rstrip("\n"))
        self.events.put(None)

    def stderr(self):
        if not self.err.closed:
            self.err.flush()
        with open(self.err_path, errors="replace") as f:
            return f.read()

    def sanitizer_report(self):
        """True when the error output written since the last look holds one."""
        if not self.err.closed:
            self.err.flush()
        with open(self.err_path, errors="replace") as f:
            f.seek(self.err_seen)
            text = f.read()
        # A mark cut in two by the last look is found whole in the next.
        self.err_seen = max(self.err_seen, self.err_seen + len(text.encode()) - 64)
        return any(m in text for m in SANITIZER_MARKS)

    def round(self, lines, frame, dump, seconds):
        """Sends the round's steps, a dump and a sync to frame; returns
        (None or the failure kind, View or None). "quit" when the game ended."""
        self.lines.extend(lines + ["at %d dump %s" % (frame, dump)])
        try:
            self.proc.stdin.write("\n".join(lines + ["at %d dump %s" % (frame, dump), "sync %d" % frame]) + "\n")
            self.proc.stdin.flush()
        except (BrokenPipeError, OSError):
            pass  # the program is gone: its end is read below
        deadline = time.monotonic() + seconds
        while True:
            try:
                line = self.events.get(timeout=max(0.0, deadline - time.monotonic()))
            except queue.Empty:
                return "hang", None
            if line is None:
                self.proc.wait()
                if self.sanitizer_report():
                    return "sanitizer", None
                return ("quit" if self.proc.returncode == 0 else "crash"), None
            if line == "event end":
                return "quit", None
            if line.startswith("event control-error"):
                return "control-error", None
            if line == "event synced %d" % frame:
                break
        if self.sanitizer_report():
            return "sanitizer", None
        try:
            with open(dump) as f:
                return None, View(json.load(f), self.width, self.height)
        except (OSError, ValueError):
            return "no-dump", None

    def close(self, seconds):
        """Ends the input; the program runs to its last step and ends. Returns
        None or the failure kind."""
        try:
            self.proc.stdin.close()
        except OSError:
            pass
        try:
            self.proc.wait(timeout=seconds)
        except subprocess.TimeoutExpired:
            self.kill()
            return "hang"
        self.err.close()
        if self.sanitizer_report():
            return "sanitizer"
        return None if self.proc.returncode == 0 else "crash"

    def kill(self):
        if self.proc.poll() is None:
            self.proc.kill()
            self.proc.wait()
        self.err.close()

    def script(self):
        """The steps sent, as a script that replays the session from launch
        (the dumps, which change nothing, left out)."""
        return [l for l in self.lines if " dump " not in l]


class Runner:
    def __init__(self, args):
        self.args = args
        self.program = os.path.abspath(args.program)

    def supported(self, probe):
        with tempfile.TemporaryDirectory(prefix="monkey-probe-") as tmp:
            script = os.path.join(tmp, "probe.txt")
            with open(script, "w") as f:
                f.write(probe + "\n")
            r = subprocess.run([self.program, "--headless", "--size", "64x96", "--frames", "2", "--writable",
                                os.path.join(tmp, "store"), "--script", script],
                               env=dict(os.environ, SDL_AUDIODRIVER="dummy"), capture_output=True, timeout=300)
            return r.returncode == 0


def damaged_photos(pictures):
    """Photos in the album that are not whole JPEG files, and temporaries left."""
    bad = []
    for root, _, names in os.walk(pictures):
        for n in names:
            path = os.path.join(root, n)
            if n.startswith("."):
                bad.append(path + " (a temporary left behind)")
                continue
            with open(path, "rb") as f:
                data = f.read()
            if not (data.startswith(b"\xff\xd8") and data.rstrip(b"\0").endswith(b"\xff\xd9")):
                bad.append(path)
    return bad


def one_run(runner, kinds, seed, args):
    # The seed alone picks the size and every choice, so that a seed given
    # again (with the same sizes) plays its run exactly.
    width, height = SIZES[(seed - 1) % len(SIZES)]
    rng = random.Random("%d %dx%d" % (seed, width, height))
    result = dict(seed=seed, size="%dx%d" % (width, height), failure=None)
    scenes, quits, events, frames, total_frames = set(), 0, 0, 0, 0
    earlier = []  # (script, frames) of each launch before the current one
    with tempfile.TemporaryDirectory(prefix="monkey-") as work:
        dump = os.path.join(work, "look.json")
        session, plan, view = None, None, None
        round_no = 0
        while round_no <= args.rounds and not result["failure"]:
            if session is None:
                # Launch (again, after the game quit: the same store and album,
                # as a player opening it again).
                session = Session(runner, width, height, work)
                plan = Plan(rng, width, height)
                plan.frame = rng.randint(200, 320)  # loading, then input
                sent, view = 0, None
            if view is not None:
                for _ in range(rng.randint(2, args.per_round)):
                    live = [(k, w(view)) for k, w in kinds]
                    live = [(k, w) for k, w in live if w > 0]
                    kind = rng.choices([k for k, _ in live], [w for _, w in live])[0]
                    changed = kind[2](plan, view)
                    plan.frame += rng.choice([1, 3, 8, 15, 20, 30, 60])
                    if changed and rng.random() < 0.6:
                        break
            new, sent = plan.lines[sent:], len(plan.lines)
            if os.path.exists(dump):
                os.unlink(dump)
            steps = plan.frame - (frames if view is not None else 0)
            failure, view = session.round(new, plan.frame, dump, args.time_limit + steps / args.min_fps)
            events += len(new)
            if failure == "quit" and quits < args.rounds:
                # The monkey found the way out of the game: it is launched again.
                quits += 1
                total_frames += plan.frame
                earlier.append((session.script(), plan.frame + 1))
                failure = session.close(args.time_limit)
                if failure:
                    result.update(failure=failure, stderr=session.stderr(), lines=session.script(),
                                  frames=plan.frame + 1)
                    break
                session = None
                continue
            if failure == "quit":
                break
            if failure:
                session.kill()
                result.update(failure=failure, stderr=session.stderr(), lines=session.script(),
                              frames=plan.frame + 1)
                break
            frames = plan.frame
            plan.frame += 1  # the dump's frame is drawn: input goes on from the next
            scenes.add(view.scene)
            round_no += 1
        if session is not None and not result["failure"]:
            total_frames += plan.frame
            failure = session.close(args.time_limit + 60)
            if failure:
                result.update(failure=failure, stderr=session.stderr(), lines=session.script(),
                              frames=plan.frame + 1)
        if not result["failure"]:
            bad = damaged_photos(os.path.join(work, "pictures"))
            if bad:
                result.update(failure="damaged-photo", stderr="\n".join(bad) + "\n",
                              lines=session.script() if session else [], frames=plan.frame + 1)
        photos = sum(len([n for n in names if not n.startswith(".")]) for _, _, names in os.walk(os.path.join(work, "pictures")))
    result.update(events=events, scenes=sorted(s for s in scenes if s), rounds=round_no, quits=quits, photos=photos)
    result.setdefault("frames", total_frames)
    result["earlier"] = earlier
    if result["failure"]:
        keep_failure(args, result)
    return result


def keep_failure(args, result):
    """The failing launch's script, the scripts of the launches before it in
    the same run (they left the store and the album it started with), its
    error output, and a replay.sh that plays them all in order on one fresh
    writable folder."""
    where = os.path.join(os.path.abspath(args.work), "failures", "seed%d-%s" % (result["seed"], result["size"]))
    os.makedirs(where, exist_ok=True)
    runs = result.get("earlier", []) + [(result["lines"], result["frames"])]
    commands = []
    for i, (lines, frames) in enumerate(runs):
        name = "script.txt" if i == len(runs) - 1 else "launch%d.txt" % (i + 1)
        with open(os.path.join(where, name), "w") as f:
            f.write("# monkey seed %d on %s: %s\n" % (
                result["seed"], result["size"], result["failure"] if name == "script.txt" else "launch %d, quit" % (i + 1)))
            f.write("\n".join(lines) + "\n")
        commands.append("\"$salon\" --headless --size %s --frames %d --writable \"$w/store\" --pictures \"$w/pictures\" "
                        "--script \"$here/%s\"" % (
            result["size"], frames, name))
    with open(os.path.join(where, "stderr.txt"), "w") as f:
        f.write(result.get("stderr") or "")
    with open(os.path.join(where, "replay.sh"), "w") as f:
        f.write("#!/bin/sh\n# Replays the failing run exactly (or run the monkey again: --seeds %d --sizes %s).\n"
                "salon=\"${SALON:-%s}\" here=$(dirname \"$0\") w=$(mktemp -d)\n"
                "export SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}\n"
                % (result["seed"], result["size"], os.path.abspath(args.program)))
        for c in commands[:-1]:
            f.write(c + " > /dev/null\n")
        f.write("exec " + commands[-1] + "\n")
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
    ap.add_argument("--rounds", type=int, default=300, help="rounds per seed, each planned from a fresh dump")
    ap.add_argument("--per-round", type=int, default=6, help="most inputs planned from one dump")
    ap.add_argument("--jobs", type=int, default=2)
    ap.add_argument("--time-limit", type=float, default=60, help="seconds a round may take beyond its frames")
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
            print("monkey: seed %d %s: %d rounds, %d events, %d frames, %d photos, %d launches, scenes %s%s" % (
                r["seed"], r["size"], r["rounds"], r["events"], r["frames"], r["photos"], r["quits"] + 1,
                " ".join(r["scenes"]),
                "; %s, kept in %s" % (r["failure"], r["kept"]) if r["failure"] else ""), flush=True)
    scenes = sorted(set(s for r in results for s in r["scenes"]))
    count = lambda kind: sum(r["failure"] == kind for r in results)
    print("monkey: %d runs, %d rounds, %d events, %d photos, scenes reached: %s; crashes %d, sanitizer reports %d, "
          "hangs %d, missing dumps %d, refused steps %d, damaged photos %d; %.0f s" % (
              len(results), sum(r["rounds"] for r in results), sum(r["events"] for r in results),
              sum(r["photos"] for r in results), " ".join(scenes), count("crash"), count("sanitizer"), count("hang"),
              count("no-dump"), count("control-error"), count("damaged-photo"), time.time() - start), flush=True)
    sys.exit(1 if any(r["failure"] for r in results) else 0)


if __name__ == "__main__":
    main()
