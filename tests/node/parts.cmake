# SPDX-FileCopyrightText: 2026 N. N. Ferzev <mail@marvisto.test>
#
# SPDX-License-Identifier: GPL-3.0-or-later

# The parts of a count, collected in one file as a batch system's jobs would, merge into the
# count; a part that is not there is named and no total comes.
include(${CMAKE_CURRENT_LIST_DIR}/Solve.cmake)
foreach(k 7 64)
  set(results ${WORK}/results-${k}.jsonl)
  file(WRITE ${results} "")
  foreach(i RANGE 1 ${k})
    solve(r ARGS --count 12 --part ${i}/${k} --threads 2)
    expect_equal("exit code of part ${i}/${k}" "${r_CODE}" 0)
    expect_match("part ${i}/${k}" "${r_OUT}" "^{\"format\":1,\"n\":12,\"part\":${i},\"parts\":${k},.*}\n$")
    file(APPEND ${results} "${r_OUT}")
  endforeach()
  solve(m ARGS --merge ${results} --stats)
  expect_equal("exit code of the merge of ${k}" "${m_CODE}" 0)
  expect_equal("the merge of ${k}" "${m_OUT}" "14200\n")
  expect_match("the merge of ${k} with --stats" "${m_ERR}" "^essentially different: 1787\nparts: ${k}\n")
endforeach()

file(STRINGS ${WORK}/results-7.jsonl lines)
list(REMOVE_AT lines 2)
list(JOIN lines "\n" text)
file(WRITE ${WORK}/gap.jsonl "${text}\n")
solve(m ARGS --merge - INPUT ${WORK}/gap.jsonl)
expect_equal("exit code of a merge without part 3" "${m_CODE}" 10)
expect_equal("a merge without part 3" "${m_OUT}" "")
expect_match("the message of a merge without part 3" "${m_ERR}" "^marvisto-solve: 1 of the 7 parts of N 12 .* missing: 3\n$")
