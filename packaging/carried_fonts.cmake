# SPDX-FileCopyrightText: 2026 Raumabbildungen contributors
# SPDX-License-Identifier: GPL-3.0-or-later

# The fonts the window is laid out for (Liberation Sans has Arial's widths,
# which the labels are measured for; the number boxes want its narrow face),
# inside the program for builds whose computers may lack them: the browser
# offers a page none, and a Windows without Office has no Arial Narrow.
# From the build machine's fonts-liberation; their licence goes beside the
# program with the others.
set(liberation /usr/share/fonts/truetype/liberation)
set(faces LiberationSans-Regular LiberationSans-Bold LiberationSansNarrow-Regular LiberationMono-Regular)
set(files)
foreach(face ${faces})
  find_file(font_${face} ${face}.ttf PATHS ${liberation} NO_CMAKE_FIND_ROOT_PATH NO_DEFAULT_PATH REQUIRED)
  list(APPEND files ${liberation}/${face}.ttf)
endforeach()
# With the window, so that its tests see the boxes as a user does.
qt_add_resources(window liberation_fonts PREFIX /liberation BASE ${liberation} FILES ${files})
