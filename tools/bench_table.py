#!/usr/bin/python3
"""Prints the figures of a benchmark run (bench/wexmoor_bench with --benchmark_out=FILE
--benchmark_out_format=json) as a few compact Markdown tables, each against its goal.

Usage: tools/bench_table.py RESULTS.json

A benchmark that did not run, or skipped with a message, shows as "-" (with the message
below its table). Where a benchmark was repeated, its median is shown.
"""

import json
import re
import sys

UNIT_TO_US = {"ns": 1e-3, "us": 1.0, "ms": 1e3, "s": 1e6}


class Results:
    def __init__(self, data):
        self.runs = {}
        self.errors = []
        for entry in data.get("benchmarks", []):
            name = entry.get("run_name", entry["name"])
            # Counted and shown without the suffixes the library adds to the name.
            name = re.sub(r"/(iterations:\d+|manual_time|real_time|repeats:\d+)", "", name)
            if entry.get("error_occurred"):
                self.errors.append(f"{name}: {entry.get('error_message', 'failed')}")
                continue
            kind = entry.get("run_type", "iteration")
            if kind == "aggregate":
                if entry.get("aggregate_name") != "median":
                    continue
                self.runs[name] = entry
            elif name not in self.runs or self.runs[name].get("run_type") != "aggregate":
                self.runs[name] = entry

    def get(self, name):
        return self.runs.get(name)

    def time_us(self, name):
        entry = self.get(name)
        if not entry:
            return None
        return entry["real_time"] * UNIT_TO_US[entry.get("time_unit", "ns")]

    def counter(self, name, key):
        entry = self.get(name)
        if not entry or key not in entry:
            return None
        return entry[key]


def fmt(value, digits=1, suffix=""):
    if value is None:
        return "-"
    if abs(value) >= 100:
        return f"{value:,.0f}{suffix}"
    return f"{value:.{digits}f}{suffix}"


def table(title, header, rows, notes=()):
    print(f"**{title}**")
    print()
    print("| " + " | ".join(header) + " |")
    print("|" + "|".join("---" for _ in header) + "|")
    for row in rows:
        print("| " + " | ".join(row) + " |")
    for note in notes:
        print()
        print(note)
    print()


def ratio(a, b):
    return None if a is None or not b else a / b


def game_step(r):
    rows = []
    for count in (10, 50, 200, 1000):
        step_index = r.time_us(f"BM_GameStep/aircraft:{count}/pairs:0")
        step_pairs = r.time_us(f"BM_GameStep/aircraft:{count}/pairs:1")
        pass_index = r.time_us(f"BM_GameCollisionPass/aircraft:{count}/pairs:0")
        pass_pairs = r.time_us(f"BM_GameCollisionPass/aircraft:{count}/pairs:1")
        contacts = r.counter(f"BM_GameStep/aircraft:{count}/pairs:0", "contacts")
        candidates = r.counter(f"BM_GameStep/aircraft:{count}/pairs:0", "candidates")
        rows.append([str(count), fmt(step_index), fmt(step_pairs), fmt(ratio(step_index, step_pairs), 2),
                     fmt(pass_index), fmt(pass_pairs), fmt(ratio(pass_index, pass_pairs), 2),
                     fmt(candidates), fmt(contacts, 0)])
    table("Frame step of level 1 (Game::update), µs per frame: collision index vs pair loop",
          ["aircraft", "step, index", "step, pairs", "ratio", "collision pass, index", "collision pass, pairs",
           "ratio", "candidates per query", "touching pairs"], rows)


