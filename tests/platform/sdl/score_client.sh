#!/bin/sh
# A game played in the window with a score server set: the real server on
# loopback ranks a data set whose games end by themselves within seconds;
# the window takes its run's seed from the server's ticket, sends the
# recording at the "Play again" prompt, and tells the server's verdict in
# its title; the server's table then holds the game under the player's
# name, and the player's secret is kept in the per-user folder for its
# owner alone.
# Usage: score_client.sh FLONKARD DATA SERVER QUICK_GAME
flonkard=$1
data=$2
server_program=$3
quick=$4
needs=curl
. "$(dirname "$0")/xvfb_session.sh"
start_display

server=
stop_server() {
  [ -n "$server" ] && kill "$server" 2>/dev/null && wait "$server" 2>/dev/null
  server=
}
trap 'stop_server; finish' EXIT

data_folder quick
cp "$quick/flonkard.ini" "$quick/board.dat" "$work/quick/"
# The server's own copy of the data set it ranks.
mkdir -p "$work/ranked"
cp "$work/quick/flonkard.ini" "$work/quick/board.dat" "$work/quick/figures.dat" "$work/ranked/"

"$server_program" --listen 127.0.0.1:0 --database "$work/scores.sqlite" --data "$work/ranked" \
  >"$work/server.out" 2>"$work/server.log" &
server=$!
wait_until 30 "the server did not start: $(cat "$work/server.log")" \
  grep -q 'listening on' "$work/server.out"
address=$(sed -n 's|.*listening on \(http://[^/]*\)/.*|\1|p' "$work/server.out")
fingerprint=$(sed -n 's|.*(data \([^)]*\)).*|\1|p' "$work/server.out")

mkdir -p "$XDG_CONFIG_HOME/flonkard"
printf 'score server = %s\nplayer name = Tester\n' "$address" >"$XDG_CONFIG_HOME/flonkard/flonkard.conf"

start_game quick --trace "$work/quick/trace"
read_key "$work/quick/trace" Escape 9
wait_until 60 "the game did not end" traced "$work/quick/trace" ' end caught='
# The notice is up for two seconds; the title is read every 50 ms.
wait_until 60 "the window never told the game verified: title '$(title)'" \
  title_is "Grimpler and Flonkard - verified: 1st of skill 9"
key n
wait_for_end "the no to Play again"
[ "$code" = 0 ] || fail "exit code $code: $(cat "$work/quick/game.log")"

table=$(curl -s "$address/api/scores?skill=9&data=$fingerprint")
printf "%s\n" "$table" | grep -q '"name":"Tester"' || fail "the server's table does not hold the game: $table"
# The run was played on its ticket's seed: the server verified it, and
# the trace names the same seed as the run's recording the server keeps.
run=$(printf "%s\n" "$table" | sed -n 's/.*"run":\([0-9]*\).*/\1/p')
seed=$(sed -n 's/^0 seed //p' "$work/quick/trace")
answer=$(curl -s "$address/api/runs/$run")
printf "%s\n" "$answer" | grep -q "seed $seed" ||
  fail "the server's run $run was not played on the trace's seed $seed"
# The no to "Play again" went too, before the program ended: the server's
# copy ends where the player left.
printf "%s\n" "$answer" | grep -q '[0-9] n\\n"' || fail "the server's copy does not end with the no: $answer"

kept=$HOME/.local/share/flonkard/score-players.json
[ "$(stat -c %a "$kept")" = 600 ] || fail "the player's secret is readable by others: $(ls -l "$kept")"
secret=$(sed -n 's/.*"secret":"\([0-9a-f]*\)".*/\1/p' "$kept")
[ ${#secret} = 64 ] || fail "no secret kept: $(cat "$kept")"
! grep -q "$secret" "$work/quick/game.log" "$work/server.log" || fail "the secret was printed"
stop_server
echo "verified and ranked: run $run on seed $seed"
