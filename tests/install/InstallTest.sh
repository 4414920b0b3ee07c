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
            share/kamdataviewer/velt-07.ndx share/kamdataviewer/velt-07.rad \
            share/kamdataviewer/velt-07.bet share/kamdataviewer/velt-07.ack \
            share/kamdataviewer/velt-07.nsf \
            share/applications/kamdataviewer.desktop share/metainfo/kamdataviewer.metainfo.xml \
            share/icons/hicolor/scalable/apps/kamdataviewer.svg \
            share/man/man1/kamdata.1 share/man/man1/kamdataviewer.1; do
  [ -s "$prefix/$file" ] || fail "$file is not installed"
done
for size in 16 32 48 64 128 256; do
  icon="$prefix/share/icons/hicolor/${size}x${size}/apps/kamdataviewer.png"
  [ -s "$icon" ] || fail "the ${size} pixel icon is not installed"
  file "$icon" | grep -q "PNG image data, $size x $size" || fail "$icon is not $size pixels"
done
extra=$(find "$prefix" \( -name '*_tests' -o -name '*_bench' -o -name 'tst_*' -o -name '*_gallery' \
                           -o -name kamdemodata -o -name kamembed -o -name kamiconrender \) -print)
[ -z "$extra" ] || fail "installed but not part of the program: $extra"
grep -q '^Exec=kamdataviewer$' "$prefix/share/applications/kamdataviewer.desktop" ||
  fail "the desktop entry does not start the viewer"
grep -q '^\.SH USAGE' "$prefix/share/man/man1/kamdata.1" || fail "the manual page has no usage"
grep -q 'table materials RN' "$prefix/share/man/man1/kamdata.1" ||
  fail "the manual page lacks the commands"
version=$("$prefix/bin/kamdata" --version | sed 's/^kamdata //')
for page in kamdata kamdataviewer; do
  grep -q "^\.TH [A-Z]* 1 [0-9-]* \"$page $version\"" "$prefix/share/man/man1/$page.1" ||
    fail "the manual page of $page does not carry the date and version $version"
  grep -q '^\.SH SEE ALSO' "$prefix/share/man/man1/$page.1" || fail "$page.1 has no SEE ALSO"
done
grep -q '/build' "$prefix/share/man/man1/kamdata.1" && fail "kamdata.1 names the build folder"

# The validators of the desktop's formats, where they are installed.
if command -v desktop-file-validate >/dev/null; then
  desktop-file-validate "$prefix/share/applications/kamdataviewer.desktop" ||
    fail "the desktop entry does not validate"
fi
if command -v appstreamcli >/dev/null; then
  metainfo=$(appstreamcli validate --no-net "$prefix/share/metainfo/kamdataviewer.metainfo.xml" || true)
  grep -q '^E:' <<<"$metainfo" && fail "the metainfo has errors: $metainfo"
fi
if command -v mandoc >/dev/null; then
  for page in kamdata kamdataviewer; do
    mandoc -T lint -W warning "$prefix/share/man/man1/$page.1" || fail "$page.1 does not lint"
  done
fi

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
# The README's conversion example, on a copy of the installed sources.
mkdir "$prefix/convert"
cp "$data"/velt-07.* "$prefix/convert/"
"$prefix/bin/kamdata" convert "$prefix/convert" --advanced >/dev/null ||
  fail "the installed sources do not convert"
cmp -s "$prefix/convert/Index.rnx" "$data/Index.rnx" ||
  fail "the installed sources do not give the installed index"
echo "installed and ran from $prefix"
