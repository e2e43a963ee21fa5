#!/usr/bin/env bash
# The Debian package on a clean Debian 12 root (mmdebstrap): installs the .deb with apt, fills the
# shipped example from /usr/share/doc/mailora/examples with mailora-fill as an ordinary user,
# reads the manual page of mailora-fill, asks every program for --version and --help with no
# display, loads the bash completion of every program, then purges the package and checks that
# none of its files is left. Needs root; takes a few minutes.
#   scripts/check-package.sh [--keep] [--root DIR] [PACKAGE.deb]   (default: the newest build/*.deb)
set -euo pipefail
cd "$(dirname "$0")/.."
keep=0 dir="" deb=""
while [ $# -gt 0 ]; do
  case "$1" in
    --keep) keep=1 ;;
    --root) dir=$2; shift ;;
    -*) echo "usage: $0 [--keep] [--root DIR] [PACKAGE.deb]" >&2; exit 2 ;;
    *) deb=$1 ;;
  esac
  shift
done
if [ -z "$deb" ]; then deb="$(ls -t build/mailora_*.deb 2>/dev/null | head -1 || true)"; fi
[ -f "$deb" ] || { echo "$0: no package: build it with (cd build && cpack -G DEB)" >&2; exit 2; }
deb="$(realpath "$deb")"
source scripts/fresh-root.sh
fresh_root_make "$dir"
failures=()
fail() { echo "   FAIL: $*"; failures+=("$*"); }

# What the root holds, without the kernel's folders, the tmpfs mounts, the user's home and what
# apt and dpkg keep about themselves.
file_list() {
  in_root 'find / -xdev \( -path /proc -o -path /sys -o -path /dev -o -path /tmp -o -path /home \
    -o -path /root -o -path /var/lib/apt -o -path /var/lib/dpkg -o -path /var/cache -o -path /var/log \
    -o -path /mailora.deb \) -prune -o -print' | sort
}

phase "man-db, bash-completion and an ordinary user (before the package, out of the comparison)"
in_root 'apt-get update -qq && apt-get install -y -qq man-db bash-completion >/dev/null && useradd -m tester' \
  >"$logs/prepare.log" 2>&1 || { tail -20 "$logs/prepare.log"; exit 1; }
file_list >"$logs/before.txt"
cp "$deb" "$root/mailora.deb"

phase "installing $(basename "$deb")"
since=$SECONDS
in_root 'apt-get install -y ./mailora.deb' >"$logs/install.log" 2>&1 || { tail -30 "$logs/install.log"; exit 1; }
echo "   installed in $((SECONDS - since)) s: $(grep -oE '[0-9]+ newly installed' "$logs/install.log" || echo '?') packages"
in_root 'dpkg -L mailora' | sort >"$logs/package-files.txt"

phase "mailora-fill on /usr/share/doc/mailora/examples/recipients.xlsx"
if in_root 'cd /home/tester && su tester -c "mailora-fill -o /home/tester/filled.xlsx /usr/share/doc/mailora/examples/recipients.xlsx"' \
    >"$logs/fill.log" 2>&1 && [ -s "$root/home/tester/filled.xlsx" ]; then
  echo "   filled: $(grep -E '^saved:|saved' "$logs/fill.log" | tail -1)"
else
  tail -20 "$logs/fill.log" | sed 's/^/   | /'
  fail "mailora-fill did not fill the shipped example"
fi

phase "man mailora-fill"
if in_root 'MANPAGER=cat MANWIDTH=80 man mailora-fill' >"$logs/man.log" 2>&1 &&
    grep -q '^NAME' "$logs/man.log" && grep -q '^EXIT STATUS' "$logs/man.log"; then
  echo "   the page shows ($(wc -l <"$logs/man.log") lines)"
else
  tail -5 "$logs/man.log" | sed 's/^/   | /'
  fail "man mailora-fill shows no page"
fi

