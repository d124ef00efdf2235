"""Whole-array evaluation: every property over arrays of temperatures, element for element
the scalar call within 4 ulp (the vector loop's exp and pow), in the array's shape; bad
input."""

import concurrent.futures

import numpy as np
import pytest

import qxmaterial

METHODS = ["heat_capacity", "vapor_pressure", "heat_of_vaporization", "density", "viscosity",
           "thermal_conductivity"]
# Inside and outside the fitted ranges, the phase changes of the samples, and the
# temperatures the library answers with its neutral value; then a sweep of several blocks of
# the vector loop, across every fitted range.
TEMPERATURES = np.concatenate([
    [1.0, 77.35, 150.0, 273.15, 298.15, 351.8, 373.15, 500.0, 647.14, 1200.0, 0.0, -5.0,
     np.nan, np.inf],
    np.geomspace(20.0, 2000.0, 1500)])


# The array calls run the library's vector loop: each value within 4 units in the last place
# of the scalar call's.
MAX_ULP = 4


def assert_scalar_calls(result, expected):
    assert np.array_equal(np.isnan(result), np.isnan(expected))
    np.testing.assert_array_max_ulp(np.nan_to_num(result), np.nan_to_num(expected), maxulp=MAX_ULP)


def scalar_calls(method, temperatures, *args):
    return np.array([method(float(t), *args) for t in temperatures.ravel()]).reshape(
        temperatures.shape)


@pytest.mark.parametrize("material", [1, 2, 3, 4])
@pytest.mark.parametrize("name", METHODS)
def test_an_array_call_is_the_scalar_calls(project, material, name):
    method = getattr(qxmaterial.Component(material), name)
    result = method(TEMPERATURES)
    assert isinstance(result, np.ndarray) and result.dtype == np.float64
    assert_scalar_calls(result, scalar_calls(method, TEMPERATURES))


@pytest.mark.parametrize("temperatures", [
    [300.0, 310.0, 320.0],                              # a list
    np.array([[300, 310], [320, 330]]),                 # a 2-D array of integers
    np.arange(280.0, 400.0, 5.0)[::3],                  # not contiguous
    np.array([300.0, 350.0], dtype=np.float32),
    np.array([300.0, 350.0], dtype=">f8"),              # the other byte order
    np.array([], dtype=float),
], ids=["list", "2-D integers", "strided", "float32", "big-endian", "empty"])
def test_array_likes_keep_their_shape(project, temperatures):
    ethanol = qxmaterial.Component(2)
    result = ethanol.heat_capacity(temperatures)
    expected = scalar_calls(ethanol.heat_capacity, np.asarray(temperatures, dtype=float))
    assert result.shape == np.shape(temperatures)
    assert_scalar_calls(result, expected)


@pytest.mark.parametrize("temperature", [300, 300.0, np.float64(300.0), np.float32(300.0),
                                         np.int64(300), np.array(300.0)])
def test_a_number_gives_a_float(project, temperature):
    ethanol = qxmaterial.Component(2)
    result = ethanol.viscosity(temperature)
    assert type(result) is float
    assert result == ethanol.viscosity(300.0)


def test_density_over_an_array_at_a_pressure_and_phase(project):
    nitrogen = qxmaterial.Component(3)
    temperatures = np.linspace(200.0, 600.0, 9)
    vapor = qxmaterial.Phase.VAPOR
    assert_scalar_calls(nitrogen.density(temperatures, 5e5, vapor),
                        scalar_calls(nitrogen.density, temperatures, 5e5, vapor))


@pytest.mark.parametrize("temperatures", ["300", None, True, [300.0, "hot"], [300.0, None],
                                          np.array([300 + 1j]), {"T": 300.0}, [[300.0], [1, 2]]])
def test_temperatures_that_are_not_numbers_raise_type_error(project, temperatures):
    with pytest.raises(TypeError, match="temperatures must be a number or an array of numbers"):
        qxmaterial.Component(2).density(temperatures)


@pytest.mark.parametrize("name", METHODS)
def test_a_sweep_of_every_sample_stays_within_4_ulp(project, name):
    temperatures = np.linspace(50.0, 1500.0, 20_001)
    for material in (1, 2, 3, 4):
        method = getattr(qxmaterial.Component(material), name)
        assert_scalar_calls(method(temperatures), scalar_calls(method, temperatures))


def test_threads_evaluate_arrays_while_others_load_components(project):
    temperatures = np.linspace(250.0, 450.0, 200_000)
    expected = {m: qxmaterial.Component(m).vapor_pressure(temperatures) for m in (1, 2, 3)}

    def evaluate(material):
        if material == 0:
            qxmaterial.clean_up_components()
            return None
        return qxmaterial.Component(material).vapor_pressure(temperatures)

    work = [1, 2, 3, 0] * 6
    with concurrent.futures.ThreadPoolExecutor(max_workers=4) as pool:
        results = list(pool.map(evaluate, work))
    for material, result in zip(work, results):
        if material:
            np.testing.assert_array_equal(result, expected[material])
