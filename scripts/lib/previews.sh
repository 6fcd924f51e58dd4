#!/usr/bin/env bash
# Writes the HTML and PDF previews of a listing beside it and says where they are.
# Usage: previews.sh PREVIEW-BINARY LISTING-FILE
set -euo pipefail
preview="$1"
listing="$2"
stem="${listing%.*}"
"$preview" --html "$stem.html" --pdf "$stem.pdf" "$listing"
echo "Preview (HTML):    $stem.html"
echo "Preview (PDF):     $stem.pdf"
