#!/usr/bin/env python3
"""Soaks the real binary: run after run of random touches and every key (the developer
tools on; every Nth run draws every frame for a screenshot), one save folder carried from run to run,
and now and then a save put in by hand: the fixture player at several points of the
game, or a file edited the way a curious player or a broken disk would.

  soak_binary.py GAME [--runs N] [--frames N] [--seed N] [--draw-every N] [--keep DIR]

A run fails when the game exits with anything but 0, prints a sanitizer report, hangs,
leaves a temporary file or a save that does not parse, or dumps a count out of range.
The last line sums up: runs, frames, the states and rooms the runs ended in, reports.
"""
import argparse
import json
import os
import random
import shutil
import subprocess
import sys
import tempfile
from collections import Counter

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(HERE)
FIXTURE = os.path.join(ROOT, "tests", "replays", "fixtures", "continued_game.json")
SAVE = "savedgame1.save"
W, H = 1080, 1920
CEILING = 2**31 - 1
MENU_X = [120 + i * (W - 240) // 4 for i in range(5)]  # the bottom menu's icons
KEYS = ([f"F{i}" for i in range(1, 13)] + [chr(c) for c in range(ord("A"), ord("Z") + 1)] +
        [str(d) for d in range(10)] + [f"KP{d}" for d in range(10)] +
        ["Up", "Down", "Left", "Right", "Enter", "Backspace", "Space", "Tab"])
# The developer tools' keys, pressed as often as all the others together.
DEV_KEYS = ["C", "W", "N", "M", "K", "D", "T", "0", "1", "2", "3", "4", "KP0", "KP1", "KP2", "F1", "F2", "F10",
            "F11", "F12"]
STATES = ["Idle", "Navigation", "Warp", "Combat", "MiningRun", "Arrived", "Spare", "Equipment", "Death", "Pause",
          "MainMenu", "Reward", "HyperWarp"]


def fixture():
    with open(FIXTURE, "rb") as f:
        return json.loads(f.read().rstrip(b"\0"))


def edited(change):
    def write(path):
        save = fixture()
        change(save)
        with open(path, "wb") as f:
            f.write(json.dumps(save).encode() + b"\0")
    return write


def star_map(save, change):
    places = json.loads(save["LIST_Overworld"])
    for p in places:
        if p != -1:
            change(p)
    save["LIST_Overworld"] = json.dumps(places)


def raw(data):
    def write(path):
        with open(path, "wb") as f:
            f.write(data)
    return write


def truncated(path):
    with open(FIXTURE, "rb") as f:
        data = f.read()
    raw(data[: len(data) // 2])(path)


def set_keys(**values):
    return edited(lambda s: s.update(values))


# What may lie in the save folder before a run (None: what the last run left).
SAVES = {
    "carried": None,
    "after the tutorial": set_keys(Milestone=7, Coin=200, Scrap=200),
    "rich": set_keys(Coin=5_000_000, Scrap=5_000_000, Milestone=40),
    "at the ceiling": set_keys(Coin=CEILING, Scrap=CEILING, Gem=CEILING, Milestone=CEILING),
    "other system": edited(lambda s: (s.update(Biome=1, Faction=1), star_map(s, lambda p: p.update(faction=1)))),
    "mining sites": edited(lambda s: star_map(s, lambda p: p.update(mine=1) if p["threat"] != 5 else None)),
    "huge name": set_keys(Company="N" * 900_000),
    "wrong types": set_keys(Coin="lots", **{"Equip[0]": 99, "LIST_logos": "[1,"}),
    "cut in half": truncated,
    "not JSON": raw(b"\xff\xfe garbage\0"),
    "none": "remove",
}
CARRIED_SHARE = 0.6  # of runs that keep the folder as the last run left it


def touch_script(rng, frames):
    """Random gestures: taps, long holds, drags, the back key, keys and typed text."""
    lines, f, down = [], 5, False
    if rng.random() < 0.5:
        lines.append("3 key F12")  # the developer keys that need Debug work from the start
    while f < frames - 2:
        pick = rng.random()
        if pick < 0.3:
            x, y = rng.choice(MENU_X) + rng.randint(-40, 40), H - rng.randint(20, 120)
        elif pick < 0.55:
            x, y = rng.randint(60, W - 60), rng.randint(H // 2, H - 150)
        else:
            x, y = rng.randint(-100, W + 100), rng.randint(-100, H + 100)
        if not down:
            lines.append(f"{f} down {x} {y}")
            down = True
            if rng.random() < 0.2:
                lines.append(f"{f} up")
                down = False
            elif rng.random() < 0.15:
                f += rng.randint(60, 240)  # a hold, as an upgrade takes
                continue
        elif rng.random() < 0.5:
            lines.append(f"{f} move {x} {y}")
        else:
            lines.append(f"{f} up")
            down = False
        r = rng.random()
        if r < 0.04:
            lines.append(f"{f} back")
        elif r < 0.12:
            lines.append(f"{f} key {rng.choice(DEV_KEYS if rng.random() < 0.5 else KEYS)}")
        elif r < 0.13:
            lines.append(f"{f} text {rng.choice(['ACME', 'Zorvane Co', 'x' * 40, 'caf' + chr(233)])}")
        f += rng.randint(1, 14 if down else 30)
    return "\n".join(lines) + "\n"


def hostile_folder(save_dir):
    """What a hostile machine leaves in the folder, kept there for the whole soak."""
    os.makedirs(save_dir, exist_ok=True)
    for name in (SAVE + ".damaged-1", SAVE + ".unreadable-1"):
        if not os.path.exists(os.path.join(save_dir, name)):
            os.mkfifo(os.path.join(save_dir, name))


def check_run(run, save_dir, dump_path, log):
    problems = []
    if run.returncode != 0:
        problems.append(f"exit status {run.returncode}")
    for marker in ("AddressSanitizer", "LeakSanitizer", "runtime error:", "Assertion"):
        if marker in log:
            problems.append(f"sanitizer report: {marker}")
    leftovers = [n for n in os.listdir(save_dir) if n.startswith(SAVE + ".tmp-")]
    if leftovers:
        problems.append(f"temporary files left: {leftovers}")
    save = os.path.join(save_dir, SAVE)
    if os.path.isfile(save):
        with open(save, "rb") as f:
            data = f.read()
        try:
            if len(json.loads(data.rstrip(b"\0"))) != 25:
                problems.append("the save does not hold 25 keys")
        except ValueError:
            problems.append("the save the game wrote does not parse")
    state = None
    try:
        with open(dump_path) as f:
            state = json.load(f)["state"]
        for key in ("Coin", "Scrap", "Gem", "Milestone"):
            if not 0 <= state[key] <= CEILING:
                problems.append(f"{key} = {state[key]}")
    except (OSError, ValueError, KeyError) as e:
        problems.append(f"no usable state dump: {e}")
    return problems, state


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("game")
    ap.add_argument("--runs", type=int, default=20)
    ap.add_argument("--frames", type=int, default=3600)
    ap.add_argument("--seed", type=int, default=1)
    ap.add_argument("--draw-every", type=int, default=4, help="draw every frame of every Nth run (slow)")
    ap.add_argument("--keep", help="work in this folder and keep it (default: a temporary one)")
    args = ap.parse_args()
    rng = random.Random(args.seed)
    work = args.keep or tempfile.mkdtemp(prefix="zorvane-binary-soak-")
    os.makedirs(work, exist_ok=True)
    save_dir = os.path.join(work, "save")
    hostile_folder(save_dir)
    env = dict(os.environ, SDL_AUDIODRIVER="dummy")
    env.setdefault("LSAN_OPTIONS", f"suppressions={ROOT}/.ci/lsan.supp:print_suppressions=0")
    frames_run, drawn_runs, ended, saves_used, reports = 0, 0, Counter(), Counter(), []
    try:
        for n in range(args.runs):
            start = "carried" if rng.random() < CARRIED_SHARE else rng.choice(list(SAVES)[1:])
            saves_used[start] += 1
            if SAVES[start] == "remove":
                if os.path.isfile(os.path.join(save_dir, SAVE)):
                    os.remove(os.path.join(save_dir, SAVE))
            elif SAVES[start]:
                SAVES[start](os.path.join(save_dir, SAVE))
            # Now and then a save killed mid-write.
            if rng.random() < 0.2:
                raw(b"half a save")(os.path.join(save_dir, f"{SAVE}.tmp-{rng.getrandbits(64):016x}"))
            script = os.path.join(work, "script.txt")
            with open(script, "w") as f:
                f.write(touch_script(rng, args.frames))
            dump = os.path.join(work, "state.json")
            if os.path.exists(dump):
                os.remove(dump)
            cmd = [args.game, "--headless", "--dev", "--seed", str(rng.randint(1, 10**9)), "--frames",
                   str(args.frames), "--input", script, "--save-dir", save_dir, "--dump-state", dump]
            drawn = n % args.draw_every == 0
            if drawn:
                cmd += ["--screenshot", f"{args.frames - 1}:{os.path.join(work, 'last.png')}"]
            try:
                run = subprocess.run(cmd, env=env, capture_output=True, text=True, errors="replace", timeout=600)
            except subprocess.TimeoutExpired:
                reports.append(f"run {n} (from {start}): hung")
                continue
            drawn_runs += drawn
            problems, state = check_run(run, save_dir, dump, run.stderr)
            # A run that quit from the pause menu never reaches the last frame's screenshot.
            if drawn and state and state.get("frame", args.frames) < args.frames:
                problems = [p for p in problems if p != "exit status 1"]
            frames_run += args.frames
            if state:
                ended[f"{STATES[state['Gamestate']] if 0 <= state['Gamestate'] < len(STATES) else state['Gamestate']}"
                      f"/{state.get('room')}"] += 1
            for p in problems:
                reports.append(f"run {n} (from {start}): {p}")
                print(f"run {n}: {p}\n  {' '.join(cmd)}\n{run.stderr[-2000:]}", file=sys.stderr)
    finally:
        if not args.keep:
            shutil.rmtree(work, ignore_errors=True)
    print(f"binary soak: {args.runs} runs ({drawn_runs} drawn), {frames_run} frames scripted, ended in {dict(ended)}, "
          f"saves put in {dict(saves_used)}, {len(reports)} reports")
    for r in reports:
        print("  " + r)
    return 1 if reports else 0


if __name__ == "__main__":
    sys.exit(main())
