// Runs a page in headless Chromium and collects what it reports.
//
//   node run-page.mjs --root DIR --page PATH [--out FILE] [--expect FILE]
//                     [--screenshot FILE --size WxH [--colour RRGGBB --pixels N]]
//                     [--timeout SECONDS]
//
// Serves DIR over HTTP on the loopback interface (modules and .wasm files
// need a real origin: Chromium loads neither from file:), opens PATH in
// Chromium and waits for the page to POST its text to /result, or its
// failure to /error. The text goes to --out; with --expect it must equal
// that file byte for byte. With --screenshot, Chromium then draws the page
// once more into a PNG of the given size, which with --colour must hold at
// least N pixels of that colour (what the page draws, so not a blank or
// half-loaded page). Exits non-zero on any failure.

import {spawn, spawnSync} from 'node:child_process';
import {mkdtempSync, readFileSync, rmSync, writeFileSync, existsSync} from 'node:fs';
import {createServer} from 'node:http';
import {tmpdir} from 'node:os';
import {extname, join, normalize, resolve, sep} from 'node:path';

import {countColour, readPng} from './png.mjs';

const options = {timeout: '60', size: '800x600'};
for (let i = 2; i < process.argv.length; i += 2) {
    options[process.argv[i].replace(/^--/, '')] = process.argv[i + 1];
}
if (!options.root || !options.page) {
    console.error('usage: run-page.mjs --root DIR --page PATH [--out FILE] [--expect FILE] ' +
                  '[--screenshot FILE --size WxH] [--timeout SECONDS]');
    process.exit(2);
}

const root = resolve(options.root);
const types = {
    '.html': 'text/html', '.js': 'text/javascript', '.mjs': 'text/javascript', '.cjs': 'text/javascript',
    '.wasm': 'application/wasm', '.json': 'application/json', '.txt': 'text/plain', '.css': 'text/css',
};

let settle;
const outcome = new Promise((resolveOutcome) => { settle = resolveOutcome; });
const server = createServer((request, response) => {
    const path = decodeURIComponent(new URL(request.url, 'http://localhost').pathname);
    if (request.method === 'POST') {
        const chunks = [];
        request.on('data', (chunk) => chunks.push(chunk));
        request.on('end', () => {
            response.end();
            settle({ok: path === '/result', text: Buffer.concat(chunks).toString('utf8')});
        });
        return;
    }
    const file = normalize(join(root, path));
    if (!(file === root || file.startsWith(root + sep)) || !existsSync(file)) {
        response.writeHead(404);
        response.end();
        return;
    }
    response.writeHead(200, {'Content-Type': types[extname(file)] ?? 'application/octet-stream'});
    response.end(readFileSync(file));
});
await new Promise((listening) => server.listen(0, '127.0.0.1', listening));
const url = `http://127.0.0.1:${server.address().port}/${options.page}`;

const chromium = process.env.CHROMIUM ?? ['chromium', 'chromium-browser', 'google-chrome'].find(
    (name) => spawnSync(name, ['--version'], {stdio: 'ignore'}).status === 0);
if (!chromium) {
    console.error('run-page.mjs: no Chromium found (set CHROMIUM)');
    process.exit(2);
}
const profile = mkdtempSync(join(tmpdir(), 'corvel-chromium-'));
// --no-sandbox: Chromium refuses to run as root with its sandbox.
const common = ['--headless', '--no-sandbox', '--disable-gpu', '--no-first-run', '--disable-extensions',
                `--user-data-dir=${profile}`];
// The debugging port keeps headless Chromium running until the page reports.
// In a process group of its own, so that its helper processes end with it.
const browser = spawn(chromium, [...common, '--remote-debugging-port=0', url],
                      {stdio: ['ignore', 'ignore', 'pipe'], detached: true});
const browserExited = new Promise((exited) => browser.once('exit', exited));
let browserLog = '';
browser.stderr.on('data', (chunk) => { browserLog += chunk; });
const timer = setTimeout(() => settle({ok: false, text: `no report within ${options.timeout} s`}),
                         Number(options.timeout) * 1000);
const result = await outcome;
clearTimeout(timer);
process.kill(-browser.pid, 'SIGTERM');
await browserExited;

let failed = !result.ok;
if (failed) {
    console.error(`${options.page}: ${result.text}`);
    if (browserLog) {
        console.error(browserLog.slice(-4000));
    }
} else {
    if (options.out) {
        writeFileSync(options.out, result.text);
    }
    if (options.expect) {
        const expected = readFileSync(options.expect, 'utf8');
        if (expected !== result.text) {
            const got = result.text.split('\n');
            const want = expected.split('\n');
            const line = want.findIndex((text, index) => text !== got[index]);
            console.error(`${options.page}: differs from ${options.expect} at line ${line + 1}:\n` +
                          `  expected: ${want[line]}\n  got:      ${got[line]}`);
            failed = true;
        }
    }
    if (options.screenshot) {
        // Not spawnSync: this process serves the page meanwhile.
        const shot = await new Promise((done) => {
            const child = spawn(chromium, [...common, `--screenshot=${resolve(options.screenshot)}`,
                                           `--window-size=${options.size.replace('x', ',')}`,
                                           '--virtual-time-budget=20000', url],
                                {stdio: ['ignore', 'ignore', 'pipe'], timeout: Number(options.timeout) * 1000});
            let stderr = '';
            child.stderr.on('data', (chunk) => { stderr += chunk; });
            child.once('exit', (status) => done({status, stderr}));
        });
        if (shot.status !== 0 || !existsSync(options.screenshot)) {
            console.error(`${options.page}: no screenshot\n${shot.stderr}`);
            failed = true;
        } else if (options.colour) {
            const image = readPng(readFileSync(options.screenshot));
            const pixels = countColour(image, options.colour);
            console.log(`${options.screenshot}: ${image.width}x${image.height}, ${pixels} pixels of #${options.colour}`);
            if (pixels < Number(options.pixels ?? 1)) {
                console.error(`${options.screenshot}: fewer than ${options.pixels} pixels of #${options.colour}`);
                failed = true;
            }
        }
    }
}
server.close();
// The helpers may still be writing to the profile as they go.
rmSync(profile, {recursive: true, force: true, maxRetries: 10, retryDelay: 100});
process.exit(failed ? 1 : 0);
