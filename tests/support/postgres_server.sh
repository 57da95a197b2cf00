#!/usr/bin/env bash
# A throwaway PostgreSQL server for the tests of the production records: a cluster of its own in
# a folder of the build tree, on 127.0.0.1 and a free port, with password authentication over
# TCP as a line's server has it. CTest starts it before the PostgreSQL tests and stops it after
# them (tests/unit/records/CMakeLists.txt); a test that needs a server of its own to stop starts
# one with this script too.
#
#   postgres_server.sh start DIR    a new cluster in DIR, started; DIR/server.env then holds the
#                                   lines host=, port=, user=, password=, database=
#   postgres_server.sh stop DIR     stops it at once and removes DIR
#   postgres_server.sh halt DIR     stops it and keeps the cluster: the server went away
#   postgres_server.sh resume DIR   starts the halted cluster again on the same port
#
# Without PostgreSQL installed (no initdb), start says so and succeeds: the tests then skip, or
# fail when KZ904_REQUIRE_POSTGRES=1 (as scripts/test runs them).
set -euo pipefail

command=${1:-}
dir=${2:-}
if [ -z "$command" ] || [ -z "$dir" ]; then
    echo "usage: $0 start|stop|halt|resume DIR" >&2
    exit 2
fi
dir=$(realpath -m "$dir")

readonly user=kz904
# Characters a URL has to percent-encode, so that the tests see the store decode them.
readonly password='kz904 test p@ss:w/rd%'
readonly database=kz904_test
# A test run that is killed never stops its server: the server then stops itself this much later.
readonly lifetime_s=3600

find_bin() {
    local candidate
    # The newest version first.
    for candidate in $(printf '%s\n' /usr/lib/postgresql/*/bin | sort -V -r); do
        if [ -x "$candidate/initdb" ]; then
            echo "$candidate"
            return 0
        fi
    done
    if command -v initdb >/dev/null 2>&1; then
        dirname "$(command -v initdb)"
        return 0
    fi
    return 1
}

# initdb and the server refuse to run as root: as root they run as the postgres user, who must
# then own the cluster's folder.
as_owner() {
    if [ "$(id -u)" -eq 0 ]; then
        runuser -u postgres -- "$@"
    else
        "$@"
    fi
}

# The server's Unix socket: in DIR, unless DIR's path is too long for a socket's address.
socket_dir() {
    if [ -f "$dir/socket_dir" ]; then
        cat "$dir/socket_dir"
    else
        echo "$dir"
    fi
}

running() {
    [ -f "$dir/data/postmaster.pid" ] && as_owner "$bin/pg_ctl" -D "$dir/data" status >/dev/null 2>&1
}

# Starts the cluster on `port`; fails when the port is taken or the server does not come up.
start_on() {
    local port=$1
    echo "$port" >"$dir/port"
    as_owner "$bin/pg_ctl" -D "$dir/data" -l "$dir/server.log" -w -t 60 \
        -o "-p $port -k $(socket_dir) -c listen_addresses=127.0.0.1 -c fsync=off -c full_page_writes=off -c synchronous_commit=off" \
        start >/dev/null
}

stop_server() {
    local mode=$1
    if running; then
        as_owner "$bin/pg_ctl" -D "$dir/data" -m "$mode" -w -t 60 stop >/dev/null || true
    fi
}

remove_all() {
    if [ -f "$dir/socket_dir" ]; then
        rm -rf "$(cat "$dir/socket_dir")"
    fi
    rm -rf "$dir"
}

# The server a start made: a later start in the same folder is another one.
instance() {
    cat "$dir/instance" 2>/dev/null || true
}

# Runs in the background from start on: stops the server `token` names when it is still there
# after the lifetime, and ends as soon as it is gone (stopped the normal way, or replaced).
expire() {
    local token=$1 deadline=$((SECONDS + lifetime_s))
    while [ "$(instance)" = "$token" ] && ((SECONDS < deadline)); do
        sleep 10
    done
    if [ "$(instance)" = "$token" ]; then
        stop_server immediate
        remove_all
    fi
}

start() {
    # A server a killed run left behind in the same folder goes first.
    if [ -d "$dir/data" ]; then
        stop_server immediate
    fi
    remove_all
    mkdir -p "$dir"
    chmod 700 "$dir"
    printf '%s\n' "$password" >"$dir/pwfile"
    if (( ${#dir} > 80 )); then # a socket's address holds some 100 characters
        mktemp -d /tmp/kz904-pg.XXXXXX >"$dir/socket_dir"
    fi
    if [ "$(id -u)" -eq 0 ]; then
        if ! id postgres >/dev/null 2>&1; then
            echo "running as root, but there is no postgres user to run the server as" >&2
            exit 1
        fi
        chown -R postgres: "$dir" "$(socket_dir)"
        if ! runuser -u postgres -- test -w "$dir"; then
            echo "the postgres user cannot reach $dir: every folder above it must be open to others (o+x)" >&2
            exit 1
        fi
    fi
    if ! as_owner "$bin/initdb" -D "$dir/data" -U "$user" --pwfile="$dir/pwfile" \
        --auth-local=trust --auth-host=scram-sha-256 -E UTF8 --no-locale --no-sync \
        >"$dir/initdb.log" 2>&1; then
        cat "$dir/initdb.log" >&2
        exit 1
    fi
    rm -f "$dir/pwfile"

    # A random port until one is free: the default and the sanitizer build, and a test's own
    # server, may each run one at the same time.
    local port='' attempt
    for attempt in $(seq 1 20); do
        local candidate=$((20000 + RANDOM % 40000))
        if start_on "$candidate"; then
            port=$candidate
            break
        fi
        if ! grep -qi "in use" "$dir/server.log" 2>/dev/null; then
            cat "$dir/server.log" >&2 || true
            exit 1
        fi
    done
    if [ -z "$port" ]; then
        echo "no free port found for the server after $attempt tries" >&2
        exit 1
    fi
    if ! "$bin/pg_isready" -q -h 127.0.0.1 -p "$port" -t 30; then
        echo "the server on port $port does not answer" >&2
        cat "$dir/server.log" >&2
        exit 1
    fi
    as_owner "$bin/createdb" -h "$(socket_dir)" -p "$port" -U "$user" "$database"
    {
        echo "host=127.0.0.1"
        echo "port=$port"
        echo "user=$user"
        echo "password=$password"
        echo "database=$database"
    } >"$dir/server.env.new"
    mv "$dir/server.env.new" "$dir/server.env"
    local token="$$-$RANDOM-$port"
    echo "$token" >"$dir/instance"
    nohup "$0" expire "$dir" "$token" </dev/null >/dev/null 2>&1 &
    echo "$("$bin/postgres" --version) on 127.0.0.1:$port, cluster in $dir"
}

if ! bin=$(find_bin); then
    if [ "$command" = start ]; then
        echo "PostgreSQL is not installed (no initdb in /usr/lib/postgresql/*/bin or on the PATH):" \
            "the PostgreSQL tests skip, or fail when KZ904_REQUIRE_POSTGRES=1"
    fi
    [ "$command" = stop ] && rm -rf "$dir"
    exit 0
fi

case "$command" in
start) start ;;
stop)
    stop_server immediate
    remove_all
    ;;
halt) stop_server fast ;;
resume) start_on "$(cat "$dir/port")" ;;
expire) expire "${3:-}" ;;
*)
    echo "usage: $0 start|stop|halt|resume DIR" >&2
    exit 2
    ;;
esac
