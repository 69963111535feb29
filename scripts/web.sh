#!/usr/bin/env bash
# The game in a browser.
#   bash scripts/web.sh build         build/web/: the page, the game's .js and .wasm, its assets
#   bash scripts/web.sh serve [PORT]  serve build/web on 127.0.0.1 (port 8080 unless told)
#   bash scripts/web.sh test          build, then run the browser tests in headless Chromium
# Installs what it needs: Debian's emscripten and chromium, and the sources of SDL2, FreeType,
# SDL2_ttf and SDL2_image (apt-get source). The libraries, built once, stay in the cache folder
# (ZV_WEB_CACHE, default build/web-cache), so a second build only builds the game.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cache="${ZV_WEB_CACHE:-$root/build/web-cache}"
out="$root/build/web"
jobs="${ZV_JOBS:-$(nproc)}"
[ "$jobs" -gt 8 ] && jobs=8

sudo_cmd=()
[ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
as_root() { "${sudo_cmd[@]}" env DEBIAN_FRONTEND=noninteractive "$@"; }

install_packages() {
  "$root/scripts/install-deps.sh"
  local missing=()
  for p in emscripten chromium dpkg-dev nodejs npm; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  # nodejs may come from another repository that bundles npm.
  command -v npm >/dev/null && missing=("${missing[@]/npm}")
  command -v node >/dev/null && missing=("${missing[@]/nodejs}")
  read -ra missing <<<"${missing[*]}"
  [ ${#missing[@]} -eq 0 ] && return
  echo "Installing: ${missing[*]}"
  as_root apt-get update -qq
  as_root apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

# apt-get source needs a deb-src entry; add one mirroring the machine's own Debian sources.
ensure_deb_src() {
  if grep -rqsE '^(deb-src|Types:.*deb-src)' /etc/apt/sources.list /etc/apt/sources.list.d/ 2>/dev/null; then return; fi
  echo "Adding deb-src entries beside the machine's apt sources"
  local f
  for f in /etc/apt/sources.list.d/*.sources; do
    [ -e "$f" ] || continue
    awk '/^Types:/{ sub(/[[:space:]]deb([[:space:]]|$)/, " deb-src ") } {print}' "$f" |
      as_root tee "/etc/apt/sources.list.d/zorvane-src-$(basename "$f")" >/dev/null
  done
  for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
    [ -e "$f" ] || continue
    sed -n 's/^deb[[:space:]]/deb-src /p' "$f" | as_root tee "/etc/apt/sources.list.d/zorvane-src-$(basename "$f")" >/dev/null
  done
  as_root apt-get update -qq
}

# Emscripten as Debian ships it keeps a read-only, empty cache: point it at ours.
emscripten_env() {
  mkdir -p "$cache/emscripten"
  local cfg="$cache/emscripten/config"
  # Written afresh when missing or when the cache folder was copied from elsewhere.
  if ! grep -qxF "CACHE = '$cache/emscripten/cache'" "$cfg" 2>/dev/null; then
    { sed 's/^FROZEN_CACHE *=.*/FROZEN_CACHE = False/' /usr/share/emscripten/.emscripten
      echo
      echo "CACHE = '$cache/emscripten/cache'"; } >"$cfg"
    # emcc erases its whole cache when the config's checksum differs from the one it noted,
    # even while parallel compiles use it: only the cache's own path changed, so keep it.
    rm -f "$cache/emscripten/cache/sanity.txt"
  fi
  export EM_CONFIG="$cfg"
  # Emscripten's JavaScript tools use Debian's node modules (acorn), which a Node.js from
  # elsewhere does not look in.
  export NODE_PATH="/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}"
}

# Exceptions and setjmp/longjmp (FreeType's) both unwind the wasm way, in the libraries as in
# the game (CMakeLists.txt): the JavaScript way wraps every call that may throw in a slow
# trampoline, and the two ways do not mix in one program.
unwind_flags="-fwasm-exceptions -sSUPPORT_LONGJMP=wasm"

# One library from its Debian source: unpacked once, built and installed into $cache/prefix.
build_library() {
  local pkg="$1"; shift
  # Built once for each set of options.
  local stamp="$cache/prefix/.$pkg-$(echo "$unwind_flags $*" | sha1sum | cut -c1-12)"
  [ -f "$stamp" ] && return
  mkdir -p "$cache/src"
  local dir
  dir=$(find "$cache/src" -maxdepth 1 -mindepth 1 -type d -name "$pkg-[0-9]*" | head -n1)
  if [ -z "$dir" ]; then
    ensure_deb_src
    (cd "$cache/src" && apt-get source -qq --download-only "$pkg" >/dev/null && dpkg-source -x --no-check ./*"${pkg}"_*.dsc >/dev/null)
    dir=$(find "$cache/src" -maxdepth 1 -mindepth 1 -type d -name "$pkg-[0-9]*" | head -n1)
  fi
  echo "Building $pkg for the browser"
  rm -rf "$cache/obj/$pkg"; mkdir -p "$cache/obj"
  emcmake cmake -S "$dir" -B "$cache/obj/$pkg" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_C_FLAGS="$unwind_flags" -DCMAKE_CXX_FLAGS="$unwind_flags" \
    -DCMAKE_INSTALL_PREFIX="$cache/prefix" -DCMAKE_PREFIX_PATH="$cache/prefix" \
    -DCMAKE_FIND_ROOT_PATH="$cache/prefix" -DBUILD_SHARED_LIBS=OFF "$@" >"$cache/obj/$pkg.log" 2>&1 ||
    { tail -n 30 "$cache/obj/$pkg.log"; exit 1; }
  cmake --build "$cache/obj/$pkg" -j "$jobs" >>"$cache/obj/$pkg.log" 2>&1 || { tail -n 30 "$cache/obj/$pkg.log"; exit 1; }
  cmake --install "$cache/obj/$pkg" >>"$cache/obj/$pkg.log" 2>&1
  rm -f "$cache/prefix/.$pkg-"????????????  # the prefix now holds this build only
  touch "$stamp"
}

build_libraries() {
  emscripten_env
  mkdir -p "$cache/prefix"
  # Only what the game uses: no joysticks, haptics, sensors, power or locale, no stand-in drivers.
  build_library libsdl2 -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_THREADS=OFF \
    -DSDL_JOYSTICK=OFF -DSDL_HAPTIC=OFF -DSDL_HIDAPI=OFF -DSDL_POWER=OFF -DSDL_SENSOR=OFF -DSDL_LOCALE=OFF \
    -DSDL_DISKAUDIO=OFF -DSDL_DUMMYAUDIO=OFF -DSDL_DUMMYVIDEO=OFF
  build_library freetype -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
    -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
  build_library libsdl2-ttf -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF -DSDL2TTF_SAMPLES=OFF
  build_library libsdl2-image -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_BACKEND_STB=ON \
    -DSDL2IMAGE_DEPS_SHARED=OFF -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_TIF=OFF \
    -DSDL2IMAGE_WEBP=OFF -DSDL2IMAGE_JPG=OFF -DSDL2IMAGE_PNG=ON
}

# nlohmann-json and stb are headers only: the host's copies serve the cross-build too.
share_headers() {
  [ -d "$cache/prefix/include/stb" ] || cp -r /usr/include/stb "$cache/prefix/include/"
  [ -d "$cache/prefix/include/nlohmann" ] && return
  cp -r /usr/include/nlohmann "$cache/prefix/include/"
  mkdir -p "$cache/prefix/share/cmake"
  cp -r /usr/share/cmake/nlohmann_json "$cache/prefix/share/cmake/"
}

build_web() {
  install_packages
  build_libraries  # sets up emscripten for the rest
  share_headers
  # The asset generator runs on the host.
  cmake --preset ci -S "$root" >/dev/null
  cmake --build --preset ci --target zv_assets assetgen -j "$jobs"
  emcmake cmake -S "$root" -B "$root/build/web-obj" -G Ninja -DCMAKE_BUILD_TYPE=Release -DZV_WERROR=ON \
    -DZV_TESTS=OFF -DZV_BENCH=OFF -DZV_ASSET_DIR="$root/build/ci/assets" \
    -DCMAKE_PREFIX_PATH="$cache/prefix" -DCMAKE_FIND_ROOT_PATH="$cache/prefix" >/dev/null
  cmake --build "$root/build/web-obj" -j "$jobs" -- -k 0
  rm -rf "$out"
  mkdir -p "$out"
  cp "$root/build/web-obj/zorvane.js" "$root/build/web-obj/zorvane.wasm" "$root/build/web-obj/zorvane.data" "$out/"
  local web="$root/src/platform/web"
  cp "$web/index.html" "$web/zorvane_page.js" "$web/manifest.webmanifest" "$out/"
  "$root/build/ci/tools/assetgen/assetgen" --icons "$out"
  # The service worker's cache is named after the build's contents and lists every file.
  local files version
  files=$(cd "$out" && ls | sed 's/.*/"&"/' | paste -sd, -)
  version=$(cd "$out" && cat -- * | sha256sum | cut -c1-16)
  sed -e "s/@VERSION@/$version/" -e "s/@FILES@/\".\/\",$files/" "$web/sw.js" >"$out/sw.js"
  echo "Built $out ($(du -sh "$out" | cut -f1))"
}

node_modules() {
  # Pinned in the lockfile; puppeteer-core brings no browser of its own.
  [ -d "$root/tests/web/node_modules/puppeteer-core" ] ||
    npm ci --prefix "$root/tests/web" --no-audit --no-fund --loglevel=error
}

cmd="${1:-build}"
case "$cmd" in
  build) build_web ;;
  serve)
    [ -f "$out/index.html" ] || build_web
    exec node "$root/tests/web/server.mjs" "$out" "${2:-8080}" ;;
  test)
    build_web
    node_modules
    started=$SECONDS
    node --test --test-reporter=spec "$root/tests/web/"
    echo "browser tests took $((SECONDS - started)) s" ;;
  *) echo "usage: bash scripts/web.sh build | serve [PORT] | test" >&2; exit 2 ;;
esac
