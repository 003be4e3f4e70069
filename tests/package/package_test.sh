#!/usr/bin/env bash
# The Debian package, made by cpack from this build and checked as a user
# and as Debian would see it:
#   - lintian reports no error (its whole report is printed);
#   - the control fields: section games, the version, the libraries the
#     programs link declared as dependencies, a description that names
#     every program and web page the package holds;
#   - the files are exactly what `cmake --install` puts in place, in
#     Debian's layout (programs in /usr/games, manual pages gzipped, the
#     licence as the copyright file), plus changelog.Debian.gz, owned by
#     root with the usual modes; the web pages and the MS-DOS program
#     are the build's, byte for byte;
#   - the programs are stripped, carry no RPATH, find all their libraries,
#     and the recorder unpacked from the package writes the same picture as
#     the one in the build tree;
#   - the kit unpacked from the package builds a board from the package
#     alone, with no compiler or other tool within reach: for Vorlanmere's
#     folder the build's VORLAN.EXE (where the package holds the MS-DOS
#     template), the recorder's default GIF and a page titled Vorlanmere.
#
#   package_test.sh CPACK CMAKE BUILD_DIR VERSION RECORDER PROGRAMS PAGES SOURCE [COPIES]
#     PROGRAMS, PAGES: comma-separated names the package must hold
#     COPIES: comma-separated PACKAGED_PATH=BUILT_FILE, files the package
#       must hold as the build made them
set -uo pipefail
cpack=$1 cmake=$2 build=$3 version=$4 recorder=$5 source_dir=$8
IFS=, read -ra programs <<<"$6"
IFS=, read -ra pages <<<"$7"
IFS=, read -ra copies <<<"${9:-}"

missing=()
for tool in dpkg-deb dpkg-shlibdeps lintian file gzip readelf strip ldd; do
  command -v "$tool" >/dev/null || missing+=("$tool")
