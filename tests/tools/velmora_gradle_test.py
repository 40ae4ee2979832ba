#!/usr/bin/env python3
"""Runs the Gradle template tool on copies of the game's template.

velmora_gradle_test.py VELMORA_GRADLE TEMPLATE
  - lines given on the command line and in an elements file land just before their markers,
    every marker stays once, and a second run exits 0 leaving the file byte for byte;
  - a template without a marker one of the elements needs makes the tool exit 1 naming the
    marker, with the file untouched and no temporary file left beside it;
  - bad arguments exit 2 with the usage text.
"""
import json
import os
import shutil
import subprocess
import sys
import tempfile

MARKERS = ["**QUORVIXDEPENDENCIES**", "**QUORVIXREPOSITORIES**", "**QUORVIXPLUGINSABOVE**", "**QUORVIXPLUGINSBELOW**"]


def run(tool, *args):
    return subprocess.run([tool, *args], capture_output=True, text=True, timeout=120)


def read(path):
    with open(path, "rb") as f:
        return f.read()


def lines_before(text, marker, count):
    """The trimmed lines just before each line holding `marker`."""
    lines = text.splitlines()
    return [[line.strip() for line in lines[i - count:i]] for i, line in enumerate(lines) if marker in line]


def main():
    tool, template = sys.argv[1], sys.argv[2]
    failures = []
    with tempfile.TemporaryDirectory(prefix="velmora-gradle-") as work:
        path = os.path.join(work, "mainTemplate.gradle")
        shutil.copyfile(template, path)
        original = read(path).decode()
        for marker in MARKERS:
            if original.count(marker) != 1:
                failures.append(f"the shipped template holds {marker} {original.count(marker)} times")

        elements = os.path.join(work, "elements.json")
        with open(elements, "w") as f:
            json.dump({"androidGradleElements": [
                {"type": "PluginsBelow", "additionalText": "apply plugin: 'com.google.gms.google-services'"}]}, f)
        args = [path,
                "--dependencies", "implementation 'com.example:sdk:1.0'",
                "--repositories", "maven {\n    url 'https://repo.example.com'\n}",
                "--plugins-above", "// plugins of the SDKs",
                "--elements", elements]
        first = run(tool, *args)
        if first.returncode != 0:
            failures.append(f"first run exited {first.returncode}: {first.stdout}{first.stderr}")
        text = read(path).decode()
        expected = {
            "**QUORVIXDEPENDENCIES**": ["implementation 'com.example:sdk:1.0'"],
            "**QUORVIXREPOSITORIES**": ["maven {", "url 'https://repo.example.com'", "}"],
            "**QUORVIXPLUGINSABOVE**": ["// plugins of the SDKs"],
            "**QUORVIXPLUGINSBELOW**": ["apply plugin: 'com.google.gms.google-services'"],
        }
        for marker, lines in expected.items():
            if text.count(marker) != 1:
                failures.append(f"after the run {marker} is there {text.count(marker)} times")
            if lines_before(text, marker, len(lines)) != [lines]:
                failures.append(f"the lines before {marker} are {lines_before(text, marker, len(lines))}")
        once = read(path)
        second = run(tool, *args)
        if second.returncode != 0 or read(path) != once:
            failures.append(f"second run exited {second.returncode} or changed the file: {second.stderr}")

        # A template without the marker the plugin line needs: refused, untouched.
        refused = os.path.join(work, "noPluginsBelow.gradle")
        with open(refused, "w") as f:
            f.write("\n".join(line for line in original.splitlines() if "**QUORVIXPLUGINSBELOW**" not in line) + "\n")
        before = read(refused)
        result = run(tool, refused, "--dependencies", "implementation 'a:a:1'", "--plugins-below", "apply plugin: 'b'")
        if result.returncode != 1:
            failures.append(f"missing marker: exited {result.returncode}, wanted 1")
        if "**QUORVIXPLUGINSBELOW**" not in result.stderr:
            failures.append(f"missing marker: the error does not name it: {result.stderr}")
        if read(refused) != before:
            failures.append("missing marker: the template was changed")
        if sorted(os.listdir(work)) != ["elements.json", "mainTemplate.gradle", "noPluginsBelow.gradle"]:
            failures.append(f"files left in the folder: {sorted(os.listdir(work))}")

        for bad in ([], [path], [path, "--dependencies"], [path, "--unknown", "x"]):
            result = run(tool, *bad)
            if result.returncode != 2 or "usage: velmora-gradle" not in result.stderr:
                failures.append(f"arguments {bad}: exited {result.returncode} with {result.stderr!r}")
        if read(path) != once:
            failures.append("a refused command line changed the template")

    for failure in failures:
        print("FAIL:", failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
