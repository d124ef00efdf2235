"""The JSON API of `qxmat serve`: every endpoint, bad input of each kind (400 with a message,
the server still up after), and hostile requests."""

import pathlib
import socket
import subprocess
import time
import urllib.parse

import pytest

from auth_fixtures import pg_cluster, server_database  # noqa: F401
from conftest import Server, request

COMPOUNDS = pathlib.Path(__file__).resolve().parents[1] / "import" / "data" / "compounds.xml"


def assert_refused(reply, status, *words):
    assert reply.status == status, reply.body
    assert reply.headers["Content-Type"].startswith("application/json")
    message = reply.json()["message"]
    for word in words:
        assert word in message


def test_info_names_the_database_and_the_project(api, server):
    info = api("/api/info").json()
    assert info["database"] == "materials.db" and info["engine"] == "sqlite"
    assert info["project"] == "sample" and info["readOnly"] is False
    assert {"version", "loginRequired", "user", "csrf"} <= info.keys()
    assert server.line == f"Serving materials.db on {server.url}/"


@pytest.mark.parametrize("q, expected", [
    ("water", "Water"), ("WATER", "Water"), ("64-17-5", "Ethanol"), ("etoh", "Ethanol")])
def test_components_match_name_cas_or_formula_without_regard_to_case(api, q, expected):
    found = api("/api/components?q=" + urllib.parse.quote(q)).json()["components"]
    assert expected in [c["name"] for c in found]
    assert {"id", "name", "cas", "formula"} <= found[0].keys()


def test_components_limit(api):
    assert len(api("/api/components?limit=2").json()["components"]) == 2
    assert len(api("/api/components").json()["components"]) > 2
    for bad in ["0", "501", "x", "1e3", ""]:
        assert_refused(api("/api/components?limit=" + bad), 400, "limit")


def test_component_constants_and_records_with_units_and_version(api):
    water = api("/api/components/1").json()
    assert (water["name"], water["cas"], water["formula"]) == ("Water", "7732-18-5", "H2O")
    constants = {c["name"]: c for c in water["constants"]}
    assert constants["critical temperature"]["value"] == pytest.approx(647.14)
    assert constants["critical temperature"]["unit"] == "K"
    titles = [r["record"] for r in water["records"]]
    assert titles[0] == "Pure-component properties"
    fields = {f["member"]: f for r in water["records"] for f in r["fields"]}
    assert fields["TCrit"]["unit"] == "K" and fields["TCrit"]["propertyID"] is not None
    # A member not set is null, never the library's marker.
    assert any(f["value"] is None for f in fields.values())
    assert all(f["value"] is None or abs(f["value"]) < 1e30
               for f in fields.values() if isinstance(f["value"], float))
    assert water["version"] == api("/api/components/1").json()["version"]
    assert water["version"] != api("/api/components/2").json()["version"]


@pytest.mark.parametrize("path, status", [
    ("/api/components/99999", 404), ("/api/components/abc", 400), ("/api/components/0", 400),
    ("/api/components/-1", 400), ("/api/components/99999999999", 400),
    ("/api/components/1.5", 400)])
def test_component_bad_identifiers(api, path, status):
    assert_refused(api(path), status)


def table(api, **query):
    return api("/api/components/1/table?" + urllib.parse.urlencode(query))


def test_table_over_the_fitted_range_with_the_kind_of_each_value(api):
    reply = table(api, property="vapor_pressure", points=5).json()
    low, high = reply["fittedRange"]
    temperatures = [p["T"] for p in reply["points"]]
    assert temperatures[0] == pytest.approx(low) and temperatures[-1] == pytest.approx(high)
    assert len(temperatures) == 5 and reply["unit"] == "kPa" and reply["tunit"] == "K"
    assert {p["kind"] for p in reply["points"]} == {"fitted"}
    assert "fitted" in reply["source"]
    past = table(api, property="vapor_pressure", **{"from": high + 10, "to": high + 50}).json()
    assert {p["kind"] for p in past["points"]} == {"extrapolated"}


def test_table_in_the_units_asked(api):
    kelvin = table(api, property="density", **{"from": 300, "to": 350}, points=2).json()
    celsius = table(api, property="density", **{"from": 26.85, "to": 76.85}, points=2,
                    tunit="C", unit="kg/Cubic m").json()
    assert celsius["points"][0]["T"] == pytest.approx(26.85)
    assert celsius["points"][1]["value"] == pytest.approx(kelvin["points"][1]["value"])
    assert kelvin["points"][0]["value"] == pytest.approx(996, rel=0.01)  # water, kg/m3
    vapour = table(api, property="density", phase="vapor", **{"from": 400, "to": 410}).json()
    assert vapour["phase"] == "VAPOR" and vapour["points"][0]["value"] < 1


