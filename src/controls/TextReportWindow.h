#pragma once
// A text report the program wrote to a file, shown in a window of its own
// where no program of the desktop opens such files: the text read-only in a
// fixed-width font (the report lines up its columns with spaces), the
// file's path above it so the user can find the file again, and Close.

#include <QDialog>

class QLabel;
class QPlainTextEdit;
class QPushButton;

class TextReportWindow : public QDialog {
    Q_OBJECT
public:
    // The window goes once closed.
    TextReportWindow(const QString& title, const QString& path, const QString& text, QWidget* parent = nullptr);

    QPlainTextEdit* Text() const { return m_text; }
    QLabel* PathLabel() const { return m_path; }
    QPushButton* CloseButton() const { return m_close; }

private:
    QLabel* m_path;
    QPlainTextEdit* m_text;
    QPushButton* m_close;
};
