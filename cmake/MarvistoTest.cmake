# SPDX-FileCopyrightText: 2026 N. N. Ferzev <mail@marvisto.test>
#
# SPDX-License-Identifier: GPL-3.0-or-later

# marvisto_add_qtest(NAME SOURCES ... LIBS ...)
# A Qt Test executable registered with CTest; widget tests run headless.
function(marvisto_add_qtest name)
  cmake_parse_arguments(T "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE Qt6::Test ${T_LIBS})
  add_test(NAME ${name} COMMAND ${name})
  set_tests_properties(${name} PROPERTIES
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;QT_SCALE_FACTOR=1;QT_ENABLE_HIGHDPI_SCALING=0"
    TIMEOUT 600)
endfunction()
