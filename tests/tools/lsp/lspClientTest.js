// qvini lsp driven by a real language client, vscode-jsonrpc (installed by
// scripts/install-deps under .cache/lsp), and by raw bytes where a client
// would never send them. Run as
//   node lspClientTest.js QVINI EXAMPLES [RUNNER] [--one-file]
// RUNNER (the win32 flavour's Wine wrapper) runs QVINI; --one-file asks only
// for initialize and one file's diagnostics.
'use strict';
const assert = require('node:assert/strict');
const childProcess = require('node:child_process');
const fs = require('node:fs');
const path = require('node:path');
const test = require('node:test');
const rpc = require('vscode-jsonrpc/node');

const [qvini, examples, runnerArgument, oneFile] = process.argv.slice(2);
const runner = runnerArgument && runnerArgument !== '--one-file' ? runnerArgument : '';
const onlyOneFile = oneFile === '--one-file' || runnerArgument === '--one-file';
// A Wine start-up takes seconds; a hang takes this long to show.
const kTimeout = 120000;

function command(args) {
  return runner ? [runner, [qvini, ...args]] : [qvini, args];
}

// The documents: the examples, and planted ones (data/): bytes that are
// not ASCII before and inside a finding's line, CR LF line ends.
const documents = {};
for (const name of ['pxiesys.ini', 'pxiesys-flawed.ini', 'pxiesys-bringup.ini',
                    'pxiesys-utf16.ini']) {
  documents[name] = path.join(examples, name);
}
for (const name of fs.readdirSync(path.join(__dirname, 'data'))) {
  documents[name] = path.join(__dirname, 'data', name);
}
const textOf = (name) => fs.readFileSync(documents[name]).toString('utf8');
const uriOf = (name) => 'file://' + documents[name];

function run(args) {
  const [program, all] = command(args);
  return childProcess.spawnSync(program, all, {encoding: 'utf8', timeout: kTimeout});
}

// What qvini check --json says of the file: its findings, without the summary.
function checkFindings(name) {
  const checked = run(['check', '--json', documents[name]]);
  assert.ok(checked.status === 0 || checked.status === 4, checked.stderr);
  return checked.stdout.trim().split('\n').map((line) => JSON.parse(line)).slice(0, -1);
}

// What `qvini fix -` makes of a text, with --bring-up when asked.
// `tier`: the option of a tier besides the safe one ('--bring-up',
// '--unsafe'), or none.
function fixedText(text, tier) {
  const [program, all] = command(['fix', ...(tier ? [tier] : []), '-']);
  const fixed = childProcess.spawnSync(program, all, {input: text, timeout: kTimeout});
  assert.ok(fixed.status === 0 || fixed.status === 4, fixed.stderr.toString());
  return fixed.stdout.toString('utf8');
}

// The text after the protocol's text edits, whose positions count UTF-16
// code units as a string of JavaScript does.
function applyTextEdits(text, edits) {
  const starts = [0];
  for (const end of text.matchAll(/\r\n|\r|\n/g)) starts.push(end.index + end[0].length);
  const offset = ({line, character}) =>
    line >= starts.length ? text.length : Math.min(starts[line] + character, text.length);
  const spans = edits.map((edit) => [offset(edit.range.start), offset(edit.range.end), edit.newText]);
  spans.sort((a, b) => b[0] - a[0]);
  for (const [start, end, newText] of spans) text = text.slice(0, start) + newText + text.slice(end);
  return text;
}

// The editor's lines: LF, CR LF and a lone CR end one.
const linesOf = (text) => text.split(/\r\n|\r|\n/);
const kSeverities = {error: 1, warning: 2, note: 3};

// The diagnostics must be check's findings, in check's order, each from its
// column to its line's end in the negotiated units; the fixes that a
// diagnostic's data names are left to expectFixesAtEachWarning.
function expectCheckFindings(name, published, encoding, text = textOf(name)) {
  const diagnostics = published.map(({data, ...rest}) => rest);
  const lines = linesOf(text);
  const units = (text) => (encoding === 'utf-8' ? Buffer.byteLength(text) : text.length);
  const expected = checkFindings(name).map((finding) => {
    const index = Math.min(Math.max(finding.line - 1, 0), lines.length - 1);
    const before = Buffer.from(lines[index]).subarray(0, (finding.column || 1) - 1).toString();
    const start = {line: index, character: finding.line === 0 ? 0 : units(before)};
    return {
      range: {start, end: finding.line === 0 ? start : {line: index, character: units(lines[index])}},
      severity: kSeverities[finding.severity],
      code: finding.kind,
      source: 'qvini',
      message: finding.message,
    };
  });
  assert.ok(expected.length > 0, name);
  assert.deepEqual(diagnostics, expected, name);
}

