#!/usr/bin/env bash
# Makes the portable copy of the program: one folder holding the three programs, their
# share/pelko6x45 (help, translations, sample archive) and an empty Pelko_6x45.ini, so the
# program keeps its data in that folder; then packs it as a self-extracting archive,
# pelko6x45_VERSION_portable.run, which unpacks into the folder it is run in. The same
# archive is the package of a self-update (scripts/make-update.sh).
#
#   scripts/make-portable.sh [--build DIR] [--out DIR] [--folder-only]
#
# --build DIR    take the programs of this build folder (default: a release build made in
#                build/portable)
# --out DIR      where the folder Pelko_6x45/ and the archive go (default: build/portable/out)
# --folder-only  make the folder, not the archive
# Prints the folder's path, then the archive's.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="" out="$root/build/portable/out" folder_only=0
while [ $# -gt 0 ]; do
  case "$1" in
    --build) build="$(cd "$2" && pwd)"; shift 2 ;;
    --out) mkdir -p "$2"; out="$(cd "$2" && pwd)"; shift 2 ;;
    --folder-only) folder_only=1; shift ;;
    *) echo "make-portable: unknown argument '$1'" >&2; exit 2 ;;
  esac
done

if [ -z "$build" ]; then
  bash "$root/scripts/setup.sh"
  build="$root/build/portable"
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
        -DPELKO_BUILD_TESTS=OFF -DPELKO_BUILD_TOOLS=OFF -DPELKO_FAULT_INJECTION=OFF \
        -DPELKO_BUILD_BENCH=OFF -DPELKO_BUILD_TREE_FILES=OFF >/dev/null
  cmake --build "$build" --parallel 2
fi

stage="$(mktemp -d)"
trap 'rm -rf "$stage"' EXIT
cmake --install "$build" --prefix "$stage/prefix" >/dev/null

folder="$out/Pelko_6x45"
rm -rf "$folder"
mkdir -p "$folder/share"
for program in Pelko_6x45 pelko6x45-cli pelko-service; do
  install -m 0755 "$stage/prefix/bin/$program" "$folder/$program"
done
cp -R "$stage/prefix/share/pelko6x45" "$folder/share/pelko6x45"
# Its presence makes the program's folder the data folder.
: > "$folder/Pelko_6x45.ini"

version="$("$folder/Pelko_6x45" --version | awk '{print $2}')"
case "$version" in
  *.*.*.*) ;;
  *) echo "make-portable: the program did not tell its version (got '$version')" >&2; exit 1 ;;
esac
echo "$folder"
[ "$folder_only" -eq 1 ] && exit 0

archive="$out/pelko6x45_${version}_portable.run"
bash "$root/scripts/pack-self-extracting.sh" "$folder" "$archive" "Pelko 6x45 $version"
echo "$archive"
