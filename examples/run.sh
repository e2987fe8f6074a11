#!/usr/bin/env bash
# Runs the example build project with the lwrun of a build folder.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=${1:-"$here/../build"}
"$build/bin/lwrun"
