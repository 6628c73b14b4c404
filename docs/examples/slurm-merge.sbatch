#!/bin/bash
# SPDX-FileCopyrightText: 2026 N. N. Ferzev <mail@marvisto.test>
#
# SPDX-License-Identifier: GPL-3.0-or-later

# The count of N queens from the K part records that slurm-count.sbatch wrote to parts/: checks
# them and writes the count to count-N.txt (and the essentially different ones and the parts'
# times to the job's output). Submit it to run after the array has succeeded:
#
#   sbatch --dependency=afterok:ARRAY_JOB_ID slurm-merge.sbatch N K
#SBATCH --job-name=marvisto-merge
#SBATCH --cpus-per-task=1
set -euo pipefail
n=${1:?give N, the number of queens}
k=${2:?give K, the number of parts}
# find and cat rather than a file list on the command line, which a million parts would overflow.
find parts -name "$n-*-of-$k.jsonl" -exec cat {} + | marvisto-solve --merge - --stats >"count-$n.txt.new"
mv "count-$n.txt.new" "count-$n.txt"
cat "count-$n.txt"
