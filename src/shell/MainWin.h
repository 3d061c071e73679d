#pragma once
// The single main window of the program.

#include <QMainWindow>

class MainWin : public QMainWindow {
    Q_OBJECT
public:
    explicit MainWin(QWidget* parent = nullptr);

    void SetCaption(const QString& documentTitle = QString());
    void StatusMsg(const QString& text);
};
