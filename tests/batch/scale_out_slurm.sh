#!/usr/bin/env bash
# The example manifest as a Slurm job array on a one-node cluster started
# here (munge as its own user, slurmctld and slurmd in the foreground, all in
# a scratch folder), with the script users copy (scripts/batch-slurm.sh);
# the merged summary equals the one of a batch run on one machine. The
# daemons are stopped by their process ids.
# Usage: scale_out_slurm.sh TAVRO SOURCE_DIR. Exit 77 (skipped) without Slurm and munge.
set -euo pipefail
tavro=$1
source_dir=$2
PATH="$PATH:/usr/sbin:/sbin"  # where Debian puts the daemons
for tool in slurmctld slurmd sbatch sinfo munged setpriv; do
  if ! command -v "$tool" >/dev/null 2>&1; then
    echo "SKIPPED: $tool is not installed (Debian packages slurmctld slurmd slurm-client munge)"
    exit 77
  fi
done
if [ "$(id -u)" -ne 0 ] || ! id munge >/dev/null 2>&1; then
  echo "SKIPPED: a one-node Slurm cluster needs root and the munge user"
  exit 77
fi

work=$(mktemp -d /tmp/tavro-slurm-XXXXXX)
chmod 755 "$work"
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  for pid in "${pids[@]}"; do
    for _ in $(seq 50); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
    kill -9 "$pid" 2>/dev/null || true
  done
  rm -rf "$work"
}
trap cleanup EXIT
show_logs() {
  for log in "$work"/munge/munged.log "$work"/slurmctld.log "$work"/slurmd.log "$work"/job-*.log; do
    [ -f "$log" ] && { echo "--- $log"; tail -n 30 "$log"; }
  done
  return 0
}

# munge: its key, socket and files in the scratch folder, run as its user.
mkdir -p "$work/munge"
head -c 1024 /dev/urandom >"$work/munge/munge.key"
chown -R munge:munge "$work/munge"
chmod 711 "$work/munge"
chmod 400 "$work/munge/munge.key"
setpriv --reuid=munge --regid=munge --clear-groups -- munged --foreground --force \
  --key-file="$work/munge/munge.key" --socket="$work/munge/munge.socket" --pid-file="$work/munge/munged.pid" \
  --log-file="$work/munge/munged.log" --seed-file="$work/munge/munged.seed" >"$work/munge/munged.out" 2>&1 &
pids+=($!)
for _ in $(seq 50); do [ -S "$work/munge/munge.socket" ] && break; sleep 0.1; done

# Slurm: one node (this machine, two processors), ports of this run.
port=$((20000 + $$ % 20000))
mkdir -p "$work/state" "$work/spool"
cat >"$work/slurm.conf" <<CONF
ClusterName=tavrotest
SlurmctldHost=localhost(127.0.0.1)
SlurmctldPort=$port
SlurmdPort=$((port + 1))
SlurmUser=root
AuthType=auth/munge
AuthInfo=socket=$work/munge/munge.socket
CredType=cred/munge
StateSaveLocation=$work/state
SlurmdSpoolDir=$work/spool
SlurmctldPidFile=$work/slurmctld.pid
SlurmdPidFile=$work/slurmd.pid
SlurmctldLogFile=$work/slurmctld.log
SlurmdLogFile=$work/slurmd.log
ProctrackType=proctrack/linuxproc
TaskPlugin=task/none
JobAcctGatherType=jobacct_gather/none
AccountingStorageType=accounting_storage/none
SchedulerType=sched/builtin
SelectType=select/cons_tres
SelectTypeParameters=CR_CPU
MpiDefault=none
ReturnToService=2
NodeName=localhost NodeAddr=127.0.0.1 CPUs=2 State=UNKNOWN
PartitionName=batch Nodes=localhost Default=YES MaxTime=INFINITE State=UP
CONF
export SLURM_CONF="$work/slurm.conf"
slurmctld -D -i >/dev/null 2>&1 &
pids+=($!)
slurmd -D -N localhost >/dev/null 2>&1 &
pids+=($!)
ready=0
for _ in $(seq 100); do
  if sinfo -h -o %t 2>/dev/null | grep -qE '^(idle|mix|alloc)'; then ready=1; break; fi
  sleep 0.2
done
if [ "$ready" -ne 1 ]; then
  echo "FAILED: the one-node Slurm cluster did not come up"
  sinfo 2>&1 || true
  show_logs
  exit 1
fi

mkdir -p "$work/batch"
cp "$source_dir/examples/batch/sweep_offshore.toml" "$work/batch/"
cp "$source_dir/examples/offshore_pipe_si.toml" "$work/"
cp "$source_dir/scripts/batch-slurm.sh" "$work/"
cd "$work"
"$tavro" batch batch/sweep_offshore.toml --out local -j 2 >local.log
if ! TAVRO="$tavro" timeout 240 sbatch --wait --array=1-3 --cpus-per-task=1 --time=10 \
    --output="$work/job-%A_%a.log" batch-slurm.sh batch/sweep_offshore.toml "$work/shards"; then
  echo "FAILED: the job array did not complete"
  show_logs
  exit 1
fi
"$tavro" batch merge shards | tee merge.log
grep -q "merged 3 of 3 shards" merge.log
for file in summary.csv summary.json; do
  if ! cmp "local/$file" "shards/$file"; then
    diff "local/$file" "shards/$file" | head -n 20
    echo "FAILED: the merged $file differs from the local batch's"
    exit 1
  fi
done
echo "the merged summary of a 3-task Slurm job array equals the local batch's"
