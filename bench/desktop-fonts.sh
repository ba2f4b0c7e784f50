#!/usr/bin/env bash
# A desktop's worth of fonts for the start-up benchmark. A test machine has a few dozen font
# families; a Japanese KDE Plasma desktop on Debian has some 2,500 fonts, and fontconfig's work
# for every font engine and fallback search grows with them. This unpacks the font packages
# such a desktop installs beyond tools/setup.sh's (fonts-noto's families and Hack from
# plasma-desktop, VL Gothic from task-japanese-desktop, Symbola from task-desktop, and
# Cantarell, Liberation and colour emoji for a GNOME beside it) into DIR, with a fontconfig
# file that adds them to the system's fonts and a cache of its own. Installs nothing; needs
# Debian's archive.
#   bash bench/desktop-fonts.sh DIR
#   FONTCONFIG_FILE=DIR/fonts.conf bash bench/startup.sh BUILD 31
set -euo pipefail
dir=${1:?usage: bash bench/desktop-fonts.sh DIR}
mkdir -p "$dir/packages" "$dir/root" "$dir/cache"
dir=$(cd "$dir" && pwd)
packages=(fonts-noto-core fonts-noto-extra fonts-noto-ui-core fonts-noto-ui-extra
    fonts-noto-color-emoji fonts-vlgothic fonts-symbola fonts-cantarell fonts-hack)
# Liberation 2 is fonts-liberation2 on Debian 12 and fonts-liberation on Debian 13.
if apt-cache show fonts-liberation2 >/dev/null 2>&1; then
    packages+=(fonts-liberation2)
else
    packages+=(fonts-liberation)
fi
(cd "$dir/packages" && apt-get download "${packages[@]}")
for package in "$dir"/packages/*.deb; do
    dpkg-deb -x "$package" "$dir/root"
done
# The cache folder comes first: fontconfig writes to the first it may write to.
cat >"$dir/fonts.conf" <<CONF
<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "urn:fontconfig:fonts.dtd">
<fontconfig>
  <cachedir>$dir/cache</cachedir>
  <include ignore_missing="no">/etc/fonts/fonts.conf</include>
  <dir>$dir/root/usr/share/fonts</dir>
  <include ignore_missing="yes">$dir/root/etc/fonts/conf.d</include>
</fontconfig>
CONF
FONTCONFIG_FILE="$dir/fonts.conf" fc-cache "$dir/root/usr/share/fonts"
echo "$(FONTCONFIG_FILE="$dir/fonts.conf" fc-list | wc -l) fonts; use FONTCONFIG_FILE=$dir/fonts.conf"
