#!/usr/bin/env bash
# Installs the Debian packages the project builds, tests and runs with.
# Safe to run again: apt-get skips what is already there.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config git
  libgtest-dev libgmock-dev libbenchmark-dev
  libicu-dev libpcre2-dev libxml2-dev libsodium-dev duktape-dev zlib1g-dev
  libgraphicsmagick++1-dev libexiv2-dev libjpeg-turbo-progs
  nlohmann-json3-dev
  clang-format
  clang-14 libclang-rt-14-dev
  subversion default-jdk-headless ant
  rhash python3
  libisofs-dev libburn-dev genisoimage xorriso
  libqpdf-dev qpdf libpoppler-cpp-dev poppler-utils libcairo2-dev libpango1.0-dev fonts-dejavu-core
  libtiff-dev libtiff-tools libjpeg-dev python3-xlrd unrtf
  mono-devel mono-xbuild mono-mcs
  nunit-console libnunit-cil-dev
  binutils-mingw-w64-x86-64 icoutils
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

if [ ${#missing[@]} -gt 0 ]; then
  SUDO=""
  [ "$(id -u)" -eq 0 ] || SUDO="sudo"
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get update -qq
  $SUDO apt-get install -y --no-install-recommends "${missing[@]}"
fi
