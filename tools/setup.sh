#!/usr/bin/env bash
# Installs what the suite needs to build, test and run on Debian 12 (run as root, or with sudo).
set -euo pipefail
packages=(
  build-essential dpkg-dev cmake pkg-config
  libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev libvorbis-dev libpng-dev
  libgtest-dev libbenchmark-dev
  fonts-dejavu-core fonts-dejavu-extra fonts-noto-color-emoji
  libx11-dev libxrandr-dev libxtst-dev
  xvfb xdotool x11-utils x11-xserver-utils imagemagick
)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ] || [ "${CI:-}" = true ]; then
  sudo_cmd=""
  [ "$(id -u)" = 0 ] || sudo_cmd=sudo
  $sudo_cmd apt-get update
  DEBIAN_FRONTEND=noninteractive $sudo_cmd apt-get install -y "${packages[@]}"
fi
