;; qvini lsp in eglot for files named pxiesys*.ini, in any case
(define-derived-mode qvini-ini-mode conf-windows-mode "pxiesys.ini")
(add-to-list 'auto-mode-alist
             '("/[pP][xX][iI][eE][sS][yY][sS][^/]*\\.[iI][nN][iI]\\'" . qvini-ini-mode))
(with-eval-after-load 'eglot
  (add-to-list 'eglot-server-programs '(qvini-ini-mode "qvini" "lsp")))
(add-hook 'qvini-ini-mode-hook
          (lambda () (if (executable-find "qvini") (eglot-ensure)
                       (message "qvini lsp: qvini is not on PATH"))))
