# shellcheck shell=bash
# Sourced by scripts/install-deps --test, not run: the editors that the
# editor-setup tests (ctest -L editors) drive headless, from Debian: neovim,
# vim with its ALE plugin and script(1) for its terminal, and Emacs with eglot.
testPackages+=(neovim vim-nox vim-ale emacs-nox elpa-eglot bsdutils)
