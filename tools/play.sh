#!/usr/bin/env bash
# Starts the game against the local stand-in servers: museum_server on a free
# loopback port serving server/files/, with the game's settings server pointed
# at it. The server stops when the game exits. Usage: tools/play.sh BUILD_DIR [game args...]
set -euo pipefail
BUILD=$1; shift
ROOT=$(cd "$(dirname "$0")/.." && pwd)

# The stand-in's anti-addiction players outlive one server process, so a
# minor registered in an earlier game is still known in the next one.
TOKENS=${MUSEUM_FCM_TOKENS:-${XDG_DATA_HOME:-$HOME/.local/share}/museum_server/fcm_tokens}
mkdir -p -m 700 "$(dirname "$TOKENS")"
coproc SERVER { exec "$BUILD/museum_server" --port 0 --root "$ROOT/server/files" --fcm-tokens "$TOKENS"; }
SERVER_PID=$SERVER_PID
trap 'kill "$SERVER_PID" 2>/dev/null || true; wait "$SERVER_PID" 2>/dev/null || true' EXIT

line=""
if ! read -r -t 10 line <&"${SERVER[0]}" || [[ $line != "listening on 127.0.0.1:"* ]]; then
  echo "play: the local settings server did not start${line:+ ($line)}" >&2
  exit 1
fi
PORT=${line##*:}

# An address already set in the environment wins: that is how to play against another server.
export MUSEUM_SERVER_SETTINGS_BASE=${MUSEUM_SERVER_SETTINGS_BASE:-http://127.0.0.1:$PORT/}
export MUSEUM_PUBLISHER_WEB_BASE=${MUSEUM_PUBLISHER_WEB_BASE:-http://127.0.0.1:$PORT}
echo "play: settings server at $MUSEUM_SERVER_SETTINGS_BASE" >&2
echo "play: publisher web at $MUSEUM_PUBLISHER_WEB_BASE" >&2
# The anti-addiction kit's server is a route of the same stand-in.
export MUSEUM_AAK_SERVER_BASE=${MUSEUM_AAK_SERVER_BASE:-http://127.0.0.1:$PORT}
echo "play: anti-addiction server at $MUSEUM_AAK_SERVER_BASE" >&2

status=0
"$BUILD/museum" "$@" || status=$?
exit "$status"
