#!/usr/bin/env bash
# Makes a fresh Debian 12 root (mmdebstrap --variant=apt, from the mirror this machine's apt
# uses), copies the checkout and the shared data beside it into it, and runs the README's two
# commands there (scripts/run.sh, then scripts/test.sh) as root in a chroot. On a failure it
# names the programs the logs say were missing. Needs root; takes a few minutes.
#   scripts/check-fresh-root.sh [--keep] [--root DIR]
# --keep leaves the root (in DIR, default a new folder under /var/tmp) for a look afterwards.
set -euo pipefail
cd "$(dirname "$0")/.."
checkout=$PWD
data="$(realpath -m "$checkout/../shared/data")"
keep=0 dir=""
while [ $# -gt 0 ]; do
  case "$1" in
    --keep) keep=1 ;;
    --root) dir=$2; shift ;;
    *) echo "usage: $0 [--keep] [--root DIR]" >&2; exit 2 ;;
  esac
  shift
done
[ -d "$data" ] || { echo "$0: no shared data at $data" >&2; exit 2; }
source scripts/fresh-root.sh
fresh_root_make "$dir"

phase "copying the checkout and the shared data"
mkdir -p "$root/src/mailora" "$root/src/shared"
git -C "$checkout" ls-files -z --cached --others --exclude-standard |
  while IFS= read -r -d '' f; do if [ -e "$f" ]; then printf '%s\0' "$f"; fi; done |
  tar -C "$checkout" --null -T - -cf - | tar -C "$root/src/mailora" -xf -
cp -a "$data" "$root/src/shared/data"

# Names of programs the log says were missing: a shell's "command not found", a find_program
# that failed, a process that could not be started. (CMake's "Could NOT find" names libraries.)
missing_programs() {
  grep -hoE '([A-Za-z0-9_.+-]+): (command )?not found|[A-Z0-9_]+_EXECUTABLE-NOTFOUND|execvp?: [^:]*: No such file|"[A-Za-z0-9_.+-]+": No such file or directory' "$@" |
    sed -E 's/: (command )?not found$//; s/_EXECUTABLE-NOTFOUND$//' | sort -u
}

run() {  # name, command line: runs it in the root's checkout and says how long it took
  local name=$1 since=$SECONDS programs
  shift
  phase "$name: $*"
  if in_root "cd /src/mailora && $*" >"$logs/$name.log" 2>&1; then
    echo "   $name passed in $((SECONDS - since)) s"
  else
    echo "   $name FAILED after $((SECONDS - since)) s; the end of its log:"
    tail -40 "$logs/$name.log" | sed 's/^/   | /'
    programs="$(missing_programs "$logs/$name.log" || true)"
    if [ -n "$programs" ]; then
      echo "   missing programs (add their packages to scripts/packages.txt):"
      echo "$programs" | sed 's/^/     /'
    fi
    return 1
  fi
}

status=0
run run scripts/run.sh || status=1
run test scripts/test.sh || status=1
# A shell that did not find a program fails the check even where the test went on.
programs="$(grep -hoE '[A-Za-z0-9_.+-]+: command not found' "$logs"/run.log "$logs"/test.log | sort -u || true)"
[ -z "$programs" ] || { echo "programs missing in the logs:"; echo "$programs" | sed 's/^/  /'; status=1; }
phase "done"
exit "$status"
