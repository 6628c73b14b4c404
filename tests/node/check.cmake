# SPDX-FileCopyrightText: 2026 N. N. Ferzev <mail@marvisto.test>
#
# SPDX-License-Identifier: GPL-3.0-or-later

# A placement the tool writes is one its --check finds valid; a pair of queens on a diagonal is not.
include(${CMAKE_CURRENT_LIST_DIR}/Solve.cmake)
solve(r ARGS 1000 OUTPUT ${WORK}/placement.txt)
expect_equal("exit code of placing 1000 queens" "${r_CODE}" 0)
solve(r ARGS --check ${WORK}/placement.txt)
expect_equal("--check of the placement" "${r_OUT}" "valid: 1000 queens\n")
file(WRITE ${WORK}/diagonal.txt "1,1,1\r\n2,2,2\r\n")
solve(r ARGS --check ${WORK}/diagonal.txt)
expect_equal("exit code of --check of two queens on a diagonal" "${r_CODE}" 4)
