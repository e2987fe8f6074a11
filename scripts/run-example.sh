#!/usr/bin/env bash
# Installs what is missing, builds, and runs the example build project.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh"
"$root/scripts/build.sh" "$root/build"
exec "$root/examples/run.sh" "$root/build"
