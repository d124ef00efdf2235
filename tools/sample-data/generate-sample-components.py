#!/usr/bin/env python3
"""Writes src/db/SampleComponentRows.h, the sample's property rows of its ChemSep compounds.

    generate-sample-components.py QXMAT CHEMSEP1_XML [HEADER]

The ChemSep compounds of the sample are imported with `qxmat import chemsep` into a scratch
materials database, so that their constants and correlations map onto property rows exactly
as the library's own import maps them. Forms the library does not evaluate are then refitted
by least squares over ChemSep's own temperature range to forms it does (data/README.md lists
them), and sodium chloride's NIST-JANAF heat-capacity ranges are turned into the library's
inorganic sets. HEADER (src/db/SampleComponentRows.h unless given) is written whole: one
array of rows for each compound, with the comment naming its ChemSep index and how close
each refit came, and the list of them, which src/db/SampleRows.cpp places among the rows it
writes by hand. Each value is spelled as the sample's SQL spells it, so that every engine
reads the same literal.

data/sample/materials.sql is written from those rows: after running this, rebuild qxmat and
regenerate it with `qxmat db schema materials --sample > data/sample/materials.sql`. Only the
Python standard library is needed.

The header checked in was written with the import of the sample's first version. The import
has learnt more since (refits and sets of its own), so a newer qxmat writes more and other
rows: a change of the sample data, which the tests and the checked-in SQL then follow.
"""

import math
import pathlib
import re
import sqlite3
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET

# The columns of the property rows, as the header lists them and the scratch database is read.
PROPERTY_COLUMNS = ["MaterialID", "MaterialPropertyID", "DoubleValue", "ValueUOM", "TextValue",
                    "IntegerValue"]

# Sample identifier, ChemSep name, name shown to users. 1 to 3 keep the identifiers the
# first sample gave them.
COMPOUNDS = [
    (1, "Water", "Water"),
    (2, "Ethanol", "Ethanol"),
    (3, "Nitrogen", "Nitrogen"),
    (5, "Methanol", "Methanol"),
    (6, "Acetone", "Acetone"),
    (7, "Toluene", "Toluene"),
    (8, "N-hexane", "n-Hexane"),
    (9, "Oxygen", "Oxygen"),
    (10, "Carbon dioxide", "Carbon dioxide"),
    (11, "Ammonia", "Ammonia"),
    (12, "Acetic acid", "Acetic acid"),
    (13, "Glycerol", "Glycerol"),
    (14, "Benzene", "Benzene"),
    (15, "Methane", "Methane"),
    (16, "Argon", "Argon"),
]

# Parameter sets refitted: ChemSep element and equation, first parameter, first unit,
# selector identifier, the unit of the property.
LIQUID_HEAT_CAPACITY = ("LiquidHeatCapacityCp", 94, 101, 507, "J/kmole-K")
LIQUID_CONDUCTIVITY = ("LiquidThermalConductivity", 195, 202, 512, "watt/m-K")
IDEAL_GAS_HEAT_CAPACITY = ("RPPHeatCapacityCp", 72, 79, 508, "J/kmole-K")
LIQUID_DENSITY = ("LiquidDensity", 119, 126, 503, "kmole/Cubic m")

NEAR_CRITICAL = 0.9  # of the critical temperature: the highest temperature of a refit

SODIUM_CHLORIDE = 4
# NIST-JANAF (Chase 1998) Shomate coefficients of sodium chloride, as the NIST Chemistry
# WebBook gives them: Cp = A + B t + C t^2 + D t^3 + E / t^2 (J/mol-K, t = T / 1000 K),
# H - H298 = A t + B t^2/2 + C t^3/3 + D t^4/4 - E/t + F - H (kJ/mol),
# S = A ln t + B t + C t^2/2 + D t^3/3 - E/(2 t^2) + G (J/mol-K).
SHOMATE_SOLID = dict(Tmin=298.0, Tmax=1073.8, A=50.72389, B=6.672267, C=-2.517167,
                     D=10.15934, E=-0.200675, F=-427.2115, G=130.3973, H=-411.1203)
SHOMATE_GAS = dict(Tmin=2500, Tmax=6000, A=37.29885, B=0.792454, C=-0.027018, D=0.002313,
                   E=-0.157114, F=-193.1004, G=273.8077, H=-181.4182)
