#!/usr/bin/env bash
# Sets up and builds (scripts/setup.sh), then runs the main job: looks up the postcodes of the
# example address list against the real postcode book (or the addresses given as arguments).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
data="${MAILORA_DATA_DIR:-../shared/data/book-2015}"
if [ "$#" -eq 0 ]; then set -- examples/addresses.txt; fi
build/tools/lookup/mailora-lookup --data "$data" "$@"
