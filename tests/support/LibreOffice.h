#pragma once
// LibreOffice, run headless, proves that another program opens what the
// program wrote: it converts a file to another format and the test reads the
// result. Each run has a private profile in a temporary folder, so parallel
// tests and a user's open LibreOffice never meet, and a time limit.
// LibreOffice is large and slow to start: a few tests only use it.
//
//   KV_SKIP_WITHOUT_LIBREOFFICE();
//   QString error;
//   const QString text = TestSupport::ConvertWithLibreOffice(rtf, "txt", dir.path(), error);

#include <QString>

#include <gtest/gtest.h>

namespace TestSupport {

extern const char* const kLibreOfficeMissing;

bool LibreOfficeInstalled();

// Converts the file into the folder (soffice --convert-to <format>); the
// converted file's path, or "" with the reason.
QString ConvertWithLibreOffice(const QString& file, const QString& format, const QString& folder, QString& error);

}  // namespace TestSupport

#define KV_SKIP_WITHOUT_LIBREOFFICE()                                  \
    do {                                                               \
        if (!TestSupport::LibreOfficeInstalled())                      \
            GTEST_SKIP() << TestSupport::kLibreOfficeMissing;          \
    } while (false)
