#!/usr/bin/env bash
# Start-up and peak memory of the program with settings files no set-up writes, against the
# same program with no settings file: each case is a copy of the program in a folder of its
# own with the file beside it, measured by startup_bench on a private Xvfb. Figures only.
#   bash bench/settings-startup.sh [BUILD FOLDER, default build] [RUNS, default 10]
# Needs pallorin-startup and startup_bench built in BUILD; about 110 MB of room in /tmp.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
runs=${2:-10}

work=$(mktemp -d)
display_file=$(mktemp)
xvfb_pid=
trap 'if [[ -n "$xvfb_pid" ]]; then kill "$xvfb_pid" 2>/dev/null; fi; rm -rf "$work" "$display_file"' EXIT

header='[FunctionKeyDefine]\nF1=first\n'
settings() { mkdir "$work/$1" && cp "$build/bench/pallorin-startup" "$work/$1/PallorinWindow" && echo "$work/$1/PallorinWindow.INI"; }
settings none >/dev/null
file=$(settings usual) && printf "$header"'F2=second\n' >"$file"
file=$(settings 100MB) && { printf "$header"; head -c 100000000 < <(yes 'F2=a line among a million'); } >"$file"
file=$(settings 10MB-line) && { printf "$header"'F2='; head -c 10000000 /dev/zero | tr '\0' a; } >"$file"
file=$(settings 4GB-sparse) && printf "$header" >"$file" && truncate -s 4G "$file"
file=$(settings dev-zero) && ln -s /dev/zero "$file"
file=$(settings fifo) && mkfifo "$file"

# A private X server on a display number it picks itself, stopped by its process id.
exec {display_fd}>"$display_file"
Xvfb -displayfd "$display_fd" -screen 0 1280x800x24 -nolisten tcp 2>/dev/null &
xvfb_pid=$!
exec {display_fd}>&-
for _ in $(seq 100); do
    [[ -s "$display_file" ]] && break
    sleep 0.1
done
[[ -s "$display_file" ]] || { echo "Xvfb did not start" >&2; exit 1; }
export DISPLAY=":$(head -n1 "$display_file")" QT_QPA_PLATFORM=xcb

for case in usual 100MB 10MB-line 4GB-sparse dev-zero fifo; do
    echo "== settings file: $case (Pallorin) against none (floor)"
    "$build/bench/startup_bench" "$work/$case/PallorinWindow" "$work/none/PallorinWindow" "$runs" |
        sed -e 's/^Pallorin /with file/' -e 's/^floor    /no file  /'
done