SOLID_INORGANIC_RANGES = 274
IDEAL_GAS_INORGANIC_RANGES = 204
INORGANIC_UNITS = ["K", "kj/kmole", "KJ/kmole-K", "KJ/kmole-K"]  # kJ/kmol is J/mol


def solve(matrix, vector):
    """Gaussian elimination with partial pivoting."""
    n = len(vector)
    rows = [list(matrix[i]) + [vector[i]] for i in range(n)]
    for col in range(n):
        pivot = max(range(col, n), key=lambda r: abs(rows[r][col]))
        rows[col], rows[pivot] = rows[pivot], rows[col]
        for r in range(col + 1, n):
            factor = rows[r][col] / rows[col][col]
            for c in range(col, n + 1):
                rows[r][c] -= factor * rows[col][c]
    x = [0.0] * n
    for r in reversed(range(n)):
        x[r] = (rows[r][n] - sum(rows[r][c] * x[c] for c in range(r + 1, n))) / rows[r][r]
    return x


def least_squares(basis, xs, ys):
    """Coefficients of the functions in basis that fit ys at xs best."""
    m = [[sum(f(x) * g(x) for x in xs) for g in basis] for f in basis]
    v = [sum(f(x) * y for x, y in zip(xs, ys)) for f in basis]
    return solve(m, v)


def samples(tmin, tmax, count=60):
    return [tmin + (tmax - tmin) * i / (count - 1) for i in range(count)]


def fit_polynomial(function, tmin, tmax):
    """DIPPR 100, A + B T + C T^2 + D T^3 + E T^4, fitted in the scaled variable T / tmax."""
    ts = samples(tmin, tmax)
    scaled = least_squares([lambda x, k=k: x ** k for k in range(5)], [t / tmax for t in ts],
                           [function(t) for t in ts])
    coefficients = [c / tmax ** k for k, c in enumerate(scaled)]
    return coefficients, worst_error(function, lambda t: sum(
        c * t ** k for k, c in enumerate(coefficients)), ts)


def fit_dippr116(function, tc, tmin, tmax):
    """DIPPR 116 in tau = 1 - T / Tc."""
    ts = samples(tmin, min(tmax, tc * 0.999))
    exponents = [0, 0.35, 2 / 3, 1, 4 / 3]
    basis = [lambda tau, e=e: tau ** e for e in exponents]
    coefficients = least_squares(basis, [1 - t / tc for t in ts], [function(t) for t in ts])
    return coefficients, worst_error(function, lambda t: sum(
        c * (1 - t / tc) ** e for c, e in zip(coefficients, exponents)), ts)


def worst_error(reference, fitted, ts):
    return max(abs(fitted(t) / reference(t) - 1) for t in ts)


class Correlation:
    def __init__(self, element):
        self.equation = int(float(element.find("eqno").get("value")))
        self.values = {c.tag: float(c.get("value")) for c in element if c.tag != "eqno"}

    def get(self, name):
        return self.values.get(name, 0.0)

    def __call__(self, t):
        a, b, c, d, e = (self.get(k) for k in "ABCDE")
        if self.equation == 16:
            return a + math.exp(b / t + c + d * t + e * t * t)
        if self.equation == 106:  # in the reduced temperature, with Tc as C
            tr = t / self.tc
            return a * (1 - tr) ** (b + c * tr + d * tr ** 2 + e * tr ** 3)
        if self.equation == 4:
            return a + b * t + c * t * t + d * t ** 3
        raise ValueError(f"equation {self.equation}")


