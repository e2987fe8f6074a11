#!/usr/bin/env bash
# Fails when a source or test file breaks the file-name rules of
# docs/ARCHITECTURE.md ("File names"); prints the files that do.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
includes=$(mktemp)
trap 'rm -f "$includes"' EXIT
bad=()
while IFS= read -r f; do
  base=$(basename "$f")
  stem=${base%.*}
  case "$f" in
    Src/Forms/* | Src/PlugIns/*/*.h | Src/PlugIns/*/*.cpp)
      [[ $stem == LW* ]] || bad+=("$f: a Forms or package file begins with LW")
      case "$stem" in
        LWFramePage | LWFileAndDirListFrame) ;;
        *Frame | *Frames | *Page) bad+=("$f: a file of pages ends in Pages") ;;
      esac
      ;;
    Tests/PlugIns/*/*Test.cpp | Tests/Forms/*Test.cpp)
      [[ $stem == LW* ]] || bad+=("$f: a test is named after the LW source it tests")
      ;;
  esac
  # An include of a header beside the file that does not name its full path.
  if [[ $f != Tests/Fuzz/* ]]; then
    while IFS= read -r header; do
      if [ -f "$(dirname "$f")/$header" ]; then echo "$f: #include \"$header\" names no full path"; fi
    done < <(sed -n 's/^[[:space:]]*#[[:space:]]*include "\([^"/]*\)".*/\1/p' "$f")
  fi
done < <(git ls-files 'Src/*.cpp' 'Src/*.h' 'Tests/*.cpp' 'Tests/*.h') > "$includes"
mapfile -t -O "${#bad[@]}" bad < "$includes"
if [ ${#bad[@]} -gt 0 ]; then
  echo "These files break the file-name rules of docs/ARCHITECTURE.md:" >&2
  printf '  %s\n' "${bad[@]}" >&2
  exit 1
fi
echo "Every source and test file follows the file-name rules."
