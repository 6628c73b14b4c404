#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 N. N. Ferzev <mail@marvisto.test>
#
# SPDX-License-Identifier: GPL-3.0-or-later

# The Slurm examples run for real on a cluster of this one machine: starts munge, slurmctld and
# slurmd with a configuration of their own (own key, socket, free ports and folders, nothing of
# the system's touched), submits the count of 14 queens as an array of 8 tasks and the merge after it
# with docs/examples/slurm-submit.sh, waits and checks the count; then one task submitted again
# must go on from its journal and give the same record. Stops the daemons it started, however it
# ends. Needs root (the daemons run jobs as their users) and the Debian packages slurm-wlm and
# munge; uses the marvisto-solve of the build (MARVISTO_BUILD_DIR, default build).
set -euo pipefail
cd "$(dirname "$0")/.."
if [[ $(id -u) -ne 0 ]]; then
  echo "check-slurm: skipped: starting munge, slurmctld and slurmd needs root"
  exit 0
fi
build=$(realpath "${MARVISTO_BUILD_DIR:-build}")
examples=$(realpath docs/examples)
if [[ ! -x $build/marvisto-solve ]]; then
  echo "check-slurm: no $build/marvisto-solve; build first (scripts/build.sh)" >&2
  exit 1
fi
for tool in munged mungekey slurmctld slurmd sbatch squeue sinfo scontrol; do
  if ! command -v "$tool" >/dev/null; then
    echo "check-slurm: $tool is missing (Debian packages slurm-wlm and munge; scripts/deps.sh installs them)" >&2
    exit 1
  fi
done

# munged wants every folder up to its socket searchable by all and writable by its user alone.
dir=$(mktemp -d /tmp/marvisto-slurm.XXXXXX)
chmod 0755 "$dir"
pids=()
stop() {
  local pid waited
  for pid in "${pids[@]}"; do
    kill "$pid" 2>/dev/null || true
  done
  for pid in "${pids[@]}"; do
    for waited in $(seq 50); do
      kill -0 "$pid" 2>/dev/null || break
      sleep 0.2
    done
    kill -9 "$pid" 2>/dev/null || true
  done
  rm -rf "$dir"
}
trap stop EXIT
fail() {
  echo "check-slurm: $*" >&2
  for log in "$dir"/munged.log "$dir"/slurmctld.log "$dir"/slurmd.log "$dir"/work/slurm-*.out; do
    [[ -f $log ]] && { echo "== $log" >&2; tail -n 20 "$log" >&2; }
  done
  exit 1
}
# until SECONDS COMMAND...: runs COMMAND every half second until it succeeds; false after SECONDS.
until_ok() {
  local deadline=$((SECONDS + $1))
  shift
  until "$@" >/dev/null 2>&1; do
    ((SECONDS < deadline)) || return 1
    sleep 0.5
  done
}

mungekey --create --keyfile="$dir/munge.key"
munged --socket="$dir/munge.socket" --key-file="$dir/munge.key" --log-file="$dir/munged.log" --origin=127.0.0.1 \
  --pid-file="$dir/munged.pid" --seed-file="$dir/munged.seed"
pids+=("$(cat "$dir/munged.pid")")

# A port no one listens on (from /proc/net/tcp and tcp6), chosen at random, so that a Slurm already
# on the machine, or another run of this check, is not disturbed.
free_port() {
  local port used=" " hex
  for hex in $(awk 'FNR > 1 { sub(/.*:/, "", $2); print $2 }' /proc/net/tcp /proc/net/tcp6 2>/dev/null); do
    used+="$((16#$hex)) "
  done
  while :; do
    port=$((20000 + RANDOM % 40000))
    [[ $used == *" $port "* ]] || { echo "$port"; return; }
  done
}
controller_port=$(free_port)
node_port=$(free_port)
while [[ $node_port == "$controller_port" ]]; do node_port=$(free_port); done

