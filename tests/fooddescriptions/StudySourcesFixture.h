#pragma once
// Data sources written beside a study database for the steps that look
// foods up in them: each a source file "source<id>.kvs" of the foods its
// fill puts in, installed as the server's sources until Forget.

#include "data/DataSources.h"
#include "data/KvsTestFiles.h"
#include "data/Server.h"
#include "data/kvsdrv.h"
#include "support/TempSourceFolders.h"

#include <QDir>

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace StudyTest {

struct Source {
    int32_t id;
    int n;
    std::function<void(kvsdrv&)> fill;
};

// The extra information of a food: its questions, its recipe and its group.
inline QStringList SourceExtra(const QString& questions, const QString& recipe, const QString& group)
{
    return {QStringLiteral("src"), QString(), QString(), questions, recipe, group, {}, {}, {}, {}, {}};
}

inline void InstallSources(const QString& folder, const std::vector<Source>& sources)
{
    for (const char* sub : {"program", "shared"})
        ASSERT_TRUE(QDir().mkpath(folder + QLatin1Char('/') + QLatin1String(sub)));
    DataSources::SetFolders(std::make_shared<TestSupport::TempSourceFolders>(folder));
    Server::Instance().Refresh();
    Server::Instance().DataSources().Setdbfolder(folder);
    for (const Source& source : sources) {
        kvsdrv drv;
        KvsTestFiles::NewDriver(drv, false);
        drv.SetID(source.id);
        drv.SetRevision(1);
        drv.Alloc(source.n);
        source.fill(drv);
        ASSERT_TRUE(drv.WriteFile(folder + QStringLiteral("/source") + QString::number(source.id) + QStringLiteral(".kvs")));
    }
    Server::Instance().DataSources().Refresh();
}

inline void ForgetSources()
{
    DataSources::SetFolders(nullptr);
    Server::Instance().Refresh();
}

}  // namespace StudyTest
