#!/usr/bin/env bash
# Fails when a C++ source of the repository differs from what clang-format
# makes of it with the project's .clang-format; prints the files that do.
# With --fix, formats them in place instead.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
mapfile -t files < <(git ls-files '*.cpp' '*.h')
if [ "${1:-}" = "--fix" ]; then
  printf '%s\0' "${files[@]}" | xargs -0 -P "$(nproc)" -n 20 clang-format -i
  exit 0
fi
mapfile -t unformatted < <(printf '%s\0' "${files[@]}" |
  xargs -0 -P "$(nproc)" -n 1 sh -c 'clang-format --dry-run --Werror "$0" >/dev/null 2>&1 || echo "$0"' | sort)
if [ ${#unformatted[@]} -gt 0 ]; then
  echo "These files are not formatted with .clang-format (scripts/check-format.sh --fix formats them):" >&2
  printf '  %s\n' "${unformatted[@]}" >&2
  exit 1
fi
echo "All ${#files[@]} C++ files are formatted."
