#!/usr/bin/env python3
"""Writes the touch scripts of the test fights, so they can be re-made after a change.

  make_touch_script.py sweep THREAT FRAMES SEED [SHIELD_AT]
                                                  the finger sweeps the ship left and right,
                                                  and taps the shield button at SHIELD_AT
  make_touch_script.py boss FRAMES SEED SHIELD_AT  the boss bounty: the key D clears the nine
                                                  waves before the boss, then the sweep fights it
  make_touch_script.py random FRAMES SEED         taps, holds and releases at random
  make_touch_script.py soak FRAMES SEED           the same, never touching the pause menu's
                                                  Quit row, so a long run plays to its end
  make_touch_script.py continued FRAMES SEED LIFT  a game continued from the fixture save: no
                                                  developer tools, the star map, a bounty, the
                                                  sweep until LIFT, the reward's Continue
  make_touch_script.py mining FRAMES SEED LIFT MINE_AT REWARD_AT
                                                  the same from the fixture save to its mining
                                                  record: the sweep until LIFT, the mining run
                                                  worked from MINE_AT, Continue at REWARD_AT

Both start the same way: developer tools on (F12), a touch-down in the main menu that
starts play equipped, then the test-fight key of the threat. The sweep lifts the
finger now and then, since a lift is what fires the secondary gun. The random script
draws from its own generator (a fixed seed gives the same script on every machine).
"""
import sys

W, H = 1080, 1920
LO, HI = 250, 830      # inside the flight limits, clear of the shield button's spot
FINGER_Y = 1440
SWEEP = 240            # frames for one sweep across and back
LIFT_EVERY = 90        # a lift (one secondary shot) every so many frames
SHIELD = (75, H - 850)  # the shield button


def finger_sweep(start, end, period=SWEEP, lift_every=LIFT_EVERY, y=FINGER_Y, lo=LO, hi=HI, shield_at=None):
    """The finger down at START and swept left and right across LO..HI at height Y,
    once across and back every PERIOD frames, lifted every LIFT_EVERY frames (a lift
    fires the secondary gun) and at SHIELD_AT to tap the shield button, up at END."""
    out = [f"{start} down {lo} {y}"]
    for f in range(start + 4, end, 4):
        phase = ((f - start) % period) / period
        x = lo + (hi - lo) * (2 * phase if phase < 0.5 else 2 - 2 * phase)
        if shield_at is not None and f <= shield_at < f + 4:
            out += [f"{f} up", f"{f + 1} down {SHIELD[0]} {SHIELD[1]}", f"{f + 2} up", f"{f + 3} down {x:.0f} {y}"]
        elif (f - start) % lift_every == 0:
            out += [f"{f} up", f"{f + 1} down {x:.0f} {y}"]
        else:
            out.append(f"{f} move {x:.0f} {y}")
    out.append(f"{end} up")
    return out


def header(lines, seed, frames):
    return [f"# {l}" for l in lines] + [f"# seed: {seed}", f"# frames: {frames}", "# flags: --dev"]


def opening(threat):
    return ["5 key F12", "10 down 540 1200", "11 up", f"20 key {threat}"]


def sweep(threat, frames, seed, shield_at=None, skip_waves=0):
    if skip_waves:
        about = ["The threat-4 test bounty from the command line: developer tools on, play",
                 "started with a touch in the main menu, the key 4, the key D clearing the first",
                 f"{skip_waves} waves as they come (the boss spawns with the last), then a finger sweeping",
                 "the ship left and right under the boss, the shield tapped once, until the",
                 "boss is shot down and the fight won. Made by make_touch_script.py."]
    else:
        about = [f"A threat-{threat} test fight from the command line: developer tools on, play",
                 "started with a touch in the main menu, the test-fight key, then a finger",
                 "sweeping the ship left and right (lifting now and then to fire the secondary",
                 "gun, the shield tapped once) until the fight is won. Made by make_touch_script.py."]
    out = header(about, seed, frames)
    out += opening(threat)
    start = 30
    # A wave spawns a frame after the last is gone: one D a wave, and none once the
    # boss is out, since D destroys every enemy, the boss too.
    out += finger_sweep(start, frames - 1, shield_at=shield_at)
    out += [f"{start + 30 + 40 * i} key D" for i in range(skip_waves)]
    head = [l for l in out if l.startswith("#")]
    return head + sorted((l for l in out if not l.startswith("#")), key=lambda l: int(l.split()[0]))


