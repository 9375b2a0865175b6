#!/bin/sh
# check_man_page.sh PAGE [TEXT...]: the manual page formats without a single
# warning, both as man-db shows it (the way lintian checks pages) and under
# groff -ww, and its text holds every TEXT given.
set -u
page=$1
shift
failed=0

man_warnings=$(LC_ALL=C.UTF-8 MANROFFSEQ='' MANWIDTH=80 man --warnings -E UTF-8 -l -Tutf8 -Z "$page" 2>&1 >/dev/null)
if [ -n "$man_warnings" ]; then
  printf 'man --warnings on %s:\n%s\n' "$page" "$man_warnings"
  failed=1
fi
groff_warnings=$(groff -ww -b -z -k -man -Tutf8 "$page" 2>&1)
if [ -n "$groff_warnings" ]; then
  printf 'groff -ww on %s:\n%s\n' "$page" "$groff_warnings"
  failed=1
fi

# Long lines and no hyphenation, so that no text is broken across lines.
text=$(LC_ALL=C.UTF-8 groff -k -man -Tutf8 -rLL=250n -rHY=0 "$page" 2>/dev/null | col -b)
for wanted in "$@"; do
  case "$text" in
    *"$wanted"*) ;;
    *)
      printf '%s does not say "%s"\n' "$page" "$wanted"
      failed=1
      ;;
  esac
done
exit $failed