def combat_step(r):
    index = r.time_us("BM_CombatStep/pairs:0")
    pairs = r.time_us("BM_CombatStep/pairs:1")
    classic = r.time_us("BM_GameStep/aircraft:50/pairs:0")
    rows = [["combat level, 50 armed aircraft, 300 projectiles (GameCombat::update)", fmt(index), fmt(pairs),
             fmt(ratio(index, pairs), 2), fmt(r.counter("BM_CombatStep/pairs:0", "hits"), 2), "≤ 300"],
            ["classic level 1, 50 aircraft (Game::update)", fmt(classic),
             fmt(r.time_us("BM_GameStep/aircraft:50/pairs:1")),
             fmt(ratio(classic, r.time_us("BM_GameStep/aircraft:50/pairs:1")), 2), "-", ""]]
    table("Frame step in combat beside the classic step, µs per frame: projectile index vs pair loop",
          ["scene", "step, index", "step, pairs", "ratio", "hits per frame", "goal"], rows)


def renderer(r):
    rows = []
    for count in (1000, 10000, 50000):
        name = f"BM_SpritesOffscreenGL/{count}"
        fps = r.counter(name, "fps")
        rows.append([f"{count // 1000}k", fmt(r.counter(name, "ms_per_frame"), 2), fmt(fps),
                     fmt(r.counter(name, "draw_calls"), 0),
                     fmt(fps * count / 1e6 if fps else None, 1),
                     fmt(r.time_us(f"BM_SpritesSubmitOnly/{count}") and
                         r.time_us(f"BM_SpritesSubmitOnly/{count}") / 1e3, 2)])
    versus = "BM_SpritesAt60fpsVersusTestsprite2"
    ours = r.counter(versus, "wexmoor_sprites_at_60fps")
    notes = []
    if ours is not None:
        peers = []
        for key, name, goal in (("testsprite2_gles2", "testsprite2 (GLES2 renderer)", 2),
                                ("testsprite2_software", "testsprite2 (software renderer)", 1.4)):
            theirs = r.counter(versus, f"{key}_sprites_at_60fps")
            peers.append(f"{name} {fmt(theirs)}, ratio {fmt(ratio(ours, theirs), 2)} (goal: at least {goal})")
        notes.append(f"Sprites at 60 fps, frames counted once drawn for every program: wexmoor {fmt(ours)}; "
                     + "; ".join(peers) + ".")
    else:
        notes.append("The testsprite2 comparison did not run (make bench FULL=1 runs it, a few minutes).")
    table("Renderer, moving alpha-blended 32 × 32 sprites from one atlas, 960 × 640 offscreen GL, "
          "the game's surface (no depth, no stencil)",
          ["sprites", "ms per frame", "frames per second", "draw calls", "million sprites per second",
           "submit only, ms"], rows, notes)


def draw_calls(r):
    rows = []
    for page, name in ((0, "start page"), (1, "level selection")):
        bench = f"BM_PageDrawCalls/page:{page}"
        rows.append([name, fmt(r.counter(bench, "draws_median"), 0), fmt(r.counter(bench, "draws_max"), 0),
                     "≤ 8 median, ≤ 100"])
    for level in (1, 2, 3, 4, 5, 7, 8, 9, 10, 11):
        bench = f"BM_DrawCallsInPlay/level:{level}"
        rows.append([f"level {level}, the bot playing 30 s", fmt(r.counter(bench, "draws_median"), 0),
                     fmt(r.counter(bench, "draws_max"), 0), "≤ 8 median, ≤ 100"])
    table("Draw calls per frame", ["what", "median", "max", "goal"], rows)


def text_and_paths(r):
    rows = [
        ["label text change, 20 characters, plain", fmt(r.time_us("BM_LabelSetString/0"), 2), "≤ 50 µs"],
        ["label text change, outline and shadow", fmt(r.time_us("BM_LabelSetString/1"), 2), "≤ 50 µs"],
    ]
    samples = r.counter("BM_PathInput", "samples")
    per_path = r.time_us("BM_PathInput")
    rows.append([f"path input, a finger's {fmt(samples, 0)} samples into one path",
                 fmt(per_path, 2), f"{fmt(per_path * 1e3 / samples if per_path and samples else None)} ns per sample"])
    for count in (10, 50, 200, 1000):
        rows.append([f"path following, one step of {count} paths", fmt(r.time_us(f"BM_PathFollow/{count}"), 2), ""])
    table("Text and paths", ["what", "µs", "note"], rows)


