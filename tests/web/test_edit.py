"""Editing a stored property through qxmat serve: qxmat set's path, its messages, and edits
that conflict refused with the current value."""

import shutil
import threading

import pytest

from auth_fixtures import pg_cluster, run_qxmat, served, server_database  # noqa: F401


@pytest.fixture
def web(served):
    """A server on a fresh sample database without users, and a client with its token."""
    running = served()
    running.page = running.client().take_csrf()
    return running


@pytest.fixture(params=["sqlite", "postgresql"])
def editor(request, served):
    """A client that may edit, of a server on a fresh sample database of either engine (a
    server database asks for a login)."""
    if request.param == "sqlite":
        return served().client().take_csrf()
    client = served(users=["alice"], database=request.getfixturevalue("server_database")).client()
    assert client.login("alice").status == 200
    return client


def constant(client, name, id=1):
    return next(c for c in client.component(id)["constants"] if c["name"] == name)


def test_an_edit_with_a_unit_is_stored_and_read_in_internal_units(web):
    client = web.page
    before = client.component()
    reply = client.set("TCrit", 250, "C", before["version"])
    assert reply.status == 200
    field = reply.json()["field"]
    assert (field["member"], field["value"], field["unit"]) == ("TCrit", 250, "C")
    assert reply.json()["version"] != before["version"]
    # The record keeps what was given, the library reads it in kelvin.
    assert client.field("TCrit")["value"] == 250 and client.field("TCrit")["unit"] == "C"
    assert constant(client, "critical temperature")["value"] == pytest.approx(523.15)
    assert client.component()["version"] == reply.json()["version"]
    assert "250 C" in web.qxmat_run("get", "1").stdout


def test_null_clears_a_member_and_a_text_member_takes_a_text(web):
    client = web.page
    assert client.set("TCrit", None).status == 200
    assert client.field("TCrit")["value"] is None
    reply = client.set("MaterialName", "Water, distilled")
    assert reply.status == 200 and reply.json()["field"]["value"] == "Water, distilled"


@pytest.mark.parametrize("member, value, unit", [
    ("TCrit", 250, "C"), ("TCrit", None, None), ("MaterialName", "Water, distilled", None)])
def test_an_edits_answer_gives_the_field_as_a_read_right_after_gives_it(editor, member, value,
                                                                       unit):
    reply = editor.set(member, value, unit)
    assert reply.status == 200
    field = reply.json()["field"]
    assert field == editor.field(member)
    # The material's data source goes with a value that is set, and with nothing else.
    assert (field["source"] is None) == (value is None)


@pytest.mark.parametrize("member, value, unit", [
    ("NoSuchField", 1, None), ("TCrit", "warm", None), ("TCrit", 300, "furlong"),
    ("MolecularWeight", 30, "K"), ("PCrit", 5, "K"), ("TCrit", 5, "Pa"),
    ("PCrit", 1e308, "atm"), ("AtomNo[0]", 70000, None), ("MaterialName", None, None)])
def test_bad_values_and_units_give_qxmat_sets_message_and_change_nothing(web, member, value,
                                                                         unit):
    client = web.page
    before = client.component()
    reply = client.set(member, value, unit, before["version"])
    assert reply.status == 400
    # qxmat set on a copy of the database, with the same value and unit.
    copy = web.folder / "copy.db"
    shutil.copy(web.folder / "materials.db", copy)
    arguments = ["set", "1", member] + (["--null"] if value is None else [str(value)])
    arguments += [unit] if unit else []
    expected = run_qxmat(web.qxmat, *arguments, "--db", str(copy)).stderr
    assert "qxmat: " + reply.json()["message"] + "\n" == expected
    assert client.component() == before


@pytest.mark.parametrize("body", [
    b"not json", {"value": 1, "version": "x"}, {"member": "TCrit", "value": 1},
    {"member": "TCrit", "version": "x"}, {"member": "TCrit", "value": [1], "version": "x"},
    {"member": 5, "value": 1, "version": "x"}, {"member": "TCrit", "value": True, "version": "x"}])
def test_a_body_that_asks_for_no_edit_is_bad_input(web, body):
    reply = web.page.call("/api/components/1/set", "POST", body)
    assert reply.status == 400 and reply.json()["message"]


def test_a_member_of_another_record_or_of_no_material_is_refused(web):
    client = web.page
    version = client.component()["version"]
    reply = client.set("TCrit", 500, version=version, record="Transport properties")
    assert reply.status == 400 and "the record \"Transport properties\"" in reply.json()["message"]
    assert client.set("TCrit", 500, version=version, record="pure-component properties").status == 200
    assert client.set("TCrit", 500, version="x", id=99999).status == 404


def test_a_conflicting_edit_is_refused_with_the_current_value_and_overwrites_nothing(web):
    first, second = web.client().take_csrf(), web.client().take_csrf()
    read = first.component()["version"]
    assert first.set("TCrit", 600, "K", read).status == 200
    refused = second.set("TCrit", 700, "K", read)
    assert refused.status == 409
    answer = refused.json()
    assert "changed since it was read" in answer["message"] and "600 K" in answer["message"]
    assert (answer["current"]["value"], answer["current"]["unit"]) == (600, "K")
    assert answer["current"] == second.field("TCrit")
    assert first.field("TCrit")["value"] == 600
    # Read again, the second editor's edit goes through.
    assert second.set("TCrit", 700, "K", answer["version"]).status == 200
    assert first.field("TCrit")["value"] == 700


def test_a_change_made_outside_the_server_is_a_conflict_too(web):
    client = web.page
    read = client.component()["version"]
    # Another member than the one edited: the component changed since the page read it.
    assert web.qxmat_run("set", "1", "PCrit", "2.2e7", "Pa").returncode == 0
    reply = client.set("TCrit", 600, "K", read)
    assert reply.status == 409 and reply.json()["version"] == client.component()["version"]
    assert client.field("TCrit")["value"] != 600


def test_editors_racing_on_one_version_have_exactly_one_edit_kept(web):
    read = web.page.component()["version"]
    editors = [web.client().take_csrf() for _ in range(6)]
    statuses = [None] * len(editors)

    def edit(i):
        statuses[i] = editors[i].set("TCrit", 600 + i, "K", read).status
    threads = [threading.Thread(target=edit, args=(i,)) for i in range(len(editors))]
    for thread in threads:
        thread.start()
    for thread in threads:
        thread.join()
    assert sorted(statuses) == [200] + [409] * (len(editors) - 1)
    winner = statuses.index(200)
    assert web.page.field("TCrit")["value"] == 600 + winner
