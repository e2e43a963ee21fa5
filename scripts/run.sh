#!/usr/bin/env bash
# Sets up and builds (scripts/setup.sh), then runs the main job: fills the postcodes of the
# example recipient list (or of the workbook given) through a headless LibreOffice, with the
# local address service and the postcode book the project ships, and prints the summary.
#   scripts/run.sh                     examples/recipients.xlsx -> build/recipients-filled.xlsx
#   scripts/run.sh [OPTION...] FILE    FILE -> NAME-filled.EXT beside it (mailora-fill's options)
set -euo pipefail
# Files and folders given are relative to where the command was typed: resolve them before the
# script changes folder. Values of the options that name no file (--columns postcode=F, …) stay
# as they are.
args=()
previous=""
for a in "$@"; do
  case "$previous" in
    -o|--output|--data) a="$(realpath -m -- "$a")" ;;
    --service|--id|--sheet|--columns) ;;
    *) if [[ "$a" != -* ]]; then a="$(realpath -m -- "$a")"; fi ;;
  esac
  args+=("$a")
  previous="$a"
done
cd "$(dirname "$0")/.."
scripts/setup.sh
if [ "${#args[@]}" -eq 0 ]; then
  args=(-o "$PWD/build/recipients-filled.xlsx" "$PWD/examples/recipients.xlsx")
fi
exec build/tools/fill/mailora-fill "${args[@]}"
