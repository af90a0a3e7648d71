#!/usr/bin/env python3
"""The measuring half of bench/run.sh: runs every figure of the game and its floor side by side,
each process pinned to one core, in alternating rounds, and writes the ratios as a Markdown section
(into BENCHMARKS.md between its markers, or to stdout).

Times of one frame, storm or game are CPU times measured inside the process (Google Benchmark's
cpu_time, the floors' CLOCK_PROCESS_CPUTIME_ID); start-up is the wall time of the whole process;
memory is the peak resident set of the whole process (getrusage of the child)."""
import argparse
import datetime
import json
import os
import pathlib
import platform
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

BEGIN = "<!-- bench/run.sh writes from here to the end marker; edit outside it -->"
END = "<!-- end of the section bench/run.sh writes -->"
FRUIT_TEMPLATE = "Content/Templates/uicontrol/FruitItem.json"
SIZES = [20, 40, 80, 120]
# The game runs to the first lobby frame (the main panel exists after four frames), then quits.
LOBBY_FRAMES = 4
# The lobby once the loading screen has gone (it stays 4 s) and the app-open ad has come.
LOBBY_SECONDS = 6
MIB = 1024 * 1024
# The memory goals, in bytes (a megabyte is a million bytes).
LOBBY_GOAL = 80e6
BOARD_GOAL = 100e6


class Runner:
    def __init__(self, core):
        self.core = str(core)

    def run(self, command, check=True):
        """Runs `command` on the core; returns stdout, wall seconds, CPU seconds, peak bytes."""
        start = time.monotonic()
        child = subprocess.Popen(["taskset", "-c", self.core] + command, stdout=subprocess.PIPE,
                                 stderr=subprocess.DEVNULL, text=True)
        out = child.stdout.read()
        _, status, usage = os.wait4(child.pid, 0)
        wall = time.monotonic() - start
        child.returncode = os.waitstatus_to_exitcode(status)
        if check and child.returncode != 0:
            sys.exit(f"side_by_side: {' '.join(command)} exited with {child.returncode}")
        return out, wall, usage.ru_utime + usage.ru_stime, usage.ru_maxrss * 1024


class Measures:
    """The game's and the floor's figures of each round, by row."""

    def __init__(self):
        self.game = {}
        self.floor = {}
        self.extra = {}

    def add(self, table, key, value):
        table.setdefault(key, []).append(value)


def benchmark(runner, binary, name, min_time):
    out, _, _, _ = runner.run([binary, f"--benchmark_filter=^{name}$", "--benchmark_format=json",
                               f"--benchmark_min_time={min_time}"])
    result = json.loads(out)["benchmarks"][0]
    scale = {"ns": 1e-9, "us": 1e-6, "ms": 1e-3, "s": 1.0}[result["time_unit"]]
    return result["cpu_time"] * scale, result.get("allocs_per_frame")


def first_png(build, pattern):
    found = sorted((build / "content" / "raw" / "spriteatlas").glob(pattern))
    if not found:
        sys.exit(f"side_by_side: no {pattern} under {build}/content/raw/spriteatlas")
    return str(found[0])


