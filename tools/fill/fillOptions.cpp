#include "tools/fill/fillOptions.h"

#include <algorithm>
#include <cctype>

namespace mailora {

namespace {

// role=LETTER pairs separated by commas; "-" for a role the list does not have.
bool parseColumns(const std::string& text, std::vector<ColumnChoice>& into, std::string& error) {
    size_t start = 0;
    while (start <= text.size()) {
        const size_t end = std::min(text.find(',', start), text.size());
        const std::string pair = text.substr(start, end - start);
        start = end + 1;
        if (pair.empty()) continue;
        const size_t equals = pair.find('=');
        const std::string key = pair.substr(0, equals);
        const auto role = roleOfKey(key);
        if (equals == std::string::npos || !role) {
            error = "--columns takes role=COLUMN pairs (roles: " + roleKeyList() + "), not " + pair;
            return false;
        }
        std::string letter = pair.substr(equals + 1);
        char column = noColumn;
        if (letter.size() == 1 && std::isalpha(static_cast<unsigned char>(letter[0])))
            column = static_cast<char>(std::toupper(static_cast<unsigned char>(letter[0])));
        else if (letter != "-") {
            error = "--columns: the " + key + " column is a letter A to Z or - for none, not \"" +
                    letter + "\"";
            return false;
        }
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

const char fillUsage[] =
    "usage: mailora-fill [--all] [--service local|URL] [--id ID] [--consent] [--data DIR]\n"
    "                    [--sheet NAME] [--columns ROLE=COL,...] [-o OUT | --in-place] WORKBOOK\n"
    "Fills the postcodes of the recipient list in WORKBOOK (.xlsx, .nxl, .ods, .xls) through a\n"
    "headless LibreOffice and saves the result to OUT (default: NAME-filled.EXT beside it).\n"
    "  --all             search every row again, not only the rows without a postcode\n"
    "  --service URL     use the online address service at URL (default: local, no network);\n"
    "                    the password comes from MAILORA_PASSWORD or is asked on the terminal\n"
    "  --id ID           account id for the online service\n"
    "  --consent         agree that the address columns are sent to the online service\n"
    "  --data DIR        folder of Addrix.txt and Addrix.ini\n"
    "  --sheet NAME      the worksheet of the list (default: 원본, else the first sheet whose\n"
    "                    row 1 names an address column)\n"
    "  --columns LIST    the columns of the list, over its headings in row 1, for example\n"
    "                    postcode=F,address=G,detail=H,name=E (roles: name, title, postcode,\n"
    "                    address, detail, memo, status; - for none, and a status column\n"
    "                    is added after the list's columns when it has none)\n"
    "  -o OUT            where to save the filled workbook\n"
    "  --in-place        save into WORKBOOK itself\n";

std::optional<FillOptions> parseFillOptions(const std::vector<std::string>& args,
                                            std::string& error) {
    FillOptions o;
    bool outputGiven = false;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        auto value = [&](std::string& into) {
            if (i + 1 >= args.size() || args[i + 1].empty()) {
                error = a + " needs a value";
                return false;
            }
            into = args[++i];
            return true;
        };
        if (a == "--all") {
            o.all = true;
        } else if (a == "--consent") {
            o.consent = true;
        } else if (a == "--in-place") {
            o.inPlace = true;
        } else if (a == "--help" || a == "-h") {
            o.help = true;
            return o;
        } else if (a == "--service") {
            if (!value(o.service)) return std::nullopt;
        } else if (a == "--id") {
            if (!value(o.id)) return std::nullopt;
        } else if (a == "--data") {
            if (!value(o.dataDirectory)) return std::nullopt;
        } else if (a == "--sheet") {
            if (!value(o.sheet)) return std::nullopt;
        } else if (a == "--columns") {
            std::string list;
            if (!value(list) || !parseColumns(list, o.columns, error)) return std::nullopt;
        } else if (a == "-o" || a == "--output") {
            if (!value(o.output)) return std::nullopt;
            outputGiven = true;
        } else if (a == "--password" || a.starts_with("--password=")) {
            error =
                "the password is never given on the command line; set MAILORA_PASSWORD or "
                "type it when asked";
            return std::nullopt;
        } else if (a.size() > 1 && a[0] == '-') {
            error = "unknown option " + a;
            return std::nullopt;
        } else if (o.workbook.empty()) {
            o.workbook = a;
        } else {
            error = "one workbook at a time (" + o.workbook + ", " + a + ")";
            return std::nullopt;
        }
    }
    if (o.workbook.empty()) {
        error = "no workbook given";
        return std::nullopt;
    }
    if (outputGiven && o.inPlace) {
        error = "-o and --in-place exclude each other";
        return std::nullopt;
    }
    if (o.online() && !o.service.starts_with("http://") && !o.service.starts_with("https://")) {
        error = "--service takes local or an http:// or https:// address, not " + o.service;
        return std::nullopt;
    }
    return o;
}

}  // namespace mailora
