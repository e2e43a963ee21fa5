/*
 * Describes the command line of mailora-fill and turns the parsed arguments into FillOptions. The
 * description drives the parser, which settles option names, missing values and number ranges.
 * fillOptions then checks what the description cannot express: empty values, the column list,
 * switches that exclude each other, the form of the service address and the single workbook. Each
 * problem goes to cli::usageError, which throws, so the first one found is reported and no
 * half-filled options are returned.
 */
#include "tools/fill/fillOptions.h"

#include <algorithm>

namespace mailora {

namespace {

// role=LETTER pairs separated by commas; "-" for a role the list does not have.
bool parseColumns(const std::string& text, std::vector<ColumnChoice>& into, std::string& error) {
    size_t start = 0;
    // Each round cuts the text up to the next comma, or to its end, and moves start one past it.
    // In "postcode=F,detail=-" the first pair is characters 0 to 9 and start becomes 11; after the
    // last pair start is size + 1, which ends the loop.
    while (start <= text.size()) {
        const size_t end = std::min(text.find(',', start), text.size());
        const std::string pair = text.substr(start, end - start);
        start = end + 1;
        // Empty pieces from a doubled or trailing comma are passed over.
        if (pair.empty()) continue;
        const size_t equals = pair.find('=');
        // Without an equals sign this is the whole pair, and the test for npos below refuses it
        // even when the word is a role.
        const std::string key = pair.substr(0, equals);
        const auto role = roleOfKey(key);
        if (equals == std::string::npos || !role) {
            error = "--columns takes role=COLUMN pairs (roles: " + roleKeyList() + "), not " + pair;
            return false;
        }
        const std::string letters = pair.substr(equals + 1);
        // Stays noColumn only for "-", which says that the list lacks the role; other text that
        // columnCode cannot read is an error.
        ColumnCode column = noColumn;
        if (const auto code = columnCode(letters))
            column = *code;
        else if (letters != "-") {
            error = "--columns: the " + key + " column is a column of the sheet, A to " +
                    columnName(lastSheetColumn) + ", or - for none, not \"" + letters + "\"";
            return false;
        }
        // A role may be given once, and "-" counts as giving it, so "detail=-,detail=H" is refused
        // too. Two roles may name the same column as far as this check goes.
        if (std::any_of(into.begin(), into.end(),
                        [&](const ColumnChoice& c) { return c.role == *role; })) {
            error = "--columns names the " + key + " twice";
            return false;
        }
        into.push_back({*role, column});
    }
    return true;
}

}  // namespace

const cli::ToolDescription& fillDescription() {
    using namespace cli;
    // An option's help is a string_view, so this joined text must live as long as the description
    // that points to it. Both are static, and this one is made first.
    static const std::string columnsHelp =
        "the columns of the list, over its headings, for example "
        "postcode=F,address=G,detail=H,name=E; - for a role the list does not have (a status "
        "column is then added after the list's columns); roles: " +
        roleKeyList();
    // Built on the first call and shared by later ones. The number of workbooks is left open on
    // purpose: leastArguments stays 0 and mostArguments is -1, so that fillOptions can answer none
    // or several with its own message, which lists the names. The password option takes a
    // following word as its value when that has no leading dash; otherwise the word would count as
    // a workbook.
    static const ToolDescription tool{
        .program = "mailora-fill",
        .arguments = "WORKBOOK",
        .mostArguments = -1,
        .argumentsComplete = Completes::files,
        .description =
            "Fills the postcodes of the recipient list in WORKBOOK (.xlsx, .nxl, .ods, .xls, "
            ".csv) through a headless LibreOffice and saves the result to OUT (default: "
            "NAME-filled.EXT beside it); the workbook itself is changed only with --in-place.",
        .options =
            {
                {.name = "all",
                 .help = "search every row again, not only the rows without a postcode"},
                {.name = "road-address",
                 .help = "write, for every row that today's postcodes (mailora-import) decide, "
                         "the building's road-name address into the 도로명주소 column (added "
                         "after the last used column when the list has none); never over text "
                         "already there, nor into a form kept as it came"},
                {.name = "service",
                 .argument = "URL",
                 .help = "use the online address service at URL (default: local, no network); "
                         "the password comes from MAILORA_PASSWORD or is asked on the terminal",
                 .completes = Completes::words,
                 .words = {"local", "https://", "http://"}},
                {.name = "id", .argument = "ID", .help = "account id for the online service"},
                {.name = "consent",
                 .help = "agree that the address columns are sent to the online service"},
                dataOption("the folder of the postcode book (Addrix.txt and Addrix.ini; default: "
                           "MAILORA_DATA_DIR, else the registered Addrix folder, else the user's "
                           "data folder, else the shipped book)"),
                {.name = "sheet",
                 .argument = "NAME",
                 .help = "the worksheet of the list (default: 원본, else the first sheet whose "
                         "headings name an address column)"},
                {.name = "heading-row",
                 .argument = "N",
                 .help = "the row of the list's headings (default: the first of rows 1-10 that "
                         "names an address and another column); rows above it are left alone",
                 .bounds =
                     NumberBounds{
                         .low = 1, .high = double(maxSheetRow - 1), .what = "a row number"}},
                {.name = "columns", .argument = "LIST", .help = columnsHelp},
                {.name = "output",
                 .shortName = 'o',
                 .argument = "OUT",
                 .help = "where to save the filled workbook",
                 .completes = Completes::files},
                {.name = "in-place", .help = "save into WORKBOOK itself"},
                {.name = "keep-form",
                 .help = "keep the list as it came, as an upload form (the default for a list "
                         "whose headings carry the required marks *): write postcodes only and "
                         "put every row's status and note on a sheet 검색결과"},
                {.name = "mark-form",
                 .help = "mark an upload form as any list: fill colours and a status column"},
                // Known only to be refused with the reason.
                {.name = "password",
                 .argument = "PASSWORD",
                 .takes = Takes::valueIfGiven,
                 .hidden = true},
            },
        .exitStatuses =
            {
                {fillExit::completed, "the list was filled and saved"},
                {fillExit::failed,
                 "nothing was saved: the workbook, the postcode book, "
                 "LibreOffice or the service failed"},
                {fillExit::usage,
                 "a usage error: a wrong option, value or file name; nothing "
                 "was started"},
                {fillExit::incomplete,
                 "saved, but the address service failed and some rows "
                 "were not reached or not answered"},
                {fillExit::stopped,
                 "stopped before the run: no --consent, the book's data "
                 "date differs from the service's, or the list's columns "
                 "cannot be told"},
                {130, "stopped by Ctrl+C (143: by SIGTERM); nothing was saved"},
            },
    };
    return tool;
}

FillOptions fillOptions(const cli::Arguments& arguments) {
    // The password never travels on the command line, where other users can read it.
    if (arguments.has("password"))
        cli::usageError(
            "the password is never given on the command line; set MAILORA_PASSWORD or type it "
            "when asked");
    FillOptions o;
    // An option's value, refused when empty: an empty folder or address means nothing.
    const auto value = [&](std::string_view name, std::string& into) {
        // An option that was not given leaves the target as it was, so the initial values of
        // FillOptions serve as the defaults.
        if (!arguments.has(name)) return;
        into = arguments.text(name);
        if (into.empty()) cli::usageError("--" + std::string(name) + " needs a value");
    };
    o.all = arguments.has("all");
    o.roadAddress = arguments.has("road-address");
    o.consent = arguments.has("consent");
    o.inPlace = arguments.has("in-place");
    // Stays empty only when --columns was not given, because value() refuses an empty one.
    std::string list;
    value("service", o.service);
    value("id", o.id);
    value("data", o.dataDirectory);
    value("sheet", o.sheet);
    value("output", o.output);
    value("columns", list);
    std::string error;
    // parseColumns reports through error instead of throwing, and may have stored some pairs by
    // then. They do not matter, as usageError throws and o is dropped.
    if (!list.empty() && !parseColumns(list, o.columns, error)) cli::usageError(error);
    // The parser has already held the number against the option's bounds, so it is a whole number
    // from 1 up and the fallback 1 is not used.
    if (arguments.has("heading-row")) o.headingRow = arguments.whole("heading-row", 1);

    const std::vector<std::string>& workbooks = arguments.positional();
    // All the names are listed, since an unquoted file name with spaces arrives as several
    // arguments: My List.xlsx is reported as "My, List.xlsx".
    if (workbooks.size() > 1) {
        std::string names;
        for (const std::string& w : workbooks) names += (names.empty() ? "" : ", ") + w;
        cli::usageError("one workbook at a time (" + names + ")");
    }
    if (workbooks.empty()) cli::usageError("no workbook given");
    o.workbook = workbooks.front();
    if (arguments.has("keep-form") && arguments.has("mark-form"))
        cli::usageError("--keep-form and --mark-form exclude each other");
    // With neither switch keepForm keeps its initial value. The check above has ruled out both, so
    // the order of these two lines does not matter.
    if (arguments.has("keep-form")) o.keepForm = true;
    if (arguments.has("mark-form")) o.keepForm = false;
    // Both name the place to save to, and there can be only one.
    if (arguments.has("output") && o.inPlace)
        cli::usageError("-o and --in-place exclude each other");
    if (o.online() && !o.service.starts_with("http://") && !o.service.starts_with("https://"))
        cli::usageError("--service takes local or an http:// or https:// address, not " +
                        o.service);
    return o;
}

}  // namespace mailora
