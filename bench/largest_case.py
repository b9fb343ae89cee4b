#!/usr/bin/env python3
"""Writes the largest analysis a valid input can describe into a folder.

  largest_case.py DIR [SEGMENTS [MOVEMENTS]]

SI units, every method selected, the CPT methods on with a 1000-point
profile, 80 soil rows (40 layers, sand and clay in turn), 100 listing
depths, 100 curve-table rows. With the defaults (500 segments, 20 tip
movements) every table is at its capacity. The pile is embedded to leave
two diameters of soil below its tip, so the node count follows the segment
count: 494 nodes for 500 segments.

DIR receives names.dat (the control file), largest.dat and largest.cpt;
run `tavro` with no arguments inside DIR to analyse it as the host does.
"""
import os
import sys

INCREMENT = 0.1      # m
DIAMETER = 324.0     # mm
WALL = 12.0          # mm


def data_file(segments, movements):
    depth = segments * INCREMENT            # analysis depth
    embedded = depth - 0.7                  # leaves 2 diameters below the tip
    stickup = 2.0
    lines = [
        "324 MM PIPE PILE, 40 LAYERS OF SAND AND CLAY, EVERY METHOD",
        "PERFORMANCE BENCHMARK",
        "LARGEST %d SEGMENTS %d MOVEMENTS" % (segments, movements),
        "2 1 80 0",
        "0 0 %g %g 2.0E8 %.1f %.1f" % (DIAMETER, DIAMETER - 2 * WALL, embedded + stickup, stickup),
        "0 0 0",
        "0 %g 1 0 7 1 0" % INCREMENT,
        "1 1 1 1 1 1 1 1 1",
        "%.1f 0" % depth,
    ]
    layers = 40
    for layer in range(layers):
        top = depth * layer / layers
        bottom = depth * (layer + 1) / layers
        sand = layer % 2 == 0
        for row, z in enumerate((top, bottom)):
            if sand:
                n = 12 + layer + 3 * row
                lines.append("%.4f 1 0.8 %.2f %.1f 20" % (z, 9.0 + 0.02 * layer, 30 + 0.15 * layer))
                lines.append("81.3 4800 0 %d 0 0 %d %.1f %.1f 1 1 0 0 0"
                             % (n, 8000 + 300 * layer, 20 + layer, 2000 + 80 * layer))
            else:
                su = 20 + 4 * layer + 2 * row
                lines.append("%.4f 2 0 %.2f 0 0" % (z, 7.5 + 0.02 * layer))
                lines.append("0 0 %d %d %.2f %d %d %.1f %.1f 1 1 0 0 0"
                             % (su, su // 2, 1.2 + 0.02 * layer, 20 + layer % 15, 900 + 40 * layer,
                                0.8 * su, 9 * su))
    step = embedded / 100
    lines.append("1")
    lines.append("100")
    lines += ["%.4f" % (step * (i + 1)) for i in range(100)]
    lines.append("0 1")
    lines.append("0 0 0")
    lines.append("0 0")
    lines.append("0 0")
    lines.append("1")
    lines.append("100")
    lines += ["%.4f %.3f %.3f" % (step * (i + 1), 0.9 + 0.002 * i, 1.1 - 0.002 * i) for i in range(100)]
    lines.append("1")
    lines.append(str(movements))
    lines += ["%.5f" % (0.0005 * (m + 1) ** 1.5) for m in range(movements)]
    lines.append("0")
    return "\n".join(lines) + "\n"


def cpt_file(segments):
    depth = segments * INCREMENT
    lines = ["1 1000"]
    for i in range(1000):
        z = depth * i / 1000
        layer = int(z / (depth / 40))
        qc = (8000 + 300 * layer if layer % 2 == 0 else 900 + 40 * layer) + 150 * (i % 7)
        lines.append("%.4f %.1f" % (z, qc))
    return "\n".join(lines) + "\n"


def main():
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    folder = sys.argv[1]
    segments = int(sys.argv[2]) if len(sys.argv) > 2 else 500
    movements = int(sys.argv[3]) if len(sys.argv) > 3 else 20
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, "largest.dat"), "w") as f:
        f.write(data_file(segments, movements))
    with open(os.path.join(folder, "largest.cpt"), "w") as f:
        f.write(cpt_file(segments))
    with open(os.path.join(folder, "names.dat"), "w") as f:
        f.write("1.0\nbenchmark\nlargest\n0\nlargest.dat\nlargest.out\nlargest.plt\nlargest.cpt\n")


if __name__ == "__main__":
    main()
