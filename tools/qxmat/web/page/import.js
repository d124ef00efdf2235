// The import view: a ChemSep file sent to the server, its progress polled until the summary.
import {api, ApiError} from './api.js';
import {byId, clear, formatNumber, h} from './dom.js';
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

const countOf = (value) => (Array.isArray(value) ? value.length : value ?? 0);

// The counts, then what was refitted, which properties took a default or an estimate, which
// correlations were skipped and why, and the messages.
function summaryList(summary) {
    const counts = [
        ['imported', 'Imported'],
        ['added', 'Added'],
        ['updated', 'Updated'],
        ['skipped', 'Skipped'],
    ].filter(([key]) => key in summary);
    const details = [
        [
            'refits', 'Correlations refitted',
            (r) => `${r.correlation}: ${r.count}, largest deviation ${
                formatNumber(r.largestDeviation)}`
        ],
        ['defaults', 'Properties from defaults or estimates', (d) => `${d.standIn}: ${d.count}`],
        ['skippedCorrelations', 'Correlations skipped', (s) => `${s.reason}: ${s.count}`],
        ['messages', 'Messages', (m) => (typeof m === 'string' ? m : JSON.stringify(m))],
    ].filter(([key]) => (summary[key] || []).length);
    return [
        h('h3', {text: summary.ok === false ? 'The import failed' : 'Summary'}),
        h('dl', {class: 'summary-counts'},
          counts.map(
              ([key, label]) =>
                  [h('dt', {text: label}),
                   h('dd', {'data-count': key, text: String(countOf(summary[key]))}),
    ])),
        details.map(
            ([key, label, line]) =>
                h('details',
                  {class: 'summary-part', 'data-part': key, open: summary[key].length <= 12},
                  h('summary', {text: `${label} (${summary[key].length})`}),
                  h('ul', {}, summary[key].map((item) => h('li', {text: line(item)}))))),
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
