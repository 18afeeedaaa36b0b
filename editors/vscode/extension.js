// Runs `qvini lsp` for the system description files (pxiesys*.ini, in any
// case) and for no other INI file: any other file would only get the
// findings of a file that describes no chassis.
'use strict';
const fs = require('node:fs');
const path = require('node:path');
const vscode = require('vscode');
const {LanguageClient} = require('vscode-languageclient/node');

// VS Code's globs know no case-insensitive match, and on Windows the file is
// as often PXIESYS.INI as pxiesys.ini.
const kFilePattern = '**/[pP][xX][iI][eE][sS][yY][sS]*.[iI][nN][iI]';
const kSelector = [{scheme: 'file', pattern: kFilePattern}];
const kSetting = 'qvini.path';

let client;
// The setting's value that a message was shown for: one message for each
// wrong value, not one for each file opened.
let reportedValue;

// The program that `value` names: a full path, a path from the first
// workspace folder, or a name looked up on PATH (with PATHEXT on Windows).
// Undefined when there is no such program.
function resolveProgram(value) {
  const isWindows = process.platform === 'win32';
  const endings = isWindows
    ? ['', ...(process.env.PATHEXT || '.EXE;.CMD;.BAT;.COM').split(';').filter(Boolean)]
    : [''];
  const isProgram = (candidate) => {
    try {
      if (!fs.statSync(candidate).isFile()) return false;
      if (!isWindows) fs.accessSync(candidate, fs.constants.X_OK);
      return true;
    } catch {
      return false;
    }
  };
  const firstProgram = (base) => endings.map((ending) => base + ending).find(isProgram);
  if (path.isAbsolute(value)) return firstProgram(value);
  if (value.includes('/') || (isWindows && value.includes('\\'))) {
    const folder = vscode.workspace.workspaceFolders?.[0];
    return folder ? firstProgram(path.join(folder.uri.fsPath, value)) : undefined;
  }
  for (const folder of (process.env.PATH || '').split(path.delimiter)) {
    if (!folder) continue;
    const found = firstProgram(path.join(folder, value));
    if (found) return found;
  }
  return undefined;
}

// Says once for each wrong value of the setting that the program is not
// there, and offers the setting.
async function reportMissing(value) {
  if (reportedValue === value) return;
  reportedValue = value;
  const choice = await vscode.window.showErrorMessage(
    `qvini: no program "${value}" was found, so pxiesys*.ini files are not checked; ` +
      `set "${kSetting}" to qvini's full path (qvini.exe on Windows).`,
    'Open Settings');
  // The setting names a program of the machine that runs the extension: in
  // a remote window that is the remote one, whose settings are apart.
  const settings = vscode.env.remoteName
    ? 'workbench.action.openRemoteSettings'
    : 'workbench.action.openSettings';
  if (choice) await vscode.commands.executeCommand(settings, {query: kSetting});
}

async function start() {
  if (client) return;
  const value = (vscode.workspace.getConfiguration().get(kSetting) || '').trim() || 'qvini';
  const program = resolveProgram(value);
  if (!program) {
    // Not awaited: the message stays until the person closes it.
    reportMissing(value);
    return;
  }
  reportedValue = undefined;
  // Standard input and output, with no --stdio added: qvini lsp takes no
  // argument but its options.
  const server = {command: program, args: ['lsp']};
  client = new LanguageClient('qvini', 'qvini', server, {
    documentSelector: kSelector,
  });
  // A server that fails to start is reported by the client itself, in its
  // own message and output channel.
  await client.start().catch(() => {});
}

async function stop() {
  const running = client;
  client = undefined;
  // A client that never started has nothing to stop.
  if (running) await running.stop().catch(() => {});
}

// Starts and stops run one after another, so that two changes of the setting
// in a row leave one client.
let queue = Promise.resolve();
function later(step) {
  queue = queue.then(step);
  return queue;
}

const isSystemFile = (document) => vscode.languages.match(kSelector, document) > 0;
const hasSystemFile = () => vscode.workspace.textDocuments.some(isSystemFile);

// The extension wakes for any INI file; the server starts, or the missing
// program is reported, only once a system description file is open.
function activate(context) {
  context.subscriptions.push(
    vscode.workspace.onDidOpenTextDocument((document) => {
      if (isSystemFile(document)) later(start);
    }),
    vscode.workspace.onDidChangeConfiguration((change) => {
      if (change.affectsConfiguration(kSetting) && (client || hasSystemFile()))
        later(() => stop().then(start));
    }));
  return hasSystemFile() ? later(start) : undefined;
}

module.exports = {activate, deactivate: () => later(stop)};
