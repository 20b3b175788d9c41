#!/usr/bin/env bash
# Starts the game against the local stand-in servers.
set -euo pipefail
BUILD=$1; shift
exec "$BUILD/museum" "$@"
