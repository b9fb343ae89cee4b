#!/bin/sh
# Builds tavro with every test on a Debian machine and runs them all:
# installs the packages that are missing (the build, GoogleTest, Google
# Benchmark, and the real readers and schedulers some tests use: the JSON
# Schema validator, a headless Chromium, GNU parallel and a one-node Slurm
# cluster), builds with warnings as errors and the Python package (pybind11,
# pandas, pytest), and runs ctest.
set -eu
cd "$(dirname "$0")"

sh scripts/install-packages.sh cmake g++ make \
  nlohmann-json3-dev libtomlplusplus-dev libcli11-dev libfmt-dev libfast-float-dev \
  pkg-config libcpp-httplib-dev \
  libgtest-dev libbenchmark-dev python3 python3-jsonschema chromium chromium-driver python3-selenium \
  parallel slurmctld slurmd slurm-client munge \
  python3-dev pybind11-dev python3-pybind11 python3-pandas python3-pytest

cmake -S . -B build -DTAVRO_WERROR=ON -DTAVRO_PYTHON=ON && cmake --build build -j2 && ctest --test-dir build --output-on-failure