host=$(hostname -s)
mkdir -p "$dir/state" "$dir/spool" "$dir/work"
# The loopback address, so that the host name need not resolve.
cat >"$dir/slurm.conf" <<CONF
ClusterName=marvisto
SlurmctldHost=$host(127.0.0.1)
SlurmctldPort=$controller_port
SlurmdPort=$node_port
SlurmUser=root
SlurmdUser=root
AuthType=auth/munge
AuthInfo=socket=$dir/munge.socket
CredType=cred/munge
StateSaveLocation=$dir/state
SlurmdSpoolDir=$dir/spool
SlurmctldPidFile=$dir/slurmctld.pid
SlurmdPidFile=$dir/slurmd.pid
SlurmctldLogFile=$dir/slurmctld.log
SlurmdLogFile=$dir/slurmd.log
ProctrackType=proctrack/linuxproc
TaskPlugin=task/none
JobAcctGatherType=jobacct_gather/none
AccountingStorageType=accounting_storage/none
SelectType=select/cons_tres
SelectTypeParameters=CR_Core
MpiDefault=none
ReturnToService=2
NodeName=$host NodeAddr=127.0.0.1 CPUs=$(nproc) State=UNKNOWN
PartitionName=marvisto Nodes=$host Default=YES MaxTime=INFINITE State=UP
CONF
# This check needs no cgroups, and Slurm 23.11 and later can do without them (Debian 13's Slurm
# otherwise refuses a machine that mounts both cgroup versions).
read -r _ slurm_version < <(slurmd -V)
IFS=. read -r major minor _ <<<"$slurm_version"
if ((major * 100 + minor >= 2311)); then
  echo "CgroupPlugin=disabled" >"$dir/cgroup.conf"
fi
export SLURM_CONF=$dir/slurm.conf
slurmctld -D -f "$SLURM_CONF" >"$dir/slurmctld.out" 2>&1 &
pids+=($!)
slurmd -D -f "$SLURM_CONF" >"$dir/slurmd.out" 2>&1 &
pids+=($!)
# Each call to the controller is bounded too: a client retries for long when it cannot reach it.
node_idle() { [[ $(timeout 10 sinfo -h -n "$host" -o %t) == idle ]]; }
until_ok 60 node_idle || fail "the node did not come up within 60 s"

cd "$dir/work"
export PATH=$build:$PATH
timeout 60 "$examples/slurm-submit.sh" 14 8 || fail "submitting failed"
queue_empty() {
  local queue
  queue=$(timeout 10 squeue -h) && [[ -z $queue ]]
}
until_ok 300 queue_empty || fail "the jobs did not end within 300 s"
[[ -f count-14.txt ]] || fail "the merge wrote no count"
[[ $(cat count-14.txt) == 365596 ]] || fail "the count of 14 is $(cat count-14.txt), not 365596"
for i in $(seq 8); do
  [[ -s journals/14-$i-of-8.jsonl ]] || fail "task $i left no journal"
done

# Task 3 submitted again, with K given since that array has one task: it takes its units from its
# journal and writes the record it wrote before.
mv parts/14-3-of-8.jsonl first-3.jsonl
journal=$(cat journals/14-3-of-8.jsonl)
timeout 60 sbatch --parsable --array=3 "$examples/slurm-count.sbatch" 14 8 >/dev/null || fail "submitting task 3 failed"
until_ok 120 queue_empty || fail "task 3 did not end within 120 s"
fields() { sed 's/"seconds".*"checksum"/"checksum"/; s/"checksum".*//' "$1"; }
[[ -s parts/14-3-of-8.jsonl && $(fields parts/14-3-of-8.jsonl) == "$(fields first-3.jsonl)" ]] ||
  fail "task 3 again gave another record: $(cat parts/14-3-of-8.jsonl 2>/dev/null)"
[[ $(cat journals/14-3-of-8.jsonl) == "$journal" ]] || fail "task 3 again counted units its journal held"
echo "check-slurm: 14 queens counted in 8 parts by Slurm, 365596; a task submitted again resumed its journal"
