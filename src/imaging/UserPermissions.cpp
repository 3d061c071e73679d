/*
 * Finds which country a user works in and with what rights, and records the start and end of their
 * sessions. Rights come either from the Permissions table, through Load with a chooser or
 * LoadUnattended with a written reason, or from an INI file. Both database routes get the
 * permitted countries from UserCountries, settle on one and then read its row through ReadRights.
 * The loaders fill the caller's rights only once everything has succeeded. StartSession returns
 * the id that EndSession later needs to close the same row.
 */
#include "imaging/UserPermissions.h"

#include "core/DebugMod.h"
#include "core/GlobalX.h"
#include "core/INIFile.h"
#include "core/KvError.h"
#include "db/GlobalDBFunctions.h"
#include "db/MyDatabase.h"
#include "db/MyFields.h"
#include "db/MyRecordset.h"
#include "db/MyTableDefs.h"

#include <QDateTime>

#include <pwd.h>
#include <unistd.h>

namespace UserPermissions {

namespace {

// The effective user id decides, so a process running under another identity gets that account's
// name. Without an account entry the name is empty.
QString SystemAccountName()
{
    if (const passwd* entry = getpwuid(geteuid()); entry && entry->pw_name)
        return QString::fromLocal8Bit(entry->pw_name);
    return QString();
}

// The source lives in a function-local static, so it is set up on first use, and the returned
// reference lets SetAccountSource replace it.
std::function<QString()>& AccountSource()
{
    static std::function<QString()> source = SystemAccountName;
    return source;
}

const QString kUserCountriesSql =
    QStringLiteral("SELECT  Country,UserName FROM Permissions WHERE UserName=? ORDER BY Permissions.Country");
const QString kAllCountriesSql = QStringLiteral("SELECT  Countrycode,Countryname FROM countries ORDER BY Countryname");
// The join keeps products whose country has no row in Countries, and the grouping yields one new
// row per missing code. Only the code is filled in, not the name.
const QString kAddProductCountriesSql = QStringLiteral("INSERT INTO Countries ( CountryCode )")
    + QStringLiteral(" SELECT Products.Country")
    + QStringLiteral(" FROM Countries RIGHT JOIN Products ON Countries.CountryCode = Products.Country")
    + QStringLiteral(" Where (((Countries.CountryCode) Is Null))") + QStringLiteral(" GROUP BY Products.Country;");
const QString kRightsSql = QStringLiteral("SELECT * FROM Permissions WHERE UserName=? AND Country=?");
// A Permissions row with this country stands for all countries. UserCountries expands it into the
// project's list, and ReadRights falls back to it.
const QString kEveryCountry = QStringLiteral("-");

// Key = first column as text, item = second; the first row of a key wins.
TextDictionary LoadPairs(MyDatabase& db, const QString& sql, const QVariantList& values)
{
    TextDictionary dict(TextDictionary::Compare::Text);
    const std::shared_ptr<MyRecordset> rs = db.OpenRecordset(sql, DAOConst::dbOpenSnapshot, false, values);
    for (; !rs->IsEOF(); rs->MoveNext()) {
        const QString key = GlobalX::NullToEmpty(rs->Fields()[0].value());
        if (!dict.Exists(key))
            dict.Add(key, rs->Fields()[1].value());
    }
    rs->CloseRS();
    return dict;
}

// The user's row for the country, or their "-" row; false when neither exists.
bool ReadRights(MyDatabase& permissionsDb, const QString& user, const QString& country, int32_t& level)
{
    // The country's own row is tried first and ends the search, so it overrides the "-" row even
    // when it grants less: a user who is administrator under "-" but has a plain AU row gets the
    // plain rights for AU.
    for (const QString& tried : {country, kEveryCountry}) {
        const std::shared_ptr<MyRecordset> rs =
            permissionsDb.OpenRecordset(kRightsSql, DAOConst::dbOpenSnapshot, false, {user, tried});
        if (!rs->IsEOF()) {
            // Null counts as not set and any number but 0 as set, so a true stored as -1 or as 1
            // reads the same.
            const auto isSet = [&rs](const char* field) {
                const QVariant value = rs->FValue(QString::fromLatin1(field));
                return !value.isNull() && value.toDouble() != 0;
            };
            level = LevelOf(isSet("Administrator"), isSet("CanApprove"));
            rs->CloseRS();
            return true;
        }
        rs->CloseRS();
    }
    return false;
}

// Why the permissions database cannot answer (not a permissions database:
// an empty file, another program's file, a food database), "" when it can;
// a sentence naming the file.
QString UnusablePermissions(MyDatabase& permissionsDb, const QString& path)
{
    // Stays empty when the table is missing, which the check after the trap uses to tell that case
    // from a failed read.
    QStringList columns;
    if (!Err::Trap([&permissionsDb, &columns] {
            const MyTableDefs tables = permissionsDb.TableDefs();
            if (!tables.Names().contains(QStringLiteral("Permissions"), Qt::CaseInsensitive))
                return;
            const MyFields fields = tables.Item(QStringLiteral("Permissions")).Fields();
            for (int i = 0; i < fields.Count(); ++i)
                columns << fields.Item(i).name();
        }))
        return GlobalX::FormatAt(QStringLiteral("the permissions database @ cannot be read: @"), path,
                                 Err::Current().description);
    if (columns.isEmpty())
        return GlobalX::FormatAt(QStringLiteral("the permissions database @ has no Permissions table, so it is no "
                                                "permissions database."),
                                 path);
    for (const QString& needed : {QStringLiteral("UserName"), QStringLiteral("Country"),
                                  QStringLiteral("Administrator"), QStringLiteral("CanApprove")})
        if (!columns.contains(needed, Qt::CaseInsensitive))
            return GlobalX::FormatAt(QStringLiteral("the Permissions table of @ has no column @."), path, needed);
    return QString();
}

// Names are separated by semicolons; blanks around them and letter case do not matter, so "ann;
// Bob" lists "bob".
bool IsListed(const QString& names, const QString& user)
{
    const QStringList listed = names.split(QLatin1Char(';'));
    return std::any_of(listed.begin(), listed.end(), [&user](const QString& name) {
        return name.trimmed().compare(user, Qt::CaseInsensitive) == 0;
    });
}

}  // namespace

QString AccountName() { return AccountSource()(); }

// An empty function restores the system account as the source, so AccountName has something to
// call.
void SetAccountSource(std::function<QString()> source)
{
    AccountSource() = source ? std::move(source) : SystemAccountName;
}

// Administrator outranks the approval right: with both set, the level is kAdministrator.
int32_t LevelOf(bool administrator, bool canApprove)
{
    if (administrator)
        return kAdministrator;
    return canApprove ? kMayApprove : kNoExtraRights;
}

// Returns the countries the user may choose from, keyed by country. A "-" among them replaces the
// whole list with the project's countries, so "-" itself is no longer offered as a choice. The
// items differ too: user names from the Permissions table, country names from the project. It can
// write to the project database.
TextDictionary UserCountries(MyDatabase& projectDb, MyDatabase& permissionsDb, const QString& user)
{
    DebugMod::Proc trace(34103001);
    TextDictionary countries = LoadPairs(permissionsDb, kUserCountriesSql, {user});
    if (countries.Exists(kEveryCountry)) {
        // The products' countries join the list where the project may be
        // written; a project only viewed is left as it is.
        if (projectDb.WriteRefusal().isEmpty())
            projectDb.Execute(kAddProductCountriesSql);
        // Read after the insert, so that the countries just added are in the list.
        countries = LoadPairs(projectDb, kAllCountriesSql, {});
    }
    return countries;
}

// A country passed in must be in the user's list, and otherwise the result is false without a
// message. With no country passed in, a single permitted one is taken without asking, and the
// chooser is called only for several. On false, rights is left unchanged.
bool Load(MyDatabase& projectDb, MyDatabase& permissionsDb, const QString& user, const QString& country,
          const CountryChooser& choose, Rights& rights)
{
    DebugMod::Proc trace(34103002);
    const TextDictionary countries = UserCountries(projectDb, permissionsDb, user);
    QString chosen;
    if (!country.isEmpty()) {
        // The spelling stored in the list is kept rather than the caller's, and it is what
        // ReadRights looks up.
        for (const QString& key : countries.Keys())
            if (key.compare(country, Qt::CaseInsensitive) == 0)
                chosen = key;
    } else if (countries.Count() == 0) {
        GlobalX::ShowError(kNoPermissions);
        return false;
    } else if (countries.Count() == 1) {
        chosen = countries.Keys().first();
    } else {
        chosen = choose(countries);
    }
    // Covers both a requested country that is not in the list and a chooser that returned nothing.
    if (chosen.isEmpty())
        return false;
    int32_t level = 0;
    if (!ReadRights(permissionsDb, user, chosen, level))
        return false;
    rights.country = chosen;
    rights.level = level;
    return true;
}

// Never asks and shows no message itself: a refusal is returned as a sentence in why. The
// preferred country is kUnattendedCountry when the user's list has it, otherwise the first key.
bool LoadUnattended(MyDatabase& projectDb, MyDatabase& permissionsDb, const QString& permissionsPath,
                    const QString& user, Rights& rights, QString& why)
{
    DebugMod::Proc trace(34103006);
    // Checked before any rights are read, so a file of the wrong kind is reported by its missing
    // table or column rather than as a failed query.
    why = UnusablePermissions(permissionsDb, permissionsPath);
    if (!why.isEmpty())
        return false;
    // A damaged page is met only by the read that walks into it: the run
    // says which file it could not read, as it says any other reason.
    QString chosen;
    int32_t level = 0;
    // Keeps two failures apart: the trap reports a read that broke, while false after a completed
    // read means the user has no matching row.
    bool permitted = false;
    if (!Err::Trap([&] {
            const TextDictionary countries = UserCountries(projectDb, permissionsDb, user);
            chosen = countries.Count() > 0 ? countries.Keys().first() : QString();
            for (const QString& key : countries.Keys())
                if (key.compare(kUnattendedCountry, Qt::CaseInsensitive) == 0)
                    chosen = key;
            permitted = !chosen.isEmpty() && ReadRights(permissionsDb, user, chosen, level);
        })) {
        why = GlobalX::FormatAt(QStringLiteral("the permissions database @ cannot be read: @"), permissionsPath,
                                Err::Current().description);
        return false;
    }
    if (!permitted) {
        why = GlobalX::FormatAt(QStringLiteral("the user @ has no imaging permission for any country: the Permissions "
                                               "table of @ has no row with that UserName (a Country, or \"-\" for "
                                               "every country)."),
                                user, permissionsPath);
        return false;
    }
    rights.country = chosen;
    rights.level = level;
    return true;
}

// The user's own INI entry, "country;level", comes first, and the role lists are consulted only
// when it is empty. Rights are written after the last check, so a refused entry leaves them
// unchanged.
bool LoadFromIni(const QString& iniPath, const QString& user, Rights& rights)
{
    DebugMod::Proc trace(34103003);
    if (!GlobalX::FileExists(iniPath)) {
        GlobalX::ShowError(QStringLiteral("INI file is missing"));
        return false;
    }
    INIFile ini;
    ini.InitFromFile(iniPath);
    QString value = ini.value(user);
    if (value.isEmpty()) {
        // Administrators is searched before CanApprove, so a user in both gets the higher role. A
        // level still 0 afterwards means the user is in neither list.
        int32_t level = 0;
        if (IsListed(ini.value(QStringLiteral("Administrators")), user))
            level = kAdministrator;
        else if (IsListed(ini.value(QStringLiteral("CanApprove")), user))
            level = kMayApprove;
        if (level == 0) {
            GlobalX::ShowError(QStringLiteral("Missing user configuration data"));
            return false;
        }
        // Builds the same form as a user's own entry, so both pass through the checks below.
        value = GlobalX::FormatAt(QStringLiteral("AU;@"), level);
    }
    // Exactly one semicolon is accepted: "AU;1" gives two parts, while "AU" or "AU;1;" is refused.
    const QStringList parts = value.split(QLatin1Char(';'));
    if (parts.size() != 2) {
        GlobalX::ShowInfo(QStringLiteral("User not configured correctly (country;permissions)"));
        return false;
    }
    // Only the length is tested, without trimming, so a blank before the code makes it three
    // characters and it is refused.
    if (parts[0].size() != 2) {
        GlobalX::ShowError(QStringLiteral("Invalid country code"));
        return false;
    }
    rights.country = parts[0];
    // Text that is not a number gives level 0.
    rights.level = parts[1].trimmed().toInt();
    return true;
}

// Adds the session row and then reads its id back as the user's highest one. The row must be
// updated and its recordset closed before that query, which would otherwise miss it.
int32_t StartSession(MyDatabase& projectDb, const QString& user)
{
    DebugMod::Proc trace(34103004);
    const std::shared_ptr<MyRecordset> rs =
        projectDb.OpenRecordset(QStringLiteral("UserSessions"), DAOConst::dbOpenDynaset, false);
    rs->AddNew();
    GlobalDBFunctions::SetStrField(rs->Fields()[QStringLiteral("UserName")], user);
    GlobalDBFunctions::SetDateField(rs->Fields()[QStringLiteral("StartTime")], QDateTime::currentDateTime());
    rs->Update();
    rs->CloseRS();
    const std::shared_ptr<MyRecordset> last = projectDb.OpenRecordset(
        QStringLiteral("SELECT Max(Id) AS LastId FROM UserSessions WHERE UserName=?"), DAOConst::dbOpenSnapshot,
        false, {user.trimmed()});
    // Max over no rows still returns one row, holding null, and the id is then 0.
    const int32_t id = last->FValueLng(QStringLiteral("LastId"), 0);
    last->CloseRS();
    return id;
}

// The end time is taken from the database's Now(), whereas StartSession takes the start time from
// the program's clock.
void EndSession(MyDatabase& projectDb, int32_t sessionId)
{
    DebugMod::Proc trace(34103005);
    projectDb.Execute(QStringLiteral("UPDATE UserSessions SET EndTime=Now() WHERE ID=?"), QVariantList{sessionId});
}

}  // namespace UserPermissions
