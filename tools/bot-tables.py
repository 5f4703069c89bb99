#!/usr/bin/env python3
"""Plays the bot's games behind the README's tables (seeds 1-5 of every level) and prints the
tables' rows in the README's form, to paste over the old ones when play has changed.

    tools/bot-tables.py [BUILD_DIR]
"""
import concurrent.futures
import os
import re
import subprocess
import sys

BUILD = sys.argv[1] if len(sys.argv) > 1 else "build"
SEEDS = range(1, 6)
# catalogue id, name as the tables show it, seconds of play, the launcher's graphics option
CLASSIC = [(1, "1 harbour ★1"), (2, "2 islands ★2"), (3, "3 mountains ★2"), (4, "4 air base ★3"),
           (5, "5 night city ★3"), (7, "7 carrier storm ★4"), (9, "9 desert ★4"), (11, "11 arctic ★5")]
MODES = [(8, "8 combat zone", "--no-gl"), (10, "10 alien invasion", "--no-gl"), (6, "6 forest fire", "--headless")]
LINE = re.compile(r"landed (\d+)(?:, shot down (\d+)(?: \(motherships (\d+)\))?)?(?:, fires out (\d+))?, "
                  r"crashed (yes|no) at ([\d.]+) s")


def play(level, seed, seconds, graphics):
    env = dict(os.environ, SDL_VIDEODRIVER="offscreen")
    out = subprocess.run([os.path.join(BUILD, "wexmoor"), graphics, "--autoplay", "--level", str(level), "--seed",
                          str(seed), "--seconds", str(seconds), "--mute", "--store", ":memory:"],
                         capture_output=True, text=True, env=env, check=True).stdout
    match = LINE.search(out.strip().splitlines()[-1])
    if not match:
        sys.exit(f"bot-tables: no summary from level {level} seed {seed}: {out[-200:]}")
    return match.groups()


def cell(groups, level):
    landed, shot, ships, fires, crashed, end = groups
    parts = [landed]
    if level == 8: parts.append(shot)
    if level == 10: parts.append(f"{shot} ({ships or 0})")
    if level == 6: parts.append(fires)
    parts.append(f"at {end} s" if crashed == "yes" else "no")
    return ", ".join(parts)


def main():
    jobs = {}
    with concurrent.futures.ThreadPoolExecutor(max_workers=os.cpu_count()) as pool:
        for level, _ in CLASSIC:
            for seed in SEEDS: jobs[(level, seed)] = pool.submit(play, level, seed, 300, "--no-gl")
        for level, _, graphics in MODES:
            for seed in SEEDS: jobs[(level, seed)] = pool.submit(play, level, seed, 120, graphics)
        results = {key: job.result() for key, job in jobs.items()}
    print("| level | seed 1 | seed 2 | seed 3 | seed 4 | seed 5 | mean landed | mean end |")
    print("|---|---|---|---|---|---|---|---|")
    for level, name in CLASSIC:
        games = [results[(level, seed)] for seed in SEEDS]
        landed = sum(int(g[0]) for g in games) / len(games)
        end = sum(float(g[5]) for g in games) / len(games)
        print(f"| {name} | " + " | ".join(cell(g, level) for g in games) + f" | {landed:.1f} | {end:.1f} s |")
    for level, name, _ in MODES:
        print()
        print("| level | seed 1 | seed 2 | seed 3 | seed 4 | seed 5 |")
        print("|---|---|---|---|---|---|")
        print(f"| {name} | " + " | ".join(cell(results[(level, seed)], level) for seed in SEEDS) + " |")


main()
