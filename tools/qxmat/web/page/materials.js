// The materials view: the project's materials with their phases and compositions.
import {api, ApiError} from './api.js';
import {byId, clear, formatNumber, h, phaseName} from './dom.js';

const kKindNames = {
    PureComp: 'pure component',
    Mixture: 'mixture'
};
const kindName = (kind) => kKindNames[kind] || kind;

function phaseCaption(phase) {
    const name = phaseName(phase.phase);
    return typeof phase.fraction === 'number' && phase.fraction !== 1 ?
        `${name}, phase fraction ${formatNumber(phase.fraction)}` :
        name;
}

function phaseTable(phase) {
    return h(
        'table',
        {class: 'values composition'},
        h('caption', {text: phaseCaption(phase)}),
        h('thead', {},
          h('tr', {}, h('th', {scope: 'col', text: 'Component'}),
            h('th', {scope: 'col', text: 'Mole fraction'}))),
        h(
            'tbody',
            {},
            (phase.components || [])
                .map(
                    (component) => h(
                        'tr',
                        {},
                        h('th', {scope: 'row'}, h('a', {
                              href: `#/component/${encodeURIComponent(component.id)}`,
                              text: component.name
                          })),
                        h('td', {class: 'number', text: formatNumber(component.fraction)}),
                        ),
                    ),
            ),
    );
}

function materialCard(material) {
    return h(
        'article',
        {class: 'material', 'data-id': material.id},
        h('h3', {text: material.name}),
        h('p', {
            class: 'identifier',
            text: [kindName(material.kind), `identifier ${material.id}`].filter(Boolean).join(' · ')
        }),
        (material.phases || []).length ?
            h('div', {class: 'phases'}, material.phases.map(phaseTable)) :
            h('p', {class: 'empty', text: 'No phases are stored.'}),
    );
}

export async function showMaterials() {
    const list = byId('materials-list');
    try {
        const answer = await api('/api/materials');
        const materials = answer.materials || [];
        clear(
            list,
            materials.length ? materials.map(materialCard) :
                               h('p', {class: 'empty', text: 'The project has no materials.'}));
    } catch (error) {
        const text = error instanceof ApiError && error.status === 404 ?
            `${error.message}. Start qxmat serve with --project FOLDER to list a project's materials.` :
            error.message;
        clear(list, h('p', {class: 'note', text}));
    }
}