// Asked at each diagnostic's own line with that diagnostic in the context,
// code actions offer a quick fix for each safe fix its data names, wherever
// the fix's edit is, naming the diagnostic; every quick fix offered for it
// is one its data names, bring-up and unsafe ones marked. What was offered
// so: [name, code, line, tier, the first line its edit changes] each.
async function expectFixesAtEachWarning(connection, name, diagnostics) {
  const uri = uriOf(name);
  const named = [];
  for (const diagnostic of diagnostics) {
    const line = diagnostic.range.start.line;
    const actions = await connection.sendRequest('textDocument/codeAction', {
      textDocument: {uri}, range: {start: {line, character: 0}, end: {line, character: 0}},
      context: {diagnostics: [diagnostic]}});
    const fixes = diagnostic.data ? diagnostic.data.fixes : [];
    const answering = actions.filter((action) => action.diagnostics);
    for (const action of answering) {
      assert.equal(action.kind, 'quickfix', action.title);
      assert.deepEqual(action.diagnostics, [diagnostic], action.title);
      const mark = ['bring-up', 'unsafe'].find((tier) => action.title.startsWith(`${tier}: `));
      const title = mark ? action.title.slice(`${mark}: `.length) : action.title;
      assert.ok(fixes.some((fix) => fix.title === title && fix.tier === (mark || 'safe')),
                `${name}:${line}: ${action.title}`);
      // Only a safe fix is the one to prefer.
      assert.equal(Boolean(action.isPreferred), !mark, action.title);
      const edited = Math.min(...action.edit.changes[uri].map((edit) => edit.range.start.line));
      named.push([name, diagnostic.code, line, mark || 'safe', edited]);
    }
    for (const fix of fixes.filter((fix) => fix.tier === 'safe')) {
      assert.ok(answering.some((action) => action.title === fix.title), `${name}:${line}: ${fix.title}`);
    }
  }
  return named;
}

// Quick fixes that a warning's own line must offer, naming the warning: of
// each tier, with their edit on the warning's line and lines above it.
// [document, the warning's code, its line (from 0), the fix's tier, the
// first line its edit changes].
const quickFixCases = [
  ['replaced-item-far.ini', 'replaced-item', 5, 'safe', 2],
  ['replaced-item-far.ini', 'replaced-item', 5, 'unsafe', 1],
  ['pxiesys-flawed.ini', 'replaced-item', 22, 'unsafe', 14],
  ['pxiesys-flawed.ini', 'merged-section', 19, 'safe', 19],
  ['pxiesys-bringup.ini', 'joined-repeat', 8, 'safe', 7],
  ['pxiesys-bringup.ini', 'near-miss-tag', 17, 'bring-up', 17],
  ['pxiesys-bringup.ini', 'nul-byte', 26, 'safe', 26],
  ['edited-merged-pasted.ini', 'commented-header', 3, 'bring-up', 3],
  ['edited-merged-pasted.ini', 'replaced-item', 9, 'unsafe', 7],
  ['non-ascii.ini', 'near-miss-section', 4, 'bring-up', 4],
];

// Hover on lines (from 0) of the documents: what check says there of a
// chassis, or nothing.
const hoverCases = [
  // The slot-1 header and the address item that initialization reads.
  ['pxiesys-flawed.ini', 13, /^initializing chassis 1 sends "PCI::5::0::0" in request 0$/],
  ['pxiesys-flawed.ini', 22, /^initializing chassis 1 sends "PCI::5::0::0" in request 0$/],
  // Why chassis 2 records its error, on its header and its empty address.
  ['pxiesys-flawed.ini', 25, /^the section has no AddressInfo value: initializing chassis 2 records -50207$/],
  ['pxiesys-flawed.ini', 28, /initializing chassis 2 records -50207/],
  // A near miss: the name the chassis needs.
  ['non-ascii.ini', 4, /did you mean "Chassis2Slot1"\?$/],
  ['pxiesys-flawed.ini', 16, null],
];

