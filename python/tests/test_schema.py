import pathlib

import pytest
import qxmaterial

DATA = pathlib.Path(__file__).parents[2] / "data"


def test_database_schema_is_the_checked_in_script_of_each_kind():
    for kind in ("materials", "project", "step", "results"):
        assert qxmaterial.database_schema(kind) == (DATA / f"{kind}.sql").read_text()
    assert qxmaterial.database_schema("step", sample=True) == (DATA / "sample/step.sql").read_text()
    server = qxmaterial.database_schema("results", dialect="postgresql")
    assert 'CREATE TABLE "ThermodynamicPhase"' in server


@pytest.mark.parametrize("arguments", [("recipes",), ("materials", "oracle"), ("results", "sqlite", True)])
def test_database_schema_refuses_what_it_has_not(arguments):
    with pytest.raises(ValueError):
        qxmaterial.database_schema(*arguments)
