// Every kind of text box survives a paste of nothing it can take: the
// clipboard cleared, data with no format, a picture, a file list; by
// Ctrl+V, Shift+Insert, Ctrl+Shift+Insert and a middle click. The box keeps
// what was typed and takes more typing; text still pastes.

#include "controls/KvTextBox.h"
#include "core/PasteGuard.h"
#include "support/PasteGestures.h"
#include "support/TestEnvironment.h"

#include <QPlainTextEdit>
#include <QTest>
#include <QTextEdit>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include <tuple>

namespace {

using TestSupport::ClipboardState;
using TestSupport::PasteGesture;

const QString kTyped = QStringLiteral("Client notes");

// A kind of text box the program's windows hold, made on a form; the
// editor is the widget the user types into.
struct BoxKind {
    const char* name;
    std::function<QAbstractScrollArea*(QWidget& form)> make;
};

const std::vector<BoxKind>& BoxKinds()
{
    static const std::vector<BoxKind> kinds = {
        {"BoundTextBox",
         [](QWidget& form) -> QAbstractScrollArea* {
             auto* box = new KvTextBox(&form);
             form.layout()->addWidget(box);
             return box->InnerBox();
         }},
        {"PlainTextBox", [](QWidget& form) -> QAbstractScrollArea* {
             auto* box = new QPlainTextEdit(&form);
             form.layout()->addWidget(box);
             return box;
         }},
        {"RichTextBox", [](QWidget& form) -> QAbstractScrollArea* {
             auto* box = new QTextEdit(&form);
             form.layout()->addWidget(box);
             return box;
         }},
        {"PlainTextOnlyRichBox", [](QWidget& form) -> QAbstractScrollArea* {
             auto* box = new QTextEdit(&form);
             box->setAcceptRichText(false);
             form.layout()->addWidget(box);
             return box;
         }},
    };
    return kinds;
}

QString TextOf(QAbstractScrollArea* box)
{
    if (auto* plain = qobject_cast<QPlainTextEdit*>(box))
        return plain->toPlainText();
    return qobject_cast<QTextEdit*>(box)->toPlainText();
}

using PasteCase = std::tuple<BoxKind, ClipboardState, PasteGesture>;

class PasteIntoTextBoxes : public ::testing::TestWithParam<PasteCase> {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(PasteGuard::Installed());
        form.setLayout(new QVBoxLayout);
        form.resize(360, 200);
        box = std::get<0>(GetParam()).make(form);
        form.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
        box->setFocus();
        QTest::keyClicks(box, kTyped);
        ASSERT_EQ(TextOf(box), kTyped);
    }
    void TearDown() override { QGuiApplication::clipboard()->clear(); }

    QWidget form;
    QAbstractScrollArea* box = nullptr;
};

TEST_P(PasteIntoTextBoxes, KeepsWhatWasTypedAndGoesOn)
{
    const auto& [kind, state, gesture] = GetParam();
    TestSupport::FillClipboards(state);
    gesture.paste(*box);
    QApplication::processEvents();
    if (state.holdsText)
        EXPECT_TRUE(TextOf(box).contains(kTyped)) << TextOf(box).toStdString();
    else
        EXPECT_EQ(TextOf(box), kTyped);
    // The box still takes typing at its end.
    box->setFocus();
    QTest::keyClick(box, Qt::Key_End, Qt::ControlModifier);
    QTest::keyClicks(box, QStringLiteral("."));
    EXPECT_TRUE(TextOf(box).endsWith(QLatin1Char('.'))) << TextOf(box).toStdString();
}

INSTANTIATE_TEST_SUITE_P(EveryBoxClipboardAndGesture, PasteIntoTextBoxes,
                         ::testing::Combine(::testing::ValuesIn(BoxKinds()),
                                            ::testing::ValuesIn(TestSupport::ClipboardStates()),
                                            ::testing::ValuesIn(TestSupport::PasteGestures())),
                         [](const ::testing::TestParamInfo<PasteCase>& info) {
                             return std::string(std::get<0>(info.param).name) + "_" +
                                    TestSupport::PasteCaseName(std::get<1>(info.param), std::get<2>(info.param));
                         });

// The guard lets text through: what the user copied still pastes, into a
// box of each kind, by key and, where there is a selection, by the middle
// button.
class PasteTextIntoTextBoxes : public ::testing::TestWithParam<std::tuple<BoxKind, PasteGesture>> {};

TEST_P(PasteTextIntoTextBoxes, InsertsTheCopiedText)
{
    const auto& [kind, gesture] = GetParam();
    QWidget form;
    form.setLayout(new QVBoxLayout);
    form.resize(360, 200);
    QAbstractScrollArea* box = kind.make(form);
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    box->setFocus();
    QClipboard* clipboard = QGuiApplication::clipboard();
    clipboard->setText(QStringLiteral("copied"));
    const bool selection = clipboard->supportsSelection();
    if (selection)
        clipboard->setText(QStringLiteral("copied"), QClipboard::Selection);
    gesture.paste(*box);
    QApplication::processEvents();
    EXPECT_EQ(TextOf(box), gesture.pastesHere() ? QStringLiteral("copied") : QString());
    clipboard->clear();
}

INSTANTIATE_TEST_SUITE_P(EveryBoxAndGesture, PasteTextIntoTextBoxes,
                         ::testing::Combine(::testing::ValuesIn(BoxKinds()),
                                            ::testing::ValuesIn(TestSupport::PasteGestures())),
                         [](const ::testing::TestParamInfo<std::tuple<BoxKind, PasteGesture>>& info) {
                             return std::string(std::get<0>(info.param).name) + "_" + std::get<1>(info.param).name;
                         });

}  // namespace