def one_round(runner, build, m, game_first, work):
    bench = str(build / "bench" / "fruitstack_bench")
    game = str(build / "fruitstack")
    physics = str(build / "bench" / "floors" / "physics_floor")
    startup = str(build / "bench" / "floors" / "startup_floor")
    quad = str(build / "bench" / "floors" / "opaque_quad_floor")
    ui_png = first_png(build, "UIAtlas*.png")
    background_png = first_png(build, "GameBgAtlas*.png")

    def game_run(extra, script=None):
        data = tempfile.mkdtemp(dir=work)
        command = [game, "--headless", "--data-dir", data, "--seed", "1", "--set", "consent=personalised",
                   "--log", os.path.join(data, "log.txt")]
        if script is not None:
            path = os.path.join(data, "script.txt")
            pathlib.Path(path).write_text(script)
            command += ["--script", path]
        result = runner.run(command + extra)
        shutil.rmtree(data, ignore_errors=True)
        return result

    def pair(key, run_game, run_floor):
        for side in ([run_game, run_floor] if game_first else [run_floor, run_game]):
            side()

    for size in SIZES:
        key = f"rest{size}"
        pair(key,
             lambda: m.add(m.game, key, benchmark(runner, bench, f"BM_GameFrameResting/{size}", 0.3)[0]),
             lambda: m.add(m.floor, key, float(runner.run([physics, FRUIT_TEMPLATE, "rest", str(size), "3000"])[0]) * 1e-9))
    pair("storm",
         lambda: m.add(m.game, "storm", benchmark(runner, bench, "BM_GameMergeStorm80", 0.5)[0]),
         lambda: m.add(m.floor, "storm", float(runner.run([physics, FRUIT_TEMPLATE, "storm", "8"])[0]) * 1e-9))

    def drawn_game():
        seconds, allocs = benchmark(runner, bench, "BM_DrawnFrameFullBoard", 0.5)
        m.add(m.game, "drawn", seconds)
        m.add(m.extra, "allocs", allocs)
    pair("drawn", drawn_game,
         lambda: m.add(m.floor, "drawn", float(runner.run([quad, background_png, "1080", "2340", "30"])[0]) * 1e-9))

    def startup_game():
        _, wall, cpu, peak = game_run([], f"frames {LOBBY_FRAMES}\nquit\n")
        m.add(m.game, "startup", wall)
        m.add(m.game, "startup_cpu", cpu)
        m.add(m.extra, "startup_cpu", cpu)
        m.add(m.extra, "startup_peak", peak)

    def startup_floor():
        _, wall, cpu, peak = runner.run([startup, ui_png, "1080", "2340"])
        m.add(m.floor, "startup", wall)
        m.add(m.floor, "startup_cpu", cpu)
        m.add(m.extra, "floor_peak", peak)
    pair("startup", startup_game, startup_floor)
    # The floor draws its frame; the headless game draws nothing unless told. The judged start-up
    # draws the first lobby frame as the floor draws its own, each side run again for it.
    pair("startup_drawn",
         lambda: m.add(m.game, "startup_drawn", game_run([], f"frames {LOBBY_FRAMES}\ndraw\nquit\n")[1]),
         lambda: m.add(m.floor, "startup_drawn", runner.run([startup, ui_png, "1080", "2340"])[1]))

    m.add(m.extra, "lobby_peak", game_run([], f"wait {LOBBY_SECONDS}\nquit\n")[3])

    # One bot game to its loss (the board full at the end); the floor replays as many frames and
    # drops with the same rules in raw Box2D. The seeded game is the same game every round, so a
    # round that runs the floor first replays the last round's game, and the game then run must
    # come out as that game did.
    def bot_game():
        out, _, cpu, peak = game_run(["--bot", "1"])
        line = json.loads(next(l for l in out.splitlines() if l.startswith("{")))
        shape = (round(line["seconds"] * 60), line["drops"])
        if m.extra.get("bot_shape") and m.extra["bot_shape"][-1] != shape:
            sys.exit(f"side_by_side: the seeded bot game came out differently ({shape} after "
                     f"{m.extra['bot_shape'][-1]}); its floor would replay another game")
        m.add(m.extra, "bot_shape", shape)
        m.add(m.extra, "board_peak", peak)
        m.add(m.extra, "bot_minutes", line["seconds"] / 60)
        m.add(m.game, "bot_whole", cpu)
        m.add(m.game, "bot", cpu - m.extra["startup_cpu"][-1])

    def bot_floor():
        frames, drops = m.extra["bot_shape"][-1]
        floor_seconds = float(runner.run([physics, FRUIT_TEMPLATE, "game", str(frames), str(drops)])[0]) * 1e-9
        m.add(m.floor, "bot_whole", floor_seconds)
        m.add(m.floor, "bot", floor_seconds)
    pair("bot", bot_game, bot_floor)


