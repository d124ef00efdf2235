"""Components of the sample materials against the C++ results and independent values, and
the errors of looking one up."""

import math
import os
import re
import sqlite3
import subprocess
import sys

import numpy as np
import pytest

import qxmaterial

SAMPLE_IDS = [1, 2, 3, 4]

# qxmat component's line names and the module's names.
CONSTANTS = {
    "molecular weight": "molecular_weight",
    "critical temperature": "critical_temperature",
    "critical pressure": "critical_pressure",
    "critical molar volume": "critical_molar_volume",
    "critical compressibility": "critical_compressibility",
    "Rackett compressibility": "rackett_critical_compressibility",
    "normal boiling point": "boiling_point",
}
PROPERTIES = {
    "heat capacity": "heat_capacity",
    "vapour pressure": "vapor_pressure",
    "heat of vaporisation": "heat_of_vaporization",
    "density": "density",
    "viscosity": "viscosity",
    "thermal conductivity": "thermal_conductivity",
}


def cxx_results(qxmat, database, material, temperature):
    """Every value qxmat component prints in internal units, by its line name (8 digits)."""
    out = subprocess.run([str(qxmat), "component", str(material), "--T", repr(temperature),
                          "--db", str(database)], check=True, capture_output=True,
                         text=True).stdout
    values = {}
    for line in out.splitlines():
        match = re.match(r"  (\S.*?)\s{2,}(not set|[-+0-9.e]+)", line)
        if match:
            values[match[1]] = None if match[2] == "not set" else float(match[2])
    return values


@pytest.mark.parametrize("material", SAMPLE_IDS)
@pytest.mark.parametrize("temperature", [298.15, 350.0, 420.0])
def test_values_are_those_of_the_cxx_library(project, qxmat, material, temperature):
    expected = cxx_results(qxmat, project.parent / "materials.db", material, temperature)
    component = qxmaterial.Component(material)
    for line, name in CONSTANTS.items():
        value = getattr(component, name)
        assert value == pytest.approx(expected[line], rel=1e-7), name
    for line, name in PROPERTIES.items():
        value = getattr(component, name)(temperature)
        assert value == pytest.approx(expected[line], rel=1e-7), name


def test_ethanol_against_its_correlations(project):
    ethanol = qxmaterial.Component(2)
    T = 300.0
    # DIPPR 105 liquid density and DIPPR 101 vapour pressure with the stored coefficients.
    density = 1.3539 / 0.24957 ** (1 + (1 - T / 515.66) ** 0.22099)
    vapor_pressure = math.exp(88.0754 - 7652.06 / T - 9.471507 * math.log(T)
                              + 5.928087e-06 * T ** 2)
    assert ethanol.density(T) == pytest.approx(density, rel=1e-12)
    assert ethanol.vapor_pressure(T) == pytest.approx(vapor_pressure, rel=1e-12)


def test_names_phase_and_categories(project):
    ethanol = qxmaterial.Component(2)
    assert (ethanol.component_id, ethanol.name, ethanol.alias) == (2, "Ethanol", "EtOH")
    assert ethanol.phase == qxmaterial.Phase.LIQUID1
    assert ethanol.regulatory_categories == ["VOC"]
    assert ethanol.is_voc and not ethanol.is_hap
    assert repr(ethanol) == "Component(2, 'Ethanol')"
    assert qxmaterial.Component(4).phase == qxmaterial.Phase.SOLID


def test_constants_are_read_only_and_none_when_not_set(project):
    water = qxmaterial.Component(1)
    with pytest.raises(AttributeError):
        water.molecular_weight = 1.0
    assert water.void_fraction is None


def test_density_takes_pressure_and_phase(project):
    nitrogen = qxmaterial.Component(3)
    vapor = qxmaterial.Phase.VAPOR
    # The vapour is an ideal gas at these conditions: the density follows the pressure.
    assert nitrogen.density(300.0, 2e5, vapor) == pytest.approx(
        2 * nitrogen.density(300.0, 1e5, vapor), rel=1e-9)
    assert nitrogen.density(300.0, P=1e5, phase=vapor) == pytest.approx(1e5 / (8314.46 * 300.0),
                                                                         rel=1e-3)


