#!/usr/bin/env bash
# The start-up pair, Pallorin's copy against the floor, alternated on a private Xvfb, in English
# and then in Japanese, each also against the floor with the presets' captions. Figures only: it
# fails only when it cannot run at all.
#   bash bench/startup.sh [BUILD] [RUNS]   (defaults: build, 21 runs of each program per locale)
# FONTCONFIG_FILE passes through: with bench/desktop-fonts.sh's, a desktop's worth of fonts.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
runs=${2:-21}

# A private X server on a display number it picks itself, stopped by its process id.
display_file=$(mktemp)
# A home and runtime folder of their own: no settings of the player's desktop.
home=$(mktemp -d)
chmod 700 "$home"
exec {display_fd}>"$display_file"
Xvfb -displayfd "$display_fd" -screen 0 1280x800x24 -nolisten tcp 2>/dev/null &
xvfb_pid=$!
exec {display_fd}>&-
trap 'kill "$xvfb_pid" 2>/dev/null; rm -rf "$display_file" "$home"' EXIT
# Xvfb writes the display number once it accepts clients; 60 s allows for a busy machine.
for _ in $(seq 600); do
    [[ -s "$display_file" ]] && break
    sleep 0.1
done
[[ -s "$display_file" ]] || { echo "Xvfb did not start within 60 s" >&2; exit 1; }
display=":$(head -n1 "$display_file")"

status=0
# Against the bare window (the goal's floor), then against one that also shows the twelve
# presets' captions: what the program costs beyond drawing what its window shows.
for locale in C.UTF-8 ja_JP.UTF-8; do
    language=""
    [[ $locale == ja_* ]] && language=ja
    for floor in pallorin-floor pallorin-floor-presets; do
        echo "-- $locale, against $floor"
        env -i PATH="$PATH" HOME="$home" XDG_RUNTIME_DIR="$home" LANG="$locale" ${language:+LANGUAGE=$language} \
            ${FONTCONFIG_FILE:+FONTCONFIG_FILE=$FONTCONFIG_FILE} DISPLAY="$display" QT_QPA_PLATFORM=xcb \
            "$build/bench/startup_bench" "$build/bench/pallorin-startup" "$build/bench/$floor" \
            "$runs" || status=1
    done
done
exit "$status"
