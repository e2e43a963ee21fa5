#!/usr/bin/env bash
# Builds the fuzz targets with clang and runs each briefly from its seed corpus: a bounded smoke
# run. Usage: fuzz/run.sh [SECONDS per target, default 5]. The build goes to $MAILORA_FUZZ_BUILD
# (default build-fuzz at the repository root). Seeds are copied to a temporary folder, so the
# corpus in the repository is never changed. Exits non-zero when a target finds a crash, a leak,
# undefined behaviour, a time-out or an out-of-memory input; what it found is kept in
# <build>/findings/<target>/.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-5}"
build="${MAILORA_FUZZ_BUILD:-build-fuzz}"

launcher=()
if command -v ccache >/dev/null; then launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache); fi
cmake -S fuzz -B "$build" -DCMAKE_CXX_COMPILER=clang++ "${launcher[@]}" >/dev/null
cmake --build "$build" -j"$(nproc)"

work="$(mktemp -d "${TMPDIR:-/tmp}/mailora-fuzz-run-XXXXXX")"
trap 'rm -rf "$work"' EXIT

# Inputs stay small so that every run is quick and steady; a slow or greedy input is a finding.
options=(-max_total_time="$seconds" -max_len=8192 -timeout=10 -rss_limit_mb=2048
         -print_final_stats=0 -close_fd_mask=1)

failed=()
while read -r target; do
    [[ -n "$target" ]] || continue
    corpus="$work/$target"
    findings="$build/findings/$target"
    mkdir -p "$corpus" "$findings"
    cp fuzz/corpus/"$target"/* "$corpus"/
    start=$SECONDS
    if "$build/fuzz-$target" "${options[@]}" -artifact_prefix="$findings/" "$corpus" \
        >"$work/$target.log" 2>&1; then
        echo "fuzz-$target: no finding in $((SECONDS - start)) s"
    else
        echo "fuzz-$target: FOUND A PROBLEM (input kept in $findings/)"
        grep -E "ERROR|SUMMARY|runtime error|Test unit written" "$work/$target.log" | head -n 12 || true
        failed+=("$target")
    fi
done <"$build/fuzz-targets.txt"

if ((${#failed[@]})); then
    echo "fuzz: problems found by ${failed[*]}" >&2
    exit 1
fi
