#!/usr/bin/env bash
# The pins of the sources the build fetches: scripts/check-pinned, run on
# small files in place of a fetch (no network), passes exactly the files
# the lock pins with their sums and fails, saying why, on any other; the
# tree's own lock is one the check can read.
#   pinned_sources_test.sh SOURCE_DIR WORK
set -euo pipefail
source_dir=$1 work=$2
check=$source_dir/scripts/check-pinned
fail() { echo "FAIL: $*" >&2; exit 1; }
rm -rf "$work"
mkdir -p "$work"

sum() { printf '%s' "$1" | sha256sum | cut -d' ' -f1; }
good_orig=$(sum orig)
good_patches=$(sum patches)

# case | files fetched (name=content ...) | the lock's lines for pkg | what the check must say ("" passes)
cases=(
  "pinned files with their sums|a.tar=orig b.tar=patches|pkg 1.0-1 a.tar $good_orig;pkg 1.0-1 b.tar $good_patches|"
  "a byte changed|a.tar=orif b.tar=patches|pkg 1.0-1 a.tar $good_orig;pkg 1.0-1 b.tar $good_patches|a.tar has SHA-256 $(sum orif), but LOCK pins $good_orig for pkg 1.0-1"
  "a file the lock does not pin|a.tar=orig c.tar=more|pkg 1.0-1 a.tar $good_orig|c.tar was fetched for pkg but LOCK does not pin it"
  "a pinned file not fetched|a.tar=orig|pkg 1.0-1 a.tar $good_orig;pkg 1.0-1 b.tar $good_patches|b.tar, pinned for pkg 1.0-1, was not fetched"
  "another package's pins only|a.tar=orig|other 1.0-1 a.tar $good_orig|LOCK pins no file of pkg"
  "two versions pinned|a.tar=orig b.tar=patches|pkg 1.0-1 a.tar $good_orig;pkg 1.0-2 b.tar $good_patches|LOCK pins two versions of pkg (1.0-1 and 1.0-2)"
  "a short sum|a.tar=orig|pkg 1.0-1 a.tar ${good_orig:0:63}|a line of pkg is not"
)
for entry in "${cases[@]}"; do
  IFS='|' read -r name files pins expected <<<"$entry"
  dir=$work/case
  rm -rf "$dir"
  mkdir -p "$dir/fetched"
  lock=$dir/lock
  { echo "# package version file sha256"; tr ';' '\n' <<<"$pins"; } >"$lock"
  for file in $files; do
    printf '%s' "${file#*=}" >"$dir/fetched/${file%%=*}"
  done
  status=0
  "$check" "$lock" pkg "$dir/fetched" 2>"$dir/said" || status=$?
  said=$(cat "$dir/said")
  if [ -z "$expected" ]; then
    [ "$status" -eq 0 ] && [ -z "$said" ] || fail "$name: refused ($status): $said"
  else
    [ "$status" -eq 1 ] || fail "$name: exit status $status, not 1 (said: $said)"
    grep -qF "${expected//LOCK/$lock}" <<<"$said" || fail "$name: said \"$said\", not \"$expected\""
  fi
done

# The tree's own lock: every line "PACKAGE VERSION FILE SHA256", one
# version a package, as the check and scripts/debian-source read it.
lock=$source_dir/cmake/third_party.lock
lines=$(sed -e 's/#.*//' "$lock" | awk 'NF')
[ -n "$lines" ] || fail "$lock pins nothing"
while read -r package version file sha256 extra; do
  [ -n "$file" ] && [ -z "$extra" ] && grep -Eqx '[0-9a-f]{64}' <<<"$sha256" ||
    fail "$lock: not PACKAGE VERSION FILE SHA256: $package $version $file $sha256 $extra"
done <<<"$lines"
for package in $(awk '{ print $1 }' <<<"$lines" | sort -u); do
  [ "$(awk -v p="$package" '$1 == p { print $2 }' <<<"$lines" | sort -u | wc -l)" -eq 1 ] ||
    fail "$lock pins more than one version of $package"
done
echo "pins checked"
