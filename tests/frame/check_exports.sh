#!/usr/bin/env bash
# The shared library exports exactly the names of exports.inc, and the list is
# in ascending byte order.
set -euo pipefail
lib=$1 list=$2
export LC_ALL=C
names=$(sed -n 's/^ZYR_EXPORT[A-Z_]*(\([A-Za-z0-9_]*\).*/\1/p' "$list")
sorted=$(printf '%s\n' "$names" | sort)
[ "$names" = "$sorted" ] || { echo "exports.inc is not in byte order"; diff <(echo "$names") <(echo "$sorted"); exit 1; }
[ -z "$(printf '%s\n' "$names" | uniq -d)" ] || { echo "duplicate names in exports.inc"; exit 1; }
exported=$(nm -D --defined-only "$lib" | awk '$2 ~ /^[TtWwDdBbRr]$/ {print $3}' | sed 's/@.*//' | sort)
if [ "$exported" != "$sorted" ]; then
  echo "exported symbols differ from exports.inc (< exported, > list):"
  diff <(echo "$exported") <(echo "$sorted") || true
  exit 1
fi
echo "$(echo "$names" | wc -l) exports match"
