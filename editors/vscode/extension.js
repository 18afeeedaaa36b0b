// Runs `qvini lsp` for the system description files (pxiesys*.ini, in any
// case) and for no other INI file: any other file would only get the
// findings of a file that describes no chassis.
'use strict';
const fs = require('node:fs');
const path = require('node:path');
const vscode = require('vscode');
const {LanguageClient, TransportKind} = require('vscode-languageclient/node');

// VS Code's globs know no case-insensitive match, and on Windows the file is
// as often PXIESYS.INI as pxiesys.ini.
const kFilePattern = '**/[pP][xX][iI][eE][sS][yY][sS]*.[iI][nN][iI]';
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
  if (choice) await vscode.commands.executeCommand('workbench.action.openSettings', kSetting);
}

async function start() {
  const value = (vscode.workspace.getConfiguration().get(kSetting) || '').trim() || 'qvini';
  const program = resolveProgram(value);
  if (!program) {
    // Not awaited: the message stays until the person closes it.
    reportMissing(value);
    return;
  }
  reportedValue = undefined;
  const server = {command: program, args: ['lsp'], transport: TransportKind.stdio};
  client = new LanguageClient('qvini', 'qvini', server, {
    documentSelector: [{scheme: 'file', pattern: kFilePattern}],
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

function activate(context) {
  context.subscriptions.push(
    vscode.workspace.onDidChangeConfiguration((change) => {
      if (change.affectsConfiguration(kSetting)) later(() => stop().then(start));
    }));
  return later(start);
}

module.exports = {activate, deactivate: () => later(stop)};
