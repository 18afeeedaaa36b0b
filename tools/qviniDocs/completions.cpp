/*
 * Builds two shell scripts as text, one for bash and one for zsh, by walking the command outlines
 * that `commandOutlines()` returns. Each builder lays down a fixed opening, adds one `case` arm
 * per command, and closes with fixed shell code that relies on what the arms set or call. The
 * table supplies names, options, summaries and the flags for values and files, while the help and
 * version words are written here by hand. Names go into the scripts unescaped, so they must be
 * plain shell words; only summaries and option helps pass through `zshDescription`.
 */
#include "tools/qviniDocs/completions.h"

#include <vector>

#include "tools/qvini/qviniCommand.h"

namespace nQVIniDocs {

namespace {

using nQVIni::tCommandOutline;

// The words that stand before the commands' own: the help and the version.
const char kProgramWords[] = "help --help -h --version -V";

std::string commandNames(const std::vector<tCommandOutline>& commands) {
  std::string names;
  for (const tCommandOutline& command : commands)
    names += (names.empty() ? "" : " ") + command.name;
  return names;
}

// The first line of a help text, as zsh shows it inside [...]: no ']', ':'
// or '\' of its own, and no single quote, which ends the word.
std::string zshDescription(const char* help) {
  // `help` must not be null. The result is meant to stand inside a single-quoted shell word, and
  // an empty first line gives an empty description.
  std::string text;
  for (const char* at = help; *at != '\0' && *at != '\n'; ++at) {
    if (*at == '\'') {
      // Closes the quoted word, adds an escaped quote and opens the word again: `don't` becomes
      // `don'\''t`.
      text += "'\\''";
    } else {
      // The shell keeps these backslashes inside single quotes, so zsh's completion functions
      // receive them and take the next character literally: `a:b` becomes `a\:b`.
      if (*at == ']' || *at == '[' || *at == ':' || *at == '\\') text += '\\';
      text += *at;
    }
  }
  return text;
}

}  // namespace

std::string bashCompletion() {
  const std::vector<tCommandOutline> commands = nQVIni::commandOutlines();
  const std::string names = commandNames(commands);
  std::string script =
      "# bash completion for qvini, written from qvini's table of commands.\n"
      "_qvini() {\n"
      "  local cur=\"${COMP_WORDS[COMP_CWORD]}\" prev=\"${COMP_WORDS[COMP_CWORD-1]}\"\n"
      "  local options=\"\" values=\"\" files=no value\n"
      "  COMPREPLY=()\n"
      "  if [ \"$COMP_CWORD\" -eq 1 ]; then\n"
      "    COMPREPLY=($(compgen -W \"" +
      names + " " + kProgramWords +
      "\" -- \"$cur\"))\n"
      "    return\n"
      "  fi\n"
      "  case \"${COMP_WORDS[1]}\" in\n"
      "    help)\n"
      "      [ \"$COMP_CWORD\" -eq 2 ] && COMPREPLY=($(compgen -W \"" +
      names +
      "\" -- \"$cur\"))\n"
      "      return ;;\n";
  // These arms land inside the `case` opened above. With options `-q` and `-o`, where only `-o`
  // takes a value, an arm sets options to `-h --help -q -o` and values to `-o`.
  for (const tCommandOutline& command : commands) {
    std::string options = "-h --help";
    std::string values;
    for (const auto& option : command.options) {
      options += " " + option.name;
      if (option.takesValue) values += (values.empty() ? "" : " ") + option.name;
    }
    script += "    " + command.name + ") options=\"" + options + "\"; values=\"" + values +
              "\"; files=" + (command.takesFiles ? "yes" : "no") + " ;;\n";
  }
  // The test of `$prev` comes before the test for a leading dash, so nothing is offered where an
  // option's value belongs, even if that word starts with `-`.
  script +=
      "    *) return ;;\n"
      "  esac\n"
      "  # The word after an option that takes a value is that value.\n"
      "  for value in $values; do\n"
      "    [ \"$prev\" = \"$value\" ] && return\n"
      "  done\n"
      "  if [[ \"$cur\" == -* ]]; then\n"
      "    COMPREPLY=($(compgen -W \"$options\" -- \"$cur\"))\n"
      "  elif [ \"$files\" = yes ]; then\n"
      "    compopt -o filenames 2>/dev/null\n"
      "    COMPREPLY=($(compgen -f -- \"$cur\"))\n"
      "  fi\n"
      "}\n"
      "complete -F _qvini qvini\n";
  return script;
}

std::string zshCompletion() {
  const std::vector<tCommandOutline> commands = nQVIni::commandOutlines();
  std::string script =
      "#compdef qvini\n"
      "# zsh completion for qvini, written from qvini's table of commands.\n"
      "_qvini() {\n"
      "  local context state state_descr line\n"
      "  typeset -A opt_args\n"
      "  _arguments -C \\\n"
      "    '(- :)'{-h,--help}'[show the help and exit]' \\\n"
      "    '(- :)'{-V,--version}'[print the version and exit]' \\\n"
      "    '1:command:->command' \\\n"
      "    '*::argument:->argument' && return\n"
      "  case $state in\n"
      "    command)\n"
      "      local -a commands\n"
      "      commands=(\n"
      "        'help:show the help of qvini or of a command'\n";
  for (const tCommandOutline& command : commands)
    script += "        '" + command.name + ":" + zshDescription(command.summary.c_str()) + "'\n";
  // The `*::argument` form above cuts `$words` down to the remaining arguments, so `$words[1]` is
  // the command here.
  script +=
      "      )\n"
      "      _describe -t commands 'qvini command' commands ;;\n"
      "    argument)\n"
      "      case $words[1] in\n"
      "        help) _arguments '1:command:(" +
      commandNames(commands) + ")' ;;\n";
  for (const tCommandOutline& command : commands) {
    script += "        " + command.name + ") _arguments \\\n";
    script += "            '(- *)'{-h,--help}'[show this help and exit]'";
    for (const auto& option : command.options) {
      // The line continuation is written before each further spec, not after it, so the last spec
      // is never followed by a stray backslash. `:value: ` makes zsh expect a word without
      // offering matches.
      script += " \\\n            '" + option.name + "[" + zshDescription(option.help) + "]" +
                (option.takesValue ? ":value: " : "") + "'";
    }
    if (command.takesFiles) script += " \\\n            '*:file:_files'";
    script += " ;;\n";
  }
  script +=
      "      esac ;;\n"
      "  esac\n"
      "}\n"
      "_qvini \"$@\"\n";
  return script;
}

}  // namespace nQVIniDocs
