// The import view: a ChemSep file sent to the server, its progress polled until the summary.
import {api, ApiError} from './api.js';
import {byId, clear, h} from './dom.js';
import {openLogin} from './session.js';

const kPollMilliseconds = 400;

const wait = (milliseconds) => new Promise((resolve) => setTimeout(resolve, milliseconds));

function showProgress(done, total) {
    const bar = byId('import-progress');
    bar.hidden = false;
    bar.max = Math.max(total || 0, 1);
    bar.value = Math.min(done || 0, bar.max);
    byId('import-status').textContent =
        total ? `${done} of ${total} components` : 'Reading the file…';
}

function summaryList(summary) {
    const counts = [
        ['imported', 'Imported'],
        ['skipped', 'Skipped'],
        ['refits', 'Refitted'],
        ['defaults', 'From defaults'],
    ];
    const messages = summary.messages || [];
    return [
        h('h3', {text: 'Summary'}),
        h('dl', {class: 'summary-counts'},
          counts.map(([key, label]) => [h('dt', {text: label}), h('dd', {
                                            'data-count': key,
                                            text: String(summary[key] ?? 0)
                                        })])),
        messages.length ?
            h('details', {open: messages.length <= 20},
              h('summary', {text: `${messages.length} messages`}),
              h('ul', {class: 'import-messages'},
                messages.map((m) => h('li', {
                                 text: typeof m === 'string' ? m : m.message || JSON.stringify(m)
                             })))) :
            h('p', {text: 'No messages.'}),
    ];
}

async function follow(job) {
    for (;;) {
        const state = await api(`/api/import/${encodeURIComponent(job)}`);
        showProgress(state.done, state.total);
        if (state.finished) return state.summary || {};
        await wait(kPollMilliseconds);
    }
}

async function startImport(event) {
    event.preventDefault();
    const file = byId('import-file').files[0];
    const summary = byId('import-summary');
    if (!file) return;
    const button = byId('import-start');
    button.disabled = true;
    clear(summary);
    showProgress(0, 0);
    try {
        const answer =
            await api('/api/import', {method: 'POST', body: file, contentType: 'application/xml'});
        const result = await follow(answer.job);
        byId('import-status').textContent = `Finished: ${file.name}`;
        clear(summary, summaryList(result));
    } catch (error) {
        byId('import-progress').hidden = true;
        byId('import-status').textContent = '';
        clear(summary, h('p', {class: 'error', text: error.message}));
        if (error instanceof ApiError && error.status === 401) openLogin();
    } finally {
        button.disabled = false;
    }
}

export function setUpImport() { byId('import-form').addEventListener('submit', startImport); }
