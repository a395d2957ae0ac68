#!/usr/bin/env bash
# Publishes a new version for the self-update of portable copies: the portable archive as
# the package, the description file Vemar_AU.cfg that portable copies read, and the texts
# describing the version (UpdDescr/), all in one folder that pelko-service serves under
# /files/autoupdates/ (pelko-service --files DIR).
#
#   scripts/make-update.sh --out DIR [--folder PORTABLE_FOLDER | --build DIR]
#                          [--url BASE_URL] [--notes FILE] [--notes-en FILE]
#
# --out DIR         the folder to publish from (pelko-service --files DIR)
# --folder FOLDER   a portable folder made by scripts/make-portable.sh --folder-only
# --build DIR       make the portable folder from this build folder (default: a release build)
# --url BASE_URL    the address DIR is served at, e.g. https://updates.example.org/files/autoupdates
#                   (the package's DownloadUrl is BASE_URL/<archive>); without it DownloadUrl
#                   is the archive's local path, for copies that read the description from disk
# --notes FILE      the description shown before installing (UTF-8 text; Russian)
# --notes-en FILE   the same in English
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
out="" folder="" build="" url="" notes="" notes_en=""
while [ $# -gt 0 ]; do
  case "$1" in
    --out) mkdir -p "$2"; out="$(cd "$2" && pwd)"; shift 2 ;;
    --folder) folder="$(cd "$2" && pwd)"; shift 2 ;;
    --build) build="$2"; shift 2 ;;
    --url) url="${2%/}"; shift 2 ;;
    --notes) notes="$2"; shift 2 ;;
    --notes-en) notes_en="$2"; shift 2 ;;
    *) echo "make-update: unknown argument '$1'" >&2; exit 2 ;;
  esac
done
[ -n "$out" ] || { echo "make-update: --out DIR is required" >&2; exit 2; }

if [ -z "$folder" ]; then
  work="$(mktemp -d)"
  trap 'rm -rf "$work"' EXIT
  folder="$(bash "$root/scripts/make-portable.sh" ${build:+--build "$build"} --out "$work" --folder-only | tail -n 1)"
fi
program="$folder/Pelko_6x45"
[ -x "$program" ] || { echo "make-update: $folder holds no Pelko_6x45" >&2; exit 1; }
version="$("$program" --version | awk '{print $2}')"
case "$version" in
  *.*.*.*) ;;
  *) echo "make-update: the program did not tell its version (got '$version')" >&2; exit 1 ;;
esac

package="pelko6x45_${version}_update.run"
bash "$root/scripts/pack-self-extracting.sh" "$folder" "$out/$package" "Pelko 6x45 $version"
crc="$(python3 -c 'import sys, zlib
data = open(sys.argv[1], "rb").read()
print("%08X" % (zlib.crc32(data) & 0xFFFFFFFF))' "$out/$package")"
sha="$(sha256sum "$out/$package" | awk '{print $1}')"
if [ -n "$url" ]; then download="$url/$package"; else download="$out/$package"; fi

mkdir -p "$out/UpdDescr"
if [ -n "$notes" ]; then cp "$notes" "$out/UpdDescr/UpdDescr_${version}.txt"
else printf 'Новая сборка Pelko 6x45 %s.\n' "$version" > "$out/UpdDescr/UpdDescr_${version}.txt"; fi
if [ -n "$notes_en" ]; then cp "$notes_en" "$out/UpdDescr/UpdDescr_ENU_${version}.txt"
else printf 'A new build of Pelko 6x45, %s.\n' "$version" > "$out/UpdDescr/UpdDescr_ENU_${version}.txt"; fi

# Written beside and renamed, so a copy that reads it meanwhile sees the old or the new one.
cat > "$out/Vemar_AU.cfg.part" <<CFG
[GlobalOptions]
DeleteBefore=
DeleteAfter=
ExecBefore=
ExecAfter=

[Pelko_6x45]
VerId=$version
Description=Pelko 6x45 $version
DownloadUrl=$download
OriginalFileName=$package
ChecksumCRC32=$crc
ChecksumSHA256=$sha
DeleteBefore=
DeleteAfter=
ExecBefore=
ExecAfter=
CFG
mv "$out/Vemar_AU.cfg.part" "$out/Vemar_AU.cfg"
echo "$out/Vemar_AU.cfg"
