// What the server is (/api/info) and the user's session: login, logout and the CSRF token.
import {api, ApiError, setCsrfToken} from './api.js';
import {announce, byId, clear, h} from './dom.js';

export const session = {
    info: null
};

const canWriteWithoutLogin = () => !session.info.loginRequired;

// True when this page may try to write: not read-only, and logged in where login is required.
export function canEdit() {
    const info = session.info;
    return info && !info.readOnly && (canWriteWithoutLogin() || Boolean(info.user));
}

export async function loadInfo() {
    session.info = await api('/api/info');
    setCsrfToken(session.info.csrf);
    showAccount();
    document.dispatchEvent(new CustomEvent('sessionchange'));
    return session.info;
}

function showAccount() {
    const info = session.info;
    byId('database').title = `${info.database} (${info.engine})`;
    byId('database').textContent =
        info.project ? `${info.database} · project ${info.project}` : info.database;
    byId('read-only-badge').hidden = !info.readOnly;
    const account = byId('account');
    if (info.readOnly) return clear(account);
    if (info.user) {
        return clear(
            account,
            h('span', {class: 'user', text: info.user}),
            h('button', {type: 'button', id: 'logout-button', text: 'Log out', onclick: logout}),
        );
    }
    if (!info.loginRequired) return clear(account);
    return clear(
        account,
        h('button',
          {type: 'button', id: 'login-button', text: 'Log in to edit', onclick: openLogin}));
}

export function openLogin() {
    const dialog = byId('login-dialog');
    byId('login-message').textContent = '';
    byId('login-form').reset();
    dialog.showModal();
    byId('login-user').focus();
}

async function submitLogin(event) {
    event.preventDefault();
    const message = byId('login-message');
    message.textContent = '';
    const user = byId('login-user').value.trim();
    const password = byId('login-password').value;
    try {
        const answer = await api('/api/login', {method: 'POST', json: {user, password}});
        setCsrfToken(answer.csrf);
        byId('login-dialog').close();
        await loadInfo();
        announce(`Logged in as ${answer.user}`);
    } catch (error) {
        message.textContent = error instanceof ApiError ? error.message : String(error);
        byId('login-password').select();
    }
}

async function logout() {
    try {
        await api('/api/logout', {method: 'POST', json: {}});
    } catch (error) {
        announce(error.message, 'error');
    }
    await loadInfo();
    announce('Logged out');
}

export function setUpSession() {
    byId('login-form').addEventListener('submit', submitLogin);
    byId('login-cancel').addEventListener('click', () => byId('login-dialog').close());
}
