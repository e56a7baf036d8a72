#!/usr/bin/env bash
# The Windows build: cross-compiles tesvindo.exe and its tests with mingw-w64 into
# build-win/, runs the whole suite under Wine, packs the zip a Windows user downloads
# (build-win/tesvindo-VERSION-win64.zip) and compares the example site's pages with the
# Linux build's. Installs what is missing (the cross compiler, Wine, Xvfb), builds PCRE2
# and GoogleTest for Windows once into build-win/deps, and makes a Wine prefix once
# (build-win/wineprefix). Idempotent; nothing it sets reaches the Linux build.
#   bash scripts/windows.sh          everything
#   bash scripts/windows.sh build    build only
#   bash scripts/windows.sh zip      build, then the zip only
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
start=$SECONDS
mode=${1:-all}
case $mode in
  all | build | zip) ;;
  *)
    echo "usage: bash scripts/windows.sh [build|zip]" >&2
    exit 2
    ;;
esac
build_dir=${WIN_BUILD_DIR:-build-win}
deps=$root/$build_dir/deps
jobs=${JOBS:-2}
toolchain=$root/cmake/mingw-w64.cmake
pcre2_version=10.42
pcre2_debian=10.42-1
mingw=x86_64-w64-mingw32

step() { printf '\n== windows: %s (%ds)\n' "$*" $((SECONDS - start)); }

# Runs a command quietly, its output shown only when it fails.
quiet() {
  local log
  log=$(mktemp)
  if "$@" >"$log" 2>&1; then
    rm -f "$log"
  else
    local status=$?
    cat "$log" >&2
    rm -f "$log"
    return "$status"
  fi
}

# Wine's settings, given to the Wine calls, the Windows build (its test discovery runs
# the tests under Wine) and CTest only: none is exported, so the Linux build started
# below sees none of them. The tests and the example get a Japanese locale as well
# (ja_win), through which names outside ASCII reach Wine's programs.
wineprefix=${WINEPREFIX:-$root/$build_dir/wineprefix}
wine_env=(WINEPREFIX="$wineprefix" WINEDEBUG=-all
  WINEDLLOVERRIDES="mscoree,mshtml=")
