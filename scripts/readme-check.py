#!/usr/bin/env python3
"""Runs every command and example of README.md against an installed package.

    scripts/readme-check.py [--prefix PREFIX | --build BUILD_DIR] [README]

Each fenced block of the README is chosen by its info string (the word after the backticks,
then attributes):

  sh        run by bash (-e, -o pipefail) as one script
  python    run by Debian's python3
  cmake     the CMakeLists.txt of a host; the next cpp block is its program: both are built
            against the installed package (find_package) and the program is run
  cpp       with a main function: a host program (written to host.cpp, then built as above
            when a cmake block came before it); without one: a fragment of a host, compiled
            inside a function against the installed headers (pkg-config's flags), not run
  text      output, usage forms, file layouts: not run

The blocks under one heading ("## ...", "### ...", any level below the title) run in that
heading's own scratch folder, in the order of the README, so a block may use what an earlier
block under the same heading made, and nothing that blocks under other headings made. In sh and
python blocks `/opt/qxmaterial` stands for the installed prefix, and in sh blocks the build
folder `build` for the build folder the package came from; qxmat is on PATH and the module
on PYTHONPATH.

Attributes:
  skip=REASON     not run, for one of the reasons of SKIP_REASONS below
  needs=chemsep   the public ChemSep files chemsep1.xml and chemsep2.xml are put into the
                  folder; without them the block is skipped with a message
  file=PATH       (text) the block is written to PATH ($QXMATERIAL_CONFIG: the configuration
                  file every later block reads), so later blocks run with it

A block without an info string, or with a language or attribute not listed here, fails the
check: every block says what it is.
"""

import argparse
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time
from dataclasses import dataclass, field
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
PLACEHOLDER_PREFIX = "/opt/qxmaterial"
BLOCK_TIMEOUT = 180

SKIP_REASONS = {
    "ci": "what CI itself runs (scripts/setup.sh, scripts/test.sh); this check runs inside "
          "scripts/test.sh",
    "package": "builds the Debian package or installs it as root: scripts/test.sh runs "
               "scripts/check-deb.sh, which installs it into a throwaway root",
    "server": "needs a running PostgreSQL server; ctest runs these tests against a throwaway "
              "cluster (server.*)",
}
LANGUAGES = {"sh", "python", "cmake", "cpp", "text"}
ATTRIBUTES = {"skip", "needs", "file"}
FENCE = re.compile(r"^(\s*)```(.*)$")
HEADING = re.compile(r"^(#{2,6}) (.*)$")
BUILD_WORD = re.compile(r"(?<![\w./-])build(?=/|\s|$)")


@dataclass
class Block:
    line: int
    section: str
    language: str
    attributes: dict
    text: str


@dataclass
class Result:
    failures: list = field(default_factory=list)
    ran: int = 0
    skipped: int = 0


def parse_blocks(readme):
    """The fenced blocks of the README with their section and info string."""
    blocks, section, lines = [], "0:top", readme.read_text(encoding="utf-8").splitlines()
    i = 0
    while i < len(lines):
        heading = HEADING.match(lines[i])
        if heading:
            section = f"{i + 1}:{heading.group(2).strip()}"  # two headings may read alike
        fence = FENCE.match(lines[i])
        if not fence:
            i += 1
            continue
        indent, words = len(fence.group(1)), fence.group(2).split()
        body, start = [], i + 1
        i += 1
        while i < len(lines) and not FENCE.match(lines[i]):
            body.append(lines[i][indent:] if lines[i][:indent].isspace() else lines[i])
            i += 1
        i += 1
        language = words[0] if words else ""
        attributes = dict(word.partition("=")[::2] for word in words[1:])
        blocks.append(Block(start, section, language, attributes, "\n".join(body) + "\n"))
    return blocks


def problems_of(block):
    if block.language not in LANGUAGES:
        return f"info string '{block.language}' is none of {', '.join(sorted(LANGUAGES))}"
    unknown = set(block.attributes) - ATTRIBUTES
    if unknown:
        return f"unknown attribute {', '.join(sorted(unknown))}"
    if "skip" in block.attributes and block.attributes["skip"] not in SKIP_REASONS:
        return f"skip reason '{block.attributes['skip']}' is none of {', '.join(SKIP_REASONS)}"
    if block.attributes.get("needs", "chemsep") != "chemsep":
        return f"needs '{block.attributes['needs']}': only chemsep is known"
    return None


