#pragma once
// The dialogs through which a recall interview asks what a row alone cannot
// say: the verbatim dialog over a row's note, opened on the line of the
// question's key, and the brand finder. The program registers both at
// start-up; where one is missing nobody can answer, and the note stays as
// it was.

#include <QString>

#include <optional>

class QWidget;

class InterviewDialogs
{
public:
    // owner: the window the dialogs open over.
    explicit InterviewDialogs(QWidget* owner);

    // The note as the verbatim dialog leaves it, its lines joined by "; ";
    // the note as it was when cancelled or with no dialog to ask in.
    QString AskNote(const QString& prompt, const QString& note, const QString& key, bool responseRequired,
                    bool& cancelled) const;
    // The brand picked, starting from previous; empty for none or without a
    // finder, nothing when the finder was cancelled.
    std::optional<QString> FindBrand(const QString& previous) const;
    // The brands list holds the brand.
    static bool KnownBrand(const QString& brand);

private:
    QWidget* mOwner;
};
