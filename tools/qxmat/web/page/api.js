// The JSON API of qxmat serve: every answer is JSON, every failure {"message": ...}.

let csrfToken = null;

// The session's CSRF token (from /api/login or /api/info), sent with every write.
export function setCsrfToken(token) { csrfToken = token || null; }

export class ApiError extends Error {
    constructor(status, body) {
        super((body && body.message) || `the server answered HTTP ${status}`);
        this.status = status;
        this.body = body || {};
    }
}

// A path with its query; parameters that are empty or not given are left out.
export function withQuery(path, parameters) {
    const query = new URLSearchParams();
    for (const [name, value] of Object.entries(parameters)) {
        if (value !== undefined && value !== null && value !== '') query.set(name, value);
    }
    const text = query.toString();
    return text ? `${path}?${text}` : path;
}

export async function api(path, {method = 'GET', json, body, contentType} = {}) {
    const headers = {Accept: 'application/json'};
    let payload = body;
    if (json !== undefined) {
        headers['Content-Type'] = 'application/json';
        payload = JSON.stringify(json);
    } else if (contentType) {
        headers['Content-Type'] = contentType;
    }
    if (method !== 'GET' && csrfToken) headers['X-CSRF-Token'] = csrfToken;
    let response;
    try {
        response = await fetch(path, {method, headers, body: payload, credentials: 'same-origin'});
    } catch {
        throw new ApiError(0, {message: 'the server cannot be reached'});
    }
    let data = null;
    try {
        data = await response.json();
    } catch {
        data = null;
    }
    if (!response.ok) throw new ApiError(response.status, data);
    return data;
}

export const componentPath = (id) => `/api/components/${encodeURIComponent(id)}`;
