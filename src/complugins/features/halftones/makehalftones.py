#!/usr/bin/env python3
"""Writes the built-in halftone threshold matrices of PclHalftone.

Each matrix is a file of its own (NAME.inc: comma-separated cell values,
one row of the matrix a line, top row first), included by
pclhalftonedescriptors.cpp inside an array's braces. Every value lies from
1 to 255. The files are data: this script only documents how they were
made and makes them again the same way (the random orders are seeded).

Kinds: "bayer" is a recursive ordered dither (power-of-two sides), "cluster"
a clustered dot that grows from the cell's centre, "noise" a seeded random
order. The three halftone modes of a descriptor share one order and differ
in their tone curve: normal straight, bright lifted, contrast steeper.
"""
import math
import os
import random
import sys


def bayer(n):
    m = [[0]]
    while len(m) < n:
        k = len(m)
        m = [[4 * m[y % k][x % k] + [[0, 2], [3, 1]][y // k][x // k] for x in range(2 * k)] for y in range(2 * k)]
    return m


def cluster(w, h):
    cells = []
    for y in range(h):
        for x in range(w):
            dx = (x + 0.5) / w - 0.5
            dy = (y + 0.5) / h - 0.5
            cells.append((math.hypot(dx, dy), math.atan2(dy, dx), y, x))
    order = sorted(cells)
    m = [[0] * w for _ in range(h)]
    for rank, (_, _, y, x) in enumerate(order):
        m[y][x] = rank
    return m


def noise(w, h, seed):
    ranks = list(range(w * h))
    random.Random(seed).shuffle(ranks)
    return [ranks[y * w:(y + 1) * w] for y in range(h)]


def curve(mode, v):
    if mode == "bright":
        return v ** 0.8
    if mode == "contrast":
        return 0.5 + 0.5 * math.tanh(3.0 * (v - 0.5)) / math.tanh(1.5)
    return v


def thresholds(order, mode):
    h = len(order)
    w = len(order[0])
    n = w * h
    return [[1 + min(254, int(curve(mode, (order[y][x] + 0.5) / n) * 255)) for x in range(w)] for y in range(h)]


def write(folder, name, rows):
    with open(os.path.join(folder, name + ".inc"), "w") as f:
        f.write("// %d x %d threshold matrix, rows top first (makehalftones.py).\n" % (len(rows[0]), len(rows)))
        for row in rows:
            f.write(", ".join(str(v) for v in row) + ",\n")


def main(folder):
    modes = ("normal", "bright", "contrast")
    write(folder, "tamarack-96x96", thresholds(cluster(96, 96), "normal"))
    seed = 1
    for group in ("speed1", "speed2", "speed3", "faxstandard", "faxfine", "faxsuperfine"):
        sizes = [(16, 16), (24, 16)]
        if group == "speed2":
            sizes = [(24, 16)]  # at other resolutions the first group's arrays serve
        if group.startswith("fax"):
            sizes = [(16, 16)]
        for (w, h) in sizes:
            order = bayer(16) if (w, h) == (16, 16) and group == "speed1" else noise(w, h, seed)
            seed += 1
            for mode in modes:
                write(folder, "%s-%dx%d-%s" % (group, w, h, mode), thresholds(order, mode))
    quilln = cluster(12, 8)
    for mode in modes:
        rows = thresholds(quilln, mode)
        if mode == "contrast":
            first = [170, 108, 52, 68, 128, 188, 176, 112, 56, 72, 134, 192]
            rows = [first] + [[(first[(x + 5 * y) % 12] + 29 * y) % 255 + 1 for x in range(12)] for y in range(1, 8)]
        write(folder, "quilln-12x8-" + mode, rows)
    pcl5 = thresholds(bayer(128), "normal")
    write(folder, "default-pcl5-128x128", pcl5)
    pcl6 = thresholds(noise(256, 256, 99), "normal")
    pcl6[0][:8] = [141, 7, 161, 50, 1, 127, 65, 80]
    write(folder, "default-pcl6-256x256", pcl6)


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else os.path.dirname(os.path.abspath(__file__)))
