#pragma once
// A link to an outside system for the main window's tests: it answers the
// database control's questions by the real marker rule (LinkAppClass) and
// records each synchronisation instead of running one. Registered for the
// life of the object; a test scripts whether a run adds new ingredients.

#include "controls/DatabaseLink.h"
#include "import/LinkAppClass.h"

#include <QList>

#include <memory>

class RecordingLink
{
public:
    RecordingLink()
    {
        DatabaseLinkOpener::Set([this] { return std::make_unique<Link>(*this); });
    }
    ~RecordingLink() { DatabaseLinkOpener::Set({}); }
    RecordingLink(const RecordingLink&) = delete;
    RecordingLink& operator=(const RecordingLink&) = delete;

    // IsUpdateAll of each synchronisation, in order.
    QList<bool> synchronisations;
    // What the next synchronisations report about new ingredients.
    bool addsNewIngredients = false;

private:
    class Link : public DatabaseLink
    {
    public:
        explicit Link(RecordingLink& log) : m_log(log) {}
        bool IsLinked(DBCC& db) override { return m_rule.IsLinked(db); }
        QString LinkName(DBCC& db) override { return m_rule.LinkName(db); }
        bool CanAutoSynchronise(DBCC& db) override { return m_rule.CanAutoSynchronise(db); }
        void Synchronise(DBCC&, bool IsUpdateAll, bool& isnewingredient, QWidget*) override
        {
            m_log.synchronisations.append(IsUpdateAll);
            if (m_log.addsNewIngredients)
                isnewingredient = true;
        }

    private:
        RecordingLink& m_log;
        LinkAppClass m_rule;
    };
};
