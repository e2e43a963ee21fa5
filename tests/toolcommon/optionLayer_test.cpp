/*
 * Runs one made-up tool description through the argument parser, the tool runner and the
 * completion script, and compares what each makes of it. Parser tests read the parsed values or
 * catch the thrown failure; runner tests look at the exit status and the text of two string
 * streams, so nothing is printed. The last two tests leave the description aside: one picks the
 * message language from a table of variables, the other follows a runtime folder from its making
 * to its removal. That last one changes the environment of the whole process, and the order of its
 * steps matters.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "base/failure.h"
#include "tools/common/bashCompletion.h"
#include "tools/common/helpText.h"
#include "tools/common/messageLanguage.h"
#include "tools/common/optionParser.h"
#include "tools/common/privateRuntimeDirectory.h"
#include "tools/common/toolMain.h"

// The option layer every program shares: one description read the same way by the parser,
// --help and the completion; one usage-error path.

namespace mailora::testing {
namespace {

using namespace cli;

// The description is built on the first call and lives to the end of the run, so the tests may
// keep references to it. Its options differ in kind on purpose: a flag, a short name, whole and
// fractional bounds, a value that must be attached, a fixed choice of words and a hidden option.
// An argument limit of -1 lets any number of files through.
const ToolDescription& sampleTool() {
    static const ToolDescription tool{
        .program = "mailora-sample",
        .arguments = "[FILE...]",
        .mostArguments = -1,
        .argumentsComplete = Completes::files,
        .description = "A tool of the test.",
        .options =
            {
                dataOption(),
                {.name = "all", .help = "every row"},
                {.name = "output",
                 .shortName = 'o',
                 .argument = "OUT",
                 .help = "the output",
                 .completes = Completes::files},
                {.name = "count",
                 .argument = "N",
                 .help = "how many",
                 .bounds = NumberBounds{.low = 1, .high = 50}},
                {.name = "margin",
                 .argument = "MM",
                 .help = "a margin",
                 .bounds = NumberBounds{.low = 0, .high = 200, .whole = false, .unit = " mm"}},
                {.name = "candidates",
                 .argument = "N",
                 .help = "the best N",
                 .takes = Takes::attachedValue,
                 .implicitValue = "10",
                 .bounds = NumberBounds{.low = 1, .high = 1000}},
                {.name = "paper",
                 .argument = "KIND",
                 .help = "sticker or plain",
                 .completes = Completes::words,
                 .words = {"sticker", "plain"}},
                {.name = "secret", .argument = "S", .hidden = true},
            },
        .exitStatuses = {{0, "done"}, {2, "a usage error"}, {4, "stopped before the run"}},
    };
    return tool;
}

TEST(OptionLayer, ReadsEverySpellingOfAnOption) {
    struct Case {
        std::vector<std::string> args;
        std::map<std::string, std::string> values;
        std::vector<std::string> positional;
    };
    // A value may follow as its own word, after an equals sign, or directly after a short name.
    // After "--" even "--all" is a plain argument, and a lone "-" is one too. The spaces in " 13.8
    // " pass the bounds check, yet the text is kept as typed.
    const Case cases[] = {
        {{"--data", "/b", "x.tsv"}, {{"data", "/b"}}, {"x.tsv"}},
        {{"--data=/b"}, {{"data", "/b"}}, {}},
        {{"-o", "out.pdf"}, {{"output", "out.pdf"}}, {}},
        {{"-oout.pdf"}, {{"output", "out.pdf"}}, {}},
        {{"--output=a", "--output", "b"}, {{"output", "b"}}, {}},        // the last one counts
        {{"-all", "-data", "/b"}, {{"all", ""}, {"data", "/b"}}, {}},    // a single-dash long name
        {{"--candidates", "f.txt"}, {{"candidates", "10"}}, {"f.txt"}},  // the file stays a file
        {{"--candidates=3"}, {{"candidates", "3"}}, {}},
        {{"--", "--all", "-"}, {}, {"--all", "-"}},
        {{"--margin", " 13.8 "}, {{"margin", " 13.8 "}}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.front());
        const Arguments parsed = parseArguments(sampleTool(), c.args);
        // A flag without a value is present with an empty text, so presence and text are checked
        // separately.
        for (const auto& [name, value] : c.values) {
            EXPECT_TRUE(parsed.has(name)) << name;
            EXPECT_EQ(parsed.text(name), value) << name;
        }
        EXPECT_EQ(parsed.positional(), c.positional);
    }
    // 50 is the upper bound itself and is still allowed. The fallback 0 lies outside the bounds,
    // so a lost value would show.
    EXPECT_EQ(parseArguments(sampleTool(), {"--count", "50"}).whole("count", 0), 50);
    EXPECT_NEAR(*parseArguments(sampleTool(), {"--margin=13.8"}).number("margin"), 13.8, 1e-12);
    // The second argument answers only when the option was not given.
    EXPECT_EQ(parseArguments(sampleTool(), {}).whole("count", 7), 7);
}

TEST(OptionLayer, EveryMistakeIsAUsageErrorThatNamesIt) {
    struct Case {
        std::vector<std::string> args;
        const char* message;
    };
    // The messages are searched for as parts of the description, so some are cut short. Twenty
    // nines exceed a 64-bit integer, and 1e308 is still a finite double, refused by the upper
    // bound alone. A nan compares false with both bounds, so a test for too low or too high would
    // miss it. "-1" is taken as the value of --margin despite its dash, and then refused as too
    // small.
    const Case cases[] = {
        {{"--bogus"}, "Unknown option 'bogus'."},
        {{"-q"}, "Unknown option 'q'."},
        {{"--data"}, "Missing value after '--data'."},
        {{"-o"}, "Missing value after '-o'."},
        {{"--all=yes"}, "Unexpected value after '--all'."},
        {{"--count", "0"}, "--count takes a whole number from 1 to 50, not \"0\""},
        {{"--count", "51"}, "--count takes a whole number from 1 to 50, not \"51\""},
        {{"--count", "2.5"}, "--count takes a whole number from 1 to 50, not \"2.5\""},
        {{"--count", ""}, "--count takes a whole number from 1 to 50, not \"\""},
        {{"--count=99999999999999999999"}, "--count takes a whole number from 1 to 50"},
        {{"--margin", "1e308"}, "--margin takes a number from 0 to 200 mm, not \"1e308\""},
        {{"--margin", "nan"}, "--margin takes a number from 0 to 200 mm"},
        {{"--margin", "12mm"}, "--margin takes a number from 0 to 200 mm"},
        {{"--margin", "-1"}, "--margin takes a number from 0 to 200 mm, not \"-1\""},
        {{"--candidates=0"}, "--candidates takes a whole number from 1 to 1000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.front());
        // The failure is caught by hand because both its code and its description are checked.
        // Reaching the line after the call means the mistake was let through.
        try {
            parseArguments(sampleTool(), c.args);
            ADD_FAILURE() << "accepted";
        } catch (const Failure& f) {
            EXPECT_EQ(f.code(), failure::usageError);
            EXPECT_NE(f.description().find(c.message), std::string::npos) << f.description();
        }
    }
}

// What one run of the tool leaves behind: its exit status and the text of both streams.
struct ToolRun {
    int status;
    std::string out, err;
};

// Without a body, one that returns 0 stands in, so any other status comes from the option layer
// itself.
ToolRun run(const std::vector<std::string>& args, const ToolBody& body = {}) {
    std::ostringstream out, err;
    const int status = runTool(
        sampleTool(), args, out, err, body ? body : [](const Arguments&) { return 0; });
    return {status, out.str(), err.str()};
}

TEST(OptionLayer, AUsageErrorOfTheParserOrOfTheToolGoesOneWay) {
    const ToolRun parserError = run({"--bogus"});
    // The return type is spelled out because the body has no return statement; it would otherwise
    // be deduced as void and not fit a tool's body.
    const ToolRun toolError =
        run({}, [](const Arguments&) -> int { usageError("choose one of --a and --b"); });
    // Both errors must look alike: status 2, nothing on the output stream, then the program's
    // name, the message and the usage on the error stream.
    for (const ToolRun& r : {parserError, toolError}) {
        EXPECT_EQ(r.status, 2);
        EXPECT_EQ(r.out, "");
        EXPECT_TRUE(r.err.starts_with("mailora-sample: ")) << r.err;
        EXPECT_NE(r.err.find("\nusage: mailora-sample [--data DIR] [--all]"), std::string::npos)
            << r.err;
        EXPECT_TRUE(r.err.ends_with("[FILE...] (see --help)\n")) << r.err;
    }
    EXPECT_TRUE(toolError.err.starts_with("mailora-sample: choose one of --a and --b\n"));
    // Any other failure is the tool's own to report.
    EXPECT_THROW(
        run({}, [](const Arguments&) -> int { throw Failure(failure::fileNotFound, "gone"); }),
        Failure);
}

TEST(OptionLayer, HelpListsTheOptionsAndTheExitCodesButNoHiddenOption) {
    const ToolRun help = run({"--help", "--bogus-after-help-is-not-read"});
    // The whole command line is read first: an unknown option beside --help is refused.
    EXPECT_EQ(help.status, 2);
    const ToolRun h = run({"-h"});
    EXPECT_EQ(h.status, 0);
    EXPECT_TRUE(
        h.out.starts_with("Usage: mailora-sample [--data DIR] [--all] [-o OUT] [--count N] "
                          "[--margin MM] [--candidates[=N]] [--paper KIND] [FILE...]\n"))
        << h.out;
    // The line break and indent in front tie each text to the start of a line, so a mention of an
    // option inside another's help does not count.
    for (const char* line : {"\n  --data DIR ", "\n  -o, --output OUT ", "\n  --candidates[=N] ",
                             "\n  -h, --help ", "\n  --version ", "\nExit status:\n",
                             "\n  0    done\n", "\n  4    stopped before the run\n"})
        EXPECT_NE(h.out.find(line), std::string::npos) << line << "\n" << h.out;
    // Neither the hidden option of the description nor the built-in one for the completion script
    // may show.
    EXPECT_EQ(h.out.find("secret"), std::string::npos);
    EXPECT_EQ(h.out.find("completion-bash"), std::string::npos);
    // Help must fit 80 columns, measured in bytes; the usage line is left out of the check because
    // it is written as one long line.
    std::istringstream lines(h.out);
    for (std::string line; std::getline(lines, line);)
        if (!line.starts_with("Usage:")) EXPECT_LE(line.size(), 80u) << line;

    const ToolRun version = run({"--version"});
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.out, "mailora-sample " MAILORA_VERSION "\n");
}

TEST(OptionLayer, AToolsOwnVersionOptionKeepsItsValueAndABareOneShowsTheVersion) {
    // This tool declares a version option of its own, whose value may be the next word. In the
    // sample tool an optional value has to be attached, so there the next word stays a file.
    const ToolDescription tool{
        .program = "mailora-service",
        .options = {{.name = "version", .argument = "TEXT", .takes = Takes::valueIfGiven}},
        .exitStatuses = {{2, "a usage error"}}};
    EXPECT_EQ(parseArguments(tool, {"--version", "v9.0"}).text("version"), "v9.0");
    EXPECT_FALSE(parseArguments(tool, {"--version", "v9.0"}).versionRequested());
    EXPECT_TRUE(parseArguments(tool, {"--version"}).versionRequested());
    std::ostringstream out, err;
    // The body would return 1, so a status of 0 shows that the version was printed without running
    // it.
    EXPECT_EQ(runTool(tool, {"--version"}, out, err, [](const Arguments&) { return 1; }), 0);
    EXPECT_EQ(out.str(), "mailora-service " MAILORA_VERSION "\n");
    EXPECT_EQ(parseArguments(tool, {}).positional().size(), 0u);
    // This description sets no argument limit, and a single stray word is then refused.
    EXPECT_THROW(parseArguments(tool, {"stray"}), Failure);
}

TEST(OptionLayer, TheCompletionOffersWhatTheDescriptionSays) {
    const std::string script = bashCompletionScript(sampleTool());
    // The words keep the order of the description, with --help and --version after them. Only long
    // names are offered, and the hidden option is missing from the list.
    EXPECT_NE(script.find("compgen -W '--data --all --output --count --margin --candidates "
                          "--paper --help --version' -- \"$cur\""),
              std::string::npos)
        << script;
    // A folder option completes with compgen -d, which lists directories only; a file option uses
    // -f.
    EXPECT_NE(script.find("        --data)\n            COMPREPLY=($(compgen -d -- \"$cur\"))"),
              std::string::npos)
        << script;
    EXPECT_NE(script.find("-o|--output)\n            COMPREPLY=($(compgen -f -- \"$cur\"))"),
              std::string::npos)
        << script;
    EXPECT_NE(script.find("compgen -W 'sticker plain'"), std::string::npos) << script;
    EXPECT_EQ(script.find("secret"), std::string::npos);
    // The hyphen of the program's name becomes an underscore in the name of the shell function.
    // With "-o filenames" bash treats the offers as file names, for example by adding a slash to
    // directories.
    EXPECT_NE(script.find("complete -o filenames -F _mailora_sample mailora-sample\n"),
              std::string::npos);
}

TEST(OptionLayer, LinesAreKoreanUnderAKoreanLocaleOnly) {
    struct Case {
        std::map<std::string, std::string> variables;
        bool korean;
    };
    // LC_ALL goes before LC_MESSAGES, and that before LANG; the first one that is not empty
    // decides. Hence LC_ALL=C turns a Korean LANG off, while an empty LC_ALL leaves LANG its say.
    // The encoding after the dot plays no part: UTF-8 and eucKR both count as Korean.
    const Case cases[] = {
        {{}, false},
        {{{"LANG", "ko_KR.UTF-8"}}, true},
        {{{"LANG", "ko_KR.eucKR"}}, true},
        {{{"LANG", "C.UTF-8"}}, false},
        {{{"LANG", "en_US.UTF-8"}, {"LC_MESSAGES", "ko_KR.UTF-8"}}, true},
        {{{"LANG", "ko_KR.UTF-8"}, {"LC_MESSAGES", "C"}}, false},
        {{{"LANG", "ko_KR.UTF-8"}, {"LC_ALL", "C"}}, false},
        {{{"LC_ALL", "ko_KR.UTF-8"}, {"LANG", "C"}}, true},
        {{{"LC_ALL", ""}, {"LANG", "ko_KR"}}, true},  // an empty variable is not set
    };
    for (const Case& c : cases) {
        // The variables come through a function, so the cases are read from a table and the real
        // environment stays out of it. A missing variable reads as an empty text.
        const bool korean = koreanMessages([&](const char* name) {
            const auto it = c.variables.find(name);
            return it == c.variables.end() ? std::string() : it->second;
        });
        EXPECT_EQ(korean, c.korean) << (c.variables.empty() ? "" : c.variables.begin()->second);
    }
    EXPECT_STREQ(Wording(true)("saved: ", "저장: "), "저장: ");
    EXPECT_STREQ(Wording(false)("saved: ", "저장: "), "saved: ");
}

TEST(OptionLayer, APrivateRuntimeFolderStandsInOnlyWithoutTheSessionsOwn) {
    namespace fs = std::filesystem;
    const char* saved = std::getenv("XDG_RUNTIME_DIR");
    // The value is copied at once, since the pointer from getenv may go stale when the environment
    // changes. Afterwards the pointer serves only to tell whether the variable was set at all.
    const std::string previous = saved ? saved : "";
    // The system's temporary folder is asked for before TMPDIR is pointed at the new one;
    // afterwards the answer would be the test's own folder.
    const fs::path tmp = fs::temp_directory_path() / "mailora-runtime-test";
    // Leftovers of an interrupted run are cleared first, because the last check expects this
    // folder to be empty.
    fs::remove_all(tmp);
    fs::create_directories(tmp);
    ::setenv("TMPDIR", tmp.c_str(), 1);

    ::unsetenv("XDG_RUNTIME_DIR");
    // Declared outside the block, as the path is needed after the object is gone.
    std::string made;
    {
        // The constructor makes the folder and sets the variable; leaving the block must undo
        // both.
        const PrivateRuntimeDirectory runtime;
        made = runtime.folder();
        ASSERT_FALSE(made.empty());
        EXPECT_EQ(fs::path(made).parent_path(), tmp);
        EXPECT_STREQ(std::getenv("XDG_RUNTIME_DIR"), made.c_str());
        struct stat info {};
        ASSERT_EQ(::stat(made.c_str(), &info), 0);
        // The mask keeps the permission bits alone: the owner has full access and nobody else has
        // any.
        EXPECT_EQ(info.st_mode & 0777, 0700u);
        EXPECT_EQ(info.st_uid, ::getuid());
        // With a file inside, removing the folder takes more than a plain rmdir, which fails on a
        // folder that is not empty.
        std::ofstream(fs::path(made) / "left-behind") << "x";
    }
    EXPECT_FALSE(fs::exists(made));
    EXPECT_EQ(std::getenv("XDG_RUNTIME_DIR"), nullptr);

    ::setenv("XDG_RUNTIME_DIR", "/run/user/session", 1);
    {
        // With the variable set, the object stands aside: it reports no folder, and its end must
        // not unset a value it did not set.
        const PrivateRuntimeDirectory runtime;
        EXPECT_TRUE(runtime.folder().empty());
        EXPECT_STREQ(std::getenv("XDG_RUNTIME_DIR"), "/run/user/session");
    }
    EXPECT_STREQ(std::getenv("XDG_RUNTIME_DIR"), "/run/user/session");
    // Still empty, so the second object made no folder and the first left nothing.
    EXPECT_TRUE(fs::is_empty(tmp));

    // The saved pointer decides and not the copied text, because a variable set to nothing differs
    // from one not set.
    if (saved)
        ::setenv("XDG_RUNTIME_DIR", previous.c_str(), 1);
    else
        ::unsetenv("XDG_RUNTIME_DIR");
    ::unsetenv("TMPDIR");
    fs::remove_all(tmp);
}

}  // namespace
}  // namespace mailora::testing
