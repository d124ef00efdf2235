// The display units of a table of values: each value with a unit gets a choice of the units
// of its quantity; the server converts the stored value (always from the stored unit, so a
// value never drifts by converting back and forth).
import {api, withQuery} from './api.js';
import {formatNumber, h} from './dom.js';
import {unitsLike} from './units.js';

async function showIn(valueCell, stored, unit) {
    if (unit === stored.unit) {
        valueCell.textContent = formatNumber(stored.value);
        return;
    }
    valueCell.textContent = '…';
    try {
        const answer = await api(
            withQuery('/api/convert', {value: stored.value, from: stored.unit, to: unit}));
        valueCell.textContent = formatNumber(answer.value);
    } catch (error) {
        valueCell.textContent = formatNumber(stored.value);
        valueCell.title = error.message;
    }
}

async function offerUnits(row, stored, label) {
    const names = await unitsLike(stored.unit);
    if (names.length < 2) return;
    const valueCell = row.querySelector('td.number');
    const select =
        h('select', {class: 'display-unit', 'aria-label': `Display unit of ${label}`},
          names.map(
              (name) => h('option', {value: name, text: name, selected: name === stored.unit})));
    select.addEventListener('change', () => showIn(valueCell, stored, select.value));
    row.querySelector('td.unit').replaceChildren(select);
}

// Gives every row of the rows a unit choice: rows are [tr, {value, unit}, label].
export function attachDisplayUnits(rows) {
    return Promise.all(rows.filter(([, stored]) => typeof stored.value === 'number' && stored.unit)
                           .map(([row, stored, label]) => offerUnits(row, stored, label)));
}
