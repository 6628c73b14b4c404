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
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;QT_SCALE_FACTOR=1;QT_ENABLE_HIGHDPI_SCALING=0;XDG_CONFIG_HOME=${CMAKE_BINARY_DIR}/test-config"
    TIMEOUT 600)
endfunction()

# marvisto_add_unit_test(UNIT [SOURCES ...] LIBS ...)
# The tests of one unit of a module: tests/<module>/tst_UNIT.cpp (and the helpers given) as the
# test and executable <module>_UNIT.
function(marvisto_add_unit_test unit)
  cmake_parse_arguments(T "" "" "SOURCES;LIBS" ${ARGN})
  get_filename_component(module ${CMAKE_CURRENT_SOURCE_DIR} NAME)
  marvisto_add_qtest(${module}_${unit} SOURCES tst_${unit}.cpp ${T_SOURCES} LIBS ${T_LIBS})
endfunction()
