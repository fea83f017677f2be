#!/usr/bin/env bash
# Installs what building, running and testing Quillmark needs on Debian 12.
set -euo pipefail
packages=(
  cmake g++ make pkg-config
  # the fuzz build: clang with its sanitizer and libFuzzer runtimes, and
  # llvm's symbolizer and coverage tools
  clang libclang-rt-14-dev llvm
  libgtest-dev libgmock-dev libbenchmark-dev
  openbox xdotool
  libfltk1.3-dev
  libcairo2-dev libfontconfig-dev libfreetype-dev fonts-liberation2 libzbar-dev
  libcups2-dev cups-daemon poppler-utils
  xvfb xauth x11-apps x11-utils xclip imagemagick fonts-dejavu-core fonts-dejavu-extra
  # the start-up benchmark's timer (bench/startup.sh) sees the first frame drawn
  libxdamage-dev
)
# One question to dpkg for all of them. dpkg-query fails when it has never
# heard of one of them (as on a fresh machine); what it printed still counts.
installed=" $( { dpkg-query -W -f='${Status} ${Package}\n' "${packages[@]}" 2>/dev/null || true; } |
             awk '$3 == "installed" { printf "%s ", $4 }')"
missing=()
for p in "${packages[@]}"; do
  [[ $installed == *" $p "* ]] || missing+=("$p")
done
if ((${#missing[@]})); then
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo=sudo
  $sudo apt-get update
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y --no-install-recommends "${missing[@]}"
fi
