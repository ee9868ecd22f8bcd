#!/usr/bin/env python3
"""The CPU time per headless game frame of a whole client process, with a crowd
of actors served by the demo server over loopback.

This measures the client process from the outside (everything it runs: the
network, the frame pacing, the real render device); game_frame_bench measures
the stages of one frame inside the client, on the recording device and a
recorded packet stream.

For each actor count the demo server (morvania-server --crowd) serves the
sample map with that many more monsters, and the client runs headless on a
copy of the sample client folder: it logs in with the demo account, enters
the map and stays there until its frame limit. It runs twice, with a short
and a long frame limit; the difference of the two runs' CPU time over the
difference of their frames is the CPU time of one frame on the map, without
the start-up, the log-in, the map load and the shut-down, which both runs
share. Each count is measured `--runs` times; the median is printed.

    client_process_bench.py --client build/bench/src/morvania
                            --server build/bench/tools/morvania-server
                            --sample-folder build/bench/sample-client [--actors 0 200] [--runs 3]

Run it from an optimised build; everything stays on 127.0.0.1 and every
process it starts ends with it.
"""

import argparse
import os
import re
import resource
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

# The character selection window (see UINewSelectCharWnd): its default size,
# the first slot of its grid and its start button.
DEFAULT_WINDOW = (760, 360)
GRID = (24, 52)
SLOT = (158, 78)
BUTTON_Y = 314
BUTTON = (88, 26)
SCREEN = (1024, 768)

# The frames of the short and the long run: the map is entered well before
# the short run ends (the log-in waits take some 300 frames).
SHORT_RUN_FRAMES = 700
LONG_RUN_FRAMES = 1300


def character_window_size(folder):
    path = os.path.join(folder, "data/texture/유저인터페이스/select_character_ver3/bg_back1.tga")
    try:
        with open(path, "rb") as picture:
            header = picture.read(18)
        return header[12] | header[13] << 8, header[14] | header[15] << 8
    except OSError:
        return DEFAULT_WINDOW


def input_script(folder):
    width, height = character_window_size(folder)
    left = (SCREEN[0] - width) // 2
    top = (SCREEN[1] - height) // 2
    slot = (left + GRID[0] + SLOT[0] // 2, top + GRID[1] + SLOT[1] // 2)
    start = (left + GRID[0] + BUTTON[0] // 2, top + BUTTON_Y + BUTTON[1] // 2)
    return ("wait 30\ntype demo\nkey Tab\ntype demo1234\nkey Enter\nwait 120\nkey Enter\nwait 120\n"
            f"click {slot[0]} {slot[1]}\nclick {start[0]} {start[1]}\nwait-map\n")


def start_server(server, work, actors):
    port_file = os.path.join(work, "port")
    process = subprocess.Popen(
        [server, "--port-file", port_file, "--crowd", str(actors), "--parent", str(os.getpid()),
         "--log", os.path.join(work, "server.log")],
        stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    deadline = time.monotonic() + 20
    while time.monotonic() < deadline:
        if os.path.exists(port_file):
            text = open(port_file).read().strip()
            if text:
                return process, int(text)
        if process.poll() is not None:
            break
        time.sleep(0.05)
    process.kill()
    process.wait()
    sys.exit("the server did not start")


def point_client_at(folder, port):
    path = os.path.join(folder, "data/vclientinfo.xml")
    text = open(path, encoding="latin-1").read()
    open(path, "w", encoding="latin-1").write(re.sub(r"<port>[0-9]+</port>", f"<port>{port}</port>", text))


def client_cpu_seconds(args, work, actors, frames):
    """The CPU time of one client run of `frames` frames."""
    folder = os.path.join(work, f"client-{frames}")
    shutil.rmtree(folder, ignore_errors=True)
    shutil.copytree(args.sample_folder, folder)
    server, port = start_server(args.server, work, actors)
    try:
        point_client_at(folder, port)
        script = os.path.join(work, "script.txt")
        open(script, "w").write(input_script(folder))
        before = resource.getrusage(resource.RUSAGE_CHILDREN)
        result = subprocess.run(
            [args.client, "--headless", "--data-dir", folder, "--input-script", script, "--frames", str(frames),
             "1mor1"], stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, timeout=300)
        after = resource.getrusage(resource.RUSAGE_CHILDREN)
        if result.returncode != 0:
            sys.exit(f"the client ended with {result.returncode}:\n{result.stderr.decode(errors='replace')}")
        if b"[message box]" in result.stderr:
            sys.exit(f"the client showed a box:\n{result.stderr.decode(errors='replace')}")
        return (after.ru_utime - before.ru_utime) + (after.ru_stime - before.ru_stime)
    finally:
        server.terminate()
        server.wait()


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--client", required=True)
    parser.add_argument("--server", required=True)
    parser.add_argument("--sample-folder", required=True)
    parser.add_argument("--actors", type=int, nargs="+", default=[0, 200])
    parser.add_argument("--runs", type=int, default=3)
    args = parser.parse_args()

    with tempfile.TemporaryDirectory(prefix="morvania-frame-bench-") as work:
        for actors in args.actors:
            per_frame = []
            for _ in range(args.runs):
                short = client_cpu_seconds(args, work, actors, SHORT_RUN_FRAMES)
                long = client_cpu_seconds(args, work, actors, LONG_RUN_FRAMES)
                per_frame.append((long - short) / (LONG_RUN_FRAMES - SHORT_RUN_FRAMES) * 1000.0)
            runs = " ".join(f"{ms:.3f}" for ms in per_frame)
            print(f"{actors} actors: {statistics.median(per_frame):.3f} ms of CPU a frame (runs: {runs})",
                  flush=True)


if __name__ == "__main__":
    main()
