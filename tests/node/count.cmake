# SPDX-FileCopyrightText: 2026 N. N. Ferzev <mail@marvisto.test>
#
# SPDX-License-Identifier: GPL-3.0-or-later

# --count gives the known numbers of placements (OEIS A000170), up to 12 queens; --stats the
# essentially different ones (A002562).
include(${CMAKE_CURRENT_LIST_DIR}/Solve.cmake)
set(known 1 0 0 2 10 4 40 92 352 724 2680 14200)
set(n 0)
foreach(all IN LISTS known)
  math(EXPR n "${n} + 1")
  solve(r ARGS --count ${n} --threads 3)
  expect_equal("exit code of --count ${n}" "${r_CODE}" 0)
  expect_equal("--count ${n}" "${r_OUT}" "${all}\n")
endforeach()
solve(r ARGS --count 12 --stats)
expect_match("--count 12 --stats" "${r_ERR}" "^essentially different: 1787\nthreads: [0-9]+\npeak memory: [0-9.]+ MiB\ntime: ")
