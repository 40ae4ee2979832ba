#!/usr/bin/env python3
"""Runs the velmora executable as a player's machine would, headless.

velmora_run_test.py VELMORA PREFS_FILE_NAME [CMAKE BUILD_DIR]
  - `--headless --frames 600 --data-dir <fresh folder>` exits 0, logs no error and leaves the
    preferences file in the data folder;
  - bad arguments exit 2 with the usage text on the error stream;
  - given CMake and the build folder: the game installed to a fresh prefix runs from another
    working folder, finding its assets, with no error logged.
"""
import os
import subprocess
import sys
import tempfile

USAGE = "usage: velmora"


def run(velmora, *args, cwd=None):
    env = dict(os.environ, VELMORA_HEADLESS="1")
    env.pop("VELMORA_ASSETS", None)
    return subprocess.run([velmora, *args], capture_output=True, text=True, timeout=300, env=env, cwd=cwd)


def headless_run(velmora, frames, failures, label, cwd=None):
    with tempfile.TemporaryDirectory(prefix="velmora-run-") as data:
        result = run(velmora, "--headless", "--frames", str(frames), "--data-dir", data, cwd=cwd)
        if result.returncode != 0:
            failures.append(f"{label}: exited {result.returncode}\n{result.stdout}{result.stderr}")
        for line in (result.stdout + result.stderr).splitlines():
            if line.startswith(("[error]", "[exception]")):
                failures.append(f"{label}: logged {line}")
        return sorted(os.listdir(data))


def main():
    velmora, prefs_name = sys.argv[1], sys.argv[2]
    failures = []

    files = headless_run(velmora, 600, failures, "headless run")
    if prefs_name not in files:
        failures.append(f"no {prefs_name} in the data folder after quit: {files}")

    bad = [["--frames"], ["--frames", "0"], ["--frames", "ten"], ["--no-such-flag"], ["--data-dir"]]
    for args in bad:
        result = run(velmora, *args)
        if result.returncode != 2 or USAGE not in result.stderr:
            failures.append(f"{args}: exit {result.returncode}, stderr {result.stderr!r}")

    if len(sys.argv) > 4:
        cmake, build = sys.argv[3], sys.argv[4]
        with tempfile.TemporaryDirectory(prefix="velmora-install-") as prefix:
            installed = subprocess.run([cmake, "--install", build, "--prefix", prefix],
                                       capture_output=True, text=True, timeout=300)
            if installed.returncode != 0:
                failures.append(f"install failed\n{installed.stdout}{installed.stderr}")
            else:
                files = headless_run(os.path.join(prefix, "bin", "velmora"), 60, failures, "installed run", cwd="/")
                if prefs_name not in files:
                    failures.append(f"installed run: no {prefs_name} after quit: {files}")

    for failure in failures:
        print(failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
