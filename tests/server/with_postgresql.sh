#!/usr/bin/env bash
# Runs the score server's API tests against PostgreSQL: a private cluster
# made in a scratch folder, on a free loopback port, stopped and removed
# after, whatever the tests' end: even when this script is killed outright
# (a test's timeout), a watcher outside its process group sees it gone and
# stops the cluster.
#   with_postgresql.sh BINDIR TESTS [GTEST ARGS...]
set -euo pipefail
bin=$1
tests=$2
shift 2
scratch=$(mktemp -d "${TMPDIR:-/tmp}/flonkard-pg.XXXXXX")
# PostgreSQL refuses to run as root: as root the cluster is the postgres
# user's.
as=()
if [ "$(id -u)" = 0 ]; then
  chown postgres "$scratch"
  as=(runuser -u postgres --)
  # The cluster's user must reach its folder: a TMPDIR inside a folder of
  # root's alone (mktemp -d makes them so) is out of its reach, and then the
  # cluster lives in the system's temporary folder.
  if ! "${as[@]}" test -w "$scratch"; then
    rmdir "$scratch"
    scratch=$(mktemp -d /tmp/flonkard-pg.XXXXXX)
    chown postgres "$scratch"
  fi
fi
# The cluster's programs start in a folder their user may enter.
here=$PWD
cd "$scratch"
stop() {
  "${as[@]}" "$bin/pg_ctl" -D "$scratch/data" -m immediate stop >/dev/null 2>&1 || true
  rm -rf "$scratch"
}
trap stop EXIT
# The watcher: every second it looks whether this script still runs.
setsid bash -c 'while kill -0 "$0" 2>/dev/null; do sleep 1; done
  [ -d "$1/data" ] || exit 0
  "${@:3}" "$2/pg_ctl" -D "$1/data" -m immediate stop >/dev/null 2>&1
  rm -rf "$1"' "$$" "$scratch" "$bin" "${as[@]}" </dev/null >/dev/null 2>&1 &
"${as[@]}" "$bin/initdb" -D "$scratch/data" -U flonkard --auth=trust -E UTF8 >"$scratch/initdb.log" 2>&1 ||
  { cat "$scratch/initdb.log"; exit 1; }
# A free port is only free when asked: another program may take it before
# the cluster binds it, so a cluster that cannot bind tries another.
for try in 1 2 3 4 5; do
  port=$(python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
  # Loopback only, no socket file (its path could be too long), and no
  # waiting on the disk: the cluster is thrown away after.
  if "${as[@]}" "$bin/pg_ctl" -D "$scratch/data" -l "$scratch/server.log" -w -t 60 \
    -o "-c listen_addresses=127.0.0.1 -p $port -c unix_socket_directories='' -c fsync=off -c max_connections=300" \
    start >/dev/null; then
    break
  fi
  if [ "$try" = 5 ] || ! grep -q 'could not bind\|Address already in use' "$scratch/server.log"; then
    cat "$scratch/server.log"
    exit 1
  fi
done
cd "$here"
FLONKARD_TEST_POSTGRESQL="postgresql://flonkard@127.0.0.1:$port" "$tests" "$@"
