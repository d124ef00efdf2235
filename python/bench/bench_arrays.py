"""A property of one component over 1,000,000 temperatures: one array call against the same
number of scalar calls from Python, and NumPy's own evaluation of the same equation for
scale. Prints the median of three runs of each.

    PYTHONPATH=build/python /usr/bin/python3 python/bench/bench_arrays.py
"""

import pathlib
import statistics
import tempfile
import time

import numpy as np

import qxmaterial

COUNT = 1_000_000
RUNS = 3


def median_seconds(work):
    times = []
    for _ in range(RUNS):
        start = time.perf_counter()
        work()
        times.append(time.perf_counter() - start)
    return statistics.median(times)


def numpy_density(T):
    """Ethanol's DIPPR 105 liquid density as the sample stores it, written in NumPy."""
    return 1.3539 / 0.24957 ** (1 + (1 - T / 515.66) ** 0.22099)


def report(name, seconds, baseline=None):
    each = seconds / COUNT * 1e9
    ratio = f"{baseline / seconds:8.1f} x faster" if baseline else ""
    print(f"  {name:<28}{seconds * 1e3:9.1f} ms {each:8.1f} ns each {ratio}")


def main():
    with tempfile.TemporaryDirectory() as folder:
        project = pathlib.Path(folder) / "project.db"
        qxmaterial.create_database("materials", project.parent / "materials.db", sample=True)
        qxmaterial.create_database("project", project)
        qxmaterial.use_project(project)
        ethanol = qxmaterial.Component(2)
        temperatures = np.linspace(280.0, 500.0, COUNT)
        as_floats = temperatures.tolist()
        print(f"Ethanol over {COUNT:,} temperatures, median of {RUNS} runs")
        for name in ("heat_capacity", "density", "vapor_pressure", "viscosity"):
            method = getattr(ethanol, name)
            scalar = median_seconds(lambda: [method(T) for T in as_floats])
            array = median_seconds(lambda: method(temperatures))
            print(name)
            report("scalar calls", scalar)
            report("one array call", array, scalar)
            if name == "density":
                report("the equation in NumPy", median_seconds(lambda: numpy_density(temperatures)))


if __name__ == "__main__":
    main()