version="$(dpkg-deb -f "$deb" Version)"
mapfile -t programs < <(sed -n 's|^/usr/bin/||p' "$logs/package-files.txt")
phase "--version and --help of ${programs[*]}, as the ordinary user with no display"
for p in "${programs[@]}"; do
  for option in --version --help; do
    log="$logs/$p$option.log"
    status=0
    in_root "su tester -c '$p $option'" >"$log" 2>&1 || status=$?
    if [ "$status" -ne 0 ]; then
      fail "$p $option exits $status"
    elif [ "$option" = --version ] && [ "$(head -1 "$log")" != "$p $version" ]; then
      fail "$p --version says \"$(head -1 "$log")\", not \"$p $version\""
    elif [ "$option" = --help ] && ! grep -q '^Exit status:' "$log"; then
      fail "$p --help lists no exit status"
    elif grep -q 'XDG_RUNTIME_DIR\|QStandardPaths' "$log"; then
      fail "$p $option warns: $(grep -m1 'XDG_RUNTIME_DIR\|QStandardPaths' "$log")"
    fi
  done
done
echo "   ${#programs[@]} programs answered"

phase "bash completion of ${programs[*]}"
# As an interactive shell finds it: bash-completion loads a program's file at the program's first
# Tab. complete-word PROGRAM WORD prints what the completion offers for WORD after PROGRAM.
cat >"$root/tmp/complete-word" <<'EOF'
source /usr/share/bash-completion/bash_completion
__load_completion "$1" || { echo "no completion found"; exit 1; }
binding="$(complete -p "$1")" || exit 1
function="$(sed -E 's/.* -F ([^ ]+) .*/\1/' <<<"$binding")"
COMP_WORDS=("$1" "$2") COMP_CWORD=1 COMP_LINE="$1 $2" COMP_POINT=$((${#1} + 1 + ${#2}))
"$function" "$1" "$2" "$1"
echo "${COMPREPLY[*]}"
EOF
for p in "${programs[@]}"; do
  if ! grep -qx "/usr/share/bash-completion/completions/$p" "$logs/package-files.txt"; then
    fail "no bash completion installed for $p"
    continue
  fi
  offered="$(in_root "su tester -c 'bash /tmp/complete-word $p --hel'" 2>&1 || true)"
  [ "$offered" = --help ] || fail "the bash completion of $p offers \"$offered\" for --hel, not --help"
done
echo "   ${#programs[@]} completions load"

phase "apt-get remove --purge mailora"
in_root 'apt-get remove --purge -y mailora' >"$logs/purge.log" 2>&1 || { tail -20 "$logs/purge.log"; exit 1; }
left="$(while read -r f; do [ -e "$root$f" ] && [ ! -d "$root$f" ] && echo "$f"; done <"$logs/package-files.txt" || true)"
[ -z "$left" ] || fail "files of the package left after the purge: $left"
file_list >"$logs/after.txt"
comm -13 "$logs/before.txt" "$logs/after.txt" >"$logs/new-after-purge.txt"
named="$(grep -i mailora "$logs/new-after-purge.txt" || true)"
[ -z "$named" ] || fail "paths named after the package left after the purge: $named"
echo "   $(grep -c . <<<"$(while read -r f; do [ -d "$root$f" ] || echo "$f"; done <"$logs/package-files.txt")") files of the package gone, none named after it left"

phase "apt-get autoremove --purge (the dependencies the package brought)"
in_root 'apt-get autoremove --purge -y' >"$logs/autoremove.log" 2>&1 || { tail -20 "$logs/autoremove.log"; exit 1; }
file_list >"$logs/after-autoremove.txt"
comm -13 "$logs/before.txt" "$logs/after-autoremove.txt" >"$logs/left.txt"
echo "   $(grep -oE '[0-9]+ to remove' "$logs/autoremove.log" || echo '?') packages; new paths left against the root before the install: $(wc -l <"$logs/left.txt") (in $logs/left.txt)"

phase "done"
if [ "${#failures[@]}" -gt 0 ]; then
  printf 'FAILED: %s\n' "${failures[@]}"
  exit 1
fi
echo "PASS"
