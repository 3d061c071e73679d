#pragma once
// A machine's printers for tests: constructing one puts the machine it
// describes in place of this one, destroying it restores this one, so a
// test runs with no printer, one or several whatever the machine has.
//
//   ScriptedPrinters printers({"Office", "Lab"});   // two CUPS queues and "PDF file"
//   ScriptedPrinters none(Printers::Source{});      // no printer at all

#include "platform/Printers.h"

class ScriptedPrinters {
public:
    // A machine with these local CUPS queues, and so the program's own "PDF
    // file" printer after them.
    explicit ScriptedPrinters(const QStringList& queues = {}, const QString& systemDefault = QString())
    {
        Printers::SetSource(Printers::FromQueues(queues, {}, queues, systemDefault));
    }
    explicit ScriptedPrinters(Printers::Source source) { Printers::SetSource(std::move(source)); }
    ~ScriptedPrinters() { Printers::SetSource(std::nullopt); }
    ScriptedPrinters(const ScriptedPrinters&) = delete;
    ScriptedPrinters& operator=(const ScriptedPrinters&) = delete;
};
