#!/usr/bin/env python3
"""Runs the velmora executable as a player's machine would, headless.

velmora_run_test.py VELMORA PREFS_FILE_NAME [CMAKE BUILD_DIR]
  - `--headless --frames 600 --data-dir <fresh folder>` exits 0, logs no error and leaves the
    preferences file in the data folder;
  - bad arguments exit 2 with the usage text on the error stream;
  - a data folder that cannot be made (it would lie under a plain file) exits 1 naming the
    folder, before anything runs;
  - `--headless --autoplay --screenshot <png>` plays the first (tutorial) match with synthetic
    drags, exits 0 once its result shows and writes the screenshot there; with too few frames
    for a match it exits 1 with a line saying the match did not complete;
  - a fresh start meets both consent popups and plays the first tutorial match; a second start
    on the same data folder meets no popup, counts the second session and opens the second
    tutorial match (the progress of the first run resumed);
  - `--headless --until-playable` reports the first frame the first match takes a drag;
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


def autoplay(velmora, failures):
    with tempfile.TemporaryDirectory(prefix="velmora-autoplay-") as data:
        shot = os.path.join(data, "result.png")
        result = run(velmora, "--headless", "--autoplay", "--screenshot", shot, "--data-dir", data)
        if result.returncode != 0:
            failures.append(f"autoplay: exited {result.returncode}\n{result.stderr[-2000:]}")
        for line in (result.stdout + result.stderr).splitlines():
            if line.startswith(("[error]", "[exception]")):
                failures.append(f"autoplay: logged {line}")
        try:
            with open(shot, "rb") as picture:
                if picture.read(8) != b"\x89PNG\r\n\x1a\n":
                    failures.append("autoplay: the screenshot is not a PNG")
        except OSError as error:
            failures.append(f"autoplay: no screenshot at the result ({error})")

    with tempfile.TemporaryDirectory(prefix="velmora-autoplay-") as data:
        result = run(velmora, "--headless", "--autoplay", "--frames", "30", "--data-dir", data)
        if result.returncode != 1 or "the match did not complete within 30 frames" not in result.stderr:
            failures.append(f"autoplay within 30 frames: exit {result.returncode}, stderr {result.stderr[-500:]!r}")


def java_calls(output, needle):
    return [line for line in output.splitlines() if line.startswith("[log] Java: ") and needle in line]


def second_start(velmora, failures):
    with tempfile.TemporaryDirectory(prefix="velmora-second-") as data:
        first = run(velmora, "--headless", "--autoplay", "--java-log", "--data-dir", data)
        output = first.stdout + first.stderr
        if first.returncode != 0:
            failures.append(f"first start: exited {first.returncode}\n{first.stderr[-2000:]}")
        if len(java_calls(output, "QKActivityShowPopup")) != 2:
            failures.append("first start: the two consent popups were not shown")
        if not java_calls(output, 'QKFirebaseLogEvent("tutorial_1_start")'):
            failures.append("first start: the first tutorial match did not start")

        second = run(velmora, "--headless", "--frames", "300", "--java-log", "--data-dir", data)
        output = second.stdout + second.stderr
        if second.returncode != 0:
            failures.append(f"second start: exited {second.returncode}\n{second.stderr[-2000:]}")
        if java_calls(output, "QKActivityShowPopup"):
            failures.append("second start: a consent popup was shown again")
        if not java_calls(output, 'QKFirebaseLogEvent("tutorial_2_start")'):
            failures.append("second start: the second tutorial match did not open")
        if not java_calls(output, '"session_number\\": 2'):
            failures.append("second start: the session was not counted as the second")
        for line in output.splitlines():
            if line.startswith(("[error]", "[exception]")):
                failures.append(f"second start: logged {line}")


def until_playable(velmora, failures):
    with tempfile.TemporaryDirectory(prefix="velmora-playable-") as data:
        result = run(velmora, "--headless", "--until-playable", "--data-dir", data)
        if result.returncode != 0 or "velmora: playable at frame " not in result.stdout:
            failures.append(f"--until-playable: exit {result.returncode}, stdout {result.stdout[-500:]!r}")


def main():
    velmora, prefs_name = sys.argv[1], sys.argv[2]
    failures = []

    files = headless_run(velmora, 600, failures, "headless run")
    if prefs_name not in files:
        failures.append(f"no {prefs_name} in the data folder after quit: {files}")

    bad = [["--frames"], ["--frames", "0"], ["--frames", "ten"], ["--no-such-flag"], ["--data-dir"],
           ["--video-answer"], ["--video-answer", "Maybe"], ["--video-answer", "None"],
           ["--video-answer", "InitializeFailed"], ["--video-answer", "5"],
           ["--eea"], ["--eea", "maybe"],
           ["--popup-answer"], ["--popup-answer", "cancel"]]
    for args in bad:
        result = run(velmora, *args)
        if result.returncode != 2 or USAGE not in result.stderr:
            failures.append(f"{args}: exit {result.returncode}, stderr {result.stderr!r}")

    with tempfile.TemporaryDirectory(prefix="velmora-run-") as scratch:
        plain = os.path.join(scratch, "plain-file")
        with open(plain, "w") as handle:
            handle.write("not a folder")
        for folder in (plain, os.path.join(plain, "data")):
            result = run(velmora, "--headless", "--frames", "5", "--data-dir", folder)
            if result.returncode != 1 or f"the data folder '{folder}'" not in result.stderr:
                failures.append(f"--data-dir {folder}: exit {result.returncode}, stderr {result.stderr[-500:]!r}")

    autoplay(velmora, failures)
    second_start(velmora, failures)
    until_playable(velmora, failures)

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
