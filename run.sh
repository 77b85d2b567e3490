#!/bin/bash
# Installs what is missing, builds the two programs (tests and benchmarks are left to test.sh),
# creates the demo database on first use, writes stufarium.ini beside the program (unless it
# exists) and starts Stufarium. Arguments are passed to the program.
set -euo pipefail
cd "$(dirname "$0")"
tools/install-deps.sh
tools/build.sh stufarium stufarium-cli

program_dir="$PWD/build/app"
data_dir="${XDG_DATA_HOME:-$HOME/.local/share}/stufarium"
demo="$data_dir/demo.fdb"
if [ ! -f "$demo" ]; then
  mkdir -p "$data_dir"
  echo "Erstelle die Demo-Datenbank $demo"
  "$program_dir/stufarium-cli" create-demo "$demo"
fi
ini="$program_dir/stufarium.ini"
if [ ! -f "$ini" ]; then
  printf '[Environment]\r\nDataBasePath=%s\r\n[Custom Settings]\r\nSkin=default\r\nCheckUpdatesOnStartup=1\r\n' "$demo" > "$ini"
fi
exec "$program_dir/stufarium" "$@"
