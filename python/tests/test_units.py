"""Unit conversion against the unit table, and its errors."""

import json
import math
import subprocess

import numpy as np
import pytest

import qxmaterial

MW = 18.01528      # kg/kmol
DENSITY = 55.3     # kmol/m3
ATMOSPHERE = 101325.0


def basis(row):
    return {"mw": MW, "density": DENSITY}


def expected_internal(row, value):
    """The table's own arithmetic, user to internal."""
    scaled = row.factor * value + (ATMOSPHERE if row.gauge else row.offset)
    return {1: scaled / MW, 2: scaled, 3: scaled * DENSITY, 4: scaled * MW,
            5: scaled / DENSITY}[row.type]


@pytest.mark.parametrize("row", qxmaterial.units(), ids=lambda row: row.name)
def test_every_unit_converts_as_its_row_says_and_back(row):
    internal = qxmaterial.to_internal(3.5, row.name, **basis(row))
    # Names the table holds twice in different case convert through the first row.
    first = qxmaterial.unit(row.name)
    assert internal == pytest.approx(expected_internal(first, 3.5), rel=1e-12)
    assert qxmaterial.to_user(internal, row.name, **basis(row)) == pytest.approx(3.5, rel=1e-9)


@pytest.mark.parametrize("value, unit, kwargs, internal", [
    (25.0, "C", {}, 298.15),
    (212.0, "F", {}, 373.15),
    (1.0, "bar", {}, 1e5),
    (1.0, "kg", {"mw": MW}, 1.0 / MW),
    (1000.0, "kg/Cubic m", {"mw": MW}, 1000.0 / MW),
    (1.0, "KJ/kg", {"mw": MW}, 1000.0 * MW),
])
def test_known_values(value, unit, kwargs, internal):
    assert qxmaterial.to_internal(value, unit, **kwargs) == pytest.approx(internal, rel=1e-12)
    assert qxmaterial.to_user(internal, unit, **kwargs) == pytest.approx(value, rel=1e-12)


def test_unit_names_are_found_in_any_case():
    assert qxmaterial.unit("kg").name == qxmaterial.unit("KG").name
    assert qxmaterial.to_internal(25.0, "c") == pytest.approx(298.15)


def test_not_set_passes_through_to_internal_and_gives_zero_to_user():
    assert qxmaterial.to_internal(1e35, "C") == 1e35
    assert qxmaterial.to_user(1e35, "C") == 0.0


def test_arrays_convert_element_by_element_in_their_shape():
    values = np.array([[0.0, 25.0], [100.0, -40.0]])
    converted = qxmaterial.to_internal(values, "C")
    assert converted.shape == (2, 2)
    assert converted.tolist() == [[qxmaterial.to_internal(v, "C") for v in row]
                                  for row in values.tolist()]
    assert qxmaterial.to_user([273.15, 373.15], "C").tolist() == pytest.approx([0.0, 100.0])


@pytest.mark.parametrize("convert", [qxmaterial.to_internal, qxmaterial.to_user])
@pytest.mark.parametrize("value", [1.0, np.array([1.0, 2.0])])
def test_an_unknown_unit_raises_value_error_naming_it(convert, value):
    with pytest.raises(ValueError, match='Unit String = "furlong"'):
        convert(value, "furlong")


def test_a_unit_that_is_not_in_the_table_is_looked_up_in_vain():
    with pytest.raises(ValueError, match='"furlong" is not in the unit table$'):
        qxmaterial.unit("furlong")


# Units as users write them: every error names the table's closest spellings, which convert.
@pytest.mark.parametrize("written, suggested", [
    ("kg/m3", "kg/Cubic m"), ("g/cm3", "g/cc or g/ml"), ("J/mol-K", "J/kmole-K or KJ/kmole-K"),
    ("degC", "C"), ("kmol/m3", "kmole/Cubic m"),
])
def test_an_unknown_unit_names_the_closest_spellings_of_the_table(written, suggested):
    hint = f"; did you mean {suggested}?"
    for call in (lambda: qxmaterial.to_internal(1.0, written, mw=MW, density=DENSITY),
                 lambda: qxmaterial.to_user(1.0, written, mw=MW, density=DENSITY),
                 lambda: qxmaterial.unit(written)):
        with pytest.raises(ValueError) as raised:
            call()
        assert str(raised.value).endswith(hint)
    for name in suggested.split(" or "):
        assert qxmaterial.unit(name).name.lower() == name.lower()
        qxmaterial.to_internal(1.0, name, mw=MW, density=DENSITY)


def test_a_unit_the_table_holds_converts_without_a_suggestion():
    assert qxmaterial.to_internal(1.0, "kPa") == 1000.0
    assert qxmaterial.unit("kPa").name == "kPa"


@pytest.mark.parametrize("unit, missing, its_unit", [
    ("kg", "mw", "g/mol"), ("KJ/kg", "mw", "g/mol"), ("liter", "density", "kmole/Cubic m"),
])
def test_a_unit_on_a_mass_or_volume_basis_needs_what_it_converts_through(unit, missing, its_unit):
    with pytest.raises(ValueError, match=f"give {missing}, .* in {its_unit}$"):
        qxmaterial.to_internal(1.0, unit)
    assert qxmaterial.unit(its_unit).name == its_unit


def test_values_that_are_not_numbers_raise_type_error():
    for value in ["25", None, [1.0, "x"]]:
        with pytest.raises(TypeError, match="values must be a number or an array of numbers"):
            qxmaterial.to_internal(value, "C")


def test_nan_converts_to_nan():
    assert math.isnan(qxmaterial.to_internal(float("nan"), "C"))


def units_named_in(value):
    if isinstance(value, dict):
        for key in ("unit", "internal unit"):
            if isinstance(value.get(key), str):
                yield value[key]
        for inner in value.values():
            yield from units_named_in(inner)
    elif isinstance(value, list):
        for inner in value:
            yield from units_named_in(inner)


# What qxmat prints beside its values, internal units as well as user units, are spellings
# the table holds. A cost is per kmol, J or s in any currency, which no one row is; no row
# converts to K/s with a factor of 1.
@pytest.mark.parametrize("command, among", [
    (["props", "Aqueous ethanol", "--project", "."], {"J/kmole-K", "kmole/Cubic m", "kg/Cubic m"}),
    (["component", "ethanol", "--db", "materials.db"], {"N-s/sqm", "watt/m-K", "g/mol"}),
    (["units"], {"kmole", "J/kmole-K", "kmole/Cubic m", "Cubic m/kmole"}),
])
def test_every_unit_qxmat_names_is_a_spelling_of_the_table(qxmat, sample_folder, command, among):
    printed = subprocess.run([str(qxmat), *command, "--format", "json"], cwd=sample_folder,
                             capture_output=True, text=True, check=True)
    units = set(units_named_in(json.loads(printed.stdout)))
    units -= {"", "per kmol", "cost per kmol, J or s", "K/s"}
    assert among <= units
    for name in units:
        assert qxmaterial.unit(name).name.lower() == name.lower()
