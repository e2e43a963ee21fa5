#include "tests/support/placeChanges.h"

#include <fstream>
#include <map>

#include "base/encoding.h"
#include "engine/rules/readBookNames.h"
#include "engine/wordTests.h"

namespace mailora::testing {
namespace {

// The official change list, read forward: a place's full name (경기도 화성시 남양읍 남양리) to
// what it became, by date. Administrative dongs are spelt as the book spells them (좌천1동).
class ChangeList {
  public:
    explicit ChangeList(const std::string& path) {
        std::ifstream in(path);
        std::string line;
        std::getline(in, line);
        while (std::getline(in, line)) {
            std::vector<std::string> f;
            for (size_t from = 0;;) {
                const size_t tab = line.find('\t', from);
                f.push_back(line.substr(from, tab - from));
                if (tab == std::string::npos) break;
                from = tab + 1;
            }
            if (f.size() < 4 || !readBack(f[1])) continue;
            const int date = bookDateOf(utf8ToUtf16(f[0]));
            changes_[date].emplace(bookSpelling(utf8ToUtf16(f[2])),
                                   Change{bookSpelling(utf8ToUtf16(f[3])), f[1]});
        }
    }

    // The name after every change dated after bookDate; a place the list does not name takes
    // the change of the nearest place above it (a village the register leaves out).
    TodaysName todaysName(Text name, int bookDate) const {
        TodaysName today;
        for (const auto& [date, renames] : changes_) {
            if (date <= bookDate) continue;
            for (Text head = name; !head.empty();) {
                const auto found = renames.find(head);
                if (found != renames.end()) {
                    name = found->second.name + name.substr(head.size());
                    today.kinds.push_back(found->second.kind);
                    break;
                }
                const size_t blank = head.rfind(u' ');
                head = blank == Text::npos ? Text() : head.substr(0, blank);
            }
        }
        today.name = name;
        return today;
    }

  private:
    // Splits, merges and the other changes with several older names cannot be read back.
    static bool readBack(const std::string& kind) {
        return kind != "dong-split" && kind != "dong-merged" && kind != "other";
    }

    static Text bookSpelling(Text name) {
        for (size_t at = name.find(u'제'); at != Text::npos; at = name.find(u'제', at + 1))
            if (at + 1 < name.size() && isDigit(name[at + 1]) && at > 0 && name[at - 1] != u' ')
                name.erase(at, 1);
        return name;
    }

    struct Change {
        Text name;
        std::string kind;
    };
    std::map<int, std::multimap<Text, Change>> changes_;
};

// The province's name as the change list writes it.
Text changeListProvince(const Text& abbreviation) {
    static const std::map<Text, Text> names = {
        {u"서울", u"서울특별시"}, {u"부산", u"부산광역시"},     {u"대구", u"대구광역시"},
        {u"인천", u"인천광역시"}, {u"광주", u"광주광역시"},     {u"대전", u"대전광역시"},
        {u"울산", u"울산광역시"}, {u"세종", u"세종특별자치시"}, {u"경기", u"경기도"},
        {u"강원", u"강원도"},     {u"충북", u"충청북도"},       {u"충남", u"충청남도"},
        {u"전북", u"전라북도"},   {u"전남", u"전라남도"},       {u"경북", u"경상북도"},
        {u"경남", u"경상남도"},   {u"제주", u"제주특별자치도"},
    };
    const auto found = names.find(abbreviation);
    return found == names.end() ? abbreviation : found->second;
}

const ChangeList& changeList() {
    static const ChangeList list(MAILORA_DATA_DIR "/admin-changes/changes.tsv");
    return list;
}

}  // namespace

TodaysName placeInTodaysNames(const Text& bookPlace, TextView bookDataDate) {
    return changeList().todaysName(bookPlace, bookDateOf(bookDataDate));
}

Text placeOfRecord(const std::vector<Text>& fields) {
    Text place = changeListProvince(fields[1]);
    for (size_t i = 2; i <= 4 && i < fields.size(); ++i)
        if (!fields[i].empty()) place += u" " + fields[i];
    return place;
}

Text writtenAs(const Text& line, Written form) {
    if (form == Written::apart) return line;
    std::vector<Text> words;
    for (size_t from = 0, blank; from <= line.size(); from = blank + 1) {
        blank = line.find(u' ', from);
        if (blank == Text::npos) blank = line.size();
        words.push_back(line.substr(from, blank - from));
    }
    size_t end = 1;
    while (end < words.size() && endsWithAny(words[end], {u'시', u'군', u'구'})) ++end;
    Text district;
    for (size_t k = 1; k < end; ++k) district += words[k];
    Text out = words[0] + (form == Written::provinceGlued ? Text() : Text(u" ")) + district;
    for (size_t k = end; k < words.size(); ++k)
        out += (k == end && form == Written::townGlued ? Text() : Text(u" ")) + words[k];
    return out;
}

}  // namespace mailora::testing
