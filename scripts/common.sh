# Shared by scripts/run and scripts/test: installs the Debian packages the
# build needs (only those missing) and configures and builds into build/.
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$here"

packages=(cmake ninja-build clang g++ lld ccache pkg-config
          qt6-base-dev qt6-charts-dev qt6-svg-dev libqt6opengl6-dev libgl-dev adwaita-icon-theme
          libsqlite3-dev sqlite3 mdbtools-dev libgcab-dev libzip-dev cabextract poppler-utils libxml2-utils
          libcups2-dev libuemf-dev libzxing-dev fonts-liberation2 emf2svg libwmf-bin fonts-urw-base35 libreoffice-writer-nogui
          libxlsxwriter-dev libreoffice-calc-nogui
          googletest libgtest-dev libgmock-dev libbenchmark-dev xvfb libxcb1-dev
          desktop-file-utils appstream lintian dpkg-dev file xz-utils)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  sudo_cmd=""
  [ "$(id -u)" -ne 0 ] && sudo_cmd="sudo"
  $sudo_cmd apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo_cmd apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# Compiled objects are shared between clones and worktrees of the project:
# ccache sees paths relative to the clone and ignores the build folder. The
# libraries share a precompiled header, which ccache caches only with these
# sloppiness settings (the header is included with -include, as it requires).
export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$here}"
export CCACHE_NOHASHDIR="${CCACHE_NOHASHDIR:-true}"
export CCACHE_SLOPPINESS="${CCACHE_SLOPPINESS:-pch_defines,time_macros,include_file_mtime,include_file_ctime}"

# A new build folder is configured with Debian's clang, which compiles the
# test programs in half the processor time g++ takes; CC and CXX choose
# another compiler (g++ builds the program too). A folder keeps the compiler
# it was first configured with.
export CC="${CC:-clang}" CXX="${CXX:-clang++}"

# The build carries no debug information unless KV_DEBUG_INFO says
# otherwise (-g1 for line tables, -g for a debugger's full view); a choice
# once made stays in the build folder's cache.
build_dir="${KV_BUILD_DIR:-$here/build}"
cmake_args=(-DCMAKE_BUILD_TYPE="${KV_BUILD_TYPE:-RelWithDebInfo}")
[ -n "${KV_DEBUG_INFO:-}" ] && cmake_args+=(-DKV_DEBUG_INFO="$KV_DEBUG_INFO")
# A script that sources this one may add its own settings (kv_cmake_args)
# and build only some targets (kv_build_targets), as scripts/sanitize does.
cmake_args+=(${kv_cmake_args[@]+"${kv_cmake_args[@]}"})
build_args=()
for target in ${kv_build_targets[@]+"${kv_build_targets[@]}"}; do build_args+=(--target "$target"); done
cmake -S "$here" -B "$build_dir" -G Ninja "${cmake_args[@]}" >/dev/null
cmake --build "$build_dir" --parallel "${KV_JOBS:-$(nproc)}" ${build_args[@]+"${build_args[@]}"}
