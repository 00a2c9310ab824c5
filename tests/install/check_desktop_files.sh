#!/bin/sh
# Installs the desktop component (MIME package, desktop entry, icon, AppStream
# metainfo) into a scratch prefix and checks what landed there: the entry
# passes desktop-file-validate, the metainfo passes appstreamcli validate and
# names the entry, the MIME package is well-formed XML and
# update-mime-database accepts it with the model file's extension and magic.
# Usage: check_desktop_files.sh CMAKE BUILD_DIR
set -eu
cmake_bin=$1
build_dir=$2
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT

"$cmake_bin" --install "$build_dir" --component desktop --prefix "$prefix" >/dev/null

desktop="$prefix/share/applications/org.quendalor.Quendalor.desktop"
metainfo="$prefix/share/metainfo/org.quendalor.Quendalor.metainfo.xml"
mime="$prefix/share/mime/packages/quendalor.xml"
icon="$prefix/share/icons/hicolor/256x256/apps/quendalor.png"
for f in "$desktop" "$metainfo" "$mime" "$icon"; do
  [ -s "$f" ] || { echo "not installed: $f"; exit 1; }
done

desktop-file-validate "$desktop"
grep -q '^Exec=quendalor %f$' "$desktop" || { echo "desktop entry does not open files"; exit 1; }
grep -q '^MimeType=application/x-quendalor-binary;$' "$desktop" || { echo "desktop entry lacks the MIME type"; exit 1; }

appstreamcli validate --no-net "$metainfo"
grep -q '<id>org.quendalor.Quendalor</id>' "$metainfo" || { echo "metainfo id is not the desktop entry's"; exit 1; }
grep -q '<launchable type="desktop-id">org.quendalor.Quendalor.desktop</launchable>' "$metainfo" || { echo "metainfo does not launch the desktop entry"; exit 1; }
grep -q '<mediatype>application/x-quendalor-binary</mediatype>' "$metainfo" || { echo "metainfo lacks the MIME type"; exit 1; }

xmllint --noout "$mime"
update-mime-database "$prefix/share/mime" >/dev/null 2>&1
[ -s "$prefix/share/mime/application/x-quendalor-binary.xml" ] || { echo "MIME type not compiled"; exit 1; }
grep -q 'Quendalor3binaryfile' "$prefix/share/mime/magic" || { echo "magic not compiled"; exit 1; }
grep -q 'application/x-quendalor-binary:\*\.qndl' "$prefix/share/mime/globs2" || { echo "glob not compiled"; exit 1; }
echo "desktop files: ok"
