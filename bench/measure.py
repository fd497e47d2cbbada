#!/usr/bin/env python3
"""Whole-process figures of the game against the bare programs beside it.

Runs the game and its floor one after the other in every round, so that a
change in the machine's load falls on both alike, and prints the median of
the rounds. Every run is timed from the inside by the frame probe (see
frame_probe.cpp); start-up is counted from just before the exec. Ends with
one line per figure:

    figure: NAME value V UNIT floor F ratio R

Usage: measure.py BUILD_DIR DATA_DIR [--rounds N] [--play-seconds S]
"""

import argparse
import glob
import json
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

# How long the title is watched: a still title draws nothing in it.
TITLE_SECONDS = 3
# Every run of the game plays the same game, so that the counts compare.
GAME_ARGUMENTS = ["--seed", "1"]
# Play frames counted under callgrind.
CALLGRIND_FRAMES = 20
# The whole-process benchmarks of one frame of the world, by swarm size.
WORLD_SIZES = (200, 2000, 20000)


def command(binary):
    """The command line of a program: the game with its fixed seed."""
    return [binary] + (GAME_ARGUMENTS if os.path.basename(binary) == "zavrelle" else [])


def run(binary, data_dir, probe, title_seconds, play_seconds):
    """Runs one program under the probe; returns its figures as a dict."""
    with tempfile.NamedTemporaryFile("r", suffix=".probe") as out:
        env = dict(os.environ)
        env.update(
            LD_PRELOAD=probe,
            FRAME_PROBE_OUT=out.name,
            FRAME_PROBE_TITLE_SECONDS=str(title_seconds),
            FRAME_PROBE_PLAY_SECONDS=str(play_seconds),
            SDL_AUDIODRIVER=env.get("SDL_AUDIODRIVER", "dummy"),
        )
        start = time.monotonic_ns()
        done = subprocess.run(
            command(binary), cwd=data_dir, env=env, stdout=subprocess.DEVNULL,
            stderr=subprocess.PIPE, timeout=120 + play_seconds)
        if done.returncode != 0:
            sys.exit(f"{binary} ended with status {done.returncode}: "
                     f"{done.stderr.decode(errors='replace').strip()}")
        values = {}
        for line in out.read().split("\n"):
            if line:
                name, value = line.split()
                values[name] = int(value)
    values["startup_ms"] = (values["first_swap_ns"] - start) / 1e6
    for phase in ("title", "play"):
        if phase + "_frames" in values:
            frames_drawn = values[phase + "_frames"]
            values[phase + "_fps"] = frames_drawn / (values[phase + "_ns"] / 1e9)
            values[phase + "_cpu_ms"] = values[phase + "_cpu_ns"] / 1e6 / max(frames_drawn, 1)
            values[phase + "_cpu_share"] = values[phase + "_cpu_ns"] / values[phase + "_ns"]
    if "peak_rss_kb" in values:
        values["peak_mb"] = values["peak_rss_kb"] / 1024
    return values


