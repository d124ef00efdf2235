"""Materials built from components, amounts and phases: against the C++ results of qxmat
mixture, over arrays, their errors and their lifetime."""

import gc
import re
import subprocess

import numpy as np
import pytest

import qxmaterial

Phase = qxmaterial.Phase

# (id, amount, unit, phase) parts, as qxmat mixture takes them.
MIXTURES = {
    "water and ethanol": [(1, 0.7, "LIQUID1"), (2, 0.3, "LIQUID1")],
    "with a vapour": [(1, 0.7, "LIQUID1"), (2, 0.3, "LIQUID1"), (3, 1.0, "VAPOR")],
    "brine with a solid": [(1, 5.0, "LIQUID1"), (4, 0.5, "SOLID"), (2, 0.2, "LIQUID2")],
}
PROPERTIES = {
    "density": lambda m: m.density(),
    "heat capacity": lambda m: m.heat_capacity(),
    "viscosity": lambda m: m.viscosity(),
    "thermal conductivity": lambda m: m.thermal_conductivity(),
    "heat of vaporisation": lambda m: m.heat_of_vaporization(),
    "heat of condensation": lambda m: m.heat_of_condensation(),
    "liquid vapour pressure": lambda m: m.liquid_vapor_pressure(),
    "heat to warm by 10 K": lambda m: m.heat_per_mole(m.temperature, m.temperature + 10),
    "molecular weight": lambda m: m.molecular_weight,
}
TRANSFER = {
    "density": lambda m: m.transfer_density(),
    "heat capacity": lambda m: m.transfer_heat_capacity,
    "molecular weight": lambda m: m.transfer_molecular_weight,
    "viscosity": lambda m: m.transfer_viscosity,
}


def material_of(parts, **kwargs):
    return qxmaterial.Material([(qxmaterial.Component(i), amount, Phase.__members__[phase])
                                for i, amount, phase in parts], **kwargs)


def cxx_results(qxmat, database, parts, model, T, P):
    """The values qxmat mixture prints in internal units, by (section, line name)."""
    command = [str(qxmat), "mixture", "--db", str(database), "--model", model,
               "--T", repr(T), "--P", repr(P)]
    for i, amount, phase in parts:
        command += ["--component", f"{i}:{amount!r}:kmole:{phase}"]
    out = subprocess.run(command, check=True, capture_output=True, text=True).stdout
    values, section = {}, None
    for line in out.splitlines():
        if line and not line.startswith(" "):
            section = line.split(" ")[0]
        match = re.match(r"  (\S.*?)\s{2,}([-+0-9.e]+)", line)
        if match:
            values[(section, match[1])] = float(match[2])
    return values


@pytest.mark.parametrize("model", ["Ideal", "Rackett"])
@pytest.mark.parametrize("mixture", MIXTURES)
def test_values_are_those_of_the_cxx_library(project, qxmat, model, mixture):
    parts = MIXTURES[mixture]
    T, P = 330.0, 2.0e5
    expected = cxx_results(qxmat, project.parent / "materials.db", parts, model, T, P)
    qxmaterial.set_preferred_model("Liquid Mixture Density", model)
    material = material_of(parts, T=T, P=P)
    for name, value in PROPERTIES.items():
        assert value(material) == pytest.approx(expected[("Properties", name)], rel=1e-7), name
    for name, value in TRANSFER.items():
        assert value(material) == pytest.approx(expected[("Transfer", name)], rel=1e-7), name


def test_composition(project):
    material = material_of(MIXTURES["with a vapour"], name="feed")
    water, ethanol = qxmaterial.Component(1), qxmaterial.Component(2)
    assert material.name == "feed"
    assert material.phase_fractions == pytest.approx({Phase.LIQUID1: 0.5, Phase.VAPOR: 0.5})
    assert [c.name for c in material.components] == ["Water", "Ethanol", "Nitrogen"]
    assert material.mole_fraction(ethanol) == pytest.approx(0.15)
    assert material.mole_fraction(ethanol, Phase.LIQUID1) == pytest.approx(0.3)
    assert material.mole_fraction(water, Phase.VAPOR) == 0.0
    assert material.phase_fraction(Phase.SOLID) == 0.0
    assert repr(material) == "Material('feed', 3 components)"


def test_parts_without_a_phase_enter_the_components_own(project):
    material = qxmaterial.Material([(qxmaterial.Component(1), 1.0),
                                    (qxmaterial.Component(3), np.int64(1))])
    assert material.phase_fractions == pytest.approx({Phase.LIQUID1: 0.5, Phase.VAPOR: 0.5})


