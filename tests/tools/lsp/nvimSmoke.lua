-- qvini lsp in neovim's own client, run headless:
--   QV_LSP_QVINI=QVINI QV_LSP_FILE=FILE nvim --headless --clean -c 'luafile nvimSmoke.lua'
-- The buffer's diagnostics must be qvini check's findings on the file, each
-- at its line and from its start to its end in the buffer's bytes (neovim
-- converts the server's UTF-16 columns); the preferred quick fix, applied
-- and written, must leave qvini fix's bytes, CR LF line ends kept; the
-- server must end with 0. FILE itself is not written: a copy is.
local qvini = vim.env.QV_LSP_QVINI
local kWait = 60000

local function readBytes(path)
  local handle = assert(io.open(path, 'rb'))
  local bytes = handle:read('*a')
  handle:close()
  return bytes
end

local original = readBytes(vim.env.QV_LSP_FILE)
local file = vim.fn.tempname() .. '.ini'
do
  local handle = assert(io.open(file, 'wb'))
  handle:write(original)
  handle:close()
end

local function smoke()
  assert(original:find('\r\n'), 'the file has no CR LF to keep')
  vim.cmd('edit ' .. vim.fn.fnameescape(file))
  local buffer = vim.api.nvim_get_current_buf()
  local exitCode
  local client = vim.lsp.start_client({
    name = 'qvini',
    cmd = { qvini, 'lsp' },
    root_dir = vim.fn.fnamemodify(file, ':h'),
    on_exit = function(code) exitCode = code end,
  })
  assert(client, 'the client did not start')
  vim.lsp.buf_attach_client(buffer, client)
  assert(vim.wait(kWait, function() return #vim.diagnostic.get(buffer) > 0 end, 20),
         'no diagnostics arrived')

  local lines = vim.api.nvim_buf_get_lines(buffer, 0, -1, false)
  local expected = {}
  local checked = vim.fn.systemlist({ qvini, 'check', '--json', file })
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

  -- The first preferred quick fix, applied as neovim applies one, then written.
  local answers = vim.lsp.buf_request_sync(buffer, 'textDocument/codeAction', {
    textDocument = { uri = vim.uri_from_bufnr(buffer) },
    range = { start = { line = 0, character = 0 }, ['end'] = { line = #lines, character = 0 } },
    context = { diagnostics = {} },
  }, kWait)
  local action
  for _, answer in pairs(answers or {}) do
    for _, offered in ipairs(answer.result or {}) do
      if not action and offered.kind == 'quickfix' and offered.isPreferred then action = offered end
    end
  end
  assert(action, 'no quick fix offered')
  vim.lsp.util.apply_workspace_edit(action.edit, 'utf-16')
  vim.cmd('write')
  local written = readBytes(file)
  -- What qvini fix says goes to standard error; its bytes alone to standard output.
  local fixed = vim.fn.system(vim.fn.shellescape(qvini) .. ' fix - 2>/dev/null', original)
  assert(written == fixed, 'the quick fix wrote\n' .. written .. '\nnot qvini fix\'s\n' .. fixed)
  assert(not written:gsub('\r\n', ''):find('[\r\n]'), 'a line end is not CR LF')

  vim.lsp.stop_client(client)
  assert(vim.wait(kWait, function() return exitCode ~= nil end, 20), 'the server did not end')
  assert(exitCode == 0, 'the server ended with ' .. tostring(exitCode))
end

local ok, problem = pcall(smoke)
if not ok then
  io.stderr:write('nvim smoke: ' .. tostring(problem) .. '\n')
  vim.cmd('cquit 1')
end
os.remove(file)
io.stdout:write('nvim smoke: the diagnostics of a copy of ' .. vim.env.QV_LSP_FILE ..
                ' are check\'s, and its quick fix keeps CR LF\n')
vim.cmd('qall!')
