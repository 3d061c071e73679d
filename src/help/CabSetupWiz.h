#pragma once
// The cabinet builder: packs databases into one cabinet file (KVC) that
// another machine opens or installs. Here it builds the cabinet of one
// database for the food database's own command.

#include "data/CabinetBuilder.h"

#include <QStringList>

class CabSetupWiz : public CabinetBuilder::Build {
public:
    // Makes path the only database of the cabinet.
    void AddDatabase(const QString& path) override;
    void Setcabfilepath(const QString& path) override { m_cabfilepath = path; }
    QString cabfilepath() const { return m_cabfilepath; }
    QStringList Databases() const { return m_databases; }
    // Writes the databases, each under its own file name, to cabfilepath;
    // a failure is raised and leaves no cabinet behind.
    void BuildCabinet() override;

    // Makes this builder the one the food database uses; start-up calls it.
    static void Register();

private:
    QStringList m_databases;
    QString m_cabfilepath;
};
