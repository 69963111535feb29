#!/usr/bin/env bash
# The source checks of .ci pass on the tree as it is and catch what they are for: an
# include from a lower layer into a higher one, a folder without a layer, and a write
# to the game state or the hull outside its owner. Peers may include each other, and
# owners may write. Each case plants one line in a copy of src/.
# Usage: checks_test.sh REPO_ROOT
set -u
root="$1"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
fail=0

for check in layers owners; do
  "$root/.ci/$check" "$root/src" >"$tmp/out" 2>&1 || { echo "FAIL: the tree itself fails $check:"; cat "$tmp/out"; fail=1; }
done

# check ^ file to plant into ^ the line planted ^ expected: caught or clean
cases=(
  'layers^core/utilities.cpp^#include "game/sys_game.hpp"^caught'
  'layers^data/formations.hpp^#include "combat/damage.hpp"^caught'
  'layers^combat/damage.cpp^  #  include "game/state_machine.hpp"^caught'
  'layers^runtime/world.cpp^#include "core/game.hpp"^caught'
  'layers^platform/log.cpp^#include "runtime/world.hpp"^caught'
  'layers^game/register.cpp^#include "app/app.hpp"^caught'
  'layers^newthing/a.cpp^#include "core/game.hpp"^caught'
  'layers^combat/damage.cpp^#include "starmap/overworld.hpp"^clean'
  'layers^game/register.cpp^#include "menus/menu_pause.hpp"^clean'
  'owners^menus/menu_pause.cpp^void f(Globals& g) { g.Gamestate = Idle; }^caught'
  'owners^game/sys_game.cpp^void f(Globals& g) { g.prevgamestate = Idle; }^caught'
  'owners^combat/obj_mine.cpp^void f(Globals& G) { G.HULL -= 5; }^caught'
  'owners^devtools/sys_debug.cpp^void f(Game& gm) { ++gm.g().HULL; }^caught'
  'owners^game/state_machine.cpp^void f(Globals& g) { g.Gamestate = Idle; }^clean'
  'owners^combat/damage.cpp^void f(Globals& g) { g.HULL = 0; }^clean'
  'owners^game/sys_game.cpp^bool f(Globals& g) { return g.HULL <= 0 || g.Gamestate == Idle; }^clean'
)
cp -r "$root/src" "$tmp/src"
for c in "${cases[@]}"; do
  IFS='^' read -r check file line want <<<"$c"
  mkdir -p "$(dirname "$tmp/src/$file")"
  [ -f "$tmp/src/$file" ] && cp "$tmp/src/$file" "$tmp/kept"
  printf '%s\n' "$line" >>"$tmp/src/$file"
  at=$(wc -l <"$tmp/src/$file")
  if "$root/.ci/$check" "$tmp/src" >"$tmp/out" 2>&1; then got=clean; else got=caught; fi
  if [ "$got" != "$want" ]; then
    echo "FAIL: $check, $file + '$line': expected $want, got $got"; cat "$tmp/out"; fail=1
  elif [ "$want" = caught ] && ! grep -qE "^$file(:$at:| has no layer|: folder)" "$tmp/out"; then
    echo "FAIL: $check, $file + '$line': the report does not name $file:$at"; cat "$tmp/out"; fail=1
  fi
  if [ -f "$tmp/kept" ]; then mv "$tmp/kept" "$tmp/src/$file"; else rm -r "$tmp/src/${file%%/*}"; fi
done

[ $fail -eq 0 ] && echo "checks test: ok"
exit $fail
