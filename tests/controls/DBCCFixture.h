#pragma once
// What the database control's tests share: food database files to bind
// to, the status messages the binds send, and panes that record their
// reloads.

#include "controls/BoundPane.h"
#include "controls/DBCC.h"
#include "core/AppEvents.h"
#include "core/WER.h"
#include "data/DBClass.h"
#include "data/Server.h"
#include "nutrition/NutrientDefinitions.h"
#include "support/FoodDatabaseTables.h"
#include "support/ScriptedMessages.h"
#include "support/TempSettings.h"
#include "support/TestEnvironment.h"

#include <QObject>
#include <QStringList>
#include <QWidget>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace DBCCTestSupport {

// A pane of a window bound by name to a host; every Update is logged as
// "<pane>:<host>" into the log it is given.
class RecordingPane : public QWidget, public BoundPane
{
public:
    RecordingPane(QWidget* parent, const QString& name, QString dataSource, QStringList* log)
        : QWidget(parent), m_dataSource(std::move(dataSource)), m_log(log)
    {
        setObjectName(name);
    }
    QString DataSource() const override { return m_dataSource; }
    void Update(QObject* host, bool toDocument, bool force) override
    {
        m_log->append(objectName() + QLatin1Char(':') + host->objectName() +
                      QLatin1String(toDocument ? "+store" : "") + QLatin1String(force ? "+force" : ""));
        m_dirty = false;
    }
    bool Dirty() override { return m_dirty; }

private:
    QString m_dataSource;
    QStringList* m_log;
    bool m_dirty = true;
};

class DBCCTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        TestSupport::ResetRuntime();
        NutrientDefinitions::SetPath(QStringLiteral(KV_BINARY_DIR "/nutrients.mdb"));
        QObject::connect(&AppEvents::Instance(), &AppEvents::StatusMsg, &listener,
                         [this](const QString& text) { statusMessages.append(text); });
    }
    void TearDown() override
    {
        NutrientDefinitions::SetPath(QString());
        Server::Instance().Refresh();
        TestSupport::ResetRuntime();
    }

    // A new food database file with the least tables the open accepts.
    static QString NewDatabase(const std::function<void(MyDatabase&)>& fill = [](MyDatabase&) {})
    {
        return TestSupport::NewFoodDatabase(QStringLiteral("dbcc"), fill);
    }

    // The held database still has its file open.
    static bool IsOpen(const DBCC& control) { return control.DBClass() && control.DBClass()->DB() != nullptr; }

    static const QStringList& BindMessages()
    {
        static const QStringList messages{QStringLiteral("Updating interfaces"),
                                          QStringLiteral("Interface updates complete")};
        return messages;
    }

    QObject listener;
    QStringList statusMessages;
    QStringList updates;
    TestSupport::TempSettings settings;
    ScriptedMessages messages;
};

}  // namespace DBCCTestSupport
