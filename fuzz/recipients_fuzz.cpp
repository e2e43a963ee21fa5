// Recipients files as mailora-labels reads them.

#include <QString>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "base/failure.h"
#include "fuzz/scratchFolder.h"
#include "tools/labelprint/recipientsFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Static, so one folder serves the whole run and each input overwrites the same file in it.
    static const mailora::fuzz::ScratchFolder folder;
    const auto file =
        folder.write("recipients.tsv", std::string_view(reinterpret_cast<const char*>(data), size));
    // A Failure counts as a normal refusal of the input; any other exception escapes and stops the
    // fuzzer.
    try {
        (void)mailora::labelprint::readRecipients(QString::fromStdString(file.string()));
    } catch (const mailora::Failure&) {
    }
    return 0;
}
