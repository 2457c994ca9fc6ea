# SPDX-FileCopyrightText: 2026 Raumabbildungen contributors
# SPDX-License-Identifier: GPL-3.0-or-later
# shellcheck shell=bash
#
# Shared by scripts/package-windows and scripts/package-web, which build the
# libraries inside a static program from Debian's source packages and keep
# them in a cache. Sourced, not run. Expects ROOT (the checkout) and CACHE
# (the cache folder, set before the functions run) and a function
# recipe_key ARGS... that names what a cached build was made with.

step() { printf '\n== %s  [%s]\n' "$*" "$(date +%H:%M:%S)"; }

# Source packages come from the archive's deb-src entries; a machine set up
# for binaries only gets them added (the same mirror, suites and keys).
enable_sources() {
  if apt-get indextargets --format '$(CREATED_BY)' 2>/dev/null | grep -qx Sources; then
    return 0
  fi
  local sudo=()
  [ "$(id -u)" -ne 0 ] && sudo=(sudo)
  local list=/etc/apt/sources.list.d/raumabbildungen-deb-src
  echo "Enabling Debian's source packages: $list.*"
  for f in /etc/apt/sources.list.d/*.sources; do
    [ -e "$f" ] || continue
    awk 'BEGIN{RS=""; ORS="\n\n"} /(^|\n)Types:[^\n]*deb([ \n]|$)/ && !/deb-src/ {sub(/Types:[^\n]*/, "Types: deb-src"); print}' "$f"
  done | "${sudo[@]}" tee "$list.sources" >/dev/null
  if [ -f /etc/apt/sources.list ]; then
    sed -n 's/^deb \(.*\)$/deb-src \1/p' /etc/apt/sources.list | "${sudo[@]}" tee "$list.list" >/dev/null
  fi
  "${sudo[@]}" apt-get update -qq
}

# source_version PACKAGE: the newest version of a source package.
source_version() {
  apt-cache showsrc "$1" | sed -n 's/^Version: //p' | sort -V | tail -1
}

# source_files PACKAGE VERSION: the folder holding the source package's files
# as the archive has them (.dsc, the upstream tarball, Debian's changes),
# downloaded once. They are what goes beside a static program as its
# corresponding source. APT checks the files against the archive's signed
# index; dpkg-source cannot check the uploader's signature without the
# debian-keyring package, and says so.
source_files() {
  local pkg=$1 ver=$2
  local dir="$CACHE/sources/${pkg}_${ver#*:}"
  if [ ! -f "$dir/.complete" ]; then
    rm -rf "$dir"
    mkdir -p "$dir"
    (cd "$dir" && apt-get source -qq --download-only "$pkg=$ver" >/dev/null 2>&1) || return 1
    touch "$dir/.complete"
  fi
  echo "$dir"
}

# fetch_source PACKAGE VERSION DIR: unpacks the source package into DIR, with
# Debian's patches (security fixes among them) applied.
fetch_source() {
  local pkg=$1 ver=$2 dir=$3 files
  files=$(source_files "$pkg" "$ver")
  rm -rf "$dir"
  dpkg-source -x "$files"/*.dsc "$dir" >/dev/null
}

# cached NAME VERSION BUILDER ARGS...: the folder of a cached build, made
# with BUILDER when it is missing. A build that stopped half-way is redone.
cached() {
  local name=$1 ver=$2 builder=$3
  shift 3
  # Without the epoch ("2:"): a colon in a path breaks search lists.
  local dir="$CACHE/$name-${ver#*:}-$(recipe_key "$name" "$@")"
  if [ ! -f "$dir/.complete" ]; then
    rm -rf "$dir"
    mkdir -p "$dir"
    "$builder" "$dir" "$@" >&2
    touch "$dir/.complete"
  else
    echo "Cached: $dir" >&2
  fi
  echo "$dir"
}

# write_sources OUT NAME PACKAGE=VERSION...: OUT/NAME-quellen.tar.xz, the
# corresponding source of a static program: the project's tree as committed
# (with the changes of the checkout, if any) and the Debian source packages
# it was built from, unchanged.
write_sources() {
  local out=$1 name=$2 stage pkg ver
  shift 2
  stage=$(mktemp -d "$CACHE/.quellen-XXXXXX")
  mkdir -p "$stage/$name-quellen/debian-quellpakete" "$stage/$name-quellen/raumabbildungen"
  git -C "$ROOT" ls-files -z --cached --others --exclude-standard |
    (cd "$ROOT" && xargs -0 tar -cf - --no-recursion --ignore-failed-read 2>/dev/null) |
    tar -xf - -C "$stage/$name-quellen/raumabbildungen"
  local files
  for p in "$@"; do
    pkg=${p%%=*} ver=${p#*=}
    files=$(source_files "$pkg" "$ver") || { echo "The source package $pkg $ver could not be fetched." >&2; return 1; }
    cp "$files"/* "$stage/$name-quellen/debian-quellpakete/"
  done
  cat > "$stage/$name-quellen/LIESMICH.txt" <<EOF
Die Quellen von $name
$(printf '%*s' $((16 + ${#name})) '' | tr ' ' '=')

raumabbildungen/      das Programm in genau dieser Version
                      (gebaut mit scripts/$(basename "$0") aus diesem Ordner)
debian-quellpakete/   die Quellpakete von Debian, aus denen die
                      Bibliotheken im Programm gebaut sind, unverändert
                      (entpacken: dpkg-source -x PAKET.dsc):
$(printf '                        %s\n' "$@")
EOF
  rm -f "$out/$name-quellen.tar.xz"
  # The tarballs inside are compressed already: a light xz is enough.
  tar -C "$stage" -cf - --sort=name --owner=0 --group=0 "$name-quellen" | xz -1 -T0 > "$out/$name-quellen.tar.xz"
  rm -rf "$stage"
}
