#!/bin/bash
# One shard of a tavro batch per task of a Slurm job array. Copy this file,
# set the #SBATCH lines for your cluster, and submit it:
#
#   sbatch --array=1-8 batch-slurm.sh MANIFEST OUT
#
# Task K of the array runs shard K of N (N the array's size) into OUT, which
# every node sees (a shared file system). When every task has ended, join the
# shards' summaries:
#
#   tavro batch merge OUT
#
# A task that was stopped (scancel, the time limit of the job) continues
# where it stopped when the same array is submitted again: --resume keeps
# the cases that finished. docs/scale-out.md tells more.
#
#SBATCH --job-name=tavro-batch
#SBATCH --cpus-per-task=4
#SBATCH --time=04:00:00
#SBATCH --output=tavro-batch-%A_%a.log
set -euo pipefail

manifest=${1:?usage: sbatch --array=1-N batch-slurm.sh MANIFEST OUT}
out=${2:?usage: sbatch --array=1-N batch-slurm.sh MANIFEST OUT}
tavro=${TAVRO:-tavro}

# Shard K of N, whatever the array's first index (--array=0-7 works too).
first=${SLURM_ARRAY_TASK_MIN:-1}
shard=$((SLURM_ARRAY_TASK_ID - first + 1))
count=${SLURM_ARRAY_TASK_COUNT:?submit this script as a job array: sbatch --array=1-N}

status=0
"$tavro" batch "$manifest" --out "$out" --shard "$shard/$count" -j "${SLURM_CPUS_PER_TASK:-1}" --resume || status=$?
# 2: the shard ran and its summary says which cases did not complete; the
# task itself did its work.
if [ "$status" -eq 2 ]; then status=0; fi
exit "$status"
