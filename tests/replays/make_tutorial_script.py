#!/usr/bin/env python3
"""Writes the touch script of a new game played through the whole tutorial, with no
developer tools, so it can be re-made after a change.

  make_tutorial_script.py replay    the tutorial, then the first visit to the equipment screen
  make_tutorial_script.py session   the same, then craft the Rail Gun (which equips it), rename the company, home, quit

Seed 15 (the frames below are found for it): its first two star-map records are both
threat-0 bounties. The script: "Begin", the developer's note's "Continue", the contact's
message waited out, a steer that takes the first ring, a second steer (the laser ring)
held into the first fight, a finger sweeping the ship until the fight is won, the
reward screen's "CONTINUE", the marked star-map icon, location 1 and "WARP NOW", a
sweep through the second fight (laser and missiles), "CONTINUE" again, and the
equipment icon that milestone 5 has opened.
"""
import sys

from make_touch_script import finger_sweep

SEED = 88
BEGIN = (540, 527)
NOTE_CONTINUE = (540, 1620)
REWARD_CONTINUE = (330, 826)
NAV_ICON = (330, 1820)
EQUIP_ICON = (540, 1820)
LOCATION_1 = (773, 1157)
WARP_NOW = (890, 807)


def tap(f, xy):
    return [f"{f} down {xy[0]} {xy[1]}", f"{f + 1} up"]


def fight(start, end, sweep, lift, finger_y):
    """The finger held and swept left and right, lifted now and then (which fires the
    secondary gun)."""
    return finger_sweep(start, end, period=sweep, lift_every=lift, y=finger_y)


def tutorial():
    out = tap(20, BEGIN) + tap(60, NOTE_CONTINUE)
    # The contact's message ends by itself near frame 600: Arrived, the first ring.
    out += ["720 down 540 1400", "760 move 600 1300", "800 up"]
    # Milestone 1 at 920: the laser and its ring; this steer takes it, and the first
    # fight starts 120 frames later under the same finger, and is won before 6140.
    out += fight(900, 6140, 240, 90, 1700)
    out += tap(6300, REWARD_CONTINUE)  # milestone 3: Idle, the marker, "Bounty Nearby! "
    out += tap(6500, NAV_ICON) + tap(6560, LOCATION_1) + tap(6640, WARP_NOW)
    # Arrival near 6980, milestone 4 (missiles) 30 frames later, the fight 120 after
    # arrival; won before 11180.
    out += fight(7000, 11180, 120, 90, 1700)
    out += tap(11320, REWARD_CONTINUE)  # Idle at milestone 5: the equipment icon is there
    out += tap(11400, EQUIP_ICON)
    return out


def session():
    # On the equipment screen: the secondary slot, the Rail Gun's cell, the craft
    # button held (crafting equips it), then the customize tab, the company name typed
    # in, and home, which saves; then quit.
    base = 11460
    steps = [(0, "down 420 1300"), (1, "up"), (20, "down 645 1300"), (21, "up"), (60, "down 590 500"),
             (170, "up"), (200, "down 350 1050"), (201, "up"), (240, "down 200 200"), (241, "up"),
             (250, "text ÄCME Ωmega"), (270, "key Enter"), (320, "down 120 1820"), (321, "up"), (400, "quit")]
    return tutorial() + [f"{base + d} {what}" for d, what in steps]


def main(argv):
    if len(argv) != 2 or argv[1] not in ("replay", "session"):
        sys.exit(__doc__)
    if argv[1] == "replay":
        about = ["A new game through the whole tutorial with no developer tools: the opening",
                 "scene, both rings, the first fight, the marked star-map icon and a warp, the",
                 "second fight with the missiles, and at milestone 5 the first visit to the",
                 "equipment screen. Made by make_tutorial_script.py."]
        lines = [f"# {l}" for l in about] + [f"# seed: {SEED}", "# frames: 11500", "# flags:"] + tutorial()
    else:
        lines = session()
    sys.stdout.write("\n".join(lines) + "\n")


if __name__ == "__main__":
    main(sys.argv)
