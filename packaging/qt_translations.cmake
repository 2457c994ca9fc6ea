# SPDX-FileCopyrightText: 2026 Raumabbildungen contributors
# SPDX-License-Identifier: GPL-3.0-or-later

# Qt's German translation inside the program, for builds that carry no Qt
# beside them (Windows, the browser): from the qt6-translations-l10n package
# of the build machine, whose .qm files are the same on every system.
find_file(RAUM_QTBASE_DE qtbase_de.qm PATHS /usr/share/qt6/translations NO_CMAKE_FIND_ROOT_PATH REQUIRED)
configure_file(${RAUM_QTBASE_DE} ${CMAKE_CURRENT_BINARY_DIR}/qtbase_de.qm COPYONLY)
# With the window, so that its tests find them too.
qt_add_resources(window qt_translations PREFIX /translations
  BASE ${CMAKE_CURRENT_BINARY_DIR} FILES ${CMAKE_CURRENT_BINARY_DIR}/qtbase_de.qm)
