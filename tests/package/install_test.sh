#!/bin/sh
# Builds the Debian package from a build folder, checks it with lintian
# (no error, no warning, no pedantic tag), unpacks it into a scratch root as
# an installation would place it, checks the desktop entry and the AppStream
# metadata it installed with their validators, and runs what it installed:
# the headless runner's help and version and the window, offscreen, started
# as the desktop menu starts it.
#
#   install_test.sh CPACK BUILD_DIR
set -eu
cpack=$1
build=$2
scratch=$(mktemp -d "${TMPDIR:-/tmp}/tessivane-package.XXXXXX")
trap 'rm -rf "$scratch"' EXIT

fail() { echo "FAILED: $*" >&2; exit 1; }

for checker in lintian appstreamcli desktop-file-validate readelf; do
  command -v "$checker" >/dev/null || fail "$checker is missing; scripts/install-deps installs it"
done

(cd "$build" && "$cpack" -G DEB -B "$scratch/out" >"$scratch/cpack.log" 2>&1) ||
  { cat "$scratch/cpack.log" >&2; fail "cpack"; }
deb=$(ls "$scratch"/out/tessivane_*.deb)
depends=$(dpkg-deb -f "$deb" Depends)
for runtime in libqt6widgets6 libqt6gui6 libqt6core6 libicu libxlsxwriter \
               fonts-dejavu-core fonts-noto-ui-core; do
  echo "$depends" | grep -q "$runtime" || fail "$runtime is not among the dependencies: $depends"
done
section=$(dpkg-deb -f "$deb" Section)
[ "$section" = education ] || fail "the package's section is $section, not education"

# Informational tags are listed too but do not fail: the debug and sanitizer
# builds, which are not hardened, show hardening notes. The package overrides
# one tag, with its reason: the spelling of a trace line that stays as it is.
lintian -I --pedantic --fail-on error,warning,pedantic "$deb" >"$scratch/lintian.log" 2>&1 ||
  { cat "$scratch/lintian.log" >&2; fail "lintian"; }

root=$scratch/root
dpkg -x "$deb" "$root"
app_id=org.tessivane.Tessivane
desktop_entry=usr/share/applications/tessivane.desktop
metainfo=usr/share/metainfo/$app_id.metainfo.xml
for file in usr/bin/tessivane usr/bin/tessivane-run "$desktop_entry" "$metainfo" \
            usr/share/icons/hicolor/scalable/apps/tessivane.svg \
            usr/share/man/man1/tessivane.1.gz usr/share/man/man1/tessivane-run.1.gz \
            usr/share/doc/tessivane/copyright usr/share/doc/tessivane/changelog.gz \
            usr/share/lintian/overrides/tessivane; do
  [ -f "$root/$file" ] || fail "the package does not install $file"
done
for program in usr/bin/tessivane usr/bin/tessivane-run; do
  ! readelf -S -W "$root/$program" | grep -q ' \.comment ' ||
    fail "$program keeps its .comment section"
done

desktop-file-validate "$root/$desktop_entry" >"$scratch/desktop.log" 2>&1 &&
  [ ! -s "$scratch/desktop.log" ] || { cat "$scratch/desktop.log" >&2; fail "desktop-file-validate"; }
grep -qx 'Exec=tessivane --home-folder' "$root/$desktop_entry" ||
  fail "the desktop entry does not start the window in the home folder"
icon=$(sed -n 's/^Icon=//p' "$root/$desktop_entry")
[ -f "$root/usr/share/icons/hicolor/scalable/apps/$icon.svg" ] ||
  fail "the desktop entry's icon $icon is not installed"
# Strict: infos and warnings fail as errors do. Pedantic hints do not, and
# one stays: the capitals of the id, a reverse domain name as AppStream asks.
appstreamcli validate --no-net --strict "$root/$metainfo" >"$scratch/appstream.log" 2>&1 ||
  { cat "$scratch/appstream.log" >&2; fail "appstreamcli validate"; }
grep -q "<id>$app_id</id>" "$root/$metainfo" ||
  fail "the AppStream metadata is not that of $app_id"
grep -q "<launchable type=\"desktop-id\">$(basename "$desktop_entry")</launchable>" "$root/$metainfo" ||
  fail "the AppStream metadata does not launch the installed desktop entry"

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
