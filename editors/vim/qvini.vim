" qvini lsp through ALE (Debian: vim-ale) for files named pxiesys*.ini, in any case
packadd! ale
call ale#linter#Define('dosini', {'name': 'qvini', 'lsp': 'stdio', 'executable': 'qvini',
      \ 'command': '%e lsp', 'project_root': {buffer -> expand('#' . buffer . ':t') =~? '^pxiesys.*\.ini$'
      \                                                 ? expand('#' . buffer . ':p:h') : ''}})
autocmd BufNewFile,BufRead * if expand('<afile>:t') =~? '^pxiesys.*\.ini$'
      \ | setfiletype dosini
      \ | if !executable('qvini') | echomsg 'qvini lsp: qvini is not on PATH' | endif | endif
