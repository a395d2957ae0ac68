#!/usr/bin/env bash
# Renders a picture of each tab of the window into docs/screenshots/: the Release program
# starts in a virtual X server on a scratch data folder (the sample archive, a few stakes
# made with the command-line tool, a scenario, an online catalogue of scenarios and systems
# served by the maker's service on 127.0.0.1), saves the pictures, runs a back-test of the
# scenario with pictures during and after it, and exits.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
# PELKO_SCREENSHOTS_BUILD=build/test takes the programs of a build that is already there.
build=${PELKO_SCREENSHOTS_BUILD:-build/release}
if [ -z "${PELKO_SCREENSHOTS_BUILD:-}" ]; then
  cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release \
        -DPELKO_BUILD_TESTS=OFF -DPELKO_BUILD_BENCH=OFF >/dev/null
  cmake --build build/release --parallel 2 --target Pelko_6x45 pelko6x45-cli pelko-service \
        pelko_help pelko_translations
fi

scratch="$(mktemp -d -t pelko6x45-shots.XXXXXX)"
trap 'rm -rf "$scratch"' EXIT
mkdir -p docs/screenshots

# A few stakes on the last draws of the sample archive, so the stakes tab has checked
# stakes (matches, profits) and one still waiting for its draw.
cli() { "$build"/src/cli/pelko6x45-cli --data-dir "$scratch" "$@" >/dev/null; }
cat > "$scratch/Pelko_6x45.ini" <<'INI'
[STAKES]
Cost=100
Profits=4
Profit_0_Overlap=3
Profit_0_Profit=300
Profit_1_Overlap=4
Profit_1_Profit=2000
Profit_2_Overlap=5
Profit_2_Profit=50000
Profit_3_Overlap=6
Profit_3_Profit=1000000
INI
cli draws import share/sample_draws.csv
last=$(tail -n 1 share/sample_draws.csv | cut -d';' -f1)
cli stakes add "3;5;6;12;13;18" --draw $((last - 4)) --draws 5 --comment "Мои числа"
cli stakes add "10;13;18;22;26;33;40;44" --draw $((last - 1)) --comment "Расширенная ставка"
cli stakes add "1;7;14;21;28;35" --draw $((last + 1)) --comment "На следующий тираж"
# Two regular stakes, back-tested over the last 10 draws, so the regulars and the rating
# have rows besides the back-test's.
cli regulars add --comment "Шаг 1" --start "1;7;14;21;28;35" --step 1
cli regulars add --comment "Прошлый тираж, шаг -2" --last-draw --step -2
cli regulars test --draws 10
# The benchmark scenario as the working scenario: after the tab pictures the window runs a
# back-test of it over 3 draws and takes the scenario and stakes tabs during and after it.
cli scenario load bench/scenarios/backtest.lsc

# The online catalogue: the service on a free port with a database of its own, a few
# scenarios published by three users (each a data folder with its name in section
# [ONLINE]) and rated by the others, so the catalogue panel of the scenario tab has rows.
"$build"/service/pelko-service --port 0 --database "$scratch/catalog.db" >"$scratch/service.log" 2>&1 &
service_pid=$!
trap 'kill "$service_pid" 2>/dev/null || true; rm -rf "$scratch"' EXIT
port=""
for _ in $(seq 1 100); do
  port=$(sed -n 's/.*listening on [a-z:/]*127\.0\.0\.1:\([0-9]*\).*/\1/p' "$scratch/service.log" | head -n 1)
  [ -n "$port" ] && break
  sleep 0.1
done
if [ -z "$port" ]; then
  echo "screenshots: the catalogue service did not start" >&2
  cat "$scratch/service.log" >&2
  exit 1
fi
# Section [ONLINE] of a data folder's ini (the file's code page is CP1251).
online() {
  mkdir -p "$1"
  printf '\r\n[ONLINE]\r\nCatalogService=http://127.0.0.1:%s\r\nUserName=%s\r\nUserMail=%s\r\n' \
    "$port" "$2" "$3" | iconv -f UTF-8 -t CP1251 >>"$1/Pelko_6x45.ini"
}
# The catalogue command in a data folder; prints what the command prints (a new entry's id).
catalog() { "$build"/src/cli/pelko6x45-cli --data-dir "$1" catalog "${@:2}"; }
anna="$scratch/users/anna"
boris="$scratch/users/boris"
online "$scratch" "Игрок" "player@localhost"
online "$anna" "Анна" "anna@localhost"
online "$boris" "Борис" "boris@localhost"
scenario=bench/scenarios/backtest.lsc
hot=$(catalog "$anna" publish "$scenario" --title "Горячие номера" \
        --descr "Частые номера последних тиражей, затем отбор по суммам")
cold=$(catalog "$anna" publish "$scenario" --title "Холодные номера" --universal \
         --descr "Номера, давно не выпадавшие")
sums=$(catalog "$boris" publish "$scenario" --title "Суммы и четность" \
         --descr "Средние суммы, три четных номера")
catalog "$scratch" publish "$scenario" --title "Мой тестовый сценарий" --private \
  --descr "Пробная публикация" >/dev/null
catalog "$boris" rate "$hot" 5 --notes "Хорошо работает на длинной дистанции" >/dev/null
catalog "$scratch" rate "$hot" 4 --notes "Неплохо" >/dev/null
catalog "$boris" rate "$cold" 3 >/dev/null
catalog "$anna" rate "$sums" 4 --notes "Интересная идея" >/dev/null
catalog "$scratch" get "$sums" >/dev/null
# The tab "Системы": a system Anna made with the generator and published, downloaded here, and
# one made here and left in the folder Systems (each row shows its guarantee).
systems() { "$build"/src/cli/pelko6x45-cli --data-dir "$1" systems "${@:2}"; }
mkdir -p "$anna/Systems" "$scratch/Systems"
systems "$anna" generate --numbers 12 --guarantee 3 --if 4 --seconds 3 \
  --out "$anna/Systems/wheel-12.dat" >/dev/null
wheel=$(systems "$anna" add "$anna/Systems/wheel-12.dat" --title "12 чисел, 3 при 4" \
          --descr "Составлена генератором программы")
systems "$scratch" download "$wheel" >/dev/null
systems "$scratch" generate --numbers 9 --guarantee 3 --if 3 --seconds 3 \
  --out "$scratch/Systems/6-09-0_0000.dat" >/dev/null
PELKO_UNATTENDED=1 xvfb-run -a -s "-screen 0 1280x800x24" \
  "$build"/src/ui/Pelko_6x45 --data-dir "$scratch" --screenshots "$PWD/docs/screenshots"
# The same window in English: "Language" of the window settings, then one picture.
python3 - "$scratch" <<'PY'
import re, sys, pathlib
frm = pathlib.Path(sys.argv[1]) / "Pelko_6x45.frm"
# Bytes as they are: the file's code page is not this script's business.
text = frm.read_text(encoding="latin-1") if frm.exists() else ""
text = re.sub(r"(?mi)^Language=.*\r?\n?", "", text)
if "[TFormMain]" in text:
    text = text.replace("[TFormMain]", "[TFormMain]\nLanguage=1033", 1)
else:
    text += "\n[TFormMain]\nLanguage=1033\n"
frm.write_text(text, encoding="latin-1")
PY
PELKO_UNATTENDED=1 xvfb-run -a -s "-screen 0 1280x800x24" \
  "$build"/src/ui/Pelko_6x45 --data-dir "$scratch" --screenshots "$PWD/docs/screenshots"
ls -1 docs/screenshots/*.png