class Lcg:
    """A 64-bit linear congruential generator: the same numbers in every Python."""

    def __init__(self, seed):
        self.s = seed & 0xFFFFFFFFFFFFFFFF

    def below(self, n):
        self.s = (self.s * 6364136223846793005 + 1442695040888963407) & 0xFFFFFFFFFFFFFFFF
        return (self.s >> 33) % n


# The pause menu's Quit row (700 x 100 centred at x 540, y 730): two touches there end the game.
QUIT_ROW = (190, 680, 890, 780)


def in_quit_row(x, y):
    return QUIT_ROW[0] <= x <= QUIT_ROW[2] and QUIT_ROW[1] <= y <= QUIT_ROW[3]


def random_touches(frames, seed, stay=False):
    about = ["Taps, holds and releases at random through a test fight, anywhere on and",
             "past the screen, with moves while held and some back keys. Made by",
             "make_touch_script.py."]
    if stay:
        about[-1] = "make_touch_script.py soak: the pause menu's Quit row is never touched."
    out = header(about, seed, frames)
    out += opening(2)
    r = Lcg(seed)
    f, down = 30, False
    while f < frames - 1:
        pick = r.below(100)
        # Points a little past every edge too: a finger can slide off the glass.
        x, y = r.below(W + 200) - 100, r.below(H + 200) - 100
        while stay and in_quit_row(x, y):
            x, y = r.below(W + 200) - 100, r.below(H + 200) - 100
        if not down:
            out.append(f"{f} down {x} {y}")
            down = True
        elif pick < 55:
            out.append(f"{f} move {x} {y}")
        elif pick < 97:
            out.append(f"{f} up")
            down = False
        else:
            out.append(f"{f} back")
        f += 1 + r.below(12 if down else 25)
    if down:
        out.append(f"{frames - 1} up")
    return out


def continued_opening(marker):
    """Continue on the title hologram, the star-map icon, a touch on the terminal at MARKER
    (the nearest bounty is picked), WARP NOW."""
    return ["10 down 540 1200", "11 up",  # Continue on the title hologram
            "40 down 330 1820", "41 up",  # the star-map icon
            f"70 down {marker[0]} {marker[1]}", "71 up",  # the bounty's marker on the terminal
            "100 down 890 810", "101 up"]  # WARP NOW


def continued_sweep(lift, shield_at):
    """The finger down before the fight starts, sweeping until LIFT."""
    return finger_sweep(450, lift, shield_at=shield_at)  # Arrived: down before the fight starts


REWARD_CONTINUE = (332, 827)


def continued(frames, seed, lift, shield_at=2500):
    """Continue, the star-map icon, Ixion on the terminal, WARP NOW; the sweep from the
    fight's start to LIFT (the shield tapped once), then the reward screen's Continue."""
    out = [f"# {l}" for l in [
        "A game continued from a save: the fixture's player (340 coins, milestone 6, the",
        "laser cannon and missiles upgraded, the shield) taps Continue on the title",
        "hologram, opens the star map, picks the threat-0 bounty Ixion (100 coins) on the",
        "terminal and warps there. No developer tools: a finger sweeps the ship left and",
        "right, the shield tapped once, until the ten waves are won (the coin ship shot down",
        "on the way, +500); the reward screen pays 100 on entry and its Continue returns",
        "to Idle, which saves.",
        "Made by make_touch_script.py."]]
    out += ["# save: fixtures/continued_game.json", f"# seed: {seed}", f"# frames: {frames}"]
    body = continued_opening((737, 1527)) + continued_sweep(lift, shield_at)
    body += [f"{lift + 70} down {REWARD_CONTINUE[0]} {REWARD_CONTINUE[1]}", f"{lift + 71} up"]  # the reward's Continue
    return out + body


