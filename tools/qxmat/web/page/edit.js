// The editor of one stored value: a number (empty for "not set") with a unit. The save sends
// the component's version as the page read it; the server refuses it (409) when the component
// changed since, and the editor then shows the value stored now and offers to reload.
import {api, ApiError, componentPath} from './api.js';
import {byId, clear, formatNumber, h} from './dom.js';
import {loadInfo, openLogin} from './session.js';
import {unitSelect} from './units.js';

let editing = null;  // {component, record, field, onSaved, onReload}

function showMessage(text) { byId('edit-message').textContent = text; }

function showConflict(answer) {
    const current = answer.current || {};
    const stored = current.value === null || current.value === undefined ?
        'not set' :
        `${formatNumber(current.value)} ${current.unit || ''}`.trim();
    clear(
        byId('edit-conflict'),
        h('p', {
            text: answer.message ||
                'The component was changed by someone else since this page read it.'
        }),
        h('p', {}, 'Stored now: ', h('strong', {id: 'conflict-current', text: stored})),
        h('p', {text: 'Your value was not saved.'}),
        h('div', {class: 'buttons'},
          h('button',
            {type: 'button', id: 'conflict-reload', text: 'Reload the component', onclick: reload}),
          h('button', {type: 'button', class: 'secondary', text: 'Close', onclick: close})),
    );
    byId('edit-conflict').hidden = false;
    byId('edit-save').disabled = true;
}

function close() { byId('edit-dialog').close(); }

function reload() {
    const {onReload} = editing;
    close();
    onReload();
}

function readValue() {
    const text = byId('edit-value').value.trim();
    if (text === '') return {value: null};
    const value = Number(text);
    if (!Number.isFinite(value)) return {error: `"${text}" is not a number`};
    return {value};
}

async function save(event) {
    event.preventDefault();
    const {component, record, field} = editing;
    const entered = readValue();
    if (entered.error) return showMessage(entered.error);
    const unit = byId('edit-unit').value || null;
    showMessage('');
    byId('edit-save').disabled = true;
    try {
        const answer = await api(`${componentPath(component.id)}/set`, {
            method: 'POST',
            json: {
                record,
                member: field.member,
                value: entered.value,
                unit,
                version: component.version
            },
        });
        Object.assign(field, answer.field);
        component.version = answer.version;
        close();
        editing.onSaved(component);
    } catch (error) {
        byId('edit-save').disabled = false;
        if (!(error instanceof ApiError)) return showMessage(String(error));
        if (error.status === 409) return showConflict(error.body);
        if (error.status === 401) {  // the session ended: show so, and ask for a login
            close();
            await loadInfo();
            return openLogin();
        }
        showMessage(error.message);
    }
}

export async function openEditor({component, record, field, onSaved, onReload}) {
    editing = {component, record, field, onSaved, onReload};
    byId('edit-title').textContent = `${component.name}: ${field.label || field.member}`;
    byId('edit-record').textContent = record;
    byId('edit-value').value =
        field.value === null || field.value === undefined ? '' : String(field.value);
    const select = await unitSelect(field.unit, {id: 'edit-unit', disabled: !field.unit});
    byId('edit-unit').replaceWith(select);
    byId('edit-conflict').hidden = true;
    byId('edit-save').disabled = false;
    showMessage('');
    byId('edit-dialog').showModal();
    byId('edit-value').focus();
}

export function setUpEditor() {
    byId('edit-form').addEventListener('submit', save);
    byId('edit-cancel').addEventListener('click', close);
}
