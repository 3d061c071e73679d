// Publishing a document with Word: the tool window cannot reach Word here,
// so it says so, ends, and the document window's host puts itself back.

#include "core/GlobalX.h"
#include "documents/KalorvaneCC1.h"
#include "documents/Word97Publisher.h"
#include "publishing/Word97PublisherToolWindow.h"
#include "support/ScriptedMessages.h"
#include "support/TestEnvironment.h"

#include <QMenu>
#include <QPushButton>

#include <gtest/gtest.h>

TEST(Word97PublisherToolWindow, PublishingWithWordSaysItIsNotAvailableAndTheHostHearsCode1)
{
    ScriptedMessages messages;
    Word97PublisherToolWindow::Register();
    KalorvaneCC1 window;
    QList<int16_t> codes;
    QObject::connect(&window, &KalorvaneCC1::Word97PublisherChange,
                     [&](int16_t& code, QVariant&) { codes.append(code); });
    window.PublishWithMSWord(true);
    EXPECT_EQ(codes, QList<int16_t>{1});
    EXPECT_EQ(QString(messages.Last().text).replace(QLatin1Char('\r'), QLatin1Char(' ')),
              Word97PublisherToolWindow::kNotAvailable);
    EXPECT_EQ(Word97Publisher::Loaded(), nullptr);
    EXPECT_FALSE(GlobalX::IsFormLoaded(QStringLiteral("Word97PublisherToolWindow")));
    Word97Publisher::SetFactory({});
}

TEST(Word97PublisherToolWindow, PopupMenuOpensBesideTheItemButtonAndDisableUIDisablesEveryControl)
{
    Word97PublisherToolWindow window;
    auto* name = new QPushButton(QStringLiteral("Name"), &window);
    auto* yield = new QPushButton(QStringLiteral("Yield >"), &window);
    name->setGeometry(4, 4, 120, 24);
    yield->setGeometry(4, 30, 120, 24);
    window.C = {name, yield};
    window.show();
    QMenu menu;
    menu.addAction(QStringLiteral("Yield &Weight"));
    window.PopupMenuBesideItem(&menu, 1);
    EXPECT_TRUE(menu.isVisible());
    EXPECT_EQ(menu.pos(), yield->mapToGlobal(QPoint(yield->width(), 0)));
    menu.hide();
    TestSupport::SaveScreenshot(&window, QStringLiteral("Word97PublisherToolWindow-buttons"));

    window.DisableUI();
    EXPECT_FALSE(window.isEnabled());
    EXPECT_FALSE(name->isEnabled());
    EXPECT_FALSE(yield->isEnabled());
}