def test_a_phase_made_from_another_number_is_refused(project):
    with pytest.raises(ValueError, match="7 is not a phase"):
        qxmaterial.Component(3).density(300.0, phase=qxmaterial.Phase(7))


# At or below 0 K, of any size, and not a number: no temperature, each property's neutral value.
NO_TEMPERATURES = [0.0, -0.0, -1e-300, -1.0, -1e30, -math.inf]


@pytest.mark.parametrize("material", SAMPLE_IDS)
@pytest.mark.parametrize("name", PROPERTIES.values())
def test_temperatures_at_or_below_zero_give_the_neutral_value(project, material, name):
    method = getattr(qxmaterial.Component(material), name)
    neutral = method(math.nan)
    assert math.isfinite(neutral) and neutral >= 0
    assert [method(T) for T in NO_TEMPERATURES] == [neutral] * len(NO_TEMPERATURES)
    np.testing.assert_array_equal(method(np.array(NO_TEMPERATURES)), neutral)


def test_a_huge_negative_temperature_gives_the_default_heat_capacity(project):
    assert qxmaterial.Component(2).heat_capacity(-1e30) == 75337.21


def test_components_of_one_identifier_share_the_library_data(project):
    assert qxmaterial.Component(2).heat_capacity(330.0) == qxmaterial.Component(2).heat_capacity(330.0)


@pytest.mark.parametrize("material", [99, 0, -1])
def test_a_material_that_is_not_there_raises_key_error(project, material):
    with pytest.raises(KeyError, match=f"material {material} is not in the materials database"):
        qxmaterial.Component(material)


def test_without_a_project_a_component_asks_for_one():
    # A fresh interpreter: once named, a project stays until another is.
    script = ("import qxmaterial\n"
              "assert qxmaterial.materials_database() is None\n"
              "try:\n"
              "    qxmaterial.Component(1)\n"
              "except ValueError as error:\n"
              "    print(error)\n")
    run = subprocess.run([sys.executable, "-c", script], capture_output=True, text=True,
                         check=True)
    assert "use_project" in run.stdout


@pytest.mark.parametrize("project_path, database_dir, refusal", [
    ("", "", "project_path: No database file was named"),
    (":memory:", "", 'project_path: ":memory:" names no file'),
    ("file:project.db", "", 'project_path: "file:project.db" is a URI'),
    ("FILE:///p.db?mode=memory", "", "is a URI"),
    ("project.db", ":memory:", 'database_dir: ":memory:" names no file'),
    ("project.db", "file:shared", 'database_dir: "file:shared" is a URI'),
])
def test_use_project_refuses_what_names_no_file(project, project_path, database_dir, refusal):
    before = qxmaterial.materials_database()
    with pytest.raises(ValueError, match=re.escape(refusal)):
        qxmaterial.use_project(project_path, database_dir)
    assert qxmaterial.materials_database() == before
    assert qxmaterial.Component(2).name == "Ethanol"


@pytest.mark.parametrize("name", [":memory:", "file:materials.db", ""])
def test_create_database_refuses_what_names_no_file(tmp_path, monkeypatch, name):
    monkeypatch.chdir(tmp_path)
    with pytest.raises(qxmaterial.DatabaseError):
        qxmaterial.create_database("materials", name)
    assert list(tmp_path.iterdir()) == []


def test_a_missing_materials_database_is_named(tmp_path):
    qxmaterial.use_project(tmp_path / "project.db", tmp_path / "nowhere")
    with pytest.raises(qxmaterial.DatabaseError, match="nowhere"):
        qxmaterial.Component(1)