def test_amounts_in_a_mass_unit(project):
    water, ethanol = qxmaterial.Component(1), qxmaterial.Component(2)
    by_mass = qxmaterial.Material([(water, 18.01528), (ethanol, 2 * 46.06844)], unit="kg")
    assert by_mass.mole_fraction(ethanol) == pytest.approx(2 / 3)


def test_arrays_are_the_scalar_calls(project):
    qxmaterial.set_preferred_model("Liquid Mixture Density", "Rackett")
    material = material_of(MIXTURES["with a vapour"], P=3e5)
    temperatures = np.array([[280.0, 300.0, 330.0], [360.0, np.nan, -1.0]])
    for method in (material.density, material.heat_capacity, material.viscosity,
                   material.thermal_conductivity, material.heat_of_vaporization,
                   material.heat_of_condensation, material.liquid_vapor_pressure,
                   material.transfer_density):
        result = method(temperatures)
        assert result.shape == temperatures.shape
        np.testing.assert_array_equal(result.ravel(),
                                      [method(float(t)) for t in temperatures.ravel()])


@pytest.mark.parametrize("mixture", MIXTURES)
def test_temperatures_below_zero_of_any_size_give_one_neutral_value(project, mixture):
    qxmaterial.set_preferred_model("Liquid Mixture Density", "Ideal")
    material = material_of(MIXTURES[mixture], P=3e5)
    for method in (material.density, material.heat_capacity, material.viscosity,
                   material.thermal_conductivity, material.heat_of_vaporization,
                   material.heat_of_condensation, material.liquid_vapor_pressure,
                   material.transfer_density):
        neutral = method(-1.0)
        assert np.isfinite(neutral) and neutral >= 0, method.__name__
        assert [method(T) for T in (-1e-300, -1e30, -np.inf)] == [neutral] * 3, method.__name__


def test_the_state_and_heating_one_mole(project):
    material = material_of(MIXTURES["water and ethanol"], T=300.0, P=2e5)
    assert (material.temperature, material.pressure) == (300.0, 2e5)
    assert material.density() == material.density(300.0, 2e5)
    Q = material.heat_per_mole(300.0, 320.0)
    assert material.heat_one_mole(Q) == pytest.approx(320.0, abs=1e-3)
    material.temperature = float("nan")   # not physical: the ambient temperature
    assert material.temperature == pytest.approx(298.0)


def test_the_liquid_density_follows_the_projects_model(project, another_project):
    material = material_of(MIXTURES["water and ethanol"], T=300.0)
    assert qxmaterial.preferred_model("Liquid Mixture Density") is None
    assert material.density() == 0.0          # the library's value without a model
    qxmaterial.set_preferred_model("Liquid Mixture Density", "Ideal")
    ideal = material.density()
    qxmaterial.set_preferred_model("liquid mixture density", "Rackett")
    assert qxmaterial.preferred_model("Liquid Mixture Density") == "Rackett"
    assert material.density() not in (0.0, ideal)
    qxmaterial.use_project(another_project)
    assert qxmaterial.preferred_model("Liquid Mixture Density") is None


@pytest.mark.parametrize("parts, message", [
    ([], "at least one part"),
    ([(1, 1.0)], "no Component"),
    (["water"], "a part is a tuple"),
    ([("c", 1.0, Phase.SOLID, 4)], "a part is a tuple"),
    ([("c", -1.0)], "0 or more"),
    ([("c", float("nan"))], "0 or more"),
    ([("c", "1")], "0 or more"),
    ([("c", 1.0, "LIQUID1")], "no qxmaterial.Phase"),
    ([("c", 1.0, Phase(7))], "7 is not a phase"),
])
def test_bad_parts_raise_value_error(project, parts, message):
    water = qxmaterial.Component(1)
    parts = [tuple(water if field == "c" else field for field in part)
             if isinstance(part, tuple) else part for part in parts]
    with pytest.raises(ValueError, match=message):
        qxmaterial.Material(parts)


def test_a_unit_that_is_not_one_of_amount_or_mass(project):
    with pytest.raises(ValueError, match='"liter" is not a unit of amount or mass'):
        qxmaterial.Material([(qxmaterial.Component(1), 1.0)], unit="liter")


def test_a_material_keeps_its_components_past_the_registry(project):
    material = qxmaterial.Material((qxmaterial.Component(i), 1.0) for i in (1, 2, 3))
    before = (material.density(310.0), material.heat_capacity(310.0), material.molecular_weight)
    gc.collect()
    qxmaterial.clean_up_components()
    qxmaterial._destroy_registry()
    assert (material.density(310.0), material.heat_capacity(310.0),
            material.molecular_weight) == before
    components = material.components
    del material
    gc.collect()
    assert [c.name for c in components] == ["Water", "Ethanol", "Nitrogen"]
