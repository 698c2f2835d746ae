#!/usr/bin/env bash
# The plain reference forms that only tests use stay out of the shared
# library: no function defined in their objects is defined in it.
set -euo pipefail
lib=$1
shift
export LC_ALL=C
defined=$(nm --defined-only "$@" | awk 'NF == 3 && $2 == "T" {print $3}' | sort -u)
[ -n "$defined" ] || { echo "no reference forms found"; exit 1; }
inLibrary=$(nm --defined-only "$lib" | awk 'NF == 3 {print $3}' | sort -u)
leaked=$(comm -12 <(echo "$defined") <(echo "$inLibrary"))
if [ -n "$leaked" ]; then
  echo "reference forms in the shared library:"
  echo "$leaked" | c++filt
  exit 1
fi
echo "$(echo "$defined" | wc -l) reference forms, none in the shared library"
