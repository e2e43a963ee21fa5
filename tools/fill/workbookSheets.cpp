/*
 * Finds the worksheet names by scanning the text of xl/workbook.xml, which readZipEntry unpacks,
 * instead of parsing it as XML. Each name attribute found in a sheet tag is unescaped to plain
 * UTF-8 and added in the order of the tags. An entry that cannot be read gives an empty list.
 */
#include "tools/fill/workbookSheets.h"

#include "tools/fill/zipEntry.h"

namespace mailora {

namespace {

// Appends code point c as UTF-8.
void appendUtf8(std::string& out, unsigned long c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        // Three bytes carry 4, 6 and 6 bits: U+C6D0 splits into 0xC, 0x1B and 0x10 and becomes EC
        // 9B 90.
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// Decodes in one pass, so "&amp;lt;" becomes "&lt;" and is not decoded again. Unknown entities are
// kept as written; a malformed number such as "&#x;" makes std::stoul throw, and
// workbookSheetNames then keeps the raw name.
std::string unescapeXml(const std::string& s) {
    std::string out;
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] != '&') {
            out += s[i];
            continue;
        }
        const size_t semi = s.find(';', i);
        if (semi == std::string::npos) {
            out += s.substr(i);
            break;
        }
        const std::string entity = s.substr(i + 1, semi - i - 1);
        if (entity == "amp")
            out += '&';
        else if (entity == "lt")
            out += '<';
        else if (entity == "gt")
            out += '>';
        else if (entity == "quot")
            out += '"';
        else if (entity == "apos")
            out += '\'';
        else if (entity.size() > 1 && entity[0] == '#')
            appendUtf8(out, entity[1] == 'x' ? std::stoul(entity.substr(2), nullptr, 16)
                                             : std::stoul(entity.substr(1)));
        else
            out += "&" + entity + ";";
        i = semi;
    }
    return out;
}

}  // namespace

std::vector<std::string> workbookSheetNames(const std::filesystem::path& ooxmlFile) {
    std::vector<std::string> names;
    const auto xml = readZipEntry(ooxmlFile, "xl/workbook.xml");
    if (!xml) return names;
    // The blank after "<sheet" keeps the enclosing "<sheets>" tag from matching.
    for (size_t at = xml->find("<sheet "); at != std::string::npos;
         at = xml->find("<sheet ", at + 1)) {
        const size_t close = xml->find('>', at);
        const size_t name = xml->find(" name=\"", at);
        // A name found past the tag's end belongs to a later element.
        if (name == std::string::npos || name > close) continue;
        const size_t from = name + 7;
        const size_t to = xml->find('"', from);
        if (to == std::string::npos) break;
        try {
            names.push_back(unescapeXml(xml->substr(from, to - from)));
        } catch (const std::exception&) {
            names.push_back(xml->substr(from, to - from));
        }
    }
    return names;
}

}  // namespace mailora
