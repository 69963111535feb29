#!/usr/bin/env bash
# The layer check passes on the tree as it is, fails on every include planted from a
# lower layer into a higher one (naming the file and line), and lets peers include each other.
# Usage: layers_test.sh REPO_ROOT
set -u
root="$1"
check="$root/.ci/layers"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
fail=0

"$check" "$root/src" >"$tmp/out" 2>&1 || { echo "the tree itself fails:"; cat "$tmp/out"; fail=1; }

# file to plant into | header it includes | expected: caught or clean
cases=(
  "core/utilities.cpp|game/sys_game.hpp|caught"
  "data/formations.hpp|combat/damage.hpp|caught"
  "combat/damage.cpp|game/gamestate.hpp|caught"
  "runtime/world.cpp|core/game.hpp|caught"
  "platform/log.cpp|runtime/world.hpp|caught"
  "game/register.cpp|app/app.hpp|caught"
  "app/cli.cpp|main.hpp|clean"
  "combat/damage.cpp|starmap/overworld.hpp|clean"
  "game/register.cpp|menus/menu_pause.hpp|clean"
)
for c in "${cases[@]}"; do
  IFS='|' read -r file header want <<<"$c"
  rm -rf "$tmp/src" && cp -r "$root/src" "$tmp/src"
  printf '  #include "%s"  // planted\n' "$header" >>"$tmp/src/$file"
  line=$(wc -l <"$tmp/src/$file")
  if "$check" "$tmp/src" >"$tmp/out" 2>&1; then got=clean; else got=caught; fi
  if [ "$got" != "$want" ]; then
    echo "FAIL: $file including $header: expected $want, got $got"; cat "$tmp/out"; fail=1
  elif [ "$want" = caught ] && ! grep -q "^$file:$line: includes $header" "$tmp/out"; then
    echo "FAIL: $file including $header: the report does not name $file:$line"; cat "$tmp/out"; fail=1
  fi
done

# A folder nobody placed in a layer is an error, not a pass.
rm -rf "$tmp/src" && cp -r "$root/src" "$tmp/src"
mkdir "$tmp/src/newthing" && echo '#include "core/game.hpp"' >"$tmp/src/newthing/a.cpp"
if "$check" "$tmp/src" >"$tmp/out" 2>&1 || ! grep -q 'newthing/ has no layer' "$tmp/out"; then
  echo "FAIL: a folder without a layer passed"; cat "$tmp/out"; fail=1
fi

[ $fail -eq 0 ] && echo "layers test: ok"
exit $fail