def test_a_server_password_is_never_shown(tmp_path):
    # The configuration is read once a process: a fresh interpreter reads this one.
    config = tmp_path / "qxmaterial.conf"
    config.write_text("database.materials = postgresql://u:secret@127.0.0.1:1/m\n")
    script = ("import qxmaterial\n"
              f"qxmaterial.use_project({str(tmp_path / 'project.db')!r})\n"
              "print(qxmaterial.materials_database())\n"
              "try:\n"
              "    qxmaterial.Component(1)\n"
              "except qxmaterial.DatabaseError as error:\n"
              "    print(error)\n")
    run = subprocess.run([sys.executable, "-c", script], capture_output=True, text=True,
                         check=True, env={**os.environ, "QXMATERIAL_CONFIG": str(config)})
    shown = run.stdout.splitlines()
    assert shown[0] == "postgresql://u:***@127.0.0.1:1/m"
    assert shown[1].startswith('materials database "postgresql://u:***@127.0.0.1:1/m": ')
    assert "secret" not in run.stdout + run.stderr


def test_create_database_refuses_an_existing_file_and_an_unknown_kind(tmp_path):
    path = tmp_path / "materials.db"
    qxmaterial.create_database("materials", path)
    with pytest.raises(qxmaterial.DatabaseError, match="already exists"):
        qxmaterial.create_database("materials", path)
    qxmaterial.create_database("materials", path, sample=True, replace=True)
    # The sample materials: 25, water, ethanol, nitrogen and sodium chloride among them.
    stored = sqlite3.connect(path).execute("SELECT [MaterialID] FROM [Material]").fetchall()
    assert len(stored) == 25 and {(1,), (2,), (3,), (4,)} <= set(stored)
    with pytest.raises(ValueError, match='"recipes" is not a kind of database'):
        qxmaterial.create_database("recipes", tmp_path / "other.db")


def test_use_project_follows_the_database_folder(tmp_path):
    project = tmp_path / "p" / "project.db"
    qxmaterial.use_project(project)
    assert qxmaterial.materials_database() == str(tmp_path / "p" / "materials.db")
    qxmaterial.use_project(project, tmp_path / "shared")
    assert qxmaterial.materials_database() == str(tmp_path / "shared" / "materials.db")


def cxx_sources(qxmat, database, material, temperature):
    """The line qxmat component prints below each property, where its value came from."""
    out = subprocess.run([str(qxmat), "component", str(material), "--T", repr(temperature),
                          "--db", str(database)], check=True, capture_output=True,
                         text=True).stdout.splitlines()
    return {re.match(r"  (\S.*?)\s{2,}", line)[1]: below.removeprefix("    from ")
            for line, below in zip(out, out[1:]) if below.startswith("    from ")}


@pytest.mark.parametrize("material", SAMPLE_IDS)
@pytest.mark.parametrize("temperature", [298.15, 450.0])
def test_sources_are_those_qxmat_shows(project, qxmat, material, temperature):
    expected = cxx_sources(qxmat, project.parent / "materials.db", material, temperature)
    component = qxmaterial.Component(material)
    assert {line: str(component.source(name, temperature))
            for line, name in PROPERTIES.items()} == expected


def test_a_source_tells_kind_form_and_range(project):
    ethanol = qxmaterial.Component(2)
    inside, past = ethanol.source("heat_capacity", 300.0), ethanol.source("heat_capacity", 450.0)
    assert (inside.kind, inside.form, past.kind, past.form) == (
        "correlation", "DIPPR 100", "extrapolated", "DIPPR 100")
    low, high = inside.range
    assert low < 300.0 < high < 450.0 and past.range == inside.range
    assert past.text == f"DIPPR 100 extrapolated past {low:g}-{high:g} K"
    assert ethanol.source("density", 300.0, phase=qxmaterial.Phase.VAPOR).form == "ideal gas"
    # The solid sample has no viscosity: the library's default, plainly.
    default = qxmaterial.Component(4).source("viscosity")
    assert (default.kind, default.range) == ("default", None)
    assert default.text.startswith("library default 0.00092 N-s/sqm")


def test_an_unknown_property_name_raises_value_error_listing_the_names(project):
    with pytest.raises(ValueError, match='"enthalpy" is not a property; the properties are '
                                         'heat_capacity, vapor_pressure, .*, density'):
        qxmaterial.Component(2).source("enthalpy")
