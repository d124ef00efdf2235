"""The page of `qxmat serve` in a real headless browser (Debian's chromium and chromedriver through
Selenium), used as an engineer would: search, a component's values in display units, a plot of
two components, an edit with a unit, a conflicting edit, the materials, import, read-only, a
login and an ended session, and the page on a PostgreSQL database.

The browser reaches nothing but the server on 127.0.0.1 (every other host name fails to
resolve), so the page is shown to work without a network. A screenshot of each view is kept in
the folder QXM_WEB_SCREENSHOTS names (default: a scratch folder of the test run)."""

import os
import pathlib
import shutil
import tempfile
import time

import pytest

from auth_fixtures import PASSWORD, pg_cluster, served, server_database  # noqa: F401
from conftest import request

webdriver = pytest.importorskip("selenium.webdriver", reason="Selenium is not installed "
                                "(Debian package python3-selenium)")
from selenium.common.exceptions import TimeoutException  # noqa: E402
from selenium.webdriver.chrome.service import Service  # noqa: E402
from selenium.webdriver.common.by import By  # noqa: E402
from selenium.webdriver.support.ui import Select, WebDriverWait  # noqa: E402

COMPOUNDS = pathlib.Path(__file__).resolve().parents[1] / "import" / "data" / "compounds.xml"
WAIT_SECONDS = 20
CHROMIUM_FLAGS = [
    "--headless", "--disable-gpu", "--disable-quic", "--no-first-run",
    "--disable-background-networking", "--disable-component-update", "--disable-sync",
    "--window-size=1366,860",
    # No network but the server under test: any other host name fails to resolve.
    "--host-resolver-rules=MAP * ~NOTFOUND, EXCLUDE 127.0.0.1",
]


def find_program(*names):
    for name in names:
        found = shutil.which(name)
        if found:
            return found
    pytest.skip(f"{names[0]} is not installed (Debian packages chromium, chromium-driver)")


@pytest.fixture(scope="module")
def browser():
    chromium = find_program("chromium", "chromium-browser")
    driver_program = find_program("chromedriver")
    options = webdriver.ChromeOptions()
    options.binary_location = chromium
    for flag in CHROMIUM_FLAGS:
        options.add_argument(flag)
    if os.geteuid() == 0:  # Chromium's sandbox refuses to run as root
        options.add_argument("--no-sandbox")
    profile = tempfile.TemporaryDirectory(prefix="qxm-chromium-")
    options.add_argument(f"--user-data-dir={profile.name}")
    options.set_capability("goog:loggingPrefs", {"browser": "ALL"})
    driver = webdriver.Chrome(service=Service(driver_program), options=options)
    yield driver
    driver.quit()
    profile.cleanup()


@pytest.fixture(scope="module")
def screenshots(tmp_path_factory):
    folder = os.environ.get("QXM_WEB_SCREENSHOTS")
    folder = pathlib.Path(folder) if folder else tmp_path_factory.mktemp("screenshots")
    folder.mkdir(parents=True, exist_ok=True)
    return folder


