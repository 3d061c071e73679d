// The crash-report program: shows the crash log and its signature, and lets
// the user save or copy them. Nothing is sent anywhere.
//
//   reporterror <crash log path> <signature>

#include "core/PasteGuard.h"

#include <QApplication>
#include <QClipboard>
#include <QDialogButtonBox>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// A failed open is returned as ordinary text, so the window, the clipboard and a saved file then
// carry that sentence in place of the log.
QString ReadLog(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QStringLiteral("The crash log %1 cannot be read: %2").arg(path, file.errorString());
    return QString::fromUtf8(file.readAll());
}

}  // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    PasteGuard::Install();
    const QStringList args = app.arguments();
    // value() gives an empty string for a missing argument, where indexing would be out of range;
    // started without arguments, the program still opens and shows the read error.
    const QString logPath = args.value(1);
    const QString signature = args.value(2);
    const QString logText = ReadLog(logPath);

    QWidget window;
    window.setWindowTitle(QStringLiteral("Error Report"));
    // Widgets added to this layout become children of the window, which deletes them; the window
    // itself, declared after the application, is destroyed before it.
    auto* layout = new QVBoxLayout(&window);
    layout->addWidget(new QLabel(QStringLiteral(
        "The program met an error it could not recover from and was closed.\n"
        "The report below helps its developers find the cause; you can copy it or save it to a file.")));
    auto* signatureBox = new QLineEdit(signature);
    signatureBox->setReadOnly(true);
    layout->addWidget(signatureBox);
    auto* logBox = new QPlainTextEdit(logText);
    logBox->setReadOnly(true);
    logBox->setLineWrapMode(QPlainTextEdit::NoWrap);
    layout->addWidget(logBox);

    auto* buttons = new QDialogButtonBox;
    // ActionRole neither accepts nor rejects, so the window stays open after a copy or a save.
    QPushButton* copy = buttons->addButton(QStringLiteral("&Copy"), QDialogButtonBox::ActionRole);
    QPushButton* save = buttons->addButton(QStringLiteral("&Save As..."), QDialogButtonBox::ActionRole);
    QPushButton* close = buttons->addButton(QDialogButtonBox::Close);
    layout->addWidget(buttons);

    // Capturing by reference is enough here: the locals of main outlive exec(), and clicks arrive
    // only while it runs.
    QObject::connect(copy, &QPushButton::clicked, [&] {
        QApplication::clipboard()->setText(signature + QStringLiteral("\n\n") + logText);
    });
    QObject::connect(save, &QPushButton::clicked, [&] {
        const QString target = QFileDialog::getSaveFileName(&window, QStringLiteral("Save Error Report"),
                                                            QStringLiteral("ErrorReport.txt"));
        // A cancelled dialog returns an empty name.
        if (target.isEmpty())
            return;
        QFile file(target);
        // The write is tried only once the open succeeds, so errorString() describes whichever
        // step failed.
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)
            || file.write((signature + QStringLiteral("\r\n\r\n") + logText).toUtf8()) < 0)
            QMessageBox::warning(&window, window.windowTitle(),
                                 QStringLiteral("The report cannot be saved to %1: %2").arg(target, file.errorString()));
    });
    // Closing the last visible window makes Qt quit by default, which ends exec().
    QObject::connect(close, &QPushButton::clicked, &window, &QWidget::close);

    window.resize(760, 520);
    window.show();
    return app.exec();
}
