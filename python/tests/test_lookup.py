"""Components named by name or CAS code, and the list of the database's materials, on the
sample materials (Water and Process water share a CAS code; several names hold "anol")."""

import re

import pytest

import qxmaterial


@pytest.mark.parametrize("arguments", [
    ((2,), {}),
    (("ethanol",), {}),
    (("ETHANOL",), {}),
    ((" Ethanol ",), {}),
    (("64-17-5",), {}),
    (("2",), {}),
    ((), {"cas": "64-17-5"}),
])
def test_a_component_is_found_by_identifier_name_or_cas(project, arguments):
    args, kwargs = arguments
    component = qxmaterial.Component(*args, **kwargs)
    assert component.component_id == 2
    assert component.name == "Ethanol"


@pytest.mark.parametrize("arguments, candidates", [
    (("wat",), ["1 Water (7732-18-5)", "19 Process water (7732-18-5)"]),
    (("7732-18-5",), ["1 Water (7732-18-5)", "19 Process water (7732-18-5)"]),
    ((), ["1 Water (7732-18-5)", "19 Process water (7732-18-5)"]),
])
def test_several_candidates_are_named_in_the_error(project, arguments, candidates):
    kwargs = {} if arguments else {"cas": "7732-18-5"}
    with pytest.raises(ValueError, match="materials match") as error:
        qxmaterial.Component(*arguments, **kwargs)
    for candidate in candidates:
        assert candidate in str(error.value)


@pytest.mark.parametrize("arguments, message", [
    ((("Propanol",), {}), 'is named "Propanol" or has it for its CAS code'),
    ((("",), {}), 'is named ""'),
    (((), {"cas": "ethanol"}), 'has the CAS code "ethanol"'),
    (((), {"cas": "71-23-8"}), 'has the CAS code "71-23-8"'),
])
def test_a_name_of_no_material_raises_key_error(project, arguments, message):
    args, kwargs = arguments
    with pytest.raises(KeyError, match=re.escape(message)):
        qxmaterial.Component(*args, **kwargs)


def test_components_lists_every_material_or_the_matches(project):
    every = qxmaterial.components()
    assert [row["id"] for row in every] == sorted(row["id"] for row in every)
    assert {"id": 2, "name": "Ethanol", "cas": "64-17-5", "formula": "EtOH"} in every
    dry_cell_mass = next(row for row in every if row["id"] == 18)
    assert dry_cell_mass["cas"] is None
    assert [row["id"] for row in qxmaterial.components(match="ANOL")] == [2, 5, 20]
    assert [row["id"] for row in qxmaterial.components(match="-18-5")] == [1, 19]
    assert [row["id"] for row in qxmaterial.components(match="C6H")] == [8, 14, 17]
    assert qxmaterial.components(match="no such text") == []


def test_lookup_reports_an_unreadable_database(tmp_path):
    qxmaterial.use_project(tmp_path / "project.db", tmp_path / "nowhere")
    for lookup in (lambda: qxmaterial.Component("ethanol"),
                   lambda: qxmaterial.Component(cas="64-17-5"),
                   lambda: qxmaterial.components()):
        with pytest.raises(qxmaterial.DatabaseError, match="nowhere"):
            lookup()
