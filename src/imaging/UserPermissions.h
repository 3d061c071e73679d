#pragma once
// Who works at the imaging workstation, for which country and with which
// rights, and the record of each run as a session.
//
// The user is the account the process runs under, as the system names it;
// nothing the user types or sets in the environment changes it, and without
// an account name no session starts. Rights come from the permissions
// database beside the project (one row per user and country, "-" for every
// country); every value a query compares is bound, never pasted into SQL.

#include "core/TextDictionary.h"

#include <QString>

#include <cstdint>
#include <functional>

class MyDatabase;

namespace UserPermissions {

// PermissionLevel values.
constexpr int32_t kMayApprove = 1;
constexpr int32_t kAdministrator = 2;
constexpr int32_t kNoExtraRights = 4;

// What the permissions file is, as a refusal of the path names it.
inline const QString kPermissionsDatabase = QStringLiteral("permissions database");
// The message of a user who has no permissions row.
inline const QString kNoPermissions = QStringLiteral("No user permissions were found");
// The message when the process's account has no name.
inline const QString kNoAccount =
    QStringLiteral("The account this program runs under has no name, so no session can be started.");

// The account name of the process; "" when the system knows none. Tests put
// a source of their own in place of the system's (nullptr restores it).
QString AccountName();
void SetAccountSource(std::function<QString()> source);

struct Rights {
    QString country;   // the chosen two-letter code
    int32_t level = 0; // kMayApprove, kAdministrator or kNoExtraRights
};

// Shows the entries (key and user name, or the bare key) and gives the key
// chosen, "" after Cancel.
using CountryChooser = std::function<QString(const TextDictionary& entries)>;

// The user's countries: Country -> UserName from their permissions rows in
// country order, the first row of a country winning. A user with a "-" row
// gets every country of Countries instead, after each product country
// missing there is added (code only) when the project may be written.
TextDictionary UserCountries(MyDatabase& projectDb, MyDatabase& permissionsDb, const QString& user);
// Settles the country and the rights. False when the run must end: no
// permissions row ("No user permissions were found" shown), a country
// argument the user may not work for, or the chooser cancelled (no message).
bool Load(MyDatabase& projectDb, MyDatabase& permissionsDb, const QString& user, const QString& country,
          const CountryChooser& choose, Rights& rights);
// An unattended run (the start-up synchronisation) asks nobody: it works
// for "AU" when the user may, otherwise for the first of the user's
// countries. False when the user has no permissions row, or the file is no
// permissions database (no Permissions table with the columns read: an
// empty file, another program's file); why then says so, naming the
// permissions file (and the user and the missing row).
bool LoadUnattended(MyDatabase& projectDb, MyDatabase& permissionsDb, const QString& permissionsPath,
                    const QString& user, Rights& rights, QString& why);
// The country an unattended run prefers when the user may work for it.
inline const QString kUnattendedCountry = QStringLiteral("AU");

// 2 when Administrator is set, else 1 when CanApprove is, else 4.
int32_t LevelOf(bool administrator, bool canApprove);

// The settings-file variant: "<user>=<country>;<level>", or the user's name
// among the ";"-separated names of "Administrators" (level 2) or
// "CanApprove" (level 1), which gives the country "AU". False, after its
// message, when the run must end.
bool LoadFromIni(const QString& iniPath, const QString& user, Rights& rights);

// Adds this run's UserSessions row and gives its id.
int32_t StartSession(MyDatabase& projectDb, const QString& user);
void EndSession(MyDatabase& projectDb, int32_t sessionId);

}  // namespace UserPermissions
