#pragma once
// Data-source folders of a test's own: "program" and "shared" under the
// root the test gives, no default folder, empty until the test writes a file.

#include "data/DataSources.h"

#include <QString>

#include <utility>

namespace TestSupport {

class TempSourceFolders : public DataSourceFolders
{
public:
    explicit TempSourceFolders(QString root) : m_root(std::move(root)) {}
    QString DefaultFolder() const override { return QString(); }
    QString ProgramDataFolder() const override { return m_root + QStringLiteral("/program"); }
    QString SharedDataFolder() const override { return m_root + QStringLiteral("/shared"); }

private:
    QString m_root;
};

}  // namespace TestSupport
