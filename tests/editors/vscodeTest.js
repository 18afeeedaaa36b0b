// The VS Code extension (editors/vscode) as a person meets it: installed from
// its .vsix into code-server, a real VS Code, driven in headless chromium by
// playwright-core (both installed by scripts/install-deps under
// .cache/vscode). Run as
//   node vscodeTest.js QVINI VSIX EXAMPLE WORK
// with EXAMPLE the flawed example and WORK a folder for this run's files
// (emptied first; what a failure leaves, a screenshot among it, stays).
// Only addresses of this machine are reached: code-server listens on
// 127.0.0.1, its extension gallery is off, and the browser resolves no name.
'use strict';
const assert = require('node:assert/strict');
const childProcess = require('node:child_process');
const fs = require('node:fs');
const path = require('node:path');
const test = require('node:test');
const {chromium} = require('playwright-core');

const [qvini, vsix, example, work] = process.argv.slice(2);
const codeServer = require.resolve('code-server/out/node/entry.js');
// The whole run, code-server's start included, is done well inside this.
const kRunLimit = 150000;
// How long one step may wait for what it expects to show.
const kStepLimit = 30000;
const kMissing = path.join(work, 'no-such-folder', 'qvini');
// The system description under a name in capitals, as Windows' tools often
// write it, and an INI file of another kind with the same bytes.
const kSystemFile = 'PXIESYS-FLAWED.INI';
const kOtherFile = 'other.ini';

const folders = {
  userData: path.join(work, 'user-data'),
  extensions: path.join(work, 'extensions'),
  workspace: path.join(work, 'workspace'),
  home: path.join(work, 'home'),
};
fs.rmSync(work, {recursive: true, force: true});
for (const folder of Object.values(folders)) fs.mkdirSync(folder, {recursive: true});
fs.copyFileSync(example, path.join(folders.workspace, kSystemFile));
fs.copyFileSync(example, path.join(folders.workspace, kOtherFile));
const systemFile = path.join(folders.workspace, kSystemFile);
// code-server is a remote window: qvini.path, a setting of the machine that
// runs the extension, is read from that machine's settings ("Remote") and
// not from the user's own.
const machineSettings = {'qvini.path': kMissing};
const userSettings = {
  'workbench.startupEditor': 'none',
  'workbench.tips.enabled': false,
  'telemetry.telemetryLevel': 'off',
  'extensions.autoCheckUpdates': false,
  'extensions.autoUpdate': false,
  // WORK may be inside a repository, which would bring a message of its own.
  'git.enabled': false,
  // The protocol's messages, in the output channel's log under WORK.
  'qvini.trace.server': 'messages',
};
for (const [folder, settings] of [['Machine', machineSettings], ['User', userSettings]]) {
  fs.mkdirSync(path.join(folders.userData, folder));
  fs.writeFileSync(path.join(folders.userData, folder, 'settings.json'), JSON.stringify(settings, null, 2));
}

// code-server writes its own config and state into these, not the home's.
const environment = {
  ...process.env,
  EXTENSIONS_GALLERY: '{}',
  XDG_CONFIG_HOME: folders.home,
  XDG_DATA_HOME: folders.home,
  XDG_CACHE_HOME: folders.home,
};
const codeServerArgs = ['--user-data-dir', folders.userData, '--extensions-dir', folders.extensions,
                        '--config', path.join(work, 'config.yaml')];

function onPath(name) {
  for (const folder of (process.env.PATH || '').split(path.delimiter)) {
    const candidate = path.join(folder, name);
    try {
      fs.accessSync(candidate, fs.constants.X_OK);
      return candidate;
    } catch {}
  }
  throw new Error(`${name} is not on PATH (scripts/install-deps)`);
}

// What qvini check says of `bytes`: its findings as the Problems panel
// shows them, in one order for both.
function checkFindings(bytes) {
  const checked = childProcess.spawnSync(qvini, ['check', '--json', '-'], {input: bytes});
  assert.ok(checked.status === 0 || checked.status === 4, checked.stderr.toString());
  const severities = {error: 'Error', warning: 'Warning', note: 'Info'};
  return checked.stdout.toString('utf8').trim().split('\n').slice(0, -1)
    .map((line) => JSON.parse(line))
    .map((finding) => `${severities[finding.severity]} ${finding.kind} [Ln ${finding.line}, ` +
                      `Col ${finding.column}] ${finding.message}`)
    .sort();
}