def chemsep_folder():
    folder = os.environ.get("QXM_CHEMSEP_DIR") or str(ROOT.parent / "shared/data/chemsep")
    files = [Path(folder) / name for name in ("chemsep1.xml", "chemsep2.xml")]
    return files if all(f.is_file() for f in files) else None


class Runner:
    def __init__(self, prefix, build, work):
        self.prefix, self.build, self.work = prefix, build, work
        self.folders = {}
        self.cmake_lists = None
        self.config = work / "qxmaterial.conf"
        python = "/usr/bin/python3"
        self.python = python if os.access(python, os.X_OK) else sys.executable
        self.module = next(prefix.glob("lib/python3*/dist-packages"), prefix / "lib/python3")
        env = dict(os.environ)
        env["PATH"] = f"{prefix / 'bin'}{os.pathsep}{env.get('PATH', '')}"
        env["PYTHONPATH"] = str(self.module)
        env["LD_LIBRARY_PATH"] = str(prefix / "lib")
        env["PYTHONDONTWRITEBYTECODE"] = "1"
        env["MPLBACKEND"] = "Agg"
        env.pop("QXMATERIAL_CONFIG", None)
        self.env = env

    def folder(self, section):
        if section not in self.folders:
            name = re.sub(r"[^A-Za-z0-9]+", "-", section.partition(":")[2]).strip("-").lower()
            self.folders[section] = f"{len(self.folders) + 1:02d}-{name}"
        path = self.work / self.folders[section]
        path.mkdir(exist_ok=True)
        return path

    def substituted(self, text):
        return text.replace(PLACEHOLDER_PREFIX, str(self.prefix))

    def run(self, args, cwd, stdin=None):
        started = time.monotonic()
        done = subprocess.run(args, cwd=cwd, env=self.env, input=stdin, text=True,
                              stdout=subprocess.PIPE, stderr=subprocess.STDOUT,
                              timeout=BLOCK_TIMEOUT)
        return done.returncode, done.stdout, time.monotonic() - started

    def sh(self, block, cwd):
        text = BUILD_WORD.sub(str(self.build), self.substituted(block.text))
        script = "set -eo pipefail\n" + text
        return self.run(["bash", "-c", script], cwd)

    def python_block(self, block, cwd):
        return self.run([self.python, "-"], cwd, stdin=self.substituted(block.text))

    def host(self, block, cwd):
        (cwd / "host.cpp").write_text(block.text, encoding="utf-8")
        if self.cmake_lists is None:
            return self.fragment(block, cwd, whole=True)
        project = cwd / "host-project"
        project.mkdir(exist_ok=True)
        (project / "CMakeLists.txt").write_text(self.cmake_lists, encoding="utf-8")
        targets = re.findall(r"add_executable\(\s*([\w.-]+)\s+([\w./-]+)", self.cmake_lists)
        if not targets:
            return 1, "the cmake block has no add_executable(NAME SOURCE)", 0.0
        name, source = targets[0]
        (project / source).write_text(block.text, encoding="utf-8")
        self.cmake_lists = None
        steps = [["cmake", "-S", str(project), "-B", str(project / "build"), "-G", "Ninja",
                  f"-DCMAKE_PREFIX_PATH={self.prefix}"],
                 ["cmake", "--build", str(project / "build")],
                 [str(project / "build" / name)]]
        output, seconds = "", 0.0
        for step in steps:
            status, out, took = self.run(step, cwd)
            output, seconds = output + out, seconds + took
            if status:
                return status, output, seconds
        return 0, output, seconds

    def fragment(self, block, cwd, whole=False):
        pc = next(self.prefix.glob("**/pkgconfig/qxmaterial.pc"))
        flags = subprocess.run(["pkg-config", "--cflags", "qxmaterial"], text=True, check=True,
                               capture_output=True,
                               env={**self.env, "PKG_CONFIG_PATH": str(pc.parent)}).stdout
        source = block.text if whole else (
            "#include <qxmaterial/qxmaterial.h>\n\n#include <fstream>\n\n"
            f"void readmeExample() {{\n#line {block.line + 1} \"README.md\"\n{block.text}}}\n")
        (cwd / "fragment.cpp").write_text(source, encoding="utf-8")
        return self.run(["g++", "-fsyntax-only", "-Wall", "-Wno-unused-variable",
                         *flags.split(), "fragment.cpp"], cwd)

    def write_file(self, block):
        target = block.attributes["file"]
        if target == "$QXMATERIAL_CONFIG":
            path = self.config
            self.env["QXMATERIAL_CONFIG"] = str(path)
        else:
            path = Path(self.substituted(target))
        path.parent.mkdir(parents=True, exist_ok=True)
        path.write_text(self.substituted(block.text), encoding="utf-8")

    def execute(self, block):
        """(status, output, seconds), or a reason the block is not run."""
        cwd = self.folder(block.section)
        if block.language == "text":
            if "file" in block.attributes:
                self.write_file(block)
            return None
        if "skip" in block.attributes:
            return SKIP_REASONS[block.attributes["skip"]]
        if block.attributes.get("needs") == "chemsep":
            files = chemsep_folder()
            if not files:
                return "the public ChemSep files are not present (QXM_CHEMSEP_DIR)"
            for f in files:
                (cwd / f.name).unlink(missing_ok=True)
                (cwd / f.name).symlink_to(f)
        if block.language == "cmake":
            self.cmake_lists = block.text
            return None
        if block.language == "sh":
            return self.sh(block, cwd)
        if block.language == "python":
            if not self.module.is_dir():
                return "the Python module is not installed in the prefix"
            return self.python_block(block, cwd)
        if "main(" in block.text:
            return self.host(block, cwd)
        return self.fragment(block, cwd)


