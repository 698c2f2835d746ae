#!/usr/bin/env bash
# Every public header compiles alone as strict C99.
set -euo pipefail
include=$1 cc=${2:-cc}
for h in "$include"/zyrjp/*.h; do
  printf '#include <zyrjp/%s>\nint main(void) { return 0; }\n' "$(basename "$h")" |
    "$cc" -std=c99 -pedantic -Wall -Wextra -Werror -I "$include" -x c -fsyntax-only - ||
    { echo "header $h does not compile alone as C99"; exit 1; }
done
echo "headers compile alone as C99"
