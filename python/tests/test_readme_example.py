"""The README's example runs as it is written."""

import os
import pathlib
import re
import subprocess
import sys

import pytest

README = pathlib.Path(__file__).resolve().parents[2] / "README.md"


def test_the_readme_example_runs(tmp_path):
    if not README.is_file():
        pytest.skip("no README.md beside the tests")
    module_section = README.read_text().split("\n## The Python module\n", 1)[1]
    example = re.search(r"```python\n(.*?)```", module_section, re.S)[1]
    (tmp_path / "example.py").write_text(example)
    out = subprocess.run([sys.executable, "example.py"], cwd=tmp_path, check=True,
                         capture_output=True, text=True, env={**os.environ, "MPLBACKEND": "Agg"})
    assert out.stdout.startswith("feed at 298.15 K: 27.2223 kg/kmol")
    assert "density" in out.stdout and "liquid vapour pressure" in out.stdout
