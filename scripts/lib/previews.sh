#!/usr/bin/env bash
# Writes the HTML and PDF previews of a listing beside it, in the type look and in
# the dot look, and says where they are.
# Usage: previews.sh PREVIEW-BINARY LISTING-FILE
set -euo pipefail
preview="$1"
listing="$2"
stem="${listing%.*}"
"$preview" --html "$stem.html" --pdf "$stem.pdf" "$listing"
"$preview" --look dots --html "$stem-dots.html" --pdf "$stem-dots.pdf" "$listing"
echo "Preview (HTML):    $stem.html, in dots $stem-dots.html"
echo "Preview (PDF):     $stem.pdf, in dots $stem-dots.pdf"
