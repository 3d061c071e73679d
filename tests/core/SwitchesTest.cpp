/*
 * Checks how the command line is turned into switches and how the program-wide modes follow from
 * them. Parse and HasSwitch work on the whole line as text, while ArgumentAfter works on a list
 * already split into arguments. Set stores a SwitchSet that functions such as AutoSaveMode and
 * IsExtendedFeatures then read. That state outlives a test, so tests that change it put the
 * defaults back at the end.
 */
#include "core/Switches.h"

#include <QStringList>
#include <gtest/gtest.h>

TEST(SwitchesTest, SwitchPresence)
{
    struct Case {
        const char* line;
        bool present;
    };
    // A switch counts only as a whole word, bounded by spaces or the ends of the line, in either
    // case. "-logx" runs on after it and "x-log" and "a-log b" have a letter before it, so none of
    // the three matches.
    for (const Case& c : {Case{"-log", true}, Case{"-LOG", true}, Case{"-log file.kvb", true},
                          Case{"file.kvb -log", true}, Case{"a -log b", true}, Case{"-logx", false},
                          Case{"x-log", false}, Case{"a-log b", false}, Case{"", false}}) {
        EXPECT_EQ(SwitchFlags::HasSwitch(QString::fromUtf8(c.line), QStringLiteral("-log")), c.present) << c.line;
    }
}

TEST(SwitchesTest, ParseReadsEverySwitch)
{
    const SwitchSet none = SwitchFlags::Parse(QStringLiteral("sample.kvb"));
    // Error trapping is the one switch that works in reverse: it is on by default, and "-noerrh"
    // turns it off.
    EXPECT_TRUE(none.errorTrapping);
    EXPECT_FALSE(none.ide || none.devEnv || none.debug || none.log || none.testMode || none.stress || none.menuvale);

    const SwitchSet all =
        SwitchFlags::Parse(QStringLiteral("-ide -devenv -debug -log -testmode -stress -menuvale -noerrh"));
    EXPECT_TRUE(all.ide && all.devEnv && all.debug && all.log && all.testMode && all.stress && all.menuvale);
    EXPECT_FALSE(all.errorTrapping);

    const SwitchSet modes = SwitchFlags::Parse(
        QStringLiteral("-imagingproject -SYNC -autosave -pomra -updateschema a.kvb -run:pli b.kvb"));
    EXPECT_TRUE(modes.imagingProject && modes.sync && modes.autoSave && modes.pomra && modes.updateSchema &&
                modes.runPli);
    EXPECT_FALSE(none.imagingProject || none.sync || none.autoSave || none.pomra || none.updateSchema || none.runPli);
}

TEST(SwitchesTest, BatchModesTakeTheArgumentAfterThem)
{
    // The path contains a space and must come back whole, which works because it is a single list
    // entry. The switch is found although its case differs.
    const QStringList arguments = {QStringLiteral("-log"), QStringLiteral("-UpdateSchema"),
                                   QStringLiteral("/data/My Foods.kvb"), QStringLiteral("-run:pli")};
    EXPECT_EQ(SwitchFlags::ArgumentAfter(arguments, QStringLiteral("-updateschema")), QStringLiteral("/data/My Foods.kvb"));
    EXPECT_EQ(SwitchFlags::ArgumentAfter(arguments, QStringLiteral("-run:pli")), QString()) << "last: no path";
    // A switch that is absent gives the same empty result as one with nothing after it.
    EXPECT_EQ(SwitchFlags::ArgumentAfter(arguments, QStringLiteral("-sync")), QString());
}

TEST(SwitchesTest, AutoSaveActsOnlyOnADeveloperMachine)
{
    SwitchSet switches;
    switches.autoSave = true;
    SwitchFlags::Set(switches);
    // autoSave alone has no effect; devEnv must be set as well.
    EXPECT_FALSE(AutoSaveMode());
    switches.devEnv = true;
    SwitchFlags::Set(switches);
    EXPECT_TRUE(AutoSaveMode());
    SwitchFlags::Set(SwitchSet());
}

TEST(SwitchesTest, SplashHookHidesAndShowsOnlyWhileInstalled)
{
    QStringList calls;
    // With no hook installed, both calls must simply do nothing.
    MainModule::HideWelcome();
    MainModule::ShowWelcome(true);
    MainModule::SetWelcomeHook({[&] { calls << QStringLiteral("hide"); },
                                [&](bool letEventsRun) { calls << (letEventsRun ? QStringLiteral("show+events") : QStringLiteral("show")); }});
    MainModule::HideWelcome();
    MainModule::ShowWelcome(false);
    MainModule::ShowWelcome(true);
    // The hooks refer to the local list, so they are removed before it goes out of scope. The
    // HideWelcome after this must add no fourth entry.
    MainModule::SetWelcomeHook({});
    MainModule::HideWelcome();
    EXPECT_EQ(calls, (QStringList{QStringLiteral("hide"), QStringLiteral("show"), QStringLiteral("show+events")}));
}

TEST(SwitchesTest, ExtendedFeaturesAndProgramModes)
{
    EXPECT_FALSE(SwitchFlags::Parse(QStringLiteral("sample.kvb")).extendedFeatures);
    EXPECT_TRUE(SwitchFlags::Parse(QStringLiteral("-TarvoEx sample.kvb")).extendedFeatures);
    SwitchSet switches;
    switches.extendedFeatures = true;
    SwitchFlags::Set(switches);
    EXPECT_TRUE(IsExtendedFeatures());
    SwitchFlags::Set(SwitchSet());
    EXPECT_FALSE(IsExtendedFeatures());

    // These two modes have setters of their own and are not part of the SwitchSet, so they are
    // switched back one by one.
    SetIs24HourRecallMode(true);
    SetIsFlagNaBrands(true);
    EXPECT_TRUE(Is24HourRecallMode());
    EXPECT_TRUE(IsFlagNaBrands());
    SetIs24HourRecallMode(false);
    SetIsFlagNaBrands(false);
    EXPECT_FALSE(Is24HourRecallMode() || IsFlagNaBrands());
}

TEST(SwitchesTest, IsURL)
{
    EXPECT_TRUE(MainModule::IsURL(QStringLiteral("  HTTPS://example.org ")));
    EXPECT_TRUE(MainModule::IsURL(QStringLiteral("http://x")));
    EXPECT_TRUE(MainModule::IsURL(QStringLiteral("WWW.example.org")));
    EXPECT_FALSE(MainModule::IsURL(QStringLiteral(" www.example.org")));
    EXPECT_FALSE(MainModule::IsURL(QStringLiteral("ftp://x")));
}
