#!/usr/bin/env python3
"""Kill soak of the settings store and the photo album.

A writer process (tests/soak/soak_writer: the game's sound switch and album
service in a loop) is killed with SIGKILL at random moments, and so, a few
times, is the game itself (the headless program tapping the home screen's
sound switch). After every kill:
  - the store, if there is one, parses and holds a boolean sound switch;
  - every photo the writer reported as saved exists and decodes whole, and
    so does every other visible file of the album (no half-written file);
then the next start (the writer's start mode, or the game launched again)
must leave no temporary of the store or the album behind.

Prints kills, saves, leftovers found before the next start and failures;
exits 1 on any failure. The seed fixes the kill moments' sequence.
"""
import argparse
import json
import os
import random
import shutil
import signal
import subprocess
import sys
import time

STORE = "UserDefault.json"


def store_temporaries(store_dir):
    return [n for n in os.listdir(store_dir) if n.startswith(STORE + ".tmp.")] if os.path.isdir(store_dir) else []


def album_temporaries(album):
    return [n for n in os.listdir(album) if n.startswith(".photo.tmp.")] if os.path.isdir(album) else []


def visible_photos(album):
    return sorted(n for n in os.listdir(album) if not n.startswith(".")) if os.path.isdir(album) else []


class Soak:
    def __init__(self, args):
        self.args = args
        self.rng = random.Random(args.seed)
        self.work = os.path.abspath(args.work)
        shutil.rmtree(self.work, ignore_errors=True)
        self.store = os.path.join(self.work, "store")
        self.pictures = os.path.join(self.work, "pictures")
        self.album = os.path.join(self.pictures, "Beauty Salon", "default")
        os.makedirs(self.store)
        os.makedirs(self.pictures)
        self.env = dict(os.environ, XDG_PICTURES_DIR=self.pictures, SDL_AUDIODRIVER="dummy")
        self.verified = set()
        self.failures = []
        self.stats = dict(kills=0, program_kills=0, flips=0, photos=0, store_leftovers=0, album_leftovers=0)

    def fail(self, what):
        self.failures.append(what)
        print("kill soak: FAILED: " + what, flush=True)

    def check_store(self, when):
        path = os.path.join(self.store, STORE)
        if not os.path.exists(path):
            return
        try:
            with open(path, "rb") as f:
                doc = json.loads(f.read().decode("utf-8"))
        except (ValueError, UnicodeDecodeError) as e:
            self.fail("%s: the store does not parse (%s)" % (when, e))
            return
        if not isinstance(doc, dict) or not isinstance(doc.get("AllAudio"), bool):
            self.fail("%s: the store holds no boolean sound switch: %r" % (when, doc))

    def check_album(self, when, reported):
        for path in reported:
            if not os.path.isfile(path):
                self.fail("%s: reported photo %s is missing" % (when, path))
        fresh = [os.path.join(self.album, n) for n in visible_photos(self.album)]
        fresh = [p for p in fresh if p not in self.verified]
        if fresh:
            r = subprocess.run([self.args.writer, "verify"] + fresh, env=self.env, capture_output=True, text=True)
            if r.returncode != 0:
                self.fail("%s: a visible photo does not decode: %s" % (when, r.stdout.strip()))
            else:
                self.verified.update(fresh)

    def count_leftovers(self):
        self.stats["store_leftovers"] += bool(store_temporaries(self.store))
        self.stats["album_leftovers"] += bool(album_temporaries(self.album))

    def check_clean_after_start(self, when):
        left = store_temporaries(self.store) + album_temporaries(self.album)
        if left:
            self.fail("%s: temporaries survived the next start: %s" % (when, ", ".join(left)))

    def writer_kill(self, i):
        when = "kill %d" % i
        p = subprocess.Popen([self.args.writer, "loop", self.store], env=self.env, stdout=subprocess.PIPE,
                             stderr=subprocess.DEVNULL, text=True)
        time.sleep(self.rng.uniform(0.01, self.args.max_delay))
        p.send_signal(signal.SIGKILL)
        out, _ = p.communicate()
        self.stats["kills"] += 1
        lines = out.splitlines()
        reported = [l.split(" ", 1)[1] for l in lines if l.startswith("photo ")]
        self.stats["flips"] += sum(l.startswith("sound ") for l in lines)
        self.stats["photos"] += len(reported)
        self.check_store(when)
        self.check_album(when, reported)
        self.count_leftovers()
        r = subprocess.run([self.args.writer, "start", self.store], env=self.env, capture_output=True, text=True,
                           timeout=60)
        if r.returncode != 0:
            self.fail("%s: the next start failed (exit %d): %s" % (when, r.returncode, r.stderr[-400:]))
        self.check_store(when + ", after the next start")
        self.check_clean_after_start(when)

    # ---- the game itself, tapping the home screen's sound switch ----------

    def program_command(self, frames, script):
        return [self.args.program, "--headless", "--size", "320x480", "--frames", str(frames), "--writable",
                self.store, "--script", script]

    def find_sound_switch(self):
        dump = os.path.join(self.work, "home.json")
        script = os.path.join(self.work, "find.txt")
        with open(script, "w") as f:
            f.write("at 330 dump %s\n" % dump)
        subprocess.run(self.program_command(331, script), env=self.env, capture_output=True, timeout=300)
        try:
            with open(dump) as f:
                root = json.load(f)
        except (OSError, ValueError):
            return None
        canvas = root["bbox"]
        found = []

        def walk(n, shown):
            shown = shown and n.get("visible", False)
            if n.get("type") == "CheckBox" and shown:
                found.append(n["bbox"])
            for c in n.get("children", []):
                walk(c, shown)

        walk(root, True)
        if not found:
            return None
        b = found[0]
        sx, sy = 320 / canvas["width"], 480 / canvas["height"]
        return int((b["x"] + b["width"] / 2) * sx), int(480 - (b["y"] + b["height"] / 2) * sy)

    def program_kill(self, i, switch):
        when = "game kill %d" % i
        script = os.path.join(self.work, "taps.txt")
        with open(script, "w") as f:
            for k in range(400):
                f.write("at %d tap %d %d\n" % (330 + 3 * k, switch[0], switch[1]))
        p = subprocess.Popen(self.program_command(100000, script), env=self.env, stdout=subprocess.PIPE,
                             stderr=subprocess.DEVNULL, text=True)
        # The taps start right after the home screen comes up.
        for line in p.stdout:
            if line.startswith("event scene Home"):
                break
        time.sleep(self.rng.uniform(0.1, 2.0))
        p.send_signal(signal.SIGKILL)
        p.communicate()
        self.stats["program_kills"] += 1
        self.check_store(when)
        self.count_leftovers()
        with open(script, "w") as f:
            f.write("")
        r = subprocess.run(self.program_command(5, script), env=self.env, capture_output=True, timeout=300)
        if r.returncode != 0:
            self.fail("%s: the game did not start again (exit %d)" % (when, r.returncode))
        self.check_store(when + ", after the next start")
        self.check_clean_after_start(when)

    def run(self):
        start = time.time()
        for i in range(self.args.kills):
            self.writer_kill(i)
        if self.args.program and self.args.program_kills > 0:
            switch = self.find_sound_switch()
            if not switch:
                self.fail("the home screen shows no sound switch to tap")
            else:
                for i in range(self.args.program_kills):
                    self.program_kill(i, switch)
        s = self.stats
        print("kill soak: seed %d, %d writer kills, %d game kills, %d switch flips and %d photos reported, "
              "leftovers before the next start: store %d, album %d; %d failures; %.1f s"
              % (self.args.seed, s["kills"], s["program_kills"], s["flips"], s["photos"], s["store_leftovers"],
                 s["album_leftovers"], len(self.failures), time.time() - start), flush=True)
        return 1 if self.failures else 0


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--writer", required=True, help="the soak_writer program")
    ap.add_argument("--program", help="the game (salon), for the kills of the game itself")
    ap.add_argument("--kills", type=int, default=40)
    ap.add_argument("--program-kills", type=int, default=0)
    ap.add_argument("--max-delay", type=float, default=0.3, help="longest run before a kill, seconds")
    ap.add_argument("--seed", type=int, default=1)
    ap.add_argument("--work", default="kill-soak")
    sys.exit(Soak(ap.parse_args()).run())


if __name__ == "__main__":
    main()