MINING_ABOUT = [
    "A mining bounty with no developer tools, from the fixture's save: Continue, the",
    "star-map icon, the threat-0 mining record in the map's lower left corner (4 waves,",
    "100 coins) on the terminal, WARP NOW. A finger sweeps the ship through the fight",
    "(the coin ship shot down on the way, +500) and lifts once it is won; the fight ends",
    "in the mining run. There the finger works three asteroids: it drills a neighbour,",
    "fires the breaker from slot 0 and swipes it right, flies the miner right under the",
    "second rock and fires the breaker a power-up block gave from slot 1, swiped left;",
    "on the third the breaker from slot 0, then the explosive from slot 1 blows the rock",
    "open and it goes by, which ends the run. The reward pays 100 on entry and its",
    "Continue returns to Idle (940 coins, milestone 8, the run's iron and gems kept).",
]
# Frames after the run starts. The power-up slots are at (150, 960) and (150, 810).
MINING_TOUCHES = [
    # first asteroid: held right of the miner while drilling, then lifted (a tap)
    (100, "down 600 1500"), (110, "up"),
    # the breaker from slot 0, then a swipe to the right gives its direction
    (140, "down 150 960"), (141, "up"),
    (145, "down 300 1400"), (148, "move 550 1400"), (151, "move 800 1400"), (152, "up"),
    # second asteroid: the miner flown to the right before it comes down
    (380, "down 700 1100"), (430, "up"),
    # slot 1 while drilling it (the breaker a power-up block gave), swiped to the left
    (600, "down 150 810"), (601, "up"),
    (605, "down 800 1400"), (608, "move 550 1400"), (611, "move 300 1400"), (612, "up"),
    # third asteroid: slot 0 while drilling, and a swipe to the left in case it is the breaker
    (905, "down 150 960"), (906, "up"),
    (910, "down 800 1400"), (913, "move 550 1400"), (916, "move 300 1400"), (917, "up"),
    # slot 1, the explosive a power-up block gave, blows the rest of the rock open
    (1015, "down 150 810"), (1016, "up"),
]


def mining_bounty(frames, seed, lift, mine_at, reward_at):
    """The fixture's threat-0 mining record on the star map, its fight swept until LIFT,
    the mining run from MINE_AT (the frame it starts) worked by the finger, and the
    reward's Continue at REWARD_AT."""
    out = [f"# {l}" for l in MINING_ABOUT] + ["# Made by make_touch_script.py."]
    out += ["# save: fixtures/continued_game.json", f"# seed: {seed}", f"# frames: {frames}"]
    body = continued_opening((277, 1583)) + continued_sweep(lift, None)
    body += [f"{mine_at + f} {what}" for f, what in MINING_TOUCHES]
    body += [f"{reward_at} down {REWARD_CONTINUE[0]} {REWARD_CONTINUE[1]}", f"{reward_at + 1} up"]
    return out + body


def main(argv):
    if len(argv) in (5, 6) and argv[1] == "sweep":
        lines = sweep(int(argv[2]), int(argv[3]), int(argv[4]), int(argv[5]) if len(argv) == 6 else None)
    elif len(argv) == 5 and argv[1] == "boss":
        lines = sweep(4, int(argv[2]), int(argv[3]), int(argv[4]), skip_waves=9)
    elif len(argv) == 5 and argv[1] == "continued":
        lines = continued(int(argv[2]), int(argv[3]), int(argv[4]))
    elif len(argv) == 7 and argv[1] == "mining":
        lines = mining_bounty(*(int(a) for a in argv[2:7]))
    elif len(argv) == 4 and argv[1] == "random":
        lines = random_touches(int(argv[2]), int(argv[3]))
    elif len(argv) == 4 and argv[1] == "soak":
        lines = random_touches(int(argv[2]), int(argv[3]), stay=True)
    else:
        sys.exit(__doc__)
    sys.stdout.write("\n".join(lines) + "\n")


if __name__ == "__main__":
    main(sys.argv)
