#!/usr/bin/env bash
# Installs the Debian packages Pallorin needs, on Debian 12 (bookworm) or Debian 13 (trixie).
#   bash tools/setup.sh run          building and running the program (tools/run.sh)
#   bash tools/setup.sh test-build   that, plus what building the tests and benchmarks needs
#   bash tools/setup.sh test         that, plus the tools the tests, benchmarks and checks run
#                                    (tools/test.sh, tools/bench.sh)
# Idempotent: installs only what is missing, and refreshes the package lists only then.
set -euo pipefail

mode=${1:-}

run_packages=(
    # build
    cmake g++ ninja-build pkg-config
    qt6-base-dev libcurl4-openssl-dev
    # the window asks fontconfig which of its font families are installed
    libfontconfig-dev
    # the error box asks an X11 window manager for the keyboard itself
    libxcb1-dev
    # the program's translations (lupdate, lrelease, CMake's qt_add_translations) and Qt's own
    # texts in the player's language
    qt6-l10n-tools qt6-tools-dev qt6-translations-l10n
    # the engine simulator, for trying the program without an engine
    libcpp-httplib-dev
    # running: the window's Latin font (its text height is the window's design) and a font with
    # Japanese glyphs
    fonts-dejavu-core fonts-ipafont-gothic
)

test_build_packages=(
    # tests and benchmarks
    libgtest-dev libbenchmark-dev
    # start-up benchmark: watching a window's first frame from outside (X DAMAGE)
    libxcb-damage0-dev
)

test_packages=(
    # the real program under a virtual display, typed at and resized (the tests photograph it
    # themselves)
    xvfb xauth xdotool openbox x11-utils
    # checks of the installed desktop entry and metainfo
    desktop-file-utils appstream
    # Japanese typed through a real input method (fcitx5 with Mozc) on a private session bus
    fcitx5 fcitx5-mozc fcitx5-frontend-qt6 dbus-daemon dbus-bin
    # the real program as a native Wayland client: Qt's Wayland plugin, headless sway, wtype
    qt6-wayland sway wtype
    # the Japanese locale, a second Japanese font, and the accessibility bus read from Python
    locales-all fonts-noto-cjk at-spi2-core python3-pyatspi
    # Japanese typed through ibus with Mozc, as GNOME's set-ups do
    ibus ibus-mozc
    # the desktops players run: GNOME's mutter and KDE's KWin, each as a Wayland compositor
    # (with Xwayland) and as an X11 window manager, KWin with its own window decorations
    mutter kwin-wayland kwin-x11 xwayland kwin-style-breeze
    # fuzzing and the sanitized suite: clang 22 (both releases have it; on Debian 12 from its
    # security updates) with libFuzzer, and llvm-symbolizer for readable finding reports
    clang-22 libclang-rt-22-dev llvm-22
    # the thread-checked build: gcc's ThreadSanitizer runtime
    libtsan2
    # static analysis of the sources (clang-tidy 22: it leaves the system's headers out, and
    # takes half the time of clang-tidy 14), and the checks of the Debian package
    clang-tidy-22 lintian
    # the Debian package's library dependencies, in the names of the release it is built on
    dpkg-dev
    # tools/tidy.py, which runs clang-tidy and keeps each file's clean result
    python3
)

# What one release needs and the other has not, by the release's code name.
release=$(. /etc/os-release && echo "${VERSION_CODENAME:-}")
case "$release" in
    bookworm) release_test_packages=() ;;
    # KWin 6 on X11 no longer starts its shortcut service on demand: the desktop tests start it.
    # KWin's decorations bring Qt 6's Breeze style there, which draws the error box's icon from
    # the Breeze icon theme, as on a Plasma desktop.
    trixie) release_test_packages=(kglobalacceld breeze-icon-theme qt6-svg-plugins) ;;
    *)
        echo "Pallorin's set-up knows Debian 12 (bookworm) and 13 (trixie), not \"$release\";" \
            "it asks for the packages both have." >&2
        release_test_packages=()
        ;;
esac
test_packages+=("${release_test_packages[@]}")

case "$mode" in
    run) packages=("${run_packages[@]}") ;;
    test-build) packages=("${run_packages[@]}" "${test_build_packages[@]}") ;;
    test) packages=("${run_packages[@]}" "${test_build_packages[@]}" "${test_packages[@]}") ;;
    *)
        echo "usage: bash tools/setup.sh run|test-build|test" >&2
        exit 2
        ;;
esac

missing=()
for package in "${packages[@]}"; do
    status=$(dpkg-query -W -f='${Status}' "$package" 2>/dev/null || true)
    [[ "$status" == "install ok installed" ]] || missing+=("$package")
done

if ((${#missing[@]} == 0)); then
    exit 0
fi
if ((EUID != 0)); then
    echo "These packages are missing: ${missing[*]}" >&2
    echo "Install them as root, for example: sudo bash tools/setup.sh $mode" >&2
    exit 1
fi
echo "Installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
apt-get update -qq
apt-get install -y -qq --no-install-recommends "${missing[@]}"
