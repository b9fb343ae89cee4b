#!/bin/sh
# Builds the tavro program on a Debian machine and runs the bundled example:
# installs the packages that are missing, builds the command-line program
# alone (no tests, no benchmarks), analyses examples/english_pipe.dat and
# prints where its report, plot file, results document and HTML page are.
set -eu
cd "$(dirname "$0")"

sh scripts/install-packages.sh cmake g++ make \
  nlohmann-json3-dev libtomlplusplus-dev libcli11-dev libfmt-dev libfast-float-dev \
  pkg-config libcpp-httplib-dev

cmake -S . -B build-example -DCMAKE_BUILD_TYPE=Release -DTAVRO_BUILD_TESTS=OFF -DTAVRO_BUILD_BENCH=OFF >/dev/null
cmake --build build-example -j2 --target tavro_cli
./build-example/tavro examples/english_pipe.dat

echo
echo "Report: $(pwd)/examples/english_pipe.out"
echo "Plot data: $(pwd)/examples/english_pipe.plt"
echo "Results for scripts: $(pwd)/examples/english_pipe.json"
echo "HTML report with the charts (open it in a browser): $(pwd)/examples/english_pipe.html"
