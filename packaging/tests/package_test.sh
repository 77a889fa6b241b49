#!/usr/bin/env bash
# The Debian package: made by CPack from the build, named
# morvane_<version>_amd64.deb, with its library dependencies found by
# dpkg-shlibdeps; it holds every file an installation must hold (under /usr)
# and lintian finds no error in it.
#   package_test.sh <build folder>
set -uo pipefail
build="$1"
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

version="$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")"
deb="$build/package/morvane_${version}_amd64.deb"
mkdir -p "$build/package"
rm -f "$deb"
(cd "$build" && cpack -G DEB >"$build/package/cpack.log" 2>&1) || { cat "$build/package/cpack.log"; exit 1; }
[[ -f "$deb" ]] || { ls "$build/package"; echo "FAIL: no $deb"; exit 1; }

contents="$(dpkg-deb -c "$deb" | awk '{print $6}' | sed 's|^\./||')"
while read -r file; do
  [[ -z "$file" || "$file" == \#* ]] && continue
  grep -qx "usr/$file" <<<"$contents" || fail "missing in the package: usr/$file"
done <"$here/installed_files.txt"

depends="$(dpkg-deb -f "$deb" Depends)"
for library in libwxgtk3.2 libc6 libstdc++6 libpng16 fonts-wqy-microhei; do
  [[ "$depends" == *"$library"* ]] || fail "Depends lacks $library: $depends"
done

lintian --fail-on error --tag-display-limit 0 "$deb" >"$build/package/lintian.log" 2>&1 ||
  { grep '^E:' "$build/package/lintian.log"; fail "lintian found errors (all in $build/package/lintian.log)"; }

[[ $failures -eq 0 ]] && echo "package $deb: all checks passed"
exit $((failures > 0))
