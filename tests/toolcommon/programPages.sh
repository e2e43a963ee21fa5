#!/usr/bin/env bash
# Every program as a user meets it outside a session: --help and --version without a display,
# the manual page rendered by man, and the bash completion offering the options.
# Usage: programPages.sh VERSION MANDIR COMPLETIONDIR PROGRAM...
set -uo pipefail
version=$1 mandir=$2 completions=$3
shift 3
status=0
fail() { echo "FAIL: $*"; status=1; }
for program in "$@"; do
  name=$(basename "$program")
  help=$(env -u DISPLAY -u WAYLAND_DISPLAY -u XDG_RUNTIME_DIR LC_ALL=C.UTF-8 "$program" --help 2>&1)
  [ $? -eq 0 ] || fail "$name --help did not exit 0: $help"
  grep -q '^Exit status:$' <<<"$help" || fail "$name --help lists no exit codes"
  grep -qE '^  2 +a usage error' <<<"$help" || fail "$name --help does not name exit status 2"
  out=$(env -u DISPLAY -u WAYLAND_DISPLAY "$program" --version 2>&1)
  [ $? -eq 0 ] || fail "$name --version did not exit 0"
  [ "$out" = "$name $version" ] || fail "$name --version printed '$out', not '$name $version'"

  # The options --help lists, long names only.
  mapfile -t options < <(grep -oE '^  (-[a-zA-Z], )?--[a-z][a-z-]*' <<<"$help" | grep -oE -- '--[a-z-]+')
  [ ${#options[@]} -ge 2 ] || fail "$name --help lists no options"

  page=$mandir/$name.1.gz
  [ -f "$page" ] || { fail "no manual page $page"; continue; }
  text=$(MANWIDTH=200 LC_ALL=C.UTF-8 man -l "$page" 2>&1 | col -b)
  [ $? -eq 0 ] || fail "man -l $page failed"
  for section in NAME SYNOPSIS DESCRIPTION OPTIONS 'EXIT STATUS' ENVIRONMENT FILES EXAMPLE; do
    grep -q "^$section\$" <<<"$text" || fail "$name's page has no $section section"
  done
  for option in "${options[@]}"; do
    grep -qF -- "$option" <<<"$text" || fail "$name's page does not name $option"
  done

  script=$completions/$name
  [ -f "$script" ] || { fail "no completion $script"; continue; }
  offered=$(bash -c '
    source "$1"
    function=$(complete -p "$2" | sed -n "s/.*-F \([^ ]*\) .*/\1/p")
    COMP_WORDS=("$2" --) COMP_CWORD=1
    "$function"
    printf "%s\n" "${COMPREPLY[@]}"' _ "$script" "$name")
  for option in "${options[@]}"; do
    grep -qxF -- "$option" <<<"$offered" || fail "$name's completion does not offer $option"
  done
  grep -qx -- '--completion-bash' <<<"$offered" && fail "$name's completion offers a hidden option"
done

# A value's completion: the folders after --data, the choices after --paper.
folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT
mkdir "$folder/book" && touch "$folder/list.tsv" "$folder/zipcode_DB.zip" "$folder/서울특별시.TXT"
complete_words() {  # SCRIPT PROGRAM WORD...: what the completion offers for the last word
  (cd "$folder" && bash -c '
    source "$1"; shift
    function=$(complete -p "$1" | sed -n "s/.*-F \([^ ]*\) .*/\1/p")
    COMP_WORDS=("$@") COMP_CWORD=$(($# - 1))
    "$function"
    printf "%s\n" "${COMPREPLY[@]}"' _ "$@")
}
for program in "$@"; do
  name=$(basename "$program")
  case $name in
    mailora-fill)
      [ "$(complete_words "$completions/$name" "$name" --data "")" = book ] ||
        fail "$name --data does not offer the folders alone"
      ;;
    mailora-labels)
      [ "$(complete_words "$completions/$name" "$name" --paper p)" = plain ] ||
        fail "$name --paper p does not offer plain"
      complete_words "$completions/$name" "$name" -f 2x8 "" | grep -qx list.tsv ||
        fail "$name does not offer the files as its argument"
      ;;
    mailora-import)
      offered=$(complete_words "$completions/$name" "$name" "" | sort | tr '\n' ' ')
      [ "$offered" = "book zipcode_DB.zip 서울특별시.TXT " ] ||
        fail "$name offers '$offered', not the folders and the .zip and .txt files"
      ;;
  esac
done
[ $status -eq 0 ] && echo "every program answers --help and --version, and has its page and completion"
exit $status
