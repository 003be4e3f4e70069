#!/usr/bin/env bash
# The manual pages as the install puts them, against the programs beside
# them: every program has its page in section 6 (the package is a game's,
# its programs go to /usr/games), every option and command its --help
# names is in the page, the pages' footers agree, every page of ours
# that SEE ALSO names is installed, and every page of ours named anywhere
# is named in the section it is installed in. Each page has EXAMPLES of
# its program, lists each exit status once (the tags of EXIT STATUS's
# paragraphs), and man renders it without a warning.
#   manual_pages_test.sh CMAKE BUILD_DIR WORK_DIR
set -uo pipefail
cmake=$1 build=$2 work=$3
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

rm -rf "$work"
DESTDIR="$work" "$cmake" --install "$build" --prefix /usr >/dev/null || { echo "FAIL: install"; exit 1; }
root=$work/usr
man=$root/share/man
programs=()
for p in "$root"/bin/* "$root"/games/*; do [ -x "$p" ] && programs+=("$p"); done
[ "${#programs[@]}" -ge 2 ] || { echo "FAIL: only ${#programs[@]} programs installed"; exit 1; }

# A page's text with roff's escaped hyphens as plain ones.
plain() { sed 's/\\-/-/g' "$1"; }

footer=""
for program in "${programs[@]}"; do
  name=$(basename "$program")
  pages=("$man"/man*/"$name".*)
  [ -e "${pages[0]}" ] || { fail "$name has no manual page"; continue; }
  [ "${#pages[@]}" -eq 1 ] || fail "$name has ${#pages[@]} manual pages: ${pages[*]}"
  page=${pages[0]}
  [ "$page" = "$man/man6/$name.6" ] || fail "$name's page is ${page#"$root"/}, not in section 6"

  # .TH NAME SECTION DATE SOURCE MANUAL: the name and section its own, the
  # rest the same on every page.
  th=$(grep -m1 '^\.TH ' "$page")
  read -r _ th_name th_section th_rest <<<"$th"
  [ "$th_name" = "$(tr '[:lower:]' '[:upper:]' <<<"$name")" ] || fail "$name: .TH names $th_name"
  [ "$th_section" = 6 ] || fail "$name: .TH gives section $th_section"
  [ -z "$footer" ] && footer=$th_rest
  [ "$th_rest" = "$footer" ] || fail "$name: footer '$th_rest', another page has '$footer'"

  help=$("$program" --help) || fail "$name --help: status $?"
  text=$(plain "$page")
  # Options: the words starting with -- at the head of the usage's lines.
  for option in $(grep -oE '^ +(-[a-zA-Z], )?--[a-z0-9][a-z0-9-]*' <<<"$help" | grep -oE -- '--[a-z0-9-]+' | sort -u); do
    grep -qF -- "$option" <<<"$text" || fail "$name: $option is in --help but not in the page"
  done
  # Commands (the kit's): the lines under "Commands:".
  for command in $(sed -n '/^Commands:/,/^$/p' <<<"$help" | grep -oE '^  [a-z][a-z0-9-]*' ); do
    grep -qE "^\.B ($name )?$command( |$)" <<<"$text" || fail "$name: command $command is in --help but not in the page"
  done

  # Every page named anywhere, in the section it is installed in.
  while read -r target; do
    base=${target%.*} section=${target##*.}
    installed=("$man"/man*/"$base".*)
    [ -e "${installed[0]}" ] || continue
    for other in "${installed[@]}"; do
      [ "$other" = "$man/man$section/$base.$section" ] && continue 2
    done
    fail "$name: names $base($section), which is installed as ${installed[0]#"$man"/}"
  done < <(plain "$page" | grep -oE '^\.BR [^ ]+ \([0-9]\)' | sed -E 's/^\.BR ([^ ]+) \(([0-9])\)/\1.\2/' | sort -u)

  # EXAMPLES that run the program; EXIT STATUS with each status once.
  examples=$(sed -n '/^\.SH EXAMPLES/,/^\.SH /p' "$page" | plain /dev/stdin)
  [ -n "$examples" ] || fail "$name: the page has no EXAMPLES"
  grep -qE "(^|[ .B])$name( |$)" <<<"$examples" || fail "$name: no example runs $name"
  statuses=$(sed -n '/^\.SH EXIT STATUS/,/^\.SH /p' "$page" | awk 'tag { print; tag = 0 } /^\.TP/ { tag = 1 }' |
             sed -E 's/^\.B //')
  [ -n "$statuses" ] || fail "$name: EXIT STATUS lists no status as a paragraph's tag"
  grep -qx 0 <<<"$statuses" || fail "$name: EXIT STATUS has no status 0"
  repeated=$(sort <<<"$statuses" | uniq -d)
  [ -z "$repeated" ] || fail "$name: EXIT STATUS lists $(tr '\n' ' ' <<<"$repeated")more than once"

  # man's own reading of the page, as a user gets it.
  if command -v man >/dev/null; then
    warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l "$page" 2>&1 >/dev/null)
    [ -z "$warnings" ] || fail "$name: man -l warns: $warnings"
  fi

  # SEE ALSO: every page of this install's programs that it names exists.
  see_also=$(sed -n '/^\.SH SEE ALSO/,/^\.SH /p' "$page" | grep -oE '^\.BR [^ ]+ \([0-9]\)' | sed -E 's/^\.BR ([^ ]+) \(([0-9])\)/\1.\2/')
  [ -n "$see_also" ] || fail "$name: the page has no SEE ALSO"
  for target in $see_also; do
    base=${target%.*}
    base=${base//\\-/-}
    ours=0
    for other in "${programs[@]}"; do
      o=$(basename "$other")
      [[ "$base" == "${o%%-*}" || "$base" == "${o%%-*}"-* ]] && ours=1
    done
    [ "$ours" = 1 ] || continue
    [ -e "$man/man${target##*.}/$base.${target##*.}" ] || fail "$name: SEE ALSO $base(${target##*.}) is not installed"
    [ "$base" != "$name" ] || fail "$name: SEE ALSO names the page itself"
  done
done

[ "$failures" -eq 0 ] || { echo "$failures failures"; exit 1; }
echo "ok: ${#programs[@]} programs, each with its page"
