"""Projects opened as the host opens them: their materials, the compositions written to the
results database and the composition reports, against the C++ results of qxmat."""

import gc
import os
import pathlib
import re
import sqlite3
import subprocess
import sys

import pytest

import qxmaterial

Phase = qxmaterial.Phase


def test_a_project_lists_and_reads_its_materials(sample_folder):
    with qxmaterial.Project(sample_folder) as project:
        assert not project.closed
        listed = {m["id"]: m for m in project.materials()}
        assert listed[1] == {"id": 1, "name": "Water", "kind": "PureComp"}
        assert listed[20]["kind"] == "Mixture" and listed[25]["kind"] == "Cell"
        by_name = project.material("aqueous ETHANOL")
        assert (by_name.material_id, by_name.name) == (20, "Aqueous ethanol")
        assert project.material(20).phases.keys() == by_name.phases.keys()
        assert project.material("64-17-5").material_id == 2         # by CAS code
        brine = project.material(22)
        phases = brine.phases
        assert list(phases) == [Phase.LIQUID1, Phase.SOLID]
        assert [(c.name, x) for c, x in phases[Phase.SOLID]] == [("Sodium chloride", 1.0)]
        cells = project.material("yeast cells")
        assert Phase.CELL1 in cells.phases                  # the cell types of step 1
    assert project.closed
    assert "closed" in repr(project)
    # Materials read stay valid after the project has gone.
    del project
    gc.collect()
    assert brine.phases.keys() == phases.keys() and brine.density() > 0


def test_a_project_database_file_opens_the_same_project(sample_folder):
    with qxmaterial.Project(sample_folder / "project.db") as project:
        assert project.material(22).name == "Brine with salt crystals"
        assert project.results_database == str(sample_folder / "results.db")


@pytest.mark.parametrize("key, error, message", [
    (99, KeyError, "material 99 is not in the project"),
    ("no such thing", KeyError, "no material"),
    ("e", ValueError, "materials match"),
])
def test_materials_the_project_does_not_hold(sample_folder, key, error, message):
    with qxmaterial.Project(sample_folder) as project:
        with pytest.raises(error, match=message):
            project.material(key)


def test_one_project_is_open_at_a_time(sample_folder, another_project, tmp_path):
    with pytest.raises(FileNotFoundError, match="no project database"):
        qxmaterial.Project(tmp_path / "nowhere")
    project = qxmaterial.Project(sample_folder)
    with pytest.raises(ValueError, match="is open; close it first"):
        qxmaterial.Project(another_project.parent)
    with pytest.raises(ValueError, match="use_project: the project .* is open"):
        qxmaterial.use_project(another_project)
    project.close()
    project.close()
    for call in (project.materials, lambda: project.material(1)):
        with pytest.raises(ValueError, match="is closed"):
            call()
    with qxmaterial.Project(another_project.parent) as other:
        assert other.material(2).name == "Ethanol"
    qxmaterial.use_project(another_project)


def test_a_project_without_its_materials_database(tmp_path):
    qxmaterial.create_database("project", tmp_path / "project.db")
    with pytest.raises(FileNotFoundError, match="no materials database"):
        qxmaterial.Project(tmp_path)
    # Nothing stays open: the project opens once the materials database is there.
    qxmaterial.create_database("materials", tmp_path / "materials.db", sample=True)
    with qxmaterial.Project(tmp_path) as project:
        assert project.material(1).name == "Water"


def results_rows(database):
    with sqlite3.connect(database) as db:
        phases = db.execute("SELECT StreamID, UtilityID, ContentsID, AirEmissionID, Phase, "
                            "MassPhaseFraction FROM ThermodynamicPhase ORDER BY PhaseID").fetchall()
        components = db.execute("SELECT COUNT(*) FROM PhaseComponents").fetchone()[0]
    return phases, components


@pytest.mark.parametrize("owner, column", [
    ("Stream", 0), ("utility", 1), ("CONTENTS", 2), ("Air-Emission", 3),
])
def test_compositions_are_written_for_their_owner(sample_folder, owner, column):
    with qxmaterial.Project(sample_folder) as project:
        project.material(22).write_composition(project, owner, 7)
    phases, components = results_rows(sample_folder / "results.db")
    assert [(p[4], p[5]) for p in phases] == [("Liquid1", pytest.approx(0.8)),
                                              ("Solid", pytest.approx(0.2))]
    assert all(p[column] == 7 and sum(bool(v) for v in p[:4]) == 1 for p in phases)
    assert components == 2


