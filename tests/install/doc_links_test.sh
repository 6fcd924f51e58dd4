#!/usr/bin/env bash
# Checks the links of the documentation under a directory: every relative link of
# README.md and of the Markdown files in docs/ (Markdown links and the src and href of
# HTML tags, outside code) names a file that is there, and a link with "#anchor" names a
# heading of the file it points into. Run on the source tree, it finds links to files
# that do not exist; run on an installed share/doc/listovane, links to files that are
# not installed.
# Usage: doc_links_test.sh DIRECTORY
set -euo pipefail
export LC_ALL=C.UTF-8
root="$1"
cd "$root"

# The text of a Markdown file without its fenced code blocks and code spans.
prose() {
  awk '/^ *```/ { fenced = !fenced; next } !fenced' "$1" | sed -E 's/`[^`]*`//g'
}

# The anchors of a Markdown file's headings, as GitHub makes them: in small letters,
# without punctuation, a hyphen for each blank.
anchors() {
  awk '/^ *```/ { fenced = !fenced; next } !fenced && /^#+ /' "$1" |
    sed -E 's/^#+ +//; s/ +#*$//; s/.*/\L&/; s/[^[:alnum:] _-]//g; s/ /-/g'
}

status=0
checked=0
files=()
[ -f README.md ] && files+=(README.md)
if [ -d docs ]; then
  while IFS= read -r file; do files+=("$file"); done < <(find docs -name '*.md' | sort)
fi
[ ${#files[@]} -gt 0 ] || { echo "no README.md and no docs/*.md under $root"; exit 1; }
for file in "${files[@]}"; do
  links=$(prose "$file" |
    grep -oE '\]\([^)[:space:]]+|(src|href)="[^"]*"' |
    sed -E 's/^\]\(//; s/^(src|href)="//; s/"$//' || true)
  for link in $links; do
    # Links with a scheme (https:, mailto:) leave the documentation.
    [[ "$link" =~ ^[A-Za-z][A-Za-z0-9+.-]*: ]] && continue
    checked=$((checked + 1))
    path="${link%%#*}"
    anchor=""
    [[ "$link" == *"#"* ]] && anchor="${link#*#}"
    if [ -z "$path" ]; then
      target="$file"
    else
      target="$(dirname "$file")/$path"
      if [ ! -e "$target" ]; then
        echo "$file links to $link: $path is not there"
        status=1
        continue
      fi
    fi
    if [ -n "$anchor" ] && [[ "$target" == *.md ]]; then
      anchors "$target" | grep -qxF -- "$anchor" ||
        { echo "$file links to $link: no heading of $target has the anchor #$anchor"; status=1; }
    fi
  done
done
echo "${#files[@]} documents, $checked relative links under $root"
exit $status