class Page:
    """The page in the browser, on one server."""

    def __init__(self, browser, server, screenshots):
        self.browser, self.url, self.screenshots = browser, server.url, screenshots

    def open(self, fragment=""):
        self.browser.get(f"{self.url}/{fragment}")
        self.until(lambda d: d.find_element(By.TAG_NAME, "body").get_attribute("data-ready"))
        return self

    def until(self, condition, what="the page"):
        try:
            return WebDriverWait(self.browser, WAIT_SECONDS).until(condition)
        except TimeoutException:
            self.shot("timeout")
            raise AssertionError(f"waited in vain for {what}") from None

    def show_component(self, name):
        """Opens the component of that name on the page; its identifier."""
        identifier = component_id(self.url, name)
        self.open(f"#/component/{identifier}")
        self.wait_text("#component-name", name)
        return identifier

    def enter(self, selector, text):
        field = self.find(selector)
        field.clear()
        field.send_keys(text)

    def find(self, selector):
        return self.browser.find_element(By.CSS_SELECTOR, selector)

    def find_all(self, selector):
        return self.browser.find_elements(By.CSS_SELECTOR, selector)

    def texts(self, selector):
        """The texts of the elements, read at one moment (the page may be replacing them)."""
        return self.browser.execute_script(
            "return [...document.querySelectorAll(arguments[0])].map(e => e.innerText)", selector)

    def text_of(self, selector):
        return self.find(selector).text

    def wait_text(self, selector, text):
        return self.until(lambda d: any(text in t for t in self.texts(selector)),
                          f"{text!r} in {selector}")

    def click_text(self, selector, start):
        """Clicks the first of the elements whose text starts so."""
        self.browser.execute_script(
            "[...document.querySelectorAll(arguments[0])]"
            ".find(e => e.innerText.startsWith(arguments[1])).click()", selector, start)

    def shot(self, name):
        self.browser.save_screenshot(str(self.screenshots / f"{name}.png"))

    def errors(self):
        """The console's errors: a failed request, a script error, a refused policy."""
        return [entry["message"] for entry in self.browser.get_log("browser")
                if entry["level"] == "SEVERE"]

    def field_row(self, member):
        return self.find(f'table.record tr[data-member="{member}"]')

    def value_and_unit(self, row):
        """A row's value as shown and its unit (the display unit chosen, where there is a choice)."""
        return self.browser.execute_script(
            "const [value, unit] = document.querySelectorAll(arguments[0] + ' td');"
            "return [value.innerText, unit.querySelector('select')?.value ?? unit.innerText]", row)

    def wait_field(self, member, value, what):
        cells = f'table.record tr[data-member="{member}"] td'
        return self.until(lambda d: self.texts(cells)[:1] == [value], what)


@pytest.fixture
def page(browser, server, screenshots):
    browser.get_log("browser")  # the log of earlier tests
    return Page(browser, server, screenshots)


@pytest.fixture
def scratch_page(browser, scratch_server, screenshots):
    """A page on a server of its own (fresh data), started with the options given."""
    def start(*options):
        browser.get_log("browser")
        return Page(browser, scratch_server(*options), screenshots)
    return start


def component_id(url, name):
    found = request(f"{url}/api/components?q={name}").json()["components"]
    return next(c["id"] for c in found if c["name"] == name)


def stored_field(url, identifier, member):
    component = request(f"{url}/api/components/{identifier}").json()
    for record in component["records"]:
        for field in record["fields"]:
            if field["member"] == member:
                return record["record"], field, component["version"]
    raise AssertionError(f"no field {member}")


def test_search_by_name_cas_and_formula(page):
    page.open()
    search = page.find("#search")
    for text, expected in [("ethan", "Ethanol"), ("7732-18-5", "Water"), ("C7H8", "Toluene")]:
        search.clear()
        search.send_keys(text)
        page.until(lambda d, e=expected: e in page.texts(".result-name"),
                   f"{expected} among the results for {text!r}")
    page.shot("search")
    assert page.errors() == []


def test_component_shows_constants_and_stored_values_with_units_and_sources(page, server):
    page.show_component("Ethanol")
    weight = page.find("#constants tbody tr")
    cells = [cell.text for cell in weight.find_elements(By.CSS_SELECTOR, "th, td")]
    assert cells[0] == "molecular weight" and cells[1] == "46.0684" and cells[2] == "g/mol"
    assert "ChemSep" in cells[3]
    assert page.value_and_unit('table.record tr[data-member="TCrit"]') == ["513.92", "K"]
    assert page.find_all("table.record")[0].find_element(By.TAG_NAME, "caption").text
    # Another display unit shows the stored value converted; the stored one comes back.
    unit = Select(page.find("#constants tbody tr:nth-child(2) select.display-unit"))
    unit.select_by_visible_text("C")
    critical = "#constants tbody tr:nth-child(2)"
    page.until(lambda d: page.value_and_unit(critical) == ["240.77", "C"],
               "the critical temperature in C")
    page.shot("component")
    unit.select_by_visible_text("K")
    page.until(lambda d: page.value_and_unit(critical) == ["513.92", "K"],
               "the critical temperature in K again")
    # Everything the page needed came from the server itself, under a policy that allows no
    # other source (a refused script or style would be among the console's errors).
    page_policy = request(server.url + "/").headers["Content-Security-Policy"]
    assert page_policy.startswith("default-src 'self'")
    origins = page.browser.execute_script(
        "return performance.getEntriesByType('resource').map(e => new URL(e.name).origin)")
    assert set(origins) == {server.url}
    assert page.errors() == []


