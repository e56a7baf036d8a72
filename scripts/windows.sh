#!/usr/bin/env bash
# The Windows build: cross-compiles tesvindo.exe and its tests with mingw-w64 into
# build-win/ and runs the whole suite under Wine. Installs what is missing (the cross
# compiler, Wine, Xvfb), builds PCRE2 and GoogleTest for Windows once into
# build-win/deps, and makes a Wine prefix once (build-win/wineprefix). Idempotent.
#   bash scripts/windows.sh          everything, then the tests
#   bash scripts/windows.sh build    build only
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
start=$SECONDS
build_dir=${WIN_BUILD_DIR:-build-win}
deps=$root/$build_dir/deps
jobs=${JOBS:-2}
toolchain=$root/cmake/mingw-w64.cmake
pcre2_version=10.42
pcre2_debian=10.42-1

step() { printf '\n== windows: %s (%ds)\n' "$*" $((SECONDS - start)); }

step "packages"
bash scripts/setup.sh --install g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix \
  mingw-w64-tools wine64 wine xvfb x11-apps xdotool imagemagick fonts-ipafont-gothic dpkg-dev \
  cmake pkg-config googletest locales

# PCRE2 has no mingw package: its Debian source, built static with JIT.
if [ ! -f "$deps/lib/libpcre2-8.a" ]; then
  step "PCRE2 $pcre2_version for Windows"
  sources=/etc/apt/sources.list.d/tesvindo-src.sources
  if ! grep -rqs '^Types:.*deb-src' /etc/apt/sources.list.d/ && [ ! -f "$sources" ]; then
    mirror=$(grep -h '^URIs:' /etc/apt/sources.list.d/debian.sources 2>/dev/null | head -1 |
      awk '{print $2}')
    printf 'Types: deb-src\nURIs: %s\nSuites: bookworm\nComponents: main\nSigned-By: %s\n' \
      "${mirror:-http://deb.debian.org/debian}" /usr/share/keyrings/debian-archive-keyring.gpg \
      >"$sources"
    apt-get update -qq
  fi
  src=$deps/src
  mkdir -p "$src"
  if [ ! -d "$src/pcre2-$pcre2_version" ]; then
    (cd "$src" && apt-get source -qq --download-only "pcre2=$pcre2_debian" >/dev/null &&
      dpkg-source -x pcre2_${pcre2_debian}.dsc "pcre2-$pcre2_version" >/dev/null)
  fi
  cmake -S "$src/pcre2-$pcre2_version" -B "$deps/build/pcre2" -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
    -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$deps" -DBUILD_SHARED_LIBS=OFF \
    -DBUILD_STATIC_LIBS=ON -DPCRE2_SUPPORT_JIT=ON -DPCRE2_BUILD_PCRE2GREP=OFF \
    -DPCRE2_BUILD_TESTS=OFF -DPCRE2_SUPPORT_UNICODE=ON >/dev/null
  cmake --build "$deps/build/pcre2" -j "$jobs" >/dev/null
  cmake --install "$deps/build/pcre2" >/dev/null
fi

# GoogleTest from the source tree Debian's googletest package installs.
if [ ! -f "$deps/lib/libgtest.a" ]; then
  step "GoogleTest for Windows"
  cmake -S /usr/src/googletest -B "$deps/build/googletest" -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
    -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$deps" -DBUILD_GMOCK=OFF \
    -Dgtest_disable_pthreads=OFF >/dev/null
  cmake --build "$deps/build/googletest" -j "$jobs" >/dev/null
  cmake --install "$deps/build/googletest" >/dev/null
fi

# The Wine prefix, made once; Wine's server and services are started here with their
# output on /dev/null, so that no test inherits CTest's output pipe through them (CTest
# would wait for them at the first test discovery).
export WINEPREFIX=${WINEPREFIX:-$root/$build_dir/wineprefix}
export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
if [ ! -f "$WINEPREFIX/system.reg" ]; then
  step "Wine prefix"
  wineboot -i >/dev/null 2>&1 </dev/null
fi
# Names outside ASCII reach Wine's programs through the locale: a Japanese one.
if ! locale -a 2>/dev/null | grep -qi '^ja_JP.utf8$'; then
  step "ja_JP.UTF-8 locale"
  # localedef may exit 1 over warnings of the locale's source yet make it.
  localedef -i ja_JP -f UTF-8 ja_JP.UTF-8 || locale -a | grep -qi '^ja_JP.utf8$'
fi
wineserver -p >/dev/null 2>&1 </dev/null || true  # one may run already
wine cmd /c exit >/dev/null 2>&1 </dev/null || true

step "build"
export PKG_CONFIG_LIBDIR=$deps/lib/pkgconfig
cmake -S . -B "$build_dir" -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_FIND_ROOT_PATH="$deps" -DCMAKE_PREFIX_PATH="$deps" -DGTest_DIR="$deps/lib/cmake/GTest" \
  -DCMAKE_CROSSCOMPILING_EMULATOR=wine -DTESVINDO_WERROR=ON -DTESVINDO_LINUX_BUILD="$root/build" \
  ${CMAKE_ARGS:-} >/dev/null
cmake --build "$build_dir" -j "$jobs"
[ "${1:-}" = build ] && exit 0

step "tests under Wine"
export LC_ALL=ja_JP.UTF-8
status=0
# Wine now and then fails to start a test process at all (the test fails in 0.00 s with
# no output; it passes when run again): a failed test gets one more run. A test that
# fails twice fails the run.
ctest --test-dir "$build_dir" --output-on-failure -j "$jobs" --repeat until-pass:2 2>&1 |
  tee "$build_dir/ctest.log" ||
  status=$?

# The example site through both builds: the pages must be equal byte for byte.
step "example site: Windows build against Linux build"
[ -x build/tesvindo ] || bash scripts/setup.sh tesvindo >/dev/null
site=$(mktemp -d)
for side in linux windows; do cp -r examples/site "$site/$side"; done
(cd "$site/linux" && TESVINDO_UI=terminal "$root/build/tesvindo" site.txt >/dev/null)
(cd "$site/windows" && TESVINDO_UI=terminal wine "$root/$build_dir/tesvindo.exe" site.txt >/dev/null)
if diff -r "$site/linux/out" "$site/windows/out" >/dev/null &&
  [ -n "$(ls "$site/linux/out")" ]; then
  echo "windows: example site: $(ls "$site/linux/out" | wc -l) pages equal byte for byte"
else
  echo "windows: example site: the pages differ"
  diff -r "$site/linux/out" "$site/windows/out" | head -20 || true
  status=1
fi
rm -rf "$site"
wineserver -k >/dev/null 2>&1 || true
step "done, status $status"
grep -E '^[0-9]+% tests passed|tests failed|Disabled|Not Run|\*\*\*Skipped' "$build_dir/ctest.log" |
  sed 's/^/windows: /' || true
exit "$status"
