#!/usr/bin/env bash
# Builds the Debian package in build/package (a Release build without tests and tools) and
# prints its path: build/package/pelko6x45_<version>_amd64.deb. PELKO_BUILD_NUMBER, when set,
# gives the fourth number of the version (otherwise the clone's commit count).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh

dir=build/package
jobs="${PELKO_PACKAGE_JOBS:-2}"
# Debian's hardening flags (stack protector, fortified functions, read-only relocations),
# given on every run so that the cache follows them; no debug info, the binaries are stripped
# anyway.
cppflags=$(dpkg-buildflags --get CPPFLAGS)
strip='-g -O2'
cxxflags="$(DEB_CXXFLAGS_MAINT_STRIP="$strip" dpkg-buildflags --get CXXFLAGS) $cppflags"
cflags="$(DEB_CFLAGS_MAINT_STRIP="$strip" dpkg-buildflags --get CFLAGS) $cppflags"
ldflags=$(dpkg-buildflags --get LDFLAGS)

# Without PELKO_BUILD_NUMBER a number given to an earlier run must not stay in the cache.
build_number=(-UPELKO_BUILD_NUMBER)
[ -n "${PELKO_BUILD_NUMBER:-}" ] && build_number=(-DPELKO_BUILD_NUMBER="$PELKO_BUILD_NUMBER")
cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=Release -DPELKO_BUILD_TESTS=OFF \
      -DPELKO_BUILD_TOOLS=OFF -DPELKO_FAULT_INJECTION=OFF -DPELKO_BUILD_BENCH=OFF -DPELKO_BUILD_TREE_FILES=OFF \
      -DCMAKE_CXX_FLAGS="$cxxflags" -DCMAKE_C_FLAGS="$cflags" \
      -DCMAKE_EXE_LINKER_FLAGS="$ldflags" "${build_number[@]}" >/dev/null
# Everything but the path goes to the error stream, so a caller can take the path from the output.
nice -n 10 cmake --build "$dir" --parallel "$jobs" >&2

version=$(sed -n 's/^set(CPACK_PACKAGE_VERSION "\(.*\)")$/\1/p' "$dir/CPackConfig.cmake")
rm -f "$dir"/pelko6x45_*.deb
(cd "$dir" && cpack -G DEB) >&2
deb="$dir/pelko6x45_${version}_amd64.deb"
if [ ! -f "$deb" ]; then
  echo "package: cpack left no $deb" >&2
  exit 1
fi
echo "$PWD/$deb"
