#!/bin/sh
# Builds the tavro program on a Debian machine and runs the bundled example:
# installs the packages that are missing, builds the command-line program
# alone (no tests, no benchmarks), analyses examples/english_pipe.dat and
# prints where its HTML report is.
set -eu
cd "$(dirname "$0")"

packages="cmake g++ make nlohmann-json3-dev libtomlplusplus-dev libcli11-dev libfmt-dev libfast-float-dev"
missing=""
for p in $packages; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing="$missing $p"
done
if [ -n "$missing" ]; then
  echo "installing:$missing"
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq $missing
fi

cmake -S . -B build-example -DCMAKE_BUILD_TYPE=Release -DTAVRO_BUILD_TESTS=OFF -DTAVRO_BUILD_BENCH=OFF >/dev/null
cmake --build build-example -j2 --target tavro_cli
./build-example/tavro examples/english_pipe.dat

echo
echo "Report: $(pwd)/examples/english_pipe.out"
echo "Results for scripts: $(pwd)/examples/english_pipe.json"
echo "HTML report with the charts: $(pwd)/examples/english_pipe.html"
