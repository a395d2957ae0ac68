#!/usr/bin/env bash
# The English translation of the program, kept in one .ts file per area of the source
# (share/translations/parts/pelko_en_<part>.ts), compiled into one .qm by the build.
#
#   scripts/translations.sh update [PART...]   read the texts of the source into the parts
#                                              (new texts come in unfinished, gone ones leave)
#   scripts/translations.sh check              exit 1 when a text of the source has no finished
#                                              translation; prints what is missing
set -euo pipefail
cd "$(dirname "$0")/.."

QT_BIN=${QT_BIN:-/usr/lib/qt6/bin}
LUPDATE="$QT_BIN/lupdate"
LRELEASE="$QT_BIN/lrelease"
PARTS_DIR=share/translations/parts

# Which folders of src/ each part reads. Every folder of src/ belongs to exactly one part.
declare -A PART_FOLDERS=(
  [domain]="src/core src/app src/filters src/scenarios src/stakes src/online src/platform src/support src/charts"
  [cli]="src/cli"
  [stats]="src/stats"
  [window]="src/ui/shell src/ui/common src/ui/draws src/ui/combs src/ui/stats src/ui/filters src/ui/favourites src/ui/help src/ui/main"
  [tabs]="src/ui/analysis src/ui/online src/ui/ratings src/ui/regulars src/ui/scenario src/ui/stakes src/ui/systems src/ui/catalogue src/ui/update"
)

# The domain code's Tr(context, text) and its table marker read like Qt's own calls.
LUPDATE_ARGS=(-I src -silent -no-obsolete -locations none -source-language ru -target-language en
              -tr-function-alias "translate+=Tr,QT_TRANSLATE_NOOP+=PELKO_TRANSLATE_NOOP")

existing_folders() {
  local folder
  for folder in $1; do
    if [ -d "$folder" ]; then echo "$folder"; fi
  done
}

# lupdate of one part into the given .ts file.
update_part() {
  local part=$1 ts=$2 folders
  folders=$(existing_folders "${PART_FOLDERS[$part]}")
  # shellcheck disable=SC2086
  # lupdate's notes on classes it cannot see through are no news.
  "$LUPDATE" "${LUPDATE_ARGS[@]}" $folders -ts "$ts" 2> >(grep -v 'Ignoring definition of undeclared' >&2) >/dev/null
}

# A folder of src/ that no part reads would leave its texts out of every check.
check_coverage() {
  local all folder missing=0
  all=" ${PART_FOLDERS[*]} "
  for folder in src/*/ src/ui/*/; do
    folder=${folder%/}
    [ "$folder" = src/ui ] && continue
    case "$all" in *" $folder "*) ;; *)
      echo "translations: no part reads $folder (add it to PART_FOLDERS)" >&2
      missing=1 ;;
    esac
  done
  return $missing
}

cmd=${1:-}
shift || true
case "$cmd" in
  update)
    mkdir -p "$PARTS_DIR"
    parts=("$@")
    [ ${#parts[@]} -gt 0 ] || parts=("${!PART_FOLDERS[@]}")
    for part in "${parts[@]}"; do
      [ -n "${PART_FOLDERS[$part]:-}" ] || { echo "translations: unknown part '$part'" >&2; exit 2; }
      update_part "$part" "$PARTS_DIR/pelko_en_$part.ts"
      echo "translations: $PARTS_DIR/pelko_en_$part.ts" >&2
    done
    ;;
  check)
    check_coverage
    work=$(mktemp -d)
    trap 'rm -rf "$work"' EXIT
    status=0
    for part in "${!PART_FOLDERS[@]}"; do
      ts="$work/pelko_en_$part.ts"
      if [ -f "$PARTS_DIR/pelko_en_$part.ts" ]; then cp "$PARTS_DIR/pelko_en_$part.ts" "$ts"; fi
      update_part "$part" "$ts"
      [ -f "$ts" ] || continue
      # The texts of the source that have no finished translation.
      missing=$(grep -c 'type="unfinished"' "$ts" || true)
      if [ "$missing" -gt 0 ]; then
        echo "translations: part $part: $missing text(s) without a finished translation:" >&2
        grep -B2 'type="unfinished"' "$ts" | grep '<source>' | sed -n 1,20p >&2 || true
        status=1
      fi
      report=$("$LRELEASE" "$ts" -qm "$work/$part.qm")
      echo "translations: part $part: $(echo "$report" | grep -o 'Generated.*' || echo "$report")" >&2
    done
    # A translation must take the same arguments as its source: a printf conversion or a
    # Qt %1 that differs would garble the text or crash the program.
    python3 - "$PARTS_DIR"/*.ts <<'PY' || status=1
import re, sys, xml.etree.ElementTree as ET
spec = re.compile(r'%(?:\d+:)?[-+ #0]*\d*(?:\.\d+)?(?:hh|h|ll|l|z|j|t|L)?[diouxXeEfFgGcsp%]|%\d+')
cyrillic = re.compile('[\u0400-\u04FF]')
bad = 0
for path in sys.argv[1:]:
    for context in ET.parse(path).getroot().iter('context'):
        name = context.findtext('name')
        for message in context.iter('message'):
            source = message.findtext('source') or ''
            translation = message.find('translation')
            text = translation.text or '' if translation is not None else ''
            if translation is None or translation.get('type') == 'unfinished':
                continue
            if spec.findall(source) != spec.findall(text):
                print(f'translations: {path}: {name}: arguments differ: "{source}" -> "{text}"', file=sys.stderr)
                bad += 1
            if cyrillic.search(text):
                print(f'translations: {path}: {name}: Cyrillic left in "{text}"', file=sys.stderr)
                bad += 1
sys.exit(1 if bad else 0)
PY
    exit $status
    ;;
  *)
    echo "usage: scripts/translations.sh update [PART...] | check" >&2
    exit 2
    ;;
esac
