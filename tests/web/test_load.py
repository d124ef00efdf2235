"""Under load: 50 clients reading and 5 editing at once for 30 s on 127.0.0.1 see no error,
and nothing is lost: each editor's member holds at the end what that editor wrote last."""

import threading
import time
import urllib.parse

import pytest

from conftest import request

READERS = 50
EDITORS = 5
SECONDS = 30
MEMBER = "TCrit"


def reader_paths(component):
    return [f"/api/components/{component}",
            "/api/components?q=" + urllib.parse.quote("e"),
            f"/api/components/{component}/table?property=vapor_pressure&points=50",
            "/api/info"]


def tcrit(server, component):
    reply = request(f"{server.url}/api/components/{component}").json()
    field = next(f for r in reply["records"] for f in r["fields"] if f["member"] == MEMBER)
    return field["value"], reply["version"]


def edit_endpoint(server):
    """The set endpoint with the headers a write takes; nothing where the server has none."""
    info = request(server.url + "/api/info").json()
    headers = {"Content-Type": "application/json"}
    if info.get("csrf"):
        headers["X-CSRF-Token"] = info["csrf"]
    probe = request(server.url + "/api/components/1/set", "POST", {}, headers)
    return None if probe.status in (404, 405) else headers


def test_concurrent_readers_and_editors_lose_nothing(scratch_server):
    server = scratch_server()
    components = [c["id"] for c in request(server.url + "/api/components?limit=500")
                  .json()["components"] if c["family"] == "PureComp"][:EDITORS]
    headers = edit_endpoint(server)
    errors, written, counts = [], {}, {"reads": 0, "edits": 0}
    lock = threading.Lock()
    deadline = time.monotonic() + SECONDS

    def fail(what):
        with lock:
            errors.append(what)

    def read(index):
        paths = reader_paths(components[index % len(components)])
        n = 0
        while time.monotonic() < deadline:
            reply = request(server.url + paths[n % len(paths)])
            n += 1
            if reply.status != 200:
                fail(f"{paths[(n - 1) % len(paths)]}: {reply.status} {reply.body[:200]!r}")
        with lock:
            counts["reads"] += n

    def edit(index):
        component = components[index]
        value, version = tcrit(server, component)
        n = 0
        while time.monotonic() < deadline:
            n += 1
            wanted = 500.0 + index + n / 1000.0
            reply = request(f"{server.url}/api/components/{component}/set", "POST",
                            {"record": "Pure-component properties", "member": MEMBER,
                             "value": wanted, "unit": "K", "version": version}, headers)
            if reply.status != 200:
                fail(f"edit of {component}: {reply.status} {reply.body[:200]!r}")
                value, version = tcrit(server, component)
                continue
            version = reply.json()["version"]
            written[component] = wanted
        with lock:
            counts["edits"] += n

    threads = [threading.Thread(target=read, args=(i,)) for i in range(READERS)]
    if headers is not None:
        threads += [threading.Thread(target=edit, args=(i,)) for i in range(EDITORS)]
    else:
        # No edit endpoint on this server: the editors read too.
        threads += [threading.Thread(target=read, args=(i,)) for i in range(EDITORS)]
    for thread in threads:
        thread.start()
    for thread in threads:
        thread.join()
    assert not errors, errors[:5]
    assert counts["reads"] > READERS
    if headers is not None:
        assert sorted(written) == sorted(components) and counts["edits"] >= EDITORS
    for component, value in written.items():
        assert tcrit(server, component)[0] == pytest.approx(value, rel=1e-12)
    assert server.alive()
