#include "app/uploadFormChoice.h"

#include <QFile>

#include "tests/app/appFixture.h"
#include "tests/support/recordingPrompter.h"

namespace mailora::testing {
namespace {

class UploadFormChoiceTest : public AppTest {
  protected:
    QString list(const QString& name) {
        const QString file = path(name);
        QFile(file).open(QIODevice::WriteOnly);
        return file;
    }
    static SheetLayout form() {
        SheetLayout layout;
        layout.uploadForm = true;
        return layout;
    }
};

TEST_F(UploadFormChoiceTest, AnUploadFormIsAskedAboutOnceAndTheAnswerKeptPerFile) {
    const QString first = list(QStringLiteral("등기.xlsx"));
    const QString second = list(QStringLiteral("등기2.xls"));
    RecordingPrompter prompter;
    prompter.answers = {MessageAnswer::no, MessageAnswer::yes};

    // The first list: asked, answered 아니요 (colours), not asked again.
    EXPECT_FALSE(keepsUploadForm(first, form(), prompter));
    ASSERT_EQ(prompter.shown().size(), 1u);
    const Message& asked = prompter.shown()[0];
    EXPECT_EQ(asked.buttons, MessageButtons::yesNo);
    const QString text = QString::fromStdU16String(asked.text);
    EXPECT_TRUE(text.startsWith(QStringLiteral("이 목록은 업로드 양식입니다 ('등기.xlsx'")));
    EXPECT_TRUE(text.contains(QStringLiteral("'검색결과' 시트"))) << text.toStdString();
    EXPECT_FALSE(keepsUploadForm(first, form(), prompter));
    EXPECT_EQ(prompter.shown().size(), 1u);
    EXPECT_EQ(rememberedFormChoice(first), FormChoice::mark);

    // Another file is asked about on its own: 예 keeps it as it came.
    EXPECT_EQ(rememberedFormChoice(second), std::nullopt);
    EXPECT_TRUE(keepsUploadForm(second, form(), prompter));
    EXPECT_EQ(prompter.shown().size(), 2u);
    EXPECT_TRUE(keepsUploadForm(second, form(), prompter));
    EXPECT_EQ(prompter.shown().size(), 2u);
    EXPECT_EQ(rememberedFormChoice(first), FormChoice::mark);

    // The answer changed in the store (as a later choice would) is the one read.
    rememberFormChoice(first, FormChoice::keep);
    EXPECT_TRUE(keepsUploadForm(first, form(), prompter));
    EXPECT_EQ(prompter.shown().size(), 2u);
}

// No question for a list that is no upload form, for a CSV one (no second sheet for the results)
// or for the user's template: those are marked as always.
TEST_F(UploadFormChoiceTest, OtherListsAreMarkedWithoutAQuestion) {
    const QString file = list(QStringLiteral("명단.xlsx"));
    RecordingPrompter prompter;
    EXPECT_FALSE(keepsUploadForm(file, SheetLayout::templateLayout(), prompter));
    SheetLayout csv = form();
    csv.colourless = true;
    EXPECT_FALSE(keepsUploadForm(list(QStringLiteral("등기.csv")), csv, prompter));
    EXPECT_FALSE(keepsUploadForm(QString(), form(), prompter));
    EXPECT_TRUE(prompter.shown().empty());
    EXPECT_EQ(rememberedFormChoice(file), std::nullopt);
}

}  // namespace
}  // namespace mailora::testing
