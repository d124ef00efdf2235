"""Components held by Python follow the library's counted handles: they stay valid when the
registry lets them go, and the next look-up loads anew."""

import gc
import sqlite3

import numpy as np

import qxmaterial

T = np.linspace(280.0, 420.0, 15)


def values(component):
    return (component.name, component.molecular_weight, component.heat_capacity(T).tolist(),
            component.density(T).tolist())


def test_held_components_survive_the_registry_clean_up(project):
    held = [qxmaterial.Component(m) for m in (1, 2, 3, 4)]
    before = [values(c) for c in held]
    qxmaterial.clean_up_components()
    assert [values(c) for c in held] == before
    fresh = qxmaterial.Component(2)
    assert values(fresh) == before[1]
    del held[1]
    gc.collect()
    assert values(fresh) == before[1]


def test_held_components_survive_the_registry_itself(project):
    held = [qxmaterial.Component(m) for m in (1, 2, 2, 3)]
    before = [values(c) for c in held]
    qxmaterial._destroy_registry()
    assert [values(c) for c in held] == before
    again = qxmaterial.Component(2)
    assert values(again) == before[1]
    # Let go in an order unlike the loading one, the last of each after the new registry.
    del held[2], held[0]
    qxmaterial._destroy_registry()
    del held[:]
    gc.collect()
    assert values(again) == before[1]


def test_another_project_loads_its_own_components(project, another_project):
    other = another_project
    with sqlite3.connect(other.parent / "materials.db") as db:
        db.execute("UPDATE [ActualMaterialProperty] SET [DoubleValue] = 50.0 "
                   "WHERE [MaterialID] = 2 AND [MaterialPropertyID] = 1")
    ethanol = qxmaterial.Component(2)
    qxmaterial.use_project(other)
    assert qxmaterial.Component(2).molecular_weight == 50.0
    assert ethanol.molecular_weight == 46.06844
    qxmaterial.use_project(project)
    assert qxmaterial.Component(2).molecular_weight == 46.06844
