# shellcheck shell=bash
# Sourced, not run: the editors that the editor-setup tests (ctest -L editors)
# drive headless, from Debian: neovim, vim with its ALE plugin, and Emacs
# with eglot. Needs root only when one is missing.
installEditorTestDeps() {
  local packages=(neovim vim-nox vim-ale emacs-nox elpa-eglot) missing=() package
  for package in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' || missing+=("$package")
  done
  # script(1) gives vim the terminal it wants; it is part of an essential package.
  command -v script >/dev/null 2>&1 || missing+=(bsdutils)
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "installing the editors for the editor tests: ${missing[*]}"
  if [ "$(id -u)" -ne 0 ]; then
    echo "install-deps: these packages are missing and installing them needs root: ${missing[*]}" >&2
    return 1
  fi
  apt-get update -q
  DEBIAN_FRONTEND=noninteractive apt-get install -y -q -o DPkg::Lock::Timeout=300 --no-install-recommends "${missing[@]}"
}
