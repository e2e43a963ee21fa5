# Shared by check-fresh-root.sh and check-package.sh (sourced, not run): a fresh Debian 12 root
# made with mmdebstrap from this machine's apt sources, chroot runs in it, and the unmount and
# removal at the end, also after a failure. Sets root, logs; the caller sets keep.

# The machine's own apt sources for bookworm: the active .list and .sources files (files with
# another ending are switched off). MAILORA_MIRROR overrides them with one mirror URL.
fresh_root_sources() {
  if [ -n "${MAILORA_MIRROR:-}" ]; then
    printf '%s\n' "deb $MAILORA_MIRROR bookworm main" "deb $MAILORA_MIRROR bookworm-updates main"
    return
  fi
  local f
  for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list /etc/apt/sources.list.d/*.sources; do
    if [ -f "$f" ] && grep -Eq '^[^#]*\bbookworm\b' "$f"; then echo "$f"; fi
  done
}

fresh_root_mounts=()
fresh_root_cleanup() {
  local status=$? i
  for ((i = ${#fresh_root_mounts[@]} - 1; i >= 0; i--)); do
    umount "${fresh_root_mounts[i]}" 2>/dev/null || umount -l "${fresh_root_mounts[i]}" || true
  done
  if [ "${keep:-0}" -eq 1 ]; then
    echo "root kept in $root"
  elif [ -n "${root:-}" ] && [ -d "$root" ] && ! grep -q " $root/" /proc/mounts; then
    # --one-file-system: never into a mount that is still there.
    rm -rf --one-file-system "$root"
  fi
  [ -z "${logs:-}" ] || echo "logs in $logs"
  exit "$status"
}

fresh_root_started=$SECONDS
phase() { echo "== $1 ($((SECONDS - fresh_root_started)) s)"; }

# fresh_root_make [DIR] [EXTRA mmdebstrap option...]: the root in DIR (default a new folder under
# /var/tmp) with /proc, /sys, /dev, /dev/pts and private /dev/shm and /tmp mounted.
fresh_root_make() {
  [ "$(id -u)" -eq 0 ] || { echo "$0: needs root (mmdebstrap, chroot, mount)" >&2; exit 2; }
  command -v mmdebstrap >/dev/null || { echo "$0: needs mmdebstrap (Debian package mmdebstrap)" >&2; exit 2; }
  local sources
  mapfile -t sources < <(fresh_root_sources)
  [ "${#sources[@]}" -gt 0 ] || { echo "$0: no bookworm source in /etc/apt (set MAILORA_MIRROR)" >&2; exit 2; }
  root=${1:-}
  shift || true
  if [ -z "$root" ]; then root="$(mktemp -d /var/tmp/mailora-fresh-root-XXXXXX)"; fi
  root="$(realpath -m "$root")"
  logs="$root.logs"
  mkdir -p "$logs"
  trap fresh_root_cleanup EXIT
  trap 'exit 130' INT
  trap 'exit 143' TERM
  phase "making a Debian 12 root in $root from ${sources[*]}"
  mmdebstrap --variant=apt --quiet "$@" bookworm "$root" "${sources[@]}" >"$logs/mmdebstrap.log" 2>&1 ||
    { tail -20 "$logs/mmdebstrap.log"; exit 1; }
  cp /etc/resolv.conf "$root/etc/resolv.conf"
  fresh_root_mount proc -t proc proc
  fresh_root_mount sys -t sysfs sysfs
  fresh_root_mount dev --bind /dev
  fresh_root_mount dev/pts --bind /dev/pts
  fresh_root_mount dev/shm -t tmpfs tmpfs
  fresh_root_mount tmp -t tmpfs tmpfs
}

fresh_root_mount() {  # path in the root, mount(8)'s arguments; unmounted at the end
  local target="$root/$1"
  shift
  mkdir -p "$target"
  mount "$@" "$target"
  fresh_root_mounts+=("$target")
}

# in_root COMMAND...: bash -c COMMAND in the root, as root, with a plain environment.
in_root() {
  chroot "$root" /usr/bin/env -i PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin \
    HOME=/root LANG=C.UTF-8 TERM=dumb DEBIAN_FRONTEND=noninteractive bash -c "$*"
}
