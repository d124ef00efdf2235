// The page of qxmat serve: views for components, plots, a project's materials and import,
// chosen by the address's fragment (#/component/ID, #/plot, #/materials, #/import).
import {setUpComponents, showComponent} from './components.js';
import {announce, byId} from './dom.js';
import {setUpEditor} from './edit.js';
import {setUpImport} from './import.js';
import {showMaterials} from './materials.js';
import {redraw, setUpPlot} from './plot.js';
import {loadInfo, session, setUpSession} from './session.js';

const kViews = ['components', 'plot', 'materials', 'import'];

const kTitles = {
    components: 'Components',
    plot: 'Plot',
    materials: 'Materials',
    import: 'Import'
};

function showView(name) {
    document.title = `${kTitles[name]} · qxmat`;
    for (const view of kViews) {
        byId(`view-${view}`).hidden = view !== name;
        const tab = byId(`tab-${view}`);
        tab.setAttribute('aria-selected', String(view === name));
        tab.tabIndex = view === name ? 0 : -1;
    }
}

function route() {
    const [, view = 'components', id] = location.hash.split('/');
    if (view === 'component' && id) {
        showView('components');
        return showComponent(decodeURIComponent(id));
    }
    const name = kViews.includes(view) ? view : 'components';
    showView(name);
    if (name === 'plot') return redraw();
    if (name === 'materials') return showMaterials();
    return null;
}

function showWriteAccess() {
    const readOnly = Boolean(session.info && session.info.readOnly);
    byId('import-fieldset').disabled = readOnly;
    byId('import-read-only').hidden = !readOnly;
}

function setUpTabs() {
    for (const view of kViews) {
        byId(`tab-${view}`).addEventListener('click', () => {
            location.hash = `#/${view}`;
        });
    }
    // Arrow keys move between the tabs, as in any tab list.
    byId('tabs').addEventListener('keydown', (event) => {
        const step = {ArrowRight: 1, ArrowLeft: -1}[event.key];
        if (!step) return;
        const current = kViews.findIndex(
            (view) => byId(`tab-${view}`).getAttribute('aria-selected') === 'true');
        const next = kViews[(current + step + kViews.length) % kViews.length];
        byId(`tab-${next}`).focus();
        location.hash = `#/${next}`;
    });
}

async function start() {
    setUpTabs();
    setUpSession();
    setUpEditor();
    setUpPlot();
    setUpImport();
    document.addEventListener('sessionchange', showWriteAccess);
    try {
        await loadInfo();
    } catch (error) {
        announce(`The server did not answer: ${error.message}`, 'error');
        return;
    }
    setUpComponents();
    window.addEventListener('hashchange', route);
    await route();
    document.body.dataset.ready = 'true';
}

start();
