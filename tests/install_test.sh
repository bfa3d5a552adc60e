#!/usr/bin/env bash
# Installs the built game into a fresh prefix and starts the installed copy there: it must find its data beside
# itself (share/typebattle), not in the source tree. Usage: install_test.sh BUILD_DIR
set -euo pipefail
build=$1
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
cmake --install "$build" --prefix "$tmp/prefix" >/dev/null
game=$tmp/prefix/bin/typebattle
test -x "$game"
test -f "$tmp/prefix/share/typebattle/settings.json"
export XDG_DATA_HOME=$tmp/data XDG_CONFIG_HOME=$tmp/config
"$game" --headless --frames 30 >/dev/null

# The installed data is the data read: spoiled there, the game stops naming the installed file.
echo '{ not json' >"$tmp/prefix/share/typebattle/settings.json"
if "$game" --headless --frames 30 >/dev/null 2>"$tmp/err"; then
  echo "the installed game ran on data other than its own" >&2
  exit 1
fi
grep -qF "$tmp/prefix/share/typebattle/settings.json" "$tmp/err" || { cat "$tmp/err" >&2; exit 1; }
echo "installed copy starts from $tmp/prefix"