function fixedBytes(bytes) {
  const fixed = childProcess.spawnSync(qvini, ['fix', '-'], {input: bytes});
  assert.ok(fixed.status === 0 || fixed.status === 4, fixed.stderr.toString());
  return fixed.stdout;
}

let server;
let browser;
let page;
const serverOutput = [];

// Ends what the run started, and the run itself when it overstays. The page
// as it was last and the server's output stay in WORK.
async function stopAll() {
  if (page) await page.screenshot({path: path.join(work, 'screenshot.png')}).catch(() => {});
  fs.writeFileSync(path.join(work, 'code-server.log'), serverOutput.join(''));
  if (browser) await browser.close().catch(() => {});
  browser = undefined;
  // The server's extension host and language servers are in its group.
  if (server && server.exitCode === null) {
    try {
      process.kill(-server.pid, 'SIGKILL');
    } catch {}
  }
}
// The test's own limit reports first; this one ends a run that hangs even so.
const kHardLimit = kRunLimit + 15000;
setTimeout(async () => {
  console.error(`vscodeTest: the run took longer than ${kHardLimit} ms`);
  await stopAll();
  process.exit(1);
}, kHardLimit).unref();

// Waits until `read` gives a value that `done` accepts; the last value read
// goes into the failure.
async function waitFor(what, read, done) {
  const end = Date.now() + kStepLimit;
  let value;
  while (Date.now() < end) {
    value = await read();
    if (done(value)) return value;
    await new Promise((resolve) => setTimeout(resolve, 250));
  }
  throw new Error(`waited ${kStepLimit} ms for ${what}; last seen: ${JSON.stringify(value, null, 1)}`);
}

async function quickOpen(name) {
  await page.keyboard.press('Control+P');
  await page.locator('.quick-input-widget input').fill(name);
  // Enter takes the focused row, which the list sets once it has filtered.
  await page.locator('.quick-input-list .monaco-list-row.focused', {hasText: name}).waitFor();
  await page.keyboard.press('Enter');
  await page.locator('.tabs-container .tab.active', {hasText: name}).waitFor();
}

async function runCommand(title) {
  await page.keyboard.press('F1');
  await page.locator('.quick-input-widget input').fill('>' + title);
  await page.locator('.quick-input-list .monaco-list-row.focused', {hasText: title}).waitFor();
  await page.keyboard.press('Enter');
}

// The messages shown that come from the extension.
const toasts = async () => (await page.locator('.notifications-toasts .notification-list-item-message')
  .allInnerTexts()).filter((text) => text.startsWith('qvini'));

// The Problems panel's rows: its files, and each marker as its severity,
// code, place and message.
async function problems() {
  return page.locator('.markers-panel .monaco-list-row').evaluateAll((rows) => rows.map((row) => {
    const label = row.getAttribute('aria-label') || '';
    const file = label.match(/^\d+ problems? in file (.*) of folder /);
    if (file) return {file: file[1]};
    const parts = row.innerText.split('\n').map((part) => part.trim()).filter(Boolean);
    // message, source, code, [Ln L, Col C]
    return {marker: `${label.split(':')[0]} ${parts[2]} ${parts[3]} ${parts[0]}`};
  }));
}
const markersOf = (rows) => rows.filter((row) => row.marker).map((row) => row.marker).sort();
const filesOf = (rows) => rows.filter((row) => row.file).map((row) => row.file);

