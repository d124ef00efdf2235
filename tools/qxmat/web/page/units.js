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

// The names of the units of the same quantity as `unit` (itself first when the table lacks it).
export async function unitsLike(unit) {
    const units = await loadUnits();
    const row = units.find((candidate) => candidate.name === unit);
    if (!row) return unit ? [unit] : [];
    return units.filter((candidate) => candidate.type === row.type)
        .map((candidate) => candidate.name);
}

// A <select> of the units like `unit`, with `unit` chosen.
export async function unitSelect(unit, properties = {}) {
    const names = await unitsLike(unit);
    return h(
        'select',
        properties,
        names.map((name) => h('option', {value: name, text: name, selected: name === unit})),
    );
}
