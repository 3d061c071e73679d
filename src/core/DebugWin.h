#pragma once
// The developer's debug output window: a list of lines, newest selected.

#include <QWidget>

class QListWidget;

class DebugWin : public QWidget {
    Q_OBJECT
public:
    explicit DebugWin(QWidget* owner = nullptr);

    void AddItem(const QString& text);
    void Clear();
    QString LastMsg() const;
    void SetLastMsg(const QString& text);
    int Count() const;

private:
    void PlaceOnScreen();

    QListWidget* m_list;
};
