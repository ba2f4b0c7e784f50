#!/usr/bin/env bash
# Runs a command of this checkout in a fresh root of another Debian release, made here with
# debootstrap from this machine's own Debian mirror: a clean machine of that release, for
# building and testing on it from this one.
#
#   sudo bash tools/in-release-root.sh trixie bash tools/test.sh
#
# The root holds a clone of this checkout as it stands (uncommitted changes to tracked files
# included), in /work/pallorin, and the command runs there as root. The root is made anew for
# every run and removed afterwards, also when the command fails; only the downloaded packages
# are kept, in /var/cache/pallorin/<release>/, so that a second run needs no downloads.
#   PALLORIN_KEEP_ROOT=1   keeps the root (its path is printed) instead of removing it
set -euo pipefail
cd "$(dirname "$0")/.."

if (($# < 2)); then
    echo "usage: sudo bash tools/in-release-root.sh RELEASE COMMAND..." >&2
    exit 2
fi
release=$1
shift
if ((EUID != 0)); then
    echo "Making a root needs root: sudo bash tools/in-release-root.sh $release $*" >&2
    exit 1
fi
command -v debootstrap >/dev/null || {
    echo "Installing: debootstrap"
    DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends debootstrap
}

# The Debian mirror this machine's apt uses: the only one it may reach.
mirror_of() { # ARCHIVE-NAME (debian, debian-security)
    { cat /etc/apt/sources.list.d/*.sources /etc/apt/sources.list.d/*.list \
        /etc/apt/sources.list 2>/dev/null || true; } |
        grep -o -E "https?://[^ ]+/$1/?( |\$)" | head -n 1 | tr -d ' ' || true
}
mirror=$(mirror_of debian)
security=$(mirror_of debian-security)
if [[ -z "$mirror" ]]; then
    echo "No Debian mirror found in this machine's apt sources." >&2
    exit 1
fi

cache=/var/cache/pallorin/$release
mkdir -p "$cache/debootstrap" "$cache/archives/partial"
root=$(mktemp -d "/var/tmp/pallorin-$release.XXXXXX")
chmod 755 "$root"  # the root folder of a system: the tests' services run as other users too

mounted=()
mount_in_root() { # MOUNT-ARGUMENTS... TARGET
    local target=${*: -1}
    mkdir -p "$target"
    mount "$@"
    mounted+=("$target")
}
stop_root_processes() {
    local pass pid found
    for pass in TERM TERM TERM KILL; do
        found=false
        for pid in /proc/[0-9]*; do
            [[ "$(readlink "$pid/root" 2>/dev/null)" == "$root"* ]] || continue
            kill "-$pass" "${pid#/proc/}" 2>/dev/null && found=true
        done
        $found || return 0
        sleep 1
    done
}
clean_up() {
    local status=$? i
    stop_root_processes
    for ((i = ${#mounted[@]} - 1; i >= 0; i--)); do
        umount -l "${mounted[i]}" 2>/dev/null || true
    done
    if findmnt -rn -o TARGET | grep -q -F "$root"; then
        echo "Left the root in place: something is still mounted under $root" >&2
    elif [[ -n "${PALLORIN_KEEP_ROOT:-}" ]]; then
        echo "The root is kept: $root"
    else
        rm -rf --one-file-system "$root"
    fi
    exit "$status"
}
trap clean_up EXIT

echo "== A fresh Debian $release root from $mirror"
debootstrap --variant=minbase --include=git,ca-certificates --cache-dir="$cache/debootstrap" \
    "$release" "$root" "$mirror" >"$cache/debootstrap.log" 2>&1 || {
    tail -n 20 "$cache/debootstrap.log" >&2
    exit 1
}
{
    echo "deb $mirror $release main"
    echo "deb $mirror $release-updates main"
    [[ -z "$security" ]] || echo "deb $security $release-security main"
} >"$root/etc/apt/sources.list"
rm -f "$root/etc/apt/sources.list.d/"*
# What this machine tells apt about reaching its mirror (a proxy, snapshot dates).
grep -l -i -E "proxy|Check-Valid-Until" /etc/apt/apt.conf.d/* 2>/dev/null |
    xargs -r cp -t "$root/etc/apt/apt.conf.d/"
cp /etc/hosts /etc/resolv.conf "$root/etc/"

# The tests' private-network launcher mounts over folders of the root, so / inside must be a
# mount point of its own. No mount made in the root may reach the machine's own folders,
# whatever propagation the machine's mounts have.
mount_in_root --bind "$root" "$root"
mount --make-rprivate "$root"
mount_in_root -t proc proc "$root/proc"
mount_in_root -t sysfs sys "$root/sys"
mount_in_root --bind /dev "$root/dev"
mount --make-private "$root/dev"
mount_in_root -t devpts -o newinstance,ptmxmode=0666 devpts "$root/dev/pts"
mount_in_root -t tmpfs tmpfs "$root/dev/shm"
mount_in_root -t tmpfs -o mode=1777 tmpfs "$root/tmp"
mount_in_root --bind "$cache/archives" "$root/var/cache/apt/archives"

rev=$(git stash create)
git clone -q --no-hardlinks "$PWD" "$root/work/pallorin"
git -C "$root/work/pallorin" checkout -q --detach "${rev:-HEAD}"

echo "== In the Debian $release root: $*"
chroot "$root" env -i HOME=/root PATH=/usr/sbin:/usr/bin:/sbin:/bin LANG=C.UTF-8 \
    DEBIAN_FRONTEND=noninteractive bash -c 'cd /work/pallorin && exec "$@"' - "$@"
