#!/bin/sh
# The rooms of src/ and tools/ include only what docs/architecture.md says
# they may. That page's block fenced as ```rooms holds one line a room:
#
#     room: rooms it may include
#
# a room named by its folder from src/ (pc, feature/screen, programs/kit)
# or from the top (tools/painter; assets for the board's names the build
# writes, assets/fonts for the PC's fonts). A room may include itself. A file belongs to the room of the
# longest folder that holds it. Every #include "..." of every source in
# src/ and tools/ is resolved as the compiler finds it (beside the file,
# then from src/, then from assets/), and the test fails naming the file, its line and the
# arrow for an include the table does not allow, for a file in no room,
# and for an include that names no file of the tree.
#
#   layering.sh ROOT           check the tree at ROOT
#   layering.sh --arrows ROOT  print each arrow between rooms and its count
root="${2:-${1:?usage: layering.sh [--arrows] ROOT}}"
mode=check
[ "$1" = --arrows ] && mode=arrows
cd "$root" || exit 2
[ -f docs/architecture.md ] || { echo "layering: no docs/architecture.md under $root"; exit 2; }

find -H src tools \( -name '*.h' -o -name '*.cpp' -o -name '*.c' -o -name '*.S' \) | LC_ALL=C sort |
while read -r file; do
    # file, line number, the name it includes; and whether that name is a
    # file beside it, one from src/, or neither.
    grep -n '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' "$file" |
    sed 's/^\([0-9]*\):[^"]*"\([^"]*\)".*/\1 \2/' |
    while read -r line name; do
        dir=$(dirname "$file")
        if [ -f "$dir/$name" ]; then found="$dir/$name"
        elif [ -f "src/$name" ]; then found="src/$name"
        elif [ -f "assets/$name" ]; then found="assets/$name"
        else found="-"
        fi
        echo "$file $line $name $found"
    done
    echo "$file 0 - -"
done |
awk -v mode="$mode" '
# Reads the table from the first input (architecture.md), then the
# include lines: file, line, name as written, the file found or "-".
function normal(path,    n, part, i, out, k) {
    n = split(path, part, "/")
    k = 0
    for (i = 1; i <= n; ++i) {
        if (part[i] == "." || part[i] == "") continue
        if (part[i] == ".." && k > 0 && stack[k] != "..") { --k; continue }
        stack[++k] = part[i]
    }
    out = ""
    for (i = 1; i <= k; ++i) out = out (i > 1 ? "/" : "") stack[i]
    return out
}
# The room of a file of the tree, or "" when it is in none.
function fail(text) {
    if (mode == "check") print text
    failed = 1
}
function room_of(path,    dir, best, r) {
    dir = path
    sub(/\/[^\/]*$/, "", dir)
    if (dir ~ /^src\//) dir = substr(dir, 5)
    else if (dir == "src") dir = ""
    best = ""
    for (r in rooms)
        if ((dir == r || index(dir, r "/") == 1) && length(r) > length(best)) best = r
    return best
}
FNR == NR {
    if ($0 ~ /^```rooms[[:space:]]*$/) { in_table = 1; next }
    if (in_table && $0 ~ /^```/) { in_table = 0; next }
    if (!in_table || $0 ~ /^[[:space:]]*(#|$)/) next
    room = $1
    sub(/:$/, "", room)
    rooms[room] = 1
    ++room_count
    for (i = 2; i <= NF; ++i) allowed[room, $i] = 1
    next
}
{
    file = $1; line = $2; name = $3; found = $4
    from = room_of(file)
    if (from == "") {
        if (!(file in roomless)) fail(file ": in no room of the table")
        roomless[file]
        next
    }
    if (line == 0) next
    if (found == "-") { fail(file ":" line ": includes \"" name "\", no file of the tree"); next }
    to = room_of(normal(found))
    if (to == "") { fail(file ":" line ": includes \"" name "\", in no room of the table"); next }
    if (to == from) next
    ++arrow[from " -> " to]
    if (!((from, to) in allowed))
        fail(file ":" line ": " from " -> " to " (\"" name "\") is no arrow the table allows")
}
END {
    if (room_count == 0) { print "layering: no ```rooms table in docs/architecture.md"; exit 2 }
    if (mode == "arrows") {
        sorter = "LC_ALL=C sort"
        for (a in arrow) print a, arrow[a] | sorter
        close(sorter)
        exit 0
    }
    exit failed
}' docs/architecture.md -
