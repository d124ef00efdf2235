// The unit table of the library (/api/units): which units measure the same quantity as a
// given one, for the display-unit and edit-unit choices.
import {api} from './api.js';
import {h} from './dom.js';

let table = null;

async function loadUnits() {
    if (!table) {
        table = api('/api/units').then((answer) => answer.units || []).catch(() => []);
    }
    return table;
}

const sameName = (a, b) => a.toLowerCase() === b.toLowerCase();

// The names of the units of the same quantity as `unit` (`unit` itself, as it is spelled, in
// the place of the table's spelling; only itself when the table lacks it).
export async function unitsLike(unit) {
    if (!unit) return [];
    const units = await loadUnits();
    const row = units.find((candidate) => sameName(candidate.name, unit));
    if (!row) return [unit];
    return units.filter((candidate) => candidate.type === row.type)
        .map((candidate) => (candidate === row ? unit : candidate.name));
}

// A <select> of the units like `unit`, with `unit` chosen.
export async function unitSelect(unit, properties = {}) {
    const names = await unitsLike(unit);
    return h(
        'select', properties,
        names.map((name) => h('option', {value: name, text: name, selected: name === unit})));
}
