#!/usr/bin/env python3
"""A window run of the real game, measured from outside.

Starts the loopback redeem server and the release build of tapmerge in a real window (on the
X server of $DISPLAY, or on an Xvfb of its own when there is none), with a fresh data folder and
settings that keep every host on this machine. Nobody touches the window unless --taps is given:
the board fills by itself within the first half minute and the pile stays full and linked. With
--taps N a seeded stand-in for a player taps N random points of the window a second (through
xdotool), from --taps-from seconds on: merges, popups, screens and simulated advertisements, as a
played game goes. Once a second it reads, from /proc, the game's processor time, resident memory
(VmRSS) and peak (VmHWM) and the load average, and from the preloaded present_counter the frames
shown at SDL_RenderPresent. Then it reports, per renderer:
  - frames shown per second over a 60 s window (from --fps-from seconds after start),
  - the game's processor use over that window (in cores),
  - the load average beside it,
  - resident memory and its peak at 1 minute and at the end (10 minutes by default), and where
    it lies then (anonymous memory, shared memory, each mapped library).

  bench/window_run/window_run.py [--renderer software,opengl] [--minutes 10] [--parallel]
                                 [--taps N [--taps-from S] [--seed N]]
                                 [--build build/release] [--out DIR] [--wrap CMD]

--renderer software: SDL's software renderer, the game drawing on its own canvas;
--renderer opengl: SDL's opengl renderer (Mesa under Xvfb). --parallel runs the renderers at
the same time (each on its own X server when the tool starts them), halving the wall time at the
cost of their sharing the machine. --out keeps the per-second samples (CSV) and the logs. --wrap
runs the game under a profiler ("heaptrack -o /tmp/heap-{renderer}"); /proc then shows the
wrapper's process, so its figures are only a guide.
"""

import argparse
import json
import os
import random
import shlex
import shutil
import signal
import struct
import subprocess
import sys
import tempfile
import time

REPO = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
CLOCK_TICKS = os.sysconf("SC_CLK_TCK")

RENDERERS = {
    # As the game's own software mode: no OpenGL probe for the window's framebuffer either.
    "software": {"SDL_RENDER_DRIVER": "software", "SDL_FRAMEBUFFER_ACCELERATION": "0"},
    "opengl": {"SDL_RENDER_DRIVER": "opengl"},
}


