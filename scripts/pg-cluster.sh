#!/usr/bin/env bash
# A throwaway PostgreSQL cluster for tests and benchmarks:
#   pg-cluster.sh start DIR   a new cluster (an old one of DIR is stopped and wiped first),
#                             on a socket and on 127.0.0.1 at a free port; prints the connect
#                             string of the socket and writes it to DIR/conninfo, the one over
#                             TCP to DIR/tcp-conninfo
#   pg-cluster.sh stop DIR    stops it and removes its files (nothing to do when none runs)
# The cluster's data and socket live in a short folder of their own under /tmp (named in
# DIR/cluster), which the server user can always reach and whose socket path fits the
# system's limit, wherever DIR is.
# The superuser is "qxm" with the password $QXM_PG_PASSWORD (default "qxm-test"); over the
# socket no password is asked. Durability is traded for speed: the data is thrown away.
# Exits 3 when the server binaries are not installed.
set -euo pipefail

usage() {
    echo "usage: $0 start|stop DIR" >&2
    exit 2
}
[ $# -eq 2 ] || usage
command=$1
[ -n "$2" ] || usage
if [ "$command" = stop ] && [ ! -d "$2" ]; then exit 0; fi
mkdir -p -- "$2"
dir=$(cd -- "$2" && pwd)
home=""
data=""
if [ -f "$dir/cluster" ]; then
    home=$(cat "$dir/cluster")
    data=$home/data
fi

# The newest of Debian's versioned server folders, else initdb on PATH.
find_binaries() {
    local candidate
    while read -r candidate; do
        if [ -x "$candidate/initdb" ] && [ -x "$candidate/pg_ctl" ]; then
            bin=$candidate
            return
        fi
    done < <(find /usr/lib/postgresql -mindepth 2 -maxdepth 2 -name bin 2>/dev/null | sort -rV)
    if command -v initdb >/dev/null && command -v pg_ctl >/dev/null; then
        bin=$(dirname "$(command -v initdb)")
        return
    fi
    echo "PostgreSQL server binaries not found (install Debian's postgresql package)" >&2
    exit 3
}

# The server refuses to run as root: root hands the folder to the postgres system user.
server_user=""
if [ "$(id -u)" -eq 0 ]; then
    if ! id postgres >/dev/null 2>&1; then
        echo "Running as root needs the postgres system user (Debian's postgresql package)" >&2
        exit 3
    fi
    server_user=postgres
fi
as_server() {
    if [ -n "$server_user" ]; then
        runuser -u "$server_user" -- "$@"
    else
        "$@"
    fi
}

running() {
    [ -f "$data/PG_VERSION" ] && as_server "$bin/pg_ctl" status -D "$data" >/dev/null 2>&1
}

stop_cluster() {
    if [ -n "$data" ] && [ -f "$data/PG_VERSION" ]; then
        find_binaries
        if running; then
            as_server "$bin/pg_ctl" stop -D "$data" -m fast -w -t 60 >/dev/null
        fi
    fi
    case $home in
        /tmp/qxm-pg.*) rm -rf -- "$home" ;;
    esac
    rm -f -- "$dir/cluster" "$dir/conninfo" "$dir/tcp-conninfo"
    home=""
    data=""
}

# A value of a libpq key-value connect string, quoted when it has to be.
conninfo_value() {
    local value=$1
    if [[ -z $value || $value =~ [[:space:]\'\\] ]]; then
        value=${value//\\/\\\\}
        value=${value//\'/\\\'}
        value="'$value'"
    fi
    printf '%s' "$value"
}

# A string of postgresql.conf.
conf_string() {
    printf "'%s'" "${1//\'/\'\'}"
}

port_taken() {
    (exec 3<>"/dev/tcp/127.0.0.1/$1") 2>/dev/null
}

free_port() {
    local port
    for _ in $(seq 1 100); do
        port=$((20000 + RANDOM % 40000))
        if ! port_taken "$port"; then
            echo "$port"
            return
        fi
    done
    echo "No free TCP port found on 127.0.0.1" >&2
    exit 1
}

init_cluster() {
    rm -f -- "$dir/server.log"
    home=$(mktemp -d /tmp/qxm-pg.XXXXXX)
    data=$home/data
    echo "$home" >"$dir/cluster"
    if [ -n "$server_user" ]; then chown "$server_user" "$home"; fi
    # The password reaches initdb in a file only the server user can read, never on a
    # command line.
    pwfile=$(as_server mktemp "$home/.pwfile.XXXXXX")
    trap 'rm -f -- "$pwfile"' EXIT
    printf '%s\n' "${QXM_PG_PASSWORD:-qxm-test}" | as_server tee "$pwfile" >/dev/null
    as_server "$bin/initdb" -D "$data" -U qxm --pwfile="$pwfile" --auth-local=trust \
        --auth-host=scram-sha-256 --encoding=UTF8 --no-locale >"$dir/initdb.log" 2>&1 || {
        cat "$dir/initdb.log" >&2
        exit 1
    }
    rm -f -- "$pwfile" "$dir/initdb.log"
    trap - EXIT
    as_server tee "$data/pg_hba.conf" >/dev/null <<'EOF'
local all all trust
host all all 127.0.0.1/32 scram-sha-256
EOF
    as_server tee -a "$data/postgresql.conf" >/dev/null <<EOF
listen_addresses = '127.0.0.1'
unix_socket_directories = $(conf_string "$home")
fsync = off
synchronous_commit = off
full_page_writes = off
EOF
}

start_cluster() {
    find_binaries
    stop_cluster
    init_cluster
    local port
    # Another program may take the port between the choice and the start: try again.
    for _ in 1 2 3 4 5; do
        port=$(free_port)
        if as_server "$bin/pg_ctl" start -D "$data" -l "$home/server.log" -w -t 60 \
            -o "-p $port" >/dev/null; then
            echo "host=$(conninfo_value "$home") port=$port user=qxm dbname=postgres" \
                >"$dir/conninfo"
            echo "host=127.0.0.1 port=$port user=qxm dbname=postgres" >"$dir/tcp-conninfo"
            cat "$dir/conninfo"
            return
        fi
        port_taken "$port" || break
    done
    echo "The PostgreSQL server did not start; its log:" >&2
    cat "$home/server.log" >&2
    exit 1
}

case $command in
    start) start_cluster ;;
    stop) stop_cluster ;;
    *) usage ;;
esac
