# A client's session with qvini lsp, each message in its frame: initialize,
# initialized, the opening of a document of `count` chassis (one slot-1
# section with its address each), its outline, shutdown and exit. Run with
# LC_ALL=C, so that length() counts bytes, as Content-Length does.
#   LC_ALL=C awk -v count=N -f lspSession.awk > session
function frame(body) { printf "Content-Length: %d\r\n\r\n%s", length(body), body }
# One chassis's lines, as a JSON string's content.
function chassis(n) {
  return sprintf("[Chassis%dSlot1]\\nAddressInfo = \\\"PXI%d::0-1;12\\\"\\n", n, n)
}
BEGIN {
  uri = "\"untitled:pxiesys.ini\""
  frame("{\"jsonrpc\":\"2.0\",\"id\":1,\"method\":\"initialize\"," \
        "\"params\":{\"processId\":null,\"capabilities\":{}}}")
  frame("{\"jsonrpc\":\"2.0\",\"method\":\"initialized\",\"params\":{}}")
  # The document is written as it is made: its length is counted first.
  head = "{\"jsonrpc\":\"2.0\",\"method\":\"textDocument/didOpen\",\"params\":{\"textDocument\":" \
         "{\"uri\":" uri ",\"languageId\":\"ini\",\"version\":1,\"text\":\""
  tail = "\"}}}"
  size = length(head) + length(tail)
  for (n = 1; n <= count; ++n) size += length(chassis(n))
  printf "Content-Length: %d\r\n\r\n%s", size, head
  for (n = 1; n <= count; ++n) printf "%s", chassis(n)
  printf "%s", tail
  frame("{\"jsonrpc\":\"2.0\",\"id\":2,\"method\":\"textDocument/documentSymbol\"," \
        "\"params\":{\"textDocument\":{\"uri\":" uri "}}}")
  frame("{\"jsonrpc\":\"2.0\",\"id\":3,\"method\":\"shutdown\"}")
  frame("{\"jsonrpc\":\"2.0\",\"method\":\"exit\"}")
}
