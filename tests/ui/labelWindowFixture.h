#pragma once
// What the label window tests share: a private settings store, a label state of their own, a
// memory worksheet with recipient rows, a recording prompter and a print destination that records
// every page.

#include <gtest/gtest.h>

#include <QByteArray>
#include <QTemporaryDir>
#include <memory>

#include "labels/labelEngineState.h"
#include "labels/recordingSurface.h"
#include "tests/support/configFolderScope.h"
#include "tests/support/memoryHost.h"
#include "tests/support/recordingPrompter.h"
#include "ui/labelPrintDestination.h"

namespace mailora::testing {

// Every print run goes to one recording surface of A4 size; its jobs are the pages.
class RecordingDestination : public ui::LabelPrintDestination {
  public:
    labels::PrintSurface* open(QWidget*, Prompter&) override;
    void close() override {}
    std::unique_ptr<labels::RecordingSurface> surface =
        std::make_unique<labels::RecordingSurface>(11906, 16838);
    int opened = 0;
};

class LabelWindowTest : public ::testing::Test {
  protected:
    LabelWindowTest();

    // Rows 2 .. count + 1 with a recipient each: name 이름<row>, title 부장, postcode, address
    // 주소<row>, detail, memo.
    void fillRows(int count);
    // The texts of one page (print job) that start with the text.
    std::vector<labels::RecordingSurface::PrintedText> printed(int job, const QString& start) const;
    // The page header of a job, or empty.
    QString header(int job) const;

    ConfigFolderScope store;
    labels::LabelEngineState state;
    MemoryHost host;
    RecordingPrompter prompter;
    RecordingDestination destination;
};

}  // namespace mailora::testing
