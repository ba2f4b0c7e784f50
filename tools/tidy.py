#!/usr/bin/env python3
"""Runs clang-tidy over the sources of a built tree, skipping each file whose last run found
nothing and whose inputs have not changed since.

    python3 tools/tidy.py [-p BUILD] [-j JOBS] [PATTERN]

PATTERN (a regular expression, by default the folders of the program, the simulator, the
tests and the benchmarks) picks the sources of BUILD/compile_commands.json to check. A file's
inputs are its compile commands, the contents of every file its compilation read (the
dependency list the compiler wrote for Ninja, so every header, the project's and the
system's), each .clang-tidy above it and the clang-tidy version. A file with findings is
checked again on every run, so findings fail every run until they are fixed. The clean
results are kept in BUILD/clang-tidy-cache/; the whole output goes to BUILD/clang-tidy.log.
Run it after building BUILD: a file whose object is older than one of its inputs is checked.
"""
import argparse
import concurrent.futures
import hashlib
import json
import os
import re
import shlex
import subprocess
import sys
import time

CLANG_TIDY = "clang-tidy-22"
ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
SOURCES = f"^{re.escape(ROOT)}/(app|chat|connector|presets|platform|engine|tools|tests|bench)/"


def file_digest(path, digests):
    """The SHA-256 of a file's contents, or None if it cannot be read; remembered per run."""
    if path not in digests:
        try:
            with open(path, "rb") as f:
                digests[path] = hashlib.sha256(f.read()).hexdigest()
        except OSError:
            digests[path] = None
    return digests[path]


def read_dependencies(build):
    """Each object's dependency list as Ninja recorded it: {object: [path, ...]}, only for
    objects whose record is current."""
    listing = subprocess.run(["ninja", "-C", build, "-t", "deps"], check=True,
                             capture_output=True, text=True).stdout
    deps = {}
    current = None
    for line in listing.splitlines():
        if line and not line[0].isspace():
            # "<object>: #deps 812, deps mtime 1702684800123456789 (VALID)"
            target, _, state = line.partition(": #deps")
            current = [] if state.rstrip().endswith("(VALID)") else None
            if current is not None:
                deps[target] = current
        elif line.strip() and current is not None:
            current.append(os.path.normpath(os.path.join(build, line.strip())))
    return deps


def tidy_configs(source):
    """Each .clang-tidy clang-tidy may read for this source: in its folder and every parent."""
    configs = []
    folder = os.path.dirname(source)
    while True:
        candidate = os.path.join(folder, ".clang-tidy")
        if os.path.isfile(candidate):
            configs.append(candidate)
        parent = os.path.dirname(folder)
        if parent == folder:
            return configs
        folder = parent


def object_file(entry):
    """The object a compile command writes (its -o argument), relative to the build folder."""
    arguments = entry.get("arguments") or shlex.split(entry["command"])
    return arguments[arguments.index("-o") + 1] if "-o" in arguments else None


def input_key(source, entries, build, deps, version, digests):
    """A digest of everything the file's result depends on, or None when its dependency list
    is missing or older than one of the files in it (then the file is always checked)."""
    h = hashlib.sha256(version.encode())
    for config in tidy_configs(source):
        h.update(f"{config}\0{file_digest(config, digests)}\0".encode())
    for entry in sorted(entries, key=lambda e: json.dumps(e, sort_keys=True)):
        h.update(json.dumps(entry, sort_keys=True).encode())
        output = object_file(entry)
        listed = deps.get(output)
        if not listed:
            return None
        try:
            built = os.stat(os.path.join(build, output)).st_mtime_ns
            if any(os.stat(path).st_mtime_ns > built for path in listed):
                return None
        except OSError:
            return None
        for path in listed:
            digest = file_digest(path, digests)
            if digest is None:
                return None
            h.update(f"{path}\0{digest}\0".encode())
    return h.hexdigest()


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("-p", dest="build", default="build")
    parser.add_argument("-j", dest="jobs", type=int, default=os.cpu_count())
    parser.add_argument("pattern", nargs="?", default=SOURCES)
    args = parser.parse_args()
    build = os.path.abspath(args.build)
    cache = os.path.join(build, "clang-tidy-cache")
    os.makedirs(cache, exist_ok=True)

    with open(os.path.join(build, "compile_commands.json")) as f:
        database = json.load(f)
    pattern = re.compile(args.pattern)
    sources = {}
    for entry in database:
        path = os.path.normpath(os.path.join(entry["directory"], entry["file"]))
        if pattern.search(path):
            sources.setdefault(path, []).append(entry)

    version = subprocess.run([CLANG_TIDY, "--version"], check=True, capture_output=True,
                             text=True).stdout
    deps = read_dependencies(build)
    digests = {}
    to_check = []
    for source, entries in sorted(sources.items()):
        key = input_key(source, entries, build, deps, version, digests)
        record = os.path.join(cache, hashlib.sha256(source.encode()).hexdigest())
        last = {}
        if os.path.exists(record):
            with open(record) as f:
                last = json.load(f)
        if key is None or last.get("key") != key:
            to_check.append((last.get("seconds", 0), source, key, record))
    # The slowest files first, so that the last ones do not run alone.
    to_check.sort(reverse=True)

    def check(item):
        _, source, key, record = item
        started = time.monotonic()
        run = subprocess.run([CLANG_TIDY, "-p", build, "-quiet", source],
                             capture_output=True, text=True)
        seconds = round(time.monotonic() - started, 1)
        if run.returncode == 0 and key is not None:
            with open(record + ".new", "w") as f:
                json.dump({"source": source, "key": key, "seconds": seconds}, f)
            os.replace(record + ".new", record)
        elif run.returncode != 0 and os.path.exists(record):
            os.remove(record)
        return source, run.returncode, run.stdout + run.stderr

    failed = []
    with open(os.path.join(build, "clang-tidy.log"), "w") as log, \
            concurrent.futures.ThreadPoolExecutor(max(1, args.jobs)) as pool:
        for source, status, output in pool.map(check, to_check):
            log.write(f"== {source} (exit {status})\n{output}")
            if status != 0:
                failed.append(source)
                # Findings only: not the count of warnings clang-tidy hid in system headers.
                print("\n".join(line for line in output.splitlines()
                                if not re.fullmatch(r"\d+ warnings? generated\.", line)))

    reused = len(sources) - len(to_check)
    print(f"clang-tidy: {len(sources)} files, {len(to_check)} checked, {reused} unchanged since "
          f"a clean check", end="")
    if failed:
        print(f"; findings in {len(failed)}: {', '.join(failed)} (full output in "
              f"{os.path.join(build, 'clang-tidy.log')})")
        return 1
    print("; no findings")
    return 0


if __name__ == "__main__":
    sys.exit(main())
