#!/usr/bin/env bash
# A print spooler of the tests' own: a cupsd in a folder of its own, on a
# port of its own, never the system's spooler.
#
#   private_cupsd.sh start DIR   starts it, prints its "127.0.0.1:PORT"
#   private_cupsd.sh stop DIR    stops it
#
# Exits 77 when cupsd is not installed (the Debian package cups). Point
# libcups and lp at it with CUPS_SERVER=127.0.0.1:PORT; CUPS_SERVERROOT=DIR
# keeps the system's client settings out. Run as root, cupsd runs its
# backends as the user lp, so DIR and the folders above it must be open to
# others for reading the spooled jobs.
set -euo pipefail

cupsd=$(command -v cupsd || echo /usr/sbin/cupsd)
[[ -x $cupsd ]] || { echo "private_cupsd: cupsd is not installed" >&2; exit 77; }

configure() {  # dir port
  local dir=$1 port=$2
  mkdir -p "$dir"/{cache,state,spool,tmp}
  chmod 755 "$dir"
  # MaxJobsPerPrinter 1: a held job makes the queue refuse the next one.
  cat >"$dir/cupsd.conf" <<CONF
Listen 127.0.0.1:$port
LogLevel warn
MaxJobsPerPrinter 1
WebInterface No
Browsing No
DefaultAuthType None
<Location />
  Order allow,deny
  Allow all
</Location>
<Policy default>
  <Limit All>
    Order deny,allow
  </Limit>
</Policy>
CONF
  cat >"$dir/cups-files.conf" <<CONF
ServerRoot $dir
CacheDir $dir/cache
StateDir $dir/state
RequestRoot $dir/spool
TempDir $dir/tmp
ErrorLog $dir/error_log
AccessLog $dir/access_log
PageLog $dir/page_log
CONF
  : >"$dir/client.conf"
}

start() {
  local dir=$1 port attempt
  for attempt in 1 2 3 4 5 6 7 8; do
    port=$((20000 + RANDOM % 40000))
    configure "$dir" "$port"
    # A session of its own, so that stopping it stops its backends too.
    setsid "$cupsd" -f -c "$dir/cupsd.conf" -s "$dir/cups-files.conf" </dev/null >/dev/null 2>&1 &
    echo $! >"$dir/cupsd.pid"
    local i
    for i in $(seq 1 100); do
      if CUPS_SERVER=127.0.0.1:$port CUPS_SERVERROOT=$dir lpstat -r 2>/dev/null |
        grep -q 'is running'; then
        echo "127.0.0.1:$port"
        return 0
      fi
      kill -0 "$(cat "$dir/cupsd.pid")" 2>/dev/null || break  # the port was taken
      sleep 0.05
    done
    stop "$dir"
  done
  echo "private_cupsd: cupsd does not start; see $dir/error_log" >&2
  exit 1
}

stop() {
  local dir=$1 pid
  [[ -f $dir/cupsd.pid ]] || return 0
  pid=$(cat "$dir/cupsd.pid")
  # Nothing of its state is kept, so it need not save it (that takes cupsd
  # seconds).
  kill -9 -- "-$pid" 2>/dev/null || kill -9 "$pid" 2>/dev/null || true
  # Gone, or a zombie left for whoever reaps it.
  local state
  for _ in $(seq 1 100); do
    state=$(ps -o stat= -p "$pid" 2>/dev/null || true)
    [[ -z $state || $state == Z* ]] && break
    sleep 0.01
  done
  rm -f "$dir/cupsd.pid"
}

case ${1:-} in
  start) start "$2" ;;
  stop) stop "$2" ;;
  *) echo "usage: private_cupsd.sh start|stop DIR" >&2; exit 2 ;;
esac
