#!/usr/bin/env bash
# Installs the build into a scratch prefix as the README says and checks what a desktop gets:
# the stripped program, its desktop entry, valid AppStream metainfo and the icons.
set -euo pipefail
build=$1
here=$(cd "$(dirname "$0")" && pwd)
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
cmake --install "$build" --prefix "$prefix" --strip >/dev/null
source "$here/installed-tree.sh"
check_installed_tree "$prefix"
echo "install: ok"
