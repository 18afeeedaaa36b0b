" Sourced after the setup (vim -u editors/vim/qvini.vim FILE, run under
" script for the terminal vim wants), by runEditor, which says in
" QV_EDITOR_* what to open and check. "fix": ALE leaves other.ini alone and
" shows qvini check's findings on PxieSys-Lab.INI, each at its line and
" column; the preferred quick fix, picked from what ALE's code action menu
" offers and written, leaves qvini fix's bytes, CR LF line ends kept.
" "missing": without qvini on PATH, starting on the file says so in one line.
let s:wait = 30000

function! s:Fail(reason) abort
  call writefile(split('vim: ' . a:reason, "\n"), $QV_EDITOR_FAILURE)
  cquit 1
endfunction

function! s:Until(Condition, what) abort
  let l:waited = 0
  while !a:Condition()
    if l:waited >= s:wait
      call s:Fail(a:what)
    endif
    sleep 20m
    let l:waited += 20
  endwhile
endfunction

function! s:Diagnostics(buffer) abort
  let l:loclist = get(get(g:ale_buffer_info, a:buffer, {}), 'loclist', [])
  return filter(copy(l:loclist), 'v:val.linter_name is# "qvini"')
endfunction

function! s:Bytes(path) abort
  return join(readfile(a:path, 'b'), "\n")
endfunction

function! s:DiagnosticsAndQuickFix() abort
  let l:original = s:Bytes($QV_EDITOR_ORIGINAL)
  if l:original !~# "\r\n"
    call s:Fail('the file has no CR LF to keep')
  endif
  let l:buffer = bufnr('%')
  execute 'edit' fnameescape($QV_EDITOR_OTHER)
  let l:other = bufnr('%')
  execute 'buffer' l:buffer
  call s:Until({-> !empty(s:Diagnostics(l:buffer))}, 'no diagnostics arrived')
  " Both files went to the one server, other.ini's first: its diagnostics
  " would be here by now.
  if !empty(s:Diagnostics(l:other))
    call s:Fail('other.ini has diagnostics')
  endif

  let l:expected = []
  for l:line in systemlist(shellescape($QV_EDITOR_QVINI) . ' check --json ' . shellescape($QV_EDITOR_FILE))[: -2]
    let l:finding = json_decode(l:line)
    call add(l:expected, printf('%d:%d %s %s', max([l:finding.line, 1]),
          \ get(l:finding, 'column', 1), l:finding.kind, l:finding.message))
  endfor
  let l:got = map(s:Diagnostics(l:buffer), {_, d -> printf('%d:%d %s %s', d.lnum, d.col, d.code, d.text)})
  if sort(l:got) != sort(l:expected)
    call s:Fail("diagnostics\n  " . join(l:got, "\n  ") . "\nnot\n  " . join(l:expected, "\n  "))
  endif

  " On each diagnostic's line in turn, what the menu offers; the first
  " preferred quick fix is applied as the menu applies it.
  let s:offered = v:null
  for l:diagnostic in s:Diagnostics(l:buffer)
    call cursor(l:diagnostic.lnum, l:diagnostic.col)
    let s:offered = v:null
    call ale#codefix#Execute(0, {data, items -> execute('let s:offered = [data, items]')})
    call s:Until({-> s:offered isnot v:null}, 'no code action menu')
    let s:picked = filter(copy(s:offered[1]), 'v:val[1].kind is# "quickfix" && get(v:val[1], "isPreferred")')
    if !empty(s:picked)
      break
    endif
  endfor
  if empty(s:picked)
    call s:Fail('no quick fix offered')
  endif
  let l:before = b:changedtick
  call ale#codefix#ApplyLSPCodeAction(s:offered[0], s:picked[0][1])
  call s:Until({-> b:changedtick != l:before}, 'the quick fix changed nothing')
  write
  let l:written = s:Bytes($QV_EDITOR_FILE)
  " What qvini fix says goes to standard error; its bytes alone to standard output.
  let l:fixed = system(shellescape($QV_EDITOR_QVINI) . ' fix - 2>/dev/null', l:original)
  if l:written !=# l:fixed
    call s:Fail("the quick fix wrote\n" . l:written . "\nnot qvini fix's\n" . l:fixed)
  endif
  if substitute(l:written, "\r\n", '', 'g') =~# "[\r\n]"
    call s:Fail('a line end is not CR LF')
  endif
endfunction

function! s:MissingSaysSoInOneLine() abort
  if expand('%:t') !=# 'PxieSys-Lab.INI'
    call s:Fail('vim was not started on PxieSys-Lab.INI')
  endif
  " Less the line that vim gives every file it reads.
  let l:said = filter(split(execute('messages'), "\n"), 'v:val !~# ''^"PxieSys-Lab.INI" ''')
  if len(l:said) != 1 || l:said[0] !~# 'qvini' || l:said[0] !~# 'PATH'
    call s:Fail("starting on the file said\n" . join(l:said, "\n") . "\nnot one line that qvini is not on PATH")
  endif
endfunction

try
  if $QV_EDITOR_CASE is# 'fix'
    call s:DiagnosticsAndQuickFix()
  else
    call s:MissingSaysSoInOneLine()
  endif
catch
  call s:Fail(v:exception . ' at ' . v:throwpoint)
endtry
qall!
