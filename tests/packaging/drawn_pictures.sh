#!/usr/bin/env bash
# The pictures of noctilog/res/ are exactly what tools/draw_resources.py draws,
# so that the program's icon and the theme's icons come from one drawing.
set -euo pipefail
top=$1
drawn=$(mktemp -d)
trap 'rm -rf "$drawn"' EXIT
"$top/tools/draw_resources.py" "$drawn" >/dev/null
count=0
for picture in "$drawn"/*; do
    name=$(basename "$picture")
    cmp -s "$picture" "$top/noctilog/res/$name" || {
        echo "FAIL: noctilog/res/$name is not what tools/draw_resources.py draws" >&2
        exit 1
    }
    count=$((count + 1))
done
((count > 0)) || { echo "FAIL: the script drew nothing" >&2; exit 1; }
echo "$count pictures are as the script draws them"
