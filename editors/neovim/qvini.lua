-- qvini lsp for files named pxiesys*.ini, in any case (neovim 0.7 or later)
local qvini
vim.api.nvim_create_autocmd({ 'BufReadPost', 'BufNewFile' }, { callback = function(args)
  if not vim.fn.fnamemodify(args.file, ':t'):lower():find('^pxiesys.*%.ini$') then return end
  if vim.fn.executable('qvini') == 0 then
    return vim.notify('qvini lsp: qvini is not on PATH', vim.log.levels.WARN)
  end
  qvini = qvini or vim.lsp.start_client({ name = 'qvini', cmd = { 'qvini', 'lsp' } })
  vim.lsp.buf_attach_client(args.buf, qvini)
end })