def refits(compound, critical_temperature, imported):
    """Property rows of the sets the import left out, with a note on each."""
    rows, notes = [], []
    for element, first, units, selector, unit in (LIQUID_HEAT_CAPACITY, LIQUID_CONDUCTIVITY,
                                                  IDEAL_GAS_HEAT_CAPACITY, LIQUID_DENSITY):
        node = compound.find(element)
        if node is None or first in imported:
            continue
        source = Correlation(node)
        tmin, tmax = source.get("Tmin"), source.get("Tmax")
        if source.equation in (16, 4):
            # Liquid heat capacities rise steeply near the critical point, where no
            # polynomial follows them; the fit stops short of it and is continued linearly.
            if source.equation == 16:
                tmax = min(tmax, NEAR_CRITICAL * critical_temperature)
            coefficients, error = fit_polynomial(source, tmin, tmax)
            form, chosen = "DIPPR 100", 100
        elif source.equation == 106 and element == "LiquidDensity":
            source.tc = critical_temperature
            coefficients, error = fit_dippr116(source, critical_temperature, tmin, tmax)
            form, chosen = "DIPPR 116", 116
        else:
            continue
        rows += [(first + i, value, None, None, None)
                 for i, value in enumerate(coefficients + [tmin, tmax])]
        rows += [(units, None, unit, None, None), (units + 1, None, "K", None, None),
                 (selector, chosen, None, None, None)]
        how = "exactly" if source.equation == 4 else f"within {100 * error:.2g} %"
        notes.append(f"{element} equation {source.equation} as {form}, {how}")
    return rows, notes


def inorganic_set(shomate):
    """The library's Gibbs-energy form G = q2 + q3 T + q4 T ln T + q5 T^2 + q6 T^3 + q7 T^4
    + q8 / T + q9 / T^2 (J/mol) of one Shomate range: the same heat capacity, enthalpy and
    entropy."""
    a, b, c, d, e = (shomate[k] for k in "ABCDE")
    q4, q5, q6, q7, q8, q9 = -a, -b / 2e3, -c / 6e6, -d / 1.2e10, -e * 5e5, 0.0
    t_ref = shomate["Tmin"]
    t = t_ref / 1000
    enthalpy = 1000 * (a * t + b * t ** 2 / 2 + c * t ** 3 / 3 + d * t ** 4 / 4 - e / t
                       + shomate["F"])
    entropy = (a * math.log(t) + b * t + c * t ** 2 / 2 + d * t ** 3 / 3 - e / (2 * t ** 2)
               + shomate["G"])
    # H = G - T dG/dT and S = -dG/dT of the form above, solved for q2 and q3.
    q2 = (enthalpy + q4 * t_ref + q5 * t_ref ** 2 + 2 * q6 * t_ref ** 3 + 3 * q7 * t_ref ** 4
          - 2 * q8 / t_ref - 3 * q9 / t_ref ** 2)
    q3 = (-entropy - q4 * (math.log(t_ref) + 1) - 2 * q5 * t_ref - 3 * q6 * t_ref ** 2
          - 4 * q7 * t_ref ** 3 + q8 / t_ref ** 2 + 2 * q9 / t_ref ** 3)
    return [shomate["Tmin"], shomate["Tmax"], q2, q3, q4, q5, q6, q7, q8, q9]


def inorganic_rows(first, shomate):
    params = inorganic_set(shomate)
    rows = [(first + i, v, None, None, None) for i, v in enumerate(params)]
    rows += [(first + 10 + i, None, u, None, None) for i, u in enumerate(INORGANIC_UNITS)]
    return rows


def number(value):
    """A number as the sample's SQL spells it."""
    if isinstance(value, float) and value.is_integer() and abs(value) < 1e15:
        return str(int(value))
    return repr(value) if isinstance(value, int) else f"{value:.10g}"


def string(text):
    """A C++ string literal."""
    escaped = text.replace("\\", "\\\\").replace('"', '\\"').replace("\n", "\\n")
    return f'"{escaped}"'


def value(item):
    """One value as the schema's helpers make it: a number spelled as an integer is one."""
    if item is None:
        return "null()"
    if isinstance(item, str):
        return f"text({string(item)})"
    spelling = number(item)
    return f"integer({spelling})" if re.fullmatch(r"-?[0-9]+", spelling) else f'real("{spelling}")'


def identifier(name):
    """kWaterRows for "Water", kNHexaneRows for "n-Hexane"."""
    words = re.findall(r"[A-Za-z0-9]+", name)
    return "k" + "".join(word[0].upper() + word[1:] for word in words) + "Rows"


