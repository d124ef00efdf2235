#!/usr/bin/env python3
"""Prints the README's benchmark table from the JSON the benchmarks wrote.

    bench-table.py RESULTS_DIR

RESULTS_DIR holds one Google Benchmark JSON file per program (<program>.json, run with
repetitions, so that medians are there) and, when the Python module was timed, arrays.json
from python/bench/bench_arrays.py --json. Each row of ROWS below is a benchmark of the table:
its program, its name, what it times and its goal. A ratio to the limit measured in the same
run is a counter whose name starts with "vs_"; the table shows each one.
"""

import json
import pathlib
import platform
import re
import sys

# (program, benchmark name, what it times, goal). The goal names the ratio it bounds (the
# counter vs_<name>).
ROWS = [
    ("bench_correlations", "BM_HeatCapacityPastCache",
     "`getHeatCapacity`, liquid, DIPPR 100, past the last-value cache", "bare <= 3"),
    ("bench_correlations", "BM_HeatCapacityCached",
     "`getHeatCapacity` at the cached temperature", ""),
    ("bench_correlations", "BM_LiquidThermalConductivity",
     "`getThermalConductivity`, liquid, DIPPR 100", "bare <= 3"),
    ("bench_correlations", "BM_LiquidDensityDippr105", "`getDensity`, liquid, DIPPR 105",
     "bare <= 1.3"),
    ("bench_correlations", "BM_VaporPressureExtended",
     "`getVaporPressure`, extended equation", "bare <= 1.3"),
    ("bench_correlations", "BM_LiquidViscosity", "`getViscosity`, liquid, DIPPR 101",
     "bare <= 1.3"),
    ("bench_materials", "BM_MixtureHeatCapacity/5",
     "heat capacity of a 5-component liquid phase, beside the bare loop", "bare <= 3"),
    ("bench_materials", "BM_MixtureThermalConductivity/5",
     "thermal conductivity of a 5-component liquid phase", "bare <= 3"),
    ("bench_materials", "BM_MixtureDensity/5", "density of a 5-component liquid phase (Ideal)",
     "bare <= 1.3"),
    ("bench_materials", "BM_MixtureViscosity/5", "viscosity of a 5-component liquid phase",
     "bare <= 1.3"),
    ("bench_materials", "BM_MaterialDensity",
     "`Material` bulk density, two phases, five components", ""),
    ("bench_project", "BM_OpenProject/materials:1000",
     "`OpenProject` of 1,000 materials, beside their rows read with the SQLite C API",
     "sqlite <= 1.5"),
    ("bench_project", "BM_OpenProject/materials:10000", "`OpenProject` of 10,000 materials",
     "sqlite <= 1.5"),
    ("bench_external", "BM_CalculateEquilibrium5Components",
     "`calculateEquilibrium` through `qxthermo`, beside a bare pipe round trip of its size",
     "round_trip <= 1.5"),
    ("bench_external", "BM_CalculatePropertyAfterFlash5Components",
     "`calculatePropertyAfterFlash`, 5 components", "round_trip <= 1.5"),
    ("bench_arrays", "BM_Viscosity_Dippr101",
     "`getViscosity` over a span of temperatures, DIPPR 101, beside the bare scalar loop", ""),
    ("bench_arrays", "BM_Density_Dippr116",
     "`getDensity` over a span of temperatures, DIPPR 116, beside the bare scalar loop", ""),
]


def medians(results):
    """Name -> the median row of each benchmark of one program's JSON."""
    rows = {}
    for row in json.loads(results.read_text())["benchmarks"]:
        # A benchmark with a fixed iteration count carries it in its name.
        name = re.sub(r"/iterations:\d+$", "", row["run_name"])
        if row.get("aggregate_name") == "median":
            rows[name] = row
        elif row.get("run_type") == "iteration" and name not in rows:
            rows[name] = row
    return rows


def time_text(row):
    value, unit = row["real_time"], row["time_unit"]
    scale = {"ns": 1, "us": 1e3, "ms": 1e6, "s": 1e9}[unit]
    ns = value * scale
    for limit, name, factor in ((1e3, "ns", 1), (1e6, "µs", 1e3), (1e9, "ms", 1e6)):
        if ns < limit:
            return f"{ns / factor:.3g} {name}"
    return f"{ns / 1e9:.3g} s"


def ratios_text(row):
    ratios = [f"{key[3:]} {value:.2f} ×" for key, value in row.items()
              if key.startswith("vs_") and isinstance(value, (int, float))]
    return ", ".join(ratios)


def machine():
    model = ""
    cpuinfo = pathlib.Path("/proc/cpuinfo")
    if cpuinfo.exists():
        match = re.search(r"model name\s*:\s*(.*)", cpuinfo.read_text())
        model = match.group(1).strip() if match else ""
    return f"{model or platform.processor() or platform.machine()}, {platform.system()}"


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    folder = pathlib.Path(sys.argv[1])
    programs = {}
    for program in {row[0] for row in ROWS}:
        path = folder / f"{program}.json"
        programs[program] = medians(path) if path.exists() else {}
    print(f"Measured on {machine()}; medians of the repetitions, one core.\n")
    print("| Benchmark | What | Time | Ratio to the limit in the same run | Goal |")
    print("|---|---|---|---|---|")
    for program, name, what, goal in ROWS:
        row = programs[program].get(name)
        if row is None:
            continue
        print(f"| `{program}` `{name}` | {what} | {time_text(row)} | {ratios_text(row)} | {goal} |")
    arrays = folder / "arrays.json"
    if arrays.exists():
        for entry in json.loads(arrays.read_text()):
            print(f"| `python/bench/bench_arrays.py` `{entry['form']}` | {entry['what']} | "
                  f"{entry['ns_per_value']:.3g} ns a value | numpy {entry['vs_numpy']:.2f} × | "
                  f"numpy <= 1 |")


if __name__ == "__main__":
    main()
