# Makes, in the folder WORK, what exists at a path but is no file: a FIFO
# without a writer and a Unix socket that nobody listens on. The win32
# flavour's tests cannot make them from inside Wine.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
execute_process(COMMAND mkfifo ${WORK}/fifo RESULT_VARIABLE made)
if(NOT made EQUAL 0)
  message(FATAL_ERROR "mkfifo failed: ${made}")
endif()
# perl-base is part of every Debian system; its Socket module binds the
# name, relative to the folder so that a deep build tree stays within the
# length a socket address can have.
execute_process(
  COMMAND perl -MSocket -e "socket(S, PF_UNIX, SOCK_STREAM, 0) && bind(S, pack_sockaddr_un(\$ARGV[0])) or die \"$!\\n\""
          socket
  WORKING_DIRECTORY ${WORK}
  RESULT_VARIABLE bound)
if(NOT bound EQUAL 0 OR NOT EXISTS ${WORK}/socket)
  message(FATAL_ERROR "making the socket failed: ${bound}")
endif()
