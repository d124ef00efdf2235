"""Logins, sessions and the CSRF token of qxmat serve: who may write, and when."""

import os
import pty
import re
import signal
import termios
import time

import pytest

from auth_fixtures import (PASSWORD, Client, add_user, pg_cluster, run_qxmat, served,  # noqa: F401
                           server_database)
from conftest import request


def test_login_gives_a_session_cookie_that_scripts_and_other_sites_cannot_use(served):
    web = served(users=["alice"])
    client = web.client()
    reply = client.login("alice")
    assert reply.status == 200 and reply.json()["user"] == "alice"
    cookie = reply.headers["Set-Cookie"]
    assert re.match(r"qxm_session=[0-9a-f]{64}; ", cookie), cookie
    flags = {flag.strip() for flag in cookie.split(";")[1:]}
    assert flags == {"HttpOnly", "SameSite=Strict", "Path=/"}
    assert re.fullmatch(r"[0-9a-f]{64}", reply.json()["csrf"])
    info = client.info()
    assert (info["user"], info["csrf"], info["loginRequired"]) == ("alice", client.csrf, True)
    # Behind a proxy that took HTTPS, the cookie goes over HTTPS only.
    proxied = web.client().login("alice", headers={"X-Forwarded-Proto": "https"})
    assert "Secure" in proxied.headers["Set-Cookie"]
    # Logging in again ends the session the browser had.
    before = client.cookie
    assert client.login("alice").status == 200 and client.cookie != before
    assert Client(web.url).call("/api/info", headers={"Cookie": before}).json()["user"] is None


@pytest.mark.parametrize("user, password", [
    ("alice", "wrong password"), ("nobody", PASSWORD), ("alice", ""), ("", PASSWORD),
    ("no such name!", PASSWORD)])
def test_a_wrong_login_is_refused_alike_for_every_reason(served, user, password):
    client = served(users=["alice"]).client()
    reply = client.login(user, password)
    assert (reply.status, reply.json()) == (401, {"message": "wrong user name or password"})
    assert "Set-Cookie" not in reply.headers
    assert client.info()["user"] is None


@pytest.mark.parametrize("body", [b"not json", b"[]", b'{"user": "alice"}',
                                  b'{"user": 1, "password": "x"}'])
def test_a_login_without_user_and_password_texts_is_bad_input(served, body):
    reply = served(users=["alice"]).client().call("/api/login", "POST", body)
    assert reply.status == 400 and reply.json()["message"]


def test_every_write_needs_the_session_and_its_csrf_token(served):
    web = served(users=["alice"])
    anonymous = web.client()
    assert anonymous.set("TCrit", 600).status == 401
    client = web.client()
    assert client.login("alice").status == 200
    token = client.csrf
    for missing_or_wrong in (None, "", "0" * 64, token[:-1], token + "0"):
        client.csrf = missing_or_wrong
        reply = client.set("TCrit", 600)
        assert reply.status == 403 and "X-CSRF-Token" in reply.json()["message"]
    # Another session's token is no token of this one.
    other = web.client()
    other.login("alice")
    client.csrf = other.csrf
    assert client.set("TCrit", 600).status == 403
    client.csrf = token
    assert client.set("TCrit", 600).status == 200
    assert client.field("TCrit")["value"] == 600


def test_logout_ends_the_session(served):
    client = served(users=["alice"]).client()
    client.login("alice")
    cookie = client.cookie
    reply = client.call("/api/logout", "POST")
    assert reply.status == 200 and "Max-Age=0" in reply.headers["Set-Cookie"]
    assert client.info()["user"] is None
    assert client.set("TCrit", 600).status == 401
    client.cookie = cookie
    assert client.info()["user"] is None, "the old cookie is no session"


def test_an_idle_session_expires(served):
    client = served("--session-timeout", "2", users=["alice"]).client()
    client.login("alice")
    assert client.info()["user"] == "alice"
    time.sleep(1.2)
    assert client.info()["user"] == "alice", "a session in use stays"
    time.sleep(2.5)
    assert client.info()["user"] is None
    reply = client.set("TCrit", 600)
    assert reply.status == 401 and "log in" in reply.json()["message"]


def test_a_removed_user_can_write_no_more(served):
    web = served(users=["alice", "bob"])
    client = web.client()
    client.login("alice")
    assert web.qxmat_run("users", "remove", "alice").returncode == 0
    assert client.set("TCrit", 600).status == 401


def test_failed_logins_are_slowed_per_user_and_per_address(served):
    web = served(users=["alice", "bob"])
    client = web.client()
    statuses = [client.login("alice", "wrong").status for _ in range(3)]
    assert statuses == [401, 401, 401]
    refused = client.login("alice")
    assert refused.status == 429, "even the right password waits"
    wait = int(refused.headers["Retry-After"])
    assert 1 <= wait <= 60 and f"{wait} s" in refused.json()["message"]
    # The address's failures slow the next user tried from it too.
    assert client.login("bob", "wrong").status == 429
    time.sleep(wait + 0.2)
    assert client.login("alice").status == 200
    # The address's next failure doubles its wait.
    assert client.login("alice", "wrong").status == 401
    assert int(client.login("alice").headers["Retry-After"]) == 2 * wait


