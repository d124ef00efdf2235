"""GET /api/convert: a value in another unit of its quantity, as the page's display units
show it, and its refusals."""

import pytest


@pytest.mark.parametrize("query, value, unit", [
    ("value=100&from=C&to=K", 373.15, "K"),
    ("value=2&from=kg/Cubic%20m&to=g/cc", 0.002, "g/cc"),
    ("value=1&from=Pa&to=KPA", 0.001, "kPa"),  # any case, answered in the table's spelling
    ("value=-40&from=F&to=C", -40, "C"),
])
def test_converts_within_a_quantity(api, query, value, unit):
    answer = api("/api/convert?" + query).json()
    assert answer["value"] == pytest.approx(value) and answer["unit"] == unit


@pytest.mark.parametrize("query, words", [
    ("from=K&to=C", ["value", "number is needed"]),
    ("value=abc&from=K&to=C", ["value", "not a number"]),
    ("value=1&from=K", ["to", "unit is needed"]),
    ("value=1&from=kg/m3&to=g/cc", ["unknown unit", "did you mean kg/Cubic m"]),
    ("value=1&from=K&to=Pa", ["different quantities", "Temperature", "Pressure"]),
    ("value=1e400&from=K&to=C", ["value"]),
])
def test_refusals(api, query, words):
    reply = api("/api/convert?" + query)
    assert reply.status == 400, reply.body
    message = reply.json()["message"]
    for word in words:
        assert word in message
