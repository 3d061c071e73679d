#pragma once
// A pane bound to a host control of its window: a database control (DBCC)
// or a document host. The pane names its host in DataSource; the host finds
// its panes among the window's controls, in the order the window keeps them
// (ControlInfo::Controls), and has each load itself from it or store itself
// into the document through Update. Nothing is looked up by name at run time
// but the host itself, whose name is its objectName.

#include <QList>
#include <QString>

class QObject;

class BoundPane
{
public:
    virtual ~BoundPane() = default;

    // The name of the host control on the same window; matched without
    // regard to case.
    virtual QString DataSource() const = 0;
    // Loads the pane from host (toDocument False) or stores it into the
    // host's document (toDocument True). force is the host's flag passed
    // on; panes may ignore it. Panes bound to a database control reload
    // themselves from the database and ignore both flags.
    virtual void Update(QObject* host, bool toDocument, bool force) = 0;
    // The pane was changed since its last Update.
    virtual bool Dirty() = 0;
};

namespace BoundPanes {

// The window whose controls a host walks: the top-level window of the
// widget that holds it; null for a host that no widget holds.
QObject* Container(const QObject* host);
// control is a bound pane whose DataSource names host (case ignored).
bool IsBoundTo(const QObject* control, const QObject* host);
// The panes bound to host, in the order its window keeps its controls.
QList<BoundPane*> Of(const QObject* host);

}  // namespace BoundPanes