def test_plot_of_two_components_marks_fitted_ranges_and_defaults(page, server):
    page.show_component("Ethanol")
    page.find("#plot-component").click()
    page.wait_text("#plot-status", "1 of 1")
    page.find("#plot-search").send_keys("Water")
    page.until(lambda d: any(t.startswith("Water") for t in page.texts(".add-result")),
               "Water to add")
    page.click_text(".add-result", "Water")
    Select(page.find("#plot-property")).select_by_value("viscosity")
    page.find("#plot-from").send_keys("250")
    page.find("#plot-to").send_keys("700")
    page.until(lambda d: "Water: default values" in chart_labels(d), "the defaults in the legend")
    page.wait_text("#plot-status", "2 of 2")
    labels = chart_labels(page.browser)
    assert {"Ethanol", "Water", "fitted range (shaded)"} <= set(labels)
    ranges = page.browser.execute_script(
        "return Chart.getChart('plot-canvas').options.plugins.fittedRanges.ranges.length")
    assert ranges == 2
    page.shot("plot")
    page.find("#plot-values summary").click()
    assert page.texts("table.plot-values caption") == ["Ethanol", "Water"]
    assert "default" in page.texts("table.plot-values:nth-child(2) td.kind")
    assert page.errors() == []


def chart_labels(driver):
    return driver.execute_script(
        "const c = Chart.getChart('plot-canvas'); return c ? c.data.datasets.map(d => d.label) : []")


def open_editor(page, member):
    page.field_row(member).find_element(By.CSS_SELECTOR, ".edit-button").click()
    page.until(lambda d: page.find("#edit-dialog").get_attribute("open") is not None, "the editor")


def test_edit_a_value_with_a_unit_is_stored(scratch_page):
    page = scratch_page()
    ethanol = page.show_component("Ethanol")
    open_editor(page, "TCrit")
    page.enter("#edit-value", "241")
    Select(page.find("#edit-unit")).select_by_visible_text("C")
    page.shot("edit")
    page.find("#edit-save").click()
    # The record keeps the value in the unit entered; the constant is the same temperature.
    page.wait_field("TCrit", "241", "the stored value on the page")
    assert page.value_and_unit('table.record tr[data-member="TCrit"]') == ["241", "C"]
    page.wait_text("#constants", "514.15")
    _, field, _ = stored_field(page.url, ethanol, "TCrit")
    assert field["value"] == 241 and field["unit"] == "C"
    constants = request(f"{page.url}/api/components/{ethanol}").json()["constants"]
    critical = next(c for c in constants if c["name"] == "critical temperature")
    assert critical["value"] == pytest.approx(514.15) and critical["unit"] == "K"
    assert page.errors() == []


def test_conflicting_edit_is_refused_with_the_current_value(scratch_page):
    page = scratch_page()
    ethanol = page.show_component("Ethanol")
    open_editor(page, "TCrit")
    # Someone else saves the same component after the page read it.
    record, _, version = stored_field(page.url, ethanol, "TCrit")
    csrf = request(f"{page.url}/api/info").json()["csrf"]
    other = request(f"{page.url}/api/components/{ethanol}/set", "POST",
                    {"record": record, "member": "TCrit", "value": 520, "unit": "K",
                     "version": version},
                    {"Content-Type": "application/json", "X-CSRF-Token": csrf or ""})
    assert other.status == 200, other.body
    page.enter("#edit-value", "530")
    page.find("#edit-save").click()
    page.until(lambda d: page.find("#edit-conflict").is_displayed(), "the conflict")
    assert page.text_of("#conflict-current") == "520 K"
    page.shot("conflict")
    assert stored_field(page.url, ethanol, "TCrit")[1]["value"] == 520
    page.find("#conflict-reload").click()
    page.wait_field("TCrit", "520", "the reloaded value")


def test_materials_with_phases_and_compositions(page):
    page.open("#/materials")
    page.until(lambda d: page.find_all("article.material"), "the materials")
    mixture = next(card for card in page.find_all("article.material")
                   if card.find_element(By.TAG_NAME, "h3").text == "Aqueous ethanol")
    names = [a.text for a in mixture.find_elements(By.CSS_SELECTOR, "tbody a")]
    assert {"Water", "Ethanol"} <= set(names)
    page.browser.execute_script("arguments[0].scrollIntoView()", mixture)
    page.shot("materials")
    assert page.errors() == []


