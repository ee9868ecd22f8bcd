#!/usr/bin/env bash
# Installs every Debian package that building and testing Morvania needs.
# Safe to run again: packages already present are skipped, and the package
# lists are refreshed at most once per run, only when something is missing.
set -euo pipefail

packages=(
  # toolchain and test frameworks
  cmake ninja-build g++ pkg-config ccache lld
  googletest libgmock-dev libgtest-dev libbenchmark-dev
  # libraries the client calls
  liblua5.1-0-dev libjsoncpp-dev libpng-dev zlib1g-dev libcurl4-openssl-dev
  libsdl2-dev libjpeg62-turbo-dev libfreetype-dev libfontconfig-dev
  libzip-dev libmpg123-dev libavformat-dev libavcodec-dev libswscale-dev libswresample-dev
  libgl-dev libegl-dev libgl1-mesa-dri libepoxy-dev
  # the GPU tests read back what a shown window shows
  libx11-dev
  # the embedded web browser's helper program
  libwebkit2gtk-4.1-dev
  # the HTTP server side of the web services (demo server, loopback tests)
  libcpp-httplib-dev
  # the command-line tests check the images the map tool writes
  python3
  # a test takes the client's X display away (its own X server, its window's connection)
  xvfb xdotool
  # fonts the text renderer maps the game's faces to
  fonts-nanum fonts-dejavu-core
)

missing=()
for package in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$package")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  echo "install-deps: all ${#packages[@]} packages are present"
  exit 0
fi

echo "install-deps: installing ${missing[*]}"
sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then
  sudo_cmd=(sudo)
fi
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -q
"${sudo_cmd[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
