/*
 * Writes a bash completion script as text from a tool's description. bashCompletionScript() groups
 * the options that take the next word by the command compgenOf() gives for them, so equal commands
 * share one case arm. The script tries the previous word against those arms, then offers option
 * names after a dash, and last completes the arguments.
 */
#include "tools/common/bashCompletion.h"

#include <map>

namespace mailora::cli {
namespace {

// A dash or a dot becomes an underscore and the rest is kept: my-tool.sh gives _my_tool_sh.
std::string functionName(std::string_view program) {
    std::string name = "_";
    for (const char c : program) name += (c == '-' || c == '.') ? '_' : c;
    return name;
}

// An empty result means that nothing is offered, and the caller then writes COMPREPLY=(). Words
// are joined by spaces inside single quotes, so a word may hold neither.
std::string compgenOf(Completes what, const std::vector<std::string_view>& words) {
    switch (what) {
        case Completes::folders:
            return "compgen -d -- \"$cur\"";
        case Completes::files:
            return "compgen -f -- \"$cur\"";
        case Completes::words: {
            std::string list;
            for (const std::string_view w : words) {
                if (!list.empty()) list += ' ';
                list += w;
            }
            return "compgen -W '" + list + "' -- \"$cur\"";
        }
        case Completes::nothing:
            break;
    }
    return {};
}

// Folders (to walk into) and the files with one of the endings, in either case, without extglob.
std::string typedFilesCompgen(const std::vector<std::string_view>& types) {
    std::string compgen = "compgen -d -- \"$cur\"";
    for (const std::string_view type : types) {
        // Turns csv into [cC][sS][vV]; a character without case stays as it is, so 7z gives 7[zZ].
        std::string pattern;
        for (const char c : type) {
            const char lower = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
            const char upper = static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
            pattern += lower == upper ? std::string(1, c) : std::string{'[', lower, upper, ']'};
        }
        // -X drops the names that match its pattern and the ! turns that round, leaving the files
        // with this ending.
        compgen += "; compgen -f -X '!*." + pattern + "' -- \"$cur\"";
    }
    return compgen;
}

}  // namespace

std::string bashCompletionScript(const ToolDescription& tool) {
    const std::string function = functionName(tool.program);
    // For --name=VALUE bash hands over three words, so prev is = and the option stands two back.
    // Right after the = the current word is = itself, so the option is one back and cur is
    // emptied.
    std::string script = "# bash completion for " + std::string(tool.program) +
                         ", generated from its options\n" + function + "() {\n" +
                         "    local cur=${COMP_WORDS[COMP_CWORD]} prev=\n"
                         "    ((COMP_CWORD > 0)) && prev=${COMP_WORDS[COMP_CWORD-1]}\n"
                         "    # --name=VALUE: bash splits the word at the '='.\n"
                         "    if [[ $cur == = ]]; then\n"
                         "        prev=${COMP_WORDS[COMP_CWORD-1]}\n"
                         "        cur=\n"
                         "    elif [[ $prev == = ]] && ((COMP_CWORD > 1)); then\n"
                         "        prev=${COMP_WORDS[COMP_CWORD-2]}\n"
                         "    fi\n"
                         "    case $prev in\n";
    // The options whose value comes next, grouped by what completes it.
    std::map<std::string, std::string> cases;
    std::string names;
    for (const Option& o : allOptions(tool)) {
        if (!o.hidden) names.append(names.empty() ? "" : " ").append("--").append(o.name);
        // An attached value does not take the next word; a case for it would treat the argument
        // that follows as its value.
        if (o.hidden || o.taking() == Takes::nothing || o.taking() == Takes::attachedValue)
            continue;
        std::string spellings;
        if (o.shortName) spellings.append("-").append(1, o.shortName).append("|");
        spellings.append("--").append(o.name);
        // With -o, --out and --log completing files, the arm reads -o|--out|--log.
        std::string& body = cases[compgenOf(o.completes, o.words)];
        body += (body.empty() ? "" : "|") + spellings;
    }
    for (const auto& [compgen, spellings] : cases) {
        script += "        " + spellings + ")\n";
        script += compgen.empty() ? "            COMPREPLY=()\n"
                                  : "            COMPREPLY=($(" + compgen + "))\n";
        script += "            return\n            ;;\n";
    }
    script +=
        "    esac\n"
        "    if [[ $cur == -* ]]; then\n"
        "        COMPREPLY=($(compgen -W '" +
        names +
        "' -- \"$cur\"))\n"
        "        return\n"
        "    fi\n";
    const std::string arguments =
        tool.argumentsComplete == Completes::files && !tool.argumentFileTypes.empty()
            ? typedFilesCompgen(tool.argumentFileTypes)
            : compgenOf(tool.argumentsComplete, {});
    // A tool that takes no arguments offers nothing here, whatever argumentsComplete says.
    script += arguments.empty() || tool.mostArguments == 0
                  ? "    COMPREPLY=()\n"
                  : "    COMPREPLY=($(" + arguments + "))\n";
    script += "}\ncomplete -o filenames -F " + function + " " + std::string(tool.program) + "\n";
    return script;
}

}  // namespace mailora::cli
