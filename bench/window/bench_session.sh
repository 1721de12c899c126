# Sourced by the window benchmarks: a scratch folder (work) removed at the
# end with every program in prog ended, a home of its own there so that
# nothing a program keeps (the game's settings, DOSBox's) reaches the real
# one, busy loops to load the machine, and an X server of their own (Xvfb
# 1920x1080 with evilwm) and stop_x. Sets work, loaders, xvfb, wm, DISPLAY.
work=$(mktemp -d)
prog=
loaders=
xvfb=
wm=
finish() {
  for p in $prog $wm $xvfb $loaders; do kill "$p" 2>/dev/null; done
  rm -rf "$work"
}
# A signal ends the bench (through its exit, which cleans up); a trap that
# only cleaned up would let it go on waiting for what it just stopped.
trap finish EXIT
trap 'exit 129' HUP
trap 'exit 130' INT
trap 'exit 141' PIPE
trap 'exit 143' TERM
mkdir -p "$work/home"
export HOME=$work/home XDG_CONFIG_HOME=$work/home/.config XDG_DATA_HOME=$work/home/.local/share
now_ms() { date +%s%3N; }
# A program whose starter has gone is nobody's child: once ended it may
# linger as a zombie until it is reaped.
alive() { [ -r "/proc/$1/stat" ] && [ "$(awk '{ print $3 }' "/proc/$1/stat" 2>/dev/null)" != Z ]; }

# start_busy_loops N
start_busy_loops() {
  i=0
  while [ "$i" -lt "$1" ]; do
    sh -c 'while :; do :; done' &
    loaders="$loaders $!"
    i=$((i + 1))
  done
}

start_x() {
  rm -f "$work/display"
  Xvfb -displayfd 3 -screen 0 1920x1080x24 -nolisten tcp 3>"$work/display" 2>/dev/null &
  xvfb=$!
  while [ ! -s "$work/display" ]; do sleep 0.05; done
  DISPLAY=:$(cat "$work/display")
  export DISPLAY
  evilwm >/dev/null 2>&1 &
  wm=$!
  n=0
  until xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id"; do
    alive "$wm" && [ "$n" -lt 200 ] || { echo "evilwm did not start on $DISPLAY" >&2; exit 1; }
    sleep 0.05
    n=$((n + 1))
  done
}

# stop_x: the program, the window manager and the X server ended; one that
# does not end on SIGTERM within a second is killed.
stop_x() {
  for p in $prog $wm $xvfb; do kill "$p" 2>/dev/null; done
  for p in $prog $wm $xvfb; do
    n=0
    while alive "$p" && [ "$n" -lt 20 ]; do sleep 0.05; n=$((n + 1)); done
    alive "$p" && kill -9 "$p" 2>/dev/null
  done
  prog= wm= xvfb=
}
