#!/usr/bin/env bash
# The example manifest split into three shards run by GNU parallel, merged:
# the merged summary equals the one of a batch run on one machine.
# Usage: scale_out_parallel.sh TAVRO SOURCE_DIR. Exit 77 (skipped) without GNU parallel.
set -euo pipefail
tavro=$1
source_dir=$2
if ! command -v parallel >/dev/null 2>&1; then
  echo "SKIPPED: GNU parallel is not installed (Debian package parallel)"
  exit 77
fi
work=$(mktemp -d /tmp/tavro-parallel-XXXXXX)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/batch"
cp "$source_dir/examples/batch/sweep_offshore.toml" "$work/batch/"
cp "$source_dir/examples/offshore_pipe_si.toml" "$work/"
cd "$work"

"$tavro" batch batch/sweep_offshore.toml --out local -j 2 >local.log
parallel --will-cite --jobs 2 --halt now,fail=1 \
  "$tavro" batch batch/sweep_offshore.toml --out shards --shard {}/3 -j 1 ::: 1 2 3 >shards.log
"$tavro" batch merge shards | tee merge.log
grep -q "merged 3 of 3 shards" merge.log
for file in summary.csv summary.json; do
  if ! cmp "local/$file" "shards/$file"; then
    diff "local/$file" "shards/$file" | head -n 20
    echo "FAILED: the merged $file differs from the local batch's"
    exit 1
  fi
done
echo "the merged summary of 3 shards run by GNU parallel equals the local batch's"
