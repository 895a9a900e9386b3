#!/usr/bin/env bash
# Installs what is missing, builds Vantora, starts a throwaway PostgreSQL cluster on loopback, runs
# every test on SQLite and on PostgreSQL, and stops the cluster.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/setup.sh"
vantora_install_packages test
vantora_install_npm
vantora_build

pg_bin="$(ls -d /usr/lib/postgresql/*/bin | sort -V | tail -n 1)"
pg_dir="$(mktemp -d /tmp/vantora-pg.XXXXXX)"
pg_port="${VANTORA_PG_PORT:-55432}"
# As root the server's commands run as postgres, from a folder that account may enter (the
# checkout may be under /root).
run_pg() {
  if [ "$(id -u)" -eq 0 ]; then (cd / && runuser -u postgres -- "$@"); else "$@"; fi
}
stop_pg() {
  run_pg "$pg_bin/pg_ctl" -D "$pg_dir/data" -m fast stop >/dev/null 2>&1 || true
  rm -rf "$pg_dir"
}
trap stop_pg EXIT
[ "$(id -u)" -ne 0 ] || chown postgres "$pg_dir"
run_pg "$pg_bin/initdb" -D "$pg_dir/data" -U vantora --auth=trust -E UTF8 --locale=C.UTF-8 >/dev/null
run_pg "$pg_bin/pg_ctl" -D "$pg_dir/data" -l "$pg_dir/server.log" -w \
  -o "-c listen_addresses=127.0.0.1 -c port=$pg_port -c unix_socket_directories=$pg_dir -c fsync=off" start >/dev/null
run_pg "$pg_bin/createdb" -h 127.0.0.1 -p "$pg_port" -U vantora vantora_test
echo "PostgreSQL test cluster on 127.0.0.1:$pg_port"

export VANTORA_TEST_PG="postgresql://vantora@127.0.0.1:$pg_port/vantora_test"
export QT_QPA_PLATFORM=offscreen
cd "$VANTORA_BUILD"
ctest --output-on-failure --timeout 1200 "$@"
