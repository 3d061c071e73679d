#pragma once
// How the maker's support is reached: the telephone, free-call and fax
// numbers and the postal address, read from the deployment's resource file
// (":/contact/maker.ini"). The web and e-mail addresses are the link
// keywords' own ("=HOME", "=MAILTO").

#include <QString>

namespace MakerContact {

// The value of a key of the file ("SupportNational", "SupportInternational",
// "FreecallNewZealand", "FreecallSingapore", "Fax", "Company", "Address1" to
// "Address3"); "" when the file or the key is missing.
QString Value(const QString& key);
// The company name and the address lines, one per line.
QString PostalAddress();

}  // namespace MakerContact
