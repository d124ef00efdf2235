// The plot view: one property of several components over a temperature range, drawn with the
// bundled Chart.js. Each component's fitted range is shaded in its colour; values that come
// from defaults or estimates are drawn dashed with points of their own, and named so in the
// legend.
import {api, componentPath, withQuery} from './api.js';
import {byId, clear, debounce, formatNumber, h, phaseName} from './dom.js';
import {unitsLike} from './units.js';

export const kProperties = [
    ['heat_capacity', 'Heat capacity'],
    ['density', 'Density'],
    ['viscosity', 'Viscosity'],
    ['thermal_conductivity', 'Thermal conductivity'],
    ['vapor_pressure', 'Vapour pressure'],
    ['heat_of_vaporization', 'Heat of vaporisation'],
];
const kLogarithmic = new Set(['vapor_pressure', 'viscosity']);
const kColours =
    ['#1f5fa8', '#c4441c', '#2a8a3e', '#8a3ea8', '#b08600', '#0f8a8a', '#a8325e', '#555555'];
const kKinds = {
    default: {label: 'default values', pointStyle: 'rectRot', dash: [6, 4]},
    estimate: {label: 'estimates', pointStyle: 'triangle', dash: [2, 3]},
};

const plotted = [];  // [{id, name}]
let chart = null;
let drawing = 0;  // the number of the latest drawing, so an older answer never overwrites it

const colourOf = (index) => kColours[index % kColours.length];

function translucent(colour, alpha) {
    const value = parseInt(colour.slice(1), 16);
    return `rgba(${value >> 16}, ${(value >> 8) & 255}, ${value & 255}, ${alpha})`;
}

// Shades each component's fitted range behind the curves, and marks it with a bar of the
// curve's colour under the axis (one bar a component, so overlapping ranges stay apart).
const kRangeBar = {
    height: 4,
    gap: 2
};
const fittedRangePlugin = {
    id: 'fittedRanges',
    beforeDatasetsDraw(target, _args, options) {
        const {ctx, chartArea, scales} = target;
        ctx.save();
        (options.ranges || []).forEach((range, index) => {
            const left = Math.max(scales.x.getPixelForValue(range.from), chartArea.left);
            const right = Math.min(scales.x.getPixelForValue(range.to), chartArea.right);
            if (!(right > left)) return;
            ctx.fillStyle = translucent(range.colour, 0.08);
            ctx.fillRect(left, chartArea.top, right - left, chartArea.bottom - chartArea.top);
            const barTop =
                chartArea.bottom + kRangeBar.gap + index * (kRangeBar.height + kRangeBar.gap);
            ctx.fillStyle = translucent(range.colour, 0.7);
            ctx.fillRect(left, barTop, right - left, kRangeBar.height);
        });
        ctx.restore();
    },
};

function readControls() {
    return {
        property: byId('plot-property').value,
        phase: byId('plot-phase').value,
        from: byId('plot-from').value,
        to: byId('plot-to').value,
        points: byId('plot-points').value,
        unit: byId('plot-unit').value,
        tunit: byId('plot-tunit').value,
        logarithmic: byId('plot-log').checked,
    };
}

// The points of one kind, with the neighbours that join them to the rest of the curve.
function pointsOfKind(points, kinds) {
    const has = (i) => i >= 0 && i < points.length && kinds.includes(points[i].kind);
    return points.map(
        (point, i) => has(i) || has(i - 1) || has(i + 1) ? {x: point.T, y: point.value} :
                                                           {x: point.T, y: null},
    );
}

