#!/bin/sh
# Builds the Debian package from a build folder, checks it with lintian
# when lintian is installed (no error, no warning), unpacks it into a
# scratch root as an installation would place it, and runs what it
# installed: the headless runner's help and version and the window,
# offscreen, started as the desktop menu starts it.
#
#   install_test.sh CPACK BUILD_DIR
set -eu
cpack=$1
build=$2
scratch=$(mktemp -d "${TMPDIR:-/tmp}/tessivane-package.XXXXXX")
trap 'rm -rf "$scratch"' EXIT

fail() { echo "FAILED: $*" >&2; exit 1; }

(cd "$build" && "$cpack" -G DEB -B "$scratch/out" >"$scratch/cpack.log" 2>&1) ||
  { cat "$scratch/cpack.log" >&2; fail "cpack"; }
deb=$(ls "$scratch"/out/tessivane_*.deb)
depends=$(dpkg-deb -f "$deb" Depends)
for runtime in libqt6widgets6 libqt6gui6 libqt6core6 libicu libxlsxwriter \
               fonts-dejavu-core fonts-noto-ui-core; do
  echo "$depends" | grep -q "$runtime" || fail "$runtime is not among the dependencies: $depends"
done

if command -v lintian >/dev/null; then
  lintian --fail-on error,warning "$deb" >"$scratch/lintian.log" 2>&1 ||
    { cat "$scratch/lintian.log" >&2; fail "lintian"; }
fi

root=$scratch/root
dpkg -x "$deb" "$root"
for file in usr/bin/tessivane usr/bin/tessivane-run usr/share/applications/tessivane.desktop \
            usr/share/icons/hicolor/scalable/apps/tessivane.svg \
            usr/share/man/man1/tessivane.1.gz usr/share/man/man1/tessivane-run.1.gz \
            usr/share/doc/tessivane/copyright usr/share/doc/tessivane/changelog.gz; do
  [ -f "$root/$file" ] || fail "the package does not install $file"
done
grep -qx 'Exec=tessivane --home-folder' "$root/usr/share/applications/tessivane.desktop" ||
  fail "the desktop entry does not start the window in the home folder"

"$root/usr/bin/tessivane-run" --help | grep -q '^usage: tessivane-run' ||
  fail "tessivane-run --help"
"$root/usr/bin/tessivane-run" --version | grep -qx 'tessivane-run [0-9.]*' ||
  fail "tessivane-run --version"

# The window keeps running until it is closed; still running after three
# seconds (timeout's status 124) is a successful start.
status=0
HOME="$scratch/home" QT_QPA_PLATFORM=offscreen timeout 3 "$root/usr/bin/tessivane" --home-folder \
  >"$scratch/window.log" 2>&1 || status=$?
[ "$status" -eq 124 ] || { cat "$scratch/window.log" >&2; fail "the window stopped with $status"; }
[ -d "$scratch/home/Tessivane" ] || fail "the window did not make its folder in the home"
echo "package installs and runs"
