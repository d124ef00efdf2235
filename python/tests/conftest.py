"""Fixtures of the module's tests: projects made from the library's own schemas in a
temporary folder, and the command-line program that shows the C++ results."""

import os
import pathlib
import shutil

import pytest

import qxmaterial


def make_project(folder):
    """A project database with a materials database of the sample materials beside it."""
    folder.mkdir(parents=True, exist_ok=True)
    qxmaterial.create_database("materials", folder / "materials.db", sample=True)
    qxmaterial.create_database("project", folder / "project.db")
    return folder / "project.db"


@pytest.fixture
def project(tmp_path):
    """The sample project, current while the test runs; the registry is cleaned up after it
    so that no test sees the components of another's database."""
    path = make_project(tmp_path / "sample")
    qxmaterial.use_project(path)
    yield path
    qxmaterial.clean_up_components()


@pytest.fixture
def another_project(tmp_path):
    """A second sample project, in a folder of its own."""
    return make_project(tmp_path / "other")


def find_qxmat():
    """The command-line program of the same build: QXMAT, or beside the module (build tree,
    or an install prefix), or on PATH."""
    if os.environ.get("QXMAT"):
        return pathlib.Path(os.environ["QXMAT"])
    module = pathlib.Path(qxmaterial.__file__).resolve()
    for candidate in (module.parent.parent / "qxmat",
                      module.parents[3] / "bin" / "qxmat"):
        if candidate.is_file():
            return candidate
    found = shutil.which("qxmat")
    return pathlib.Path(found) if found else None


@pytest.fixture(scope="session")
def qxmat():
    program = find_qxmat()
    if program is None:
        pytest.skip("qxmat not found (set QXMAT): the comparison with the C++ results is skipped")
    return program


@pytest.fixture
def sample_folder(tmp_path):
    """A project folder laid out as qxmat init makes it: the sample project, materials and
    step databases and an empty results database."""
    folder = tmp_path / "sample"
    (folder / "steps").mkdir(parents=True)
    for kind, name, sample in [("project", "project.db", True),
                               ("materials", "materials.db", True),
                               ("results", "results.db", False),
                               ("step", "steps/step1.db", True)]:
        qxmaterial.create_database(kind, folder / name, sample=sample)
    yield folder
    qxmaterial.clean_up_components()