function datasetsOf(component, table, colour) {
    const points = table.points || [];
    const main = {
        label: component.name,
        data: points.map(
            (p) =>
                ({x: p.T, y: p.kind === 'fitted' || p.kind === 'extrapolated' ? p.value : null})),
        borderColor: colour,
        backgroundColor: colour,
        pointRadius: 0,
        pointStyle: 'line',
        borderWidth: 2,
        // Beyond the fitted range the curve goes on faded: an extrapolation.
        segment: {
            borderColor: ({p0DataIndex, p1DataIndex}) =>
                points[p0DataIndex].kind === 'extrapolated' ||
                    points[p1DataIndex].kind === 'extrapolated' ?
                translucent(colour, 0.4) :
                undefined,
        },
    };
    const special = Object.entries(kKinds)
                        .filter(([kind]) => points.some((p) => p.kind === kind && p.value !== null))
                        .map(([kind, style]) => ({
                                 label: `${component.name}: ${style.label}`,
                                 data: pointsOfKind(points, [kind]),
                                 borderColor: colour,
                                 backgroundColor: colour,
                                 borderDash: style.dash,
                                 borderWidth: 1.5,
                                 pointStyle: style.pointStyle,
                                 pointRadius: points.map((p) => (p.kind === kind ? 4 : 0)),
                             }));
    return [main, ...special];
}

function fittedRangeLegend() {
    return {
        label: 'fitted range (shaded)',
        data: [],
        borderColor: 'rgba(0, 0, 0, 0.25)',
        backgroundColor: 'rgba(0, 0, 0, 0.12)',
        pointStyle: 'rect',
    };
}

function draw(tables, controls) {
    const {Chart} = window;
    const datasets = [];
    const ranges = [];
    tables.forEach(({component, table}, index) => {
        const colour = colourOf(index);
        datasets.push(...datasetsOf(component, table, colour));
        if (table.fittedRange)
            ranges.push({from: table.fittedRange[0], to: table.fittedRange[1], colour});
    });
    if (ranges.length) datasets.push(fittedRangeLegend());
    const first = tables[0].table;
    const name = kProperties.find(([key]) => key === controls.property)[1];
    if (chart) chart.destroy();
    chart = new Chart(byId('plot-canvas'), {
        type: 'line',
        data: {datasets},
        options: {
            animation: false,
            maintainAspectRatio: false,
            spanGaps: false,
            interaction: {mode: 'nearest', intersect: false},
            scales: {
                x: {
                    type: 'linear',
                    title: {display: true, text: `Temperature (${first.tunit})`},
                    // Room under the axis for the fitted-range bars.
                    ticks: {padding: 3 + ranges.length * (kRangeBar.height + kRangeBar.gap)},
                },
                y: {
                    type: controls.logarithmic ? 'logarithmic' : 'linear',
                    title: {display: true, text: `${name} (${first.unit})`},
                    ticks: {callback: (value) => formatNumber(value)},
                },
            },
            plugins: {
                legend: {position: 'bottom', labels: {usePointStyle: true}},
                fittedRanges: {ranges},
                title:
                    {display: true, text: `${name}, ${phaseName(first.phase) || controls.phase}`},
            },
        },
        plugins: [fittedRangePlugin],
    });
    byId('plot-canvas')
        .setAttribute('aria-label', `${name} of ${tables.map((t) => t.component.name).join(', ')}`);
}

async function tableOf(component, controls) {
    const path = withQuery(`${componentPath(component.id)}/table`, {
        property: controls.property,
        phase: controls.phase,
        from: controls.from,
        to: controls.to,
        points: controls.points,
        unit: controls.unit,
        tunit: controls.tunit,
    });
    return {component, table: await api(path)};
}

export async function redraw() {
    const number = ++drawing;
    const messages = byId('plot-messages');
    clear(messages);
    renderChosen();
    if (!plotted.length) {
        if (chart) chart.destroy();
        chart = null;
        byId('plot-empty').hidden = false;
        clear(byId('plot-sources'));
        byId('plot-values').hidden = true;
        return;
    }
    byId('plot-empty').hidden = true;
    const controls = readControls();
    const answers =
        await Promise.allSettled(plotted.map((component) => tableOf(component, controls)));
    if (number !== drawing) return;
    const tables = answers.filter((a) => a.status === 'fulfilled').map((a) => a.value);
    answers.forEach((answer, index) => {
        if (answer.status === 'rejected')
            messages.append(h(
                'li', {class: 'error', text: `${plotted[index].name}: ${answer.reason.message}`}));
    });
    showSources(tables);
    showValues(tables);
    if (tables.length) {
        draw(tables, controls);
        await offerUnits(tables[0].table);
    } else if (chart) {  // nothing to draw: no stale curves either
        chart.destroy();
        chart = null;
    }
    byId('plot-status').textContent = `Drawn: ${tables.length} of ${plotted.length} components`;
}

