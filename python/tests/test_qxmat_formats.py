"""qxmat's --format csv and --format json, read back by Python's csv and json modules for
every command that prints values, as a script would read them."""

import csv
import io
import json
import math
import os
import pathlib
import shutil
import subprocess

import pytest

TEMPLATES = pathlib.Path(__file__).resolve().parents[2] / "data" / "templates"

# A name with the characters CSV quotes and JSON escapes.
AWKWARD_NAME = 'Ethanol "absolute", 99.9%'

# Every command that prints values, with arguments that give it values to print.
COMMANDS = {
    "convert": ["convert", "25", "C", "F"],
    "units": ["units", "Volume"],
    "components": ["components", "--db", "materials.db"],
    "component": ["component", "4", "--db", "materials.db"],
    "get": ["get", "2", "--db", "materials.db"],
    "mixture": ["mixture", "--db", "materials.db", "--component", "1:0.7:kmole:LIQUID1",
                "--component", "2:0.3:kmole:LIQUID1", "--component", "3:1:kg:VAPOR"],
    "materials": ["materials", "--project", "sample"],
    "props": ["props", "aqueous ethanol", "--project", "sample"],
    "table": ["table", "1", "density", "--from", "280", "--to", "300", "--step", "10",
              "--project", "sample"],
    "results": ["results", "1", "--project", "sample", "--owner", "Stream", "--id", "7"],
    "flash": ["flash", "--package", "WATERALC", "--component", "WATER:0.7",
              "--component", "BUTANOL:0.3", "--three-phase"],
    "activity": ["activity", "aqueous ethanol", "--package", "WATERALC", "--henry",
                 "--project", "sample"],
}


@pytest.fixture(scope="module")
def folder(tmp_path_factory, qxmat):
    """A materials database whose ethanol has the awkward name, the sample project, and the
    external property system installed with the property server beside qxmat."""
    server = pathlib.Path(qxmat).parent / "qxthermo"
    if not server.is_file():
        pytest.skip("qxthermo is not beside qxmat")
    folder = tmp_path_factory.mktemp("formats")
    for command in (["db", "create", "materials", "materials.db", "--sample"],
                    ["set", "2", "MaterialName", AWKWARD_NAME, "--db", "materials.db"],
                    ["init", "sample"]):
        subprocess.run([str(qxmat), *command], cwd=folder, check=True, capture_output=True)
    root = folder / "ovex"
    (root / "templates").mkdir(parents=True)
    shutil.copy(TEMPLATES / "WATERALC.qxt", root / "templates")
    (folder / "registry.txt").write_text(
        "[SOFTWARE\\Tellmar\\OvexSystem\\1.0\\vexa]\n"
        f"orvtop={root}\nserver={server}\n")
    (folder / "qxmaterial.conf").write_text(f"registry.file = {folder / 'registry.txt'}\n")
    return folder


def run(qxmat, folder, command, *options):
    environment = dict(os.environ, QXMATERIAL_CONFIG=str(folder / "qxmaterial.conf"))
    return subprocess.run([str(qxmat), *COMMANDS[command], *options], cwd=folder,
                          env=environment, capture_output=True, text=True)


def output(qxmat, folder, command, form):
    done = run(qxmat, folder, command, "--format", form)
    assert done.returncode == 0, done.stderr
    assert done.stderr == ""
    if form == "json":
        return json.loads(done.stdout)
    rows = list(csv.reader(io.StringIO(done.stdout)))
    assert len({len(row) for row in rows}) == 1, "every row has the header's columns"
    return [dict(zip(rows[0], row)) for row in rows[1:]]


@pytest.mark.parametrize("command", COMMANDS)
def test_text_is_the_default_and_other_formats_are_usage_errors(qxmat, folder, command):
    if command == "results":
        pytest.skip("each run writes another composition")
    assert run(qxmat, folder, command, "--format", "text").stdout == \
        run(qxmat, folder, command).stdout
    refused = run(qxmat, folder, command, "--format", "xml")
    assert refused.returncode == 2
    assert refused.stdout == ""
    assert '--format: text, csv or json, not "xml"' in refused.stderr


def test_errors_stay_on_standard_error_with_their_status(qxmat, folder):
    for form in ("csv", "json"):
        missing = subprocess.run([str(qxmat), "component", "99", "--db", "materials.db",
                                  "--format", form], cwd=folder, capture_output=True, text=True)
        assert missing.returncode == 1
        assert missing.stdout == ""
        assert "99" in missing.stderr


def test_component_gives_units_sources_and_values_not_set(qxmat, folder):
    salt = output(qxmat, folder, "component", "json")
    assert salt["id"] == 4
    density = salt["properties"]["density"]
    assert isinstance(density["value"], float) and density["unit"] == "kmole/Cubic m"
    assert density["user"]["unit"] == "kg/Cubic m"
    assert density["source"]
    assert salt["constants"]["acentric factor"] is None
    assert salt["temperature"] == {"value": 298.15, "unit": "K"}

    [row] = output(qxmat, folder, "component", "csv")
    assert float(row["density (kg/Cubic m)"]) == density["user"]["value"]
    assert row["density source"] == density["source"]
    assert row["acentric factor"] == ""
    assert float(row["critical temperature (K)"]) == \
        salt["constants"]["critical temperature"]["value"]