done
if ((${#missing[@]})); then
  echo "SKIPPED: not installed: ${missing[*]} (scripts/install-deps installs them)"
  exit 77
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

"$cpack" -G DEB --config "$build/CPackConfig.cmake" -B "$work/out" >"$work/cpack.log" 2>&1 \
  || { cat "$work/cpack.log"; fail "cpack failed"; }
debs=("$work"/out/*.deb)
[ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || fail "cpack made no single .deb: ${debs[*]}"
deb=${debs[0]}
echo "package: $(basename "$deb")"

# lintian, everything it has to say; any error fails.
lintian --pedantic --display-info --fail-on error "$deb" >"$work/lintian" 2>&1
lintian_status=$?
echo "-- lintian:"; grep -v '^running with root privileges' "$work/lintian"; echo "--"
grep -q '^E:' "$work/lintian" && fail "lintian reports errors"
[ $lintian_status -eq 0 ] || fail "lintian exited with $lintian_status"

# Control fields.
field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = vorlanmere ] || fail "package name $(field Package)"
[ "$(field Version)" = "$version-1" ] || fail "version $(field Version), not $version-1"
[ "$(field Section)" = games ] || fail "section $(field Section)"
[ -n "$(field Maintainer)" ] || fail "no maintainer"
[ "$(dpkg-deb -f "$deb" Description | wc -l)" -gt 2 ] || fail "no long description"
depends=$(field Depends)
needed=(libc6 libstdc++6 libpng16-16 libgif7)
[[ " ${programs[*]} " == *" vorlanmere "* ]] && needed+=(libsdl2-2.0-0)
[[ " ${programs[*]} " == *" vorlanmere-term "* ]] && needed+=(libtelnet2)
for lib in "${needed[@]}"; do
  [[ ", $depends," == *", $lib "* || ", $depends," == *", $lib,"* ]] || fail "Depends lacks $lib: $depends"
done

# The files: owners and modes, then the list against cmake --install's.
dpkg-deb -c "$deb" >"$work/contents" || fail "dpkg-deb -c failed"
while read -r mode owner _ _ _ path _; do
  path=${path#./}
  [ "$owner" = root/root ] || fail "$path is owned by $owner"
  case "$mode:$path" in
    drwxr-xr-x:*) ;;
    -rwxr-xr-x:usr/games/*) ;;
    -rw-r--r--:usr/share/*) ;;
    *) fail "$path has mode $mode" ;;
  esac
done <"$work/contents"
awk '$1 !~ /^d/ { sub(/^\.\//, "", $6); print $6 }' "$work/contents" | sort >"$work/packaged"

DESTDIR="$work/install" "$cmake" --install "$build" --prefix /usr >/dev/null || fail "cmake --install failed"
(cd "$work/install" && find . -type f | sed 's|^\./||') |
  sed -e 's|^usr/bin/|usr/games/|' -e 's|^\(usr/share/man/man[^/]*/.*\)$|\1.gz|' \
      -e '\|^usr/share/doc/vorlanmere/LICENSE$|d' >"$work/expected"
printf '%s\n' usr/share/doc/vorlanmere/changelog.Debian.gz usr/share/lintian/overrides/vorlanmere >>"$work/expected"
sort -o "$work/expected" "$work/expected"
diff "$work/expected" "$work/packaged" >"$work/diff" || { cat "$work/diff"; fail "the package's files differ from the install's (< install, > package)"; }

required=(usr/share/doc/vorlanmere/copyright)
for p in "${programs[@]}"; do required+=("usr/games/$p"); done
for m in "${pages[@]}"; do required+=("usr/share/man/man6/$m.gz"); done
if [[ " ${programs[*]} " == *" vorlanmere "* ]]; then
  required+=(usr/share/applications/vorlanmere.desktop)
  for s in 48 64 128 256; do required+=("usr/share/icons/hicolor/${s}x$s/apps/vorlanmere.png"); done
fi
for c in "${copies[@]}"; do required+=("${c%%=*}"); done
for f in "${required[@]}"; do grep -qx "$f" "$work/packaged" || fail "the package lacks $f"; done

# The description tells of everything a user runs or opens: each program,
# each web page and the MS-DOS program, by name.
description=$(field Description)
while read -r f; do
  name=$(basename "$f")
  grep -qF -- "$name" <<<"$description" || fail "the description never names $name: $description"
done < <(grep '^usr/games/' "$work/packaged"; for c in "${copies[@]}"; do echo "${c%%=*}"; done)

# Unpacked: the files themselves.
dpkg -x "$deb" "$work/root" || fail "dpkg -x failed"
root=$work/root
head -1 "$root/usr/share/doc/vorlanmere/copyright" |
  grep -qx 'Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' \
  || fail "the copyright file is not in the machine-readable format"
[[ "$(zcat "$root/usr/share/doc/vorlanmere/changelog.Debian.gz" | sed -n 1p)" == "vorlanmere ($version-1) "* ]] \
  || fail "changelog.Debian.gz does not start with this version"
for m in "$root"/usr/share/man/man*/*; do
  gzip -t "$m" || fail "$m is not gzip"
  grep -q '^\.TH ' <<<"$(zcat "$m")" || fail "$m is not a manual page"
done
for p in "$root"/usr/games/*; do
  name=$(basename "$p")
  readelf -S "$p" | grep -q '\.symtab' && fail "$name is not stripped"
  readelf -d "$p" | grep -Eq '\((RPATH|RUNPATH)\)' && fail "$name has an RPATH: $(readelf -d "$p" | grep -E 'R(UN)?PATH')"
  ldd "$p" | grep -q 'not found' && fail "$name misses libraries: $(ldd "$p" | grep 'not found')"
done

for c in "${copies[@]}"; do
  cmp "$root/${c%%=*}" "${c#*=}" || fail "the package's ${c%%=*} is not the build's ${c#*=}"
done

# The recorder from the package runs, and draws what the build's draws.
"$root/usr/games/vorlanmere-record" --png-at 3.25="$work/packaged.png" --to 3.3 --no-progress \
  || fail "the packaged recorder failed"
"$recorder" --png-at 3.25="$work/built.png" --to 3.3 --no-progress || fail "the built recorder failed"
[ "$(head -c 8 "$work/packaged.png" | od -An -tx1 | tr -d ' \n')" = 89504e470d0a1a0a ] \
  || fail "the packaged recorder wrote no PNG"
cmp -s "$work/packaged.png" "$work/built.png" || fail "the packaged recorder's picture differs from the build's"
echo "the packaged recorder wrote $(file -b "$work/packaged.png")"

# The kit from the package alone: its templates where the package put them,
# nothing of the build tree, no program on PATH.
if [[ " ${programs[*]} " == *" vorlanmere-kit "* ]]; then
  mkdir -p "$work/no-tools"
  env -i HOME="$work" PATH="$work/no-tools" "$root/usr/games/vorlanmere-kit" build \
    "$source_dir/assets/boards/vorlanmere" -o "$work/kit-out" >"$work/kit.log" 2>&1 \
    || { cat "$work/kit.log"; fail "the packaged kit's build failed"; }
  cat "$work/kit.log"
  if [ -f "$root/usr/share/vorlanmere/VORLAN.template.exe" ]; then
    cmp "$work/kit-out/VORLAN.EXE" "$build/src/dos/VORLAN.EXE" || fail "the packaged kit's VORLAN.EXE is not the build's"
  fi
  "$recorder" --no-progress --gif "$work/recorded.gif" || fail "the built recorder's GIF"
  cmp "$work/kit-out/vorlanmere.gif" "$work/recorded.gif" || fail "the packaged kit's GIF is not the recorder's"
  grep -q '<title>Vorlanmere</title>' "$work/kit-out/vorlanmere.html" || fail "the packaged kit's page"
fi
