# SPDX-FileCopyrightText: 2026 N. N. Ferzev <mail@marvisto.test>
#
# SPDX-License-Identifier: GPL-3.0-or-later

# A count goes on from what a stop left of its journal, a torn last line included; a journal of
# another count is refused and left as it was.
include(${CMAKE_CURRENT_LIST_DIR}/Solve.cmake)
set(journal ${WORK}/journal.jsonl)
solve(r ARGS --count 12 --journal ${journal})
expect_equal("a count with a new journal" "${r_OUT}" "14200\n")
file(STRINGS ${journal} lines)
list(LENGTH lines total)
math(EXPR kept "${total} / 2")
list(SUBLIST lines 0 ${kept} head)
list(GET lines ${kept} next)
string(SUBSTRING "${next}" 0 20 torn)
list(JOIN head "\n" text)
file(WRITE ${journal} "${text}\n${torn}")
solve(r ARGS --count 12 --journal ${journal} --stats)
expect_equal("exit code of the count resumed" "${r_CODE}" 0)
expect_equal("the count resumed" "${r_OUT}" "14200\n")
math(EXPR resumed "${kept} - 1")
expect_match("--stats of the count resumed" "${r_ERR}" "\nunits: [0-9]+, ${resumed} of them from the journal\n")
file(STRINGS ${journal} after)
list(LENGTH after count)
expect_equal("lines of the journal completed" "${count}" "${total}")

file(READ ${journal} before)
solve(r ARGS --count 11 --journal ${journal})
expect_equal("exit code of a count of 11 with the journal of 12" "${r_CODE}" 11)
expect_match("a count of 11 with the journal of 12" "${r_ERR}" "the journal is of another count \\(N 12,")
file(READ ${journal} unchanged)
expect_equal("the journal refused" "${unchanged}" "${before}")