def check(readme, prefix, build, keep):
    result = Result()
    work = Path(tempfile.mkdtemp(prefix="qxm-readme-"))
    runner = Runner(prefix, build, work)
    try:
        for block in parse_blocks(readme):
            where = f"{readme.name}:{block.line} {block.language or '(no info string)'}"
            problem = problems_of(block)
            if problem:
                result.failures.append(f"{where}: {problem}")
                print(f"FAIL {where}: {problem}")
                continue
            try:
                outcome = runner.execute(block)
            except subprocess.TimeoutExpired:
                outcome = (1, f"did not finish within {BLOCK_TIMEOUT} s", BLOCK_TIMEOUT)
            if outcome is None:
                continue
            if isinstance(outcome, str):
                result.skipped += 1
                print(f"skip {where}: {outcome}")
                continue
            status, output, seconds = outcome
            result.ran += 1
            if status == 0:
                print(f"ok   {where} ({seconds:.1f} s)")
                continue
            result.failures.append(where)
            print(f"FAIL {where} (exit status {status}) in {runner.folder(block.section)}:")
            print("  " + block.text.rstrip().replace("\n", "\n  "))
            print("  --- output ---\n  " + output.rstrip().replace("\n", "\n  "))
    finally:
        if keep or result.failures:
            print(f"scratch folders kept in {work}")
        else:
            shutil.rmtree(work, ignore_errors=True)
    print(f"{result.ran} blocks run, {result.skipped} skipped, {len(result.failures)} failed")
    return not result.failures


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("readme", nargs="?", type=Path, default=ROOT / "README.md")
    parser.add_argument("--prefix", type=Path, help="an installed package (default: BUILD "
                        "installed into a temporary prefix)")
    parser.add_argument("--build", type=Path, default=ROOT / "build",
                        help="the build folder the package comes from (default: build)")
    parser.add_argument("--keep", action="store_true", help="keep the scratch folders")
    args = parser.parse_args()
    build = args.build.resolve()
    if args.prefix:
        return 0 if check(args.readme, args.prefix.resolve(), build, args.keep) else 1
    with tempfile.TemporaryDirectory(prefix="qxm-readme-prefix-") as prefix:
        subprocess.run(["cmake", "--install", str(build), "--prefix", prefix], check=True,
                       stdout=subprocess.DEVNULL)
        return 0 if check(args.readme, Path(prefix), build, args.keep) else 1


if __name__ == "__main__":
    sys.exit(main())
