"""Fixtures of the web server's tests: `qxmat serve --port 0` on a fresh sample project in a
scratch folder, its port read from the one line it prints, and small JSON clients.

QXMAT names the program (default: qxmat of the release build, then qxmat on PATH)."""

import json
import os
import pathlib
import shutil
import signal
import subprocess
import urllib.error
import urllib.request

import pytest

ROOT = pathlib.Path(__file__).resolve().parents[2]
START_SECONDS = 30


def find_qxmat():
    if os.environ.get("QXMAT"):
        return pathlib.Path(os.environ["QXMAT"])
    built = ROOT / "build" / "qxmat"
    if built.is_file():
        return built
    found = shutil.which("qxmat")
    if found is None:
        pytest.skip("qxmat not found (set QXMAT)")
    return pathlib.Path(found)


class Server:
    """A running `qxmat serve`; stop() ends it by SIGTERM and gives its exit status."""

    def __init__(self, qxmat, arguments, cwd):
        self.process = subprocess.Popen(
            [str(qxmat), "serve", "--port", "0", *arguments], cwd=cwd,
            stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
        self.line = self.process.stdout.readline().strip()
        if not self.line.startswith("Serving "):
            self.process.kill()
            raise RuntimeError(f"qxmat serve did not start: {self.line!r} "
                               f"{self.process.stderr.read()!r}")
        self.url = self.line.rsplit(" on ", 1)[1].rstrip("/")

    def alive(self):
        return self.process.poll() is None

    def stop(self):
        """Ends the server; gives its exit status and keeps what it wrote to stderr."""
        if self.alive():
            self.process.send_signal(signal.SIGTERM)
        try:
            _, self.stderr = self.process.communicate(timeout=START_SECONDS)
            return self.process.returncode
        finally:
            self.process.stdout.close()
            self.process.stderr.close()


class Reply:
    def __init__(self, status, headers, body):
        self.status, self.headers, self.body = status, headers, body

    def json(self):
        return json.loads(self.body)


def request(url, method="GET", body=None, headers=None, timeout=60):
    """The reply to one request, whatever its status."""
    data = body if isinstance(body, (bytes, type(None))) else json.dumps(body).encode()
    call = urllib.request.Request(url, data=data, method=method, headers=headers or {})
    try:
        with urllib.request.urlopen(call, timeout=timeout) as reply:
            return Reply(reply.status, reply.headers, reply.read())
    except urllib.error.HTTPError as error:
        return Reply(error.code, error.headers, error.read())


@pytest.fixture(scope="session")
def qxmat():
    return find_qxmat()


@pytest.fixture(scope="session")
def project(qxmat, tmp_path_factory):
    """The sample project qxmat init makes, with its materials database."""
    folder = tmp_path_factory.mktemp("web") / "sample"
    subprocess.run([str(qxmat), "init", str(folder)], check=True, capture_output=True)
    return folder


@pytest.fixture(scope="session")
def server(qxmat, project):
    """One server for the session's read tests, on the sample project."""
    running = Server(qxmat, ["--db", "materials.db", "--project", "."], project)
    yield running
    assert running.stop() == 0
    # What the library says while it answers goes into the answers, never to the terminal.
    assert running.stderr == ""


@pytest.fixture
def api(server):
    """GET (or another method) of a path of the running server."""
    def call(path, **kwargs):
        return request(server.url + path, **kwargs)
    return call


@pytest.fixture
def scratch_server(qxmat, tmp_path):
    """Starts a server of its own on a fresh sample project: start(*options)."""
    started = []

    def start(*options):
        folder = tmp_path / f"sample{len(started)}"
        subprocess.run([str(qxmat), "init", str(folder)], check=True, capture_output=True)
        running = Server(qxmat, ["--db", "materials.db", *options], folder)
        started.append(running)
        return running
    yield start
    for running in started:
        running.stop()
