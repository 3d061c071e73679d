// The label window's caption follows the document window's document.

#include "labelling/LabelForm.h"

#include "documents/KalorvaneCC1.h"

#include <QLineEdit>
#include <QSignalBlocker>

#include <gtest/gtest.h>

namespace {

TEST(LabelForm, RefreshCaptionsItForTheDocumentAndLeavesACaptionThatDiffersOnlyInCase)
{
    QWidget owner;
    KalorvaneCC1 doc;
    LabelForm label(&doc, &owner);
    EXPECT_EQ(label.Notice(), QStringLiteral("Label editing is not available yet."));

    const struct {
        const char* name;
        const char* caption;
    } cases[] = {
        {"Cake", "Cake label"},
        {"CAKE", "Cake label"},   // the same caption to the user: left as it was
        {"Scones", "Scones label"},
    };
    for (const auto& c : cases) {
        // The name as the window shows it; a window with no document behind
        // it has nothing to mark modified.
        const QSignalBlocker quiet(doc.ui().NameBox);
        doc.ui().NameBox->setText(QString::fromLatin1(c.name));
        label.Refresh2();
        EXPECT_EQ(label.windowTitle(), QString::fromLatin1(c.caption)) << c.name;
    }
}

}  // namespace
