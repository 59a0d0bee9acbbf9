#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and the program need.
# Clang and its sanitizer runtime build the sanitizer run (sanitize.sh).
set -euo pipefail
pkgs=(cmake g++ make qt6-base-dev libqt6sql6-sqlite libsqlite3-dev qt6-serialport-dev
      libgl-dev libgtest-dev googletest fonts-dseg socat libcurl4-openssl-dev
      libssl-dev qt6-translations-l10n clang libclang-rt-dev)
missing=()
for p in "${pkgs[@]}"; do
  dpkg -s "$p" >/dev/null 2>&1 || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  SUDO=""; [ "$(id -u)" -ne 0 ] && SUDO=sudo
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq "${missing[@]}"
fi
