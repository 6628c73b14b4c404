#!/bin/bash
# SPDX-FileCopyrightText: 2026 N. N. Ferzev <mail@marvisto.test>
#
# SPDX-License-Identifier: GPL-3.0-or-later

# One part of the count of N queens as a task of a Slurm job array: task I of K counts part I/K.
#
#   sbatch --array=1-K slurm-count.sbatch N [K]
#
# The task ids run from 1 to K; give K when only some of the tasks are submitted again (such as
# --array=5,9), since the array then has fewer tasks than the count has parts. Each task keeps its
# journal in journals/, so a task that Slurm requeues after a failure goes on from where it was,
# and writes its part record to parts/N-I-of-K.jsonl, whole or not at all. slurm-merge.sbatch adds
# the parts up; slurm-submit.sh submits both.
#SBATCH --job-name=marvisto-count
#SBATCH --requeue
#SBATCH --cpus-per-task=1
set -euo pipefail
n=${1:?give N, the number of queens}
i=${SLURM_ARRAY_TASK_ID:?run this as a job array: sbatch --array=1-K}
k=${2:-${SLURM_ARRAY_TASK_COUNT:?}}
mkdir -p parts journals
record=parts/$n-$i-of-$k.jsonl
if [[ -s $record ]]; then
  exit 0
fi
marvisto-solve --count "$n" --part "$i/$k" --threads "${SLURM_CPUS_PER_TASK:-1}" \
  --journal "journals/$n-$i-of-$k.jsonl" >"$record.new"
mv "$record.new" "$record"