// The text of a file as an editor may hold it, without what it does not
// hand over; the diagnostics are check's on the file, those that only the
// file shows said to be read from it. An edit besides: the editor's text
// stands.
const kFromDisk = ' (read from the file on disk: the editor\'s text holds no byte-order mark, ' +
                  'NUL byte or line end as the file has them)';
const withoutNul = (text) => text.replace(/\0/g, '');
const editorViews = [
  // [document, its text in the editor, the kinds only the file shows, or
  // null for an edit]
  ['pxiesys-bringup.ini', withoutNul, ['nul-byte']],
  ['pxiesys-utf16.ini', withoutNul, ['utf16-no-bom']],
  ['non-ascii.ini', (text) => text.replace(/\r\n/g, '\n'), []],
  ['pxiesys-bringup.ini', (text) => withoutNul(text).replace('Chasis3', 'Chassis3'), null],
];

// Go to definition from lines (from 0) to the line of the section that the
// chassis's initialization reads, or nowhere.
const definitionCases = [
  // A chassis's own section and another of its slots.
  ['pxiesys.ini', 12, 18],
  ['pxiesys.ini', 24, 18],
  ['pxiesys.ini', 38, 44],
  // A section named twice: the loader's section stands at its last header.
  ['pxiesys-flawed.ini', 13, 19],
  // A finding: the other chassis that sends the same address.
  ['same-address.ini', 4, 1],
  // A near miss of a chassis that has no section, and a line of no chassis.
  ['non-ascii.ini', 4, null],
  ['pxiesys.ini', 0, null],
];

// A server and the client over its standard streams. A test that fails
// leaves its server running: it is ended after the tests.
const sessions = [];
test.after(() => sessions.forEach((session) => session.child.kill()));
class tSession {
  constructor(args = []) {
    const [program, all] = command(['lsp', ...args]);
    this.child = childProcess.spawn(program, all, {stdio: ['pipe', 'pipe', 'inherit']});
    sessions.push(this);
    this.exited = new Promise((resolve) => this.child.on('exit', (code) => resolve(code)));
    this.connection = rpc.createMessageConnection(new rpc.StreamMessageReader(this.child.stdout),
                                                  new rpc.StreamMessageWriter(this.child.stdin));
    this.waiting = new Map();
    this.connection.onNotification('textDocument/publishDiagnostics', (params) => {
      const waiter = this.waiting.get(params.uri);
      assert.ok(waiter, 'diagnostics nobody waits for: ' + params.uri);
      this.waiting.delete(params.uri);
      waiter(params);
    });
    this.connection.listen();
  }
  // The diagnostics that `send` makes the server publish for `uri`.
  async diagnostics(uri, send) {
    const published = new Promise((resolve) => this.waiting.set(uri, resolve));
    await send();
    return published;
  }
  async open(name, text = textOf(name)) {
    return this.diagnostics(uriOf(name), () => this.connection.sendNotification(
        'textDocument/didOpen',
        {textDocument: {uri: uriOf(name), languageId: 'ini', version: 1, text}}));
  }
  async initialize(capabilities) {
    const answer = await this.connection.sendRequest('initialize', {processId: null, capabilities});
    await this.connection.sendNotification('initialized', {});
    return answer;
  }
  async end() {
    assert.equal(await this.connection.sendRequest('shutdown'), null);
    await this.connection.sendNotification('exit');
    const status = await this.exited;
    this.connection.dispose();
    return status;
  }
}

async function expectError(promise, code) {
  await assert.rejects(promise, (error) => error.code === code);
}

