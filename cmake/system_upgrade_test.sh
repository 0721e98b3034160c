#!/usr/bin/env bash
# A build across a system upgrade: the fixture (cmake/testdata/system_upgrade) is built by
# tvx_build (scripts/lib/build.sh) through a compiler cache of its own; then a header of its fake
# system include folder is replaced the way a package upgrade replaces one (new contents, the old
# modification time). The build folder built before and a fresh folder on the cache filled before
# (a fresh clone) each build the new value, and a fresh folder on the unchanged system after it is
# served by the cache.
#
# system_upgrade_test.sh <source tree> <work folder> <C++ compiler>
set -euo pipefail
root=$1
work=$2
cxx=$3
fixture=$root/cmake/testdata/system_upgrade
rm -rf "$work"
mkdir -p "$work/system"
# shellcheck source=../scripts/lib/build.sh
source "$root/scripts/lib/build.sh"
export CCACHE_DIR=$work/cache
tvx_cache_settings "$work"
export TVX_SYSTEM_INCLUDE_DIRS=$work/system
header=$work/system/fake_system.h

install_header() { # <value>: the header as a package installs it, with the package's old time
  printf '#pragma once\n// version %s of the fake system header\n#define FAKE_SYSTEM_VALUE %s\n' "$1" "$1" >"$header.new"
  touch -d '2020-01-01 00:00:00' "$header.new"
  mv "$header.new" "$header"
}

build_and_show() { # <folder> <expected value>
  cmake -S "$fixture" -B "$1" -G Ninja -DCMAKE_CXX_COMPILER="$cxx" -DFAKE_SYSTEM="$work/system" >/dev/null
  if ! tvx_build "$1" "$cxx" >"$1.log" 2>&1; then
    echo "FAIL: the build of $1 failed:"
    cat "$1.log"
    exit 1
  fi
  shown=$("$1/show")
  if [ "$shown" != "$2" ]; then
    echo "FAIL: $1 shows $shown, built against the header of value $2:"
    cat "$1.log"
    exit 1
  fi
}

install_header 1
for folder in kept fresh alone; do
  build_and_show "$work/$folder" 1
done

install_header 100
# What the build tool alone does with a folder built before: the header's time is older than the
# precompiled header, so nothing is rebuilt (or clang refuses the precompiled header).
if cmake --build "$work/alone" >"$work/alone.log" 2>&1 && [ "$("$work/alone/show")" = 100 ]; then
  echo "FAIL: the fixture does not show the fault: the build tool alone rebuilt after the upgrade"
  exit 1
fi

# A fresh clone's build on the cache filled against the old header, then the folder built before.
rm -rf "$work/fresh"
build_and_show "$work/fresh" 100
build_and_show "$work/kept" 100
# The same fresh build again, nothing changed: served by the cache.
rm -rf "$work/fresh"
ccache --zero-stats >/dev/null
build_and_show "$work/fresh" 100
hits=$(ccache --print-stats | awk -F'\t' '$1 == "direct_cache_hit" || $1 == "preprocessed_cache_hit" { n += $2 } END { print n + 0 }')
if [ "$hits" -eq 0 ]; then
  echo "FAIL: a fresh build on the unchanged system was not served by the cache:"
  ccache --show-stats
  exit 1
fi
echo "After the upgrade the folder built before and a fresh folder build the new header; on the unchanged system the cache serves $hits of the fresh folder's compiles."