// Where each curve's values come from (the correlation and its data, or the stand-in).
function showSources(tables) {
    clear(
        byId('plot-sources'),
        tables.filter(({table}) => table.source)
            .map(
                ({component, table}) =>
                    h('li', {}, h('strong', {text: component.name}), `: ${table.source}`)));
}

function valuesTableOf({component, table}) {
    const headings = [`T (${table.tunit})`, `${table.property} (${table.unit})`, 'Kind'];
    const row = (point) =>
        h('tr', {}, h('td', {class: 'number', text: formatNumber(point.T)}),
          h('td', {class: 'number', text: formatNumber(point.value)}),
          h('td', {class: 'kind', text: point.kind}));
    return h(
        'table', {class: 'values plot-values'}, h('caption', {text: component.name}),
        h('thead', {}, h('tr', {}, headings.map((t) => h('th', {scope: 'col', text: t})))),
        h('tbody', {}, (table.points || []).map(row)));
}

// The plotted values as tables, for reading exact numbers and for screen readers.
function showValues(tables) {
    clear(byId('plot-values-tables'), tables.map(valuesTableOf));
    byId('plot-values').hidden = !tables.length;
}

// Fills the unit choices once the server said in which units it answers.
async function offerUnits(table) {
    await fillUnits(byId('plot-unit'), table.unit);
    await fillUnits(byId('plot-tunit'), table.tunit);
}

async function fillUnits(select, unit) {
    if (!unit || select.value === unit && select.options.length > 1) return;
    const names = await unitsLike(unit);
    clear(
        select,
        names.map((name) => h('option', {value: name, text: name, selected: name === unit})));
}

function renderChosen() {
    clear(
        byId('plot-components'),
        plotted.map(
            (component, index) => h(
                'li',
                {class: 'chip', 'data-id': component.id},
                h('span',
                  {class: 'swatch', 'aria-hidden': 'true', 'data-colour': index % kColours.length}),
                component.name,
                h('button', {
                    type: 'button',
                    class: 'remove',
                    text: '×',
                    'aria-label': `Remove ${component.name} from the plot`,
                    onclick: () => {
                        plotted.splice(index, 1);
                        redraw();
                    },
                }),
                ),
            ),
    );
}

export function addToPlot(component) {
    if (!plotted.some((c) => c.id === component.id)) plotted.push(component);
}

async function searchToAdd() {
    const text = byId('plot-search').value.trim();
    const list = byId('plot-search-results');
    if (!text) return clear(list);
    try {
        const answer = await api(withQuery('/api/components', {q: text, limit: 10}));
        clear(
            list,
            (answer.components || [])
                .map(
                    (component) => h('li', {}, h('button', {
                                         type: 'button',
                                         class: 'add-result',
                                         'data-id': component.id,
                                         text: `${component.name}${
                                             component.formula ? ` (${component.formula})` : ''}`,
                                         onclick: () => {
                                             addToPlot({id: component.id, name: component.name});
                                             byId('plot-search').value = '';
                                             clear(list);
                                             redraw();
                                         },
                                     })),
                    ),
        );
    } catch (error) {
        clear(list, h('li', {class: 'error', text: error.message}));
    }
}

export function setUpPlot() {
    const property = byId('plot-property');
    clear(property, kProperties.map(([value, text]) => h('option', {value, text})));
    property.addEventListener('change', () => {
        byId('plot-log').checked = kLogarithmic.has(property.value);
        clear(byId('plot-unit'));  // another property, another quantity: the server's unit first
        redraw();
    });
    for (const id of ['plot-phase', 'plot-unit', 'plot-tunit', 'plot-log'])
        byId(id).addEventListener('change', redraw);
    for (const id of ['plot-from', 'plot-to', 'plot-points'])
        byId(id).addEventListener('input', debounce(redraw, 400));
    byId('plot-form').addEventListener('submit', (event) => {
        event.preventDefault();
        redraw();
    });
    byId('plot-search').addEventListener('input', debounce(searchToAdd, 200));
}
