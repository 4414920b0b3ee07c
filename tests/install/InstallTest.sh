#!/usr/bin/env bash
# Installs the build into a scratch prefix and runs the installed programs from there, from
# another working folder, with settings of their own.
# Usage: InstallTest.sh BUILD_DIR
set -euo pipefail
build=$1
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
fail() {
  echo "FAIL: $*" >&2
  exit 1
}

cmake --install "$build" --prefix "$prefix" >/dev/null

for file in bin/kamdata bin/kamdataviewer \
            share/kamdataviewer/Index.rnx share/kamdataviewer/Spectra.rnx \
            share/kamdataviewer/Beta.rnx share/kamdataviewer/AugerCK.rnx \
            share/kamdataviewer/Neutrons.rnx share/kamdataviewer/KAMDataViewerHelp.chm \
            share/kamdataviewer/IRData/Cs-137.ird share/kamdataviewer/IRData/RadonData.txt \
            share/applications/kamdataviewer.desktop \
            share/icons/hicolor/scalable/apps/kamdataviewer.svg share/man/man1/kamdata.1; do
  [ -s "$prefix/$file" ] || fail "$file is not installed"
done
extra=$(find "$prefix" \( -name '*_tests' -o -name '*_bench' -o -name 'tst_*' -o -name '*_gallery' \
                           -o -name kamdemodata -o -name kamembed -o -name 'velt-07.*' \) -print)
[ -z "$extra" ] || fail "installed but not part of the program: $extra"
grep -q '^Exec=kamdataviewer$' "$prefix/share/applications/kamdataviewer.desktop" ||
  fail "the desktop entry does not start the viewer"
grep -q '^\.SH USAGE' "$prefix/share/man/man1/kamdata.1" || fail "the manual page has no usage"
grep -q 'table materials RN' "$prefix/share/man/man1/kamdata.1" ||
  fail "the manual page lacks the commands"

export HOME="$prefix/home" XDG_CONFIG_HOME="$prefix/home/.config"
mkdir -p "$HOME"
cd "$HOME"
data="$prefix/share/kamdataviewer"

list=$("$prefix/bin/kamdata" list)
grep -qx 'Cs-137' <<<"$list" || fail "kamdata list does not find the installed dose data: $list"
nuclide=$("$prefix/bin/kamdata" nuclide Cs-137 --format json)
[[ $nuclide == *"\"source\":{\"file\":\"$data/Index.rnx\","* ]] ||
  fail "kamdata nuclide does not read the installed decay data: $nuclide"
dose=$("$prefix/bin/kamdata" dose Cs-137 --route ingestion --format json 2>/dev/null)
[[ $dose == *"\"file\":\"$data/IRData/Cs-137.ird\""* ]] ||
  fail "kamdata dose does not read the installed dose data: $dose"

# The viewer reports a place it cannot open only once its data are loaded; without them it
# would wait in a dialog instead.
QT_QPA_PLATFORM=offscreen "$prefix/bin/kamdataviewer" --page materials --radionuclide Zz-999 \
  2>"$prefix/viewer.err" >/dev/null &
viewer=$!
for _ in $(seq 100); do
  grep -q '^kamdataviewer:' "$prefix/viewer.err" && break
  sleep 0.2
done
kill "$viewer" 2>/dev/null || true
wait "$viewer" 2>/dev/null || true
viewer_err=$(grep '^kamdataviewer:' "$prefix/viewer.err" | head -1 || true)
[[ $viewer_err == kamdataviewer:*Zz-999* ]] ||
  fail "the installed viewer did not start on the installed data: '$viewer_err'"
echo "installed and ran from $prefix"
