#!/usr/bin/env python3
"""Frames a second and CPU time per frame of the real client, in a window on an
X server of its own, in front of a crowd of monsters that fight each other.

The demo server (morvania-server --crowd N --crowd-kind brawler) serves the
sample map with N brawlers packed in a square around the spawn point: each
hits its neighbour once a second, and they fall and come back, so that the
client shows their swings, flinches, damage numbers and deaths the whole
time. The client runs in a window (not headless: it renders every frame with
the real OpenGL device, on Mesa's software rasteriser under Xvfb) on a copy
of the sample client folder: it logs in with the demo account, enters the
map, lets the fight settle in, then waits a fixed number of frames and quits.
The client writes each step of its input script as it starts it; the time
and the process's CPU time (all its threads, Mesa's among them) are read
when the measured wait starts and when the quit after it starts, so that the
figures cover exactly those frames on the map. The client also writes the
render device's GL calls a frame (draws, state calls, texture binds) every
REPORT_FRAMES frames; the last report before the quit covers frames of the
measured wait.

    fighting_crowd_fps.py --client build/bench/src/morvania
                          --server build/bench/tools/morvania-server
                          --sample-folder build/bench/sample-client
                          [--monsters 200] [--crowd-kind brawler] [--frames 600] [--runs 3]
                          [--display 88]

Run it from an optimised build. It starts its own Xvfb on the display number
given (which must be free); everything else stays on 127.0.0.1, and every
process it starts ends with it. By hand, run it in a network namespace of
your own (ip netns exec NAME ...).
"""

import argparse
import os
import re
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

from client_process_bench import input_script, point_client_at

# Frames after the map entry before the measured ones: the crowd arrives and
# every brawler has found its partner.
SETTLE_FRAMES = 180
# Frames a report of the GL calls covers: the measured wait holds one whole.
REPORT_FRAMES = 300
CLOCK_TICKS = os.sysconf("SC_CLK_TCK")
START_LIMIT_SECONDS = 20
RUN_LIMIT_SECONDS = 600


