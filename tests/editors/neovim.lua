-- Run after the setup (nvim --headless -u editors/neovim/qvini.lua), by
-- runEditor, which says in QV_EDITOR_* what to open and check. "fix": the
-- setup leaves other.ini alone and attaches qvini to PxieSys-Lab.INI, whose
-- diagnostics must be qvini check's findings, each at its line and from its
-- start to its end in the buffer's bytes (neovim converts the server's
-- UTF-16 columns); the preferred quick fix, picked from code_action's menu
-- and written, must leave qvini fix's bytes, CR LF line ends kept.
-- "missing": without qvini on PATH, starting on the file says so in one line.
local kWait = 30000
local env = vim.env

local function readBytes(path)
  local handle = assert(io.open(path, 'rb'))
  local bytes = handle:read('*a')
  handle:close()
  return bytes
end

local function messages()
  return vim.split(vim.trim(vim.fn.execute('messages')), '\n', { plain = true })
end

local function diagnosticsAndQuickFix()
  local original = readBytes(env.QV_EDITOR_ORIGINAL)
  assert(original:find('\r\n'), 'the file has no CR LF to keep')
  vim.cmd('edit ' .. vim.fn.fnameescape(env.QV_EDITOR_OTHER))
  local other = vim.api.nvim_get_current_buf()
  vim.cmd('edit ' .. vim.fn.fnameescape(env.QV_EDITOR_FILE))
  local buffer = vim.api.nvim_get_current_buf()
  assert(vim.wait(kWait, function() return #vim.diagnostic.get(buffer) > 0 end, 20),
         'no diagnostics arrived')
  -- A client is listed once it has initialized, which it has by now.
  local _, client = next(vim.lsp.buf_get_clients(buffer))
  assert(client and client.name == 'qvini', 'qvini is not attached to ' .. env.QV_EDITOR_FILE)
  assert(next(vim.lsp.buf_get_clients(other)) == nil, 'qvini is attached to other.ini')

  local lines = vim.api.nvim_buf_get_lines(buffer, 0, -1, false)
  local expected = {}
  local checked = vim.fn.systemlist({ env.QV_EDITOR_QVINI, 'check', '--json', env.QV_EDITOR_FILE })
  for i = 1, #checked - 1 do
    local finding = vim.fn.json_decode(checked[i])
    local line = math.max(finding.line - 1, 0)
    local column = (finding.column or 1) - 1
    table.insert(expected, string.format('%d:%d-%d %s %s', line, column,
                                         finding.line == 0 and column or #lines[line + 1],
                                         finding.kind, finding.message))
  end
  local got = {}
  for _, d in ipairs(vim.diagnostic.get(buffer)) do
    local code = d.code or (d.user_data and d.user_data.lsp and d.user_data.lsp.code)
    table.insert(got, string.format('%d:%d-%d %s %s', d.lnum, d.col, d.end_col, code, d.message))
  end
  table.sort(expected)
  table.sort(got)
  assert(#got == #expected, string.format('%d diagnostics, not %d', #got, #expected))
  for i = 1, #got do
    assert(got[i] == expected[i], 'diagnostic\n  ' .. got[i] .. '\nnot\n  ' .. expected[i])
  end

  -- On each diagnostic's line in turn, the menu that code_action offers;
  -- the first preferred quick fix is picked, as a user picks it.
  local picked
  vim.ui.select = function(items, _, onChoice)
    local choice
    for _, item in ipairs(items) do
      if not choice and item[2].kind == 'quickfix' and item[2].isPreferred then choice = item end
    end
    picked = choice or false
    onChoice(choice)
  end
  for _, d in ipairs(vim.diagnostic.get(buffer)) do
    picked = nil
    vim.api.nvim_win_set_cursor(0, { d.lnum + 1, d.col })
    vim.lsp.buf.code_action()
    assert(vim.wait(kWait, function() return picked ~= nil end, 20), 'no code action menu')
    if picked then break end
  end
  assert(picked, 'no quick fix offered')
  vim.cmd('write')
  local written = readBytes(env.QV_EDITOR_FILE)
  -- What qvini fix says goes to standard error; its bytes alone to standard output.
  local fixed = vim.fn.system(vim.fn.shellescape(env.QV_EDITOR_QVINI) .. ' fix - 2>/dev/null', original)
  assert(written == fixed, 'the quick fix wrote\n' .. written .. '\nnot qvini fix\'s\n' .. fixed)
  assert(not written:gsub('\r\n', ''):find('[\r\n]'), 'a line end is not CR LF')

  vim.lsp.stop_client(client.id)
  assert(vim.wait(kWait, function() return client.is_stopped() end, 20), 'the server did not end')
end

-- Here the file is the one neovim was started on: what its autocommands say
-- while vim.cmd runs them is lost.
local function missingSaysSoInOneLine()
  assert(vim.fn.fnamemodify(vim.api.nvim_buf_get_name(0), ':t') == 'PxieSys-Lab.INI',
         'neovim was not started on PxieSys-Lab.INI')
  local said = messages()
  assert(#said == 1 and said[1]:find('qvini') and said[1]:find('PATH'),
         'opening the file said\n' .. table.concat(said, '\n') .. '\nnot one line that qvini is not on PATH')
  assert(next(vim.lsp.buf_get_clients(0)) == nil, 'a client was attached')
end

local ok, problem = pcall(function()
  -- The form for neovim 0.8 or later needs vim.lsp.start, which 0.7 lacks:
  -- here it is only compiled.
  assert(loadfile(env.QV_EDITOR_SETUPS .. '/neovim/qvini-0.8.lua'))
  if env.QV_EDITOR_CASE == 'fix' then diagnosticsAndQuickFix() else missingSaysSoInOneLine() end
end)
if not ok then
  local failure = assert(io.open(env.QV_EDITOR_FAILURE, 'w'))
  failure:write('neovim: ' .. tostring(problem) .. '\n')
  failure:close()
  vim.cmd('cquit 1')
end
vim.cmd('qall!')
