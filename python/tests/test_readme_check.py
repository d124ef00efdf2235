"""scripts/readme-check.py: a block that fails, or says nothing of what it is, fails the check;
blocks under one heading share a folder, blocks under another do not."""

import pathlib
import subprocess
import sys

import pytest

SCRIPT = pathlib.Path(__file__).resolve().parents[2] / "scripts" / "readme-check.py"

README = """# A project

```sh
touch made-here
```

```sh
test -e made-here
```

## Another heading

```sh
test ! -e made-here
```

```text
not run: exit 1
```

```sh skip=ci
exit 1
```

```
an info string is missing
```

```sh skip=someday
exit 1
```

```sh
echo broken; exit 3
```
"""


def test_failing_and_unlabelled_blocks_fail_the_check(tmp_path):
    if not SCRIPT.is_file():
        pytest.skip("no scripts/readme-check.py beside the tests")
    readme = tmp_path / "README.md"
    readme.write_text(README)
    prefix = tmp_path / "prefix"
    prefix.mkdir()
    done = subprocess.run([sys.executable, str(SCRIPT), "--prefix", str(prefix), "--build",
                           str(tmp_path), str(readme)], capture_output=True, text=True)
    lines = done.stdout.splitlines()
    assert done.returncode == 1
    assert [line.split()[:2] for line in lines if line.startswith(("ok", "FAIL", "skip"))] == [
        ["ok", "README.md:3"], ["ok", "README.md:7"], ["ok", "README.md:13"],
        ["skip", "README.md:21"], ["FAIL", "README.md:25"], ["FAIL", "README.md:29"],
        ["FAIL", "README.md:33"]]
    assert "info string '' is none of" in done.stdout
    assert "skip reason 'someday'" in done.stdout
    assert "exit status 3" in done.stdout and "broken" in done.stdout
    assert lines[-1] == "4 blocks run, 1 skipped, 3 failed"
