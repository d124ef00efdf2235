"""Fixtures of the login and editing tests: servers on fresh sample databases (a file, or a
database on a throwaway PostgreSQL cluster) with users of their own, and a client that keeps
the session cookie and the CSRF token as the page does."""

import os
import pathlib
import signal
import subprocess
import uuid

import pytest

from conftest import ROOT, Server, request

PASSWORD = "correct horse battery"


def add_user(qxmat, database, name, password=PASSWORD, cwd=None):
    return subprocess.run(
        [str(qxmat), "users", "add", name, "--password-stdin", "--db", database],
        cwd=cwd, input=password + "\n", text=True, capture_output=True)


def run_qxmat(qxmat, *arguments, cwd=None):
    return subprocess.run([str(qxmat), *arguments], cwd=cwd, text=True, capture_output=True)


class Client:
    """Requests of one browser: its session cookie, and the CSRF token it sends with writes."""

    def __init__(self, url):
        self.url, self.cookie, self.csrf = url, None, None

    def call(self, path, method="GET", body=None, headers=None):
        sent = dict(headers or {})
        if self.cookie:
            sent.setdefault("Cookie", self.cookie)
        if self.csrf and method != "GET":
            sent.setdefault("X-CSRF-Token", self.csrf)
        return request(self.url + path, method=method, body=body, headers=sent)

    def info(self):
        return self.call("/api/info").json()

    def take_csrf(self):
        """The token /api/info gives, as the page takes it."""
        self.csrf = self.info()["csrf"]
        return self

    def login(self, user, password=PASSWORD, headers=None):
        reply = self.call("/api/login", "POST", {"user": user, "password": password}, headers)
        if reply.status == 200:
            self.cookie = reply.headers["Set-Cookie"].split(";")[0]
            self.csrf = reply.json()["csrf"]
        return reply

    def component(self, id=1):
        return self.call(f"/api/components/{id}").json()

    def field(self, member, id=1):
        component = self.component(id)
        return next(f for r in component["records"] for f in r["fields"]
                    if f["member"] == member)

    def set(self, member, value, unit=None, version=None, id=1, **extra):
        if version is None:
            version = self.component(id)["version"]
        body = {"member": member, "value": value, "unit": unit, "version": version, **extra}
        return self.call(f"/api/components/{id}/set", "POST", body)


class Served:
    """A server on a fresh sample materials database; database is as qxmat takes it."""

    def __init__(self, qxmat, database, folder, options):
        self.qxmat, self.database, self.folder = qxmat, database, folder
        self.server = Server(qxmat, ["--db", database, *options], folder)
        self.url = self.server.url

    def client(self):
        return Client(self.url)

    def qxmat_run(self, *arguments):
        return run_qxmat(self.qxmat, *arguments, "--db", self.database, cwd=self.folder)

    def output(self):
        """Everything the server printed, once stopped by SIGTERM."""
        process = self.server.process
        process.send_signal(signal.SIGTERM)
        out, err = process.communicate(timeout=30)
        return self.server.line + "\n" + out + err

    def stop(self):
        return self.server.stop()


@pytest.fixture
def served(qxmat, tmp_path):
    """start(*options, users=(), database=None): a server on the sample database of a fresh
    project (or on the server database given), with the users added before it starts."""
    started = []

    def start(*options, users=(), database=None):
        folder = tmp_path / f"sample{len(started)}"
        subprocess.run([str(qxmat), "init", str(folder)], check=True, capture_output=True)
        database = database or "materials.db"
        for name in users:
            assert add_user(qxmat, database, name, cwd=folder).returncode == 0
        running = Served(qxmat, database, folder, options)
        started.append(running)
        return running
    yield start
    for running in started:
        running.stop()


@pytest.fixture(scope="module")
def pg_cluster(tmp_path_factory):
    """The connect string of a PostgreSQL server: QXM_TEST_SERVER_FILE's, else a throwaway
    cluster of the module's own; skipped where no server can be run."""
    given = os.environ.get("QXM_TEST_SERVER_FILE")
    if given:
        if not pathlib.Path(given).is_file():
            pytest.skip(f"{given} does not exist: no test server")
        yield pathlib.Path(given).read_text().strip()
        return
    folder = tmp_path_factory.mktemp("pg")
    script = ROOT / "scripts" / "pg-cluster.sh"
    started = subprocess.run([str(script), "start", str(folder)], capture_output=True, text=True)
    if started.returncode == 3:
        pytest.skip("PostgreSQL server binaries not found")
    assert started.returncode == 0, started.stderr
    try:
        yield (folder / "conninfo").read_text().strip()
    finally:
        subprocess.run([str(script), "stop", str(folder)], capture_output=True)


@pytest.fixture
def server_database(qxmat, pg_cluster):
    """A new database with the sample materials on the test server, dropped afterwards."""
    name = "web_" + uuid.uuid4().hex[:12]
    subprocess.run(["psql", pg_cluster, "-qc", f"CREATE DATABASE {name}"], check=True,
                   capture_output=True)
    database = pg_cluster.replace("dbname=postgres", "") + f" dbname={name}"
    created = run_qxmat(qxmat, "db", "create", "materials", database, "--sample")
    assert created.returncode == 0, created.stderr
    yield database
    subprocess.run(["psql", pg_cluster, "-qc", f"DROP DATABASE IF EXISTS {name} WITH (FORCE)"],
                   capture_output=True)
