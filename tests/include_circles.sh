#!/bin/sh
# No circle of includes in src/: a unit (a header and its source, such as
# pc/machine.h and pc/machine.cpp) that includes another, directly or
# through others, is never included back by it. A unit includes another
# when one of its files names the other's header. Prints the shortest
# circle from each unit that is the first of one by name, and fails if
# there is any.
src="${1:?usage: include_circles.sh SRC_DIR}"
cd "$src" || exit 2
find . \( -name '*.h' -o -name '*.cpp' -o -name '*.c' \) | sed 's|^\./||' | sort |
while read -r file; do
    dir=$(dirname "$file")
    sed -n 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*"\([^"]*\)".*/\1/p' "$file" |
    while read -r name; do
        # Named from src/ (as the project writes them) or beside the file;
        # anything else is generated or another library's.
        if [ -f "$name" ]; then echo "${file%.*} ${name%.*}"
        elif [ -f "$dir/$name" ]; then echo "${file%.*} $dir/${name%.*}"
        fi
    done
done |
awk '
$1 != $2 && !(($1, $2) in edge) { edge[$1, $2] = 1; out[$1] = out[$1] " " $2; unit[$1]; unit[$2] }
END {
    found = 0
    for (u in unit) {
        # Breadth first from u, through units named after u only: the
        # shortest circle that u is the first unit of.
        split("", seen); split("", via); n = 0
        queue[n++] = u
        for (i = 0; i < n; ++i) {
            k = split(out[queue[i]], next_units, " ")
            for (j = 1; j <= k; ++j) {
                v = next_units[j]
                if (v == u) {
                    line = ""
                    for (w = queue[i]; w != u; w = via[w]) line = " -> " w line
                    print "circle: " u line " -> " u
                    found = 1
                    i = n
                    break
                }
                if (v > u && !(v in seen)) { seen[v] = 1; via[v] = queue[i]; queue[n++] = v }
            }
        }
    }
    exit found
}'
