#pragma once
// A pane of the document window whose own controls are not built yet: it
// shows its caption in grey so the user sees where the pane sits and what it
// will hold, and as a bound pane it loads and stores nothing.

#include "controls/BoundPane.h"
#include "platform/UserControl.h"

class CaptionPane : public UserControl, public BoundPane
{
    Q_OBJECT
public:
    CaptionPane(const QString& module, const QString& caption, QWidget* parent = nullptr);

    const QString& Caption() const { return m_caption; }

    QString DataSource() const override { return m_dataSource; }
    void SetDataSource(const QString& name) { m_dataSource = name; }
    void Update(QObject* host, bool toDocument, bool force) override;
    bool Dirty() override { return false; }

protected:
    // Shows another caption.
    void SetCaptionText(const QString& caption);
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_caption;
    QString m_dataSource;
};