def start_xvfb():
    """An Xvfb on a free display; returns (process, display)."""
    read_end, write_end = os.pipe()
    xvfb = subprocess.Popen(
        ["Xvfb", "-displayfd", str(write_end), "-screen", "0", "1280x1024x24", "-nolisten", "tcp"],
        pass_fds=(write_end,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    os.close(write_end)
    number = b""
    with os.fdopen(read_end, "rb") as r:
        while not number.endswith(b"\n"):
            chunk = r.read(1)
            if not chunk:
                break
            number += chunk
    if not number.strip():
        xvfb.kill()
        raise SystemExit("Xvfb did not start")
    return xvfb, ":" + number.decode().strip()


def start_redeem_server(build, log_path):
    server = subprocess.Popen(
        [os.path.join(build, "tools/redeem_server/redeem_server"), "--port", "0", "--settings",
         os.path.join(REPO, "assets/settings.json")],
        stdout=subprocess.PIPE, stderr=open(log_path, "w"), text=True)
    line = server.stdout.readline().strip()
    if "listening on " not in line:
        server.kill()
        raise SystemExit("the redeem server did not start: " + line)
    return server, line.split("listening on ", 1)[1]


def loopback_settings(base_url):
    # Every host on this machine; the time hosts on a loopback port where nothing answers, so the
    # network clock falls back at once and no query ever leaves the machine.
    return {
        "redeemServerBaseUrl": base_url,
        "timeServerBaseUrl": base_url,
        "sntpHosts": ["127.0.0.1"],
        "sntpPort": 9,
    }


def proc_sample(pid):
    with open(f"/proc/{pid}/stat") as f:
        fields = f.read().rsplit(")", 1)[1].split()
    cpu = (int(fields[11]) + int(fields[12])) / CLOCK_TICKS  # utime + stime
    threads = int(fields[17])
    rss = hwm = 0
    with open(f"/proc/{pid}/status") as f:
        for line in f:
            if line.startswith("VmRSS:"):
                rss = int(line.split()[1]) / 1024
            elif line.startswith("VmHWM:"):
                hwm = int(line.split()[1]) / 1024
    return cpu, rss, hwm, threads


def resident_by_mapping(pid):
    """Resident MB by what is mapped: anonymous memory (the allocator's heap, large blocks, thread
    stacks), shared memory (X, Mesa) and each mapped file (mostly code: libraries' text)."""
    out = {}
    name = None
    with open(f"/proc/{pid}/smaps") as f:
        for line in f:
            head = line.split(None, 1)[0]
            if "-" in head and not head.endswith(":"):
                parts = line.split(None, 5)
                path = parts[5].strip() if len(parts) > 5 else ""
                if not path or path.startswith("[heap]") or path.startswith("[anon"):
                    name = "anonymous (heap, large blocks, stacks)"
                elif path.startswith("[stack"):
                    name = "main thread stack"
                elif path.startswith("/dev/shm") or path.startswith("/SYSV") or path.startswith("/memfd:"):
                    name = "shared memory (X, Mesa)"
                elif path.startswith("["):
                    name = path
                else:
                    name = os.path.basename(path.split(" (deleted)")[0])
            elif head == "Rss:" and name is not None:
                out[name] = out.get(name, 0.0) + int(line.split()[1]) / 1024
    return out


def load_average():
    with open("/proc/loadavg") as f:
        return [float(x) for x in f.read().split()[:3]]


def read_count(path):
    try:
        with open(path, "rb") as f:
            data = f.read(8)
        return struct.unpack("<Q", data)[0] if len(data) == 8 else 0
    except OSError:
        return 0


class Run:
    def __init__(self, renderer, args, work):
        self.renderer = renderer
        self.args = args
        self.work = os.path.join(work, renderer)
        os.makedirs(os.path.join(self.work, "config/tapmerge"))
        os.makedirs(os.path.join(self.work, "data"))
        self.count_file = os.path.join(self.work, "presents")
        self.samples = []  # (seconds since start, presents, cpu seconds, rss MB, hwm MB, threads, load1)
        self.mappings = {}  # seconds since start -> resident MB by mapping
        self.xvfb = None
        self.game = None
        self.window = None
        self.taps = 0
        self.random = random.Random(args.seed)

    def start(self, display, base_url):
        with open(os.path.join(self.work, "config/tapmerge/settings.json"), "w") as f:
            json.dump(loopback_settings(base_url), f)
        env = dict(os.environ)
        for name in ("SDL_RENDER_DRIVER", "SDL_FRAMEBUFFER_ACCELERATION", "SDL_VIDEODRIVER"):
            env.pop(name, None)
        env.update(RENDERERS[self.renderer])
        if display is None:
            self.xvfb, display = start_xvfb()
        env.update({
            "DISPLAY": display,
            "XDG_CONFIG_HOME": os.path.join(self.work, "config"),
            "XDG_DATA_HOME": os.path.join(self.work, "data"),
            "SDL_AUDIODRIVER": "dummy",  # the mixer runs as it would for a player, silently
            "TAPMERGE_PRESENT_COUNT_FILE": self.count_file,
            "LD_PRELOAD": os.path.join(self.args.build, "bench/window_run/present_counter.so"),
        })
        seconds = self.args.minutes * 60 + 5
        self.log_path = os.path.join(self.work, "game.log")
        wrap = shlex.split(self.args.wrap.replace("{renderer}", self.renderer)) if self.args.wrap else []
        self.game = subprocess.Popen(
            wrap + [os.path.join(self.args.build, "app/tapmerge"), "--seconds", str(seconds), "--screenshot",
             os.path.join(self.work, "last-frame.png")],
            env=env, stdout=subprocess.DEVNULL, stderr=open(self.log_path, "w"))
        self.t0 = time.monotonic()
        self.env = env

    def tap(self, per_second):
        """Taps at random points of the window, spread over the next second."""
        if self.window is None:
            # By process first (two runs may share one X server), by title under a wrapper.
            for how in (["--pid", str(self.game.pid)], ["--name", "tapmerge"]):
                found = subprocess.run(["xdotool", "search", "--onlyvisible"] + how, env=self.env,
                                       capture_output=True, text=True)
                ids = found.stdout.split()
                if ids:
                    self.window = ids[0]
                    break
            if self.window is None:
                return
        for _ in range(per_second):
            x, y = self.random.randrange(540), self.random.randrange(960)
            subprocess.run(["xdotool", "mousemove", "--window", self.window, str(x), str(y), "click", "1"],
                           env=self.env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            self.taps += 1
            time.sleep(0.5 / per_second)

    def sample(self):
        if self.game.poll() is not None:
            return False
        try:
            cpu, rss, hwm, threads = proc_sample(self.game.pid)
        except (OSError, IndexError, ValueError):
            return False
        self.samples.append((time.monotonic() - self.t0, read_count(self.count_file), cpu, rss, hwm, threads,
                             load_average()[0]))
        # Where the resident memory lies, after the first minute and at the end of the span.
        t = self.samples[-1][0]
        for mark in (60, self.args.minutes * 60):
            if t >= mark and mark not in self.mappings:
                try:
                    self.mappings[mark] = resident_by_mapping(self.game.pid)
                except (OSError, ValueError):
                    pass
        return True

    def stop(self):
        if self.game and self.game.poll() is None:
            self.game.send_signal(signal.SIGTERM)
            try:
                self.game.wait(10)
            except subprocess.TimeoutExpired:
                self.game.kill()
        if self.xvfb:
            self.xvfb.terminate()
            self.xvfb.wait()

    def at(self, seconds):
        """The last sample taken at or before `seconds` after start."""
        best = None
        for s in self.samples:
            if s[0] <= seconds:
                best = s
        return best

    def renderer_line(self):
        try:
            with open(self.log_path) as f:
                for line in f:
                    if "renderer, canvas" in line:
                        return line.split("] ", 1)[-1].strip()
        except OSError:
            pass
        return "(no window line in the log)"

    def report(self):
        a = self.at(self.args.fps_from)
        b = self.at(self.args.fps_from + 60)
        minute = self.at(60)
        end = self.at(self.args.minutes * 60)
        print(f"{self.renderer}: {self.renderer_line()}")
        if self.taps:
            print(f"  {self.taps} taps from {self.args.taps_from:.0f} s on")
        if not a or not b or b[0] <= a[0]:
            print("  the run ended before its 60 s window was over; see " + self.log_path)
            return
        span = b[0] - a[0]
        loads = [s[6] for s in self.samples if a[0] <= s[0] <= b[0]]
        print(f"  frames shown over {span:.0f} s from {a[0]:.0f} s: {(b[1] - a[1]) / span:.1f} per second")
        print(f"  processor use of the {'played' if self.args.taps else 'idle'} window over them: {(b[2] - a[2]) / span:.2f} cores "
              f"(load average {min(loads):.1f}-{max(loads):.1f} on {os.cpu_count()} cores)")
        if minute:
            print(f"  resident memory at {minute[0]:.0f} s: {minute[3]:.0f} MB (peak {minute[4]:.0f} MB), "
                  f"{minute[5]} threads")
        if end:
            growth = f", {end[3] / minute[3]:.2f}x the 1-minute figure" if minute else ""
            print(f"  resident memory at {end[0]:.0f} s: {end[3]:.0f} MB (peak {end[4]:.0f} MB){growth}")
            whole = end[2] / end[0] if end[0] > 0 else 0
            print(f"  over the whole run: {end[1] / end[0]:.1f} frames per second, {whole:.2f} cores")
        for mark, by in sorted(self.mappings.items()):
            top = sorted(by.items(), key=lambda kv: -kv[1])
            shown = ", ".join(f"{name} {mb:.0f}" for name, mb in top[:7] if mb >= 1)
            rest = sum(mb for _, mb in top[7:])
            print(f"  resident MB by mapping at {mark:.0f} s: {shown}, the rest {rest:.0f}")

    def save_samples(self, out):
        path = os.path.join(out, f"{self.renderer}.csv")
        with open(path, "w") as f:
            f.write("seconds,presents,cpu_seconds,rss_mb,hwm_mb,threads,load1\n")
            for s in self.samples:
                f.write(",".join(f"{v:.3f}" if isinstance(v, float) else str(v) for v in s) + "\n")


def measure(runs, args, base_url):
    display = os.environ.get("DISPLAY") or None
    for run in runs:
        run.start(display, base_url)
    # The game ends itself a few seconds after the measured span (and writes its last frame);
    # one that does not is stopped a minute later.
    give_up = args.minutes * 60 + 60
    live = list(runs)
    next_tick = time.monotonic()
    while live:
        live = [r for r in live if r.sample() and r.samples[-1][0] < give_up]
        for r in live:
            if args.taps and r.samples[-1][0] >= args.taps_from and r.samples[-1][0] < args.minutes * 60:
                r.tap(args.taps)
        # Once a second; a round that ran late (taps under load) starts the count again.
        next_tick = max(next_tick + 1.0, time.monotonic())
        time.sleep(max(0.0, next_tick - time.monotonic()))
    for run in runs:
        run.stop()


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--renderer", default="software,opengl", help="software, opengl or both, comma-separated")
    parser.add_argument("--minutes", type=float, default=10.0, help="length of each run (at least 1.5)")
    parser.add_argument("--fps-from", type=float, default=30.0, help="start of the 60 s window, seconds after start")
    parser.add_argument("--parallel", action="store_true", help="run the renderers at the same time")
    parser.add_argument("--taps", type=int, default=0, help="random taps a second (0: an idle window)")
    parser.add_argument("--taps-from", type=float, default=5.0, help="seconds after start of the first tap")
    parser.add_argument("--seed", type=int, default=1, help="seed of the taps' points")
    parser.add_argument("--wrap", help="a command the game runs under, {renderer} replaced "
                        "(\"heaptrack -o /tmp/heap-{renderer}\"): its figures are then the wrapper's")
    parser.add_argument("--build", default=os.path.join(REPO, "build/release"))
    parser.add_argument("--out", help="folder for the per-second samples and the logs")
    args = parser.parse_args()
    args.build = os.path.abspath(args.build)
    renderers = [r.strip() for r in args.renderer.split(",") if r.strip()]
    for r in renderers:
        if r not in RENDERERS:
            parser.error(f"unknown renderer {r}; known: {', '.join(RENDERERS)}")
    if args.minutes * 60 < args.fps_from + 60:
        parser.error("the run must last past the end of the 60 s window")
    if args.taps and not shutil.which("xdotool"):
        parser.error("--taps needs xdotool (scripts/install-deps installs it)")
    for need in ("app/tapmerge", "tools/redeem_server/redeem_server", "bench/window_run/present_counter.so"):
        if not os.path.exists(os.path.join(args.build, need)):
            parser.error(f"{need} is not built in {args.build} "
                         "(cmake --build --preset release --target tapmerge redeem_server present_counter)")

    work = tempfile.mkdtemp(prefix="tapmerge-window-run-")
    server, base_url = start_redeem_server(args.build, os.path.join(work, "redeem_server.log"))
    runs = [Run(r, args, work) for r in renderers]
    try:
        if args.parallel:
            measure(runs, args, base_url)
        else:
            for run in runs:
                measure([run], args, base_url)
    finally:
        for run in runs:
            run.stop()
        server.send_signal(signal.SIGTERM)
        server.wait()
    touched = f"{args.taps} random taps a second" if args.taps else "nothing touched"
    print(f"window runs of {args.minutes:g} minutes, {touched}, {'at once' if args.parallel else 'one after the other'}")
    for run in runs:
        run.report()
    if args.out:
        os.makedirs(args.out, exist_ok=True)
        for run in runs:
            run.save_samples(args.out)
            for name in ("game.log", "last-frame.png"):
                src = os.path.join(run.work, name)
                if os.path.exists(src):
                    shutil.copy(src, os.path.join(args.out, f"{run.renderer}-{name}"))
    shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
