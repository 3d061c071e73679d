/*
 * Shows a finished report read-only, with the path it was saved under above it; the path is only
 * displayed, and no file is read or written here.
 */
#include "controls/TextReportWindow.h"

#include <QDir>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

TextReportWindow::TextReportWindow(const QString& title, const QString& path, const QString& text, QWidget* parent)
    : QDialog(parent)
    , m_path(new QLabel(QStringLiteral("Saved in ") + QDir::toNativeSeparators(path), this))
    , m_text(new QPlainTextEdit(this))
    , m_close(new QPushButton(QStringLiteral("Close"), this))
{
    setObjectName(QStringLiteral("TextReportWindow"));
    setWindowTitle(title);
    // Closing deletes the dialog, so it must be created with new, and a caller's pointer is
    // invalid after that.
    setAttribute(Qt::WA_DeleteOnClose);
    m_path->setObjectName(QStringLiteral("ReportPath"));
    m_path->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_path->setWordWrap(true);
    m_text->setObjectName(QStringLiteral("ReportText"));
    m_text->setReadOnly(true);
    // Without wrapping, and with the fixed-width font below, columns padded with blanks stay
    // aligned; long lines scroll sideways.
    m_text->setLineWrapMode(QPlainTextEdit::NoWrap);
    m_text->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    m_text->setPlainText(text);
    m_close->setObjectName(QStringLiteral("CloseCmd"));
    m_close->setDefault(true);
    connect(m_close, &QPushButton::clicked, this, &QDialog::close);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_close);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_path);
    // The stretch of 1 gives the text the extra height when the window grows.
    layout->addWidget(m_text, 1);
    layout->addLayout(buttons);
    // Room for the report's lines as they are laid out, on any screen.
    resize(720, 520);
}
