# shellcheck shell=bash
# The VS Code test's tools (tests/editors), for the tests only: code-server,
# a real VS Code that runs in a browser, and playwright-core, which drives
# Debian's chromium headless against it, under .cache/vscode of the tree.
# Sourced; installVscodeTestDeps returns at once when they are there.
#
# code-server's own install script downloads programs and builds its native
# modules; here its packages come without scripts, Debian's ripgrep stands in
# for the downloaded one, and the native modules are built against the
# machine's Node.js (libkrb5-dev for the kerberos module).

kVscodeTestVersions="code-server@4.100.3 playwright-core@1.65.1"

installVscodeTestDeps() {
  local root prefix vscode package missing=() nodeDir
  root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
  prefix="$root/.cache/vscode"

  for package in chromium ripgrep libkrb5-dev python3 make g++; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' || missing+=("$package")
  done
  if [ ${#missing[@]} -gt 0 ]; then
    if [ "$(id -u)" -ne 0 ]; then
      echo "installVscodeTestDeps: these packages are missing and installing them needs root: ${missing[*]}" >&2
      return 1
    fi
    echo "installing: ${missing[*]}"
    apt-get update -q
    DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "${missing[@]}"
  fi

  # The stamp names the versions that a whole install left.
  [ "$(cat "$prefix/installed" 2>/dev/null)" = "$kVscodeTestVersions" ] && return 0
  echo "installing code-server and playwright-core (npm) under .cache/vscode"
  rm -rf "$prefix"
  mkdir -p "$prefix"
  # shellcheck disable=SC2086 # one word for each package
  npm install --prefix "$prefix" --ignore-scripts --no-audit --no-fund --loglevel=error $kVscodeTestVersions
  vscode="$prefix/node_modules/code-server/lib/vscode"
  # What code-server's install script does, less the downloads: VS Code's
  # own packages and those its extensions share, the links it makes.
  (cd "$vscode" && npm install --omit=dev --ignore-scripts --no-audit --no-fund --loglevel=error)
  (cd "$vscode/extensions" && npm install --omit=dev --ignore-scripts --no-audit --no-fund --loglevel=error)
  ln -sfn node_modules "$vscode/node_modules.asar"
  ln -sf code-linux.sh "$vscode/bin/remote-cli/code-server"
  ln -sf browser-linux.sh "$vscode/bin/helpers/browser.sh"
  mkdir -p "$vscode/node_modules/@vscode/ripgrep/bin"
  ln -sf "$(command -v rg)" "$vscode/node_modules/@vscode/ripgrep/bin/rg"

  # The native modules, against the headers that come with the machine's
  # Node.js where it has them, so that node-gyp downloads none.
  nodeDir="$(dirname "$(dirname "$(readlink -f "$(command -v node)")")")"
  [ -f "$nodeDir/include/node/node.h" ] && export npm_config_nodedir="$nodeDir"
  (cd "$prefix" && npm rebuild --build-from-source --loglevel=error argon2)
  (cd "$vscode" && npm rebuild --loglevel=error kerberos @parcel/watcher @vscode/spdlog native-watchdog \
    @vscode/deviceid)
  # node-pty's script after its build asks npx for a newer node-gyp, only to
  # write a compile database; the module itself is built by then.
  (cd "$vscode" && npm rebuild --loglevel=error node-pty >"$prefix/node-pty.log" 2>&1) ||
    [ -f "$vscode/node_modules/node-pty/build/Release/pty.node" ] ||
    { cat "$prefix/node-pty.log" >&2; return 1; }
  echo "$kVscodeTestVersions" >"$prefix/installed"
}
