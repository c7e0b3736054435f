#!/usr/bin/env bash
# The Debian packages as a user gets them: a Release build of the source, `cpack -G DEB`, lintian
# with no tag at all (pedantic and informational ones included), each package unpacked with
# dpkg-deb, its documents compared with the source's and the unpacked program asked its version.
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
  # Any tag fails the test, an informational or pedantic one too.
  status=0
  report=$(lintian -I --pedantic --fail-on error,warning,info,pedantic "$package" 2>&1) || status=$?
  report=$(grep -v '^running with root privileges' <<<"$report" || true)
  if [ "$status" -ne 0 ] || [ -n "$report" ]; then
    printf '%s\n' "$report"
    echo "lintian reported on $(basename "$package")"
    exit 1
  fi
done

# Every compile of the package build has the hardening flags (lintian sees only some of them).
for flag in -D_FORTIFY_SOURCE=2 -fstack-protector-strong; do
  unhardened=$(grep '"command"' "$work/build/compile_commands.json" | grep -v -e "$flag" || true)
  [ -z "$unhardened" ] || { echo "compiled without $flag:"; echo "$unhardened"; exit 1; }
done

# The releases of CHANGELOG.md, newest first, and their versions in a package's changelog.
releases=$(sed -n 's/^## \[\([0-9][0-9.]*\)\] - .*/\1/p' "$source_dir/CHANGELOG.md")
[ "$(head -n 1 <<<"$releases")" = "$version" ] ||
  { echo "the newest release in CHANGELOG.md is not $version"; exit 1; }

check_package() {
  local package=$1 program=$2 unpacked=$work/unpacked/$1
  mkdir -p "$unpacked"
  dpkg-deb -x "$work/build/${package}_${version}_amd64.deb" "$unpacked"
  local doc=$unpacked/usr/share/doc/$package
  for file in "$doc/copyright" "$doc/changelog.gz" "$doc/README.md.gz" "$unpacked/usr/share/man/man1/$program.1.gz"; do
    [ -f "$file" ] || { echo "missing in $package: ${file#"$unpacked"}"; exit 1; }
  done
  cmp -s "$doc/copyright" "$source_dir/packaging/copyright" || { echo "$package: copyright differs"; exit 1; }
  zcat "$doc/README.md.gz" | cmp -s - "$source_dir/README.md" || { echo "$package: README differs"; exit 1; }
  local entries
  entries=$(zcat "$doc/changelog.gz" | sed -n "s/^$package (\([^)]*\)) .*/\1/p")
  [ "$entries" = "$releases" ] ||
    { echo "$package's changelog has the releases"; echo "$entries"; echo "not those of CHANGELOG.md"; exit 1; }
  zcat "$unpacked/usr/share/man/man1/$program.1.gz" | head -n 1 | grep -q "\"TIVORA $version\"" ||
    { echo "$program's manual page does not name version $version"; exit 1; }
  echo "$package: $(wc -l <<<"$entries") releases in its changelog, README and copyright as in the source"
}
check_package tivora tivora
if [ -f "$work/build/tivora-window_${version}_amd64.deb" ]; then
  check_package tivora-window tivora-window
fi

answer=$("$work/unpacked/tivora/usr/bin/tivora" --version)
echo "unpacked tivora --version: $answer"
[ "$answer" = "tivora $version" ] || { echo "expected: tivora $version"; exit 1; }
echo "packages: passed"
