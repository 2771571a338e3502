#!/usr/bin/env bash
# Installs the Debian packages TARVO builds and tests with, when any is missing
# (with --fuzz also those of scripts/fuzz.sh, with --clang the compiler of
# scripts/clang_syntax.sh). Universal Ctags gives the size rule its functions'
# ranges (tests/SizeRules.cmake).
set -euo pipefail
packages=(build-essential cmake ninja-build lld pkg-config ccache qt6-base-dev qt6-base-private-dev libgl-dev libsqlite3-dev
          mdbtools-dev libgtest-dev libgmock-dev libbenchmark-dev fonts-noto-cjk fonts-wqy-microhei poppler-utils
          qt6-translations-l10n adwaita-icon-theme
          xvfb xauth sqlite3 eatmydata universal-ctags)
# scripts/fuzz.sh passes --fuzz for the fuzzing tools: clang with its libFuzzer
# and sanitizer runtimes (clang-14 only recommends libclang-rt-14-dev, which
# --no-install-recommends leaves out; libclang-rt-dev pulls it in).
if [ "${1:-}" = "--fuzz" ]; then
  packages+=(clang libclang-rt-dev)
elif [ "${1:-}" = "--clang" ]; then
  packages+=(clang)
fi
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
