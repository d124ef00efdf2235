// The components view: search by name, CAS code or formula, and one component's constants and
// stored properties, each with its unit and where its value comes from.
import {api, componentPath, withQuery} from './api.js';
import {attachDisplayUnits} from './display-units.js';
import {announce, byId, clear, debounce, formatNumber, h} from './dom.js';
import {openEditor} from './edit.js';
import {addToPlot} from './plot.js';
import {canEdit, session} from './session.js';

const kSearchLimit = 50;
let shown = null;  // the component on the page, as /api/components/{id} answered it

async function search() {
    const text = byId('search').value.trim();
    const list = byId('search-results');
    try {
        const answer = await api(withQuery('/api/components', {q: text, limit: kSearchLimit}));
        const found = answer.components || [];
        byId('search-count').textContent = found.length === kSearchLimit ?
            `the first ${kSearchLimit} matches` :
            `${found.length} found`;
        clear(list, found.map(resultItem));
    } catch (error) {
        clear(list);
        byId('search-count').textContent = error.message;
    }
}

function resultItem(component) {
    const details = [component.formula, component.cas].filter(Boolean).join(' · ');
    return h(
        'li',
        {},
        h(
            'a',
            {
                href: `#/component/${encodeURIComponent(component.id)}`,
                class: 'result',
                'data-id': component.id
            },
            h('span', {class: 'result-name', text: component.name}),
            h('span', {class: 'result-details', text: details}),
            ),
    );
}

function sourceCell(source) {
    return h('td', {class: source ? 'source' : 'source unknown', text: source || 'unknown'});
}

// A row of a value with its unit and source; rows with a unit get a display-unit choice once
// the table is on the page.
function valueRow(properties, label, item, unitRows, ...more) {
    const row =
        h('tr', properties, h('th', {scope: 'row', text: label, title: item.member || label}),
          h('td', {
              class: typeof item.value === 'string' ? 'number text' :
                  item.value === null               ? 'number not-set' :
                                                      'number',
              text: formatNumber(item.value)
          }),
          h('td', {class: 'unit', text: item.unit || ''}), sourceCell(item.source), more);
    unitRows.push([row, item, label]);
    return row;
}

function valuesTable(properties, caption, headings, rows) {
    return h(
        'table', {class: 'values', ...properties}, h('caption', {text: caption}),
        h('thead', {}, h('tr', {}, headings.map((t) => h('th', {scope: 'col', text: t})))),
        h('tbody', {}, rows));
}

function constantsTable(constants, unitRows) {
    if (!constants.length) return h('p', {class: 'empty', text: 'No constants are stored.'});
    return valuesTable(
        {id: 'constants'}, 'Constants', ['Constant', 'Value', 'Unit', 'Source'],
        constants.map((constant) => valueRow({}, constant.name, constant, unitRows)));
}

function editCell(record, field) {
    if (!canEdit() || typeof field.value === 'string') return h('td', {class: 'edit'});
    return h(
        'td',
        {class: 'edit'},
        h('button', {
            type: 'button',
            class: 'edit-button',
            text: 'Edit',
            'data-member': field.member,
            'aria-label': `Edit ${field.label}`,
            onclick: () => openEditor({
                component: shown,
                record: record.record,
                field,
                onSaved: showSaved,
                onReload: reloadComponent
            }),
        }),
    );
}

function recordTable(record, unitRows) {
    return valuesTable(
        {class: 'values record', 'data-record': record.record}, record.record,
        ['Property', 'Value', 'Unit', 'Source', ''],
        record.fields.map(
            (field) => valueRow(
                {'data-member': field.member}, field.label || field.member, field, unitRows,
                editCell(record, field))));
}

// Only a pure component's properties are tabulated over temperature.
const isPure = (component) => !component.family || component.family === 'PureComp';

function render(component) {
    shown = component;
    document.title = `${component.name} · qxmat`;
    const unitRows = [];
    const facts = [
        ['CAS', component.cas],
        ['Formula', component.formula],
        ['Identifier', component.id],
    ].filter(([, value]) => value);
    const note = session.info.readOnly ?
        h('p', {class: 'note', text: 'The server is read-only: values cannot be edited here.'}) :
        !canEdit() ? h('p', {class: 'note', text: 'Log in to edit stored values.'}) :
                     null;
    clear(
        byId('component-detail'),
        h(
            'div',
            {class: 'detail-head'},
            h('h2', {id: 'component-name', text: component.name}),
            isPure(component) && h('button', {
                type: 'button',
                id: 'plot-component',
                text: 'Add to plot',
                onclick: () => {
                    addToPlot({id: component.id, name: component.name});
                    location.hash = '#/plot';
                },
            }),
            ),
        h('dl', {class: 'facts'},
          facts.map(([name, value]) => [h('dt', {text: name}), h('dd', {text: value})])),
        note,
        constantsTable(component.constants || [], unitRows),
        (component.records || []).map((record) => recordTable(record, unitRows)),
    );
    attachDisplayUnits(unitRows);
}

// After a save the component is read again: the constants derive from the stored values.
async function showSaved(component) {
    await showComponent(component.id);
    announce(`Saved ${component.name}`);
}

export async function showComponent(id) {
    const detail = byId('component-detail');
    detail.setAttribute('aria-busy', 'true');
    try {
        render(await api(componentPath(id)));
    } catch (error) {
        clear(detail, h('p', {class: 'error', text: error.message}));
    } finally {
        detail.removeAttribute('aria-busy');
    }
}

// Shows the component again as it is stored now (after a conflict or a login).
export function reloadComponent() {
    if (shown) return showComponent(shown.id);
    return Promise.resolve();
}

export function setUpComponents() {
    byId('search').addEventListener('input', debounce(search, 200));
    byId('search-form').addEventListener('submit', (event) => {
        event.preventDefault();
        search();
    });
    document.addEventListener('sessionchange', () => shown && render(shown));
    search();
}
