#!/usr/bin/env bash
# Installs the Debian package DEB with apt-get into a fresh minimal bookworm root
# (debootstrap --variant=minbase, so apt must pull every dependency) and checks there,
# as root with HOME=/root: `tesvindo --version`, `man tesvindo` (man-db installed
# after the package), the example site copied from /usr/share/doc/tesvindo, its log in
# ~/.cache/tesvindo/ and nothing beside the program, and the completion file loading.
# The root is made once and kept as a tarball in PKG_ROOT_CACHE (default
# /var/cache/tesvindo), for a week at most; each check unpacks a copy and removes it.
# Usage: bash scripts/package-check.sh DEB    (scripts/package.sh --check calls it)
set -euo pipefail
deb=$(realpath "$1")
cd "$(dirname "$0")/.."
bash scripts/setup.sh --install debootstrap zstd

cache=${PKG_ROOT_CACHE:-/var/cache/tesvindo}
tarball=$cache/bookworm-minbase.tar.zst
mirror=$(apt-get indextargets --format '$(CODENAME) $(ORIGIN) $(REPO_URI)' 2>/dev/null |
  awk '$1 == "bookworm" && $2 == "Debian" {print $3; exit}')
mirror=${mirror:-http://deb.debian.org/debian/}

work=$(mktemp -d /var/tmp/tesvindo-check.XXXXXX)
root=$work/root
# Unmounts what the check mounted and removes the copy, whatever happened; a folder
# with a mount still below it is left.
cleanup() {
  local m
  for m in dev/pts dev proc; do
    mountpoint -q "$root/$m" 2>/dev/null && umount -l "$root/$m"
  done
  grep -qF " $work/" /proc/mounts || rm -rf "$work"
}
trap cleanup EXIT

if [ -z "$(find "$tarball" -mtime -7 2>/dev/null)" ]; then
  echo "check: making a minimal bookworm root from $mirror"
  mkdir -p "$cache" "$work/new"
  debootstrap --variant=minbase bookworm "$work/new" "$mirror" >"$work/debootstrap.log" 2>&1 ||
    { tail -20 "$work/debootstrap.log"; exit 1; }
  tar -C "$work/new" --zstd -cf "$tarball.tmp" . && mv "$tarball.tmp" "$tarball"
  rm -rf "$work/new"
fi
mkdir -p "$root"
tar -C "$root" --zstd -xf "$tarball"
mount -t proc proc "$root/proc"
mount --bind /dev "$root/dev"
mount --bind /dev/pts "$root/dev/pts"
cp /etc/resolv.conf "$root/etc/resolv.conf"
cp "$deb" "$root/tmp/"

# Runs a command in the root as a fresh login of root would.
in_root() {
  chroot "$root" /usr/bin/env -i HOME=/root PATH=/usr/sbin:/usr/bin:/sbin:/bin LANG=C.UTF-8 \
    DEBIAN_FRONTEND=noninteractive bash -c "$1" </dev/null
}

echo "check: apt-get install ./$(basename "$deb") in a minimal bookworm root"
in_root "apt-get update -qq && cd /tmp && apt-get install -y -qq --no-install-recommends ./$(basename "$deb")" \
  >"$work/install.log" 2>&1 || { tail -30 "$work/install.log"; exit 1; }
awk '/^Setting up /{print $3}' "$work/install.log" | sort -u | tr '\n' ' '
echo
in_root 'apt-get install -y -qq --no-install-recommends man-db' >>"$work/install.log" 2>&1 ||
  { tail -30 "$work/install.log"; exit 1; }

in_root '
set -euo pipefail
fail() { echo "check: FAIL: $*"; exit 1; }
version=$(tesvindo --version)
echo "check: tesvindo --version: $version"
man -P cat tesvindo >/tmp/man.txt 2>/tmp/man.err || fail "man tesvindo: $(cat /tmp/man.err)"
[ ! -s /tmp/man.err ] || fail "man tesvindo warns: $(cat /tmp/man.err)"
grep -q "MARKUP" /tmp/man.txt || fail "the man page has no MARKUP section"
grep -q "/usr/share/doc/tesvindo/examples/site" /tmp/man.txt || fail "the man page names no example"
echo "check: man tesvindo: $(wc -l </tmp/man.txt) lines"
cp -r /usr/share/doc/tesvindo/examples/site /tmp/site
cd /tmp/site
TESVINDO_UI=terminal tesvindo site.txt >/tmp/run.txt 2>&1 || { cat /tmp/run.txt; fail "the example failed"; }
tail -1 /tmp/run.txt
for page in index.html menu.html about.html style.css; do
  [ -s "out/$page" ] || fail "the example wrote no out/$page"
done
echo "check: the example wrote $(ls out | wc -l) files: $(ls out | tr "\n" " ")"
[ -s /root/.cache/tesvindo/tesvindo.log ] || fail "no log in /root/.cache/tesvindo/"
[ ! -e /usr/bin/tesvindo.log ] || fail "a log beside the installed program"
grep -qF "/root/.cache/tesvindo/tesvindo.log" /tmp/run.txt || fail "the closing line names another log"
source /usr/share/bash-completion/completions/tesvindo
complete -p tesvindo >/dev/null || fail "the completion defines nothing"
echo "check: PASS"
'
