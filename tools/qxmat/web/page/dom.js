// Small helpers to build the page's elements without any markup in strings.

// Children left out: nothing, and false from `condition && element`.
const present = (child) => child !== null && child !== undefined && child !== false;

// An element with properties (class, text, hidden, on* handlers, data-*, aria-*) and children.
export function h(tag, properties = {}, ...children) {
    const element = document.createElement(tag);
    for (const [name, value] of Object.entries(properties)) {
        if (value === undefined || value === null || value === false) continue;
        if (name === 'class')
            element.className = value;
        else if (name === 'text')
            element.textContent = value;
        else if (name.startsWith('on'))
            element.addEventListener(name.slice(2), value);
        else if (
            name.startsWith('data-') || name.startsWith('aria-') || name === 'for' ||
            name === 'role')
            element.setAttribute(name, value === true ? '' : value);
        else
            element[name] = value;
    }
    element.append(...children.flat(Infinity).filter(present));
    return element;
}

export const byId = (id) => document.getElementById(id);

export function clear(element, ...children) {
    element.replaceChildren(...children.flat(Infinity).filter(present));
    return element;
}

// Numbers as an engineer reads them: six significant digits, exponents for the very large and
// very small; a value not set says so.
export function formatNumber(value) {
    if (value === null || value === undefined) return 'not set';
    if (typeof value !== 'number') return String(value);
    if (value === 0) return '0';
    const size = Math.abs(value);
    if (size >= 1e7 || size < 1e-3) return value.toExponential(5).replace(/\.?0+e/, 'e');
    return String(Number(value.toPrecision(6)));
}

// The page's status line, read out by screen readers; it clears itself after a while.
let announced = null;
export function announce(text, kind = 'info') {
    const status = byId('status');
    status.textContent = text;
    status.dataset.kind = kind;
    clearTimeout(announced);
    announced = setTimeout(() => {
        status.textContent = '';
    }, 6000);
}

export function debounce(action, milliseconds) {
    let timer = null;
    return (...args) => {
        clearTimeout(timer);
        timer = setTimeout(() => action(...args), milliseconds);
    };
}

const kPhaseNames = {
    LIQUID1: 'liquid',
    LIQUID2: 'second liquid',
    VAPOR: 'vapour',
    SOLID: 'solid'
};

// A phase as the library names it (LIQUID1, VAPOR...) in words.
export const phaseName = (phase) => kPhaseNames[phase] || phase || '';