if (onlyOneFile) {
  test('initialize and one file\'s diagnostics', {timeout: kTimeout}, async () => {
    const session = new tSession();
    const answer = await session.initialize({});
    assert.equal(answer.capabilities.positionEncoding, 'utf-16');
    const published = await session.open('pxiesys-flawed.ini');
    expectCheckFindings('pxiesys-flawed.ini', published.diagnostics, 'utf-16');
    assert.equal(await session.end(), 0);
  });
} else {
  test('a whole session: every document, its diagnostics and outline, the errors of requests',
       {timeout: kTimeout}, async () => {
         const session = new tSession();
         const {connection} = session;
         await expectError(connection.sendRequest('textDocument/documentSymbol',
                                                  {textDocument: {uri: uriOf('pxiesys.ini')}}),
                           -32002);
         const answer = await session.initialize({});
         assert.deepEqual(answer.capabilities, {
           positionEncoding: 'utf-16',
           textDocumentSync: {openClose: true, change: 1, save: {includeText: true}},
           documentSymbolProvider: true,
           hoverProvider: true,
           definitionProvider: true,
           codeActionProvider: {codeActionKinds: ['quickfix', 'source.fixAll']},
         });
         const answered = [];
         for (const name of Object.keys(documents)) {
           const published = await session.open(name);
           assert.equal(published.version, 1);
           expectCheckFindings(name, published.diagnostics, 'utf-16');
           answered.push(...await expectFixesAtEachWarning(connection, name, published.diagnostics));
           if (name === 'replaced-item-far.ini') {
             // The warning stands three lines below the line its fix drops:
             // asked at the warning's line, the fix is offered all the same.
             // The item's fixes go with its last setting's warning.
             const replaced = published.diagnostics.filter((d) => d.code === 'replaced-item').pop();
             const line = replaced.range.start.line;
             const actions = await connection.sendRequest('textDocument/codeAction', {
               textDocument: {uri: uriOf(name)},
               range: {start: {line, character: 0}, end: {line, character: 0}},
               context: {diagnostics: [replaced]}});
             const fix = actions.find((action) => action.kind === 'quickfix');
             assert.ok(fix, 'no quick fix at the warning');
             assert.deepEqual(fix.diagnostics, [replaced]);
             // Its safe fix drops the line that set the kept value before;
             // the unsafe one, which drops the first value too, comes after.
             assert.deepEqual(replaced.data.fixes.filter((f) => f.tier === 'safe'),
                              [{title: fix.title, tier: 'safe'}]);
             assert.equal(applyTextEdits(textOf(name), fix.edit.changes[uriOf(name)]),
                          fixedText(textOf(name), false));
           }
         }
         for (const expected of quickFixCases) {
           assert.ok(answered.some((one) => one.every((value, i) => value === expected[i])),
                     `not offered at its warning's line: ${expected.join(' ')}`);
         }

         // Each quick fix is one of qvini fix's: the text it leaves, fixed by
         // qvini fix, is qvini fix's text; "fix all safe" leaves qvini fix's
         // text itself.
         for (const name of Object.keys(documents)) {
           const uri = uriOf(name);
           const text = textOf(name);
           const actions = await connection.sendRequest('textDocument/codeAction', {
             textDocument: {uri}, range: {start: {line: 0, character: 0}, end: {line: 1e6, character: 0}},
             context: {diagnostics: []}});
           const fixAll = actions.filter((action) => action.kind === 'source.fixAll');
           const safe = fixedText(text);
           assert.deepEqual(fixAll.map((action) => applyTextEdits(text, action.edit.changes[uri])),
                            safe === text ? [] : [safe], name);
           // A fix of another tier is marked so, and never the preferred one.
           for (const action of actions.filter((action) => action.kind === 'quickfix')) {
             const tier = action.title.startsWith('bring-up: ') ? '--bring-up'
                          : action.title.startsWith('unsafe: ')  ? '--unsafe'
                                                                 : undefined;
             assert.equal(action.isPreferred, tier ? undefined : true, action.title);
             const after = applyTextEdits(text, action.edit.changes[uri]);
             assert.notEqual(after, text, action.title);
             assert.equal(fixedText(after, tier), fixedText(text, tier), action.title);
           }
         }
         const onlyFixAll = await connection.sendRequest('textDocument/codeAction', {
           textDocument: {uri: uriOf('pxiesys-flawed.ini')},
           range: {start: {line: 0, character: 0}, end: {line: 0, character: 0}},
           context: {diagnostics: [], only: ['source']}});
         assert.deepEqual(onlyFixAll.map((action) => action.title),
                          ['fix all safe: 1 fix, as qvini fix makes it']);
         // Its unsafe fix, at the line it drops, names the value that goes.
         const unsafe = (await connection.sendRequest('textDocument/codeAction', {
           textDocument: {uri: uriOf('pxiesys-flawed.ini')},
           range: {start: {line: 14, character: 0}, end: {line: 14, character: 0}},
           context: {diagnostics: []}})).filter((action) => action.title.startsWith('unsafe: '));
         assert.equal(unsafe.length, 1);
         assert.match(unsafe[0].title,
                      /the value "PCI::4::0::0;upstream port of the controller" of line 15:/);

         for (const [name, line, expected] of hoverCases) {
           const hover = await connection.sendRequest('textDocument/hover', {
             textDocument: {uri: uriOf(name)}, position: {line, character: 3}});
           const where = `${name}:${line}`;
           if (!expected) {
             assert.equal(hover, null, where);
             continue;
           }
           assert.equal(hover && hover.contents.kind, 'plaintext', where);
           assert.match(hover.contents.value, expected, where);
           assert.deepEqual(hover.range, {start: {line, character: 0},
                                          end: {line, character: linesOf(textOf(name))[line].length}});
         }

         for (const [name, line, target] of definitionCases) {
           const location = await connection.sendRequest('textDocument/definition', {
             textDocument: {uri: uriOf(name)}, position: {line, character: 2}});
           assert.deepEqual(location, target === null ? null : {
             uri: uriOf(name),
             range: {start: {line: target, character: 0},
                     end: {line: target, character: linesOf(textOf(name))[target].length}},
           }, `${name}:${line}`);
         }

         for (const [name, view, onlyOnDisk] of editorViews) {
           const text = view(textOf(name));
           const published = await session.open(name, text);
           const marked = published.diagnostics.filter((d) => d.message.endsWith(kFromDisk));
           if (onlyOnDisk === null) {
             assert.deepEqual(marked, [], name);
             assert.notDeepEqual(published.diagnostics.map((d) => d.code), checkFindings(name).map((f) => f.kind));
             continue;
           }
           assert.deepEqual(marked.map((d) => d.code), onlyOnDisk, name);
           marked.forEach((d) => { d.message = d.message.slice(0, -kFromDisk.length); });
           expectCheckFindings(name, published.diagnostics, 'utf-16', text);
         }

         // A change and a save replace the text; a close forgets the findings.
         const flawed = uriOf('pxiesys-flawed.ini');
         let published = await session.diagnostics(flawed, () => connection.sendNotification(
             'textDocument/didChange', {textDocument: {uri: flawed, version: 2},
                                        contentChanges: [{text: textOf('pxiesys.ini')}]}));
         assert.equal(published.version, 2);
         expectCheckFindings('pxiesys.ini', published.diagnostics, 'utf-16');
         published = await session.diagnostics(flawed, () => connection.sendNotification(
             'textDocument/didSave',
             {textDocument: {uri: flawed}, text: textOf('pxiesys-bringup.ini')}));
         expectCheckFindings('pxiesys-bringup.ini', published.diagnostics, 'utf-16');
         published = await session.diagnostics(flawed, () => connection.sendNotification(
             'textDocument/didClose', {textDocument: {uri: flawed}}));
         assert.deepEqual(published.diagnostics, []);

         // The outline is what qvini dump loads: sections, their items, their lines.
         const dumped = JSON.parse(run(['dump', documents['pxiesys.ini']]).stdout);
         const symbols = await connection.sendRequest('textDocument/documentSymbol',
                                                      {textDocument: {uri: uriOf('pxiesys.ini')}});
         assert.deepEqual(
             symbols.map((s) => [s.name, s.kind, s.selectionRange.start.line,
                                 s.children.map((c) => [c.name, c.detail, c.range.start.line])]),
             dumped.sections.map((s) => [s.name, 3, s.line - 1,
                                         s.items.map((i) => [i.tag, i.value, i.line - 1])]));
         for (const symbol of symbols) {
           for (const child of symbol.children) {
             assert.ok(child.range.start.line >= symbol.range.start.line &&
                       child.range.end.line <= symbol.range.end.line, symbol.name);
           }
         }

         // Unknown methods, "$/" ones too, and notifications that are ignored.
         await connection.sendNotification('workspace/didChangeConfiguration', {settings: {}});
         await connection.sendNotification('$/cancelRequest', {id: 12345});
         await expectError(connection.sendRequest('textDocument/hover', {}), -32602);
         await expectError(connection.sendRequest('textDocument/hover', {
           textDocument: {uri: uriOf('pxiesys.ini')}, position: {line: 99999, character: 0}}),
                           -32602);
         await expectError(connection.sendRequest('textDocument/qvini', {}), -32601);
         await expectError(connection.sendRequest('$/qvini/unknown', {}), -32601);
         await expectError(connection.sendRequest('textDocument/documentSymbol', {}), -32602);
         await expectError(connection.sendRequest('textDocument/documentSymbol',
                                                  {textDocument: {uri: flawed}}),
                           -32602);
         await expectError(connection.sendRequest('initialize', {processId: null, capabilities: {}}),
                           -32600);
         assert.equal(await connection.sendRequest('shutdown'), null);
         await expectError(connection.sendRequest('textDocument/documentSymbol',
                                                  {textDocument: {uri: uriOf('pxiesys.ini')}}),
                           -32600);
         await connection.sendNotification('exit');
         assert.equal(await session.exited, 0);
         connection.dispose();
       });

  test('positions in bytes when the client offers utf-8', {timeout: kTimeout}, async () => {
    const session = new tSession();
    const answer = await session.initialize({general: {positionEncodings: ['utf-16', 'utf-8']}});
    assert.equal(answer.capabilities.positionEncoding, 'utf-8');
    const published = await session.open('non-ascii.ini');
    expectCheckFindings('non-ascii.ini', published.diagnostics, 'utf-8');
    assert.equal(await session.end(), 0);
  });

  test('hover on a header that its chassis does not read, sections not merged',
       {timeout: kTimeout}, async () => {
         const session = new tSession(['--no-merge']);
         await session.initialize({});
         await session.open('repeated-header.ini');
         const hover = await session.connection.sendRequest('textDocument/hover', {
           textDocument: {uri: uriOf('repeated-header.ini')}, position: {line: 2, character: 1}});
         assert.equal(hover.contents.value, 'initializing chassis 1 reads the section ' +
                                            '"Chassis1Slot1" on line 1, not this one');
         assert.equal(await session.end(), 0);
       });

  // Raw input that no client library sends: each case is one run of the
  // server on the bytes given, judged by its answers and its exit status.
  const frame = (body, header) => {
    const bytes = Buffer.isBuffer(body) ? body : Buffer.from(body);
    return Buffer.concat(
        [Buffer.from(header !== undefined ? header : `Content-Length: ${bytes.length}\r\n\r\n`),
         bytes]);
  };
  const message = (object) => frame(JSON.stringify({jsonrpc: '2.0', ...object}));
  const initialize = message({id: 1, method: 'initialize', params: {capabilities: {}}});
  const ending = Buffer.concat([message({id: 2, method: 'shutdown'}), message({method: 'exit'})]);
  const open = (uri) => message({
    method: 'textDocument/didOpen',
    params: {textDocument: {uri, languageId: 'ini', version: 1, text: textOf('pxiesys.ini')}},
  });
  const deep = 100000;
  // [name, the bytes after initialize, the answers after initialize's
  // (an error's code, "result", or a notification's method), the exit status]
  const rawCases = [
    ['malformed JSON', [frame('{"jsonrpc": "2.0", "id": 3,'), ending], [-32700, 'result'], 0],
    ['bytes that are not UTF-8', [frame(Buffer.from([0x22, 0xff, 0x22])), ending],
     [-32700, 'result'], 0],
    ['unclosed nesting', [frame('['.repeat(deep)), ending], [-32700, 'result'], 0],
    ['deep nesting', [frame('['.repeat(deep) + ']'.repeat(deep)), ending], [-32600, 'result'], 0],
    ['a batch', [frame('[{"jsonrpc":"2.0","id":3,"method":"shutdown"}]'), ending],
     [-32600, 'result'], 0],
    ['no version', [frame('{"id":3,"method":"shutdown"}'), ending], [-32600, 'result'], 0],
    ['an id that is a fraction', [message({id: 1.5, method: 'shutdown'}), ending],
     [-32600, 'result'], 0],
    ['no method', [message({id: 3}), ending], [-32600, 'result'], 0],
    ['params that are a number', [message({id: 3, method: 'shutdown', params: 7}), ending],
     [-32600, 'result'], 0],
    ['an answer from the client', [message({id: 7, result: null}), ending], ['result'], 0],
    ['headers in any case, and a Content-Type',
     [frame('{"jsonrpc":"2.0","id":3,"method":"qvini/none"}',
            'content-type: application/vscode-jsonrpc; charset=utf-8\r\n' +
                'CONTENT-LENGTH: 46\r\n\r\n'),
      ending],
     [-32601, 'result'], 0],
    ['exit without shutdown', [message({method: 'exit'})], [], 1],
    ['the input ends without exit', [], [], 1],
    ['a length beyond the limit', [frame('{}', 'Content-Length: 99999999999\r\n\r\n'), ending],
     [], 1],
    ['a negative length', [frame('{}', 'Content-Length: -2\r\n\r\n'), ending], [], 1],
    ['a length that is no number', [frame('{}', 'Content-Length: two\r\n\r\n'), ending], [], 1],
    ['no length', [frame('{}', 'Content-Type: x\r\n\r\n'), ending], [], 1],
    ['a header line without end', [frame('', 'Content-Length: 2' + ' '.repeat(1 << 20))], [], 1],
    ['the input ends inside a message', [frame('{}', 'Content-Length: 100\r\n\r\n')], [], 1],
  ];
  test('raw input: errors, framing that lies, exit status', {timeout: kTimeout}, async (t) => {
    for (const [name, parts, answers, status] of rawCases) {
      await t.test(name, () => expectRaw([initialize, ...parts], ['result', ...answers], status));
    }
  });

  test('refused memory ends that load with an error and the server goes on',
       {timeout: kTimeout}, () => {
         const uri = uriOf('pxiesys.ini');
         const parts = [initialize, open(uri + '?1'), open(uri + '?2'), ending];
         // The refusal counts the server's own requests with the library's:
         // the first one that reaches the load is the one wanted.
         let refused = 1;
         for (;; ++refused) {
           assert.ok(refused < 1000, 'no refusal reached the first load');
           const [program, all] = command(['lsp', '--refuse-allocation', String(refused)]);
           const ran = childProcess.spawnSync(program, all, {input: Buffer.concat(parts),
                                                             timeout: kTimeout});
           if (/"code":"load-failed"/.test(ran.stdout.toString())) break;
         }
         const answers = expectRaw(parts, ['result', 'textDocument/publishDiagnostics',
                                           'textDocument/publishDiagnostics', 'result'],
                                   0, ['--refuse-allocation', String(refused)]);
         assert.equal(answers[1].params.diagnostics[0].code, 'load-failed');
         assert.match(answers[1].params.diagnostics[0].message, /out of memory/);
         expectCheckFindings('pxiesys.ini', answers[2].params.diagnostics, 'utf-16');
       });
}

// Runs the server on `parts`; its messages must be `expected` (an error's
// code, "result", or a notification's method), its exit status `status`.
function expectRaw(parts, expected, status, args = []) {
  const [program, all] = command(['lsp', ...args]);
  const ran = childProcess.spawnSync(program, all, {input: Buffer.concat(parts), timeout: kTimeout,
                                                    maxBuffer: 1 << 26});
  assert.equal(ran.signal, null, 'the server was killed');
  const answers = [];
  let rest = ran.stdout;
  while (rest.length > 0) {
    const end = rest.indexOf('\r\n\r\n');
    assert.ok(end > 0, 'a header block');
    const length = Number(/^Content-Length: (\d+)$/.exec(rest.subarray(0, end).toString())[1]);
    answers.push(JSON.parse(rest.subarray(end + 4, end + 4 + length).toString()));
    rest = rest.subarray(end + 4 + length);
  }
  assert.deepEqual(answers.map((a) => a.method || (a.error ? a.error.code : 'result')), expected);
  assert.equal(ran.status, status, ran.stderr.toString());
  return answers;
}