class Block:
    """The property rows of one material, with the comment written before them."""

    def __init__(self, name, comment, material, rows):
        self.name, self.comment = identifier(name), comment
        self.rows = [(material,) + tuple(row) for row in rows]

    def array(self):
        lines = [f"inline constexpr Value {self.name}[] = {{"]
        lines += ["    " + ", ".join(value(v) for v in row) + "," for row in self.rows]
        return lines + ["};"]

    def entry(self):
        """Its entry of the list of rows: the comment, a string literal for each line, and the
        table, columns and array."""
        lines = self.comment.split("\n")
        literals = [string(line + "\n") for line in lines[:-1]] + [string(lines[-1]) + ","]
        text = ["    {" + literals[0]] + ["     " + literal for literal in literals[1:]]
        return text + [f'     "ActualMaterialProperty", kPropertyColumns, {self.name}}},']


def imported_rows(qxmat, chemsep):
    with tempfile.TemporaryDirectory() as folder:
        database = pathlib.Path(folder) / "import.db"
        subprocess.run([qxmat, "import", "chemsep", chemsep, "--db", str(database), "--only",
                        ",".join(name for _, name, _ in COMPOUNDS)], check=True,
                       stdout=subprocess.DEVNULL)
        columns = ", ".join(f"[{column}]" for column in PROPERTY_COLUMNS[1:])
        with sqlite3.connect(database) as db:
            ids = dict(db.execute("SELECT [MaterialName], [MaterialID] FROM [Material]"))
            return {name: db.execute(
                f"SELECT {columns} FROM [ActualMaterialProperty] WHERE [MaterialID] = ? "
                "ORDER BY [MaterialPropertyID]", (ids[name],)).fetchall()
                for _, name, _ in COMPOUNDS}


def blocks(qxmat, chemsep):
    """One block for each ChemSep compound, in the order of COMPOUNDS, then sodium chloride's."""
    compounds = {c.find("CompoundID").get("value"): c for c in ET.parse(chemsep).getroot()}
    imported = imported_rows(qxmat, chemsep)
    result = []
    for material, name, shown in COMPOUNDS:
        compound = compounds[name]
        rows = imported[name]
        index = compound.find("LibraryIndex").get("value")
        tc = float(compound.find("CriticalTemperature").get("value"))
        extra, notes = refits(compound, tc, {row[0] for row in rows})
        comment = "\n".join([f"{shown} (ChemSep {index})"] + [f"  {note}" for note in notes])
        result.append(Block(shown, comment, material, sorted(rows + extra)))
    result.append(Block("Sodium chloride ranges",
                        "Sodium chloride: NIST-JANAF heat capacity of the solid and of the gas",
                        SODIUM_CHLORIDE,
                        inorganic_rows(SOLID_INORGANIC_RANGES, SHOMATE_SOLID) +
                        inorganic_rows(IDEAL_GAS_INORGANIC_RANGES, SHOMATE_GAS)))
    return result


HEAD = """\
// Written by tools/sample-data/generate-sample-components.py: do not edit by hand.
#pragma once

#include <array>
#include <string_view>

#include "qxmaterial/platform/SchemaDefinition.h"

// The sample's property rows of its ChemSep compounds, and sodium chloride's heat capacity
// ranges, each value as the sample's SQL spells it. src/db/SampleRows.cpp places
// kComponentRows among the rows written by hand.
namespace qxm::schema::sample {

// One row of a table per line.
// clang-format off
"""

TAIL = """\
// clang-format on

}  // namespace qxm::schema::sample
"""


def header(qxmat, chemsep):
    generated = blocks(qxmat, chemsep)
    columns = ", ".join(string(column) for column in PROPERTY_COLUMNS)
    lines = [f"inline constexpr std::string_view kPropertyColumns[] = {{{columns}}};", ""]
    for block in generated:
        lines += block.array()
    lines += ["", "inline constexpr auto kComponentRows = std::to_array<Rows>({"]
    for block in generated:
        lines += block.entry()
    lines.append("});")
    return HEAD + "\n".join(lines) + "\n" + TAIL


def main():
    if len(sys.argv) not in (3, 4):
        sys.exit(__doc__)
    qxmat, chemsep = sys.argv[1], sys.argv[2]
    target = pathlib.Path(sys.argv[3] if len(sys.argv) == 4 else
                          pathlib.Path(__file__).parents[2] / "src/db/SampleComponentRows.h")
    target.write_text(header(qxmat, chemsep))
    print(f"wrote {target}; rebuild qxmat and regenerate data/sample/materials.sql with "
          "`qxmat db schema materials --sample`", file=sys.stderr)


if __name__ == "__main__":
    main()
