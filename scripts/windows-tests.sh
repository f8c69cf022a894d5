#!/usr/bin/env bash
# Builds the engine, the documents layer and velldoc-cli for 64-bit Windows with mingw-w64, runs their tests
# under Wine, and checks that a batch of three corpus documents with pictures gives the same files as the
# Linux build. Everything of Wine's stays in build/windows.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/ensure-packages.sh g++-mingw-w64-x86-64-posix wine wine64 googletest cmake make g++
jobs=$(nproc)
export WINEPREFIX="$PWD/build/windows/wine-prefix" WINEDEBUG=-all LANG=C.UTF-8
mkdir -p "$WINEPREFIX"
cmake -S . -B build/windows -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake -DCMAKE_BUILD_TYPE=Release \
  -DVELLDOC_BUILD_BENCH=OFF >/dev/null
# One Wine server and its services for the whole run, started apart from every pipe of this script, so that
# they do not hold the build's or ctest's output open.
wineserver -p
trap 'wineserver -k 2>/dev/null || true' EXIT
wineboot -i </dev/null >/dev/null 2>&1
wine cmd /c exit </dev/null >/dev/null 2>&1 || true
cmake --build build/windows -j "$jobs" 2>&1 | grep -v -E '^[0-9a-f]{4}:(err|fixme)' || true
(cd build/windows && ctest --output-on-failure -j "$jobs")

echo "== a batch of three corpus documents, on Linux and on Windows"
cmake -S . -B build/test -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build/test -j "$jobs" --target velldoc-cli >/dev/null
work=$(mktemp -d)
for id in 002 004 005; do cp -r ../shared/corpus/docs/$id/. "$work/in/" 2>/dev/null || { mkdir -p "$work/in"; cp -r ../shared/corpus/docs/$id/. "$work/in/"; }; done
chmod -R u+w "$work/in"
documents=("$work"/in/*.htm "$work"/in/*.html)
build/test/cli/velldoc-cli --jobs 1 --to "$work/linux" "${documents[@]}" >/dev/null
windows_documents=()
for document in "${documents[@]}"; do windows_documents+=("$(winepath -w "$document")"); done
wine build/windows/cli/velldoc-cli.exe --jobs 1 --to "$(winepath -w "$work/windows")" "${windows_documents[@]}" >/dev/null
files=$(find "$work/linux" -type f | wc -l)
echo "the Linux build wrote $files files (documents and pictures)"
if [ "$files" -gt 3 ] && diff -r "$work/linux" "$work/windows"; then
  echo "windows batch: 1 passed, 0 failed"
else
  echo "windows batch: 0 passed, 1 failed"
  exit 1
fi
rm -rf "$work"
