#!/usr/bin/env bash
# Writes the HTML and PDF previews of a printer stream beside it, in the type look and
# in the dot look, and says where they are. The stream is what the printer gets (a
# printer file), not a listing file, whose sheets are not the printed ones.
# Usage: previews.sh PREVIEW-BINARY PRINTER-STREAM
set -euo pipefail
preview="$1"
stream="$2"
stem="${stream%.*}"
"$preview" --html "$stem.html" --pdf "$stem.pdf" "$stream"
"$preview" --look dots --html "$stem-dots.html" --pdf "$stem-dots.pdf" "$stream"
echo "Preview (HTML):    $stem.html, in dots $stem-dots.html"
echo "Preview (PDF):     $stem.pdf, in dots $stem-dots.pdf"
