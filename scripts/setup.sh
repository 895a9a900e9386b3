#!/usr/bin/env bash
# Installs what Vantora needs on Debian 12 and builds it. Sourced by run.sh, test.sh and
# screenshot.sh; safe to run again (it installs only what is missing).
set -euo pipefail

VANTORA_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
# The tests and benchmarks build here; the program alone (scripts/run.sh) in VANTORA_RUN_BUILD.
VANTORA_BUILD="${VANTORA_BUILD:-$VANTORA_ROOT/build}"
VANTORA_RUN_BUILD="${VANTORA_RUN_BUILD:-$VANTORA_ROOT/build-run}"

# What building and running the program needs.
vantora_program_packages=(
  build-essential cmake pkg-config git
  qt6-base-dev libqt6sql6-sqlite libqt6sql6-psql qt6-webengine-dev qt6-declarative-dev
  libqrencode-dev libxlsxwriter-dev libsodium-dev libsqlite3-dev libpq-dev
  postgresql-client  # pg_dump, for the backups of a PostgreSQL database
  fonts-dejavu-core
)
# What the tests and the benchmark need besides, and the tools for trying the program as a user
# would under a virtual display.
vantora_test_packages=(
  libgtest-dev libgmock-dev libbenchmark-dev
  postgresql
  xvfb xauth xdotool imagemagick poppler-utils zbar-tools
  chromium  # a test opens the chart pages in a real browser
  python3-openpyxl  # tests read exported workbooks with an independent reader
)

# vantora_install_packages [test]: the program's packages; with "test" the test packages too.
vantora_install_packages() {
  local wanted=("${vantora_program_packages[@]}")
  [ "${1:-}" != test ] || wanted+=("${vantora_test_packages[@]}")
  local missing=()
  for p in "${wanted[@]}"; do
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

# Everything: the program, the tests and the benchmark.
vantora_build() {
  cmake -S "$VANTORA_ROOT" -B "$VANTORA_BUILD" -DCMAKE_BUILD_TYPE="${VANTORA_BUILD_TYPE:-RelWithDebInfo}"
  cmake --build "$VANTORA_BUILD" -j"$(nproc)"
}

# The program alone, in a build folder of its own; prints nothing else.
vantora_build_program() {
  cmake -S "$VANTORA_ROOT" -B "$VANTORA_RUN_BUILD" -DCMAKE_BUILD_TYPE="${VANTORA_BUILD_TYPE:-RelWithDebInfo}" \
    -DVANTORA_BUILD_TESTS=OFF -DVANTORA_BUILD_BENCH=OFF
  cmake --build "$VANTORA_RUN_BUILD" -j"$(nproc)" --target vantora
}
