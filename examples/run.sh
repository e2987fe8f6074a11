#!/usr/bin/env bash
# Runs the example build project with the lwrun of a build folder, in a
# fresh work folder: a Subversion repository is made for it, the project
# imports the example sources, checks them out, compiles them with javac,
# packs them with Ant, runs the result and logs the revision it built.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "${1:-"$here/../build"}" && pwd)
work="$build/example-run"
rm -rf "$work"
mkdir -p "$work/home"
svnadmin create "$work/repo"

jdk=$(dirname "$(dirname "$(readlink -f "$(command -v javac)")")")
cat > "$work/home/Options.ini" <<INI
[Subversion]
SubversionPath=$(dirname "$(command -v svn)")
[JDK]
Name0=Default JDK
Home0=$jdk
ClassPath0=
CompilerType0=Oracle Javac 1.8
IsDefault0=1
[ant]
AntLocation=$(command -v ant)
INI

export LC_ALL=C.UTF-8 HOME="$work/home" JAVA_HOME="$jdk" ANT_HOME=/usr/share/ant
exec "$build/bin/lwrun" --home "$work/home" \
  --var "Example=$here" --var "Work=$work" --var "Repository=file://$work/repo" \
  --log-json "$work/log.json" --variables-json "$work/variables.json" \
  "$here/example.lwproj"
