/*
 * Holds the shipped label formats as comma-separated text and hands them out as one shared array
 * of QStrings. Each record has 57 fields: five for the whole label, eight for each of the six
 * label fields in LabelField order, and four closing options. A group of eight follows
 * FieldLayout: x, y, width, height, alignment, font size, bold flag and font name. In the first
 * record the first address line starts 495 twips in and is 4860 wide, so it ends at 5355.
 */
#include "labels/builtInLabelFormats.h"

namespace mailora::labels {
namespace {

// clang-format off
constexpr const char* builtInRecords[builtInFormatCount] = {
    "2×6 (12매용),5,1,5610,2544,"
    "495,525,4860,510,0,9.75,False,맑은 고딕,"
    "502,1095,4845,270,0,9.75,False,새굴림,"
    "502,1380,2415,375,1,14.25,False,맑은 고딕,"
    "3022,1470,2355,255,0,11.25,False,새굴림,"
    "3067,1920,2025,360,0,14.25,False,Arial,"
    "2872,135,2445,240,1,9.75,False,굴림체,"
    "1,0.5, 귀하,1",

    "2×7 (14매용),9,1,5610,2152,"
    "450,390,4845,450,0,9.75,False,맑은 고딕,"
    "457,915,4860,315,0,9.75,False,맑은 고딕,"
    "457,1245,2640,300,1,14.25,True,돋움,"
    "3247,1275,2085,330,0,9.75,False,맑은 고딕,"
    "2932,1680,2370,315,0,14.25,False,Arial,"
    "2827,105,2430,255,1,9.75,True,굴림체,"
    "1,0.4, 귀하,1",

    "2×8 (16매용),9,1,5610,1912,"
    "450,345,4770,450,0,9.75,False,굴림체,"
    "457,795,4770,330,0,9.75,False,굴림체,"
    "457,1110,2505,300,1,14.25,True,굴림체,"
    "3067,1170,2010,285,0,9.75,False,굴림체,"
    "3127,1500,2190,330,0,14.25,False,Arial,"
    "3127,90,2100,240,1,9.75,True,굴림체,"
    "1,0.5, 귀하,1",

    "3×8 (24매용),12.5,0.4,3780,1930,"
    "300,330,3270,420,0,9.75,False,굴림체,"
    "307,825,3330,240,0,9.75,False,굴림체,"
    "307,1065,2010,300,1,14.25,True,굴림체,"
    "2362,1140,1155,285,0,9.75,False,굴림체,"
    "1747,1455,1815,330,0,15.75,True,굴림체,"
    "637,60,2835,270,1,9.75,True,굴림체,"
    "1,0.7, 귀하,1",
};
// clang-format on

}  // namespace

const std::array<QString, builtInFormatCount>& builtInLabelFormats() {
    // Built on the first call and shared from then on, so the returned reference stays valid until
    // the program exits. The text goes through fromUtf8 because the names hold characters outside
    // ASCII, such as × and Hangul.
    static const std::array<QString, builtInFormatCount> records = [] {
        std::array<QString, builtInFormatCount> out;
        for (int i = 0; i < builtInFormatCount; ++i) out[i] = QString::fromUtf8(builtInRecords[i]);
        return out;
    }();
    return records;
}

}  // namespace mailora::labels