def start_xvfb(display):
    socket = f"/tmp/.X11-unix/X{display}"
    if os.path.exists(socket):
        sys.exit(f"display :{display} is taken; choose another with --display")
    process = subprocess.Popen(["Xvfb", f":{display}", "-screen", "0", "1280x1024x24", "-nolisten", "tcp"],
                               stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    deadline = time.monotonic() + START_LIMIT_SECONDS
    while time.monotonic() < deadline:
        if os.path.exists(socket):
            return process
        if process.poll() is not None:
            break
        time.sleep(0.05)
    stop(process)
    sys.exit(f"Xvfb did not start on :{display}")


def start_server(server, work, monsters, kind):
    port_file = os.path.join(work, "port")
    if os.path.exists(port_file):
        os.remove(port_file)
    process = subprocess.Popen(
        [server, "--port-file", port_file, "--crowd", str(monsters), "--crowd-kind", kind, "--parent",
         str(os.getpid()), "--log", os.path.join(work, "server.log")],
        stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    deadline = time.monotonic() + START_LIMIT_SECONDS
    while time.monotonic() < deadline:
        if os.path.exists(port_file):
            text = open(port_file).read().strip()
            if text:
                return process, int(text)
        if process.poll() is not None:
            break
        time.sleep(0.05)
    stop(process)
    sys.exit("the server did not start")


def stop(process):
    if process.poll() is None:
        process.terminate()
        try:
            process.wait(timeout=5)
        except subprocess.TimeoutExpired:
            process.kill()
            process.wait()


def cpu_seconds(pid):
    """The CPU time of every thread of a process so far."""
    with open(f"/proc/{pid}/stat") as stat:
        fields = stat.read().rsplit(")", 1)[1].split()
    # utime and stime are the 14th and 15th fields, the 12th and 13th after the name.
    return (int(fields[11]) + int(fields[12])) / CLOCK_TICKS


def measured_script(folder, frames):
    return input_script(folder) + f"wait {SETTLE_FRAMES}\nwait {frames}\nquit\n"


def one_run(args, work, run):
    """Frames a second, CPU milliseconds a frame, the GL calls a frame and the monsters that fell."""
    folder = os.path.join(work, f"client-{run}")
    shutil.rmtree(folder, ignore_errors=True)
    shutil.copytree(args.sample_folder, folder)
    server, port = start_server(args.server, work, args.monsters, args.crowd_kind)
    try:
        point_client_at(folder, port)
        script = os.path.join(work, "script.txt")
        open(script, "w").write(measured_script(folder, args.frames))
        environment = dict(os.environ, DISPLAY=f":{args.display}", SDL_VIDEODRIVER="x11",
                           SDL_AUDIODRIVER="dummy", XDG_CONFIG_HOME=os.path.join(work, f"config-{run}"))
        client = subprocess.Popen([args.client, "--data-dir", folder, "--input-script", script, "--gl-call-counts",
                                   str(REPORT_FRAMES), "1mor1"],
                                  stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, env=environment, text=True,
                                  errors="replace")
        measured_wait = re.compile(rf"^morvania: input script line \d+: wait {args.frames}$")
        quit_step = re.compile(r"^morvania: input script line \d+: quit$")
        gl_report = re.compile(r"^morvania: GL calls over \d+ frames: (.*) a frame$")
        start = None
        end = None
        gl_calls = None
        log = []
        deadline = time.monotonic() + RUN_LIMIT_SECONDS
        for line in client.stderr:
            line = line.rstrip("\n")
            log.append(line)
            if start is None and measured_wait.match(line):
                start = (time.monotonic(), cpu_seconds(client.pid))
            elif start is not None and end is None and quit_step.match(line):
                end = (time.monotonic(), cpu_seconds(client.pid))
            elif start is not None and end is None and gl_report.match(line):
                gl_calls = gl_report.match(line).group(1)
            if time.monotonic() > deadline:
                break
        stop(client)
        if start is None or end is None or gl_calls is None:
            sys.exit("the client did not play its script to the end:\n" + "\n".join(log[-30:]))
        if any("[message box]" in line for line in log):
            sys.exit("the client showed a box:\n" + "\n".join(log[-30:]))
    finally:
        stop(server)
    seconds = end[0] - start[0]
    cpu = end[1] - start[1]
    falls = sum(1 for line in open(os.path.join(work, "server.log")) if line.rstrip().endswith(" dies"))
    return args.frames / seconds, cpu / args.frames * 1000.0, gl_calls, falls


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--client", required=True)
    parser.add_argument("--server", required=True)
    parser.add_argument("--sample-folder", required=True)
    parser.add_argument("--monsters", type=int, default=200)
    parser.add_argument("--crowd-kind", default="brawler", choices=["brawler", "slime"])
    parser.add_argument("--frames", type=int, default=600)
    parser.add_argument("--runs", type=int, default=3)
    parser.add_argument("--display", type=int, default=88)
    args = parser.parse_args()
    if args.frames == SETTLE_FRAMES:
        sys.exit(f"--frames must differ from the {SETTLE_FRAMES} frames of settling in")
    if args.frames < REPORT_FRAMES:
        sys.exit(f"--frames must be at least {REPORT_FRAMES}, the frames of a report of the GL calls")

    xvfb = start_xvfb(args.display)
    try:
        with tempfile.TemporaryDirectory(prefix="morvania-crowd-fps-") as work:
            rates = []
            costs = []
            for run in range(args.runs):
                fps, cpu_ms, gl_calls, falls = one_run(args, work, run)
                rates.append(fps)
                costs.append(cpu_ms)
                print(f"run {run + 1}: {fps:.1f} fps, {cpu_ms:.2f} ms of CPU a frame; {gl_calls} a frame "
                      f"({falls} monsters fell during the run)", flush=True)
            print(f"{args.monsters} monsters ({args.crowd_kind}), {args.frames} frames: median "
                  f"{statistics.median(rates):.1f} fps, {statistics.median(costs):.2f} ms of CPU a frame", flush=True)
    finally:
        stop(xvfb)


if __name__ == "__main__":
    main()
