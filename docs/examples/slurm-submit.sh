#!/bin/bash
# SPDX-FileCopyrightText: 2026 N. N. Ferzev <mail@marvisto.test>
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Submits the count of N queens in K parts to Slurm from the current folder: a job array of K
# tasks (slurm-count.sbatch), and the merge (slurm-merge.sbatch) to run once every task has
# succeeded. The count ends up in count-N.txt. Further sbatch options (a partition, an account,
# more processors per task) can follow N and K.
#
#   slurm-submit.sh N K [SBATCH OPTION...]
#
# K can be as large as the cluster's MaxArraySize allows (Slurm's default: tasks 1 to 1000).
set -euo pipefail
n=${1:?usage: slurm-submit.sh N K [SBATCH OPTION...]}
k=${2:?usage: slurm-submit.sh N K [SBATCH OPTION...]}
shift 2
here=$(dirname "$0")
array=$(sbatch --parsable "$@" --array=1-"$k" "$here/slurm-count.sbatch" "$n" "$k")
array=${array%%;*}
merge=$(sbatch --parsable "$@" --dependency=afterok:"$array" "$here/slurm-merge.sbatch" "$n" "$k")
echo "count: job array $array, merge: job ${merge%%;*}; the count goes to count-$n.txt"
