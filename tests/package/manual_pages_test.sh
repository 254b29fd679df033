#!/bin/sh
# Keeps the manual pages level with the programs. For each program and its
# page: every --option the program's --help prints has an entry of its own
# under OPTIONS in the page, every option the page gives an entry is one the
# program prints (or --help itself), and mandoc has nothing to warn about in
# the page.
#
#   manual_pages_test.sh PROGRAM PAGE [PROGRAM PAGE ...]
set -eu

fail() { echo "FAILED: $*" >&2; exit 1; }

command -v mandoc >/dev/null ||
  fail "mandoc is missing; scripts/install-deps installs it"
[ $# -gt 0 ] && [ $(($# % 2)) -eq 0 ] || fail "usage: $0 PROGRAM PAGE [PROGRAM PAGE ...]"

scratch=$(mktemp -d "${TMPDIR:-/tmp}/tessivane-manual.XXXXXX")
trap 'rm -rf "$scratch"' EXIT

# Every --word of a text, one a line, whatever the layout around it: in
# brackets, after a bar, at the start of a line or in a sentence.
option_words() {
  grep -o -e '--[A-Za-z0-9][A-Za-z0-9-]*' | sed 's/-*$//' | sort -u
}

# The options a page gives entries: the tag lines that follow .TP under
# OPTIONS, however they are set (\-\-dir, \fB\-\-dir\fR, .BI \-\-dir " DIR").
page_entries() {
  awk '
    /^\.SH/ { in_options = ($0 ~ /^\.SH "?OPTIONS"?[ \t]*$/); tag_next = 0; next }
    !in_options { next }
    tag_next { print; tag_next = 0; next }
    /^\.TP/ { tag_next = 1 }
  ' "$1" | sed -e 's/\\-/-/g' -e 's/\\[&%]//g' | option_words
}

while [ $# -gt 0 ]; do
  program=$1
  page=$2
  shift 2
  name=$(basename "$program")
  page_name=$(basename "$page")
  [ -r "$page" ] || fail "$page cannot be read"

  "$program" --help >"$scratch/help" || fail "$name --help stopped with $?"
  option_words <"$scratch/help" >"$scratch/printed"
  [ -s "$scratch/printed" ] || fail "$name --help prints no option: $(cat "$scratch/help")"
  page_entries "$page" >"$scratch/documented"

  missing=$(comm -23 "$scratch/printed" "$scratch/documented")
  [ -z "$missing" ] ||
    fail "$name --help prints options that $page_name has no entry for under OPTIONS:" $missing
  stale=$(comm -13 "$scratch/printed" "$scratch/documented" | grep -vx -e '--help' || true)
  [ -z "$stale" ] ||
    fail "$page_name has entries for options that $name --help does not print:" $stale

  lint=$(mandoc -T lint -W warning "$page" 2>&1) || [ -n "$lint" ] ||
    fail "mandoc stopped on $page_name with no message"
  [ -z "$lint" ] || fail "mandoc warns about $page_name: $lint"
done
echo "manual pages match the programs' help"
