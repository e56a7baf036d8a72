#!/usr/bin/env bash
# Builds the Debian package build-pkg/tesvindo_VERSION_ARCH.deb (VERSION from
# CMakeLists.txt) and runs lintian on it; fails on any lintian error.
#   bash scripts/package.sh           build the package and check its contents
#   bash scripts/package.sh --check   then install it with apt-get into a fresh minimal
#                                     bookworm root and run it there
# Run as root on Debian bookworm; it installs what it lacks with apt-get. PKG_BUILD_DIR
# (default build-pkg) is its build folder; the minimal root for --check is made once
# with debootstrap and kept, a week at most, in PKG_ROOT_CACHE (default
# /var/cache/tesvindo).
set -euo pipefail
cd "$(dirname "$0")/.."
source=$PWD

check=false
case "${1:-}" in
  --check) check=true ;;
  "") ;;
  *)
    echo "usage: bash scripts/package.sh [--check]" >&2
    exit 2
    ;;
esac

bash scripts/setup.sh --install build-essential cmake pkg-config libpcre2-dev libfltk1.3-dev \
  dpkg-dev lintian desktop-file-utils
version=$(sed -n 's/^project(tesvindo VERSION \([0-9][0-9.]*\).*/\1/p' CMakeLists.txt)
[ -n "$version" ] || { echo "package: no version in CMakeLists.txt" >&2; exit 1; }
arch=$(dpkg --print-architecture)
build=$source/${PKG_BUILD_DIR:-build-pkg}
deb=$build/tesvindo_${version}_${arch}.deb
# The package's tree lies where dpkg-shlibdeps expects it: in debian/PACKAGE of a source
# package whose debian/control stands in for one.
source_tree=$build/deb
stage=$source_tree/debian/tesvindo
doc=$stage/usr/share/doc/tesvindo

# The program as Debian builds programs: dpkg-buildflags' flags alone (no build
# type's), hardening included; the /usr prefix, which also makes /usr/bin the folder an
# installed copy runs from; no tests.
flags() { DEB_BUILD_MAINT_OPTIONS=hardening=+all dpkg-buildflags --get "$1"; }
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=None -DCMAKE_INSTALL_PREFIX=/usr \
  -DCMAKE_CXX_FLAGS="$(flags CXXFLAGS) $(flags CPPFLAGS)" \
  -DCMAKE_EXE_LINKER_FLAGS="$(flags LDFLAGS)" \
  -DTESVINDO_BUILD_TESTS=OFF -DTESVINDO_WERROR=ON >/dev/null
cmake --build "$build" -j "$(nproc)"

rm -rf "$source_tree"
DESTDIR=$stage cmake --install "$build" >/dev/null
# Stripped as dh_strip strips.
strip --remove-section=.comment --remove-section=.note --strip-unneeded "$stage/usr/bin/tesvindo"
gzip -9n "$stage/usr/share/man/man1/tesvindo.1"
gzip -9n "$doc/guide.md"
install -m 0644 packaging/debian/copyright "$doc/copyright"
# A native package's changelog: this version, dated by the commit it is built from.
date=$(git log -1 --format=%cD 2>/dev/null || date -R)
maintainer=$(sed -n 's/^Upstream-Contact: //p' packaging/debian/copyright)
printf 'tesvindo (%s) unstable; urgency=medium\n\n  * Package of version %s.\n\n -- %s  %s\n' \
  "$version" "$version" "$maintainer" "$date" | gzip -9n >"$doc/changelog.gz"
find "$stage" -type d -exec chmod 0755 {} +
find "$stage" -type f -exec chmod 0644 {} +
chmod 0755 "$stage/usr/bin/tesvindo"

# The dependencies are the libraries the program links, as dpkg-shlibdeps finds them
# (it knows the package's tree by its DEBIAN folder).
mkdir -p "$stage/DEBIAN"
printf 'Source: tesvindo\n\nPackage: tesvindo\nArchitecture: any\n' >"$source_tree/debian/control"
depends=$(cd "$source_tree" && dpkg-shlibdeps -O debian/tesvindo/usr/bin/tesvindo |
  sed -n 's/^shlibs:Depends=//p')
[ -n "$depends" ] || { echo "package: dpkg-shlibdeps found no dependency" >&2; exit 1; }

{
  echo "Package: tesvindo"
  echo "Version: $version"
  echo "Architecture: $arch"
  echo "Maintainer: $maintainer"
  echo "Installed-Size: $(du -sk --exclude=DEBIAN "$stage" | cut -f1)"
  echo "Depends: $depends"
  echo "Section: text"
  echo "Priority: optional"
  echo "Description: $(cat packaging/debian/description)"
} >"$stage/DEBIAN/control"
(cd "$stage" && find usr -type f -print0 | sort -z | xargs -0 md5sum) >"$stage/DEBIAN/md5sums"
chmod 0644 "$stage/DEBIAN/control" "$stage/DEBIAN/md5sums"
rm -f "$build"/tesvindo_*.deb
dpkg-deb --root-owner-group -Zxz --build "$stage" "$deb" >/dev/null

# What the package must hold, and must not.
contents=$(dpkg-deb -c "$deb" | awk '{print $6}' | sed 's|^\./|/|')
status=0
for path in /usr/bin/tesvindo /usr/share/man/man1/tesvindo.1.gz \
  /usr/share/doc/tesvindo/copyright /usr/share/doc/tesvindo/changelog.gz \
  /usr/share/doc/tesvindo/guide.md.gz /usr/share/doc/tesvindo/examples/site/site.txt \
  /usr/share/applications/tesvindo.desktop /usr/share/bash-completion/completions/tesvindo \
  /usr/share/icons/hicolor/16x16/apps/tesvindo.png /usr/share/icons/hicolor/32x32/apps/tesvindo.png \
  /usr/share/icons/hicolor/64x64/apps/tesvindo.png; do
  grep -qxF "$path" <<<"$contents" || { echo "package: $path is missing" >&2; status=1; }
done
if grep -E '\.ico$|/out/' <<<"$contents"; then
  echo "package: holds an .ico or pages of a run of the example" >&2
  status=1
fi
readelf -S "$stage/usr/bin/tesvindo" | grep -qF .symtab &&
  { echo "package: the program is not stripped" >&2; status=1; }
desktop-file-validate "$stage/usr/share/applications/tesvindo.desktop" || status=1
((status == 0)) || exit 1

echo "package: $deb ($(du -k "$deb" | cut -f1) KiB), Depends: $depends"
echo "package: lintian:"
lintian --fail-on error --display-info "$deb" || { echo "package: lintian reports errors" >&2; exit 1; }

$check || exit 0
exec bash scripts/package-check.sh "$deb"