@pytest.mark.parametrize("query, words", [
    ({"property": "colour"}, ["colour", "density"]),
    ({}, ["property"]),
    ({"property": "density", "unit": "kg/m3"}, ["kg/m3", "kg/Cubic m"]),
    ({"property": "density", "unit": "K"}, ["not a unit of Density"]),
    ({"property": "density", "tunit": "Pa"}, ["tunit"]),
    ({"property": "density", "from": 400, "to": 300}, ["below"]),
    ({"property": "density", "from": 300, "to": 300}, ["below"]),
    ({"property": "density", "from": -5, "to": 300}, ["0 K"]),
    ({"property": "density", "from": "warm"}, ["from", "not a number"]),
    ({"property": "density", "to": "nan"}, ["to"]),
    ({"property": "density", "points": 2001}, ["points"]),
    ({"property": "density", "points": 1}, ["points"]),
    ({"property": "density", "phase": "plasma"}, ["phase"]),
])
def test_table_bad_input(api, query, words):
    assert_refused(table(api, **query), 400, *words)


def test_table_of_a_material_that_is_no_pure_component(api):
    mixture = next(m for m in api("/api/materials").json()["materials"]
                   if m["kind"] == "Mixture")
    reply = api(f"/api/components/{mixture['id']}/table?property=density")
    assert_refused(reply, 400, "no pure component")
    assert_refused(api("/api/components/99999/table?property=density"), 404)


def test_units_of_a_quantity(api):
    units = api("/api/units?type=temperature").json()["units"]
    assert {u["name"] for u in units} >= {"K", "C", "F"}
    assert [u["name"] for u in units if u["internal"]] == ["K"]
    assert len(api("/api/units").json()["units"]) > len(units)
    assert_refused(api("/api/units?type=nothing"), 404, "nothing")


def test_materials_with_phases_and_compositions(api):
    materials = api("/api/materials").json()["materials"]
    mixture = next(m for m in materials if m["kind"] == "Mixture")
    for phase in mixture["phases"]:
        assert sum(c["fraction"] for c in phase["components"]) == pytest.approx(1)
    # Opening the project leaves the server on its own database.
    assert api("/api/components/1").json()["name"] == "Water"


def test_materials_without_a_project(scratch_server):
    alone = scratch_server()
    assert_refused(request(alone.url + "/api/materials"), 404, "--project")


def wait_for_import(url, job):
    deadline = time.monotonic() + 60
    while time.monotonic() < deadline:
        progress = request(f"{url}/api/import/{job}").json()
        assert progress["done"] <= progress["total"] or progress["total"] == 0
        if progress["finished"]:
            return progress
        time.sleep(0.05)
    raise AssertionError("the import did not finish")


def post_xml(url, body, content_type="application/xml"):
    """An import as the page posts it: with the CSRF token /api/info gives."""
    headers = {"Content-Type": content_type}
    csrf = request(url + "/api/info").json()["csrf"]
    if csrf:
        headers["X-CSRF-Token"] = csrf
    return request(url + "/api/import", "POST", body, headers)


def test_import_with_progress_and_summary(scratch_server):
    running = scratch_server()
    reply = post_xml(running.url, COMPOUNDS.read_bytes())
    assert reply.status == 202
    progress = wait_for_import(running.url, reply.json()["job"])
    summary = progress["summary"]
    assert progress["done"] == progress["total"] == 3
    assert summary["imported"] == 3 and summary["skipped"] == 0
    assert {"refits", "defaults", "messages", "text"} <= summary.keys()
    found = request(running.url + "/api/components?q=111-11-1").json()["components"]
    assert [c["name"] for c in found] == ["Alpha"]


def test_import_refusals(scratch_server):
    running = scratch_server()
    assert_refused(post_xml(running.url, b"<compounds/>", "text/plain"), 415, "xml")
    assert_refused(post_xml(running.url, b""), 400, "empty")
    assert_refused(request(running.url + "/api/import/nothing"), 404)
    broken = wait_for_import(running.url, post_xml(running.url, b"<compounds><compound>").json()["job"])
    assert broken["summary"]["imported"] == 0 and broken["summary"]["messages"]
    read_only = scratch_server("--read-only")
    assert_refused(post_xml(read_only.url, COMPOUNDS.read_bytes()), 403, "read-only")
    assert request(read_only.url + "/api/info").json()["readOnly"] is True


