// A new database is the user's own file, made as the user's umask makes new
// files, whatever the mode of the installed template it is copied from: made
// with File > New > Kalorvane Database File, and named on the command line
// ("kalorvane client-notes.kvb", then a template chosen).

#include "NewDatabaseFixture.h"

#include "shell/Startup.h"

#include <sys/stat.h>

// A namespace of its own: the shell's tests build in unity batches.
namespace NewDatabaseAccessTests {

mode_t ModeOf(const QString& path)
{
    struct stat info {};
    return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? (info.st_mode & 0777) : 0;
}

class NewDatabaseAccessTest : public NewDatabaseFixture {
protected:
    // The template's entry clicked in the chooser, then OK.
    static void ChooseTemplate(const QString& entry)
    {
        TestSupport::WhenShown<GetDBDlg>([entry](GetDBDlg& chooser) {
            QListWidget* list = chooser.DBTemplates()->InnerList();
            const QList<QListWidgetItem*> found = list->findItems(entry, Qt::MatchExactly);
            ASSERT_EQ(found.size(), 1);
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(found.front()).center());
            QTest::mouseClick(chooser.OKCmd(), Qt::LeftButton);
        });
    }
};

TEST_F(NewDatabaseAccessTest, ANewDatabaseTakesTheUsersUmaskWhateverTheTemplatesMode)
{
    // Installed templates are read-only to their users.
    for (const QString& file : QDir(GlobalX::GetTemplatesFolder()).entryList(QDir::Files))
        ASSERT_TRUE(QFile::setPermissions(GlobalX::GetTemplatesFolder() + QLatin1Char('/') + file,
                                          QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
    const QString folder = TestSupport::NewTestFolder(QStringLiteral("umask"));
    struct Case {
        mode_t umask;
        mode_t mode;
        bool fromCommandLine;
    };
    int made = 0;
    for (const Case& c : {Case{077, 0600, false}, Case{077, 0600, true}, Case{022, 0644, false},
                          Case{002, 0664, true}}) {
        SCOPED_TRACE(std::to_string(c.umask) + (c.fromCommandLine ? " from the command line" : " from File > New"));
        const QString path = folder + QStringLiteral("/client-notes-%1.kvb").arg(++made);
        const mode_t before = ::umask(c.umask);
        ChooseTemplate(QStringLiteral("Standard"));
        QString created;
        if (c.fromCommandLine) {
            const MainModule::StartPlan plan = MainModule::PlanStart(path);
            ASSERT_EQ(plan.action, MainModule::StartPlan::Action::CreateDatabase);
            created = MainModule::ChooseDatabase(plan);
        } else {
            dialogs.Answer(path);
            Trigger(QStringLiteral("NewDBCmd"));
            created = window->DB()->databasepath();
        }
        ::umask(before);
        EXPECT_EQ(created, path);
        EXPECT_EQ(ModeOf(path), c.mode);
        EXPECT_EQ(messages.Count(), 0) << messages.Last().text.toStdString();
    }
}

}  // namespace NewDatabaseAccessTests
