/*
 * Checks that loading a record whose alignment does not fit an int keeps the alignment the layout
 * model already had. The model is reused across loads, since the value to be kept comes from the
 * load before.
 */
#include <gtest/gtest.h>

#include "labels/builtInLabelFormats.h"
#include "labels/labelFormat.h"
#include "labels/labelLayoutModel.h"

namespace mailora::testing {
using namespace mailora::labels;
namespace {

TEST(LabelLayoutModel, AnAlignmentOutsideWholeNumbersLeavesTheBoxAsItWas) {
    LabelLayoutModel model;
    model.load(builtInLabelFormats()[0], 10, 5);
    QStringList fields = splitLabelFormat(builtInLabelFormats()[0]);
    // The built-in alignment of Name is 1, so a 2 that survives can be neither a reset to the
    // built-in value nor a zero.
    fields[recordField::layoutValue(LabelField::Name, 5)] = QStringLiteral("2");
    model.load(joinLabelFormat(fields), 10, 5);
    ASSERT_EQ(model.field(LabelField::Name).alignment, 2);

    // One value above the int range, one below it and one far beyond. LabelFormat::read refuses
    // such a record altogether, whereas the model only skips the value.
    for (const char* huge : {"3000000000", "-3000000000", "99999999999"}) {
        SCOPED_TRACE(huge);
        QStringList bad = fields;
        bad[recordField::layoutValue(LabelField::Name, 5)] = QString::fromLatin1(huge);
        model.load(joinLabelFormat(bad), 10, 5);
        EXPECT_EQ(model.field(LabelField::Name).alignment, 2);
    }
}

}  // namespace
}  // namespace mailora::testing