def test_read_only_refuses_every_write_and_login(served):
    web = served("--read-only", users=["alice"])
    client = web.client()
    for path, body in [("/api/login", {"user": "alice", "password": PASSWORD}),
                       ("/api/logout", {}), ("/api/components/1/set",
                                          {"member": "TCrit", "value": 1, "version": "x"})]:
        reply = client.call(path, "POST", body)
        assert (reply.status, reply.json()["message"]) == (403, "the server is read-only")
    imported = client.call("/api/import", "POST", b"<x/>", {"Content-Type": "application/xml"})
    assert imported.status == 403
    assert client.info()["readOnly"] is True and client.info()["csrf"] is None


def test_a_local_file_without_users_takes_writes_from_its_own_pages_only(served):
    web = served()
    client = web.client()
    info = client.info()
    assert info["loginRequired"] is False and info["user"] is None
    # Without the token of /api/info, as another site's page would send it.
    reply = client.set("TCrit", 600)
    assert reply.status == 403 and "X-CSRF-Token" in reply.json()["message"]
    assert client.take_csrf().set("TCrit", 600).status == 200
    # Addressed by another name (a reverse proxy's, or another site's that resolves to this
    # computer), the server asks for a login and gives no token.
    other_name = {"Host": "materials.example.com"}
    info = client.call("/api/info", headers=other_name).json()
    assert (info["loginRequired"], info["csrf"]) == (True, None)
    edit = {"member": "TCrit", "value": 1, "version": client.component()["version"]}
    reply = client.call("/api/components/1/set", "POST", edit, headers=other_name)
    assert reply.status == 401 and "qxmat users add" in reply.json()["message"]


def test_behind_a_reverse_proxy_an_editor_logs_in(served):
    web = served(users=["alice"])
    proxied = {"Host": "materials.example.com", "X-Forwarded-Proto": "https"}
    client = web.client()
    assert client.login("alice", headers=proxied).status == 200
    version = client.component()["version"]
    reply = client.call("/api/components/1/set", "POST",
                        {"member": "TCrit", "value": 600, "version": version}, headers=proxied)
    assert reply.status == 200


def test_users_in_the_database_require_a_login(served):
    web = served()
    assert web.client().info()["loginRequired"] is False
    assert add_user(web.qxmat, web.database, "alice", cwd=web.folder).returncode == 0
    client = web.client()
    assert client.info()["loginRequired"] is True and client.info()["csrf"] is None
    assert client.take_csrf().set("TCrit", 600).status == 401


def test_listening_beyond_loopback_requires_a_login(served):
    web = served("--bind", "0.0.0.0")
    client = Client(web.url.replace("0.0.0.0", "127.0.0.1"))
    assert client.info()["loginRequired"] is True
    reply = client.set("TCrit", 600)
    assert reply.status == 401 and "qxmat users add" in reply.json()["message"]


def test_a_server_database_requires_a_login(served, server_database):
    web = served(database=server_database)
    client = web.client()
    assert client.info()["engine"] == "postgresql" and client.info()["loginRequired"] is True
    assert client.set("TCrit", 600).status == 401
    assert add_user(web.qxmat, server_database, "alice").returncode == 0
    assert client.login("alice").status == 200
    assert client.set("TCrit", 600).status == 200
    assert client.field("TCrit")["value"] == 600


def test_no_password_or_token_reaches_the_servers_output(served):
    web = served(users=["alice"])
    client = web.client()
    client.login("alice", "a wrong secret")
    client.login("alice")
    client.set("TCrit", "not a number")
    client.set("TCrit", 600)
    client.call("/api/logout", "POST")
    printed = web.output()
    session = client.cookie.split("=", 1)[1]
    for secret in (PASSWORD, "a wrong secret", session, client.csrf):
        assert secret not in printed


class AtTerminal:
    """qxmat users add dave run at a pseudo-terminal, on a new materials database."""

    def __init__(self, qxmat, folder):
        self.database = str(folder / "materials.db")
        assert run_qxmat(qxmat, "db", "create", "materials", self.database).returncode == 0
        self.pid, self.terminal = pty.fork()
        if self.pid == 0:
            os.execv(str(qxmat), ["qxmat", "users", "add", "dave", "--db", self.database])
        self.shown = b""

    def wait_for(self, prompt):
        while prompt not in self.shown:
            self.shown += os.read(self.terminal, 1024)

    def echoing(self):
        return bool(termios.tcgetattr(self.terminal)[3] & termios.ECHO)

    def end(self):
        """The exit status, once all the program showed is read."""
        try:
            while chunk := os.read(self.terminal, 1024):
                self.shown += chunk
        except OSError:  # the program ended: the terminal is closed
            pass
        return os.waitpid(self.pid, 0)[1]


def test_users_add_reads_the_password_twice_from_the_terminal_without_showing_it(qxmat, tmp_path):
    run = AtTerminal(qxmat, tmp_path)
    for prompt in (b"Password: ", b"Again: "):
        run.wait_for(prompt)
        os.write(run.terminal, b"a typed secret\n")
    assert os.waitstatus_to_exitcode(run.end()) == 0, run.shown
    assert b"a typed secret" not in run.shown and b"Added user dave" in run.shown
    assert run_qxmat(qxmat, "users", "list", "--db", run.database).stdout == "dave\n"


def test_ctrl_c_at_the_password_prompt_leaves_the_terminal_echoing(qxmat, tmp_path):
    run = AtTerminal(qxmat, tmp_path)
    run.wait_for(b"Password: ")
    assert not run.echoing()
    os.write(run.terminal, b"\x03")
    status = run.end()
    assert os.WIFSIGNALED(status) and os.WTERMSIG(status) == signal.SIGINT
    assert run.echoing()