win() { env "${wine_env[@]}" "$@"; }
ja_win() { env "${wine_env[@]}" LC_ALL=ja_JP.UTF-8 "$@"; }
# The prefix's Wine server and every Wine process of it (the tests', the example's) end
# with the script, however it ends; so do its temporary folders.
temps=()
finish() {
  win wineserver -k >/dev/null 2>&1 || true
  ((${#temps[@]} == 0)) || rm -rf "${temps[@]}"
}
trap finish EXIT
trap 'exit 130' INT
trap 'exit 143' TERM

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
    # Quiet: apt-get warns that root downloads unsandboxed, and dpkg-source that it has
    # no key for the maintainer's signature (apt has checked the files' hashes).
    (cd "$src" && quiet apt-get source -qq --download-only "pcre2=$pcre2_debian" &&
      quiet dpkg-source -x pcre2_${pcre2_debian}.dsc "pcre2-$pcre2_version")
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

# Names outside ASCII reach Wine's programs through a Japanese locale, made once.
if ! locale -a 2>/dev/null | grep -qi '^ja_JP.utf8$'; then
  step "ja_JP.UTF-8 locale"
  # localedef warns that a UTF-8 locale is not ISO C compliant and exits 1, yet makes it.
  quiet localedef -i ja_JP -f UTF-8 ja_JP.UTF-8 || locale -a | grep -qi '^ja_JP.utf8$'
fi
# The Wine prefix, made once; Wine's server and services are started here with their
# output on /dev/null, so that no test inherits CTest's output pipe through them (CTest
# would wait for them at the first test discovery).
if [ ! -f "$wineprefix/system.reg" ]; then
  step "Wine prefix"
  win wineboot -i >/dev/null 2>&1 </dev/null
fi
win wineserver -p >/dev/null 2>&1 </dev/null || true # one may run already
win wine cmd /c exit >/dev/null 2>&1 </dev/null || true

step "build"
win PKG_CONFIG_LIBDIR="$deps/lib/pkgconfig" cmake -S . -B "$build_dir" \
  -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_BUILD_TYPE=Release -DCMAKE_FIND_ROOT_PATH="$deps" \
  -DCMAKE_PREFIX_PATH="$deps" -DGTest_DIR="$deps/lib/cmake/GTest" \
  -DCMAKE_CROSSCOMPILING_EMULATOR=wine -DTESVINDO_WERROR=ON ${CMAKE_ARGS:-} >/dev/null
win cmake --build "$build_dir" -j "$jobs"
[ "$mode" = build ] && exit 0

# The zip a Windows user downloads: one folder with the program (its symbols and debug
# sections stripped: 2.1 MB become 1.4 MB), a short read-me (UTF-8 with a byte-order
# mark and CR LF, as Notepad on any Windows reads it), the guide and the example site.
# Checked here: its files are those and no more, the program imports only DLLs that
# every Windows has (no MinGW runtime beside it), and the unpacked program runs.
step "zip"
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build_dir/CMakeCache.txt")
name=tesvindo-$version-win64
zip=$root/$build_dir/$name.zip
stage=$build_dir/zip
rm -rf "$stage" "$zip"
mkdir -p "$stage/$name/site"
$mingw-strip --strip-all -o "$stage/$name/tesvindo.exe" "$build_dir/tesvindo.exe"
{ printf '\xEF\xBB\xBF' && sed 's/$/\r/' docs/windows-readme.txt; } >"$stage/$name/README.txt"
cp docs/guide.md "$stage/$name/guide.md"
cp -r examples/site/. "$stage/$name/site"
rm -rf "$stage/$name/site/out" # pages a run of the example left
(cd "$stage" && cmake -E tar cf "$zip" --format=zip "$name")
expected=$( (
  printf '%s\n' tesvindo.exe README.txt guide.md
  cd examples/site && find . -path ./out -prune -o -type f -print | sed 's|^\./|site/|'
) | sed "s|^|$name/|" | sort)
unpacked=$(mktemp -d)
temps+=("$unpacked")
(cd "$unpacked" && cmake -E tar xf "$zip")
listed=$(cd "$unpacked" && find . -type f | sed 's|^\./||' | sort)
if [ "$listed" != "$expected" ]; then
  echo "windows: zip: the files differ from the expected ones:" >&2
  diff <(echo "$expected") <(echo "$listed") >&2 || true
  exit 1
fi
dlls=$($mingw-objdump -p "$unpacked/$name/tesvindo.exe" | sed -n 's/^[[:space:]]*DLL Name: //p' | sort -f)
for dll in $dlls; do
  case ${dll,,} in
    kernel32.dll | user32.dll | gdi32.dll | shell32.dll | advapi32.dll | msvcrt.dll) ;;
    *)
      echo "windows: zip: tesvindo.exe imports $dll, which Windows does not bring" >&2
      exit 1
      ;;
  esac
done
shown=$(win wine "$unpacked/$name/tesvindo.exe" --version </dev/null 2>/dev/null | tr -d '\r')
if [ "$shown" != "tesvindo $version" ]; then
  echo "windows: zip: tesvindo.exe --version printed '$shown'" >&2
  exit 1
fi
echo "windows: zip: $zip, $(stat -c %s "$zip") bytes: $(echo "$listed" | wc -l) files," \
  "tesvindo.exe $(stat -c %s "$unpacked/$name/tesvindo.exe") bytes, imports" $dlls
[ "$mode" = zip ] && exit 0

step "tests under Wine"
status=0
# Wine now and then fails to start a test process at all (the test fails in 0.00 s with
# no output; it passes when run again): a failed test gets one more run. A test that
# fails twice fails the run.
ja_win ctest --test-dir "$build_dir" --output-on-failure -j "$jobs" --repeat until-pass:2 2>&1 |
  tee "$build_dir/ctest.log" ||
  status=$?

# The example site through the Linux build and through the program of the zip: the
# pages must be equal byte for byte. The Linux program is built first when missing,
# in its own configuration (none of this script's settings).
step "example site: Windows build against Linux build"
[ -x build/tesvindo ] || env -u CMAKE_ARGS BUILD_DIR=build bash scripts/setup.sh tesvindo >/dev/null
site=$(mktemp -d)
temps+=("$site")
for side in linux windows; do cp -r examples/site "$site/$side"; done
rm -rf "$site"/*/out
(cd "$site/linux" && TESVINDO_UI=terminal "$root/build/tesvindo" site.txt >/dev/null)
(cd "$site/windows" &&
  TESVINDO_UI=terminal ja_win wine "$unpacked/$name/tesvindo.exe" site.txt >/dev/null </dev/null)
if diff -r "$site/linux/out" "$site/windows/out" >/dev/null &&
  [ -n "$(ls "$site/linux/out")" ]; then
  echo "windows: example site: $(ls "$site/linux/out" | wc -l) pages equal byte for byte"
else
  echo "windows: example site: the pages differ"
  diff -r "$site/linux/out" "$site/windows/out" | head -20 || true
  status=1
fi
step "done, status $status"
grep -E '^[0-9]+% tests passed|tests failed|Disabled|Not Run|\*\*\*Skipped' "$build_dir/ctest.log" |
  sed 's/^/windows: /' || true
exit "$status"
