# Sourced by scripts/run and scripts/test: the compiler cache's settings, and a build that follows
# a change of the system it compiles against.
#
# A package upgrade replaces a system header but gives it the package's modification time, which
# may be older than the build's objects: the build tool sees nothing to rebuild, and a precompiled
# header built against the old header is refused by clang ("has been modified since the
# precompiled header ... was built"). So what a compile reads of the system (the compiler and the
# files below its system include folders) is summed up in a digest kept in the build folder: the
# compiler cache hashes it into every entry (CCACHE_EXTRAFILES), so a changed system misses the
# cache, and a build folder built against another digest is cleaned and built again.

# tvx_cache_settings <source tree>
# The compiler cache lives outside the clone and hashes paths relative to it, so a rebuild of the
# clone, or of a fresh clone in the same folder, reuses what an earlier build compiled.
tvx_cache_settings() {
  export CCACHE_DIR=${CCACHE_DIR:-${XDG_CACHE_HOME:-$HOME/.cache}/ccache}
  export CCACHE_BASEDIR=$1
  export CCACHE_NOHASHDIR=true
  export CCACHE_MAXSIZE=${CCACHE_MAXSIZE:-5G}
  # The sources use shared precompiled headers; these let the cache serve them. The system's
  # headers are covered by the digest of tvx_build instead of their times.
  export CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime
  # The depend mode takes a source's headers from the compiler's own dependency file instead of
  # running the preprocessor first, which a miss (every source of a first build) would pay for.
  export CCACHE_DEPEND=${CCACHE_DEPEND:-true}
}

# tvx_system_inputs <compiler>
# Prints what a compile by <compiler> reads of the system: the compiler's version and binary, and
# every file below its system include folders (and those of TVX_SYSTEM_INCLUDE_DIRS) with its size
# and change time. A package manager sets a replaced file's modification time, never its change time.
tvx_system_inputs() {
  local cxx=$1 binary dirs
  binary=$(readlink -f "$(command -v "$cxx")")
  dirs=$("$cxx" -E -x c++ -v - </dev/null 2>&1 |
    sed -n '/^#include <\.\.\.> search starts here:/,/^End of search list/{s/^ \([^ ]*\).*/\1/p}')
  "$cxx" --version
  stat -L -c '%n %s %Y %Z' "$binary"
  # shellcheck disable=SC2086
  find $dirs ${TVX_SYSTEM_INCLUDE_DIRS:-} -printf '%p %s %C@\n' 2>/dev/null | LC_ALL=C sort -u
}

# tvx_build <build folder> <compiler> [cmake --build options...]
# Builds the configured folder. When the system's digest differs from the one the folder was
# built against, the folder is cleaned first; should clang still refuse a precompiled header as
# out of date, the build runs once more with the precompiled headers removed and without the
# cache's copies.
tvx_build() {
  local build=$1 cxx=$2
  shift 2
  local stamp=$build/.tvx_system_inputs digest log status=0
  local -
  set -o pipefail
  digest=$(tvx_system_inputs "$cxx" | md5sum | cut -d' ' -f1)
  if [ -f "$stamp" ] && [ "$(cat "$stamp")" != "$digest" ]; then
    echo "The compiler or the system headers changed since the last build of $build: building it again."
    cmake --build "$build" --target clean >/dev/null || true
  fi
  echo "$digest" >"$stamp"
  export CCACHE_EXTRAFILES=$stamp
  log=$(mktemp)
  cmake --build "$build" "$@" 2>&1 | tee "$log" || status=$?
  if [ "$status" -ne 0 ] && grep -q "has been modified since the precompiled header" "$log"; then
    echo "A precompiled header was built against other system headers: building it again."
    find "$build" \( -name '*.pch' -o -name '*.gch' \) -delete
    status=0
    CCACHE_RECACHE=1 cmake --build "$build" "$@" || status=$?
  fi
  rm -f "$log"
  return "$status"
}
