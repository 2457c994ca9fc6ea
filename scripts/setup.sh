# SPDX-FileCopyrightText: 2026 Raumabbildungen contributors
# SPDX-License-Identifier: GPL-3.0-or-later

# Shared by scripts/run and scripts/test: installs what is missing on a
# Debian 12 machine and configures and builds the tree.
# Sourced, not run; expects ROOT to be the checkout.

# What building and running the program needs.
RUN_PACKAGES=(
  cmake g++ make pkg-config
  qt6-base-dev libgl-dev libmpfr-dev libgmp-dev libeigen3-dev
  qt6-translations-l10n
  fonts-liberation
)

# What the tests need besides: GoogleTest, an X server in memory with a
# window manager, a session bus, ps to find what a test left running, the
# Orca screen reader and the tools that look at the window, the checkers of
# the desktop files, and Clang with its sanitizers and fuzzer; and LaTeX
# with pdftotext, which compile the history's LaTeX copy and read its
# matrices back from the page.
TEST_PACKAGES=(
  libgtest-dev qt6-svg-dev
  texlive-latex-recommended poppler-utils
  xvfb xauth xdotool x11-utils imagemagick openbox dbus procps
  orca at-spi2-core
  desktop-file-utils appstream reuse
  clang libclang-rt-14-dev
)

# install_missing PACKAGE...: installs those of the packages that are missing.
install_missing() {
  local missing=()
  local p
  for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing: ${missing[*]}"
  local sudo=()
  [ "$(id -u)" -ne 0 ] && sudo=(sudo)
  "${sudo[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

# The German and English locales of the C library: the tests run the program
# under both (it takes the C library's locale from the environment, as in a
# classroom), and Wine takes the Windows regional setting from them.
ensure_locales() {
  local l missing=()
  for l in de_DE en_US; do
    locale -a 2>/dev/null | grep -qix "$l.utf8" || missing+=("$l")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  install_missing locales
  local sudo=()
  [ "$(id -u)" -ne 0 ] && sudo=(sudo)
  for l in "${missing[@]}"; do
    grep -q "^$l.UTF-8 UTF-8" /etc/locale.gen ||
      echo "$l.UTF-8 UTF-8" | "${sudo[@]}" tee -a /etc/locale.gen >/dev/null
  done
  "${sudo[@]}" locale-gen >/dev/null
}

build_tree() {
  local dir=$1 type=$2
  shift 2
  cmake -S "$ROOT" -B "$dir" -DCMAKE_BUILD_TYPE="$type" "$@" >/dev/null
  cmake --build "$dir" -j"$(nproc)"
}