def instructions_per_frame(binary, data_dir, probe, frames):
    """Instructions of the process's main thread per play frame, under callgrind.

    The GL driver draws on the calling thread (LP_NUM_THREADS=0), so the
    count holds the game's code and all of the driver's work for a frame; the
    sound thread, which runs by the clock and not by the frame, is left out.
    """
    out = tempfile.mkdtemp(suffix=".callgrind")
    env = dict(os.environ)
    env.update(
        LD_PRELOAD=probe,
        LP_NUM_THREADS="0",
        FRAME_PROBE_OUT=os.path.join(out, "probe"),
        FRAME_PROBE_TITLE_SECONDS="1",
        FRAME_PROBE_PLAY_FRAMES=str(frames),
        SDL_AUDIODRIVER=env.get("SDL_AUDIODRIVER", "dummy"),
    )
    process = subprocess.Popen(
        ["valgrind", "--tool=callgrind", "--instr-atstart=no", "--separate-threads=yes",
         f"--callgrind-out-file={out}/callgrind.%p"] + command(binary),
        cwd=data_dir, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    return process, out


def read_instructions(process, out):
    """Waits for a run of instructions_per_frame and returns its count."""
    try:
        process.wait(timeout=1800)
        main_thread = glob.glob(os.path.join(out, "callgrind.*.1-01"))
        with open(main_thread[0]) as dump:
            total = next(int(line.split()[1]) for line in dump if line.startswith("summary:"))
        with open(os.path.join(out, "probe")) as probe_out:
            frames = next(int(line.split()[1]) for line in probe_out
                          if line.startswith("play_frames"))
        return total / frames
    finally:
        shutil.rmtree(out)


def world_per_buggy(bench_binary, data_dir, rounds):
    """Nanoseconds of CPU per buggy in one frame of the world, by swarm size."""
    with tempfile.NamedTemporaryFile("r", suffix=".json") as out:
        subprocess.run(
            [bench_binary, "--benchmark_filter=OneFrameOfALargerWorld",
             f"--benchmark_repetitions={rounds}", "--benchmark_out_format=json",
             f"--benchmark_out={out.name}"],
            cwd=data_dir, check=True, stdout=subprocess.DEVNULL)
        results = json.load(out)["benchmarks"]
    assert all(r["time_unit"] == "ns" for r in results)
    per_buggy = {}
    for size in WORLD_SIZES:
        times = [r["cpu_time"] / size for r in results
                 if r.get("run_type") == "iteration"
                 and r["name"] == f"OneFrameOfALargerWorld/{size}"]
        per_buggy[size] = statistics.median(times)
    return per_buggy


def figure(name, value, unit, floor):
    print(f"figure: {name} value {value:.3f} {unit} floor {floor:.3f} ratio {value / floor:.3f}")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("build_dir")
    parser.add_argument("data_dir")
    parser.add_argument("--rounds", type=int, default=5)
    parser.add_argument("--play-seconds", type=int, default=10)
    parser.add_argument("--no-callgrind", action="store_true")
    # Another build of the game, measured against this build's floors.
    parser.add_argument("--game")
    args = parser.parse_args()

    build = os.path.abspath(args.build_dir)
    game = os.path.abspath(args.game) if args.game else os.path.join(build, "zavrelle")
    floor_window = os.path.join(build, "bench", "floor_window")
    floor_background = os.path.join(build, "bench", "floor_background")
    probe = os.path.join(build, "bench", "libframe_probe.so")

    startups = {"game": [], "floor": []}
    long_runs = {"game": [], "floor": []}
    for round_number in range(args.rounds):
        # Start-up alone is quick and the noisiest: three pairs a round.
        for _ in range(3):
            startups["game"].append(run(game, args.data_dir, probe, 0, 0)["startup_ms"])
            startups["floor"].append(
                run(floor_window, args.data_dir, probe, 0, 0)["startup_ms"])
        long_runs["game"].append(
            run(game, args.data_dir, probe, TITLE_SECONDS, args.play_seconds))
        long_runs["floor"].append(
            run(floor_background, args.data_dir, probe, TITLE_SECONDS, args.play_seconds))
        print(f"round {round_number + 1}: start-up {startups['game'][-1]:.0f} ms against "
              f"{startups['floor'][-1]:.0f} ms; play {long_runs['game'][-1]['play_fps']:.0f} "
              f"fps against {long_runs['floor'][-1]['play_fps']:.0f}", file=sys.stderr)

    def median(runs, key):
        return statistics.median(r[key] for r in runs)

    game_runs, floor_runs = long_runs["game"], long_runs["floor"]
    # Slow but free of noise: counted once, game and floor side by side,
    # after the timed rounds so as not to load them.
    counting = {}
    if not args.no_callgrind:
        for name, binary in (("game", game), ("floor", floor_background)):
            counting[name] = instructions_per_frame(binary, args.data_dir, probe, CALLGRIND_FRAMES)
        instructions = {name: read_instructions(*run_) for name, run_ in counting.items()}
    per_buggy = world_per_buggy(os.path.join(build, "bench", "zavrelle_bench"),
                                args.data_dir, args.rounds)

    figure("startup_to_first_frame", statistics.median(startups["game"]), "ms",
           statistics.median(startups["floor"]))
    figure("peak_memory", median(game_runs, "peak_mb"), "MB", median(floor_runs, "peak_mb"))
    figure("cpu_per_play_frame", median(game_runs, "play_cpu_ms"), "ms",
           median(floor_runs, "play_cpu_ms"))
    if counting:
        figure("instructions_per_play_frame", instructions["game"] / 1e6, "Minstr",
               instructions["floor"] / 1e6)
    figure("play_frames_per_second", median(game_runs, "play_fps"), "fps",
           median(floor_runs, "play_fps"))
    figure("title_frames_per_second", median(game_runs, "title_fps"), "fps",
           median(floor_runs, "title_fps"))
    # The floor draws the same picture all the while, as a title that is not
    # still would; the goal is under 0.05 of a core.
    figure("title_cpu_share", median(game_runs, "title_cpu_share"), "cores",
           median(floor_runs, "title_cpu_share"))
    # The world's floor is its own cost per buggy at the game's size: the
    # ratio says how far from linear a larger swarm is.
    for size in WORLD_SIZES:
        figure(f"world_per_buggy_{size}", per_buggy[size], "ns", per_buggy[WORLD_SIZES[0]])


if __name__ == "__main__":
    main()