def ratios(m, key):
    return [g / f for g, f in zip(m.game[key], m.floor[key])]


def fmt_time(seconds):
    if seconds >= 1:
        return f"{seconds:.2f} s"
    if seconds >= 1e-3:
        return f"{seconds * 1e3:.2f} ms"
    return f"{seconds * 1e6:.1f} us"


def machine_line(core, rounds):
    model = "unknown CPU"
    try:
        for line in pathlib.Path("/proc/cpuinfo").read_text().splitlines():
            if line.startswith("model name"):
                model = line.split(":", 1)[1].strip()
                break
    except OSError:
        pass
    load = ", ".join(f"{x:.1f}" for x in os.getloadavg())
    return (f"{os.cpu_count()} cores, {model}, {platform.system()} {platform.release()}; every process pinned "
            f"to core {core}; {rounds} alternating rounds; load average {load} at the end")


def report(m, command, core, rounds):
    rows = [
        ("physics frame, 80 resting fruits (`BM_GameFrameResting/80`)", "rest80",
         "raw Box2D, the same 80 bodies and values, a scan of the contact list for the merge rule", 2.0),
        ("merge storm, 80 `Fruit_1` dropped together, 120 frames (`BM_GameMergeStorm80`)", "storm",
         "the same in raw Box2D with real merges", 1.15),
        ("a bot game (`--bot 1 --seed 1`, CPU less the start-up run's)", "bot",
         "raw Box2D replaying as many frames and drops, aimed as the bot aims", 1.15),
        ("a drawn frame with a full board, software renderer, 1080x2340 (`BM_DrawnFrameFullBoard`)", "drawn",
         "one opaque full-screen textured quad on the same renderer", 1.5),
        ("process start to the first lobby frame drawn (wall; `draw`: the software renderer at 1080x2340, "
         "no PNG written)", "startup_drawn", "opens SDL, loads one PNG of the UI atlas, draws one frame", 2.0),
    ]
    out = [BEGIN, "", "## Side by side with the floors", "", "```", command, "```", "",
           f"{datetime.datetime.now(datetime.timezone.utc):%Y-%m-%d %H:%M} UTC, "
           f"commit {git_commit()}. Machine: {machine_line(core, rounds)}. Release build. "
           "Each ratio is the game's figure over the floor's of the same round; min and median over "
           "the rounds.", "",
           "| Figure | Game (median) | Floor (median) | Ratio min | Ratio median | Goal | Within |",
           "|---|---|---|---|---|---|---|"]
    for label, key, floor, goal in rows:
        r = ratios(m, key)
        within = "yes" if statistics.median(r) <= goal else "**no**"
        out.append(f"| {label} | {fmt_time(statistics.median(m.game[key]))} | {floor}: "
                   f"{fmt_time(statistics.median(m.floor[key]))} | {min(r):.2f}x | {statistics.median(r):.2f}x | "
                   f"at most {goal}x | {within} |")
    whole = ratios(m, "bot_whole")
    out.append(f"| the same bot game as a whole process, start-up included | "
               f"{fmt_time(statistics.median(m.game['bot_whole']))} | as above | {min(whole):.2f}x | "
               f"{statistics.median(whole):.2f}x | | |")
    headless = ratios(m, "startup")
    out.append(f"| the same start-up headless, nothing drawn ({LOBBY_FRAMES} frames), wall | "
               f"{fmt_time(statistics.median(m.game['startup']))} | {fmt_time(statistics.median(m.floor['startup']))} | "
               f"{min(headless):.2f}x | {statistics.median(headless):.2f}x | | |")
    cpu = ratios(m, "startup_cpu")
    out.append(f"| the headless start-up in CPU time (user and system) | {fmt_time(statistics.median(m.game['startup_cpu']))} | "
               f"{fmt_time(statistics.median(m.floor['startup_cpu']))} | {min(cpu):.2f}x | {statistics.median(cpu):.2f}x | | |")
    allocs = [a for a in m.extra["allocs"] if a is not None]
    if allocs:
        worst = max(allocs)
        out.append(f"| heap allocations per steady drawn frame (`BM_DrawnFrameFullBoard`, `allocs_per_frame`) | "
                   f"{worst:g} (most of any round) | – | – | – | 0 | {'yes' if worst == 0 else '**no**'} |")
    lobby = statistics.median(m.extra["lobby_peak"])
    board = statistics.median(m.extra["board_peak"])
    out.append(f"| peak memory at the lobby / with a full board (`--bot 1`, to the loss) | "
               f"{lobby / 1e6:.1f} MB / {board / 1e6:.1f} MB ({lobby / MIB:.0f} / {board / MIB:.0f} MiB) | – | – | – | "
               f"at most 80 MB / 100 MB | {'yes' if lobby <= LOBBY_GOAL and board <= BOARD_GOAL else '**no**'} |")
    minutes = statistics.median(m.extra["bot_minutes"])
    out += ["", f"The bot's game lasted {minutes:.2f} game minutes; per game minute the game took "
            f"{fmt_time(statistics.median(m.game['bot']) / minutes)} and the floor "
            f"{fmt_time(statistics.median(m.floor['bot']) / minutes)}.", ""]

    out += ["### The physics frame by board size", "",
            "| Resting fruits | Game (median) | Floor (median) | Ratio min | Ratio median |", "|---|---|---|---|---|"]
    for size in SIZES:
        key = f"rest{size}"
        r = ratios(m, key)
        out.append(f"| {size} | {fmt_time(statistics.median(m.game[key]))} | {fmt_time(statistics.median(m.floor[key]))} | "
                   f"{min(r):.2f}x | {statistics.median(r):.2f}x |")
    out += ["", "### Peak memory (resident, whole process; MB are millions of bytes)", "",
            "| Run | Min | Median |", "|---|---|---|"]
    for label, key in [(f"the game at its first lobby frame ({LOBBY_FRAMES} frames)", "startup_peak"),
                       (f"the game at the lobby ({LOBBY_SECONDS} s, loading screen gone)", "lobby_peak"),
                       ("the game with a full board (one bot game to its loss)", "board_peak"),
                       ("the start-up floor", "floor_peak")]:
        values = m.extra[key]
        out.append(f"| {label} | {min(values) / 1e6:.1f} MB | {statistics.median(values) / 1e6:.1f} MB |")
    out += ["", END]
    return "\n".join(out) + "\n"


