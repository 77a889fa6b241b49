#!/usr/bin/env bash
# An installation as a user meets it: installed into a fresh prefix that is
# then made read-only, used by a user with a fresh home. Every program
# answers --help and --version and refuses an unknown option; Provis --user
# writes the user's language; an example is solved and drawn; nothing is
# written under the prefix (checked by a listing with checksums, as CI runs
# as root and the permissions would not stop it).
#   installed_copy_test.sh <build folder>
set -uo pipefail
build="$1"
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
scratch="$(mktemp -d "${TMPDIR:-/tmp}/installed-copy.XXXXXX")"
prefix="$scratch/prefix"
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
cleanup() { chmod -R u+w "$scratch" 2>/dev/null; rm -rf "$scratch"; }
trap cleanup EXIT

cmake --install "$build" --prefix "$prefix" >"$scratch/install.log" || { cat "$scratch/install.log"; exit 1; }

while read -r file; do
  [[ -z "$file" || "$file" == \#* ]] && continue
  [[ -s "$prefix/$file" ]] || fail "missing in the installation: $file"
done <"$here/installed_files.txt"
# Nothing of the build tree's per-user files is shipped.
for file in task.txt TIRN3D.log TIRN3D.ini UISetting.ini workspace; do
  [[ -z "$(find "$prefix" -name "$file")" ]] || fail "the installation holds $file"
done

# The programs find their libraries through their run path, never the build tree.
for program in "$prefix"/bin/*; do
  runpath="$(readelf -d "$program" | sed -n 's/.*(RUNPATH).*\[\(.*\)\]/\1/p')"
  [[ "$runpath" == '$ORIGIN/../lib' ]] || fail "$(basename "$program") has run path '$runpath'"
  ldd "$program" | grep -q "not found" && fail "$(basename "$program") misses a library"
  ldd "$program" | grep -q "$build" && fail "$(basename "$program") loads a library of the build tree"
done

desktop-file-validate "$prefix/share/applications/org.morvane.Morvane.desktop" || fail "desktop entry"
appstreamcli validate --no-net "$prefix/share/metainfo/org.morvane.Morvane.metainfo.xml" >"$scratch/appstream.log" ||
  { cat "$scratch/appstream.log"; fail "AppStream metainfo"; }
grep -q 'Exec=Morvane %F' "$prefix/share/applications/org.morvane.Morvane.desktop" || fail "desktop entry Exec"
for glob in '\*.3dtirn' '\*.econ'; do
  grep -q "pattern=\"$glob\"" "$prefix/share/mime/packages/morvane.xml" || fail "MIME type of $glob"
done
for size in 48 256; do
  file "$prefix/share/icons/hicolor/${size}x$size/apps/morvane.png" | grep -q "$size x $size" || fail "icon of $size pixels"
done

listing() { (cd "$prefix" && find . -printf '%p %y %m %s %T@\n' | sort && find . -type f -exec sha256sum {} + | sort); }
chmod -R a-w "$prefix"
listing >"$scratch/before.txt"

# A user with a fresh home and no XDG variables of their own.
home="$scratch/home"
mkdir -p "$home"
run() { env -i PATH=/usr/bin:/bin HOME="$home" "$@"; }

version="$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")"
for program in Morvane ParallelTIRN_64bit Provis morvane_picture; do
  out="$(run "$prefix/bin/$program" --help 2>"$scratch/err")"; status=$?
  [[ $status -eq 0 && "$out" == Usage:\ $program* && ! -s "$scratch/err" ]] || fail "$program --help ($status): $out"
  [[ "$(run "$prefix/bin/$program" --version)" == "$program $version" ]] || fail "$program --version"
  out="$(run "$prefix/bin/$program" --no-such-option 2>"$scratch/err")"; status=$?
  [[ $status -eq 2 && -z "$out" ]] && grep -q "^Usage: $program" "$scratch/err" ||
    fail "$program --no-such-option ($status): $out $(cat "$scratch/err")"
done

# The installation's language cannot be changed by the user; the user's can.
run "$prefix/bin/Provis" ENG 2>/dev/null && fail "Provis wrote the read-only installation"
run "$prefix/bin/Provis" --user ENG || fail "Provis --user ENG"
grep -q "^Language=ENG" "$home/.config/Morvane/SystemConfig.ini" || fail "the user's language"
grep -q "^ColorBarWidth=" "$home/.config/Morvane/SystemConfig.ini" || fail "the user's configuration was not made from the installation's"

# Solve an example of the documents in the user's home, and draw its result.
cp -r "$prefix/share/doc/morvane/examples/thm_block_wetting" "$home/thm"
chmod -R u+w "$home/thm"
run "$prefix/bin/ParallelTIRN_64bit" "$home/thm/" >"$scratch/solver.out" 2>"$scratch/solver.err" ||
  fail "the solver failed: $(tail -n 3 "$scratch/solver.out" "$scratch/solver.err")"
result="$home/thm/data/stress_strain39-0.3dtirn"
[[ -s "$result" ]] || fail "no result $result"
run "$prefix/bin/morvane_picture" "$result" "$home/result.png" 400 300 || fail "morvane_picture"
file "$home/result.png" | grep -q "PNG image data, 400 x 300" || fail "the picture"
# The dynamic example writes no result file: its workspace is drawn as its model.
cp -r "$prefix/share/doc/morvane/examples/dynamic_column_pulse" "$home/column"
chmod -R u+w "$home/column"
run "$prefix/bin/morvane_picture" "$home/column" "$home/column.png" 200 400 || fail "morvane_picture of a workspace"
file "$home/column.png" | grep -q "PNG image data, 200 x 400" || fail "the picture of a workspace"
# The solver's error messages go to its error stream.
out="$(run "$prefix/bin/ParallelTIRN_64bit" "$home/absent" 2>"$scratch/err")"
[[ "$out" != *"Cannot read"* ]] && grep -q 'Cannot read the workspace folder' "$scratch/err" ||
  fail "solver error not on stderr: $out"

listing >"$scratch/after.txt"
diff "$scratch/before.txt" "$scratch/after.txt" >"$scratch/changes.txt" ||
  { head -n 20 "$scratch/changes.txt"; fail "files under the prefix changed"; }
# The picture tool wrote nothing for the user; only Provis did.
written="$(cd "$home" && find .config .local -type f 2>/dev/null | sort | tr '\n' ' ')"
[[ "$written" == ".config/Morvane/SystemConfig.ini " ]] || fail "files written for the user: $written"

[[ $failures -eq 0 ]] && echo "installed copy: all checks passed"
exit $((failures > 0))
