#!/usr/bin/env bash
# Checks that includes between folders point downward only: a folder may include headers of the
# folders listed before it (and its own), never of one listed after it.
set -euo pipefail
cd "$(dirname "$0")/.."
# tools/common, the option layer of every program, sits above app, below the desktop and the tools.
layers=(base engine today sheet sheet/calc store service batch app tools/common labels ui desktop tools)
status=0
for ((i = 0; i < ${#layers[@]}; i++)); do
  folder=${layers[i]}
  [ -d "$folder" ] || continue
  for ((j = i + 1; j < ${#layers[@]}; j++)); do
    below=${layers[j]}
    # sheet/calc sits inside sheet; sheet itself may not reach into it. tools/common sits inside
    # tools and below the other tools: it is no include of "tools" for those above it.
    hits=$(grep -rnE "#include \"${below}/" --include='*.cpp' --include='*.h' "$folder" |
             { if [ "$folder" = sheet ]; then grep -v '^sheet/calc/' || true; else cat; fi; } |
             { if [ "$below" = tools ]; then grep -v '#include "tools/common/' || true; else cat; fi; } || true)
    if [ -n "$hits" ]; then
      echo "$folder must not include $below:"
      echo "$hits"
      status=1
    fi
  done
done
# The service speaks to the address service only: the run writes the sheet.
hits=$(grep -rnE '#include "sheet/' --include='*.cpp' --include='*.h' service || true)
if [ -n "$hits" ]; then
  echo "service must not include sheet:"
  echo "$hits"
  status=1
fi
# The store and the labels share only base with the address engine and the batch run.
for folder in store labels; do
  hits=$(grep -rnE '#include "(engine|batch)/' --include='*.cpp' --include='*.h' "$folder" || true)
  if [ -n "$hits" ]; then
    echo "$folder must include nothing of engine or batch beyond base:"
    echo "$hits"
    status=1
  fi
done
# No two files include each other, a header and its source counting as one: one of them has to
# sit below the other.
sources=()
for folder in "${layers[@]}" tests bench fuzz; do
  [ -d "$folder" ] && sources+=("$folder")
done
pairs=$(grep -rHoE '^#include "[^"]+\.h"' --include='*.cpp' --include='*.h' "${sources[@]}" |
          sed -E 's/^(.+)\.(h|cpp):#include "(.+)\.h"$/\1 \3/' |
          awk '$1 != $2 { edge[$1 " " $2] = 1 }
               END { for (e in edge) { split(e, f, " ")
                       if (f[1] < f[2] && ((f[2] " " f[1]) in edge)) print f[1] " <-> " f[2] } }' |
          sort)
if [ -n "$pairs" ]; then
  echo "files that include each other:"
  echo "$pairs"
  status=1
fi
[ "$status" -eq 0 ] && echo "includes point downward only, and no two files include each other"
exit "$status"
