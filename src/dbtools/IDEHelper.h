#pragma once
// Aids for the developers of the program, reached only when it runs under
// the development environment (switch "-ide").

namespace IDEHelper {

// Brings every template file of the program's templates folder up to date:
// asks "FIX DB TEMPLATES", then for each file asks, opens it through the
// full open (which upgrades it), closes it and compacts it. Outside the
// development environment it says so and changes nothing.
void UpgradeDatabaseTemplates();

}  // namespace IDEHelper
