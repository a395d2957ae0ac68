#!/usr/bin/env bash
# Packs a folder into a self-extracting archive: a short sh script followed by the folder's
# files as tar.gz. Run in a folder (sh ARCHIVE [TARGET]), it unpacks there; a Pelko_6x45.ini
# already in the target is kept, so unpacking a new version over a portable folder keeps
# its settings.
#
#   scripts/pack-self-extracting.sh FOLDER ARCHIVE TITLE
set -euo pipefail
[ $# -eq 3 ] || { echo "usage: pack-self-extracting.sh FOLDER ARCHIVE TITLE" >&2; exit 2; }
folder="$1" archive="$2" title="$3"
[ -d "$folder" ] || { echo "pack-self-extracting: no folder $folder" >&2; exit 1; }

payload="$(mktemp)"
trap 'rm -f "$payload" "$archive.part"' EXIT
tar -C "$folder" --owner=0 --group=0 --numeric-owner --sort=name -czf "$payload" .

stub() {
  cat <<STUB
#!/bin/sh
# $title: a self-extracting archive. Run it in the folder to unpack into:
#   sh ${archive##*/} [FOLDER]
set -e
target="\${1:-.}"
mkdir -p "\$target"
keep=""
[ -f "\$target/Pelko_6x45.ini" ] && keep="--exclude=./Pelko_6x45.ini"
tail -n +PAYLOAD_LINE "\$0" | tar -xzf - -C "\$target" \$keep
exit 0
STUB
}
lines=$(( $(stub | wc -l) + 1 ))
stub | sed "s/PAYLOAD_LINE/$lines/" > "$archive.part"
cat "$payload" >> "$archive.part"
chmod 0755 "$archive.part"
mv "$archive.part" "$archive"