def git_commit():
    try:
        return subprocess.run(["git", "rev-parse", "--short", "HEAD"], capture_output=True, text=True,
                              check=True).stdout.strip()
    except (OSError, subprocess.CalledProcessError):
        return "unknown"


def write_section(path, section):
    text = pathlib.Path(path).read_text()
    if BEGIN in text and END in text:
        head, rest = text.split(BEGIN, 1)
        tail = rest.split(END, 1)[1]
        text = head + section.rstrip("\n") + tail
    else:
        text = text.rstrip("\n") + "\n\n" + section
    pathlib.Path(path).write_text(text)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--build", required=True)
    parser.add_argument("--rounds", type=int, default=9)
    parser.add_argument("--core", default="1")
    parser.add_argument("--command", default="bench/run.sh")
    parser.add_argument("--write")
    options = parser.parse_args()
    build = pathlib.Path(options.build)
    runner = Runner(options.core)
    m = Measures()
    with tempfile.TemporaryDirectory(prefix="fruitstack-bench-") as work:
        for index in range(options.rounds):
            print(f"side_by_side: round {index + 1} of {options.rounds}", file=sys.stderr)
            one_round(runner, build, m, index % 2 == 0, work)
    section = report(m, options.command, options.core, options.rounds)
    if options.write:
        write_section(options.write, section)
        print(f"side_by_side: wrote {options.write}", file=sys.stderr)
    sys.stdout.write(section)


if __name__ == "__main__":
    main()
