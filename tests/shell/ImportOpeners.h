#pragma once
// The import windows' openers that the main window's import tests set, put
// back to the program's own when a test ends.

#include "controls/DBCCToolOpeners.h"
#include "data/DatabaseTools.h"

namespace MainWinTestSupport {

inline void ForgetImportOpeners()
{
    DBCCToolOpeners::Version1ImportOpener::Set({});
    DatabaseTools::Version1ImportOpener::Set({});
    DBCCToolOpeners::DataSourceImportOpener::Set({});
    DBCCToolOpeners::OrvalinImportOpener::Set({});
    DatabaseTools::OrvalinImportOpener::Set({});
}

}  // namespace MainWinTestSupport