def process(r):
    startup = r.time_us("BM_StartUpToFirstFrame")
    low = r.counter("BM_StartUpToFirstFrame", "min_ms")
    high = r.counter("BM_StartUpToFirstFrame", "max_ms")
    gl = r.counter("BM_PeakMemoryInPlay/1", "peak_rss_mb")
    nogl = r.counter("BM_PeakMemoryInPlay/0", "peak_rss_mb")
    audio = "BM_AudioLatency"
    label = (r.get(audio) or {}).get("label", "")
    driver = label.split(";")[0] if label else "-"
    frames = r.counter(audio, "buffer_frames")
    frequency = r.counter(audio, "frequency")
    to_mix = r.counter(audio, "request_to_mix_ms")
    to_mix_max = r.counter(audio, "request_to_mix_max_ms")
    buffer_ms = frames / frequency * 1e3 if frames and frequency else None
    rows = [
        ["start-up: `wexmoor --headless --frames 1`, launch to exit after the first frame",
         f"{fmt(startup and startup / 1e3, 0)} ms (runs {fmt(low, 0)} to {fmt(high, 0)})", "≤ 400 ms"],
        ["peak resident memory, level 1 played 60 s by the bot, `--headless` (offscreen GL)",
         f"{fmt(gl, 0)} MB", "≤ 120 MB"],
        ["the same with `--no-gl`", f"{fmt(nogl, 0)} MB", ""],
        [f"audio output ({driver}): frequency, frames per mixer buffer, buffer period",
         f"{fmt(frequency, 0)} Hz, {fmt(frames, 0)} frames, {fmt(buffer_ms, 2)} ms "
         f"(measured {fmt(r.counter(audio, 'period_ms'), 2)} ms)", "256 frames at 48 kHz where the device allows"],
        ["audio: request to the first mixed buffer holding the effect, mean / worst (measured)",
         f"{fmt(to_mix, 1)} / {fmt(to_mix_max, 1)} ms", ""],
        ["audio: latency, one buffer played + one buffer queued (computed)",
         f"{fmt(r.counter(audio, 'latency_ms'), 1)} ms", "≤ 20 ms"],
        ["audio: request to sound, measured mix delay + one buffer queued, mean / worst",
         f"{fmt(to_mix + buffer_ms if to_mix is not None and buffer_ms else None, 1)} / "
         f"{fmt(to_mix_max + buffer_ms if to_mix_max is not None and buffer_ms else None, 1)} ms", "≤ 20 ms"],
    ]
    resume = "BM_ResumeTenMinuteGame/iterations:3"
    rows.append([f"resume: a game of {fmt(r.counter(resume, 'steps'), 0)} steps (10 minutes of the bot on "
                 f"level 1, {fmt(r.counter(resume, 'touches'), 0)} touches) back, paused where it was",
                 f"{fmt(r.time_us(resume) and r.time_us(resume) / 1e3, 0)} ms", "< 1 s"])
    table("The whole program", ["what", "measured", "goal"], rows)


def main():
    if len(sys.argv) != 2:
        print(__doc__.strip(), file=sys.stderr)
        return 64
    try:
        with open(sys.argv[1], encoding="utf-8") as f:
            data = json.load(f)
    except (OSError, ValueError) as e:
        print(f"bench_table: cannot read {sys.argv[1]}: {e}", file=sys.stderr)
        return 1
    r = Results(data)
    context = data.get("context", {})
    print(f"Benchmarks of {context.get('date', '?')} on {context.get('num_cpus', '?')} CPUs "
          f"at {context.get('mhz_per_cpu', '?')} MHz (load average "
          f"{', '.join(f'{x:.1f}' for x in context.get('load_avg', [])) or '?'}).")
    print()
    game_step(r)
    combat_step(r)
    renderer(r)
    draw_calls(r)
    text_and_paths(r)
    process(r)
    if r.errors:
        print("Did not run:")
        for error in r.errors:
            print(f"- {error}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
