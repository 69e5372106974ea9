#!/usr/bin/env bash
# Builds the Debian package from the build tree BUILD and checks what it holds: both
# programs, the sample data root, the icon, the desktop entry, the metainfo and the manual
# pages; then the man pages through man's own checks.
set -euo pipefail
build=$1
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

(cd "$build" && cpack -G DEB -B "$out" >"$out/cpack.log") || { cat "$out/cpack.log"; exit 1; }
deb=$(ls "$out"/ardo-exam_*.deb)
contents=$(dpkg-deb --contents "$deb" | awk '{print $6}')
status=0
for path in \
  ./usr/bin/ardo-exam \
  ./usr/bin/ardo-bank \
  ./usr/share/ardo-exam/Ardo/TestSets/ \
  ./usr/share/applications/org.ardo.ArdoExam.desktop \
  ./usr/share/metainfo/org.ardo.ArdoExam.metainfo.xml \
  ./usr/share/icons/hicolor/scalable/apps/ardo-exam.svg \
  ./usr/share/icons/hicolor/48x48/apps/ardo-exam.png \
  ./usr/share/icons/hicolor/256x256/apps/ardo-exam.png \
  ./usr/share/man/man1/ardo-exam.1.gz \
  ./usr/share/man/man1/ardo-bank.1.gz; do
  if ! grep -qxF "$path" <<<"$contents"; then
    echo "missing from the package: $path"
    status=1
  fi
done

depends=$(dpkg-deb --field "$deb" Depends)
for dep in libqt6widgets6 libqt6printsupport6 libjpeg62-turbo qt6-qpa-plugins; do
  if ! grep -q "$dep" <<<"$depends"; then
    echo "missing dependency: $dep (Depends: $depends)"
    status=1
  fi
done

# The manual pages render without warnings.
dpkg-deb --extract "$deb" "$out/root"
for page in "$out"/root/usr/share/man/man1/*.1.gz; do
  warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$page" 2>&1 >/dev/null || true)
  if [ -n "$warnings" ]; then
    echo "$page: $warnings"
    status=1
  fi
done
exit $status
