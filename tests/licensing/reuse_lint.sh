#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Raumabbildungen contributors
# SPDX-License-Identifier: GPL-3.0-or-later
#
# Lints the licence information of the source tree, with or without git.
# In a git checkout reuse reads what git tracks. In an unpacked release
# archive there is no version control, and reuse would read every file below
# the root, the generated files of the build folders too; there it lints a
# copy of the tree without the build folders (build/, build-*/ and any other
# folder CMake was configured in).
set -euo pipefail
root=$(cd "$1" && pwd -P)

if top=$(git -C "$root" rev-parse --show-toplevel 2>/dev/null) && [ "$(cd "$top" && pwd -P)" = "$root" ]; then
  exec reuse --root "$root" lint
fi

copy=$(mktemp -d)
trap 'rm -rf "$copy"' EXIT
excludes=(--exclude=./build --exclude='./build-*')
while IFS= read -r cache; do
  excludes+=(--exclude="./${cache#"$root"/}")
done < <(find "$root" -name CMakeCache.txt -printf '%h\n' | grep -v "^$root\$" || true)
tar -C "$root" "${excludes[@]}" -cf - . | tar -C "$copy" -xf -
echo "No version control at $root: linting the source without its build folders"
reuse --root "$copy" lint
