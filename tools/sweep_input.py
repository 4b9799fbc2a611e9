#!/usr/bin/env python3
"""Writes a `trevalon sim --input` script from a plan of hero moves in world units.

The finger stays down unless the plan lifts it: a lifted finger slows the game to 0.02. Each move of
the plan becomes `move` events of at most 0.1 s, so the finger travels in a straight line at the asked
speed and the hero follows it by the finger's movement times the drag speed (0.008 world units a
pixel, 0.003 once the progress bar has passed 95).

Plan lines (`#` starts a comment; times are unscaled seconds from the start of the run):

    down T [X Y]          the finger goes down at T (canvas pixels; default: the centre)
    up                    the finger lifts (the game slows to 0.02 until it is down again)
    click NAME            a scripted press of the active button NAME (the finger must be up: a
                          finger held elsewhere on the screen takes the press)
    slow T                from T on the drag moves the hero 0.003 a pixel instead of 0.008
    regrip                from here on, a move that would take the finger off the canvas lifts it
                          and puts it down again at the centre two frames later (the game runs at
                          0.02 for those frames, so the fight hardly moves meanwhile)
    steady                from here on, each move starts from where the finger stood: the sim moves
                          the finger evenly from one event to the next, so without it the finger
                          creeps through a wait or an `until` towards the next move
    wait S                hold still for S seconds
    until T               hold still until time T
    go DX DY SPEED        move the hero by (DX, DY) world units at SPEED units a second
    orbit RX RY TURNS SPEED
                          walk the hero round an ellipse of radii RX, RY whose lowest point is where
                          it stands, TURNS times (negative: clockwise), at SPEED units a second
    stop T                the moves of the steps that follow end at time T, whatever is left of
                          them (a way to leave an orbit part of the way round); `stop` alone lifts it
    backoff DX DY SPEED   the way the hero backs off in the `kill` steps that follow: along (DX, DY)
                          at SPEED units a second
    kill T DX DY          back off until time T (a kill, as the trace shows), then step by (DX, DY)
                          at 3 units a second, towards the next enemy; lifts any `stop`
    from X Y              the hero stands at world (X, Y) now (as a dump of the run shows)
    to X Y SPEED          move the hero to world (X, Y); needs `from` first
    loop N                repeat the lines up to the matching `end` N times
    end

Usage: sweep_input.py PLAN [-o OUTPUT]   (default output: the plan's name with .input)
"""

import argparse
import math
import pathlib
import sys

CANVAS_W, CANVAS_H = 1080, 1920
FAST_DRAG, SLOW_DRAG = 0.008, 0.003
STEP = 0.1  # a long move is cut into pieces so that a change of drag speed falls between them
MARGIN = 20  # pixels kept between the finger and the canvas edge when regripping
REGRIP_TIME = 2 / 35  # two frames with the finger up


class PlanError(Exception):
    pass


def read_plan(path):
    lines = []
    for number, raw in enumerate(pathlib.Path(path).read_text().splitlines(), 1):
        words = raw.split("#", 1)[0].split()
        if words:
            lines.append((number, words))
    return lines


def expand_loops(lines):
    out, stack = [], [[]]
    for number, words in lines:
        if words[0] == "loop":
            stack.append([(number, words)])
        elif words[0] == "end":
            if len(stack) == 1:
                raise PlanError(f"plan line {number}: 'end' without 'loop'")
            body = stack.pop()
            (_, head), inner = body[0], body[1:]
            stack[-1].extend(inner * int(head[1]))
        else:
            stack[-1].append((number, words))
    if len(stack) != 1:
        raise PlanError("plan: 'loop' without 'end'")
    return stack[0]


ORBIT_SIDES = 48


def expand_orbits(lines):
    """An orbit becomes the go steps of a polygon of ORBIT_SIDES sides a turn."""
    out = []
    for number, words in lines:
        if words[0] != "orbit":
            out.append((number, words))
            continue
        rx, ry, turns, speed = numbers(number, words, 4)
        sides = max(1, round(abs(turns) * ORBIT_SIDES))
        sign = 1 if turns >= 0 else -1
        # From the lowest point (angle -90 degrees) round the centre (0, RY) above it.
        prev = (0.0, 0.0)
        for i in range(1, sides + 1):
            a = -math.pi / 2 + sign * 2 * math.pi * i / ORBIT_SIDES
            point = (rx * math.cos(a), ry + ry * math.sin(a))
            out.append((number, ["go", repr(point[0] - prev[0]), repr(point[1] - prev[1]), repr(speed)]))
            prev = point
    return out


KILL_STEP_SPEED = 3.0
BACKOFF_REACH = 40.0  # a backing-off walk is cut at its kill time long before it would end


def expand_kills(lines):
    """A kill becomes a backing-off walk cut at its time and the step after it."""
    out, backoff = [], None
    for number, words in lines:
        if words[0] == "backoff":
            dx, dy, speed = numbers(number, words, 3)
            length = math.hypot(dx, dy)
            if length == 0 or speed <= 0:
                raise PlanError(f"plan line {number}: 'backoff' needs a direction and a positive speed")
            backoff = (dx / length * BACKOFF_REACH, dy / length * BACKOFF_REACH, speed)
        elif words[0] == "kill":
            if backoff is None:
                raise PlanError(f"plan line {number}: 'kill' needs a 'backoff' first")
            t, dx, dy = numbers(number, words, 3)
            out += [(number, ["stop", repr(t)]), (number, ["go"] + [repr(v) for v in backoff]),
                    (number, ["stop"]), (number, ["go", repr(dx), repr(dy), repr(KILL_STEP_SPEED)])]
        else:
            out.append((number, words))
    return out


