"""Property tables of components and materials: their columns are the property methods over
the range, and a pandas DataFrame where pandas is installed."""

import numpy as np
import pytest

import qxmaterial

COMPONENT_PROPERTIES = {"heat_capacity": "J/kmole-K", "vapor_pressure": "Pa",
                        "heat_of_vaporization": "J/kmole", "density": "kmole/Cubic m",
                        "viscosity": "N-s/sqm", "thermal_conductivity": "watt/m-K"}
MATERIAL_PROPERTIES = {"density": "kmole/Cubic m", "heat_capacity": "J/kmole-K",
                       "viscosity": "N-s/sqm", "thermal_conductivity": "watt/m-K",
                       "heat_of_vaporization": "J/kmole", "heat_of_condensation": "J/kmole",
                       "liquid_vapor_pressure": "Pa", "transfer_density": "kmole/Cubic m"}


@pytest.fixture
def feed(project):
    qxmaterial.set_preferred_model("Liquid Mixture Density", "Rackett")
    return qxmaterial.Material([(qxmaterial.Component(1), 0.7), (qxmaterial.Component(2), 0.3)],
                               P=2e5, name="feed")


def test_the_columns_are_the_property_methods(project, feed):
    ethanol = qxmaterial.Component(2)
    for owner, properties in ((ethanol, COMPONENT_PROPERTIES), (feed, MATERIAL_PROPERTIES)):
        for name, unit in properties.items():
            table = owner.table(name, 280.0, 350.0, 10.0)
            assert (table.title, table.columns, table.units) == (owner.name, ["T", name],
                                                                 ["K", unit])
            np.testing.assert_array_equal(table["T"], np.arange(280.0, 351.0, 10.0))
            np.testing.assert_array_equal(table[name], getattr(owner, name)(table["T"]))
            assert len(table) == 8
            # The unit is the table's own spelling of the internal unit: to_user takes it.
            assert qxmaterial.to_user(2.5, unit, mw=18.0, density=55.0) == 2.5


@pytest.mark.parametrize("T_from, T_to, step, rows", [
    (300.0, 300.0, 1.0, 1),            # one row
    (300.0, 300.9, 0.3, 4),            # a step that meets T_to despite rounding
    (300.0, 301.0, 0.4, 3),            # one that does not
    (1.0, 10001.0, 1.0, 10001),        # the most rows
])
def test_the_range(project, T_from, T_to, step, rows):
    table = qxmaterial.Component(1).table("density", T_from, T_to, step)
    assert len(table) == rows and table["T"][0] == T_from and table["T"][-1] <= T_to + 1e-9


@pytest.mark.parametrize("arguments, message", [
    (("density", 300.0, 290.0, 1.0), "a table runs from"),
    (("density", 300.0, 310.0, 0.0), "a table runs from"),
    (("density", 0.0, 310.0, 1.0), "a table runs from"),
    (("density", 300.0, float("inf"), 1.0), "a table runs from"),
    (("density", 1.0, 10002.0, 1.0), "10002 rows; a table has at most 10001"),
    (("source", 300.0, 310.0, 1.0), '"source" is not a property of the table; they are heat'),
])
def test_ranges_and_properties_that_make_no_table(project, arguments, message):
    with pytest.raises(ValueError, match=message):
        qxmaterial.Component(1).table(*arguments)


def test_a_table_knows_only_its_columns(project):
    with pytest.raises(KeyError, match='no column "P"'):
        qxmaterial.Component(1).table("density", 300.0, 310.0, 5.0)["P"]


def test_to_frame(project, feed):
    pandas = pytest.importorskip("pandas")
    table = feed.table("liquid_vapor_pressure", 300.0, 350.0, 5.0)
    frame = table.to_frame()
    assert isinstance(frame, pandas.DataFrame)
    assert list(frame.columns) == ["T", "liquid_vapor_pressure"]
    assert frame.attrs == {"units": {"T": "K", "liquid_vapor_pressure": "Pa"}, "title": "feed"}
    np.testing.assert_array_equal(frame["liquid_vapor_pressure"].to_numpy(),
                                  table["liquid_vapor_pressure"])


def test_to_frame_without_pandas(project, monkeypatch):
    import builtins
    real_import = builtins.__import__

    def no_pandas(name, *args, **kwargs):
        if name == "pandas":
            raise ImportError("No module named 'pandas'")
        return real_import(name, *args, **kwargs)

    monkeypatch.delitem(__import__("sys").modules, "pandas", raising=False)
    monkeypatch.setattr(builtins, "__import__", no_pandas)
    table = qxmaterial.Component(1).table("viscosity", 300.0, 310.0, 5.0)
    assert len(table["viscosity"]) == 3            # the columns need nothing
    with pytest.raises(ImportError, match="to_frame needs pandas"):
        table.to_frame()
