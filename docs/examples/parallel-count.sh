#!/bin/bash
# SPDX-FileCopyrightText: 2026 N. N. Ferzev <mail@marvisto.test>
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Counts N queens in K parts with GNU parallel: one part a job, one job for each processor of this
# machine, or of the hosts given with -S (":" is this machine; each host needs marvisto-solve on
# its PATH and ssh without a password), and then the merge.
#
#   parallel-count.sh N K [PARALLEL OPTION...]      e.g. parallel-count.sh 20 512 -S :,host1,host2
#
# The parts' records are appended to parts-N-of-K.jsonl. Run the same command again after a stop:
# parallel's job log skips the parts that are done, and each part goes on from its journal
# (count-N-I-of-K.journal, in the folder the job ran in on its host) when it runs on the same host
# again.
set -euo pipefail
n=${1:?usage: parallel-count.sh N K [PARALLEL OPTION...]}
k=${2:?usage: parallel-count.sh N K [PARALLEL OPTION...]}
shift 2
seq "$k" | parallel "$@" --joblog "count-$n-of-$k.log" --resume-failed \
  marvisto-solve --count "$n" --part {}/"$k" --threads 1 --journal "count-$n-{}-of-$k.journal" \
  >>"parts-$n-of-$k.jsonl"
marvisto-solve --merge "parts-$n-of-$k.jsonl"
