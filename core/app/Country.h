#pragma once

#include "core/model/ServerEnums.h"

namespace varko {

class Runtime;

// The app's one country, as every part reads it: held by the account manager
// (`AccountsContract::CurrentCountry`), BR until the server reports one, and BR where no account
// manager is provided.
DatabaseModel::CountryCode CurrentCountry(Runtime& runtime);

}  // namespace varko
