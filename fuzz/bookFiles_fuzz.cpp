// Book files through the book reader. The input is Addrix.ini, a NUL byte, then Addrix.txt; an
// input without a NUL byte is Addrix.txt beside a small sound district index.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "base/failure.h"
#include "engine/postcodeBook.h"
#include "fuzz/scratchFolder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const mailora::fuzz::ScratchFolder folder;
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const size_t nul = input.find('\0');
    std::string_view index = "1001,\xC1\xDF\xB1\xB8,\xC1\xDF\xB1\xB8\r\n";
    std::string_view book = input;
    if (nul != std::string_view::npos) {
        index = input.substr(0, nul);
        book = input.substr(nul + 1);
    }
    folder.write(mailora::indexFileName, index);
    folder.write(mailora::bookFileName, book);
    try {
        const mailora::LoadedBook loaded = mailora::readPostcodeBook(folder.path().string());
        for (int i = 1; i <= loaded.book.count(); ++i) (void)loaded.book.record(i).size();
    } catch (const mailora::Failure&) {
    }
    return 0;
}
