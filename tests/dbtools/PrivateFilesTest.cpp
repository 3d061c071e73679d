// A database that only its owner may read (survey databases hold personal
// data) stays so through every copy that takes its place: Compact and Repair
// of a sound file and of a damaged one, the silent compaction, the upgrade of
// a version-1 file and the open's repair. The copies kept beside it (the
// upgrade's backup, the damaged file) are as private. Run by root, the test
// gives the file another owner first, which each copy keeps too.

#include "dbtools/CompactAndRepairDlg.h"

#include "core/GlobalX.h"
#include "data/CompactAndRepairTool.h"
#include "data/DBClass.h"
#include "data/Server.h"
#include "nutrition/NutrientDefinitions.h"
#include "support/DamagedPages.h"
#include "support/OldFoodDatabases.h"
#include "support/PeerTools.h"
#include "support/ScriptedMessages.h"
#include "support/TempSettings.h"
#include "support/TestEnvironment.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <functional>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// An owner and group no one on the machine has.
constexpr uid_t kOtherOwner = 4321;
constexpr gid_t kOtherGroup = 4322;

struct Access {
    mode_t mode = 0;
    uid_t owner = 0;
    gid_t group = 0;
    bool operator==(const Access& other) const
    {
        return mode == other.mode && owner == other.owner && group == other.group;
    }
};

Access AccessOf(const QString& path)
{
    struct stat info {};
    if (::stat(QFile::encodeName(path).constData(), &info) != 0)
        return {};
    return {static_cast<mode_t>(info.st_mode & 07777), info.st_uid, info.st_gid};
}

void PrintTo(const Access& access, std::ostream* out)
{
    *out << std::oct << access.mode << std::dec << " " << access.owner << ":" << access.group;
}

class PrivateFilesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        TestSupport::ResetRuntime();
        NutrientDefinitions::SetPath(QStringLiteral(KV_BINARY_DIR "/nutrients.mdb"));
        CompactAndRepairDlg::Register();
        messages.SetDefaultAnswer(GlobalX::MsgResult::Yes);
    }
    void TearDown() override
    {
        CompactAndRepairTool::SetHandler({});
        NutrientDefinitions::SetPath(QString());
        Server::Instance().Refresh();
        TestSupport::ResetRuntime();
    }
    // The file made private, and another's where the test may give it away.
    static Access MakePrivate(const QString& path)
    {
        EXPECT_EQ(::chmod(QFile::encodeName(path).constData(), 0600), 0);
        if (::geteuid() == 0)
            EXPECT_EQ(::chown(QFile::encodeName(path).constData(), kOtherOwner, kOtherGroup), 0);
        return AccessOf(path);
    }
    static QString SampleCopy(const QString& folder)
    {
        const QString path = TestSupport::NewTestFolder(folder) + QStringLiteral("/Survey.kvb");
        EXPECT_TRUE(QFile::copy(QStringLiteral(KV_BINARY_DIR "/Databases/Sample.kvb"), path));
        return path;
    }

    TestSupport::TempSettings settings;
    ScriptedMessages messages;
};

TEST_F(PrivateFilesTest, EveryCopyThatTakesTheFilesPlaceKeepsItsAccess)
{
    struct Case {
        const char* name;
        std::function<QString()> make;                 // the file before
        std::function<bool(const QString&)> run;       // the operation on it
        std::function<QString(const QString&)> kept;   // a copy kept beside it, "" for none
    };
    const auto none = [](const QString&) { return QString(); };
    const auto compactAndRepair = [](const QString& path) {
        return CompactAndRepairTool::CompactAndRepairDatabase(path, true) && !QFileInfo::exists(path + ".damaged");
    };
    const auto open = [](const QString& path) { return DBClass().OpenDB2(path); };
    const Case cases[] = {
        {"Compact and Repair of a sound file", [] { return SampleCopy(QStringLiteral("private-compact")); },
         compactAndRepair, none},
        {"Compact and Repair of a damaged file",
         [] {
             const QString path = SampleCopy(QStringLiteral("private-repair"));
             TestSupport::DamageLeafPage(path, QStringLiteral("DocNutrients"), 3);
             return path;
         },
         [](const QString& path) { return CompactAndRepairTool::CompactAndRepairDatabase(path, true); },
         [](const QString& path) { return path + QStringLiteral(".damaged"); }},
        {"the silent compaction", [] { return SampleCopy(QStringLiteral("private-silent")); },
         [](const QString& path) { return DBClass().CompactDB(path, DBClass::kNoCompactOptions); }, none},
        {"the upgrade of a version-1 file",
         [] { return TestSupport::NewOldFoodDatabase(1, QStringLiteral("private-upgrade"), {}, QStringLiteral("Survey.kvb")); },
         open,
         [](const QString& path) { return DBClass::UpgradeBackupPath(path, QDate::currentDate()); }},
        {"the open's repair",
         [] {
             const QString path = SampleCopy(QStringLiteral("private-open-repair"));
             TestSupport::DamageFirstPage(path, QStringLiteral("Documents"));
             return path;
         },
         open, [](const QString& path) { return path + QStringLiteral(".damaged"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        messages.Clear();
        const QString path = c.make();
        const Access before = MakePrivate(path);
        ASSERT_EQ(before.mode, 0600u);
        ASSERT_TRUE(c.run(path)) << (messages.Count() ? messages.Last().text.toStdString() : std::string());
        EXPECT_EQ(AccessOf(path), before);
        if (const QString kept = c.kept(path); !kept.isEmpty()) {
            ASSERT_TRUE(QFileInfo::exists(kept)) << kept.toStdString();
            EXPECT_EQ(AccessOf(kept), before) << kept.toStdString();
        }
        EXPECT_EQ(QDir(QFileInfo(path).absolutePath()).entryList({QStringLiteral("*.tmp")}, QDir::Files | QDir::Hidden),
                  QStringList())
            << "no working copy left";
    }
}

}  // namespace
