#!/usr/bin/env bash
# Every program and library of the build in FOLDER has a RUNPATH (or RPATH)
# without an empty entry: the loader reads an empty entry as the current folder,
# where a program started from a build tree would then look for its libraries
# first, before its own.
#   runpath_entries.sh FOLDER
set -euo pipefail
folder=$1
checked=0
failed=0
while IFS= read -r -d '' file; do
  [[ $(head -c 4 "$file" | od -An -c | tr -d ' ') == '177ELF' ]] || continue
  checked=$((checked + 1))
  while IFS= read -r path; do
    if [[ -z "$path" || "$path" == :* || "$path" == *: || "$path" == *::* ]]; then
      echo "$file: the search path '$path' has an empty entry (the current folder)" >&2
      failed=1
    fi
  done < <(readelf -d "$file" | sed -n 's/.*(\(RUNPATH\|RPATH\)).*\[\(.*\)\]$/\2/p')
done < <(find "$folder" -maxdepth 1 -type f -print0)
((checked > 0)) || {
  echo "no program or library in $folder" >&2
  exit 1
}
echo "$checked files checked"
exit $failed
