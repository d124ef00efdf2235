"""Each property of the sample's ethanol (water's for DIPPR 116, nitrogen's vapour forms) over
1,000,000 temperatures: one array call, beside NumPy's own expression of the same equation in
the same run (alternating runs of the two), with the time per value and the ratio (below 1: the
library is faster than NumPy).
The expressions use the sample's coefficients (ChemSep); the time per value of an expression
does not depend on its coefficients. Prints the median of five runs of each.

    PYTHONPATH=build/python taskset -c 6 /usr/bin/python3 python/bench/bench_arrays.py
"""

import json
import pathlib
import statistics
import sys
import tempfile
import time

import numpy as np

import qxmaterial

COUNT = 1_000_000
RUNS = 5


def seconds(work):
    start = time.perf_counter()
    work()
    return time.perf_counter() - start


def median_seconds(library, numpy):
    """The medians of both, timed in alternating runs, so that a change of the machine's load
    falls on both alike."""
    runs = [(seconds(library), seconds(numpy)) for _ in range(RUNS)]
    return (statistics.median(run[0] for run in runs),
            statistics.median(run[1] for run in runs))


def dippr100(T):
    return 102640 - 139.63 * T - 0.030341 * T ** 2 + 0.0020386 * T ** 3


def dippr101(T):
    return np.exp(8.061 + 774.76 / T - 3.0701 * np.log(T) - 4.3408e-9 * T ** 2)


def dippr102(T):
    return 4.6051e-07 * T ** 0.65049 / (1 + 5.8019 / T + 2822.7 / T ** 2)


def dippr105(T):
    return 1.3539 / 0.24957 ** (1 + (1 - T / 515.66) ** 0.22099)


def dippr116(T):
    tau = 1 - T / 647.14
    return (18.14565735 + 55.74610825 * tau ** 0.35 - 89.61801355 * tau ** (2 / 3)
            + 211.4911329 * tau - 142.4810741 * tau ** (4 / 3))


def dippr106(T):
    tr = T / 647.14
    return 5.964e7 * (1 - tr) ** (0.86515 - 1.1134 * tr + 0.67764 * tr ** 2 - 0.026925 * tr ** 3)


def extended_antoine(T):
    return np.exp(74.55502 - 7295.586 / T - 7.442448 * np.log(T) + 0.0000042881 * T ** 2)


# (material, property, form, NumPy's expression, temperatures inside the fitted range)
CASES = [
    (2, "heat_capacity", "DIPPR 100", dippr100, (160.0, 390.0)),
    (2, "vapor_pressure", "extended Antoine", extended_antoine, (280.0, 500.0)),
    (2, "heat_of_vaporization", "DIPPR 106", dippr106, (280.0, 500.0)),
    (2, "density", "DIPPR 105", dippr105, (160.0, 500.0)),
    (1, "density", "DIPPR 116", dippr116, (273.2, 640.0)),
    (2, "viscosity", "DIPPR 101", dippr101, (200.0, 470.0)),
    (2, "thermal_conductivity", "DIPPR 100", dippr100, (160.0, 350.0)),
    (3, "viscosity", "DIPPR 102", dippr102, (100.0, 1500.0)),
]


def main():
    # --json FILE: the figures also as JSON, one entry per case, for scripts/bench.sh.
    json_file = sys.argv[sys.argv.index("--json") + 1] if "--json" in sys.argv else None
    entries = []
    with tempfile.TemporaryDirectory() as folder:
        project = pathlib.Path(folder) / "project.db"
        qxmaterial.create_database("materials", project.parent / "materials.db", sample=True)
        qxmaterial.create_database("project", project)
        qxmaterial.use_project(project)
        print(f"{COUNT:,} temperatures, median of {RUNS} runs, ns per value")
        print(f"{'property':<22}{'form':<18}{'library':>9}{'NumPy':>9}{'ratio':>8}")
        for material, name, form, expression, (lowest, highest) in CASES:
            method = getattr(qxmaterial.Component(material), name)
            temperatures = np.linspace(lowest, highest, COUNT)
            library, numpy = (t / COUNT * 1e9 for t in median_seconds(
                lambda: method(temperatures), lambda: expression(temperatures)))
            print(f"{name:<22}{form:<18}{library:9.2f}{numpy:9.2f}{library / numpy:8.2f}")
            entries.append({"form": f"{name} {form}", "ns_per_value": library,
                            "numpy_ns_per_value": numpy, "vs_numpy": library / numpy,
                            "what": f"`Component.{name}` over {COUNT:,} temperatures, {form}"})
    if json_file:
        pathlib.Path(json_file).write_text(json.dumps(entries, indent=1))


if __name__ == "__main__":
    main()