def raw_exchange(url, data):
    """The server's raw reply to bytes written as they are (no client cleans them)."""
    host, port = urllib.parse.urlsplit(url).netloc.split(":")
    with socket.create_connection((host, int(port)), timeout=30) as connection:
        connection.sendall(data)
        reply = b""
        while chunk := connection.recv(65536):
            reply += chunk
    return reply


@pytest.mark.parametrize("path", [
    "/assets/../../../etc/passwd", "/assets/%2e%2e/%2e%2e/etc/passwd", "/assets/..%2f..%2fetc",
    "/assets//etc/passwd", "/../../etc/passwd"])
def test_paths_outside_the_page_are_refused(server, path):
    reply = raw_exchange(server.url, f"GET {path} HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n"
                         .encode())
    assert b"root:" not in reply
    assert reply.split(b" ")[1] in (b"400", b"404")


def test_hostile_requests_leave_the_server_up(api, server):
    assert api("/api/components?q=" + "x" * 20000).status == 414
    assert api("/api/components?q=%27%3B%20DROP%20TABLE%20Material%3B--").json() == {
        "components": []}
    assert api("/api/components?q=%00%ff").status == 200
    assert_refused(api("/api/info", method="DELETE"), 404)
    assert_refused(api("/api/components/1", method="PUT", body=b"{"), 404)
    assert_refused(api("/api/nothing"), 404)
    too_large = b"<" * (17 << 20)
    assert post_xml(server.url, too_large).status == 413
    assert raw_exchange(server.url, b"\x16\x03\x01garbage\r\n\r\n") is not None
    assert api("/api/components/1").json()["name"] == "Water"
    assert server.alive()


def test_stops_cleanly_on_sigint_and_sigterm(scratch_server):
    import signal
    for stop in (signal.SIGINT, signal.SIGTERM):
        running = scratch_server()
        running.process.send_signal(stop)
        assert running.process.wait(timeout=30) == 0


def test_the_page_and_its_files_are_built_in(api):
    page = api("/")
    assert page.status == 200 and page.headers["Content-Type"].startswith("text/html")
    assert b"<html" in page.body.lower()
    script = api("/assets/app.js")
    assert script.status == 200 and "javascript" in script.headers["Content-Type"]
    assert_refused(api("/assets/nothing.js"), 404)


@pytest.mark.parametrize("options, words", [
    (["--db", "missing.db"], ["missing.db"]),
    (["--db", "materials.db", "--bind", "256.0.0.1"], ["cannot listen", "256.0.0.1"]),
    (["--db", "materials.db", "--port", "70000"], ["--port"]),
    (["--db", "postgresql://u:s3cret@127.0.0.1:1/m"], ["password"]),
])
def test_serve_refuses_what_it_cannot_serve(qxmat, project, options, words):
    done = subprocess.run([str(qxmat), "serve", *options], cwd=project, capture_output=True,
                          text=True, timeout=30)
    assert done.returncode in (1, 2) and done.stdout == ""
    for word in words:
        assert word in done.stderr
    assert "s3cret" not in done.stderr


def test_serve_refuses_a_port_in_use(qxmat, project, server):
    port = urllib.parse.urlsplit(server.url).port
    done = subprocess.run([str(qxmat), "serve", "--db", "materials.db", "--port", str(port)],
                          cwd=project, capture_output=True, text=True, timeout=30)
    assert done.returncode == 1 and f"cannot listen on 127.0.0.1:{port}" in done.stderr
    assert server.alive()


def test_serves_a_server_database(qxmat, tmp_path, server_database):
    running = Server(qxmat, ["--db", server_database], tmp_path)
    try:
        info = request(running.url + "/api/info").json()
        assert info["engine"] == "postgresql" and info["loginRequired"] is True
        assert running.line == f"Serving {server_database} on {running.url}/"
        found = request(running.url + "/api/components?q=64-17-5").json()["components"]
        assert [c["name"] for c in found] == ["Ethanol"]
        ethanol = request(f"{running.url}/api/components/{found[0]['id']}").json()
        assert ethanol["version"] and ethanol["records"] and ethanol["constants"]
        points = request(f"{running.url}/api/components/{found[0]['id']}/table"
                         "?property=viscosity&points=3").json()["points"]
        assert all(p["value"] > 0 for p in points)
        # Writes on a server take a login.
        assert_refused(post_xml(running.url, COMPOUNDS.read_bytes()), 401)
    finally:
        assert running.stop() == 0


def test_an_ipv6_address_is_printed_in_brackets(scratch_server):
    try:
        running = scratch_server("--bind", "::1")
    except RuntimeError as failure:
        pytest.skip(f"no IPv6 loopback here: {failure}")
    assert running.url.startswith("http://[::1]:")
    assert request(running.url + "/api/info").json()["engine"] == "sqlite"
