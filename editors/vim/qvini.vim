" qvini lsp through ALE (Debian: vim-ale) for files named pxiesys*.ini, in any case
packadd! ale
function! s:QviniRoot(buffer) abort
  let l:file = fnamemodify(bufname(a:buffer), ':p')
  return fnamemodify(l:file, ':t') =~? '^pxiesys.*\.ini$' ? fnamemodify(l:file, ':h') : ''
endfunction
call ale#linter#Define('dosini', {'name': 'qvini', 'lsp': 'stdio', 'executable': 'qvini',
      \ 'command': '%e lsp', 'project_root': function('s:QviniRoot')})
autocmd BufNewFile,BufRead * if expand('<afile>:t') =~? '^pxiesys.*\.ini$'
      \ | setfiletype dosini
      \ | if !executable('qvini') | echomsg 'qvini lsp: qvini is not on PATH' | endif | endif
