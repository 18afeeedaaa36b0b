;;; Loaded after the setup, in batch mode:
;;;   emacs --batch -f package-activate-all -l editors/emacs/qvini.el FILE -l emacs.el
;;; (package-activate-all is what an interactive Emacs runs before init.el),
;;; by runEditor, which says in QV_EDITOR_* what to open and check. "fix":
;;; other.ini stays out of eglot; PxieSys-Lab.INI gets qvini check's findings
;;; as flymake's diagnostics, each at its line and from its start to its end
;;; in the buffer's characters (eglot converts the server's UTF-16 columns);
;;; the code action that M-x eglot-code-actions offers by default on a
;;; finding's line, taken and saved, leaves qvini fix's bytes, CR LF line
;;; ends kept. "missing": without qvini on PATH, visiting the file says so in
;;; one line. Batch mode has no command loop and no redisplay: the test
;;; runs what they would after each command, post-command-hook (where
;;; eglot-ensure connects) and, for the buffer that the window shows,
;;; window-configuration-change-hook (where flymake starts on a shown buffer).
(require 'cl-lib)
(require 'json)
(defconst qv-wait 30 "Seconds that a hang takes to show.")

(defun qv-fail (format &rest arguments)
  (with-temp-file (getenv "QV_EDITOR_FAILURE")
    (insert "emacs: " (apply #'format format arguments) "\n"))
  (kill-emacs 1))

(defun qv-command-done ()
  (with-current-buffer (window-buffer)
    (run-hooks 'post-command-hook 'window-configuration-change-hook)))

(defun qv-visit (file)
  "FILE's buffer, visited and shown in the window as C-x C-f does."
  (set-window-buffer nil (find-file-noselect file))
  (qv-command-done)
  (window-buffer))

(defun qv-until (condition what)
  (let ((deadline (+ (float-time) qv-wait)))
    (while (not (funcall condition))
      (when (> (float-time) deadline) (qv-fail "%s" what))
      (qv-command-done)
      (accept-process-output nil 0.02))))

(defun qv-bytes (path)
  (with-temp-buffer
    (set-buffer-multibyte nil)
    (let ((coding-system-for-read 'no-conversion)) (insert-file-contents path))
    (buffer-string)))

(defun qv-describe (line column end-column kind message)
  (format "%d:%d-%d %s %s" line column end-column kind message))

(defun qv-diagnostics-and-quick-fix ()
  (let* ((original (qv-bytes (getenv "QV_EDITOR_ORIGINAL")))
         (other (qv-visit (getenv "QV_EDITOR_OTHER")))
         (buffer (qv-visit (getenv "QV_EDITOR_FILE"))))
    (unless (string-match-p "\r\n" original) (qv-fail "the file has no CR LF to keep"))
    (qv-until (lambda () (with-current-buffer buffer (flymake-diagnostics))) "no diagnostics arrived")
    (when (with-current-buffer other (or (bound-and-true-p eglot--managed-mode) (flymake-diagnostics)))
      (qv-fail "eglot manages other.ini"))
    (let ((expected
           (with-temp-buffer
             (call-process (getenv "QV_EDITOR_QVINI") nil t nil "check" "--json" (getenv "QV_EDITOR_FILE"))
             (let ((findings (split-string (buffer-string) "\n" t)))
               (with-current-buffer buffer
                 (cl-loop for text in (butlast findings)
                          for finding = (json-parse-string text :object-type 'plist :null-object nil)
                          for line = (max (plist-get finding :line) 1)
                          for column = (1- (or (plist-get finding :column) 1))
                          collect (qv-describe line column
                                               (if (= (plist-get finding :line) 0) column
                                                 (save-excursion (goto-char (point-min)) (forward-line (1- line))
                                                                 (- (line-end-position) (point))))
                                               (plist-get finding :kind) (plist-get finding :message)))))))
          (got
           (with-current-buffer buffer
             (cl-loop for d in (flymake-diagnostics)
                      for lsp = (cdr (assoc 'eglot-lsp-diag (flymake-diagnostic-data d)))
                      for beg = (flymake-diagnostic-beg d)
                      collect (qv-describe (line-number-at-pos beg)
                                           (save-excursion (goto-char beg) (current-column))
                                           (save-excursion (goto-char (flymake-diagnostic-end d)) (current-column))
                                           (plist-get lsp :code)
                                           ;; eglot shows a diagnostic as "SOURCE [CODE]: MESSAGE".
                                           (replace-regexp-in-string "\\`qvini \\[[^]]*\\]: " ""
                                                                     (flymake-diagnostic-text d)))))))
      (setq got (sort got #'string<) expected (sort expected #'string<))
      (unless (equal got expected)
        (qv-fail "diagnostics\n  %s\nnot\n  %s" (string-join got "\n  ") (string-join expected "\n  "))))

    ;; M-x eglot-code-actions on each finding's line in turn, RET at its
    ;; prompt taking the default, which eglot makes the preferred action;
    ;; the first line that offers a preferred quick fix gets it.
    (with-current-buffer buffer
      (let ((last-nonmenu-event ?\r) (picked nil))
        (cl-loop for d in (flymake-diagnostics)
                 until picked
                 do (let* ((beg (save-excursion (goto-char (flymake-diagnostic-beg d)) (line-beginning-position)))
                           (end (save-excursion (goto-char beg) (line-end-position)))
                           (actions (eglot-code-actions beg end)))
                      (when (cl-find-if (lambda (a) (and (equal (plist-get a :kind) "quickfix")
                                                         (plist-get a :isPreferred)))
                                        actions)
                        (cl-letf (((symbol-function 'completing-read)
                                   (lambda (_prompt _collection &optional _predicate _require _initial _history default &rest _)
                                     default)))
                          (eglot-code-actions beg end nil t))
                        (setq picked t))))
        (unless picked (qv-fail "no quick fix offered"))
        (save-buffer)))
    (let ((written (qv-bytes (getenv "QV_EDITOR_FILE")))
          (fixed (with-temp-buffer
                   (set-buffer-multibyte nil)
                   (let ((coding-system-for-read 'no-conversion) (coding-system-for-write 'no-conversion))
                     (insert original)
                     ;; What qvini fix says goes to standard error; its bytes alone to standard output.
                     (call-process-region (point-min) (point-max) (getenv "QV_EDITOR_QVINI") t '(t nil) nil "fix" "-"))
                   (buffer-string))))
      (unless (equal written fixed)
        (qv-fail "the quick fix wrote\n%s\nnot qvini fix's\n%s" written fixed))
      (when (string-match-p "[\r\n]" (replace-regexp-in-string "\r\n" "" written))
        (qv-fail "a line end is not CR LF")))))

(defun qv-missing-says-so-in-one-line ()
  (unless (equal (buffer-name) "PxieSys-Lab.INI") (qv-fail "emacs was not started on PxieSys-Lab.INI"))
  (set-window-buffer nil (current-buffer))
  (qv-command-done)
  (let ((said (with-current-buffer (messages-buffer)
                (split-string (buffer-string) "\n" t))))
    (setq said (cl-remove-if (lambda (line) (string-prefix-p "Loading " line)) said))
    (unless (and (= (length said) 1) (string-match-p "qvini" (car said)) (string-match-p "PATH" (car said)))
      (qv-fail "visiting the file said\n%s\nnot one line that qvini is not on PATH" (string-join said "\n")))))

(condition-case problem
    (if (equal (getenv "QV_EDITOR_CASE") "fix") (qv-diagnostics-and-quick-fix) (qv-missing-says-so-in-one-line))
  (error (qv-fail "%S" problem)))
(kill-emacs 0)
