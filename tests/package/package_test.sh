#!/usr/bin/env bash
# The Debian packages as a user gets them: a Release build of the source, `cpack -G DEB`, lintian
# with no error, each package unpacked with dpkg-deb and the unpacked program asked its version.
#
#   package_test.sh SOURCE_DIR WORK_DIR VERSION
set -euo pipefail
source_dir=$1
work=$2
version=$3

for tool in cpack lintian dpkg-deb; do
  if ! command -v "$tool" >/dev/null; then
    echo "SKIPPED: $tool is not installed"
    exit 77
  fi
done

rm -rf "$work"
mkdir -p "$work"
cmake -S "$source_dir" -B "$work/build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DTIVORA_BUILD_TESTS=OFF -DTIVORA_BUILD_BENCH=OFF >"$work/configure.log"
cmake --build "$work/build" -j "$(( $(nproc) / 2 + 1 ))" >"$work/build.log"
(cd "$work/build" && cpack -G DEB >"$work/cpack.log")

shopt -s nullglob
packages=("$work"/build/*.deb)
[ ${#packages[@]} -gt 0 ] || { echo "cpack made no package"; exit 1; }
for package in "${packages[@]}"; do
  echo "== $(basename "$package")"
  dpkg-deb --info "$package" | sed -n 's/^ \(Package\|Version\|Depends\):/  \1:/p'
  # Errors fail the test; warnings and notes are shown.
  status=0
  report=$(lintian --fail-on error "$package" 2>&1) || status=$?
  grep -v '^running with root privileges' <<<"$report" || true
  [ "$status" -eq 0 ] || { echo "lintian found errors in $(basename "$package")"; exit 1; }
done

unpacked=$work/unpacked
dpkg-deb -x "$work/build/tivora_${version}_amd64.deb" "$unpacked"
answer=$("$unpacked/usr/bin/tivora" --version)
echo "unpacked tivora --version: $answer"
[ "$answer" = "tivora $version" ] || { echo "expected: tivora $version"; exit 1; }
for file in usr/share/doc/tivora/copyright usr/share/doc/tivora/changelog.gz usr/share/man/man1/tivora.1.gz; do
  [ -f "$unpacked/$file" ] || { echo "missing in the package: /$file"; exit 1; }
done
zcat "$unpacked/usr/share/man/man1/tivora.1.gz" | head -n 1 | grep -q "\"TIVORA $version\"" ||
  { echo "the manual page does not name version $version"; exit 1; }
echo "packages: passed"