test('the VS Code extension in code-server', {timeout: kRunLimit}, async (t) => {
  t.after(stopAll);
  await t.test('installs from its .vsix', () => {
    const installed = childProcess.spawnSync(
      process.execPath, [codeServer, ...codeServerArgs, '--install-extension', vsix],
      {env: environment, encoding: 'utf8', timeout: kStepLimit});
    assert.equal(installed.status, 0, installed.stdout + installed.stderr);
    assert.match(installed.stdout, /Extension '.*\.vsix' was successfully installed/);
  });

  await t.test('code-server starts on this machine alone', async () => {
    server = childProcess.spawn(process.execPath, [
      codeServer, ...codeServerArgs, '--bind-addr', '127.0.0.1:0', '--auth', 'none',
      '--disable-telemetry', '--disable-update-check', '--disable-workspace-trust',
      '--disable-getting-started-override', '--ignore-last-opened', folders.workspace,
    ], {env: environment, detached: true, stdio: ['ignore', 'pipe', 'pipe']});
    server.stdout.on('data', (data) => serverOutput.push(data.toString()));
    server.stderr.on('data', (data) => serverOutput.push(data.toString()));
    const address = await waitFor('code-server to listen', () => serverOutput.join(''),
                                  (text) => /HTTP server listening on http:\/\/127\.0\.0\.1:\d+\//
                                    .test(text) || server.exitCode !== null);
    const port = address.match(/listening on http:\/\/127\.0\.0\.1:(\d+)\//)?.[1];
    assert.ok(port, `code-server did not start:\n${address}`);
    browser = await chromium.launch({
      executablePath: onPath('chromium'), headless: true,
      args: ['--host-resolver-rules=MAP * ~NOTFOUND, EXCLUDE 127.0.0.1'],
    });
    // The Problems panel draws only the rows that fit: a tall page fits the
    // example's findings with room to spare.
    page = await browser.newPage({viewport: {width: 1400, height: 1600}});
    await page.route('**/*', (route) => (new URL(route.request().url()).hostname === '127.0.0.1'
      ? route.continue() : route.abort()));
    await page.goto(`http://127.0.0.1:${port}/?folder=${encodeURIComponent(folders.workspace)}`);
    await page.locator('.monaco-workbench .explorer-folders-view').waitFor({timeout: kStepLimit});
  });

  await t.test('wakes for another INI file and leaves it alone', async () => {
    await quickOpen(kOtherFile);
    const hostLog = () => {
      const logs = path.join(folders.userData, 'logs');
      return fs.readdirSync(logs, {recursive: true}).filter((name) => name.endsWith('remoteexthost.log'))
        .map((name) => fs.readFileSync(path.join(logs, name), 'utf8')).join('');
    };
    await waitFor('the extension to activate', hostLog, (text) => text.includes('qv7730u.qvini'));
    // Time for a message about the missing program to show, were it sent.
    await page.waitForTimeout(1500);
    assert.deepEqual(await toasts(), []);
  });

  await t.test('says in one line that the program is missing', async () => {
    await quickOpen(kSystemFile);
    const shown = await waitFor('the message', toasts, (texts) => texts.length > 0);
    assert.deepEqual(shown, [
      `qvini: no program "${kMissing}" was found, so pxiesys*.ini files are not checked; ` +
        'set "qvini.path" to qvini\'s full path (qvini.exe on Windows).',
    ]);
  });

  await t.test('the message opens the setting, and a new value starts the server', async () => {
    await page.locator('.notifications-toasts').getByRole('button', {name: 'Open Settings'}).click();
    const input = page.locator('.settings-editor .setting-item-contents', {hasText: 'Qvini: Path'})
      .locator('input');
    await input.fill(qvini);
    await quickOpen(kSystemFile);
    await page.keyboard.press('Control+Shift+M');
    const expected = checkFindings(fs.readFileSync(example));
    const rows = await waitFor('the Problems panel to list check\'s findings', problems,
                               (rows) => markersOf(rows).length >= expected.length);
    assert.deepEqual(markersOf(rows), expected);
    assert.deepEqual(filesOf(rows), [kSystemFile]);
  });

  await t.test('Fix All, then save, writes what qvini fix writes', async () => {
    const original = fs.readFileSync(example);
    const fixed = fixedBytes(original);
    assert.notDeepEqual(fixed, original, 'the example has no safe fix to make');
    // The cursor on a line of text, as a person would leave it.
    await page.locator('.editor-instance .view-line', {hasText: 'Format = 3.2'}).click();
    await runCommand('Fix All');
    // The fixed text is diagnosed afresh before it is saved.
    const expected = checkFindings(fixed);
    await waitFor('the findings of the fixed text', async () => markersOf(await problems()),
                  (markers) => JSON.stringify(markers) === JSON.stringify(expected));
    await page.keyboard.press('Control+S');
    await waitFor(`${kSystemFile} to be saved`, () => fs.readFileSync(systemFile).toString('latin1'),
                  (text) => text !== original.toString('latin1'));
    assert.deepEqual(fs.readFileSync(systemFile), fixed);
    assert.deepEqual(fs.readFileSync(path.join(folders.workspace, kOtherFile)), original);
  });
});

process.on('exit', (code) => {
  if (code !== 0) console.error(`vscodeTest: see ${work}: screenshot.png, code-server.log`);
});
