#!/usr/bin/env bash
# Builds the page into build/web/: the engine as WebAssembly twice (with
# threads, for cross-origin isolated pages, and on one thread), the page's
# modules and the packages it uses (from web/node_modules, which `npm ci`
# fills from the committed lockfile). Installs what is missing first: with
# apt-get when run as root, Debian's emscripten and chromium (and node and
# npm when there are none).
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=$(nproc 2>/dev/null || echo 2)

missing=()
for p in emscripten chromium; do
  dpkg -s "$p" >/dev/null 2>&1 || missing+=("$p")
done
# node and npm may come from elsewhere than Debian's packages.
command -v node >/dev/null 2>&1 || missing+=(nodejs)
command -v npm >/dev/null 2>&1 || missing+=(npm)
if [ ${#missing[@]} -gt 0 ]; then
  if [ "$(id -u)" = 0 ]; then
    echo "installing: ${missing[*]}"
    apt-get update -qq
    DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${missing[@]}" </dev/null
  else
    echo "missing packages (run as root to install them): ${missing[*]}" >&2
  fi
fi
# Debian's emscripten finds its JavaScript packages (acorn) only here.
export NODE_PATH=/usr/share/nodejs

if [ ! -d web/node_modules ] || [ web/package-lock.json -nt web/node_modules/.package-lock.json ]; then
  (cd web && npm ci --no-audit --no-fund --loglevel=error)
fi

for variant in threads single; do
  dir=build/wasm-$variant
  flag=ON; [ "$variant" = single ] && flag=OFF
  emcmake cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE=Release -DVERDALO_WERROR=ON \
      -DVERDALO_WEB_THREADS=$flag >/dev/null
  cmake --build "$dir" -j "$jobs" --target verdalo verdalo-bench 2>&1 | grep -v '^\[' || true
  test -f "$dir/verdalo.wasm" -o -f "$dir/verdalo-single.wasm"
done

out=build/web
rm -rf "$out"
mkdir -p "$out/vendor/chess.js" "$out/vendor/cm-chessboard"
cp build/wasm-threads/verdalo.{js,wasm,worker.js} build/wasm-threads/verdalo-bench.{js,wasm,worker.js} "$out/"
cp build/wasm-single/verdalo-single.{js,wasm} "$out/"
cp web/index.html web/style.css "$out/"
cp -r web/src "$out/src"
cp web/node_modules/chess.js/dist/esm/chess.js web/node_modules/chess.js/LICENSE "$out/vendor/chess.js/"
cp -r web/node_modules/cm-chessboard/src web/node_modules/cm-chessboard/LICENSE "$out/vendor/cm-chessboard/"
mkdir -p "$out/vendor/cm-chessboard/assets/extensions/markers" "$out/vendor/cm-chessboard/assets/pieces"
cp web/node_modules/cm-chessboard/assets/chessboard.css "$out/vendor/cm-chessboard/assets/"
cp web/node_modules/cm-chessboard/assets/pieces/standard.svg "$out/vendor/cm-chessboard/assets/pieces/"
cp web/node_modules/cm-chessboard/assets/extensions/markers/markers.{css,svg} \
   "$out/vendor/cm-chessboard/assets/extensions/markers/"
# The engine under node, as a program that interfaces and tests start.
for program in verdalo verdalo-bench; do
  printf '#!/bin/sh\nexec node "$(dirname "$0")/%s.js" "$@"\n' "$program" >"$out/$program-node"
  chmod +x "$out/$program-node"
done
echo "built $out ($(du -sb "$out" | cut -f1) bytes)"