def test_import_shows_progress_and_summary(scratch_page):
    page = scratch_page()
    page.open("#/import")
    page.find("#import-file").send_keys(str(COMPOUNDS))
    page.find("#import-start").click()
    page.until(lambda d: page.find_all("#import-summary [data-count]"), "the summary")
    counts = {e.get_attribute("data-count"): int(e.text)
              for e in page.find_all("#import-summary [data-count]")}
    assert counts["imported"] == 3 and counts["skipped"] == 0
    progress = page.find("#import-progress")
    assert progress.is_displayed()
    assert progress.get_attribute("value") == progress.get_attribute("max")
    page.shot("import")
    assert page.errors() == []


def test_read_only_server_offers_no_writes(scratch_page):
    page = scratch_page("--read-only")
    page.show_component("Water")
    assert page.find("#read-only-badge").is_displayed()
    assert page.find_all(".edit-button") == []
    assert "read-only" in page.text_of("#component-detail")
    page.shot("read-only")
    page.open("#/import")
    assert not page.find("#import-file").is_enabled()


def log_in_and_edit(page, name, member, value):
    """Logs in as ada (a wrong password first), edits a member of the component shown, logs out."""
    identifier = page.show_component(name)
    assert page.find_all(".edit-button") == []
    assert "Log in to edit" in page.text_of("#component-detail")
    page.find("#login-button").click()
    page.find("#login-user").send_keys("ada")
    page.find("#login-password").send_keys("not the password")
    page.find("#login-submit").click()
    page.until(lambda d: page.text_of("#login-message"), "the refusal")
    page.shot("login")
    page.browser.get_log("browser")  # the refused login's 401, as the console logs it
    page.enter("#login-password", PASSWORD)
    page.find("#login-submit").click()
    page.wait_text("#account", "ada")
    page.until(lambda d: page.find_all(".edit-button"), "the editors after the login")
    open_editor(page, member)
    page.enter("#edit-value", value)
    page.find("#edit-save").click()
    page.wait_field(member, value, "the value saved in the session")
    assert stored_field(page.url, identifier, member)[1]["value"] == float(value)
    page.find("#logout-button").click()
    page.until(lambda d: page.find_all("#login-button"), "the login button again")
    assert page.find_all(".edit-button") == []


def test_login_is_asked_before_editing_where_users_exist(browser, served, screenshots):
    browser.get_log("browser")
    page = Page(browser, served(users=["ada"]), screenshots)
    log_in_and_edit(page, "Water", "TCrit", "650")
    assert page.errors() == []


def test_the_page_on_a_postgresql_database(browser, served, server_database, screenshots):
    browser.get_log("browser")
    page = Page(browser, served(database=server_database, users=["ada"]), screenshots)
    page.open()
    page.enter("#search", "64-17-5")
    page.until(lambda d: page.texts(".result-name") == ["Ethanol"], "Ethanol found by CAS")
    log_in_and_edit(page, "Ethanol", "PCrit", "6200000")
    page.find("#plot-component").click()
    page.wait_text("#plot-status", "1 of 1")
    assert "Ethanol" in chart_labels(page.browser)
    page.shot("postgresql-plot")
    assert page.errors() == []


def test_an_ended_session_asks_for_a_login_again(browser, served, screenshots):
    browser.get_log("browser")
    page = Page(browser, served("--session-timeout", "1", users=["ada"]), screenshots)
    page.show_component("Water")
    page.find("#login-button").click()
    page.find("#login-user").send_keys("ada")
    page.find("#login-password").send_keys(PASSWORD)
    page.find("#login-submit").click()
    page.until(lambda d: page.find_all(".edit-button"), "the editors after the login")
    open_editor(page, "TCrit")
    page.enter("#edit-value", "640")
    time.sleep(2.5)  # the session's idle timeout passes
    page.find("#edit-save").click()
    page.until(lambda d: page.find("#login-dialog").get_attribute("open") is not None,
               "the login asked again")
    assert "ada" not in page.text_of("#account")
    assert stored_field(page.url, component_id(page.url, "Water"), "TCrit")[1]["value"] == 647.14
