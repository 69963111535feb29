#!/usr/bin/env python3
"""Writes the touch script of the tutorial session test from the tutorial replay.

  make_tutorial_script.py session REPLAY

REPLAY is tutorial_to_equipment.txt: a new game played through the whole tutorial to
the equipment screen, with no developer tools, by the look-ahead bot
(zorvane-lookahead --seed 15 --script ...). The session is that replay, then on the
equipment screen: the Shotgun crafted (which equips it), the company renamed, home
(which saves), quit.
"""
import sys


def replay_events(path):
    """The replay's event lines and the frame count its header gives."""
    events, frames = [], None
    with open(path, encoding="utf-8") as f:
        for line in f:
            line = line.strip()
            if line.startswith("# frames:"):
                frames = int(line.split(":", 1)[1])
            elif line and not line.startswith("#"):
                events.append(line)
    if frames is None:
        sys.exit(f"{path}: no '# frames:' line")
    return events, frames


def session(path):
    events, frames = replay_events(path)
    # The replay ends as the equipment screen opens; its first frame ignores touches.
    base = frames + 40
    # The secondary slot, the Shotgun's cell, the craft button held, then the
    # customize tab, the company name typed in, home, quit.
    steps = [(0, "down 420 1300"), (1, "up"), (20, "down 775 1195"), (21, "up"), (60, "down 590 500"),
             (170, "up"), (200, "down 350 1050"), (201, "up"), (240, "down 200 200"), (241, "up"),
             (250, "text ÄCME Ωmega"), (270, "key Enter"), (320, "down 120 1820"), (321, "up"), (400, "quit")]
    return events + [f"{base + d} {what}" for d, what in steps]


def main(argv):
    if len(argv) != 3 or argv[1] != "session":
        sys.exit(__doc__)
    sys.stdout.write("\n".join(session(argv[2])) + "\n")


if __name__ == "__main__":
    main(sys.argv)
