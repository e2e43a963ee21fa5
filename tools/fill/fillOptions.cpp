/*
 * Turns the argument list of mailora-fill into a checked FillOptions and supplies the usage text.
 * parseFillOptions first looks for a password argument, then lets Qt's command line parser split
 * the rest, and finally checks the values and how they combine. The --columns list goes through
 * parseColumns, which adds its pairs to the options being built. The first problem found puts its
 * reason in error and ends the parse without options, so a caller gets either a complete set or
 * one message. Whether the named files and folders exist is not checked here.
 */
#include "tools/fill/fillOptions.h"

#include <QCommandLineParser>
#include <algorithm>
#include <cctype>

namespace mailora {

namespace {

// role=LETTER pairs separated by commas; "-" for a role the list does not have.
bool parseColumns(const std::string& text, std::vector<ColumnChoice>& into, std::string& error) {
    // Cuts the list at its commas. For "address=G,detail=-" (18 characters) the first pass has end
    // 9 and start 10; the second finds no comma, so end is 18 and start 19, which ends the loop.
    // The result is address in G and detail as noColumn.
    size_t start = 0;
    while (start <= text.size()) {
        const size_t end = std::min(text.find(',', start), text.size());
        const std::string pair = text.substr(start, end - start);
        start = end + 1;
        // Doubled or trailing commas are tolerated, so a list of commas alone succeeds and adds
        // nothing.
        if (pair.empty()) continue;
        const size_t equals = pair.find('=');
        const std::string key = pair.substr(0, equals);
        const auto role = roleOfKey(key);
        // Without an equals sign key holds the whole pair. This test must stay ahead of equals + 1
        // below, because npos + 1 wraps to 0 and the pair itself would be read as the letter.
        if (equals == std::string::npos || !role) {
            error = "--columns takes role=COLUMN pairs (roles: " + roleKeyList() + "), not " + pair;
            return false;
        }
        std::string letter = pair.substr(equals + 1);
        char column = noColumn;
        // One letter in either case, so f and F both give F, while AA is refused. The casts matter
        // because isalpha and toupper are undefined for negative char values. A "-" passes both
        // branches and leaves noColumn.
        if (letter.size() == 1 && std::isalpha(static_cast<unsigned char>(letter[0])))
            column = static_cast<char>(std::toupper(static_cast<unsigned char>(letter[0])));
        else if (letter != "-") {
            error = "--columns: the " + key + " column is a letter A to Z or - for none, not \"" +
                    letter + "\"";
            return false;
        }
        // A role counts as named even when its column was "-", so "detail=-,detail=H" is refused
        // too.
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

// The role names come from roleKeyList(), as in the --columns error, so help and error messages
// list the same roles.
std::string fillUsage() {
    return "usage: mailora-fill [--all] [--service local|URL] [--id ID] [--consent] [--data DIR]\n"
           "                    [--sheet NAME] [--heading-row N] [--columns ROLE=COL,...]\n"
           "                    [-o OUT | --in-place] WORKBOOK\n"
           "Fills the postcodes of the recipient list in WORKBOOK (.xlsx, .nxl, .ods, .xls, .csv) "
           "through a\n"
           "headless LibreOffice and saves the result to OUT (default: NAME-filled.EXT beside "
           "it).\n"
           "  --all             search every row again, not only the rows without a postcode\n"
           "  --service URL     use the online address service at URL (default: local, no "
           "network);\n"
           "                    the password comes from MAILORA_PASSWORD or is asked on the "
           "terminal\n"
           "  --id ID           account id for the online service\n"
           "  --consent         agree that the address columns are sent to the online service\n"
           "  --data DIR        folder of Addrix.txt and Addrix.ini\n"
           "  --sheet NAME      the worksheet of the list (default: 원본, else the first sheet "
           "whose\n"
           "                    headings name an address column)\n"
           "  --heading-row N   the row of the list's headings (default: the first of rows 1-10\n"
           "                    that names an address and another column); rows above it are\n"
           "                    left alone\n"
           "  --columns LIST    the columns of the list, over its headings, for example\n"
           "                    postcode=F,address=G,detail=H,name=E; - for a role the list\n"
           "                    does not have (a status column is then added after the list's\n"
           "                    columns); roles: " +
           roleKeyList() +
           "\n"
           "  -o OUT            where to save the filled workbook\n"
           "  --in-place        save into WORKBOOK itself\n";
}

std::optional<FillOptions> parseFillOptions(const std::vector<std::string>& args,
                                            std::string& error) {
    // The password never travels on the command line, where other users can read it.
    for (const std::string& a : args) {
        // Covers "--password X" and "--password=X". Checked before Qt parses, so the user reads
        // where the password belongs instead of a complaint about an unknown option.
        if (a == "--password" || a.starts_with("--password=")) {
            error =
                "the password is never given on the command line; set MAILORA_PASSWORD or "
                "type it when asked";
            return std::nullopt;
        }
    }
    QCommandLineParser parser;
    // Makes -sheet mean --sheet rather than a cluster of one-letter options. It also means that -o
    // needs its value as a separate argument, since -oOUT would be looked up as an option named
    // oOUT.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    const QCommandLineOption all(QStringLiteral("all"));
    const QCommandLineOption consent(QStringLiteral("consent"));
    const QCommandLineOption inPlace(QStringLiteral("in-place"));
    // Declared as an ordinary option, so that printing the help and choosing the exit status stay
    // with the caller.
    const QCommandLineOption help(QStringList{QStringLiteral("h"), QStringLiteral("help")});
    const QCommandLineOption service(QStringLiteral("service"), {}, QStringLiteral("URL"));
    const QCommandLineOption id(QStringLiteral("id"), {}, QStringLiteral("ID"));
    const QCommandLineOption data(QStringLiteral("data"), {}, QStringLiteral("DIR"));
    const QCommandLineOption sheet(QStringLiteral("sheet"), {}, QStringLiteral("NAME"));
    const QCommandLineOption columns(QStringLiteral("columns"), {}, QStringLiteral("LIST"));
    const QCommandLineOption headingRow(QStringLiteral("heading-row"), {}, QStringLiteral("N"));
    const QCommandLineOption output(QStringList{QStringLiteral("o"), QStringLiteral("output")}, {},
                                    QStringLiteral("OUT"));
    parser.addOptions(
        {all, consent, inPlace, help, service, id, data, sheet, columns, headingRow, output});
    parser.addPositionalArgument(QStringLiteral("WORKBOOK"), {});

    // Qt takes the first entry for the program's name and skips it; without this one the first
    // real argument would be lost.
    QStringList arguments{QStringLiteral("mailora-fill")};
    for (const std::string& a : args) arguments << QString::fromStdString(a);
    // parse() reports a bad option through its result, whereas process() would print the error and
    // exit the program itself.
    if (!parser.parse(arguments)) {
        error = parser.errorText().toStdString();
        return std::nullopt;
    }
    FillOptions o;
    // Help is answered before the checks below, so it needs no workbook. An unknown option beside
    // it has already failed in parse().
    if (parser.isSet(help)) {
        o.help = true;
        return o;
    }
    // An option's value, refused when empty: an empty folder or address means nothing.
    const auto value = [&](const QCommandLineOption& option, std::string& into) {
        // An option that was not given keeps the default from FillOptions, such as "local" for the
        // service.
        if (!parser.isSet(option)) return true;
        into = parser.value(option).toStdString();
        // The last name is the long one: -o has the names o and output, so the message says
        // --output.
        if (into.empty()) error = "--" + option.names().last().toStdString() + " needs a value";
        return !into.empty();
    };
    o.all = parser.isSet(all);
    o.consent = parser.isSet(consent);
    o.inPlace = parser.isSet(inPlace);
    std::string list;
    if (!value(service, o.service) || !value(id, o.id) || !value(data, o.dataDirectory) ||
        !value(sheet, o.sheet) || !value(output, o.output) || !value(columns, list))
        return std::nullopt;
    // An empty list here means --columns was absent, because value() has refused an empty one.
    if (!list.empty() && !parseColumns(list, o.columns, error)) return std::nullopt;
    if (parser.isSet(headingRow)) {
        bool ok = false;
        const int row = parser.value(headingRow).toInt(&ok);
        // Text such as "3a" clears ok. The upper bound leaves at least one row for data below the
        // headings.
        if (!ok || row < 1 || row > maxSheetRow - 1) {
            error = "--heading-row takes a row number from 1, not \"" +
                    parser.value(headingRow).toStdString() + "\"";
            return std::nullopt;
        }
        o.headingRow = row;
    }

    const QStringList workbooks = parser.positionalArguments();
    if (workbooks.isEmpty()) {
        error = "no workbook given";
        return std::nullopt;
    }
    // A path with a space and no quotes arrives as several arguments; the message lists them so
    // that this shows.
    if (workbooks.size() > 1) {
        error =
            "one workbook at a time (" + workbooks.join(QStringLiteral(", ")).toStdString() + ")";
        return std::nullopt;
    }
    o.workbook = workbooks.front().toStdString();
    if (parser.isSet(output) && o.inPlace) {
        error = "-o and --in-place exclude each other";
        return std::nullopt;
    }
    // Whatever is not exactly "local" counts as online, so "Local" or a bare host name ends up
    // here and is refused.
    if (o.online() && !o.service.starts_with("http://") && !o.service.starts_with("https://")) {
        error = "--service takes local or an http:// or https:// address, not " + o.service;
        return std::nullopt;
    }
    return o;
}

}  // namespace mailora
