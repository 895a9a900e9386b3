#!/usr/bin/env bash
# Installs what is missing, builds the program alone (in build-run) and starts it on the embedded
# database. Extra arguments go to the program (for example --data-dir /path/to/folder).
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/setup.sh"
vantora_install_packages
vantora_install_npm
vantora_build_program
# The chart view refuses to start as root without this.
[ "$(id -u)" -ne 0 ] || export QTWEBENGINE_DISABLE_SANDBOX=1
exec "$VANTORA_RUN_BUILD/src/app/vantora" "$@"
