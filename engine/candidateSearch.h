#pragma once
// The book's candidates for one address that the match could not decide: every record that
// agrees with what the line names (province, district, town, village, building, lot), best first,
// with the parts that agree. Names are looked up in maps built once over the book, so a query
// never scans it.

#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/bookSearch.h"
#include "engine/postcodeBook.h"

namespace mailora {

// A part of a record that agrees with the line.
enum class AgreedPart : unsigned {
    province = 1u << 0,
    district = 1u << 1,
    town = 1u << 2,          // the town's own name
    townLegal = 1u << 3,     // the legal dong of the administrative dong the line names
    townAdmin = 1u << 4,     // an administrative dong of the legal dong the line names
    townStem = 1u << 5,      // the line names the town without its suffix (역삼 for 역삼1동)
    village = 1u << 6,       // the village's own name
    villageStem = 1u << 7,   // without its suffix or number
    building = 1u << 8,      // the whole name the line writes
    buildingPart = 1u << 9,  // a part of the name (래미안 in 삼성래미안아파트)
    lot = 1u << 10,          // the line's lot lies in the record's range
    block = 1u << 11,        // the line's apartment block lies in the record's block range
};

struct Candidate {
    int record = 0;  // 1-based record number in the book
    Text postcode;
    Text place;      // the record as an address writes it: 서울 강남구 신사동 651∼666
    Text placeName;  // province, district, town and village only: 서울 강남구 신사동
    unsigned agreed = 0;  // AgreedPart bits
    int score = 0;

    bool agrees(AgreedPart part) const { return (agreed & static_cast<unsigned>(part)) != 0; }
};

// The agreeing parts in Korean, in address order, separated by blanks: 시도 시군구 읍면동 번지.
Text agreedText(unsigned agreed);

class CandidateSearch {
  public:
    explicit CandidateSearch(const PostcodeBook& book);
    ~CandidateSearch();
    CandidateSearch(const CandidateSearch&) = delete;
    CandidateSearch& operator=(const CandidateSearch&) = delete;

    // The best candidates for a row's address and detail (read as the run reads a row), at most
    // limit of them; none when the line names nothing the book knows.
    std::vector<Candidate> find(TextView address, TextView detail = {}, int limit = 10) const;

    // The address rewritten with the candidate's place name in front of what the address writes
    // after its own place words (the lot, the building, the rest): 서울 강남구 신사동 665 미성빌라.
    Text correctedAddress(TextView address, const Candidate& candidate) const;

    const PostcodeBook& book() const { return book_; }

  private:
    struct Entry;
    struct Reading;
    Reading read(TextView address, TextView detail) const;
    int scoreOf(const Entry& entry, const Reading& reading, unsigned& agreed) const;
    Candidate candidateOf(int entry, int score, unsigned agreed) const;

    const PostcodeBook& book_;
    std::vector<Entry> entries_;  // one per record, in book order
    std::vector<Text> districtNames_;
    std::unordered_map<Text, std::vector<int>> districtsByWord_;  // word -> district ids
    std::vector<std::vector<int>> entriesByDistrict_;
    std::vector<std::vector<int>> entriesByProvince_;
    std::unordered_map<Text, int> provinceIds_;
    std::unordered_map<Text, std::vector<int>> entriesByTown_;
    std::unordered_map<Text, std::vector<int>> entriesByTownStem_;
    std::unordered_map<Text, std::vector<int>> entriesByVillage_;
    std::unordered_map<Text, std::vector<int>> entriesByVillageStem_;
    PostcodeBook buildings_;  // the building field of every record, in book order
    std::unique_ptr<BookIndex> buildingIndex_;
};

}  // namespace mailora