def numbers(number, words, count):
    if len(words) != count + 1:
        raise PlanError(f"plan line {number}: '{words[0]}' takes {count} numbers")
    try:
        return [float(w) for w in words[1:]]
    except ValueError:
        raise PlanError(f"plan line {number}: not a number in {' '.join(words)}")


def write_script(lines):
    events, t, finger, slow_from, held, regrip, steady = [], None, None, math.inf, False, False, False
    stop_at, hero = math.inf, None
    for number, words in lines:
        kind = words[0]
        if kind == "down":
            if held:
                raise PlanError(f"plan line {number}: the finger is already down")
            values = numbers(number, words, 1) if len(words) == 2 else numbers(number, words, 3)
            if t is not None and values[0] < t - 1e-6:
                raise PlanError(f"plan line {number}: time {values[0]} is already past ({t:.2f})")
            t = values[0]
            finger = values[1:] if len(values) == 3 else [CANVAS_W / 2, CANVAS_H / 2]
            events.append(f"{t:.3f} down {finger[0]:.1f} {finger[1]:.1f}")
            held = True
            continue
        if kind == "slow":
            (slow_from,) = numbers(number, words, 1)
            continue
        if kind == "regrip":
            regrip = True
            continue
        if kind == "steady":
            steady = True
            continue
        if kind == "stop":
            (stop_at,) = numbers(number, words, 1) if len(words) == 2 else (math.inf,)
            continue
        if kind == "from":
            hero = numbers(number, words, 2)
            continue
        if kind == "to":
            if hero is None:
                raise PlanError(f"plan line {number}: 'to' needs a 'from' first")
            x, y, speed = numbers(number, words, 3)
            kind, words = "go", ["go", repr(x - hero[0]), repr(y - hero[1]), repr(speed)]
        if t is None:
            raise PlanError(f"plan line {number}: the finger must go down first")
        if kind == "up":
            if not held:
                raise PlanError(f"plan line {number}: the finger is already up")
            events.append(f"{t:.3f} up")
            held = False
        elif kind == "click":
            if len(words) < 2:
                raise PlanError(f"plan line {number}: 'click' takes a button name")
            events.append(f"{t:.3f} click {' '.join(words[1:])}")
        elif kind == "wait":
            (seconds,) = numbers(number, words, 1)
            t += seconds
        elif kind == "until":
            (until,) = numbers(number, words, 1)
            if until < t - 1e-6:
                raise PlanError(f"plan line {number}: time {until} is already past ({t:.2f})")
            t = until
        elif kind == "go":
            dx, dy, speed = numbers(number, words, 3)
            if not held:
                raise PlanError(f"plan line {number}: the finger must be down to drag the hero")
            length = math.hypot(dx, dy)
            if speed <= 0:
                raise PlanError(f"plan line {number}: speed must be positive")
            pieces = max(1, math.ceil(length / speed / STEP))
            if steady and events and float(events[-1].split()[0]) < t - 1e-6:
                events.append(f"{t:.3f} move {finger[0]:.1f} {finger[1]:.1f}")
            if hero is not None:
                hero = [hero[0] + dx, hero[1] + dy]
            for _ in range(pieces):
                if t + length / speed / pieces > stop_at + 1e-9:
                    hero = None  # cut short: where the hero stands is no longer known
                    break
                t += length / speed / pieces
                drag = SLOW_DRAG if t > slow_from else FAST_DRAG
                step = (dx / pieces / drag, -dy / pieces / drag)  # canvas y grows downward
                ahead = (finger[0] + step[0], finger[1] + step[1])
                if regrip and not (MARGIN <= ahead[0] <= CANVAS_W - MARGIN and MARGIN <= ahead[1] <= CANVAS_H - MARGIN):
                    events.append(f"{t - length / speed / pieces:.3f} up")
                    t += REGRIP_TIME
                    finger = [CANVAS_W / 2, CANVAS_H / 2]
                    events.append(f"{t - length / speed / pieces:.3f} down {finger[0]:.1f} {finger[1]:.1f}")
                finger[0] += step[0]
                finger[1] += step[1]
                if not (0 <= finger[0] <= CANVAS_W and 0 <= finger[1] <= CANVAS_H):
                    raise PlanError(
                        f"plan line {number}: the finger leaves the canvas at "
                        f"({finger[0]:.0f}, {finger[1]:.0f}); start it elsewhere")
                events.append(f"{t:.3f} move {finger[0]:.1f} {finger[1]:.1f}")
        else:
            raise PlanError(f"plan line {number}: unknown step '{kind}'")
    return events


def main():
    parser = argparse.ArgumentParser(description="Writes a sim input script from a plan of hero moves.")
    parser.add_argument("plan")
    parser.add_argument("-o", "--output")
    args = parser.parse_args()
    output = pathlib.Path(args.output or pathlib.Path(args.plan).with_suffix(".input"))
    try:
        events = write_script(expand_kills(expand_orbits(expand_loops(read_plan(args.plan)))))
    except (PlanError, OSError) as fault:
        print(f"sweep_input: {fault}", file=sys.stderr)
        return 2
    header = f"# Written by tools/sweep_input.py from {pathlib.Path(args.plan).name}; edit the plan, not this file.\n"
    output.write_text(header + "\n".join(events) + "\n")
    return 0


if __name__ == "__main__":
    sys.exit(main())