def test_lists_quote_commas_and_quotes(qxmat, folder):
    [ethanol] = [c for c in output(qxmat, folder, "components", "json")["components"]
                 if c["id"] == 2]
    assert ethanol["name"] == AWKWARD_NAME
    rows = output(qxmat, folder, "components", "csv")
    assert {"id": "2", "name": AWKWARD_NAME, "CAS": ethanol["CAS"],
            "formula": ethanol["formula"] or ""} in rows

    units = output(qxmat, folder, "units", "csv")
    assert {row["dimension"] for row in units} >= {"Volume, converted to amount"}
    [cubic] = [u for u in output(qxmat, folder, "units", "json")["units"]
               if u["name"] == "Cubic m"]
    assert cubic["internal unit"] == "kmole" and cubic["type"] == 3
    assert cubic["factor"] == 1.0 and cubic["offset"] == 0.0 and cubic["gauge"] is False

    materials = output(qxmat, folder, "materials", "csv")
    aqueous = next(m for m in materials if m["name"] == "Aqueous ethanol")
    assert aqueous["components"].startswith("Water 60 kg Liquid, ")


def test_get_keeps_each_members_unit_beside_its_value(qxmat, folder):
    members = output(qxmat, folder, "get", "json")["members"]
    by_name = {m["name"]: m for m in members}
    assert by_name["MaterialName"]["value"] == AWKWARD_NAME
    assert by_name["TCrit"]["value"]["unit"] == "K"
    assert by_name["TCrit"]["property id"] == 31
    rows = {row["name"]: row for row in output(qxmat, folder, "get", "csv")}
    assert float(rows["TCrit"]["value"]) == by_name["TCrit"]["value"]["value"]
    assert rows["TCrit"]["value unit"] == "K"
    not_set = [m["name"] for m in members if m["value"] is None]
    assert not_set and all(rows[name]["value"] == "" for name in not_set)


@pytest.mark.parametrize("command", ["mixture", "props"])
def test_a_material_is_one_row_of_its_phases_components_and_properties(qxmat, folder,
                                                                        command):
    material = output(qxmat, folder, command, "json")
    water = material["components"][0]
    assert water["name"] == "Water" and isinstance(water["mole fraction"], float)
    assert material["properties"]["density"]["user"]["unit"] == "kg/Cubic m"
    transfer = material["transfer properties"]["transfer density"]
    assert transfer["unit"] == "kmole/Cubic m"

    [row] = output(qxmat, folder, command, "csv")
    assert float(row["Water mole fraction"]) == water["mole fraction"]
    assert float(row["density (kg/Cubic m)"]) == \
        material["properties"]["density"]["user"]["value"]
    assert float(row["transfer density (kmole/Cubic m)"]) == transfer["value"]
    phase = material["phases"][0]["phase"]
    assert float(row[f"{phase} molar fraction"]) == material["phases"][0]["molar fraction"]


def test_table_has_one_row_per_temperature(qxmat, folder):
    rows = output(qxmat, folder, "table", "csv")
    assert list(rows[0]) == ["T (K)", "density (kg/Cubic m)"]
    assert [float(r["T (K)"]) for r in rows] == [280, 290, 300]
    table = output(qxmat, folder, "table", "json")
    assert table["material"] == "Water" and table["property"] == "density"
    assert [r["density"]["value"] for r in table["rows"]] == \
        [float(r["density (kg/Cubic m)"]) for r in rows]


def test_convert_and_results(qxmat, folder):
    converted = output(qxmat, folder, "convert", "json")
    assert converted["value"] == {"value": 25, "unit": "C"}
    assert math.isclose(converted["result"]["value"], 77) and converted["result"]["unit"] == "F"
    assert list(output(qxmat, folder, "convert", "csv")[0]) == ["value (C)", "result (F)"]
    written = output(qxmat, folder, "results", "json")
    assert written["owner id"] == 7 and written["phases"] == "Liquid1"
    assert output(qxmat, folder, "results", "csv")[0]["owner"] == "Stream"


def test_flash_and_activity_through_the_external_system(qxmat, folder):
    flashed = output(qxmat, folder, "flash", "json")
    assert 0 <= flashed["liquid2 fraction"] <= 1
    butanol = flashed["components"][1]
    assert butanol["name"] == "BUTANOL"
    [row] = output(qxmat, folder, "flash", "csv")
    assert float(row["BUTANOL liquid2 mole fraction"]) == butanol["liquid2 mole fraction"]
    assert float(row["vapour fraction"]) == flashed["vapour fraction"]

    activity = output(qxmat, folder, "activity", "json")
    henry = activity["components"][0]["Henry's constant"]
    assert henry["unit"] == "Pa" and henry["value"] > 0
    rows = output(qxmat, folder, "activity", "csv")
    assert [r["name"] for r in rows] == ["Water", "Ethanol"]
    assert float(rows[1]["activity coefficient"]) == \
        activity["components"][1]["activity coefficient"]
    assert float(rows[0]["Henry's constant (Pa)"]) == henry["value"]
