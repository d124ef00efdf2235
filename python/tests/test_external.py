"""The external property system from a material, through the real property server qxthermo
and the shipped template: activity coefficients, Henry's constants and flashes against the
C++ results of qxmat."""

import os
import pathlib
import re
import subprocess
import sys

import pytest

import qxmaterial

from conftest import find_qxmat

Phase = qxmaterial.Phase
TEMPLATES = pathlib.Path(__file__).resolve().parents[2] / "data" / "templates"


def find_qxthermo():
    """The property server of the same build: QXM_QXTHERMO, or beside qxmat."""
    if os.environ.get("QXM_QXTHERMO"):
        return pathlib.Path(os.environ["QXM_QXTHERMO"])
    qxmat = find_qxmat()
    server = qxmat.parent / "qxthermo" if qxmat else None
    return server if server and server.is_file() else None


@pytest.fixture
def installed(tmp_path, monkeypatch):
    """An installation in a temporary folder: a root with the shipped template, a registry
    file naming the root and the server, and a configuration naming the registry."""
    server = find_qxthermo()
    if server is None or not (TEMPLATES / "WATERALC.qxt").is_file():
        pytest.skip("qxthermo or the templates not found (set QXM_QXTHERMO)")
    (tmp_path / "ovex" / "templates").mkdir(parents=True)
    (tmp_path / "ovex" / "templates" / "WATERALC.qxt").write_bytes(
        (TEMPLATES / "WATERALC.qxt").read_bytes())
    (tmp_path / "registry.txt").write_text(
        "[SOFTWARE\\Tellmar\\OvexSystem\\1.0\\vexa]\n"
        f"orvtop={tmp_path / 'ovex'}\nserver={server}\n")
    (tmp_path / "qxmaterial.conf").write_text(f"registry.file = {tmp_path / 'registry.txt'}\n")
    monkeypatch.setenv("QXMATERIAL_CONFIG", str(tmp_path / "qxmaterial.conf"))
    qxmaterial._reload_configuration()
    yield
    monkeypatch.delenv("QXMATERIAL_CONFIG")
    qxmaterial._reload_configuration()


@pytest.fixture
def sample(sample_folder):
    with qxmaterial.Project(sample_folder) as project:
        yield project


def cxx_columns(qxmat, folder, *arguments):
    """What qxmat flash or activity prints, by block heading and component name."""
    out = subprocess.run([str(qxmat), *arguments, "--project", str(folder)], check=True,
                         capture_output=True, text=True).stdout
    blocks, heading = {}, None
    for line in out.splitlines():
        if line.startswith("  "):
            name, value = line.split()
            blocks[heading][name] = float(value)
        elif re.match(r"\S.*  +\S+$", line):
            name, value = re.split(r"  +", line)
            blocks[name] = float(value)
        else:
            heading = line
            blocks[heading] = {}
    return blocks


def test_activity_coefficients_and_henrys_constants(installed, sample, qxmat):
    expected = cxx_columns(qxmat, sample.project_database.rsplit("/", 1)[0], "activity", "20",
                           "--package", "WATERALC", "--henry")
    feed = sample.material("aqueous ethanol")
    gamma = feed.activity_coefficients("WATERALC")
    assert gamma == pytest.approx(expected["Activity coefficients"], rel=1e-5)
    water = qxmaterial.Component(1)
    assert feed.activity_coefficient(water) == gamma["Water"]
    assert feed.activity_coefficient(water, Phase.VAPOR) is None
    henry = feed.henrys_constants("WATERALC")
    assert henry == pytest.approx(expected["Henry's constants (Pa)"], rel=1e-5)
    assert feed.henrys_constant(water) == henry["Water"]
    assert feed.activity_coefficients("WATERALC", property_spec="IDEAL") == {"Water": 1.0,
                                                                           "Ethanol": 1.0}