def test_compositions_go_to_the_database_each_write_names(sample_folder, tmp_path):
    other = tmp_path / "other-results.db"
    qxmaterial.create_database("results", other)
    with qxmaterial.Project(sample_folder) as project:
        material = project.material(20)
    material.write_composition(sample_folder / "results.db", "Stream", 1)
    material.write_composition(str(other), "Stream", 2)
    assert [p[0] for p in results_rows(sample_folder / "results.db")[0]] == [1]
    assert [p[0] for p in results_rows(other)[0]] == [2]


@pytest.mark.parametrize("results, owner, size_unit, error, message", [
    ("results.db", "Pipe", "micron", ValueError, 'owner is "Stream", "Contents"'),
    ("results.db", "Stream", "kg", ValueError, '"kg" is not a unit of length'),
    ("missing.db", "Stream", "micron", FileNotFoundError, "no results database"),
    (":memory:", "Stream", "micron", ValueError, "results: "),
    (7, "Stream", "micron", TypeError, "results is a Project or the path"),
    ("materials.db", "Stream", "micron", qxmaterial.DatabaseError,
     r"the composition was not written: .*\[ThermodynamicPhase\]"),
])
def test_compositions_that_cannot_be_written(sample_folder, results, owner, size_unit, error,
                                             message):
    with qxmaterial.Project(sample_folder) as project:
        material = project.material(22)
    target = sample_folder / results if isinstance(results, str) and results.endswith(".db") \
        else results
    with pytest.raises(error, match=message):
        material.write_composition(target, owner, 1, size_unit)
    assert results_rows(sample_folder / "results.db") == ([], 0)


def test_a_refused_write_leaves_no_row(sample_folder):
    with sqlite3.connect(sample_folder / "results.db") as db:
        db.execute("CREATE TRIGGER refuse BEFORE INSERT ON PhaseComponents "
                   "BEGIN SELECT RAISE(ABORT, 'refused by the test'); END")
    with qxmaterial.Project(sample_folder) as project:
        with pytest.raises(qxmaterial.DatabaseError, match="refused by the test"):
            project.material(22).write_composition(project, "Stream", 1)
    assert results_rows(sample_folder / "results.db") == ([], 0)


def test_the_reports_are_those_of_the_cxx_library(sample_folder, qxmat):
    for material in (20, 22, 23):
        expected = subprocess.run([str(qxmat), "report", str(material), "--project",
                                   str(sample_folder)], check=True, capture_output=True).stdout
        with qxmaterial.Project(sample_folder) as project:
            m = project.material(material)
        for kind in ("material", "stream", "contents", "air-emission"):
            assert m.composition_report(kind).encode() == expected, (material, kind)


def test_a_report_of_one_phase(sample_folder):
    with qxmaterial.Project(sample_folder) as project:
        brine = project.material(22)
    solid = brine.composition_report(Phase.SOLID)
    assert solid.split("\r\n")[:3] == [
        "                               Phase:                       Solid",
        "                 Mass phase fraction:                         0.2",
        "                      Sodium chloride             1mass fraction"]
    assert brine.composition_report() == brine.composition_report(Phase.LIQUID1) + solid
    assert brine.composition_report(Phase.VAPOR) == ""
    for kind in ("Stream", "phase", 3):
        with pytest.raises(ValueError, match="a report is"):
            brine.composition_report(kind)


def test_the_readme_project_example_runs_after_the_first(tmp_path):
    readme = pathlib.Path(__file__).resolve().parents[2] / "README.md"
    if not readme.is_file():
        pytest.skip("no README.md beside the tests")
    module_section = readme.read_text().split("\n## The Python module\n", 1)[1]
    first, second = re.findall(r"```python\n(.*?)```", module_section, re.S)[:2]
    env = {**os.environ, "MPLBACKEND": "Agg"}
    for example in (first, second):
        (tmp_path / "example.py").write_text(example)
        out = subprocess.run([sys.executable, "example.py"], cwd=tmp_path, check=True,
                             capture_output=True, text=True, env=env).stdout
    assert out.startswith("LIQUID1 Process water 0.978, Glucose 0.005, Ethanol 0.017\n"
                          "VAPOR Carbon dioxide 1.000\n")
    assert "Carbon dioxide             1mass fraction\n" in out
    assert "['K', 'N-s/sqm']" in out
    assert results_rows(tmp_path / "sample" / "results.db")[0][0][0] == 7
