#!/usr/bin/env bash
# Runs the README's recipe for many documents over a copy of the corpus: GNU parallel on this machine (-j),
# and through the sshlogin ":" (this machine again) with the filter, and checks that every result equals
# velldoc-cli's own: the --to of each document, and the --stdout of each document.
set -euo pipefail
cli=$1
corpus=$2
command -v parallel >/dev/null || { echo "GNU parallel is not installed (./test installs it)"; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp -r "$corpus/docs" "$work/in"
chmod -R u+w "$work/in"
cd "$work/in"
documents() { find . \( -name '*.htm' -o -name '*.html' \) -not -path '*files/*'; }
count=$(documents | wc -l)

# One machine, as the README has it; a refused document is named by velldoc-cli and fails its job.
documents | parallel --will-cite -j 4 "$cli" --to ../out/{//} {} >/dev/null 2>&1 || true
documents | while read -r document; do
  "$cli" --to "../expected/$(dirname "$document")" "$document" >/dev/null 2>&1 || true
done
diff -r ../out ../expected
written=$(find ../out -type f | wc -l)

# Many machines, as the README has it, with ":" as the only login.
documents | parallel --will-cite --sshlogin : --transferfile {} --return {}.opt --cleanup \
  "$cli --mode approximate - < {} > {}.opt" >/dev/null 2>&1 || true
failed=0
while read -r document; do
  if ! cmp -s "$document.opt" <("$cli" --mode approximate "$document" --stdout 2>/dev/null); then
    echo "the filter's result differs for $document"
    failed=$((failed + 1))
  fi
done < <(documents)
echo "parallel recipe: $count documents ($written files written under -j), $failed differ"
[ "$failed" -eq 0 ] && [ "$count" -ge 70 ] && [ "$written" -gt 500 ]
