#!/usr/bin/env bash
# Installs what Vantora needs to build, test and run on Debian 12, then configures and builds it.
# Sourced by run.sh and test.sh; safe to run again (it installs only what is missing).
set -euo pipefail

VANTORA_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
VANTORA_BUILD="${VANTORA_BUILD:-$VANTORA_ROOT/build}"

vantora_packages=(
  build-essential cmake pkg-config git
  qt6-base-dev libqt6sql6-sqlite libqt6sql6-psql qt6-webengine-dev
  libqrencode-dev libxlsxwriter-dev libsodium-dev libsqlite3-dev libpq-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  postgresql
  xvfb xauth fonts-dejavu-core imagemagick poppler-utils zbar-tools
  chromium  # a test opens the chart pages in a real browser
  python3-openpyxl  # tests read exported workbooks with an independent reader
)

vantora_install_packages() {
  local missing=()
  for p in "${vantora_packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  # npm comes with Node.js from some sources; install Debian's only when there is none.
  command -v npm >/dev/null 2>&1 || missing+=(npm)
  if ((${#missing[@]})); then
    echo "Installing: ${missing[*]}"
    local sudo=""
    [ "$(id -u)" -eq 0 ] || sudo="sudo"
    $sudo apt-get update
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y --no-install-recommends "${missing[@]}"
  fi
}

vantora_install_npm() {
  if [ ! -f "$VANTORA_ROOT/node_modules/chart.js/dist/Chart.bundle.min.js" ]; then
    (cd "$VANTORA_ROOT" && npm ci --no-audit --no-fund)
  fi
}

vantora_build() {
  cmake -S "$VANTORA_ROOT" -B "$VANTORA_BUILD" -DCMAKE_BUILD_TYPE="${VANTORA_BUILD_TYPE:-RelWithDebInfo}"
  cmake --build "$VANTORA_BUILD" -j"$(nproc)"
}
