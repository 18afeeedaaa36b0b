-- qvini lsp for files named pxiesys*.ini, in any case (neovim 0.8 or later)
vim.api.nvim_create_autocmd({ 'BufReadPost', 'BufNewFile' }, { callback = function(args)
  if not vim.fn.fnamemodify(args.file, ':t'):lower():find('^pxiesys.*%.ini$') then return end
  if vim.fn.executable('qvini') == 0 then
    return vim.notify('qvini lsp: qvini is not on PATH', vim.log.levels.WARN)
  end
  vim.lsp.start({ name = 'qvini', cmd = { 'qvini', 'lsp' },
                  root_dir = vim.fs.dirname(vim.api.nvim_buf_get_name(args.buf)) })
end })
