"""Projects and databases under names outside ASCII, made by the module and by qxmat."""

import subprocess

import pytest

import qxmaterial
from conftest import make_project

NAMES = ["проект", "Ä ö ü", "水 🧪"]


@pytest.mark.parametrize("name", NAMES)
def test_a_project_under_any_name(tmp_path, name):
    project = make_project(tmp_path / name / name)
    qxmaterial.use_project(project)
    try:
        assert qxmaterial.materials_database() == str(project.parent / "materials.db")
        ethanol = qxmaterial.Component(2)
        assert ethanol.name == "Ethanol"
        qxmaterial.set_preferred_model("Liquid Mixture Density", "Ideal")
        assert qxmaterial.preferred_model("Liquid Mixture Density") == "Ideal"
        assert qxmaterial.Material([(ethanol, 1.0)], T=300.0).density() > 0
        # Replacing builds beside the file and renames it over, under the same name.
        qxmaterial.create_database("materials", project.parent / "materials.db", sample=True,
                                   replace=True)
    finally:
        qxmaterial.clean_up_components()


def test_the_module_reads_the_project_qxmat_makes(tmp_path, qxmat):
    folder = tmp_path / "образец"
    subprocess.run([str(qxmat), "init", str(folder)], check=True, capture_output=True)
    qxmaterial.use_project(folder / "project.db")
    try:
        assert qxmaterial.preferred_model("Liquid Mixture Density") == "Rackett"
        assert qxmaterial.Component(1).name == "Water"
    finally:
        qxmaterial.clean_up_components()
