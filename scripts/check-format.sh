#!/usr/bin/env bash
# Fails, listing them, when C++ files of the project differ from what the root .clang-format
# makes of them. `clang-format -i FILE...` formats them.
set -euo pipefail
cd "$(dirname "$0")/.."

unformatted=()
while IFS= read -r -d '' file; do
  if ! clang-format --style=file "$file" | cmp -s - "$file"; then
    unformatted+=("$file")
  fi
done < <(find src tests tools bench fuzz \( -name '*.h' -o -name '*.cpp' \) -print0 2>/dev/null | sort -z)

if [ ${#unformatted[@]} -gt 0 ]; then
  echo "these files need clang-format -i:" >&2
  printf '  %s\n' "${unformatted[@]}" >&2
  exit 1
fi
