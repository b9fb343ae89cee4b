#!/usr/bin/env python3
"""What the Python package costs: run_many on 1 and 2 worker threads over
1000 small cases, and the Python side of one call against the library's
work for the same case (reading the case from its keys and analysing it).

    PYTHONPATH=build/python /usr/bin/python3 bench/python_bench.py [--cases N] [--rounds R]

The small cases are the offshore example (examples/offshore_pipe_si.toml)
500 to 950 mm across with a 20 mm wall, 10 to 14.95 m long, in 1 m
segments, as the batch benchmark takes them. The typical case is the offshore example as it is.
Each figure is the median of R rounds; the machine is shared, so the
rounds alternate the settings they compare.
"""
import argparse
import os
import statistics
import time

import tavro

HERE = os.path.dirname(os.path.abspath(__file__))
EXAMPLE = os.path.join(HERE, "..", "examples", "offshore_pipe_si.toml")


def small_cases(count):
    base = tavro.Case.from_toml(EXAMPLE)
    base.update({"pile.length_increment": 1.0, "load_transfer.listing_depths": []})
    cases = []
    for k in range(count):
        diameter = 500 + 50 * (k // 100 % 10)
        penetration = round(10 + 0.05 * (k % 100), 2)
        cases.append(base.copy({"pile.outside_diameter": diameter, "pile.inside_diameter": diameter - 40,
                                "pile.total_length": penetration}))
    return cases


def seconds(call):
    start = time.perf_counter()
    call()
    return time.perf_counter() - start


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--cases", type=int, default=1000)
    parser.add_argument("--rounds", type=int, default=5)
    args = parser.parse_args()

    cases = small_cases(args.cases)
    one, two = [], []
    for _ in range(args.rounds):
        one.append(seconds(lambda: tavro.run_many(cases, workers=1)))
        two.append(seconds(lambda: tavro.run_many(cases, workers=2)))
    print(f"run_many over {args.cases} small cases (median of {args.rounds} rounds):")
    print(f"  1 worker  {statistics.median(one):.3f} s   (range {min(one):.3f} to {max(one):.3f})")
    print(f"  2 workers {statistics.median(two):.3f} s   (range {min(two):.3f} to {max(two):.3f})")
    print(f"  speed-up  {statistics.median(one) / statistics.median(two):.2f} x"
          f"   (per round: {', '.join(f'{a / b:.2f}' for a, b in zip(one, two))})")

    case = tavro.Case.from_toml(EXAMPLE)
    keys, name, folder = case._keys, case._file, case._directory
    calls = 200
    whole, analysis = [], []
    for _ in range(args.rounds):
        whole += [seconds(case.run) for _ in range(calls)]
        analysis += tavro._tavro.library_seconds(keys, name, folder, calls)
    call_time = statistics.median(whole)
    analysis_time = statistics.median(analysis)
    print(f"one call of the offshore example (median of {len(whole)}):")
    print(f"  case.run()           {call_time * 1e3:.3f} ms")
    print(f"  the library alone    {analysis_time * 1e3:.3f} ms")
    print(f"  the Python side      {(call_time - analysis_time) * 1e3:.3f} ms"
          f" = {100 * (call_time - analysis_time) / analysis_time:.1f} % of the library's")


if __name__ == "__main__":
    main()