def test_flashes(installed, sample, qxmat):
    folder = sample.project_database.rsplit("/", 1)[0]
    feed = sample.material(20)
    feed.temperature = 360.0
    for three_phase in (False, True):
        options = ["--three-phase"] if three_phase else []
        expected = cxx_columns(qxmat, folder, "flash", "20", "--package", "WATERALC", "--T",
                               "360", *options)
        result = feed.flash("WATERALC", three_phase=three_phase)
        assert result.vapor_fraction == pytest.approx(expected["Vapour fraction"], rel=1e-5)
        assert result.vapor == pytest.approx(expected["Vapour mole fractions"], rel=1e-5)
        if three_phase:
            assert result.liquid2_fraction == pytest.approx(expected["Liquid2 fraction"],
                                                            abs=1e-9)
            assert result.liquid1 == pytest.approx(expected["Liquid1 mole fractions"], rel=1e-5)
            assert result.liquid2 == pytest.approx(expected["Liquid2 mole fractions"], rel=1e-5)
        else:
            assert (result.liquid2_fraction, result.liquid1, result.liquid2) == (None,) * 3
    assert feed.phase_fractions == {Phase.LIQUID1: 1.0}      # a flash changes nothing


def test_a_split_liquid_becomes_its_first_liquid(installed, sample):
    water = qxmaterial.Component(1)
    butanol = qxmaterial.Component(2)
    butanol.ovex_name = "BUTANOL"          # ethanol's data, known to the system as butanol
    try:
        liquid = qxmaterial.Material([(water, 0.7), (butanol, 0.3)], T=298.15)
        split = liquid.flash("WATERALC", three_phase=True)
        assert 0 < split.liquid2_fraction < 1
        gamma = liquid.activity_coefficients("WATERALC")
        assert set(gamma) == {"Water", "Ethanol"}
        assert liquid.mole_fraction(water, Phase.LIQUID1) == pytest.approx(
            split.liquid1["Water"], rel=1e-5)           # the aqueous first liquid
        assert liquid.phase_fractions == {Phase.LIQUID1: 1.0}
    finally:
        butanol.ovex_name = "Ethanol"


def test_no_result_leaves_the_material_as_it_was(installed, sample):
    feed = sample.material(20)
    before = feed.activity_coefficients("WATERALC")
    feed.temperature = 1e6           # vapour pressures beyond the range of doubles
    with pytest.raises(qxmaterial.ExternalSystemError, match="gave no result"):
        feed.activity_coefficients("WATERALC")
    assert {c.name: feed.activity_coefficient(c) for c in feed.components} == before
    with pytest.raises(qxmaterial.ExternalSystemError, match="gave no result"):
        feed.flash("WATERALC")
    feed.temperature = 298.15
    with pytest.raises(qxmaterial.ExternalSystemError, match=r"NOPACKAGE\.qxt"):
        feed.flash("NOPACKAGE")
    with pytest.raises(ValueError, match="no components in Gas"):
        feed.activity_coefficients("WATERALC", Phase.VAPOR)


def test_without_an_installation(sample_folder):
    script = ("import qxmaterial as qx\n"
              f"with qx.Project({str(sample_folder)!r}) as p:\n"
              "    m = p.material(20)\n"
              "    for call in (lambda: m.flash('WATERALC'),\n"
              "                 lambda: m.activity_coefficients('WATERALC'),\n"
              "                 lambda: m.henrys_constants('WATERALC')):\n"
              "        try:\n"
              "            call()\n"
              "        except qx.ExternalSystemError as e:\n"
              "            print(e)\n")
    out = subprocess.run([sys.executable, "-c", script], check=True, capture_output=True,
                         text=True, env={**os.environ, "QXMATERIAL_CONFIG": ""}).stdout
    assert out.splitlines() == ["the external property system is not installed: set "
                                "registry.file in the configuration file named by "
                                "QXMATERIAL_CONFIG"] * 3
